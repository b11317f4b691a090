/*
 * Turns the text a scale sends over a serial port or a socket into a displayed weight, a state,
 * and a value that can be captured once into a weighing record. A message enters at
 * recebeLeitura(), may wait in m_pendentes, is interpreted and ends in leituraInterpretada(),
 * which sets the Numero that capturar() takes. estado() is worked out on demand from the settings,
 * the link and the reading's age, and aplicaEstado() paints it. conectarBalanca() starts the link
 * and its timers, and liberarBalanca() ends them. capturar() writes its log before it changes the
 * record's fields.
 */
#include "U_LeituraBalanca.h"

#include "TQuery.h"
#include "U_ConexaoBalanca.h"
#include "U_Guard.h"
#include "U_Mensagem.h"
#include "U_PesagemSQL.h"
#include "U_Rotinas.h"
#include "U_RotinasTela.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace {

const QColor corInstavel(Qt::yellow);
const QColor corEstavel(0, 255, 0);
const QColor corSemLeitura(255, 165, 0);
const QColor corDesconectada(255, 80, 80);
const QColor corSemBalanca(170, 170, 170);

// There is no default case, so the compiler can warn when a new state is left out. Estavel leaves
// the switch and takes the return at the end, which gives every path a value.
QColor corEstado(TEstadoBalanca e)
{
    switch (e) {
    case TEstadoBalanca::SemBalanca:
        return corSemBalanca;
    case TEstadoBalanca::Desconectada:
        return corDesconectada;
    case TEstadoBalanca::SemLeitura:
        return corSemLeitura;
    case TEstadoBalanca::Instavel:
        return corInstavel;
    case TEstadoBalanca::Estavel:
        break;
    }
    return corEstavel;
}

void pintar(QLabel *l, const QColor &cor)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
}

// The state words follow the language.
class TTraducaoEstado : public QObject
{
public:
    TTraducaoEstado(QObject *parent, std::function<void()> acao)
        : QObject(parent)
        , m_acao(std::move(acao))
    {
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::LanguageChange)
            m_acao();
        // False lets the event go on to the label: the filter only watches.
        return false;
    }

private:
    std::function<void()> m_acao;
};

// Gives the free functions here a tr() in the context TF_BalancaDetalhe, as they belong to no
// QObject.
struct Textos
{
    Q_DECLARE_TR_FUNCTIONS(TF_BalancaDetalhe)
};

} // namespace

// The settings come as a callable that is asked again at each use, so this object keeps no copy
// that could grow old. The timers, the port and the socket are its children and are deleted with
// it.
TLeituraBalanca::TLeituraBalanca(QLabel *visor, TParametros parametros, QObject *parent)
    : QObject(parent)
    , objBalanca(std::make_unique<TBalanca>())
    , m_visor(visor)
    , m_parametros(std::move(parametros))
    , m_tmrLeitura(new QTimer(this))
    , m_tmrReconexao(new QTimer(this))
{
    // the state in words, in front of the weight on the display
    QWidget *painel = visor->parentWidget() ? visor->parentWidget() : visor;
    m_rotuloEstado = new QLabel(painel);
    m_rotuloEstado->setObjectName(QStringLiteral("lblEstadoBalanca"));
    QFont fonte = m_rotuloEstado->font();
    fonte.setBold(true);
    m_rotuloEstado->setFont(fonte);
    m_rotuloEstado->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // the state under the display's caption, in front of the weight: the display keeps its height
    if (auto *caixa = qobject_cast<QBoxLayout *>(painel->layout())) {
        // indexOf() gives -1 when the display is not directly in this layout, and max() then makes
        // it 0. With the caption at 0 and the display at 1, the caption is moved into the stack, i
        // drops to 0 and the stack goes in there, so the display is again at 1.
        int i = std::max(0, caixa->indexOf(visor));
        auto *pilha = new QVBoxLayout;
        pilha->addStretch();
        if (QWidget *legenda = i > 0 ? caixa->itemAt(i - 1)->widget() : nullptr) {
            caixa->removeWidget(legenda);
            pilha->addWidget(legenda);
            --i;
        }
        pilha->addWidget(m_rotuloEstado);
        pilha->addStretch();
        caixa->insertLayout(i, pilha);
    }
    // After a language change the state is the same but its words are not. An emptied
    // m_estadoExibido equals no state, which makes aplicaEstado() write the label instead of
    // returning early.
    m_rotuloEstado->installEventFilter(new TTraducaoEstado(this, [this] {
        m_estadoExibido.reset();
        aplicaEstado();
    }));
    m_tmrEstado = new QTimer(this);
    m_tmrEstado->setObjectName(QStringLiteral("tmrEstado"));
    // A reading can grow too old without any event, so the state is also polled twice a second.
    m_tmrEstado->setInterval(500);
    connectGuarded(m_tmrEstado, &QTimer::timeout, this, [this] { aplicaEstado(); });
    m_relogio.start();
    m_tmrLeitura->setObjectName(QStringLiteral("tmrLeitura"));
    // One timer serves the whole queue: agendaLeitura() starts it again for the message at the
    // front.
    m_tmrLeitura->setSingleShot(true);
    m_tmrLeitura->setTimerType(Qt::PreciseTimer);
    connectGuarded(m_tmrLeitura, &QTimer::timeout, this, [this] { interpretaPendentes(); });
    ComPort = new TPortaSerialBalanca(this);
    ComPort->setObjectName(QStringLiteral("ComPort"));
    ssClientBalanca = new TClienteBalanca(this);
    ssClientBalanca->setObjectName(QStringLiteral("ssClientBalanca"));
    connectGuarded(ComPort, &TPortaSerialBalanca::pacote, this, [this](const QString &t) { recebeLeitura(t, false); });
    connectGuarded(
        ComPort, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) { erroSerial(e); });
    m_tmrReconexao->setObjectName(QStringLiteral("tmrReconexao"));
    connectGuarded(m_tmrReconexao, &QTimer::timeout, this, [this] { reconecta(); });
    // socket errors raise nothing; a link that fails shows when connecting
    connectGuarded(
        ssClientBalanca, &TClienteBalanca::leitura, this, [this](const QString &t) { recebeLeitura(t, true); });
    connectGuarded(ssClientBalanca, &QAbstractSocket::stateChanged, this, [this](QAbstractSocket::SocketState e) {
        // a dropped link ends what was read over it
        if (e == QAbstractSocket::UnconnectedState)
            perdeLeitura();
        aplicaEstado();
    });
    aplicaEstado();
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

void TLeituraBalanca::iniciar(bool balanca)
{
    m_iniciada = balanca;
    m_estadoExibido.reset();
    perdeLeitura();
    m_visor->setText(formatarNumero(0, QStringLiteral("#,##0")));
    if (balanca) {
        conectarBalanca();
        configurarBalanca();
    }
    aplicaEstado();
}

void TLeituraBalanca::conectarBalanca()
{
    if (!m_iniciada)
        m_estadoExibido.reset();
    m_iniciada = true;
    // A reading from the earlier link must not be captured over the new one.
    perdeLeitura();
    m_tmrEstado->start();
    const TParametrizacaoPeriferico &p = m_parametros();
    if (p.balancaComunicacao == QLatin1String("S")) {
        delete m_deteccao;
        abrirPortaBalanca(ComPort, p);
        // While m_deteccao is set, reconecta() keeps away from the port. Clearing the pointer when
        // the search ends lets the retries go on.
        m_deteccao = detectarPortaSerialBalanca(p, ComPort);
        if (m_deteccao)
            connect(m_deteccao, &TDeteccaoPortaSerial::concluida, this, [this] { m_deteccao = nullptr; });
    } else if (p.balancaComunicacao == QLatin1String("I")) {
        abrirPortaBalanca(ssClientBalanca, p);
        aguardarConexaoBalanca(ssClientBalanca);
    }
    m_segura = p.balancaComunicacao == QLatin1String("S") || p.balancaComunicacao == QLatin1String("I");
    // The interval has a floor: an msReconexao of 20 still waits 100 ms, so a dead link is not
    // tried in a tight loop.
    if (m_segura)
        m_tmrReconexao->start(std::max(100, msReconexao));
    m_estadoExibido.reset();
    aplicaEstado();
}

void TLeituraBalanca::reconecta()
{
    if (!m_segura || m_deteccao || estado() != TEstadoBalanca::Desconectada)
        return;
    // quietly: the state line tells that the link is being tried again
    const TParametrizacaoPeriferico &p = m_parametros();
    if (p.balancaComunicacao == QLatin1String("S")) {
        if (!ComPort->isOpen() && portaSerialExiste(ComPort->portName()) && ComPort->open(QIODevice::ReadWrite)) {
            // Bytes and a half-built packet from before the break would otherwise be joined to the
            // first new message.
            ComPort->clear();
            ComPort->Pacote()->limpar();
        }
    } else if (p.balancaComunicacao == QLatin1String("I")) {
        // Only an unconnected socket is tried, so an attempt still under way is not disturbed by
        // the next tick. The range is tested before the cast, because quint16 would wrap: 65537
        // would become port 1.
        if (ssClientBalanca->state() == QAbstractSocket::UnconnectedState && !p.balancaIP.trimmed().isEmpty()
            && p.balancaIpPorta >= 1 && p.balancaIpPorta <= 65535)
            ssClientBalanca->connectToHost(p.balancaIP, quint16(p.balancaIpPorta));
    }
    aplicaEstado();
}

void TLeituraBalanca::erroSerial(QSerialPort::SerialPortError erro)
{
    // NoError is signalled too, for instance by the clearError() below, and must not count as a
    // failure. A timeout or a port that is not open does not mean the line was lost.
    if (erro == QSerialPort::NoError || erro == QSerialPort::TimeoutError || erro == QSerialPort::NotOpenError)
        return;
    // an adapter pulled out or a line that fails: the port is given up and tried again later
    if (ComPort->isOpen())
        ComPort->close();
    ComPort->clearError();
    ComPort->Pacote()->limpar();
    perdeLeitura();
    aplicaEstado();
}

void TLeituraBalanca::perdeLeitura()
{
    Numero = 0;
    leituraNumero = QString();
    // -1 marks that there is no reading, since 0 is a valid time on m_relogio.
    m_ultimaLeitura = -1;
    m_ultimaEstavel = false;
    m_tomada = false;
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
    m_tmrEstado->stop();
    m_tmrReconexao->stop();
    // Cleared before the last aplicaEstado(), which would otherwise still announce that the link
    // is being tried again.
    m_segura = false;
    perdeLeitura();
    m_estadoExibido.reset();
    aplicaEstado();
}

bool TLeituraBalanca::conectada() const
{
    // A socket that is still connecting counts here, whereas estado() calls it disconnected until
    // the connection stands.
    return ComPort->isOpen() || ssClientBalanca->state() != QAbstractSocket::UnconnectedState;
}

void TLeituraBalanca::recebeLeitura(const QString &texto, bool socket)
{
    const int espera = m_parametros().TempoEspera;
    // With no delay a message is interpreted at once, but only if none is waiting. Otherwise it
    // joins the queue, so that it does not overtake older ones.
    if (espera <= 0 && m_pendentes.empty()) {
        interpretaLeitura(texto, socket);
        return;
    }
    // The entry keeps the time it falls due: received at 1200 with a wait of 300, it is due at
    // 1500.
    m_pendentes.push_back({m_relogio.elapsed() + std::max(0, espera), texto, socket});
    if (!m_tmrLeitura->isActive())
        agendaLeitura();
}

void TLeituraBalanca::agendaLeitura()
{
    if (m_pendentes.empty())
        return;
    // A message already overdue gives a negative difference, which becomes 0 and fires on the next
    // pass of the event loop.
    m_tmrLeitura->start(int(std::max<qint64>(0, m_pendentes.front().quando - m_relogio.elapsed())));
}

// Interprets what is due and arms the timer for the rest. With messages due at 1500, 1520 and 1900
// and the clock at 1530, the first two are read and the timer is set for about 370 ms.
void TLeituraBalanca::interpretaPendentes()
{
    const qint64 agora = m_relogio.elapsed();
    while (!m_pendentes.empty() && m_pendentes.front().quando <= agora) {
        // Copied and removed before it is interpreted, because that emits pesoExibido, and a
        // receiver that calls liberarBalanca() empties the queue.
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

// The order of the tests decides: a missing configuration comes before the link, and the link
// before the reading's age, so a dropped link shows at once even if the last reading is still
// fresh.
TEstadoBalanca TLeituraBalanca::estado() const
{
    const QString &c = m_parametros().balancaComunicacao;
    if (c != QLatin1String("S") && c != QLatin1String("I"))
        return TEstadoBalanca::SemBalanca;
    if (c == QLatin1String("S") ? !ComPort->isOpen() : ssClientBalanca->state() != QAbstractSocket::ConnectedState)
        return TEstadoBalanca::Desconectada;
    if (m_ultimaLeitura < 0 || m_relogio.elapsed() - m_ultimaLeitura > validadeLeitura())
        return TEstadoBalanca::SemLeitura;
    return m_ultimaEstavel ? TEstadoBalanca::Estavel : TEstadoBalanca::Instavel;
}

int TLeituraBalanca::validadeLeitura() const
{
    if (msSemLeitura > 0)
        return msSemLeitura;
    const int intervalo = m_parametros().IntervaloPeso;
    // A reading lasts two intervals, so one late message does not end it: 800 gives 1600 ms. The
    // cap of 60000 limits this to two minutes and keeps the doubling from overflowing. Without an
    // interval it lasts one second.
    return intervalo > 0 ? 2 * std::min(intervalo, 60000) : 1000;
}

QString TLeituraBalanca::textoEstado(TEstadoBalanca estado)
{
    switch (estado) {
    case TEstadoBalanca::SemBalanca:
        return tr("Sem balança configurada");
    case TEstadoBalanca::Desconectada:
        return tr("Balança desconectada");
    case TEstadoBalanca::SemLeitura:
        return tr("Sem leitura da balança");
    case TEstadoBalanca::Instavel:
        return tr("Peso em movimento");
    case TEstadoBalanca::Estavel:
        break;
    }
    return tr("Peso estável");
}

void TLeituraBalanca::aplicaEstado()
{
    // a palette costs a repaint: change it only when the state changes
    const TEstadoBalanca e = estado();
    if (m_estadoExibido == e)
        return;
    m_estadoExibido = e;
    const QColor cor = corEstado(e);
    QString texto = m_iniciada ? textoEstado(e) : QString();
    if (e == TEstadoBalanca::Desconectada && m_segura)
        texto = tr("Balança desconectada: reconectando...");
    m_rotuloEstado->setText(texto);
    // no weight as if it were live while the link is down
    if (e == TEstadoBalanca::Desconectada && m_iniciada)
        m_visor->setText(QStringLiteral("---"));
    pintar(m_rotuloEstado, cor);
    pintar(m_visor, cor);
    m_visor->setProperty("estavel", e == TEstadoBalanca::Estavel);
    m_visor->setProperty("estado", int(e));
}

// Both reading routines end here. A rejected message leaves the time of the last accepted one but
// takes away its weight: after a stable 12340, a rejected text sets Numero to 0 and the state to
// Instavel, so nothing can be captured until the next stable message. Any new message also clears
// m_tomada and so allows another capture.
void TLeituraBalanca::leituraInterpretada(bool lida, bool estavel, double peso, const QString &texto)
{
    // only a message that produced a weight makes the reading current; the weight taken is that message's
    if (lida)
        m_ultimaLeitura = m_relogio.elapsed();
    m_ultimaEstavel = estavel;
    Numero = estavel ? peso : 0;
    leituraNumero = estavel ? texto : QString();
    m_tomada = false;
    aplicaEstado();
}

void TLeituraBalanca::lerPesoBalanca(const QString &texto)
{
    objBalanca->processarString(texto);
    const int casas = objBalanca->CasasDecimaisPeso();
    // Two decimal places give "#,##0.00", none gives "#,##0".
    const QString mascara =
        casas > 0 ? QStringLiteral("#,##0.") + QString(casas, QLatin1Char('0')) : QStringLiteral("#,##0");
    m_visor->setText(formatarNumero(objBalanca->Peso(), mascara));
    // a message the reader rejects is no reading: what it left (the earlier verdict) is not taken
    const bool aceita = objBalanca->StringProcessada();
    leituraInterpretada(aceita, aceita && objBalanca->PesoEstavel(), objBalanca->Peso(), texto);
    // Once a stable weight is taken, what is still buffered in the port is dropped. The port may
    // be closed here, as text from the socket also passes through this method.
    if (aceita && objBalanca->PesoEstavel() && ComPort->isOpen())
        ComPort->clear();
    emit pesoExibido(m_visor->text());
}

void TLeituraBalanca::lerPesoRotina(const QString &texto)
{
    const TParametrizacaoPeriferico &p = m_parametros();
    // Pesagem is kept between messages, so its fields may still be those of an earlier one.
    // LeuString tells whether this text was read, and without it the display keeps its weight.
    processarStringBalanca(Pesagem, p, texto);
    if (Pesagem.LeuString)
        m_visor->setText(Pesagem.PesoTela);
    // The setting picks whose verdict on stability counts: 1 takes EstabilizadoModulo, any other
    // value EstabilizadoSistema.
    const bool estavel = p.UtilizaEstabilizacaoBalancao == 1 ? Pesagem.EstabilizadoModulo : Pesagem.EstabilizadoSistema;
    leituraInterpretada(Pesagem.LeuString, Pesagem.LeuString && estavel, Pesagem.Peso, texto);
    emit pesoExibido(m_visor->text());
}

// Returns whether peso was set. linha receives the first line even when it holds no weight, so
// that the caller can log what was found.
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
        // A text of more than eight characters has its number after the first three: "ABC012340"
        // gives "012340". A shorter one gives its first six characters, so "12340" stays whole.
        const QString numero = texto.size() > 8 ? texto.mid(3, 6) : texto.left(6);
        lido = !numero.isEmpty() && converterNumero(numero, QLocale::system().decimalPoint(), peso);
    }
    // The file is removed whether or not it held a weight, so that the next press does not take
    // the same content again.
    QFile::remove(nome);
    if (!lido)
        MensagemAdvertencia(Textos::tr("Nenhum peso foi lido do arquivo %1: o conteúdo não é um peso. O peso anterior "
                                       "foi mantido.")
                                .arg(nome));
    return lido;
}

// Writes the log through the caller's connection, so the entry shares the fate of a transaction
// open there. registrarCapturaPeso() is the variant that commits by itself. The ID_PESAGEM_ITEM
// parameter is set only together with the item statement.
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

void TLeituraBalanca::recusaLeitura() const
{
    const TEstadoBalanca e = estado();
    if (e != TEstadoBalanca::Estavel)
        Recusa(tr("Peso não capturado: a balança não mostra um peso estável agora (%1).").arg(textoEstado(e)));
    // Tested before the value, because a capture sets Numero to 0 and the next message would then
    // wrongly blame a weight of 0 on the scale.
    if (m_tomada)
        Recusa(tr("Peso não capturado: esta leitura já foi capturada; aguarde a próxima leitura estável."));
    if (Numero == 0)
        Recusa(tr("Peso não capturado: o peso estável da balança é 0."));
    if (Numero < 0)
        Recusa(tr("Peso não capturado: o peso da balança é negativo (%1).").arg(m_visor->text()));
}

// Takes the weight from a file when arquivo is not null, otherwise cancels it when estorno is set,
// and otherwise takes the live reading. Only the live reading goes through recusaLeitura(), and it
// does so before the dataset is put into edit mode. The result is empty when the file held no
// weight, and 0 after a cancellation.
std::optional<double> TLeituraBalanca::capturar(
    TQuery &ds, TCapturaPeso log, const TCamposPeso &campos, bool estorno, const QVariant &arquivo)
{
    const bool modoArquivo = arquivo.isValid() && !arquivo.isNull();
    if (!modoArquivo && !estorno)
        recusaLeitura();
    if (ds.State() != dsEdit && ds.State() != dsInsert)
        ds.Edit();
    // Only the date can be the typed one, and the hour comes from the server: with a typed date
    // and a server time of 14:05, the record gets that date and "14:05".
    auto marca = [&](bool digitadaVale) {
        const QDateTime servidor = DataHoraServidor();
        ds.FieldByName(campos.data)
            .setAsDateTime(digitadaVale && campos.dataDigitada.isValid() ? campos.dataDigitada : servidor);
        if (!campos.hora.isEmpty())
            ds.FieldByName(campos.hora).setAsString(servidor.toString(QStringLiteral("HH:mm")));
    };
    std::optional<double> resultado;
    log.operacao = QStringLiteral("C");
    if (modoArquivo) {
        // every press reads the file again
        double lido = 0;
        QString linha;
        const bool ok = lerArquivoPeso(arquivo.toString(), lido, linha);
        // An attempt that found no weight is logged too, with a null value.
        log.valor = ok ? QVariant(lido) : QVariant();
        log.origem = QStringLiteral("ARQUIVO");
        log.leitura = linha.isNull() ? QVariant() : QVariant(linha);
        registrarCapturaPeso(ds.Database(), log);
        if (ok) {
            ds.FieldByName(campos.peso).setAsFloat(lido);
            marca(true);
            resultado = lido;
        }
    } else if (estorno) {
        log.operacao = QStringLiteral("E");
        log.valor = 0.0;
        log.origem = QStringLiteral("BALANCA");
        registrarCapturaPeso(ds.Database(), log);
        ds.FieldByName(campos.peso).setAsFloat(0);
        // A cancelled weight keeps no date, hour or place, so the record looks as if it had not
        // been weighed.
        ds.FieldByName(campos.data).Clear();
        if (!campos.hora.isEmpty())
            ds.FieldByName(campos.hora).Clear();
        if (!campos.local.isEmpty())
            ds.FieldByName(campos.local).Clear();
        resultado = 0.0;
    } else {
        log.valor = Numero;
        log.origem = QStringLiteral("BALANCA");
        log.leitura = leituraNumero;
        log.estavel = 1;
        registrarCapturaPeso(ds.Database(), log);
        ds.FieldByName(campos.peso).setAsFloat(Numero);
        marca(campos.dataDigitadaNaBalanca);
        if (!campos.local.isEmpty())
            ds.FieldByName(campos.local).Clear();
        resultado = Numero;
    }
    if (!campos.usuario.isEmpty())
        ds.FieldByName(campos.usuario).setAsString(UsuarioBanco());
    if (!modoArquivo && !estorno) {
        // one reading, one capture
        Numero = 0;
        leituraNumero = QString();
        // Stays set until the next message or a lost reading clears it.
        m_tomada = true;
    }
    return resultado;
}

// Logs a weight that was typed in, as part of the save itself. Nothing is logged when the field
// still has its old value or equals the captured one: after a capture of 12340, a field of 12340
// is skipped and 12500 is logged as DIGITADO. The exact comparison works because a capture hands
// its value on without any arithmetic.
void registrarPesoDigitado(TDatabase &db, const TField &f, const std::optional<double> &registrado, TCapturaPeso c)
{
    // A null old value counts as 0, so a new record whose weight stays 0 logs nothing.
    const double antes = f.OldValue().isNull() ? 0 : f.OldValue().toDouble();
    const double agora = f.AsFloat();
    if (agora == antes || (registrado && *registrado == agora))
        return;
    c.operacao = QStringLiteral("C");
    c.valor = agora;
    c.origem = QStringLiteral("DIGITADO");
    registrarCapturaNaGravacao(db, c);
}
