// The brand routine under any settings and any messages.
#include "Entrada.h"
#include "U_RotinaBalanca.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    Entrada e(dados, tamanho);
    TParametrizacaoPeriferico p;
    const uint8_t sinais = e.byte();
    p.Balanca = sinais & 1 ? QStringLiteral("LIDER") : QStringLiteral("TOLEDO");
    p.ArmazenaBuffer = sinais & 2;
    p.CaracterInicio = e.byte();
    p.CaracterFim = e.byte();
    p.PosicoesInicioPeso = e.pequeno();
    p.PosicoesInicioEstab = e.pequeno();
    p.TamanhoString = e.pequeno();
    p.NumeroDecimais = e.pequeno();
    p.VariacaoVerificacaoPeso = e.byte();
    p.QuantidadeVerificacaoPeso = e.byte() % 5;
    p.CaracterEstab = e.texto(e.byte() % 2);
    p.MascaraStringPeso = e.texto(e.byte() % 24);
    // Kept across all pieces, so what one message leaves in it is there when the next is
    // processed.
    TPesagem r;
    while (!e.vazia()) {
        processarStringBalanca(r, p, e.pedaco());
        // Because r lives through the whole stream, the 4096 limit catches a text that keeps
        // growing from message to message, not just one long piece.
        if (!std::isfinite(r.Peso) || r.StringLida.size() > 4096)
            std::abort();
        // Either stability flag may be set only together with LeuString.
        if (!r.LeuString && (r.EstabilizadoModulo || r.EstabilizadoSistema))
            std::abort();
    }
    return 0;
}
