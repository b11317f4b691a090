// The packet splitter over any stream cut into any chunks.
#include "Entrada.h"
#include "U_PacoteSerial.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    Entrada e(dados, tamanho);
    TPacoteSerial s;
    s.setStartString(e.texto(e.byte() % 3));
    s.setStopString(e.texto(e.byte() % 3));
    // 1 to 256, so the limit is never zero.
    s.setTamanhoMaximo(1 + e.byte());
    // Read back from the splitter, so the checks below compare with the markers it reports rather
    // than the ones passed in.
    const QString inicio = s.StartString();
    const QString fim = s.StopString();
    // Must be connected before the first receber, or early packets would go unchecked.
    QObject::connect(&s, &TPacoteSerial::pacote, [&](const QString &p) {
        if (p.isEmpty() || (!inicio.isEmpty() && !p.startsWith(inicio)))
            std::abort();
        if (!fim.isEmpty() && !p.endsWith(fim))
            std::abort();
    });
    while (!e.vazia())
        s.receber(e.pedaco());
    return 0;
}
