#pragma once

#include <QString>

// Identification of the module that runs: its version and the sha256 of the file its code was loaded from
// (the library, or the program it is linked into).
QString VersaoModulo();
QString Sha256Modulo();
// Starts reading the file's sha256 on a thread of its own (the module's start-up goes on meanwhile); the first
// Sha256Modulo waits for it.
void CalculaSha256ModuloAoFundo();
// "1.0 sha256:<64 hexadecimal digits>", as the weight chain stores it.
QString IdentificacaoModulo();
