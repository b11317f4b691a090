#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>

// Writes a whole file through `escreve`, which gets the name of a new, empty regular file beside the target
// and writes the complete contents there (it may open it by name, truncate it or replace it). Only when it
// returns true is that file moved over the target, so readers never see a half-written file and a failure
// leaves an existing file as it was.
// - A symlink is followed to the file it names (TLinkSimbolico::Segue), or replaced by the new file, its target
//   left untouched (Substitui); a target that is not a regular file (device, pipe, socket, folder) is refused
//   with a message before anything is written. A link is followed only where the kernel's protected-symlinks rule
//   would follow it: another user's link in a sticky world-writable folder not owned by that user is refused.
// - A new file gets the mode the umask leaves of 0666; a file written over keeps its mode (and, where the
//   user may, its owner and group).
// Raises Exception with a message naming the file when it cannot be written; returns false (and leaves
// nothing behind) when `escreve` returns false, e.g. when the user cancelled.
enum class TLinkSimbolico { Segue, Substitui };
bool GravaArquivo(const QString &arquivo,
                  const std::function<bool(const QString &temporario)> &escreve,
                  TLinkSimbolico link = TLinkSimbolico::Segue);

// Texts of the file routines.
class TArquivoTextos
{
    Q_DECLARE_TR_FUNCTIONS(TArquivoTextos)
public:
    static QString naoGravou(const QString &arquivo, const QString &motivo);
    static QString naoEhArquivo() { return tr("não é um arquivo comum (dispositivo, pipe ou pasta)"); }
    static QString semNome() { return tr("nenhum nome de arquivo informado"); }
    static QString linkDeOutroUsuario()
    {
        return tr("é um link simbólico de outro usuário numa pasta compartilhada e não é seguido");
    }
};
