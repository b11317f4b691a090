// The configurable reader under any settings and any messages.
#include "Entrada.h"
#include "U_RotinaBalanca.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    Entrada e(dados, tamanho);
    TBalanca b;
    b.setPosicaoCaracterEstabilizacao(e.pequeno());
    b.setCaracterPesoEstavel(e.texto(e.byte() % 3));
    b.setPosicaoInicioPeso(e.pequeno());
    b.setTamanhoPeso(e.pequeno());
    b.setCasasDecimaisPeso(e.pequeno());
    b.setUtilizaEstabilizacaoBalanca(e.byte() % 3);
    b.setQuantidadeVerificacoesPeso(e.byte() % 5);
    // One byte carries four independent choices, a bit each: 5 is bits 1 and 4, so Prt1 is on and
    // the send form is 1, while the other two stay 0.
    const uint8_t sinais = e.byte();
    b.setUtilizaProtocoloPrt1(sinais & 1);
    b.setProtocoloCapturaPeso(sinais & 2 ? 2 : 0);
    b.setFormaEnvioPeso(sinais & 4 ? 1 : 0);
    b.setTamanhoBuffer(sinais & 8 ? e.pequeno() : 0);
    b.setPosicaoInicioIndicadorPesagem(e.pequeno());
    // A piece uses up at least its length byte, so the loop ends even when the pieces are empty.
    while (!e.vazia()) {
        b.processarString(e.pedaco());
        if (!std::isfinite(b.Peso()))
            std::abort();
    }
    return 0;
}
