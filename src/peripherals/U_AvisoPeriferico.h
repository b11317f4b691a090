#pragma once

#include <QString>
#include <functional>

// The one way the peripheral routines warn the user. Tests (and later the module's message service) replace
// the box by a hook; an empty hook brings the box back.
QString tituloAdvertencia(); // ".:: Advertência ::."

void avisoPeriferico(const QString &texto, const QString &titulo = tituloAdvertencia());

using TAvisoPeriferico = std::function<void(const QString &titulo, const QString &texto)>;
void definirAvisoPeriferico(TAvisoPeriferico aviso);
