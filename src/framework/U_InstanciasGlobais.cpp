/*
 * Creates the four shared search dialogs, each only while its global pointer is still null, and
 * deletes them in the reverse order of creation.
 */
#include "U_InstanciasGlobais.h"

#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"

void CriaPesquisasGlobais()
{
    if (!F_PesquisaGlobal)
        F_PesquisaGlobal = new TF_PesquisaGlobal();
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = new TF_PesquisaGlobal2();
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
    if (!F_PesquisaGlobal5Report)
        F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report();
}

void LiberaPesquisasGlobais()
{
    // Deleting a null pointer does nothing, so no check is needed here.
    delete F_PesquisaGlobal5Report.data();
    delete F_PesquisaGlobal5.data();
    delete F_PesquisaGlobal2.data();
    delete F_PesquisaGlobal.data();
}
