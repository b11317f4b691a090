#pragma once

// The module-wide search dialogs F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5 and
// F_PesquisaGlobal5Report: created at module start-up and freed at LibExit.
void CriaPesquisasGlobais();
void LiberaPesquisasGlobais();
