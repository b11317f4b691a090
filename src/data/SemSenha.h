#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QUrl>

// A text (an error of the client library, say) with the password of a connection string masked: the password of
// a URI's user part (as written and decoded) and of a "password=" pair.
inline QString semSenha(QString texto, const QString &conexao)
{
    const QString mascara = QStringLiteral("****");
    QStringList senhas;
    static const QRegularExpression uri(QStringLiteral("^[A-Za-z]+://([^@/?#]*)@"));
    static const QRegularExpression uriAberta(QStringLiteral("^[A-Za-z]+://(.*)@"));
    QRegularExpressionMatch m = uri.match(conexao);
    if (!m.hasMatch())
        m = uriAberta.match(conexao);
    if (m.hasMatch()) {
        const QString usuario = m.captured(1);
        const int doisPontos = usuario.indexOf(QLatin1Char(':'));
        if (doisPontos >= 0) {
            const QString senha = usuario.mid(doisPontos + 1);
            senhas << senha << QUrl::fromPercentEncoding(senha.toUtf8());
        }
    }
    static const QRegularExpression par(QStringLiteral("password\\s*=\\s*('(?:[^'\\\\]|\\\\.)*'|\\S+)"),
                                        QRegularExpression::CaseInsensitiveOption);
    for (auto it = par.globalMatch(conexao); it.hasNext();)
        senhas << it.next().captured(1);
    for (const QString &s : std::as_const(senhas))
        if (!s.isEmpty())
            texto.replace(s, mascara);
    texto.replace(QRegularExpression(QStringLiteral("password\\s*=\\s*('(?:[^'\\\\]|\\\\.)*'|\\S+)"),
                                     QRegularExpression::CaseInsensitiveOption),
                  QStringLiteral("password=") + mascara);
    return texto;
}
