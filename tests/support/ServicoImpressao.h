#pragma once

// A throwaway print service (tests/support/cupsd-teste) for one test program: cupsd on a socket of its own with
// a PDF queue, a raw queue whose device is a file, a disabled queue and a queue of a printer that does not
// answer. CUPS_SERVER points this process and its children at it while it runs.

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

class ServicoImpressao
{
public:
    ServicoImpressao()
    {
        if (!m_pasta.isValid()) {
            m_erro = QStringLiteral("no folder");
            return;
        }
        QProcess p;
        p.start(QStringLiteral(CUPSD_TESTE), {QStringLiteral("start"), m_pasta.path()});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            m_erro = QString::fromUtf8(p.readAllStandardError());
            return;
        }
        for (const QByteArray &l : p.readAllStandardOutput().split('\n'))
            if (l.contains('='))
                m_valores.insert(QString::fromUtf8(l.left(l.indexOf('='))),
                                 QString::fromUtf8(l.mid(l.indexOf('=') + 1)));
        qputenv("CUPS_SERVER", m_valores.value(QStringLiteral("CUPS_SERVER")).toUtf8());
    }
    ~ServicoImpressao()
    {
        QProcess p;
        p.start(QStringLiteral(CUPSD_TESTE), {QStringLiteral("stop"), m_pasta.path()});
        p.waitForFinished(30000);
        qunsetenv("CUPS_SERVER");
    }
    // Empty when it runs, else why not.
    QString erro() const { return m_erro; }
    QString filaPdf() const { return m_valores.value(QStringLiteral("PDF")); }
    QString filaBruta() const { return m_valores.value(QStringLiteral("RAW")); }
    QString filaDesativada() const { return m_valores.value(QStringLiteral("OFF")); }
    // A network printer that does not answer: a job waits there until cancelled.
    QString filaSemResposta() const { return m_valores.value(QStringLiteral("SOCK")); }
    QString pastaPdf() const { return m_valores.value(QStringLiteral("PDFDIR")); }
    QString arquivoBruto() const { return m_valores.value(QStringLiteral("RAWFILE")); }
    QString pasta() const { return m_pasta.path(); }

    // The next PDF the PDF queue writes (waits up to the time given); empty when none came.
    QString proximoPdf(const QStringList &antes, int ms = 120000) const
    {
        for (int t = 0; t < ms; t += 200) {
            const QStringList agora = QDir(pastaPdf()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
            for (const QString &a : agora)
                if (!antes.contains(a) && estavel(QDir(pastaPdf()).filePath(a)))
                    return QDir(pastaPdf()).filePath(a);
            QThread::msleep(200);
        }
        return QString();
    }
    QStringList pdfs() const { return QDir(pastaPdf()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

    // The raw queue's file once it holds something and stops growing.
    QByteArray bruto(int ms = 60000) const
    {
        for (int t = 0; t < ms; t += 200) {
            if (QFile(arquivoBruto()).size() > 0 && estavel(arquivoBruto())) {
                QFile f(arquivoBruto());
                if (f.open(QIODevice::ReadOnly))
                    return f.readAll();
            }
            QThread::msleep(200);
        }
        return QByteArray();
    }
    void limpaBruto() const
    {
        QFile f(arquivoBruto());
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.close();
    }

    // Jobs the service still holds for a queue (lpstat -o).
    QString trabalhos(const QString &fila) const
    {
        QProcess p;
        p.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), fila});
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

private:
    static bool estavel(const QString &arquivo)
    {
        const qint64 antes = QFile(arquivo).size();
        QThread::msleep(300);
        return antes > 0 && QFile(arquivo).size() == antes;
    }
    QTemporaryDir m_pasta;
    QString m_erro;
    QHash<QString, QString> m_valores;
};
