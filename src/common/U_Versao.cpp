#include "U_Versao.h"

#include <QCryptographicHash>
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
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f))
        return QString();
    return QString::fromLatin1(h.result().toHex());
}

// read once: the file does not change while its code runs
std::once_flag g_inicio;
std::shared_future<QString> g_hash;

void inicia(std::launch modo)
{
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
