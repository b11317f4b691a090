#include "U_LeituraBalanca.h"

#include "TQuery.h"
#include "U_ConexaoBalanca.h"
#include "U_Guard.h"
#include "U_Mensagem.h"
#include "U_PesagemSQL.h"
#include "U_Rotinas.h"
#include "U_RotinasTela.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace {

const QColor corInstavel(Qt::yellow);
const QColor corEstavel(0, 255, 0);

struct Textos
{
    Q_DECLARE_TR_FUNCTIONS(TF_BalancaDetalhe)
};

} // namespace

TLeituraBalanca::TLeituraBalanca(QLabel *visor, TParametros parametros, QObject *parent)
    : QObject(parent)
    , objBalanca(std::make_unique<TBalanca>())
    , m_visor(visor)
    , m_parametros(std::move(parametros))
    , m_tmrLeitura(new QTimer(this))
{
    m_relogio.start();
    m_tmrLeitura->setObjectName(QStringLiteral("tmrLeitura"));
    m_tmrLeitura->setSingleShot(true);
    m_tmrLeitura->setTimerType(Qt::PreciseTimer);
    connectGuarded(m_tmrLeitura, &QTimer::timeout, this, [this] { interpretaPendentes(); });
    ComPort = new TPortaSerialBalanca(this);
    ComPort->setObjectName(QStringLiteral("ComPort"));
    ssClientBalanca = new TClienteBalanca(this);
    ssClientBalanca->setObjectName(QStringLiteral("ssClientBalanca"));
    connectGuarded(ComPort, &TPortaSerialBalanca::pacote, this, [this](const QString &t) { recebeLeitura(t, false); });
    // socket errors raise nothing; a link that fails shows when connecting
    connectGuarded(
        ssClientBalanca, &TClienteBalanca::leitura, this, [this](const QString &t) { recebeLeitura(t, true); });
}

TLeituraBalanca::~TLeituraBalanca()
{
    m_tmrLeitura->stop();
    m_pendentes.clear();
}

void TLeituraBalanca::configurarBalanca()
{
    const TParametrizacaoPeriferico &p = m_parametros();
    if (p.TipoRotinaBalanca == QLatin1String("G"))
        objBalanca->configurar(p);
    ComPort->definirDelimitadores(p.CaracterInicio, p.CaracterFim);
}

void TLeituraBalanca::conectarBalanca()
{
    const TParametrizacaoPeriferico &p = m_parametros();
    if (p.balancaComunicacao == QLatin1String("S")) {
        delete m_deteccao;
        abrirPortaBalanca(ComPort, p);
        m_deteccao = detectarPortaSerialBalanca(p, ComPort);
        if (m_deteccao)
            connect(m_deteccao, &TDeteccaoPortaSerial::concluida, this, [this] { m_deteccao = nullptr; });
    } else if (p.balancaComunicacao == QLatin1String("I")) {
        abrirPortaBalanca(ssClientBalanca, p);
        aguardarConexaoBalanca(ssClientBalanca);
    }
}

void TLeituraBalanca::liberarBalanca()
{
    // a search still going on ends with the link
    delete m_deteccao;
    fecharPortaBalanca(ComPort);
    fecharPortaBalanca(ssClientBalanca);
    m_tmrLeitura->stop();
    m_pendentes.clear();
    ComPort->Pacote()->limpar();
}

bool TLeituraBalanca::conectada() const
{
    return ComPort->isOpen() || ssClientBalanca->state() != QAbstractSocket::UnconnectedState;
}

void TLeituraBalanca::recebeLeitura(const QString &texto, bool socket)
{
    const int espera = m_parametros().TempoEspera;
    if (espera <= 0 && m_pendentes.empty()) {
        interpretaLeitura(texto, socket);
        return;
    }
    m_pendentes.push_back({m_relogio.elapsed() + std::max(0, espera), texto, socket});
    if (!m_tmrLeitura->isActive())
        agendaLeitura();
}

void TLeituraBalanca::agendaLeitura()
{
    if (m_pendentes.empty())
        return;
    m_tmrLeitura->start(int(std::max<qint64>(0, m_pendentes.front().quando - m_relogio.elapsed())));
}

void TLeituraBalanca::interpretaPendentes()
{
    const qint64 agora = m_relogio.elapsed();
    while (!m_pendentes.empty() && m_pendentes.front().quando <= agora) {
        const TLeitura l = m_pendentes.front();
        m_pendentes.pop_front();
        interpretaLeitura(l.texto, l.socket);
    }
    agendaLeitura();
}

void TLeituraBalanca::interpretaLeitura(const QString &texto, bool socket)
{
    if (socket || m_parametros().TipoRotinaBalanca == QLatin1String("G"))
        lerPesoBalanca(texto);
    else
        lerPesoRotina(texto);
}

void TLeituraBalanca::corVisor(bool estavel)
{
    // a style sheet costs a restyle: set it only when the verdict changes
    const QVariant atual = m_visor->property("estavel");
    if (atual.isValid() && atual.toBool() == estavel)
        return;
    QPalette cor = m_visor->palette();
    cor.setColor(QPalette::WindowText, estavel ? corEstavel : corInstavel);
    m_visor->setPalette(cor);
    m_visor->setProperty("estavel", estavel);
}

void TLeituraBalanca::lerPesoBalanca(const QString &texto)
{
    objBalanca->processarString(texto);
    const int casas = objBalanca->CasasDecimaisPeso();
    const QString mascara =
        casas > 0 ? QStringLiteral("#,##0.") + QString(casas, QLatin1Char('0')) : QStringLiteral("#,##0");
    m_visor->setText(formatarNumero(objBalanca->Peso(), mascara));
    if (objBalanca->PesoEstavel()) {
        if (OnPesoEstavel)
            OnPesoEstavel(objBalanca->Peso(), texto);
        corVisor(true);
        if (ComPort->isOpen())
            ComPort->clear();
    } else {
        corVisor(false);
    }
    emit pesoExibido(m_visor->text());
}

void TLeituraBalanca::lerPesoRotina(const QString &texto)
{
    const TParametrizacaoPeriferico &p = m_parametros();
    processarStringBalanca(Pesagem, p, texto);
    if (Pesagem.LeuString)
        m_visor->setText(Pesagem.PesoTela);
    const bool estavel = p.UtilizaEstabilizacaoBalancao == 1 ? Pesagem.EstabilizadoModulo : Pesagem.EstabilizadoSistema;
    if (estavel) {
        if (OnPesoEstavel)
            OnPesoEstavel(Pesagem.Peso, texto);
        corVisor(true);
    } else {
        corVisor(false);
    }
    emit pesoExibido(m_visor->text());
}

bool lerArquivoPeso(const QString &nome, double &peso, QString &linha)
{
    QFile arquivo(nome);
    if (!arquivo.exists()) {
        MensagemAdvertencia(Textos::tr("Arquivo %1 não encontrado! Verifique se o nome do arquivo está correto nas "
                                       "Configurações do Sistema! ")
                                .arg(nome));
        Abort();
    }
    bool lido = false;
    if (arquivo.open(QIODevice::ReadOnly | QIODevice::Text)) {
        linha = QString::fromLocal8Bit(arquivo.readLine());
        while (linha.endsWith(QLatin1Char('\n')) || linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        arquivo.close();
        const QString texto = removerEspacos(linha);
        const QString numero = texto.size() > 8 ? texto.mid(3, 6) : texto.left(6);
        lido = !numero.isEmpty() && converterNumero(numero, QLocale::system().decimalPoint(), peso);
    }
    QFile::remove(nome);
    if (!lido)
        MensagemAdvertencia(Textos::tr("Nenhum peso foi lido do arquivo %1: o conteúdo não é um peso. O peso anterior "
                                       "foi mantido.")
                                .arg(nome));
    return lido;
}

void registrarCapturaNaGravacao(TDatabase &db, const TCapturaPeso &c)
{
    TQuery q;
    q.setDatabase(&db);
    const bool item = c.idPesagemItem.isValid() && !c.idPesagemItem.isNull();
    q.SQL() = item ? PesagemSQL::inserirLogCapturaItem() : PesagemSQL::inserirLogCaptura();
    q.ParamByName(QStringLiteral("ID_PESAGEM")).setAsFloat(c.idPesagem);
    if (item)
        q.ParamByName(QStringLiteral("ID_PESAGEM_ITEM")).setValue(c.idPesagemItem);
    q.ParamByName(QStringLiteral("PESO")).setAsString(c.peso);
    q.ParamByName(QStringLiteral("OPERACAO")).setAsString(c.operacao);
    q.ParamByName(QStringLiteral("VALOR")).setValue(c.valor);
    q.ParamByName(QStringLiteral("ORIGEM")).setAsString(c.origem);
    q.ParamByName(QStringLiteral("LEITURA")).setValue(c.leitura);
    q.ParamByName(QStringLiteral("ESTAVEL")).setValue(c.estavel);
    q.ParamByName(QStringLiteral("TERMINAL")).setAsString(NomeTerminal());
    q.ExecSQL();
}

void registrarCapturaPeso(TDatabase &db, const TCapturaPeso &c)
{
    // committed at once: the log keeps what happened even when the record is not saved
    db.ExecuteSelfCommitting([&](TDatabase &conexao) { registrarCapturaNaGravacao(conexao, c); });
}
