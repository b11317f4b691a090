/*
 * Sets up what the module shares: its database session, the interface language and the localizer
 * texts. The constructor creates the database and hangs the session setup on its AfterConnect
 * hook, which enables the role, then sets the national-language parameters, then the company. The
 * role's password comes from the environment or from a settings file, and a missing or refused one
 * raises EDatabaseError before the later steps run. SetEmpresa changes the company afterwards, and
 * the language dispatcher swaps translators independently of the database.
 */
#include "U_Datamodule_Library.h"

#include "DbError.h"
#include "TQuery.h"
#include "U_AvisoReconexao.h"
#include "U_Localizer.h"
#include "U_Versao.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>

// A QPointer turns null by itself when the module is destroyed and does not own it, so test it
// before use.
QPointer<TDataModule_Library> DataModule_Library;

TsiLangDispatcher::TsiLangDispatcher(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("siLangDispatcher_Main"));
}

TsiLangDispatcher::~TsiLangDispatcher()
{
    removeTranslators();
}

// Uninstalls each translator before deleting it, as the application keeps only a plain pointer.
// Null members are skipped, so a second call does nothing.
void TsiLangDispatcher::removeTranslators()
{
    if (m_module)
        QCoreApplication::removeTranslator(m_module.get());
    if (m_qt)
        QCoreApplication::removeTranslator(m_qt.get());
    m_module.reset();
    m_qt.reset();
}

void TsiLangDispatcher::setActiveLanguage(int language)
{
    // 1 is Portuguese, 2 Spanish and 3 English; a value such as 7 falls back to 1.
    if (language < 1 || language > 3)
        language = 1;
    // Portuguese installs no module translator, since the source texts are already in it. Without
    // this removal, going from 3 to 1 would leave the English one active.
    removeTranslators();
    m_active = language;
    const QString code = language == 2 ? QStringLiteral("es") : language == 3 ? QStringLiteral("en") : QString();
    if (!code.isEmpty()) {
        auto module = std::make_unique<QTranslator>();
        // Kept only when the load succeeds; otherwise the translator is dropped and the Portuguese
        // source texts show, though m_active still holds the requested language.
        if (module->load(QStringLiteral(":/i18n/balancao_") + code + QStringLiteral(".qm"))) {
            m_module = std::move(module);
            QCoreApplication::installTranslator(m_module.get());
        }
    }
    // Qt's own dialogs and buttons (file dialog, Cancel) in the same language, Portuguese included
    const QLocale lingua = language == 2 ? QLocale(QLocale::Spanish, QLocale::Spain)
        : language == 3                  ? QLocale(QLocale::English, QLocale::UnitedStates)
                                         : QLocale(QLocale::Portuguese, QLocale::Brazil);
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(lingua,
                 QStringLiteral("qtbase"),
                 QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        m_qt = std::move(qt);
        QCoreApplication::installTranslator(m_qt.get());
    }
}

TDataModule_Library::TDataModule_Library(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1 = new TDatabase(this);
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->setDatabaseName(QStringLiteral("Data_Base"));
    // design-time list, replaced by DBSync with the host's session parameters
    Database1->Params() = QStringList {QStringLiteral("OPEN MODE=READ/WRITE"), QStringLiteral("DEFAULT COMPANY=1")};
    // The lambda captures this; the database is a child of this object, and the destructor closes
    // it while the module's members still exist.
    Database1->AfterConnect = [this](TDatabase &db) { Database1AfterConnect(db); };
    TAvisoReconexao::instala(*Database1);
    siLangDispatcher_Main = new TsiLangDispatcher(this);
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    // releases the binding to the host's handle; the host's connection stays open
    if (Database1)
        Database1->Close();
}

void TDataModule_Library::DataModuleCreate()
{
    const QString file =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
    // When the file next to the executable cannot be loaded, the localizer is simply not activated
    // here and startup goes on.
    if (cxLocalizer().LoadFromFile(file, 1))
        cxLocalizer().setActive(true);
}

// The order matters, as rolePassword stops at the first file it can open. BALANCAO_SETTINGS
// replaces the whole list instead of joining it; when it is unset or empty, the user's file comes
// before the system one.
QStringList TDataModule_Library::settingsFiles()
{
    const QString nomeado = qEnvironmentVariable("BALANCAO_SETTINGS");
    if (!nomeado.isEmpty())
        return {nomeado};
    QString usuario = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (usuario.isEmpty())
        usuario = QDir::homePath() + QStringLiteral("/.config");
    return {usuario + QStringLiteral("/balancao/balancao.conf"), QStringLiteral(BALANCAO_SYSCONFDIR "/balancao.conf")};
}

namespace {

// The value of KEY=value in a settings file; lines starting with '#' are comments.
QString valorAjuste(QFile &f, const QString &chave)
{
    QString valor;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        // The value is everything after the first '=', so KEY=a=b gives "a=b". The last matching
        // line wins, even an empty one: KEY=a followed by KEY= gives an empty value.
        if (!line.startsWith(QLatin1Char('#')) && line.section(QLatin1Char('='), 0, 0).trimmed() == chave)
            valor = line.section(QLatin1Char('='), 1).trimmed();
    }
    // Rewinds because rolePassword looks up a second key in the same open file; without this, that
    // search would start at the end and find nothing.
    f.seek(0);
    return valor;
}

} // namespace

// An empty result means not configured, while a file that is there but cannot be read raises. The
// optional procurados collects the places tried, in order, for the caller's message; it receives
// names and paths, not the password.
QString TDataModule_Library::rolePassword(QStringList *procurados)
{
    const QString env = qEnvironmentVariable("BALANCAO_ROLE_PASSWORD");
    if (!env.isEmpty())
        return env;
    if (procurados)
        *procurados << QStringLiteral("BALANCAO_ROLE_PASSWORD");
    const bool nomeado = !qEnvironmentVariable("BALANCAO_SETTINGS").isEmpty();
    for (const QString &arquivo : settingsFiles()) {
        if (procurados)
            *procurados << arquivo;
        QFile f(arquivo);
        // a file named on purpose must be there; the usual places are optional
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            if (nomeado)
                throw EDatabaseError(tr("O arquivo de configuração %1 (BALANCAO_SETTINGS) não pôde ser lido: %2")
                                         .arg(arquivo, f.errorString()));
            // Only an absent file lets the search go on. One that exists but is closed to this
            // user raises, so the system file does not silently take its place.
            if (!f.exists())
                continue;
            throw EDatabaseError(
                tr("O arquivo de configuração %1 não pôde ser lido: %2").arg(arquivo, f.errorString()));
        }
        // the first file found is the settings; its password inline or in a file of its own
        const QString senha = valorAjuste(f, QStringLiteral("KAVRO_USER_ROLE_PASSWORD"));
        if (!senha.isEmpty())
            return senha;
        const QString arquivoSenha = valorAjuste(f, QStringLiteral("KAVRO_USER_ROLE_PASSWORD_FILE"));
        // Ends the search: a user file with neither key hides a password set in the system file.
        if (arquivoSenha.isEmpty())
            return QString();
        // A relative name is taken from the folder of the settings file, not the working
        // directory: "senha.txt" named in /etc/balancao.conf means /etc/senha.txt. An absolute
        // path stays as it is.
        QFile s(QDir(QFileInfo(arquivo).absolutePath()).filePath(arquivoSenha));
        if (procurados)
            *procurados << s.fileName();
        // not made yet: not configured; there but closed to this user: said so
        if (!s.exists())
            return QString();
        if (!s.open(QIODevice::ReadOnly | QIODevice::Text))
            throw EDatabaseError(tr("O arquivo da senha do papel KAVRO_USER, %1, não pôde ser lido: %2")
                                     .arg(s.fileName(), s.errorString()));
        // Only the first line counts, without surrounding blanks; if it is blank, the password is
        // treated as not configured.
        return QString::fromUtf8(s.readLine()).trimmed();
    }
    return QString();
}

// Keeps two failures apart: no password found, reported with the places searched, and a password
// that AtivaPapel refuses. The build's identification is stored last, with false as the third
// argument of set_config so that it lasts for the session and not just one transaction.
void TDataModule_Library::AtivaPapelUsuario(TDatabase &db)
{
    QStringList procurados;
    const QString senha = rolePassword(&procurados);
    if (senha.isEmpty())
        throw EDatabaseError(tr("A senha do papel KAVRO_USER não está configurada (procurada em: %1).")
                                 .arg(procurados.join(QStringLiteral(", "))));
    if (!db.AtivaPapel(QStringLiteral("kavro_user"), senha))
        throw EDatabaseError(tr("Senha inválida para o papel KAVRO_USER"));
    // the weight chain stores which build wrote each link
    db.exec(QStringLiteral("select set_config('kavro.versao_modulo', $1, false)"), {IdentificacaoModulo()});
}

void TDataModule_Library::Database1AfterConnect(TDatabase &db)
{
    // 1. the role, enabled only with its password, which is never sent: the server checks a proof of it bound to
    //    this connection (statement logs show the proof only)
    AtivaPapelUsuario(db);
    TQuery q;
    // Binds the query to the database that has just connected, the one whose role was enabled
    // above.
    q.setDatabase(&db);
    // 2. national-language settings of the session
    q.SQL().clear();
    q.SQL() << QStringLiteral("CALL kavro.set_nls_parameters()");
    q.ExecSQL();
    // 3. the default company
    bool ok = false;
    double empresa = db.ParamValue(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    // Text that is not a number, an empty one included, selects company 1; a valid 0 is passed on
    // as it is.
    if (!ok)
        empresa = 1;
    // The query object is reused, and << appends, so the previous CALL has to be cleared first.
    q.SQL().clear();
    q.SQL() << QStringLiteral("CALL PKG_KAVRO.SET_EMPRESA(:empresa)");
    q.ParamByName(QStringLiteral("empresa")).setAsFloat(empresa);
    q.ExecSQL();
}

// Same CALL as at connection time, but no database is set on the query, so it runs on the one
// TQuery uses by default.
void TDataModule_Library::SetEmpresa(double codigoEmpresa)
{
    TQuery q;
    q.SQL() << QStringLiteral("CALL PKG_KAVRO.SET_EMPRESA(:empresa)");
    q.ParamByName(QStringLiteral("empresa")).setAsFloat(codigoEmpresa);
    q.ExecSQL();
    // Comes after the CALL, when the session already has the new company.
    q.Database().GuardaSessao();
}
