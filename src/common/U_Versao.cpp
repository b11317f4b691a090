/*
 * Reports the module's version and the SHA-256 of the file its code was loaded from. Whichever
 * caller reaches inicia first sets g_hash; later calls share that result, and get() blocks until
 * it is ready. A file that cannot be found or read gives an empty hash.
 */
#include "U_Versao.h"

#include "U_Sha256.h"

#include <QFile>
#include <dlfcn.h>
#include <future>
#include <mutex>

namespace {

QString calculaSha256()
{
    Dl_info info {};
    if (!dladdr(reinterpret_cast<void *>(&Sha256Modulo), &info) || !info.dli_fname)
        return QString();
    QFile f(QString::fromLocal8Bit(info.dli_fname));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // An empty file, or one that cannot be mapped, falls through to readAll.
    if (const uchar *p = f.size() > 0 ? f.map(0, f.size()) : nullptr)
        return QString::fromLatin1(Sha256(QByteArrayView(p, f.size())).toHex());
    const QByteArray tudo = f.readAll();
    return f.error() == QFileDevice::NoError ? QString::fromLatin1(Sha256(tudo).toHex()) : QString();
}

// read once: the file does not change while its code runs
std::once_flag g_inicio;
std::shared_future<QString> g_hash;

void inicia(std::launch modo)
{
    // Only the first caller's mode counts; deferred runs the hashing inside the first get().
    std::call_once(g_inicio, [modo] { g_hash = std::async(modo, calculaSha256).share(); });
}

} // namespace

QString VersaoModulo()
{
    return QStringLiteral(BALANCAO_VERSAO);
}

void CalculaSha256ModuloAoFundo()
{
    inicia(std::launch::async);
}

QString Sha256Modulo()
{
    inicia(std::launch::deferred);
    return g_hash.get();
}

QString IdentificacaoModulo()
{
    return VersaoModulo() + QStringLiteral(" sha256:") + Sha256Modulo();
}
