/*
 * Sends one mail through libcurl's SMTP client. Enviar checks host, sender and recipients, has
 * montaMensagem build the whole message in memory, and gives libcurl a callback that copies it out
 * piece by piece. Text for headers and addresses goes through semControles, while the body travels
 * as base64 and needs no such filter. The library is opened at the first use of its function
 * table, so a missing one shows up as an Exception from the send.
 */
#include "U_Email.h"

#include "DbError.h"
#include "U_BibliotecaAdiada.h"

#include <QByteArray>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <QUuid>
#include <cstring>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

// libcurl is opened when the first mail goes
#define FUNCOES_CURL(X)                                                                                                \
    X(curl_global_init)                                                                                                \
    X(curl_easy_init)                                                                                                  \
    X(curl_easy_setopt) X(curl_easy_perform) X(curl_easy_getinfo) X(curl_easy_strerror) X(curl_easy_cleanup)           \
        X(curl_slist_append) X(curl_slist_free_all)
// A libcurl function called through libcurl() must be in the list above, since each name there
// becomes a member of TCurl.
BALANCAO_BIBLIOTECA_ADIADA(TCurl, libcurl, BALANCAO_SONAME_CURL, FUNCOES_CURL)

constexpr long segundosConexao = 30;
constexpr long segundosEnvio = 120;

// Control characters (line breaks above all) would end a header or an SMTP command early.
QString semControles(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
            out += c;
    return out;
}

// Entries that are blank once cleaned are dropped: "x; ,y" splits into "x", " " and "y" and gives
// two addresses.
QStringList enderecos(const QString &lista)
{
    QStringList out;
    for (QString e : lista.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
        e = semControles(e).trimmed();
        if (!e.isEmpty())
            out << e;
    }
    return out;
}

// Printable ASCII, 0x20 to 0x7e, can stand in a header without encoding.
bool asciiSimples(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// RFC 2047 encoded words of at most 45 UTF-8 bytes each (never splitting a character), folded.
QByteArray codificaCabecalho(const QString &valor)
{
    const QString limpo = semControles(valor);
    if (asciiSimples(limpo))
        return limpo.toLatin1();
    const QByteArray utf8 = limpo.toUtf8();
    QList<QByteArray> palavras;
    qsizetype inicio = 0;
    while (inicio < utf8.size()) {
        // 45 bytes become 60 base64 characters, 72 with the wrapper, which stays within the 75 an
        // encoded word may have.
        qsizetype fim = qMin(inicio + 45, utf8.size());
        // Steps back while the cut would fall on a continuation byte. A two-byte character at
        // bytes 44 and 45 moves the cut from 45 to 44 and goes whole into the next word.
        while (fim < utf8.size() && (uchar(utf8.at(fim)) & 0xC0) == 0x80)
            --fim;
        palavras << "=?UTF-8?B?" + utf8.mid(inicio, fim - inicio).toBase64() + "?=";
        inicio = fim;
    }
    return palavras.join("\r\n ");
}

QByteArray corpoBase64(const QString &corpo)
{
    QString texto = corpo;
    // Everything is brought to LF before LF becomes CRLF. Without this first step the CR and the
    // LF of one line break would each turn into a break of their own.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray b64 = texto.toUtf8().toBase64();
    QByteArray out;
    // MIME allows at most 76 characters on a base64 line.
    for (qsizetype i = 0; i < b64.size(); i += 76)
        out += b64.mid(i, 76) + "\r\n";
    return out;
}

// The address lists arrive already cleaned by enderecos; montaMensagem cleans the other header
// texts itself.
struct Mensagem
{
    QString remetente;
    QString nomeRemetente;
    QStringList para;
    QStringList copia;
    QString assunto;
    QString corpo;
    QString tipoConteudo;
    int confirmacaoLeitura = 0;
    int prioridade = 0;
};

QByteArray montaMensagem(const Mensagem &m)
{
    const QString remetente = semControles(m.remetente).trimmed();
    // The part after the @ serves the Message-ID; a sender without one falls back to localhost.
    QByteArray dominio = remetente.section(QLatin1Char('@'), 1).toLatin1();
    if (dominio.isEmpty())
        dominio = "localhost";
    QString tipo = semControles(m.tipoConteudo).trimmed();
    if (tipo.isEmpty())
        tipo = QStringLiteral("text/plain");
    // An empty type thus ends as "text/plain; charset=UTF-8", while a type that names its own
    // charset is left alone.
    if (!tipo.contains(QLatin1String("charset"), Qt::CaseInsensitive))
        tipo += QStringLiteral("; charset=UTF-8");

    QByteArray h;
    h += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    h += "From: ";
    if (!m.nomeRemetente.trimmed().isEmpty())
        h += codificaCabecalho(m.nomeRemetente.trimmed()) + " ";
    h += "<" + remetente.toUtf8() + ">\r\n";
    // Each further address starts a folded line, which keeps a long list from becoming one
    // overlong header line.
    h += "To: " + m.para.join(QStringLiteral(",\r\n ")).toUtf8() + "\r\n";
    if (!m.copia.isEmpty())
        h += "Cc: " + m.copia.join(QStringLiteral(",\r\n ")).toUtf8() + "\r\n";
    h += "Subject: " + codificaCabecalho(m.assunto) + "\r\n";
    h += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" + dominio + ">\r\n";
    if (m.confirmacaoLeitura != 0)
        h += "Disposition-Notification-To: <" + remetente.toUtf8() + ">\r\n";
    if (m.prioridade >= 1 && m.prioridade <= 5)
        h += "X-Priority: " + QByteArray::number(m.prioridade) + "\r\n";
    h += "MIME-Version: 1.0\r\n";
    h += "Content-Type: " + tipo.toLatin1() + "\r\n";
    h += "Content-Transfer-Encoding: base64\r\n";
    // The empty line ends the headers; whatever follows is body.
    h += "\r\n";
    return h + corpoBase64(m.corpo);
}

// Read position over the finished message. libcurl holds a pointer to it, so it must outlive
// curl_easy_perform.
struct Leitura
{
    QByteArray dados;
    qsizetype posicao = 0;
};

// Copies what fits in libcurl's buffer and returns 0 once the message is used up, which libcurl
// takes as the end of the mail. posicao never passes the size, so the subtraction cannot go
// negative.
size_t leDados(char *buffer, size_t size, size_t nitems, void *userdata)
{
    auto *l = static_cast<Leitura *>(userdata);
    const size_t n = qMin(size * nitems, size_t(l->dados.size() - l->posicao));
    std::memcpy(buffer, l->dados.constData() + l->posicao, n);
    l->posicao += qsizetype(n);
    return n;
}

// The global set-up has to come before the first handle. If opening the library throws, the flag
// stays unset and the next mail tries again.
void iniciaCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { libcurl().curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

void Enviar(const QString & /*hostPop*/,
            int /*portaPop*/,
            const QString & /*usuarioPop*/,
            const QString & /*senhaPop*/,
            const QString &hostSmtp,
            int portaSmtp,
            const QString &usuarioSmtp,
            const QString &senhaSmtp,
            const QString &remetente,
            const QString &nomeRemetente,
            const QString &destinatarios,
            const QString &assunto,
            const QString &copia,
            const QString &corpo,
            int autenticacao,
            int seguranca,
            const QString &tipoConteudo,
            int confirmacaoLeitura,
            int prioridade)
{
    const QString host = semControles(hostSmtp).trimmed();
    if (host.isEmpty())
        throw Exception(QStringLiteral("Servidor SMTP não configurado para o envio do e-mail."));
    if (semControles(remetente).trimmed().isEmpty())
        throw Exception(QStringLiteral("Remetente do e-mail não configurado."));
    Mensagem m;
    m.remetente = remetente;
    m.nomeRemetente = nomeRemetente;
    m.para = enderecos(destinatarios);
    m.copia = enderecos(copia);
    m.assunto = assunto;
    m.corpo = corpo;
    m.tipoConteudo = tipoConteudo;
    m.confirmacaoLeitura = confirmacaoLeitura;
    m.prioridade = prioridade;
    if (m.para.isEmpty() && m.copia.isEmpty())
        throw Exception(QStringLiteral("Nenhum destinatário informado para o e-mail."));

    iniciaCurl();
    std::unique_ptr<CURL, decltype(TCurl::curl_easy_cleanup)> curl(libcurl().curl_easy_init(),
                                                                   libcurl().curl_easy_cleanup);
    if (!curl)
        throw Exception(QStringLiteral("Não foi possível iniciar o envio do e-mail."));

    const bool tlsImplicito = seguranca != 0 && portaSmtp == 465;
    // A host containing a colon is taken as an IPv6 address, and the brackets keep its colons
    // apart from the port.
    QString url = QLatin1String(tlsImplicito ? "smtps://" : "smtp://")
        + (host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host);
    // Without a port in the URL libcurl uses the default of the scheme.
    if (portaSmtp > 0)
        url += QLatin1Char(':') + QString::number(portaSmtp);
    const QByteArray urlUtf8 = url.toUtf8();
    const QByteArray de = "<" + semControles(remetente).trimmed().toUtf8() + ">";

    // Frees the recipients on every way out, including the throws below.
    struct SList
    {
        curl_slist *lista = nullptr;
        ~SList() { libcurl().curl_slist_free_all(lista); }
    } rcpt;
    for (const QString &e : m.para + m.copia) {
        // A failed append returns null and leaves the old list intact, so the result is tested
        // before it replaces rcpt.lista, which would otherwise leak.
        curl_slist *nova = libcurl().curl_slist_append(rcpt.lista, QByteArray("<" + e.toUtf8() + ">").constData());
        if (!nova)
            throw Exception(QStringLiteral("Não foi possível preparar os destinatários do e-mail."));
        rcpt.lista = nova;
    }

    Leitura leitura {montaMensagem(m)};
    // Starts empty, so after a failure an empty buffer means libcurl had no detail to give.
    char erro[CURL_ERROR_SIZE] = {};
    CURL *c = curl.get();
    libcurl().curl_easy_setopt(c, CURLOPT_URL, urlUtf8.constData());
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    libcurl().curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    libcurl().curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, segundosConexao);
    // Counts from the start of the transfer, so the 30 seconds for connecting are part of these
    // 120.
    libcurl().curl_easy_setopt(c, CURLOPT_TIMEOUT, segundosEnvio);
    libcurl().curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    // CURLUSESSL_ALL makes the send fail when the server offers no STARTTLS, instead of going on
    // unencrypted.
    if (seguranca != 0 && !tlsImplicito)
        libcurl().curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    QByteArray usuario, senha;
    if (autenticacao != 0) {
        usuario = usuarioSmtp.toUtf8();
        senha = senhaSmtp.toUtf8();
        libcurl().curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        libcurl().curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    }
    libcurl().curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    libcurl().curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.lista);
    // a recipient the server refuses does not stop the mail to the others; all refused is an error
#if LIBCURL_VERSION_NUM >= 0x080200
    libcurl().curl_easy_setopt(c, CURLOPT_MAIL_RCPT_ALLOWFAILS, 1L);
#else
    // The same option under the name that older libcurl headers use.
    libcurl().curl_easy_setopt(c, CURLOPT_MAIL_RCPT_ALLLOWFAILS, 1L);
#endif
    libcurl().curl_easy_setopt(c, CURLOPT_READFUNCTION, leDados);
    libcurl().curl_easy_setopt(c, CURLOPT_READDATA, &leitura);
    // Makes libcurl send the data leDados supplies; without it no message would go out.
    libcurl().curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);

    const CURLcode rc = libcurl().curl_easy_perform(c);
    // Overwrites the local copy of the password before the error branch, so that a throw cannot
    // skip it.
    senha.fill('\0');
    if (rc != CURLE_OK) {
        long resposta = 0;
        libcurl().curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &resposta);
        QString motivo = QString::fromUtf8(erro).trimmed();
        // The buffer usually says more than the general text for the code, which is only the
        // fallback.
        if (motivo.isEmpty())
            motivo = QString::fromUtf8(libcurl().curl_easy_strerror(rc));
        QString texto = QStringLiteral("Não foi possível enviar o e-mail pelo servidor %1: %2").arg(url, motivo);
        // SMTP refusals start at 400; a lower code, or 0 when no reply came, would not explain the
        // failure.
        if (resposta >= 400)
            texto += QStringLiteral(" (resposta do servidor: %1)").arg(resposta);
        throw Exception(texto);
    }
}
