// Writes the host's manual page from its template: the options and the environment from the host's own lists.
//   gera_manual TEMPLATE OUTPUT
#include "Opcoes.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Text as roff reads it: hyphens and backslashes escaped, no line taken for a request.
std::string roff(const std::string &texto)
{
    std::string out;
    for (char c : texto) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out.front() == '.' || out.front() == '\''))
        out.insert(0, "\\&");
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: gera_manual TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream modelo(argv[1]);
    if (!modelo) {
        std::cerr << "gera_manual: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream out;
    std::string linha;
    while (std::getline(modelo, linha)) {
        if (linha == "@OPCOES@") {
            for (const opcoes_host::Opcao &o : opcoes_host::opcoes) {
                out << ".TP\n";
                if (o.valor)
                    out << ".BI \\-\\-" << roff(o.nome) << " \" " << roff(o.valor) << "\"\n";
                else
                    out << ".B \\-\\-" << roff(o.nome) << "\n";
                out << roff(o.ajuda) << ".\n";
            }
            out << ".TP\n.B \\-\\-version\nthe host's version, then the module's and its library's sha256.\n";
            out << ".TP\n.B \\-\\-help\nevery option and the environment.\n";
        } else if (linha == "@AMBIENTE@") {
            for (const opcoes_host::Ambiente &a : opcoes_host::ambiente)
                out << ".TP\n.B " << roff(a.nome) << "\n" << roff(a.ajuda) << ".\n";
        } else {
            out << linha << "\n";
        }
    }
    std::ofstream saida(argv[2]);
    saida << out.str();
    return saida.good() ? 0 : 1;
}
