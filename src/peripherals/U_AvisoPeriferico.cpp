/*
 * Routes peripheral warnings to one process-wide hook, or to the module's warning box while no
 * hook is set.
 */
#include "U_AvisoPeriferico.h"

#include "U_Mensagem.h"

#include <QCoreApplication>

namespace {
TAvisoPeriferico &ganchoAviso()
{
    static TAvisoPeriferico gancho;
    return gancho;
}
} // namespace

QString tituloAdvertencia()
{
    return QCoreApplication::translate("U_AvisoPeriferico", ".:: Advertência ::.");
}

void definirAvisoPeriferico(TAvisoPeriferico aviso)
{
    ganchoAviso() = std::move(aviso);
}

void avisoPeriferico(const QString &texto, const QString &titulo)
{
    if (const auto &gancho = ganchoAviso()) {
        // The hook takes the title first, the reverse of this function's parameters.
        gancho(titulo, texto);
        return;
    }
    MensagemAdvertencia(texto, titulo);
}
