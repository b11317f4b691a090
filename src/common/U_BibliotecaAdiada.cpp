/*
 * Opens the shared library on the first symbol request and looks names up in the kept handle,
 * raising an Exception when either step fails. A failed open leaves the handle null, so the next
 * call tries again.
 */
#include "U_BibliotecaAdiada.h"

#include "DbError.h"

#include <QCoreApplication>
#include <dlfcn.h>

void *TBibliotecaAdiada::simbolo(const char *nome)
{
    const std::lock_guard<std::mutex> trava(m_mutex);
    if (!m_handle) {
        m_handle = dlopen(m_soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!m_handle)
            throw Exception(
                QCoreApplication::translate("TBibliotecaAdiada", "A biblioteca %1 não pôde ser carregada: %2")
                    .arg(QString::fromUtf8(m_soname), QString::fromLocal8Bit(dlerror())));
    }
    // Clears any older error text before the lookup.
    dlerror();
    void *f = dlsym(m_handle, nome);
    if (!f)
        throw Exception(QCoreApplication::translate("TBibliotecaAdiada", "A biblioteca %1 não tem a função %2.")
                            .arg(QString::fromUtf8(m_soname), QString::fromLatin1(nome)));
    return f;
}
