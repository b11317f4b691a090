#pragma once

#include <QDateTime>
#include <libpq-fe.h>

// The module's life: start-up at load, the host's calls, release at LibExit.

// Creates the module-wide instances (search dialogs, error screen, data module) and sets the short date format.
void ModuleStartup();
// Adopts the host's connection handle and the session parameters it left, and activates their language; an error
// reaches the error handler.
void ModuleDBSync(PGconn *handle);
// The same for a run without screens: an error is raised to the caller (no box).
void ModuleConecta(PGconn *handle);
// Opens the weighing list, modal or not; an error reaches the error handler and leaves no screen behind.
void ModuleExFBalancao(bool modal);
// Releases the module-wide instances in order.
void ModuleLibExit();
bool ModuleStarted();

// Modal calls need the server's and the workstation's clocks within three hours of each other.
bool RelogiosCompativeis(const QDateTime &servidor, const QDateTime &local);

// Message shown when the clocks differ too much.
QString MensagemRelogioDivergente();
// Error of a call made before the host handed over its connection.
QString MensagemSemConexao();
