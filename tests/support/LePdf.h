#pragma once

// Reads a PDF back as text with poppler's pdftotext -layout (and its page facts with pdfinfo).

#include <QList>
#include <QProcess>
#include <QRegularExpression>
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

// The words of a PDF with their boxes (points from the page's top left), as pdftotext -bbox gives them.
struct PalavraPdf
{
    QString texto;
    double x0, y0, x1, y1;
    int pagina;
};

inline QList<PalavraPdf> PalavrasPdf(const QString &arquivo)
{
    QList<PalavraPdf> palavras;
    const QString html =
        RodaFerramentaPdf(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")});
    static const QRegularExpression palavra(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    int pagina = 0;
    for (const QString &linha : html.split(QLatin1Char('\n'))) {
        if (linha.contains(QLatin1String("<page ")))
            ++pagina;
        const QRegularExpressionMatch m = palavra.match(linha);
        if (!m.hasMatch())
            continue;
        QString t = m.captured(5);
        t.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        palavras.append({t,
                         m.captured(1).toDouble(),
                         m.captured(2).toDouble(),
                         m.captured(3).toDouble(),
                         m.captured(4).toDouble(),
                         pagina});
    }
    return palavras;
}
