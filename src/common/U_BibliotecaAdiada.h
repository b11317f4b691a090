#pragma once

#include <mutex>

// A shared library opened when first used rather than with the module: the module starts without the libraries
// that only the export, the mail and the print service need. Once opened it stays for the life of the process
// (some of them keep process-wide state that must outlive the module).
class TBibliotecaAdiada
{
public:
    explicit TBibliotecaAdiada(const char *soname)
        : m_soname(soname)
    {
    }
    TBibliotecaAdiada(const TBibliotecaAdiada &) = delete;
    TBibliotecaAdiada &operator=(const TBibliotecaAdiada &) = delete;

    // The function `nome` of the library (or of a library it depends on); an Exception naming the library when
    // it cannot be opened or does not have it.
    template<class F>
    F funcao(const char *nome)
    {
        return reinterpret_cast<F>(simbolo(nome));
    }

private:
    void *simbolo(const char *nome);

    const char *m_soname;
    void *m_handle = nullptr;
    std::mutex m_mutex;
};

// The functions FUNCOES(X) lists (X(nome) for each), as a table: declares the struct `Tipo`, one member per
// function under its own name, and `const Tipo &acesso()`, which opens `soname` and looks every one up at its
// first call (an Exception when one is missing; the next call tries again).
#define BALANCAO_FUNCAO_ADIADA(f) decltype(&::f) f = nullptr;
#define BALANCAO_RESOLVE_ADIADA(f) t.f = lib.funcao<decltype(&::f)>(#f);
#define BALANCAO_BIBLIOTECA_ADIADA(Tipo, acesso, soname, FUNCOES)                                                      \
    struct Tipo                                                                                                        \
    {                                                                                                                  \
        FUNCOES(BALANCAO_FUNCAO_ADIADA)                                                                                \
    };                                                                                                                 \
    const Tipo &acesso()                                                                                               \
    {                                                                                                                  \
        static const Tipo tabela = [] {                                                                                \
            static TBibliotecaAdiada lib(soname);                                                                      \
            Tipo t;                                                                                                    \
            FUNCOES(BALANCAO_RESOLVE_ADIADA)                                                                           \
            return t;                                                                                                  \
        }();                                                                                                           \
        return tabela;                                                                                                 \
    }
