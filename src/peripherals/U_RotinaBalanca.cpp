#include "U_RotinaBalanca.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace {

// Text positions are 1-based; a position below 1 counts from the first character, a slice that runs past the
// end is cut short and one that starts past the end is empty.
QString copia(const QString &s, qint64 posicao, qint64 quantidade)
{
    if (quantidade <= 0)
        return {};
    const qint64 inicio = posicao < 1 ? 0 : posicao - 1;
    if (inicio >= s.size())
        return {};
    return s.mid(inicio, std::min<qint64>(quantidade, s.size() - inicio));
}

// 1-based position of a marker, 0 when absent (an empty marker is never found).
qint64 posicao(const QString &s, const QString &marcador)
{
    if (marcador.isEmpty())
        return 0;
    return s.indexOf(marcador) + 1;
}

QString semQuebras(const QString &s)
{
    if (!s.contains(QLatin1Char('\r')) && !s.contains(QLatin1Char('\n')))
        return s;
    QString t;
    t.reserve(s.size());
    for (const QChar c : s) {
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            t.append(c);
    }
    return t;
}

void removerPrimeiro(QString &s, QChar c)
{
    const qsizetype i = s.indexOf(c);
    if (i >= 0)
        s.remove(i, 1);
}

bool digito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int seguinte(int contador)
{
    return contador < INT_MAX ? contador + 1 : contador;
}

int limitarInt(qint64 v)
{
    return int(std::clamp<qint64>(v, INT_MIN, INT_MAX));
}

double fatorDecimais(int casas)
{
    return std::pow(10.0, casas);
}

// The character with a code, as text; codes outside the character range give an empty (never found) marker.
QString caractere(int codigo)
{
    if (codigo < 0 || codigo > 0xFFFF)
        return {};
    return QString(QChar(char16_t(codigo)));
}

QString separadorDecimalSistema()
{
    return QLocale::system().decimalPoint();
}

// Digits with at most one thousands or decimal mark each (the decimals are implied): the field's first ','
// and first '.' are dropped, and what remains must be digits with blanks around them.
bool numeroLimpo(QString p, double &valor)
{
    removerPrimeiro(p, QLatin1Char(','));
    removerPrimeiro(p, QLatin1Char('.'));
    QString chk = p;
    removerPrimeiro(chk, QLatin1Char('.'));
    chk.remove(QLatin1Char(' '));
    if (somenteNumeros(p) != chk)
        return false;
    // A further '.' is a third separator, never a decimal mark here, whatever the regional settings say.
    if (p.contains(QLatin1Char('.')))
        return false;
    return converterNumero(p, QStringLiteral("."), valor);
}

} // namespace

bool converterNumero(const QString &texto, const QString &separadorDecimal, double &valor)
{
    qsizetype i = 0;
    qsizetype fim = texto.size();
    while (i < fim && texto.at(i) == QLatin1Char(' '))
        ++i;
    while (fim > i && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    if (i == fim)
        return false;

    std::string numero;
    numero.reserve(size_t(fim - i) + 1);
    if (texto.at(i) == QLatin1Char('-')) {
        numero.push_back('-');
        ++i;
    } else if (texto.at(i) == QLatin1Char('+')) {
        ++i;
    }
    bool temDigito = false;
    bool temSeparador = false;
    while (i < fim) {
        const QChar c = texto.at(i);
        if (digito(c)) {
            numero.push_back(char(c.unicode()));
            temDigito = true;
            ++i;
        } else if (!temSeparador && !separadorDecimal.isEmpty()
                   && QStringView(texto).sliced(i).startsWith(separadorDecimal)) {
            numero.push_back('.');
            temSeparador = true;
            i += separadorDecimal.size();
        } else {
            return false;
        }
    }
    if (!temDigito)
        return false;

    double v = 0;
    const auto [fimLido, erro] = std::from_chars(numero.data(), numero.data() + numero.size(), v);
    if (erro != std::errc() || fimLido != numero.data() + numero.size() || !std::isfinite(v))
        return false;
    valor = v;
    return true;
}

QString somenteNumeros(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (digito(c))
            r.append(c);
    }
    return r;
}

QString extrairStringDelimitada(const QString &inicio, const QString &fim, const QString &texto)
{
    if (inicio.isEmpty() || fim.isEmpty())
        return {};
    QString resultado;
    qsizetype resto = 0; // where the unread rest of the text starts
    qsizetype a = -1;
    qsizetype b = -1;
    for (;;) {
        if (a < resto)
            a = texto.indexOf(inicio, resto);
        if (b < resto)
            b = texto.indexOf(fim, resto);
        if (a < 0 || b < 0)
            break;
        if (b >= a)
            resultado = texto.mid(a, b - a + fim.size());
        resto = b + 1;
    }
    return resultado;
}

QString formatarNumero(double valor, const QString &mascara)
{
    const QLocale local = QLocale::system();
    const QString decimal = local.decimalPoint();
    if (!std::isfinite(valor))
        return QString::number(valor);
    if (mascara.isEmpty()) {
        QString r = QString::number(valor, 'g', 15);
        r.replace(QLatin1Char('.'), decimal);
        return r;
    }

    // Sections: positive;negative;zero (separators inside quotes do not count).
    QStringList secoes {QString()};
    QChar aspa;
    for (const QChar c : mascara) {
        if (!aspa.isNull()) {
            if (c == aspa)
                aspa = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspa = c;
        } else if (c == QLatin1Char(';')) {
            secoes.append(QString());
            continue;
        }
        secoes.last().append(c);
    }
    QString secao = secoes.at(0);
    bool sinal = valor < 0;
    if (valor < 0 && secoes.size() >= 2 && !secoes.at(1).isEmpty()) {
        secao = secoes.at(1);
        sinal = false;
    } else if (valor == 0 && secoes.size() >= 3 && !secoes.at(2).isEmpty()) {
        secao = secoes.at(2);
    }

    QString prefixo;
    QString sufixo;
    bool agrupar = false;
    bool naParteDecimal = false;
    bool temMarcador = false;
    int inteirosMinimos = 0; // placeholders from the first '0' to the decimal mark
    bool zeroInteiro = false;
    int decimaisMaximos = 0;
    int decimaisMinimos = 0;
    aspa = QChar();
    for (const QChar c : secao) {
        if (!aspa.isNull()) {
            if (c == aspa)
                aspa = QChar();
            else
                (temMarcador ? sufixo : prefixo).append(c);
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspa = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (temMarcador && !sufixo.isEmpty()) // literals between placeholders go with the number's end
                sufixo.clear();
            temMarcador = true;
            if (naParteDecimal) {
                ++decimaisMaximos;
                if (c == QLatin1Char('0'))
                    decimaisMinimos = decimaisMaximos;
            } else {
                if (c == QLatin1Char('0'))
                    zeroInteiro = true;
                if (zeroInteiro)
                    ++inteirosMinimos;
            }
        } else if (c == QLatin1Char('.') && !naParteDecimal) {
            naParteDecimal = true;
            temMarcador = true;
        } else if (c == QLatin1Char(',') && !naParteDecimal) {
            agrupar = true;
        } else if (c != QLatin1Char('.') && c != QLatin1Char(',')) {
            (temMarcador ? sufixo : prefixo).append(c);
        }
    }
    if (!temMarcador)
        return prefixo;

    decimaisMaximos = std::min(decimaisMaximos, 18);
    decimaisMinimos = std::min(decimaisMinimos, decimaisMaximos);
    const double absoluto = std::fabs(valor);
    char escrito[400]; // the largest double has 309 digits, plus 18 decimals
    // never the C library's printf: under the workstation's locale it writes its own decimal mark
    const auto [fimEscrito, erro] =
        std::to_chars(escrito, escrito + sizeof escrito, absoluto, std::chars_format::fixed, decimaisMaximos);
    if (erro != std::errc())
        return QString::number(valor);
    const std::string texto(escrito, fimEscrito);
    const size_t ponto = texto.find('.');
    std::string inteiro = texto.substr(0, ponto);
    std::string fracao = ponto == std::string::npos ? std::string() : texto.substr(ponto + 1);
    while (int(fracao.size()) > decimaisMinimos && fracao.back() == '0')
        fracao.pop_back();
    if (inteiro == "0" && inteirosMinimos == 0)
        inteiro.clear();
    if (int(inteiro.size()) < inteirosMinimos)
        inteiro.insert(0, size_t(inteirosMinimos) - inteiro.size(), '0');
    if (sinal && std::all_of(inteiro.begin(), inteiro.end(), [](char c) { return c == '0'; })
        && std::all_of(fracao.begin(), fracao.end(), [](char c) { return c == '0'; }))
        sinal = false; // no "-0"

    QString numero = QString::fromLatin1(inteiro);
    if (agrupar) {
        const QString grupo = local.groupSeparator();
        for (qsizetype i = numero.size() - 3; i > 0; i -= 3)
            numero.insert(i, grupo);
    }
    if (!fracao.empty())
        numero += decimal + QString::fromLatin1(fracao);
    return prefixo + (sinal ? QStringLiteral("-") : QString()) + numero + sufixo;
}

TBalanca::TBalanca()
    : m_separadorDecimal(separadorDecimalSistema())
{
}

void TBalanca::configurar(const TParametrizacaoPeriferico &p)
{
    m_posicaoCaracterEstabilizacao = p.PosicoesInicioEstab;
    m_caracterPesoEstavel = p.CaracterEstab;
    m_posicaoInicioPeso = p.PosicoesInicioPeso;
    m_tamanhoPeso = p.TamanhoString;
    m_casasDecimaisPeso = p.NumeroDecimais;
    m_utilizaEstabilizacaoBalanca = p.UtilizaEstabilizacaoBalanca;
    m_quantidadeVerificacoesPeso = p.QuantidadeVerificacaoPeso;
}

void TBalanca::processarString(const QVariant &mensagem) noexcept
{
    try {
        if (mensagem.typeId() == QMetaType::QByteArray)
            processar(QString::fromLatin1(mensagem.toByteArray()));
        else
            processar(mensagem.toString());
    } catch (...) {
        // Nothing was accepted: the last weight and verdict stay.
    }
}

// Every message that is not accepted leaves Peso and PesoEstavel as they were: the reader keeps showing the
// last accepted weight and verdict.
void TBalanca::processar(const QString &mensagem)
{
    m_stringProcessada = false;
    QString s = mensagem;

    if (m_tamanhoBuffer >= 1) {
        if (s.size() < m_tamanhoBuffer)
            return;
        s.truncate(m_tamanhoBuffer);
    }

    if (m_formaEnvioPeso == 1) {
        double seq = m_seqPesagemAnterior;
        if (!extrairSequenciaPesagem(s, seq)) {
            // Without a readable indicator the weight field's place is unknown.
            leituraIlegivel();
            return;
        }
        if (seq != m_seqPesagemAnterior) {
            // A new weighing: its first message's weight is not read.
            m_pesoAnterior = m_peso;
            m_pesoEstavel = true;
            m_peso = 0;
            m_quantidadeVezesPesoVerificado = 0;
            m_stringProcessada = true;
            m_seqPesagemAnterior = seq;
            return;
        }
    }

    if (m_protocoloCapturaPeso == 2) {
        QString t = s;
        removerPrimeiro(t, QLatin1Char('['));
        removerPrimeiro(t, QLatin1Char(']'));
        if (t.contains(QLatin1Char('[')) || t.contains(QLatin1Char(']')))
            return; // two messages run together
        removerPrimeiro(t, QLatin1Char('.'));
        if (t.contains(QLatin1Char('.')))
            return;
        if (t.indexOf(QLatin1Char('U'), 1) >= 0)
            return;
        m_stringProcessada = true;
        lerProtocolo2(s);
    } else {
        lerPosicional(s);
    }
}

void TBalanca::lerPosicional(const QString &mensagem)
{
    const QString t = semQuebras(mensagem);
    double peso = 0;
    if (!extrairPeso(t, peso)) {
        leituraIlegivel();
        return;
    }

    m_quantidadeVezesPesoVerificado = peso == m_pesoAnterior ? seguinte(m_quantidadeVezesPesoVerificado) : 0;
    bool estavel = false;
    if (m_formaEnvioPeso == 1) {
        estavel = true;
    } else if (m_utilizaEstabilizacaoBalanca == 1) {
        const QString c = lerCaracterEstabilizacao(t);
        estavel = !c.isEmpty() && c == m_caracterPesoEstavel;
    } else if (m_utilizaEstabilizacaoBalanca == 0) {
        estavel = m_quantidadeVezesPesoVerificado >= m_quantidadeVerificacoesPeso;
    }
    if (m_quantidadeVerificacoesPeso == 0 && m_utilizaEstabilizacaoBalanca == 0)
        estavel = false;
    if (m_utilizaProtocoloPrt1)
        estavel = true;

    m_peso = peso;
    m_pesoEstavel = estavel;
    m_pesoAnterior = peso;
    m_stringProcessada = true;
}

// A message that tells nothing about the load: the weight shown stays, but it is neither stable nor a
// repetition of the previous reading.
void TBalanca::leituraIlegivel()
{
    m_pesoEstavel = false;
    m_quantidadeVezesPesoVerificado = 0;
    m_stringProcessada = true;
}

void TBalanca::lerProtocolo2(const QString &mensagem)
{
    QString t = semQuebras(mensagem);
    removerPrimeiro(t, QLatin1Char('['));
    removerPrimeiro(t, QLatin1Char(']'));
    t.replace(QLatin1Char('.'), m_separadorDecimal);

    // The indicator marks an unstable reading with a leading "U".
    bool estavel = !t.isEmpty() && (t.at(0) == QLatin1Char('-') || digito(t.at(0)));
    if (!t.isEmpty() && t.at(0) == QLatin1Char('U'))
        t.remove(0, 1);

    double v = 0;
    if (!converterNumero(t, m_separadorDecimal, v)) {
        m_pesoEstavel = false; // unreadable: the weight shown stays, not stable
        return;
    }

    m_quantidadeVezesPesoVerificado = v == m_pesoAnterior ? seguinte(m_quantidadeVezesPesoVerificado) : 0;
    if (m_utilizaEstabilizacaoBalanca == 0 && m_quantidadeVezesPesoVerificado < m_quantidadeVerificacoesPeso)
        estavel = false;
    if (m_quantidadeVerificacoesPeso == 0 && m_utilizaEstabilizacaoBalanca == 0)
        estavel = false;
    m_pesoAnterior = m_peso;

    // Confirmation: the same weight in three consecutive messages.
    m_quantidadeChecagemPeso = v == m_pesoAnteriorChecagem ? seguinte(m_quantidadeChecagemPeso) : 0;
    m_pesoAnteriorChecagem = v;
    if (m_quantidadeChecagemPeso >= 2) {
        m_peso = v;
        m_pesoEstavel = estavel;
        m_stringProcessada = true;
    } else {
        // Not confirmed yet: the weight shown before stays, and it is not this message's reading, so the
        // message's stable mark does not apply to it.
        m_pesoEstavel = false;
        m_stringProcessada = false;
    }
}

bool TBalanca::extrairPeso(const QString &texto, double &peso) const
{
    double v = 0;
    if (!numeroLimpo(copia(texto, m_posicaoInicioPeso, m_tamanhoPeso), v))
        return false;
    v /= fatorDecimais(m_casasDecimaisPeso);
    if (!std::isfinite(v))
        return false;
    peso = v;
    return true;
}

QString TBalanca::lerCaracterEstabilizacao(const QString &texto) const
{
    return copia(texto, m_posicaoCaracterEstabilizacao, 1);
}

bool TBalanca::extrairSequenciaPesagem(const QString &mensagem, double &seq)
{
    const QString t = semQuebras(mensagem);
    const QString r = copia(t, m_posicaoInicioIndicadorPesagem, t.size());
    const qint64 n = r.indexOf(QLatin1Char(' ')) + 1;
    m_tamanhoIndicadorPesagem = int(n);
    m_posicaoInicioPeso = limitarInt(qint64(m_posicaoInicioIndicadorPesagem) + n);
    return numeroLimpo(copia(t, m_posicaoInicioIndicadorPesagem, n), seq);
}

QString TBalanca::geraStringLeitura(const QString &pedaco) noexcept
{
    try {
        const qsizetype n = m_tamanhoBuffer >= 1 ? m_tamanhoBuffer : 25;
        m_stringSerial += pedaco;
        if (m_stringSerial.size() < n)
            return {};

        QString resultado;
        const QString inicio = caractere(m_caracterInicioString);
        const qsizetype k = inicio.isEmpty() ? -1 : m_stringSerial.indexOf(inicio);
        if (k >= 0) {
            if (m_stringSerial.size() - (k + 1) >= n) {
                resultado = m_stringSerial.mid(k + 1, n);
                m_stringSerial.remove(0, k + 1 + n);
            } else {
                m_stringSerial.remove(0, k);
            }
        }
        if (m_stringSerial.size() > 200)
            m_stringSerial = m_stringSerial.right(200);
        return resultado;
    } catch (...) {
        m_stringSerial.clear();
        return {};
    }
}

namespace {
// Accumulated text of the brand routine waiting for a complete message: the tail is what can still complete.
constexpr qsizetype maximoStringLida = 4096;
} // namespace

void processarStringBalanca(TPesagem &pesagem, const TParametrizacaoPeriferico &parametros, const QString &mensagem)
{
    try {
        pesagem.EstabilizadoModulo = false;
        pesagem.EstabilizadoSistema = false;
        pesagem.LeuString = false;

        if (parametros.ArmazenaBuffer) {
            pesagem.StringLida += mensagem;
            if (pesagem.StringLida.size() > maximoStringLida)
                pesagem.StringLida = pesagem.StringLida.right(maximoStringLida);
        } else {
            pesagem.StringLida = mensagem;
        }

        const QString inicio = caractere(parametros.CaracterInicio);
        const QString fim = caractere(parametros.CaracterFim);
        QString t;
        if (parametros.Balanca == QLatin1String("TOLEDO"))
            t = pesagem.StringLida;
        else if (parametros.Balanca == QLatin1String("LIDER"))
            t = extrairStringDelimitada(inicio, fim, pesagem.StringLida);
        else
            return;

        const qint64 i = posicao(t, inicio);
        const qint64 f = posicao(t, fim);
        if (!(f > i))
            return;

        double novo = 0;
        const QString d = somenteNumeros(copia(t, i + parametros.PosicoesInicioPeso, parametros.TamanhoString));
        double v = 0;
        if (!d.isEmpty() && converterNumero(d, QStringLiteral("."), v)) {
            v /= fatorDecimais(parametros.NumeroDecimais);
            if (std::isfinite(v)) {
                novo = v;
                pesagem.LeuString = true;
            }
        }

        const double variacao = parametros.VariacaoVerificacaoPeso;
        pesagem.LeiturasIdenticas = novo >= pesagem.Peso - variacao && novo <= pesagem.Peso + variacao && novo > 0
            ? seguinte(pesagem.LeiturasIdenticas)
            : 0;
        // Without a number of agreeing readings to wait for there is no evidence of stability.
        pesagem.EstabilizadoSistema = parametros.QuantidadeVerificacaoPeso > 0
            && pesagem.LeiturasIdenticas >= parametros.QuantidadeVerificacaoPeso;
        const QString c = copia(t, i + parametros.PosicoesInicioEstab, 1);
        pesagem.EstabilizadoModulo = !c.isEmpty() && c == parametros.CaracterEstab;
        if (!pesagem.LeuString) {
            // No weight was read: nothing can be stable.
            pesagem.EstabilizadoSistema = false;
            pesagem.EstabilizadoModulo = false;
        }

        pesagem.Peso = novo;
        pesagem.PesoTela = formatarNumero(novo, parametros.MascaraStringPeso);
        pesagem.StringLida.clear();
    } catch (...) {
        // Leaves the record as far as it got; a device's bytes never raise out of here.
    }
}
