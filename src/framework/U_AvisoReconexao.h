#pragma once

#include <QCoreApplication>

class TDatabase;

// While a lost connection of the database is connected again, a notice over the active window says so; the
// windows keep being painted meanwhile.
class TAvisoReconexao
{
    Q_DECLARE_TR_FUNCTIONS(TAvisoReconexao)
public:
    static void instala(TDatabase &db);
    static QString texto() { return tr("Reconectando ao banco de dados..."); }
};
