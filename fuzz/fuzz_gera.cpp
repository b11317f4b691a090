// Fixed-length framing of a serial stream.
#include "Entrada.h"
#include "U_RotinaBalanca.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    Entrada e(dados, tamanho);
    TBalanca b;
    const int n = e.palavra() % 300;
    b.setTamanhoBuffer(n);
    b.setCaracterInicioString(e.byte());
    // A length below 1 must frame as 25. The remainder keeps its sign, so n runs from -299 to 299
    // and reaches that case often.
    const qsizetype esperado = n >= 1 ? n : 25;
    while (!e.vazia()) {
        const QString m = b.geraStringLeitura(e.pedaco());
        if (!m.isEmpty() && m.size() != esperado)
            std::abort();
    }
    return 0;
}
