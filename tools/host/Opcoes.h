#pragma once

// The host's command line, one list for its --help and its manual page (gera_manual writes the page's options
// from it).

namespace opcoes_host {

// What the host does this run; an option that selects one names it.
enum Modo : unsigned {
    Tela = 1,
    Ticket = 2,
    Listagem = 4,
    Verifica = 8,
    Versao = 16,
    VerificaTicket = 32,
    Todos = Tela | Ticket | Listagem | Verifica | VerificaTicket
};

// One option of the command line: how its value is checked and in which runs it applies.
struct Opcao
{
    const char *nome;
    const char *valor; // name of its value; nullptr for a switch
    const char *ajuda;
    enum Tipo { Texto, Inteiro, Escolha, Data, Chave } tipo;
    unsigned modos; // runs it applies to
    Modo seleciona = Modo(0); // the run it asks for
    long long minimo = 0, maximo = 0; // Inteiro
    const char *escolhas = nullptr; // Escolha: "a|b|c"
    const char *padrao = nullptr;
};

inline const Opcao opcoes[] = {
    {"url",
     "uri",
     "libpq connection URI (default: $BALANCAO_DB_URL); keep its password out of the command line: a "
     "password file (PGPASSFILE) or the environment",
     Opcao::Texto,
     Todos},
    {"module",
     "path",
     "path of libbalancao.so (default: the installed one, else the build's)",
     Opcao::Texto,
     Todos | Versao},
    {"language", "n", "1 Portuguese, 2 Spanish, 3 English (default 1)", Opcao::Inteiro, Todos, Modo(0), 1, 3},
    {"company", "n", "default company code (default 1)", Opcao::Inteiro, Todos, Modo(0), 1, 9999},
    {"modeless", nullptr, "open the weighing list modelessly", Opcao::Chave, Tela},
    {"quit-after",
     "ms",
     "close every window ms milliseconds after the start (after the choice of --category or --tab when given)",
     Opcao::Inteiro,
     Tela,
     Modo(0),
     0,
     86400000},
    {"screenshot", "file", "save a picture of the module's window to this PNG and close it", Opcao::Texto, Tela},
    // printing without dialogs: a ticket or the listing into a file, then exit
    {"ticket",
     "n",
     "print the ticket of weighing n, to --out FILE or --printer QUEUE",
     Opcao::Inteiro,
     Ticket,
     Ticket,
     1,
     999999999999LL},
    {"layout",
     "A|B|C|D",
     "with --ticket: A (text page), B, C or D; default: the configured one",
     Opcao::Escolha,
     Ticket,
     Modo(0),
     0,
     0,
     "A|B|C|D"},
    {"header",
     nullptr,
     "with --ticket: the company lines on the text ticket, as the list's \"Cabeçalho\" box "
     "(default: without, as the box)",
     Opcao::Chave,
     Ticket},
    {"listing",
     nullptr,
     "print the weighing list's listing, to --out FILE (PDF) or --printer QUEUE",
     Opcao::Chave,
     Listagem,
     Listagem},
    {"category",
     "n",
     "the category listed (default: none, no rows), or chosen on the list and loaded as with \"Localiza\"",
     Opcao::Inteiro,
     Listagem | Tela,
     Modo(0),
     1,
     9999},
    {"tab",
     "pending|closed|cancelled",
     "the list's tab listed or shown (default: pending)",
     Opcao::Escolha,
     Listagem | Tela,
     Modo(0),
     0,
     0,
     "pending|closed|cancelled"},
    {"from", "yyyy-mm-dd", "with --listing: first creation date (default: seven days ago)", Opcao::Data, Listagem},
    {"to", "yyyy-mm-dd", "with --listing: last creation date (default: today)", Opcao::Data, Listagem},
    {"out",
     "file",
     "file the ticket or listing is written to: a plain-text page for the text ticket, PDF otherwise",
     Opcao::Texto,
     Ticket | Listagem},
    // the weight record
    {"verify-log",
     nullptr,
     "check the weight chain: every link, every weighing against its last link; exit 0 when all hold",
     Opcao::Chave,
     Verifica,
     Verifica},
    {"verify-ticket",
     "code",
     "check a printed ticket's verification code: exit 0 when the database still holds what it printed",
     Opcao::Texto,
     VerificaTicket,
     VerificaTicket},
    {"printer",
     "queue",
     "print queue (CUPS) the ticket or listing goes to, without a dialog: the text ticket as plain text with the "
     "printer's codes, the rest as PDF; the job is followed up to 30 seconds and one the print service aborts "
     "is not printed",
     Opcao::Texto,
     Ticket | Listagem},
};

// The environment the host and its module read.
struct Ambiente
{
    const char *nome;
    const char *ajuda;
};

inline const Ambiente ambiente[] = {
    {"BALANCAO_DB_URL", "the database when --url is not given"},
    {"PGPASSFILE", "libpq's password file, where the database password belongs"},
    {"PGCONNECT_TIMEOUT", "seconds a connection attempt may take (default 10)"},
    {"BALANCAO_ROLE_PASSWORD", "the password of the kavro_user role (else from the settings file)"},
    {"BALANCAO_SETTINGS",
     "the settings file, read instead of ~/.config/balancao/balancao.conf and then /etc/balancao/balancao.conf; a "
     "file named here that cannot be read ends the run with a message"},
    {"XDG_CONFIG_HOME", "the user's configuration folder (default ~/.config)"},
    {"CUPS_SERVER", "the print service (default: the system's)"},
    {"ClientName", "the workstation's name, which links the PC to its scale (default: the host name)"},
};

} // namespace opcoes_host
