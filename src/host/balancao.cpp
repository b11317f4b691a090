// The module's exported entry points and its start and end.
#include "DbError.h"
#include "U_Modulo.h"

#include <QCoreApplication>
#include <QDebug>
#include <cstdio>
#include <dlfcn.h>
#include <exception>

#define BALANCAO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Held while the module is started, so that unloading without LibExit cannot pull the code from
// under the module's live objects; LibExit lets it go.
void *g_self = nullptr;
bool g_finalized = false;

__attribute__((constructor)) void moduleLoad()
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<void *>(&moduleLoad), &info) && info.dli_fname)
        g_self = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    if (QCoreApplication::instance())
        ModuleStartup();
}

__attribute__((destructor)) void moduleUnload()
{
    if (!g_finalized && ModuleStarted())
        std::fputs("Need call dxFinalize before free library!\n", stderr);
}

} // namespace

BALANCAO_EXPORT void DBSync(void *, void *handle, void *)
{
    ModuleDBSync(static_cast<PGconn *>(handle));
}

BALANCAO_EXPORT void Ex_F_Balancao(void *, bool modal)
{
    ModuleExFBalancao(modal);
}

BALANCAO_EXPORT void LibExit()
{
    ModuleLibExit();
    g_finalized = true;
    if (g_self) {
        void *self = g_self;
        g_self = nullptr;
        dlclose(self);
    }
}
