/*
 * Keeps one shared table of replacement texts read from an INI section; text() consults it only
 * after setActive(true), since loading alone does not switch it on.
 */
#include "U_Localizer.h"

#include <QFileInfo>
#include <QSettings>

TcxLocalizer &cxLocalizer()
{
    static TcxLocalizer l;
    return l;
}

void TcxLocalizer::clear()
{
    m_active = false;
    m_index = -1;
    m_language.clear();
    m_texts.clear();
}

bool TcxLocalizer::LoadFromFile(const QString &fileName, int languageIndex)
{
    if (!QFileInfo::exists(fileName))
        return false;
    QSettings ini(fileName, QSettings::IniFormat);
    const int count = ini.value(QStringLiteral("Languages/Count"), 0).toInt();
    // A Count of 2 turns index 5 into 1; a Count of 0 gives -1, so no section is read and the
    // table stays empty.
    m_index = qBound(-1, languageIndex, count - 1);
    m_texts.clear();
    m_language.clear();
    if (m_index >= 0) {
        m_language = ini.value(QStringLiteral("Languages/Name%1").arg(m_index)).toString();
        ini.beginGroup(m_language);
        for (const QString &key : ini.childKeys())
            m_texts.insert(key, ini.value(key).toString());
        ini.endGroup();
    }
    return true;
}

QString TcxLocalizer::text(const QString &key, const QString &builtIn) const
{
    if (!m_active)
        return builtIn;
    return m_texts.value(key, builtIn);
}
