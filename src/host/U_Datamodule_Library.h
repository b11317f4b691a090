#pragma once

#include "TDatabase.h"

#include <QObject>
#include <QPointer>
#include <QTranslator>
#include <memory>

// Switches every screen between Portuguese (1), Spanish (2) and English (3) by installing the
// module's translators; screens retranslate on QEvent::LanguageChange.
class TsiLangDispatcher : public QObject
{
    Q_OBJECT
public:
    explicit TsiLangDispatcher(QObject *parent = nullptr);
    ~TsiLangDispatcher() override;
    int ActiveLanguage() const { return m_active; }
    // Out-of-range values select Portuguese.
    void setActiveLanguage(int language);
    static QStringList LangNames()
    {
        return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
    }

private:
    void removeTranslators();
    int m_active = 1;
    std::unique_ptr<QTranslator> m_module;
    std::unique_ptr<QTranslator> m_qt;
};

// The one non-visual container the screens share: the connection "Data_Base" and the language dispatcher.
class TDataModule_Library : public QObject
{
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *parent = nullptr);
    ~TDataModule_Library() override;

    TDatabase *Database1 = nullptr;
    TsiLangDispatcher *siLangDispatcher_Main = nullptr;

    // Makes a company current for the session.
    void SetEmpresa(double codigoEmpresa);

    // Runs when Database1 opens a connection by itself: enables the kavro_user role, sets the session's
    // formats and the default company.
    void Database1AfterConnect(TDatabase &db);

    // The settings files looked at, in order: the one named by BALANCAO_SETTINGS alone, else the user's
    // ($XDG_CONFIG_HOME/balancao/balancao.conf) and the system's (/etc/balancao/balancao.conf).
    static QStringList settingsFiles();
    // Password of the kavro_user role: environment BALANCAO_ROLE_PASSWORD, else from the first settings file found,
    // KAVRO_USER_ROLE_PASSWORD or the first line of the file KAVRO_USER_ROLE_PASSWORD_FILE names (relative to the
    // settings file's folder); empty when none sets it (procurados: the places looked at). A file named by
    // BALANCAO_SETTINGS that cannot be read, a settings file or password file that is there but unreadable raise
    // EDatabaseError naming it.
    static QString rolePassword(QStringList *procurados = nullptr);
    // Enables the kavro_user role on a connection with the password above and names the module's build in the
    // session (kavro.versao_modulo); raises when no password is configured or the server refuses it.
    static void AtivaPapelUsuario(TDatabase &db);

private:
    void DataModuleCreate();
};

extern QPointer<TDataModule_Library> DataModule_Library;
