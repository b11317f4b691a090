#pragma once

#include "U_ParametrizacaoPeriferico.h"

#include <QString>
#include <QStringList>

class QObject;
class QSerialPort;
class QTcpSocket;

// Opening, closing and finding the scale's connection (a serial port or a TCP client owned by the screen),
// with the workstation's settings; device faults show a warning or report false, never raise.

// Closes the connection, applies the settings and opens it: true only when a serial port was opened.
// A TCP client connects asynchronously; aguardarConexaoBalanca tells whether it made it.
bool abrirPortaBalanca(QObject *conexao, const TParametrizacaoPeriferico &parametros);
// Closes an open connection; an open serial port first stores its settings in the temporary folder's PORT.INI.
void fecharPortaBalanca(QObject *conexao);
// Waits for a TCP connection to complete (processing events meanwhile); warns and returns false when it did not.
bool aguardarConexaoBalanca(QTcpSocket *cliente);

// The platform's first twenty serial port names, in order ("COM1".."COM20", "/dev/ttyS0".."/dev/ttyS19").
QStringList portasSeriaisCandidatas();
// When the workstation asks for it, finds the port where the scale talks: the port's current name first, then
// the candidates in order; a port found among the candidates that differs from the settings is stored.
void detectarPortaSerialBalanca(const TParametrizacaoPeriferico &parametros,
                                QSerialPort *porta,
                                const QStringList &candidatos = portasSeriaisCandidatas());
// True when the port exists and no one holds it.
bool portaSerialExiste(const QString &nome);
// Opens the port on a name and returns the first text it sends within about 124 ms (empty when none).
// The port is left open on that name.
QString lerStringPorta(QSerialPort *porta, const QString &nome);
// Stores a detected port for the workstation's scale item through the server routine; database errors propagate.
void gravarPortaSerialDetectada(const TParametrizacaoPeriferico &parametros, const QString &porta);

// Serial settings file (port, speed, data bits, stop bits, parity, flow control) in INI layout.
// A blank folder means the temporary folder. A symlink in the file's place is replaced, never followed.
// Never raises; a file that cannot be written is ignored.
void gravarConfiguracaoPorta(QObject *porta, const QString &pasta, const QString &arquivo);
// Applies a settings file to a port; false when there is no such file. A symlink, anything but a regular
// file, or a file of another user is not read, and the user is told.
bool carregarConfiguracaoPorta(QSerialPort *porta, const QString &caminho);

// The module's temporary folder: "TERVILLA" in the user's own cache folder, with a trailing separator, made
// with mode 0700 when missing. Empty when that name is a symlink, not a folder, or another user's folder
// (the user is told, unless `avisar` is false); PORT.INI is then neither read nor written.
QString pastaTemporaria(bool avisar = true);
// The user's configuration folder for the module ("TERVILLA" in the user's configuration location), on the
// same terms.
QString pastaConfiguracao();

// Edit mask of a vehicle plate ("l" letter, "9" digit, "a" letter or digit, blank literal).
QString mascaraPlaca(const QString &uf, const QString &placa);
// The same mask in QLineEdit::inputMask notation.
QString mascaraEntrada(const QString &mascara);
QString alinharDireita(const QString &texto, int largura);
QString removerEspacos(const QString &texto);
QString removerEspacosEsquerda(const QString &texto);
QString removerEspacosDireita(const QString &texto);
QString replicarCaracter(QChar caracter, int quantidade);
