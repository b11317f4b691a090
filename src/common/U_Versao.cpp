#include "U_Versao.h"

#include <QFile>
#include <dlfcn.h>
#include <openssl/evp.h>

QString VersaoModulo()
{
    return QStringLiteral(BALANCAO_VERSAO);
}

QString Sha256Modulo()
{
    // read once: the file does not change while its code runs
    static const QString hash = []() -> QString {
        Dl_info info {};
        if (!dladdr(reinterpret_cast<void *>(&Sha256Modulo), &info) || !info.dli_fname)
            return QString();
        QFile f(QString::fromLocal8Bit(info.dli_fname));
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        // mapped and hashed by libcrypto, which uses the processor's SHA instructions: a few milliseconds of the
        // start-up instead of tens
        const qint64 tamanho = f.size();
        const uchar *dados = tamanho > 0 ? f.map(0, tamanho) : nullptr;
        QByteArray lido;
        if (!dados && tamanho > 0) {
            lido = f.readAll();
            if (lido.size() != tamanho)
                return QString();
            dados = reinterpret_cast<const uchar *>(lido.constData());
        }
        unsigned char md[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        if (!EVP_Digest(dados, size_t(tamanho), md, &n, EVP_sha256(), nullptr))
            return QString();
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(md), int(n)).toHex());
    }();
    return hash;
}

QString IdentificacaoModulo()
{
    return VersaoModulo() + QStringLiteral(" sha256:") + Sha256Modulo();
}
