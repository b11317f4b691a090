#include "U_Datamodule_Library.h"

#include "DbError.h"
#include "TQuery.h"
#include "U_Localizer.h"
#include "U_Versao.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>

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
    if (language < 1 || language > 3)
        language = 1;
    removeTranslators();
    m_active = language;
    const QString code = language == 2 ? QStringLiteral("es") : language == 3 ? QStringLiteral("en") : QString();
    if (!code.isEmpty()) {
        auto module = std::make_unique<QTranslator>();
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
    Database1->AfterConnect = [this](TDatabase &db) { Database1AfterConnect(db); };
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
    if (cxLocalizer().LoadFromFile(file, 1))
        cxLocalizer().setActive(true);
}

QString TDataModule_Library::rolePassword()
{
    const QString env = qEnvironmentVariable("BALANCAO_ROLE_PASSWORD");
    if (!env.isEmpty())
        return env;
    QString file = qEnvironmentVariable("BALANCAO_SETTINGS");
    const bool nomeado = !file.isEmpty();
    if (!nomeado)
        file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("balancao.conf"));
    QFile f(file);
    // a file named on purpose must be there; the one beside the program is optional
    if (nomeado && !f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EDatabaseError(
            tr("O arquivo de configuração %1 (BALANCAO_SETTINGS) não pôde ser lido: %2").arg(file, f.errorString()));
    if (f.isOpen() || f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            if (line.startsWith(QLatin1String("KAVRO_USER_ROLE_PASSWORD=")))
                return line.mid(int(qstrlen("KAVRO_USER_ROLE_PASSWORD=")));
        }
    }
    return QString();
}

void TDataModule_Library::AtivaPapelUsuario(TDatabase &db)
{
    if (!db.AtivaPapel(QStringLiteral("kavro_user"), rolePassword()))
        throw EDatabaseError(QStringLiteral("Senha inválida para o papel KAVRO_USER"));
    // the weight chain stores which build wrote each link
    db.exec(QStringLiteral("select set_config('kavro.versao_modulo', $1, false)"), {IdentificacaoModulo()});
}

void TDataModule_Library::Database1AfterConnect(TDatabase &db)
{
    // 1. the role, enabled only with its password, which is never sent: the server checks a proof of it bound to
    //    this connection (statement logs show the proof only)
    AtivaPapelUsuario(db);
    TQuery q;
    q.setDatabase(&db);
    // 2. national-language settings of the session
    q.SQL().clear();
    q.SQL() << QStringLiteral("CALL kavro.set_nls_parameters()");
    q.ExecSQL();
    // 3. the default company
    bool ok = false;
    double empresa = db.ParamValue(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    if (!ok)
        empresa = 1;
    q.SQL().clear();
    q.SQL() << QStringLiteral("CALL PKG_KAVRO.SET_EMPRESA(:empresa)");
    q.ParamByName(QStringLiteral("empresa")).setAsFloat(empresa);
    q.ExecSQL();
}

void TDataModule_Library::SetEmpresa(double codigoEmpresa)
{
    TQuery q;
    q.SQL() << QStringLiteral("CALL PKG_KAVRO.SET_EMPRESA(:empresa)");
    q.ParamByName(QStringLiteral("empresa")).setAsFloat(codigoEmpresa);
    q.ExecSQL();
    q.Database().GuardaSessao();
}
