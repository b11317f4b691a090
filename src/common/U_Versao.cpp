#include "U_Versao.h"

#include <QCryptographicHash>
#include <QFile>
#include <dlfcn.h>

QString VersaoModulo()
{
    return QStringLiteral(BALANCAO_VERSAO);
}

QString Sha256Modulo()
{
    // read once: the file does not change while its code runs
    static const QString hash = [] {
        Dl_info info {};
        if (!dladdr(reinterpret_cast<void *>(&Sha256Modulo), &info) || !info.dli_fname)
            return QString();
        QFile f(QString::fromLocal8Bit(info.dli_fname));
        QCryptographicHash h(QCryptographicHash::Sha256);
        if (!f.open(QIODevice::ReadOnly) || !h.addData(&f))
            return QString();
        return QString::fromLatin1(h.result().toHex());
    }();
    return hash;
}

QString IdentificacaoModulo()
{
    return VersaoModulo() + QStringLiteral(" sha256:") + Sha256Modulo();
}
