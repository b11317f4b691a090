/*
 * Checks GravaArquivo, which hands a temporary name to a writer callback and puts the result in
 * the target's place only when the writer succeeds. The tests cover the resulting permissions,
 * symbolic links, targets that are not regular files, and writers that fail or cancel. Each test
 * gets its own temporary folder from the fixture and compares contents, file type and mode, then
 * lists a folder to show that no temporary file remains. The test on link ownership has to run as
 * root.
 */
#include "DbError.h"
#include "U_Arquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The marker text keeps a file that can't be opened from passing for an empty one in a comparison.
QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<não lido>");
}

// The mode is set by chmod because, unlike the mode given at creation, it is not reduced by the
// umask. A failed ASSERT here returns from this helper only; the calling test goes on.
void cria(const QString &arquivo, const QByteArray &dados, mode_t modo)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(arquivo).constData(), modo), 0);
}

// Uses lstat so that a link is reported as a link and not as its target. On failure all bits are
// set, which matches none of the S_IS... file types, so the type checks fail too.
mode_t modo(const QString &arquivo)
{
    struct stat st = {};
    if (::lstat(QFile::encodeName(arquivo).constData(), &st) != 0)
        return mode_t(-1);
    return st.st_mode;
}

// Writes "novo" through the routine, as the PDF and spreadsheet writers do: by name, truncating.
bool gravaNovo(const QString &arquivo)
{
    // No link option is passed, so this exercises the default, which the link tests expect to
    // follow links.
    return GravaArquivo(arquivo, [](const QString &temporario) {
        QFile f(temporario);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Exception(f.errorString());
        f.write("novo");
        return true;
    });
}

// Sets the process umask for a scope.
struct Umask
{
    // umask returns the previous mask while setting the new one. The destructor puts it back even
    // when an ASSERT leaves the test early, so later tests are not affected.
    explicit Umask(mode_t m)
        : anterior(::umask(m))
    {
    }
    ~Umask() { ::umask(anterior); }
    mode_t anterior;
};

class GravaArquivoTest : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs without its folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString caminho(const QString &nome) const { return dir.filePath(nome); }
    // Nothing but the named entries in the folder: no temporary file left behind.
    QStringList entradas() const
    {
        // Hidden is needed to see names starting with a dot, and System to see pipes, devices and
        // dangling links. Sorting by name lets whole lists be compared.
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    QTemporaryDir dir;
};

} // namespace

// A new file gets 0666 less the umask bits, so 027 gives 0640. An existing file keeps its own mode
// whatever the umask: 0664 under 077 stays 0664, where a newly created file would end as 0600.
TEST_F(GravaArquivoTest, ANewFileHonoursTheUmaskAndAnOldOneKeepsItsMode)
{
    const struct
    {
        const char *caso;
        mode_t umask;
        mode_t antigo; // 0: no file there before
        mode_t esperado;
    } casos[] = {
        {"new, umask 022", 022, 0, 0644},
        {"new, umask 027", 027, 0, 0640},
        {"new, umask 077", 077, 0, 0600},
        {"over 0600, umask 022", 022, 0600, 0600},
        {"over 0640, umask 077", 077, 0640, 0640},
        {"over 0664, umask 077", 077, 0664, 0664},
    };
    int n = 0;
    for (const auto &c : casos) {
        const QString arquivo = caminho(QStringLiteral("f%1.pdf").arg(++n));
        if (c.antigo)
            cria(arquivo, "antigo", c.antigo);
        Umask m(c.umask);
        ASSERT_NO_THROW(gravaNovo(arquivo)) << c.caso;
        EXPECT_EQ(conteudo(arquivo), "novo") << c.caso;
        EXPECT_TRUE(S_ISREG(modo(arquivo))) << c.caso;
        // The mask drops the file type bits and keeps the permissions with setuid, setgid and
        // sticky: 0100640 becomes 0640.
        EXPECT_EQ(modo(arquivo) & 07777, c.esperado) << c.caso << std::oct << " got " << (modo(arquivo) & 07777);
    }
    // One entry per case, so a single leftover temporary file would break the count.
    EXPECT_EQ(entradas().size(), n);
}

// By default the contents must land in the file at the end of the link, with the link left in
// place; with Substitui the link itself gives way to a regular file.
TEST_F(GravaArquivoTest, ASymlinkIsFollowedToItsFile)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dados")));
    cria(caminho(QStringLiteral("dados/real.pdf")), "antigo", 0640);
    const struct
    {
        const char *caso;
        const char *link;
        // Relative targets resolve from the link's own folder. A null stands for the absolute
        // path, known only at run time.
        const char *alvo; // as written in the link
        const char *arquivo; // the file that must receive the contents
    } casos[] = {
        {"absolute", "abs.pdf", nullptr, "dados/real.pdf"},
        {"relative", "rel.pdf", "dados/real.pdf", "dados/real.pdf"},
        {"chain", "cadeia.pdf", "rel.pdf", "dados/real.pdf"},
        {"dangling: the file is made where it points", "pendente.pdf", "dados/novo.pdf", "dados/novo.pdf"},
    };
    // The order of the cases matters: the chain goes through rel.pdf, which the case before it
    // creates.
    for (const auto &c : casos) {
        const QString alvo = c.alvo ? QString::fromUtf8(c.alvo) : caminho(QStringLiteral("dados/real.pdf"));
        ASSERT_TRUE(QFile::link(alvo, caminho(QString::fromUtf8(c.link)))) << c.caso;
        // Resets the target so that "novo" left by an earlier case can't satisfy this one. The
        // dangling case has no file yet and must not get one here.
        if (QFile antigo(caminho(QString::fromUtf8(c.arquivo))); antigo.exists()) {
            ASSERT_TRUE(antigo.open(QIODevice::WriteOnly) && antigo.write("antigo") == 6) << c.caso;
        }
        ASSERT_NO_THROW(gravaNovo(caminho(QString::fromUtf8(c.link)))) << c.caso;
        EXPECT_TRUE(S_ISLNK(modo(caminho(QString::fromUtf8(c.link))))) << c.caso << ": the link is still a link";
        EXPECT_EQ(conteudo(caminho(QString::fromUtf8(c.arquivo))), "novo") << c.caso;
    }
    // The mode set at the start has to survive all three cases that wrote through to this file.
    EXPECT_EQ(modo(caminho(QStringLiteral("dados/real.pdf"))) & 07777, 0640u);
    EXPECT_EQ(QDir(caminho(QStringLiteral("dados"))).entryList(QDir::Files | QDir::Hidden),
              (QStringList {QStringLiteral("novo.pdf"), QStringLiteral("real.pdf")}));

    // asked not to follow: the link itself is replaced and its file stays as it was
    const QString link = caminho(QStringLiteral("PORT.INI"));
    ASSERT_TRUE(QFile::link(caminho(QStringLiteral("dados/real.pdf")), link));
    // With this umask a new file gets 0644, which tells it apart from the 0640 of the file the
    // link points to.
    Umask m(022);
    ASSERT_TRUE(GravaArquivo(
        link,
        [](const QString &t) {
            QFile f(t);
            return f.open(QIODevice::WriteOnly) && f.write("ini") == 3;
        },
        TLinkSimbolico::Substitui));
    EXPECT_TRUE(S_ISREG(modo(link)));
    EXPECT_EQ(modo(link) & 07777, 0644u);
    EXPECT_EQ(conteudo(link), "ini");
    EXPECT_EQ(conteudo(caminho(QStringLiteral("dados/real.pdf"))), "novo");
}

// The kernel rule refuses a link only when its folder is both sticky and world-writable and the
// link's owner is neither the user following it nor the folder's owner. The first case meets all
// these conditions; each of the others drops one and must be followed.
TEST_F(GravaArquivoTest, ALinkIsFollowedOnlyWhereTheKernelsProtectedSymlinksRuleWould)
{
    // links owned by another user need root; run as another user the test fails rather than pass unseen
    ASSERT_EQ(::geteuid(), 0u) << "run as root: the links are given to another user";
    // It only has to differ from 0, the user the test runs as.
    constexpr uid_t outro = 65534;
    const QString vitima = caminho(QStringLiteral("victim.cfg"));
    const QString pasta = caminho(QStringLiteral("shared"));
    const QString link = pasta + QStringLiteral("/ticket.pdf");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("shared")));
    const struct
    {
        const char *caso;
        mode_t modoPasta;
        uid_t donoPasta;
        uid_t donoLink;
        bool segue;
    } casos[] = {
        {"another user's link in a sticky world-writable folder", 01777, 0, outro, false},
        {"the user's own link there", 01777, 0, 0, true},
        {"another user's link in a world-writable folder without the sticky bit", 0777, 0, outro, true},
        {"another user's link in a sticky folder of his own", 01777, outro, outro, true},
        {"another user's link in a sticky folder others may not write", 01755, 0, outro, true},
    };
    for (const auto &c : casos) {
        // Written afresh in each round, because a case that follows the link leaves "novo" in it.
        cria(vitima, "segredo", 0600);
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(QStringLiteral("../victim.cfg"), link)) << c.caso;
        // lchown changes the link itself, where chown would follow it and change the victim's
        // owner. The group of -1 leaves the group as it is.
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), c.donoLink, gid_t(-1)), 0) << c.caso;
        ASSERT_EQ(::chown(QFile::encodeName(pasta).constData(), c.donoPasta, gid_t(-1)), 0) << c.caso;
        ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), c.modoPasta), 0) << c.caso;
        if (c.segue) {
            EXPECT_NO_THROW(gravaNovo(link)) << c.caso;
            EXPECT_EQ(conteudo(vitima), "novo") << c.caso;
        } else {
            // Caught by hand instead of with EXPECT_THROW, so that the message, which names the
            // link and not its target, can be compared too.
            try {
                gravaNovo(link);
                ADD_FAILURE() << c.caso << ": followed";
            } catch (const Exception &e) {
                EXPECT_EQ(e.message(),
                          QStringLiteral("Não foi possível gravar o arquivo \"%1\": é um link simbólico de outro "
                                         "usuário numa pasta compartilhada e não é seguido")
                              .arg(link))
                    << c.caso;
            }
            EXPECT_EQ(conteudo(vitima), "segredo") << c.caso;
            EXPECT_EQ(modo(vitima) & 07777, 0600u) << c.caso;
        }
        EXPECT_TRUE(S_ISLNK(modo(link))) << c.caso << ": the link is still a link";
        EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList {QStringLiteral("ticket.pdf")})
            << c.caso << ": nothing left beside it";
    }
}

TEST_F(GravaArquivoTest, DevicesPipesAndFoldersAreRefusedAndLeftAsTheyAre)
{
    // a device node of our own (a null device) where we may make one, else the system's
    QString device = caminho(QStringLiteral("dispositivo"));
    // Creating a device node takes privileges the user may lack; the fallback is then a device
    // outside the test folder.
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        device = QStringLiteral("/dev/full");
    const QString pipe = caminho(QStringLiteral("fila"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta.pdf")));
    ASSERT_TRUE(QFile::link(pipe, caminho(QStringLiteral("link-fila.pdf"))));
    // Taken after the setup, so the final comparison shows both that nothing was removed and that
    // nothing was added.
    const QStringList antes = entradas();

    const struct
    {
        const char *caso;
        QString arquivo;
        // The S_IS... checks are macros and have no address, so each is wrapped in a lambda
        // without captures, which converts to this pointer.
        bool (*tipo)(mode_t);
    } casos[] = {
        {"device", device, [](mode_t m) { return S_ISCHR(m); }},
        {"named pipe", pipe, [](mode_t m) { return S_ISFIFO(m); }},
        {"symlink to a pipe", caminho(QStringLiteral("link-fila.pdf")), [](mode_t m) { return S_ISLNK(m); }},
        {"folder", caminho(QStringLiteral("pasta.pdf")), [](mode_t m) { return S_ISDIR(m); }},
    };
    for (const auto &c : casos) {
        bool escreveu = false;
        try {
            // The assignment both records the call and reports success. The flag has to stay
            // false, so the refusal must come before the writer is called.
            GravaArquivo(c.arquivo, [&](const QString &) { return escreveu = true; });
            ADD_FAILURE() << c.caso << ": not refused";
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Não foi possível gravar o arquivo \"%1\": não é um arquivo comum "
                                     "(dispositivo, pipe ou pasta)")
                          .arg(c.arquivo))
                << c.caso;
        }
        EXPECT_FALSE(escreveu) << c.caso;
        // Looks at the entry itself, so the link to the pipe must still be a link.
        EXPECT_TRUE(c.tipo(modo(c.arquivo))) << c.caso;
    }
    EXPECT_EQ(entradas(), antes);
}

TEST_F(GravaArquivoTest, AFailedOrCancelledWriteLeavesTheOldFileAndNoTemporary)
{
    const QString arquivo = caminho(QStringLiteral("planilha.xlsx"));
    cria(arquivo, "antigo", 0600);

    // Cancelling is not an error: the false comes back to the caller without an exception, and the
    // half-written data never reaches the target.
    EXPECT_FALSE(GravaArquivo(arquivo, [](const QString &t) {
        QFile f(t);
        f.open(QIODevice::WriteOnly);
        f.write("metade");
        return false; // cancelled
    }));
    EXPECT_EQ(conteudo(arquivo), "antigo");

    // An error thrown by the writer comes out with the target's name put before its text.
    try {
        GravaArquivo(arquivo, [](const QString &) -> bool { throw Exception(QStringLiteral("disco cheio")); });
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível gravar o arquivo \"%1\": disco cheio").arg(arquivo));
    }
    // EAbort has to come out as EAbort, not turned into the error message above.
    EXPECT_THROW(GravaArquivo(arquivo, [](const QString &) -> bool { throw EAbort(); }), EAbort);
    EXPECT_EQ(conteudo(arquivo), "antigo");

    // no name, a missing folder
    for (const QString &ruim : {QString(), caminho(QStringLiteral("nao/existe/x.pdf"))}) {
        try {
            gravaNovo(ruim);
            ADD_FAILURE() << ruim.toStdString() << ": no error";
        } catch (const Exception &e) {
            // Only the start is compared, since the reason after the colon differs between the two
            // cases. For the empty name the quotes in the message are empty.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\": ").arg(ruim)))
                << e.message().toStdString();
        }
    }
    // After the cancelled, failed and aborted writes only the first file is left in the folder.
    EXPECT_EQ(entradas(), QStringList {QStringLiteral("planilha.xlsx")});
}
