#include "U_Modulo.h"

#include "DbError.h"
#include "U_Balanca.h"
#include "U_Datamodule_Library.h"
#include "U_Erro.h"
#include "U_Guard.h"
#include "U_InstanciasGlobais.h"
#include "U_Mensagem.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "U_Rotinas.h"
#include "U_Versao.h"

#include <QCoreApplication>
#include <QDebug>
#include <QStringList>
#include <memory>

namespace {
bool g_started = false;
}

bool ModuleStarted()
{
    return g_started;
}

void ModuleStartup()
{
    if (g_started)
        return;
    // read while the screens are made: the connection's activation names the module by it
    CalculaSha256ModuloAoFundo();
    CriaPesquisasGlobais();
    CriaF_Erro();
    RegistraTelaInconsistencias();
    DataModule_Library = new TDataModule_Library(QCoreApplication::instance());
    g_started = true;
}

void ModuleConecta(PGconn *handle)
{
    if (!DataModule_Library)
        ModuleStartup();
    TDatabase *db = DataModule_Library->Database1;
    db->CloseDataSets();
    db->Close();
    try {
        db->attachHandle(handle);
        const QString params = ParametrosSessao();
        db->detachHandle();
        db->setParams(params.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
        // the session's language before anything else can fail, so that its message speaks it
        bool ok = false;
        const int language = db->ParamValue(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(ok ? language : 1);
        db->attachHandle(handle);
        // the host's login reaches the module's rights only through the proven role
        TDataModule_Library::AtivaPapelUsuario(*db);
        // what a lost connection is given again
        db->GuardaSessao();
    } catch (...) {
        db->detachHandle();
        throw;
    }
}

void ModuleDBSync(PGconn *handle)
{
    if (!DataModule_Library)
        ModuleStartup();
    InstalaTratamentoErros();
    // an error reaches the error screen and leaves the module without a connection: the next call says so
    Guard([&] { ModuleConecta(handle); });
}

bool RelogiosCompativeis(const QDateTime &servidor, const QDateTime &local)
{
    constexpr qint64 tresHoras = 3 * 3600 * 1000;
    const qint64 diff = servidor.msecsTo(local);
    return diff <= tresHoras && diff >= -tresHoras;
}

QString MensagemRelogioDivergente()
{
    return QStringLiteral("Data/hora do servidor é muito diferente do computador local.");
}

QString MensagemSemConexao()
{
    return QCoreApplication::translate("TModulo", "O módulo não recebeu a conexão com o banco de dados (DBSync).");
}

void ModuleExFBalancao(bool modal)
{
    // Errors reach the error handler (the error screen once DBSync has run); nothing half-made stays.
    Guard([modal] {
        if (!DataModule_Library || !DataModule_Library->Database1->Connected())
            throw Exception(MensagemSemConexao());
        // the reference is set before the screen's creation step creates the detail screens
        std::unique_ptr<TF_Balanca> tela(new TF_Balanca(nullptr));
        F_Balanca = tela.get();
        const QDateTime servidor = DataHoraServidor();
        const QDateTime local = QDateTime::currentDateTime();
        if (!modal) {
            // a modeless list is freed when the user closes it
            tela->setAttribute(Qt::WA_DeleteOnClose);
            tela->show();
            tela.release();
            return;
        }
        if (!RelogiosCompativeis(servidor, local)) {
            MessageDlg(MensagemRelogioDivergente(), mtWarning, mbOK);
            return;
        }
        tela->ShowModal();
    });
}

void ModuleLibExit()
{
    if (!g_started)
        return;
    // the library's sha256, read in the background since the start, is waited for: unloading joins its thread
    // while the loader's lock is held, which the thread needs to find the library
    Sha256Modulo();
    // the module's objects die before its code is unloaded: screens closed and waiting for deletion, and a
    // list screen the host left open
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete F_Balanca.data();
    LiberaPesquisasGlobais();
    LiberaF_Erro();
    delete DataModule_Library.data();
    DataModule_Library = nullptr;
    g_started = false;
}
