#pragma once

// Reads a PDF back as text with poppler's pdftotext -layout (and its page facts with pdfinfo).

#include <QProcess>
#include <QString>
#include <QStringList>

inline QString RodaFerramentaPdf(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF laid out as on the page; pages are separated by form feeds.
inline QString TextoPdf(const QString &arquivo)
{
    return RodaFerramentaPdf(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
}

// One line of pdfinfo's report ("Pages", "Page size"), without its label.
inline QString InfoPdf(const QString &arquivo, const QString &campo)
{
    const QStringList linhas = RodaFerramentaPdf(QStringLiteral("pdfinfo"), {arquivo}).split(QLatin1Char('\n'));
    for (const QString &l : linhas)
        if (l.startsWith(campo + QLatin1Char(':')))
            return l.mid(campo.size() + 1).trimmed();
    return QString();
}
