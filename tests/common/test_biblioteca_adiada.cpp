#include "DbError.h"
#include "U_BibliotecaAdiada.h"

#include <QFile>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

bool carregada(const QByteArray &caminho)
{
    void *h = dlopen(caminho.constData(), RTLD_NOW | RTLD_NOLOAD);
    if (h)
        dlclose(h);
    return h != nullptr;
}

// The message of the Exception that `chamada` throws, or a failure when it throws none.
template<class F>
QString falha(F chamada)
{
    try {
        chamada();
    } catch (const Exception &e) {
        return e.message();
    }
    ADD_FAILURE() << "no error";
    return {};
}

} // namespace

// A library is opened on its first use, not before; while it cannot be opened every call fails naming it and the
// next call tries again (it succeeds once the library is there); a missing function is an error that names it.
TEST(BibliotecaAdiada, OpensOnFirstUseTriesAgainAndNamesWhatIsMissing)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QByteArray caminho = pasta.filePath(QStringLiteral("libalvo.so")).toLocal8Bit();
    TBibliotecaAdiada lib(caminho.constData());
    using Soma = int (*)(int, int);

    for (int vez = 0; vez < 2; ++vez)
        EXPECT_TRUE(falha([&] { lib.funcao<Soma>("balancao_alvo_soma"); }).contains(QString::fromLocal8Bit(caminho)))
            << "call " << vez;

    ASSERT_TRUE(QFile::copy(QStringLiteral(BIBLIOTECA_ADIADA_ALVO), QString::fromLocal8Bit(caminho)));
    EXPECT_FALSE(carregada(caminho)) << "opened before its first use";
    const Soma soma = lib.funcao<Soma>("balancao_alvo_soma");
    EXPECT_TRUE(carregada(caminho));
    EXPECT_EQ(soma(2, 3), 5);

    const QString semFuncao = falha([&] { lib.funcao<void (*)()>("funcao_que_nao_existe"); });
    EXPECT_TRUE(semFuncao.contains(QStringLiteral("funcao_que_nao_existe"))) << semFuncao.toStdString();
    EXPECT_EQ(lib.funcao<Soma>("balancao_alvo_soma")(1, 1), 2) << "a missing function leaves the library usable";
}
