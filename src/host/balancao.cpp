// The module's exported entry points and its start and end.
#include "DbError.h"
#include "U_BalancaRelatorio.h"
#include "U_BalancaTicket.h"
#include "U_CadeiaPesos.h"
#include "U_Datamodule_Library.h"
#include "U_Mensagem.h"
#include "U_Modulo.h"
#include "U_Versao.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <exception>

#define BALANCAO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Held while the module is started, so that unloading without LibExit cannot pull the code from
// under the module's live objects; LibExit lets it go.
void *g_self = nullptr;
bool g_finalized = false;

__attribute__((constructor)) void moduleLoad()
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<void *>(&moduleLoad), &info) && info.dli_fname)
        g_self = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    if (QCoreApplication::instance())
        ModuleStartup();
}

__attribute__((destructor)) void moduleUnload()
{
    if (!g_finalized && ModuleStarted())
        std::fputs("Need call dxFinalize before free library!\n", stderr);
}

} // namespace

namespace {
// A run without screens answers no box: a box's text becomes the command's error, which the script prints.
class TMensagensSemTela : public TMessageService
{
public:
    int MessageDlg(const QString &text, TMsgDlgType, TMsgDlgButtons, const QString &) override
    {
        throw Exception(text);
    }
    QString SaveFileName(const QString &title, const QString &, const QString &) override { throw Exception(title); }
};
TMensagensSemTela g_semTela;
bool g_semTelaInstalada = false;
} // namespace

BALANCAO_EXPORT void DBSync(void *, void *handle, void *)
{
    ModuleDBSync(static_cast<PGconn *>(handle));
}

BALANCAO_EXPORT void Ex_F_Balancao(void *, bool modal)
{
    ModuleExFBalancao(modal);
}

BALANCAO_EXPORT void LibExit()
{
    ModuleLibExit();
    if (g_semTelaInstalada) {
        SetMessageService(nullptr);
        g_semTelaInstalada = false;
    }
    g_finalized = true;
    if (g_self) {
        void *self = g_self;
        g_self = nullptr;
        dlclose(self);
    }
}

namespace {
int reportaFalha(const std::exception &e, char *erro, int tamanho)
{
    if (erro && tamanho > 0) {
        std::strncpy(erro, e.what(), size_t(tamanho) - 1);
        erro[tamanho - 1] = '\0';
    }
    return 1;
}
} // namespace

namespace {
// A job on a queue is followed this long: one the print service aborts meanwhile is not printed.
constexpr int SegundosAcompanhaTrabalho = 30;

// A file, or the print queue when one is named.
TDestinoImpressao destino(const char *arquivo, const char *impressora)
{
    if (impressora && *impressora) {
        TDestinoImpressao d = TDestinoImpressao::Fila(QString::fromUtf8(impressora));
        d.acompanhar = SegundosAcompanhaTrabalho;
        return d;
    }
    return TDestinoImpressao(QString::fromLocal8Bit(arquivo ? arquivo : ""));
}
} // namespace

// For runs without screens (scripts), in place of DBSync: 0 when the connection and its session were adopted,
// otherwise 1 with the message in erro, in the session's language; never a box.
BALANCAO_EXPORT int Ex_Conecta(void *handle, char *erro, int tamanho)
{
    if (!g_semTelaInstalada) {
        SetMessageService(&g_semTela);
        g_semTelaInstalada = true;
    }
    try {
        ModuleConecta(static_cast<PGconn *>(handle));
        return 0;
    } catch (const std::exception &e) {
        return reportaFalha(e, erro, tamanho);
    }
}

// Makes a language the module's before a connection names one (1 Portuguese, 2 Spanish, 3 English): the messages of
// a run without screens speak it from the start.
BALANCAO_EXPORT void Ex_Idioma(int idioma)
{
    if (!DataModule_Library)
        ModuleStartup();
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(idioma);
}

// A text of the module in its active language (for the host's own messages), into texto.
BALANCAO_EXPORT void Ex_Traduz(const char *contexto, const char *fonte, char *texto, int tamanho)
{
    if (texto && tamanho > 0) {
        const QByteArray t = QCoreApplication::translate(contexto, fonte).toUtf8();
        std::strncpy(texto, t.constData(), size_t(tamanho) - 1);
        texto[tamanho - 1] = '\0';
    }
}

// Printing without dialogs, for scripts: 0 when written, otherwise 1 with the message in erro.
// Weighing idPesagem's ticket into arquivo, or on the print queue impressora; layout "A" (text page), "B", "C",
// "D" or empty (the configured one); cabecalho non-zero prints the company lines on the text ticket.
BALANCAO_EXPORT int Ex_GravaTicket(double idPesagem,
                                   const char *layout,
                                   const char *arquivo,
                                   const char *impressora,
                                   int cabecalho,
                                   char *erro,
                                   int tamanho)
{
    try {
        GravaTicketPesagem(
            idPesagem, QString::fromUtf8(layout ? layout : ""), destino(arquivo, impressora), cabecalho != 0);
        return 0;
    } catch (const std::exception &e) {
        return reportaFalha(e, erro, tamanho);
    }
}

// The weighing list's listing as a PDF file, or on the print queue impressora: of one category when categoria > 0, of
// tab aba (0 pending, 1 closed, 2 cancelled), from and to ISO dates when given (else the list's own).
BALANCAO_EXPORT int Ex_GravaListagem(const char *arquivo,
                                     const char *impressora,
                                     int categoria,
                                     int aba,
                                     const char *de,
                                     const char *ate,
                                     char *erro,
                                     int tamanho)
{
    try {
        TOpcoesListagem opcoes;
        opcoes.categoria = categoria;
        opcoes.aba = aba;
        opcoes.de = QDate::fromString(QString::fromUtf8(de ? de : ""), Qt::ISODate);
        opcoes.ate = QDate::fromString(QString::fromUtf8(ate ? ate : ""), Qt::ISODate);
        GravaListagemPesagens(destino(arquivo, impressora), opcoes);
        return 0;
    } catch (const std::exception &e) {
        return reportaFalha(e, erro, tamanho);
    }
}

// The module's version and the sha256 of this library, "1.0 sha256:<hex>", into texto.
BALANCAO_EXPORT void Ex_Versao(char *texto, int tamanho)
{
    if (texto && tamanho > 0) {
        std::strncpy(texto, IdentificacaoModulo().toUtf8().constData(), size_t(tamanho) - 1);
        texto[tamanho - 1] = '\0';
    }
}

// The server's check of the weight chain (after DBSync): 0 when it holds, 1 with the first broken link (its number,
// 0 for a row without a link, its weighing and what differs in problema), 2 when the check failed (the message in
// problema).
BALANCAO_EXPORT int Ex_VerificaRegistro(long long *elos, long long *elo, double *idPesagem, char *problema, int tamanho)
{
    try {
        const TVerificacaoCadeia v = VerificaCadeiaPesos();
        *elos = v.elos;
        *elo = v.elo;
        *idPesagem = v.idPesagem;
        if (problema && tamanho > 0) {
            std::strncpy(problema, v.problema.toUtf8().constData(), size_t(tamanho) - 1);
            problema[tamanho - 1] = '\0';
        }
        return v.integra ? 0 : 1;
    } catch (const std::exception &e) {
        reportaFalha(e, problema, tamanho);
        return 2;
    }
}

// Whether the database still holds what a ticket with this code printed (after DBSync): 0 yes, 1 no (what changed
// in problema), 2 when the check failed (the message in problema).
BALANCAO_EXPORT int Ex_VerificaTicket(const char *codigo, double *idPesagem, char *problema, int tamanho)
{
    try {
        const TVerificacaoCodigo v = VerificaCodigoTicket(QString::fromUtf8(codigo ? codigo : ""));
        *idPesagem = v.idPesagem;
        if (problema && tamanho > 0) {
            std::strncpy(problema, v.problema.toUtf8().constData(), size_t(tamanho) - 1);
            problema[tamanho - 1] = '\0';
        }
        return v.valido ? 0 : 1;
    } catch (const std::exception &e) {
        reportaFalha(e, problema, tamanho);
        return 2;
    }
}
