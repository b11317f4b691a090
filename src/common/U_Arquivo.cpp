#include "U_Arquivo.h"

#include "DbError.h"
#include "U_Guard.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString TArquivoTextos::naoGravou(const QString &arquivo, const QString &motivo)
{
    return tr("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, motivo);
}

namespace {

[[noreturn]] void falha(const QString &arquivo, const QString &motivo)
{
    throw Exception(TArquivoTextos::naoGravou(arquivo, motivo));
}

[[noreturn]] void falhaSistema(const QString &arquivo, int erro)
{
    falha(arquivo, qt_error_string(erro));
}

// The path a write reaches: symlinks followed to their end; `existe` false when nothing is there yet.
struct TDestino
{
    QByteArray caminho;
    bool existe = false;
    struct stat st = {};
};

// The kernel's protected-symlinks rule: a link is followed when the follower owns it, when its folder is not
// both sticky and world-writable, or when the folder's owner owns the link.
bool seguePermitido(const QByteArray &link, const struct stat &st)
{
    if (st.st_uid == ::geteuid())
        return true;
    const int barra = int(link.lastIndexOf('/'));
    const QByteArray pasta = barra > 0 ? link.left(barra) : QByteArray("/");
    struct stat p = {};
    if (::stat(pasta.constData(), &p) != 0)
        return false;
    return (p.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH) || p.st_uid == st.st_uid;
}

TDestino resolve(const QString &arquivo, TLinkSimbolico link)
{
    constexpr int maxLinks = 40;
    TDestino d;
    d.caminho = QFile::encodeName(QFileInfo(arquivo).absoluteFilePath());
    for (int i = 0;; ++i) {
        if (::lstat(d.caminho.constData(), &d.st) != 0) {
            if (errno != ENOENT)
                falhaSistema(arquivo, errno);
            d.existe = false;
            return d;
        }
        if (!S_ISLNK(d.st.st_mode)) {
            d.existe = true;
            return d;
        }
        if (link == TLinkSimbolico::Substitui) {
            d.existe = false; // the link goes, a new file takes its name
            return d;
        }
        if (i == maxLinks)
            falhaSistema(arquivo, ELOOP);
        if (!seguePermitido(d.caminho, d.st))
            falha(arquivo, TArquivoTextos::linkDeOutroUsuario());
        QByteArray alvo(PATH_MAX, '\0');
        const ssize_t n = ::readlink(d.caminho.constData(), alvo.data(), size_t(alvo.size()));
        if (n < 0)
            falhaSistema(arquivo, errno);
        alvo.truncate(n);
        if (!alvo.startsWith('/'))
            alvo = d.caminho.left(d.caminho.lastIndexOf('/') + 1) + alvo;
        d.caminho = alvo;
    }
}

// Opens a new file beside the target, never through a symlink; the kernel applies the umask to 0666.
int criaTemporario(const QString &arquivo, const QByteArray &destino, QByteArray &nome)
{
    const int barra = int(destino.lastIndexOf('/'));
    const QByteArray pasta = destino.left(barra + 1);
    const QByteArray base = destino.mid(barra + 1);
    static const char letras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        QByteArray sufixo;
        for (int i = 0; i < 8; ++i)
            sufixo += letras[QRandomGenerator::system()->bounded(int(sizeof letras) - 1)];
        nome = pasta + '.' + base + '.' + sufixo;
        const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            falhaSistema(arquivo, errno);
    }
    falhaSistema(arquivo, EEXIST);
}

// Gives the written file its mode again (a writer may have recreated it) and puts it on disk; 0 or an errno.
int finaliza(const QByteArray &nome, mode_t modo)
{
    const int fd = ::open(nome.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st = {};
    int erro = 0;
    if (::fstat(fd, &st) != 0 || ::fchmod(fd, modo) != 0 || ::fsync(fd) != 0)
        erro = errno;
    else if (!S_ISREG(st.st_mode))
        erro = EINVAL;
    ::close(fd);
    return erro;
}

} // namespace

bool GravaArquivo(const QString &arquivo,
                  const std::function<bool(const QString &temporario)> &escreve,
                  TLinkSimbolico link)
{
    if (arquivo.isEmpty())
        falha(arquivo, TArquivoTextos::semNome());
    const TDestino destino = resolve(arquivo, link);
    if (destino.existe && !S_ISREG(destino.st.st_mode))
        falha(arquivo, TArquivoTextos::naoEhArquivo());

    QByteArray nome;
    const int fd = criaTemporario(arquivo, destino.caminho, nome);
    mode_t modo = 0;
    {
        if (destino.existe) {
            // the owner and group of the old file where the user may give them, then its mode
            if (::fchown(fd, destino.st.st_uid, destino.st.st_gid) != 0)
                (void)!::fchown(fd, uid_t(-1), destino.st.st_gid);
            modo = destino.st.st_mode & 07777;
            ::fchmod(fd, modo);
        } else {
            struct stat st = {};
            ::fstat(fd, &st);
            modo = st.st_mode & 07777;
        }
        ::close(fd);
    }
    auto remove = [&nome] { ::unlink(nome.constData()); };

    bool completo = false;
    try {
        completo = escreve(QFile::decodeName(nome));
    } catch (const EAbort &) {
        remove();
        throw;
    } catch (const std::exception &e) {
        remove();
        falha(arquivo, ErrorMessage(e));
    }
    if (!completo) {
        remove();
        return false;
    }
    if (const int erro = finaliza(nome, modo); erro != 0) {
        remove();
        falhaSistema(arquivo, erro);
    }
    if (::rename(nome.constData(), destino.caminho.constData()) != 0) {
        const int erro = errno;
        remove();
        falhaSistema(arquivo, erro);
    }
    return true;
}
