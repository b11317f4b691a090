// The last complete start-to-end message of a text.
#include "Entrada.h"
#include "U_RotinaBalanca.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    Entrada e(dados, tamanho);
    const QString inicio = e.texto(1 + e.byte() % 2);
    const QString fim = e.texto(1 + e.byte() % 2);
    const QString texto = e.texto(tamanho);
    const QString r = extrairStringDelimitada(inicio, fim, texto);
    if (r.isEmpty())
        return 0;
    // Markers of one character (what the brand routine passes) frame the result; a longer start marker may
    // overlap the end marker.
    if (!r.endsWith(fim) || !texto.contains(r) || (inicio.size() == 1 && !r.startsWith(inicio)))
        std::abort();
    return 0;
}
