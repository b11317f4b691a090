#include "U_AvisoPeriferico.h"

#include <QApplication>
#include <QMessageBox>

namespace {
TAvisoPeriferico &ganchoAviso()
{
    static TAvisoPeriferico gancho;
    return gancho;
}
} // namespace

QString tituloAdvertencia()
{
    return QStringLiteral(".:: Advertência ::.");
}

void definirAvisoPeriferico(TAvisoPeriferico aviso)
{
    ganchoAviso() = std::move(aviso);
}

void avisoPeriferico(const QString &texto, const QString &titulo)
{
    if (const auto &gancho = ganchoAviso()) {
        gancho(titulo, texto);
        return;
    }
    QMessageBox::warning(QApplication::activeWindow(), titulo, texto, QMessageBox::Ok);
}
