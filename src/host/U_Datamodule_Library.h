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

    // Password of the kavro_user role: environment BALANCAO_ROLE_PASSWORD, else KAVRO_USER_ROLE_PASSWORD
    // in the settings file named by BALANCAO_SETTINGS, else in "balancao.conf" beside the host program.
    // A file named by BALANCAO_SETTINGS that cannot be read raises EDatabaseError naming it.
    static QString rolePassword();
    // Enables the kavro_user role on a connection with the password above and names the module's build in the
    // session (kavro.versao_modulo); raises when the server refuses the password.
    static void AtivaPapelUsuario(TDatabase &db);

private:
    void DataModuleCreate();
};

extern QPointer<TDataModule_Library> DataModule_Library;
