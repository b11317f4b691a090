// A small host program: connects to the database, leaves its session parameters for the module,
// loads the module, and calls DBSync, Ex_F_Balancao and LibExit in that order.
#include "Opcoes.h"
#include "SemSenha.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <memory>

namespace {

using namespace opcoes_host;

using DBSyncFn = void (*)(void *, void *, void *);
using ExFn = void (*)(void *, bool);
using LibExitFn = void (*)();
using GravaTicketFn = int (*)(double, const char *, const char *, const char *, int, char *, int);
using GravaListagemFn = int (*)(const char *, const char *, int, int, const char *, const char *, char *, int);
using VersaoFn = void (*)(char *, int);
using VerificaRegistroFn = int (*)(long long *, long long *, double *, char *, int);
using VerificaTicketFn = int (*)(const char *, double *, char *, int);
using ConectaFn = int (*)(void *, char *, int);
using IdiomaFn = void (*)(int);
using TraduzFn = void (*)(const char *, const char *, char *, int);

// The host's texts in the language of the run, from the module's translations once it is loaded.
TraduzFn g_traduz = nullptr;
QString traduz(const char *fonte)
{
    if (!g_traduz)
        return QString::fromUtf8(fonte);
    char texto[1024] = {};
    g_traduz("THost", fonte, texto, int(sizeof texto));
    return QString::fromUtf8(texto);
}

// The list as an operator leaves it: the category chosen, the tab picked, reloaded with "Localiza".
void escolheNaLista(int categoria, int aba)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *combo = w->findChild<QComboBox *>(QStringLiteral("DBLookupComboBox2"));
        auto *abas = w->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        auto *localiza = w->findChild<QAbstractButton *>(QStringLiteral("B_Localiza"));
        if (!w->isVisible() || !combo || !abas || !localiza)
            continue;
        bool achou = true;
        if (categoria)
            QMetaObject::invokeMethod(combo, "chooseKey", Q_RETURN_ARG(bool, achou), Q_ARG(QVariant, categoria));
        if (!achou)
            std::fprintf(stderr, "balancao-host: the list has no category %d\n", categoria);
        abas->setCurrentIndex(aba);
        localiza->click();
        return;
    }
}

// Runs acao ms from now, once the list is open: the list lets events through while it opens (a slow start finds
// these timers already due in there), so the action waits for a running event loop.
void depoisDeAberta(int ms, std::function<void()> acao)
{
    QTimer::singleShot(ms, qApp, [acao = std::move(acao)]() mutable {
        if (QThread::currentThread()->loopLevel() == 0)
            depoisDeAberta(5, std::move(acao));
        else
            acao();
    });
}

// The module built or installed with this host binds its symbols at first use (its symbol versions are still
// checked at load); any other module named with --module has every symbol resolved at load, so that one built
// against other libraries is refused here with the loader's message, not in the middle of a weighing.
std::unique_ptr<QLibrary> carregaModulo(const QString &caminho, bool proprio, QString *erro)
{
    auto lib = std::make_unique<QLibrary>(caminho);
    lib->setLoadHints(proprio ? QLibrary::LoadHints() : QLibrary::ResolveAllSymbolsHint);
    if (!lib->load()) {
        *erro = lib->errorString();
        return nullptr;
    }
    return lib;
}

// A run without screens prints its error and ends; the weighing list's run also shows it on a display.
int fail(const QString &message, bool gui)
{
    std::fprintf(stderr, "balancao-host: %s\n", message.toLocal8Bit().constData());
    if (gui && qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen"))
        QMessageBox::critical(nullptr, QStringLiteral("Balanção"), message);
    return 1;
}

// Whether the command line asks for a run without screens (or only for help or the version): those need no display.
bool semTela(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a = QByteArray(argv[i]).split('=').first();
        for (const char *nome : {"--ticket",
                                 "--listing",
                                 "--verify-log",
                                 "--verify-ticket",
                                 "--help",
                                 "-h",
                                 "--help-all",
                                 "--version",
                                 "-v",
                                 "-?"})
            if (a == nome)
                return true;
    }
    return false;
}

bool exec(PGconn *c, const char *sql, const QList<QByteArray> &params, QString *error)
{
    QVector<const char *> values;
    for (const QByteArray &p : params)
        values << p.constData();
    PGresult *r = PQexecParams(c, sql, int(values.size()), nullptr, values.constData(), nullptr, nullptr, 0);
    const auto st = PQresultStatus(r);
    const bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    if (!ok && error)
        *error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    PQclear(r);
    return ok;
}

const char *nomeModo(unsigned modo)
{
    return modo == Ticket        ? "--ticket"
        : modo == Listagem       ? "--listing"
        : modo == Verifica       ? "--verify-log"
        : modo == VerificaTicket ? "--verify-ticket"
                                 : "the weighing list";
}

// The options and the help text, environment included.
void declaraOpcoes(QCommandLineParser &cli)
{
    QString descricao =
        QStringLiteral("Host of the weighing module: opens the weighing list, or prints a ticket or the "
                       "listing, or checks the weight record, without a display.\n\nEnvironment:");
    for (const Ambiente &a : ambiente)
        descricao += QStringLiteral("\n  %1  %2").arg(QLatin1String(a.nome), QString::fromUtf8(a.ajuda));
    cli.setApplicationDescription(descricao);
    cli.addHelpOption();
    cli.addVersionOption();
    QList<QCommandLineOption> lista;
    for (const Opcao &o : opcoes) {
        QCommandLineOption q(QString::fromLatin1(o.nome), QString::fromUtf8(o.ajuda));
        if (o.valor)
            q.setValueName(QString::fromLatin1(o.valor));
        if (o.padrao)
            q.setDefaultValue(QString::fromUtf8(o.padrao));
        lista << q;
    }
    cli.addOptions(lista);
}

// The run the options that select one ask for (the list when none does); 0 when two of them are given.
unsigned modoPedido(const QCommandLineParser &cli, QString *erro)
{
    unsigned modo = Tela;
    for (const Opcao &o : opcoes) {
        const QString nome = QString::fromLatin1(o.nome);
        if (!o.seleciona || !cli.isSet(nome))
            continue;
        if (modo != Tela) {
            *erro = QStringLiteral("%1 and --%2 exclude each other").arg(QLatin1String(nomeModo(modo)), nome);
            return 0;
        }
        modo = o.seleciona;
    }
    return modo;
}

// Whether the value v of option o is of its kind: a whole number in range, a known choice, a real date, a text.
bool valorValido(const Opcao &o, const QString &v, QString *erro)
{
    const QString nome = QString::fromLatin1(o.nome);
    switch (o.tipo) {
    case Opcao::Inteiro: {
        static const QRegularExpression inteiro(QStringLiteral("^[0-9]{1,18}$"));
        const long long n = v.toLongLong();
        if (!inteiro.match(v).hasMatch() || n < o.minimo || n > o.maximo) {
            *erro = QStringLiteral("--%1 must be a whole number from %2 to %3, not \"%4\"")
                        .arg(nome)
                        .arg(o.minimo)
                        .arg(o.maximo)
                        .arg(v);
            return false;
        }
        return true;
    }
    case Opcao::Escolha: {
        const QStringList escolhas = QString::fromLatin1(o.escolhas).split(QLatin1Char('|'));
        if (!escolhas.contains(v)) {
            const QString ultima = escolhas.last();
            *erro =
                QStringLiteral("--%1 must be %2 or %3")
                    .arg(nome, QStringList(escolhas.mid(0, escolhas.size() - 1)).join(QStringLiteral(", ")), ultima);
            return false;
        }
        return true;
    }
    case Opcao::Data: {
        static const QRegularExpression iso(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
        if (!iso.match(v).hasMatch() || !QDate::fromString(v, Qt::ISODate).isValid()) {
            *erro = QStringLiteral("--%1 must be a date as yyyy-mm-dd, not \"%2\"").arg(nome, v);
            return false;
        }
        return true;
    }
    case Opcao::Texto:
        if (v.isEmpty()) {
            *erro = QStringLiteral("--%1 needs a value").arg(nome);
            return false;
        }
        return true;
    case Opcao::Chave:
        return true;
    }
    return true;
}

// Each option given once, only where it applies to the run, with a valid value.
bool opcoesValidas(const QCommandLineParser &cli, unsigned modo, QString *erro)
{
    for (const Opcao &o : opcoes) {
        const QString nome = QString::fromLatin1(o.nome);
        if (!cli.isSet(nome))
            continue;
        const QStringList valores = cli.values(nome);
        if (valores.size() > 1 || (!o.valor && cli.optionNames().count(nome) > 1)) {
            *erro = QStringLiteral("--%1 is given more than once").arg(nome);
            return false;
        }
        if (!(o.modos & modo)) {
            *erro = QStringLiteral("--%1 does not apply to %2").arg(nome, QLatin1String(nomeModo(modo)));
            return false;
        }
        if (!valorValido(o, o.valor ? valores.value(0) : QString(), erro))
            return false;
    }
    return true;
}

// What the runs need beyond single options.
bool combinacoesValidas(const QCommandLineParser &cli, unsigned modo, QString *erro)
{
    if ((modo == Ticket || modo == Listagem)
        && cli.isSet(QStringLiteral("out")) == cli.isSet(QStringLiteral("printer"))) {
        *erro = QStringLiteral("--ticket and --listing need either --out FILE or --printer QUEUE");
        return false;
    }
    if (cli.isSet(QStringLiteral("header")) && cli.isSet(QStringLiteral("layout"))
        && cli.value(QStringLiteral("layout")) != QLatin1String("A")) {
        *erro = QStringLiteral("--header applies to the text ticket (--layout A) only");
        return false;
    }
    if (cli.isSet(QStringLiteral("from")) && cli.isSet(QStringLiteral("to"))
        && cli.value(QStringLiteral("from")) > cli.value(QStringLiteral("to"))) {
        *erro = QStringLiteral("--from must not be later than --to");
        return false;
    }
    return true;
}

// Reads and checks the command line: whole numbers in range, known choices, real dates, each option once and
// only where it applies. Returns the run asked for, or 0 with the reason.
unsigned leOpcoes(QCommandLineParser &cli, const QStringList &argumentos, QString *erro)
{
    declaraOpcoes(cli);
    if (!cli.parse(argumentos)) {
        *erro = cli.errorText();
        return 0;
    }
    if (cli.isSet(QStringLiteral("help")))
        cli.showHelp(0);
    // the host's version, then the module's and its library's sha256
    if (cli.isSet(QStringLiteral("version")))
        return Versao;
    if (!cli.positionalArguments().isEmpty()) {
        *erro = QStringLiteral("unexpected argument: %1").arg(cli.positionalArguments().first());
        return 0;
    }
    const unsigned modo = modoPedido(cli, erro);
    if (!modo || !opcoesValidas(cli, modo, erro) || !combinacoesValidas(cli, modo, erro))
        return 0;
    return modo;
}

// The module's entry points the host calls; the optional ones are null when the module lacks them.
struct Modulo
{
    std::unique_ptr<QLibrary> lib;
    DBSyncFn dbSync = nullptr;
    ExFn exF = nullptr;
    LibExitFn libExit = nullptr;
    ConectaFn conecta = nullptr;

    template<class F>
    F funcao(const char *nome) const
    {
        return reinterpret_cast<F>(lib->resolve(nome));
    }
};

// The module named with --module, else the installed one beside an installed host, else the one built with it.
QString caminhoModulo(const QString &opcao, bool *proprio)
{
    *proprio = opcao.isEmpty();
    if (!*proprio)
        return opcao;
    const QString instalado = QApplication::applicationDirPath() + QStringLiteral("/../" BALANCAO_MODULO_INSTALADO);
    return QFileInfo::exists(instalado) ? instalado : QStringLiteral(BALANCAO_MODULE_PATH);
}

// --version: the host's version, then the module's.
int mostraVersao(const QString &caminho, bool proprio)
{
    std::printf("%s %s\n", qPrintable(QApplication::applicationName()), qPrintable(QApplication::applicationVersion()));
    QString erroModulo;
    const std::unique_ptr<QLibrary> module = carregaModulo(caminho, proprio, &erroModulo);
    if (!module)
        return fail(QStringLiteral("cannot load the module: ") + erroModulo, false);
    auto versao = reinterpret_cast<VersaoFn>(module->resolve("Ex_Versao"));
    char texto[256] = {};
    if (versao)
        versao(texto, int(sizeof texto));
    if (auto libExit = reinterpret_cast<LibExitFn>(module->resolve("LibExit")))
        libExit();
    module->unload();
    if (!versao)
        return fail(QStringLiteral("the module does not name its version"), false);
    std::printf("libbalancao %s\n", texto);
    return 0;
}

// Loads the module and finds its entry points; false with the reason (the module released) when one is missing.
bool carregaEntradas(const QString &caminho, bool proprio, Modulo &m, QString *erro)
{
    QString erroModulo;
    m.lib = carregaModulo(caminho, proprio, &erroModulo);
    if (!m.lib) {
        *erro = QStringLiteral("cannot load the module: ") + erroModulo;
        return false;
    }
    m.dbSync = m.funcao<DBSyncFn>("DBSync");
    m.exF = m.funcao<ExFn>("Ex_F_Balancao");
    m.libExit = m.funcao<LibExitFn>("LibExit");
    m.conecta = m.funcao<ConectaFn>("Ex_Conecta");
    if (!m.dbSync || !m.exF || !m.libExit || !m.conecta) {
        if (m.libExit)
            m.libExit();
        m.lib->unload();
        *erro = QStringLiteral("the module lacks DBSync, Ex_F_Balancao, Ex_Conecta or LibExit");
        return false;
    }
    return true;
}

// A settings file named on purpose must be there (the module reads its role password from it); empty when it is.
QString confereConfiguracao()
{
    const QString settings = qEnvironmentVariable("BALANCAO_SETTINGS");
    if (settings.isEmpty())
        return QString();
    QFile f(settings);
    if (f.open(QIODevice::ReadOnly))
        return QString();
    return traduz(QT_TRANSLATE_NOOP("THost",
                                    "O arquivo de configuração %1 (BALANCAO_SETTINGS) não pôde ser "
                                    "lido: %2"))
        .arg(settings, f.errorString());
}

// Connects to the database of --url or BALANCAO_DB_URL; null with the reason (no password in it) when it cannot.
PGconn *conectaBanco(const QString &opcaoUrl, QString *erro)
{
    const QString url = opcaoUrl.isEmpty() ? qEnvironmentVariable("BALANCAO_DB_URL") : opcaoUrl;
    if (url.isEmpty()) {
        *erro = traduz(QT_TRANSLATE_NOOP("THost", "Nenhum banco de dados informado: use --url ou BALANCAO_DB_URL."));
        return nullptr;
    }
    PGconn *conn = PQconnectdb(url.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        // libpq quotes what it could not parse, a password included
        const QString msg = semSenha(QString::fromUtf8(PQerrorMessage(conn)).trimmed(), url);
        *erro = traduz(QT_TRANSLATE_NOOP("THost", "Não foi possível conectar ao banco de dados: %1")).arg(msg);
        PQfinish(conn);
        return nullptr;
    }
    PQsetClientEncoding(conn, "UTF8");
    return conn;
}

// The session parameters the module adopts, marked "*BDE*"; empty when written, else the reason.
QString gravaSessao(PGconn *conn, const QString &empresa, const QString &idioma)
{
    QString error;
    const QByteArray user = PQuser(conn);
    const bool written = exec(conn, "call pkg_kavro.set_empresa($1::numeric)", {empresa.toUtf8()}, &error)
        && exec(conn,
                "insert into kavro.kavro_session (name, c_value, n_value) values "
                "('*BDE*USER NAME', $1, 1), ('*BDE*LANGUAGE', $2, 2), ('*BDE*DEFAULT COMPANY', $3, 3)",
                {user, idioma.toUtf8(), empresa.toUtf8()},
                &error);
    if (written)
        return QString();
    return traduz(QT_TRANSLATE_NOOP("THost", "Não foi possível gravar os parâmetros da sessão: %1")).arg(error);
}

// --verify-ticket: whether the database holds what a ticket printed.
int verificaTicket(const Modulo &m, const QString &ticket)
{
    auto verifica = m.funcao<VerificaTicketFn>("Ex_VerificaTicket");
    if (!verifica)
        return fail(QStringLiteral("the module cannot check tickets"), false);
    double pesagem = 0;
    char problema[1024] = {};
    const QByteArray codigo = ticket.toUtf8();
    const int rc = verifica(codigo.constData(), &pesagem, problema, int(sizeof problema));
    if (rc == 2)
        return fail(traduz(QT_TRANSLATE_NOOP("THost", "Não foi possível verificar o ticket: %1"))
                        .arg(QString::fromUtf8(problema)),
                    false);
    if (rc == 0)
        std::printf("ticket %s of weighing %.0f: the database holds what it printed\n", codigo.constData(), pesagem);
    else
        std::printf("ticket %s: %s\n", codigo.constData(), problema);
    return rc;
}

// --verify-log: the weight chain checked link by link.
int verificaRegistro(const Modulo &m)
{
    auto verifica = m.funcao<VerificaRegistroFn>("Ex_VerificaRegistro");
    if (!verifica)
        return fail(QStringLiteral("the module cannot check the weight chain"), false);
    long long elos = 0, elo = 0;
    double pesagem = 0;
    char problema[1024] = {};
    const int rc = verifica(&elos, &elo, &pesagem, problema, int(sizeof problema));
    if (rc == 2)
        return fail(traduz(QT_TRANSLATE_NOOP("THost", "Não foi possível verificar a cadeia de pesos: %1"))
                        .arg(QString::fromUtf8(problema)),
                    false);
    std::printf("links checked: %lld\n", elos);
    if (rc == 0) {
        std::printf("the chain holds\n");
    } else {
        QString onde = elo ? QStringLiteral("first broken link: %1").arg(elo) : QStringLiteral("a row without a link");
        if (pesagem)
            onde += QStringLiteral(" (weighing %1)").arg(pesagem, 0, 'f', 0);
        std::printf("%s: %s\n", onde.toUtf8().constData(), problema);
    }
    return rc;
}

// --ticket and --listing: printed into a file or on a queue, without dialogs.
int imprime(const Modulo &m, unsigned modo, const QCommandLineParser &cli)
{
    auto opcao = [&cli](const char *nome) { return cli.value(QString::fromLatin1(nome)); };
    auto gravaTicket = m.funcao<GravaTicketFn>("Ex_GravaTicket");
    auto gravaListagem = m.funcao<GravaListagemFn>("Ex_GravaListagem");
    if (!gravaTicket || !gravaListagem)
        return fail(QStringLiteral("the module cannot print without dialogs"), false);
    char erro[1024] = {};
    const QByteArray out = opcao("out").toLocal8Bit();
    const QByteArray fila = opcao("printer").toUtf8();
    const QByteArray layout = opcao("layout").toUtf8();
    const QByteArray de = opcao("from").toUtf8(), ate = opcao("to").toUtf8();
    const int aba = QStringList {"pending", "closed", "cancelled"}.indexOf(opcao("tab"));
    const int falhou = modo == Ticket ? gravaTicket(opcao("ticket").toDouble(),
                                                    layout.constData(),
                                                    out.constData(),
                                                    fila.constData(),
                                                    cli.isSet(QStringLiteral("header")) ? 1 : 0,
                                                    erro,
                                                    int(sizeof erro))
                                      : gravaListagem(out.constData(),
                                                      fila.constData(),
                                                      opcao("category").toInt(),
                                                      qMax(0, aba),
                                                      de.constData(),
                                                      ate.constData(),
                                                      erro,
                                                      int(sizeof erro));
    return falhou ? fail(QString::fromUtf8(erro), false) : 0;
}

// Closes every visible window (closing one may delete others: a list frees its detail screens).
void fechaTudo()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        windows << w;
    for (const QPointer<QWidget> &w : windows)
        if (w && w->isVisible())
            w->close();
}

// What the list's run does once the list is open: --category and --tab chosen, --screenshot taken, --quit-after.
void agendaAcoesDaLista(const QCommandLineParser &cli)
{
    auto opcao = [&cli](const char *nome) { return cli.value(QString::fromLatin1(nome)); };
    auto marcada = [&cli](const char *nome) { return cli.isSet(QString::fromLatin1(nome)); };
    std::function<void()> foto;
    if (marcada("screenshot")) {
        foto = [file = opcao("screenshot")] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w->isWindow()) {
                    w->grab().save(file);
                    break;
                }
            }
            fechaTudo();
        };
    }
    const int fecha = marcada("quit-after") ? opcao("quit-after").toInt() : -1;
    if (marcada("category") || marcada("tab")) {
        const int categoria = marcada("category") ? opcao("category").toInt() : 0;
        const int aba = qMax(0, QStringList {"pending", "closed", "cancelled"}.indexOf(opcao("tab")));
        // once the list is open, modal or not; the picture shows the choice, and --quit-after counts from it
        depoisDeAberta(0, [categoria, aba, foto, fecha] {
            escolheNaLista(categoria, aba);
            if (foto)
                QTimer::singleShot(1200, qApp, foto);
            if (fecha >= 0)
                QTimer::singleShot(fecha, qApp, fechaTudo);
        });
    } else {
        if (fecha >= 0)
            QTimer::singleShot(fecha, qApp, fechaTudo);
        if (foto)
            depoisDeAberta(1500, foto);
    }
}

// The weighing list: modal, or modeless until none of the module's windows is visible.
int abreLista(const Modulo &m, PGconn *conn, bool modeless)
{
    try {
        m.dbSync(nullptr, conn, nullptr);
        m.exF(nullptr, !modeless);
        if (modeless) {
            bool anyVisible = false;
            for (QWidget *w : QApplication::topLevelWidgets())
                anyVisible = anyVisible || w->isVisible();
            if (anyVisible) {
                // the module's windows are dialogs: end when none of them is visible any more
                QTimer watcher;
                QObject::connect(&watcher, &QTimer::timeout, qApp, [] {
                    for (QWidget *w : QApplication::topLevelWidgets())
                        if (w->isVisible())
                            return;
                    qApp->quit();
                });
                watcher.start(250);
                qApp->exec();
            }
        }
    } catch (const std::exception &e) {
        return fail(QStringLiteral("the module failed: ") + QString::fromUtf8(e.what()), true);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // scripts print without a display; the module still draws its pages with Qt's painter
    if (semTela(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // an unreachable server ends the run within seconds, not at the system's TCP timeout
    if (qEnvironmentVariableIsEmpty("PGCONNECT_TIMEOUT"))
        qputenv("PGCONNECT_TIMEOUT", "10");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("balancao-host"));
    QApplication::setApplicationVersion(QStringLiteral(BALANCAO_VERSION));
    QCommandLineParser cli;
    QString erro;
    const unsigned modo = leOpcoes(cli, QApplication::arguments(), &erro);
    if (!modo)
        return fail(erro, false);
    auto opcao = [&cli](const char *nome) { return cli.value(QString::fromLatin1(nome)); };
    auto marcada = [&cli](const char *nome) { return cli.isSet(QString::fromLatin1(nome)); };

    bool proprio = false;
    const QString caminho = caminhoModulo(opcao("module"), &proprio);
    if (modo == Versao)
        return mostraVersao(caminho, proprio);

    const bool tela = modo == Tela;
    const QString idioma = marcada("language") ? opcao("language") : QStringLiteral("1");
    const QString empresa = marcada("company") ? opcao("company") : QStringLiteral("1");

    // the module first: its translations speak the run's language from here on
    Modulo m;
    if (!carregaEntradas(caminho, proprio, m, &erro))
        return fail(erro, tela);
    if (auto defineIdioma = m.funcao<IdiomaFn>("Ex_Idioma"))
        defineIdioma(idioma.toInt());
    g_traduz = m.funcao<TraduzFn>("Ex_Traduz");
    PGconn *conn = nullptr;
    // every way out after this point: the module released before it is unloaded, the connection closed
    auto encerra = [&](int rc) {
        m.libExit();
        g_traduz = nullptr;
        m.lib->unload();
        if (conn)
            PQfinish(conn);
        return rc;
    };

    if (erro = confereConfiguracao(); !erro.isEmpty())
        return encerra(fail(erro, tela));
    conn = conectaBanco(opcao("url"), &erro);
    if (!conn)
        return encerra(fail(erro, tela));
    if (erro = gravaSessao(conn, empresa, idioma); !erro.isEmpty())
        return encerra(fail(erro, tela));

    // a run without screens takes the connection without the error screen: its failure is printed
    if (!tela) {
        char texto[1024] = {};
        if (m.conecta(conn, texto, int(sizeof texto)) != 0)
            return encerra(fail(QString::fromUtf8(texto), false));
    }
    switch (modo) {
    case VerificaTicket:
        return encerra(verificaTicket(m, opcao("verify-ticket")));
    case Verifica:
        return encerra(verificaRegistro(m));
    case Ticket:
    case Listagem:
        return encerra(imprime(m, modo, cli));
    default:
        agendaAcoesDaLista(cli);
        return encerra(abreLista(m, conn, marcada("modeless")));
    }
}
