#pragma once

#include <QHash>
#include <QString>

// Texts of the grid and editor controls, replaceable from "traducaodevexpress.ini" beside the host
// program. The file is an INI file:
//   [Languages]
//   Count=2
//   Name0=Portuguese
//   Name1=English
//   [English]
//   scxGridNoDataInfoText=<No data to display>
// One section per language, named as in the list, holding KEY=text pairs. Loading selects a language
// by index (clamped to the languages the file has); a missing file leaves the built-in texts.
class TcxLocalizer
{
public:
    // Loads the file and selects the language index; false when the file does not exist.
    bool LoadFromFile(const QString &fileName, int languageIndex);
    void setActive(bool a) { m_active = a; }
    bool Active() const { return m_active; }
    int LanguageIndex() const { return m_index; }
    QString LanguageName() const { return m_language; }
    void clear();

    // The replacement for a control text, or the built-in text when none is loaded.
    QString text(const QString &key, const QString &builtIn) const;

private:
    bool m_active = false;
    int m_index = -1;
    QString m_language;
    QHash<QString, QString> m_texts;
};

TcxLocalizer &cxLocalizer();
// Convenience for the controls.
inline QString cxText(const QString &key, const QString &builtIn)
{
    return cxLocalizer().text(key, builtIn);
}
