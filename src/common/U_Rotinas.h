#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

class TQuery;

// Small database facts and chores shared by every screen; each runs its own short-lived query on
// "Data_Base" and never starts, commits or rolls back a transaction.

// Company name in upper case; "<Todas>" for a code of 0 or less (no query then).
QString NomeEmpresa(double codigoEmpresa);
// Logo of the current company; a null image when there is none or on any error.
QImage CarregaLogotipo();
// Name of the connected database user.
QString UsuarioBanco();
// A column of the configuration row; null when the table has no row.
QVariant ValorConfiguracao(const QString &coluna);
// Current company code of the session (0 when the session has none).
QVariant EmpresaAtual();
// Next value of a sequence ("schema.name", blanks around it ignored).
double ProximoSequencial(const QString &sequencia);
// The database server's date and time.
QDateTime DataHoraServidor();
// True when the connected user was granted the role directly.
bool UsuarioPossuiPapel(const QString &papel);
// True when the current record of the dataset holds changes not yet saved.
bool RegistroAlterado(const TQuery *dataSet);
// The workstation's name in upper case (the remote client's name when it is usable).
QString NomeTerminal();
// The rules of NomeTerminal on given inputs.
QString NomeTerminal(const QString &clientName, const QString &computerName);
// Connection parameters left by the host ("NAME=VALUE" lines, CR LF ended); the rows are deleted.
QString ParametrosSessao();
// The if-true value when the condition holds, else the if-false value.
QVariant IIf(const QVariant &condicao, const QVariant &seVerdadeiro, const QVariant &seFalso);

// Upper case of the letters a to z only; accented letters keep their case.
QString UpperAscii(const QString &s);
