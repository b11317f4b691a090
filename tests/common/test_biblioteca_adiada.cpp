#include "DbError.h"
#include "U_BibliotecaAdiada.h"

#include <cstring>
#include <gtest/gtest.h>

// A library opened on first use: its functions work; a missing library or function is an error that names it,
// and a library that failed to open is tried again at the next call.
TEST(BibliotecaAdiada, OpensOnFirstUseAndNamesWhatIsMissing)
{
    TBibliotecaAdiada libc("libc.so.6");
    const auto tamanho = libc.funcao<decltype(&::strlen)>("strlen");
    EXPECT_EQ(tamanho("balança"), std::strlen("balança"));
    try {
        libc.funcao<void (*)()>("funcao_que_nao_existe");
        FAIL() << "a missing function was found";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.message().contains("funcao_que_nao_existe")) << e.message().toStdString();
    }

    TBibliotecaAdiada falta("libbalancao-nao-existe.so.9");
    for (int vez = 0; vez < 2; ++vez) {
        try {
            falta.funcao<void (*)()>("qualquer");
            FAIL() << "a missing library was opened";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.message().contains("libbalancao-nao-existe.so.9")) << e.message().toStdString();
        }
    }
}
