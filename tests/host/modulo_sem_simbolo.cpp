// A module built against a library this machine lacks: its entry points call a function no library defines.
extern "C" void funcao_ausente_do_modulo();

extern "C" __attribute__((visibility("default"))) void DBSync(void *, void *, void *)
{
    funcao_ausente_do_modulo();
}

extern "C" __attribute__((visibility("default"))) void Ex_F_Balancao(void *, bool)
{
    funcao_ausente_do_modulo();
}

extern "C" __attribute__((visibility("default"))) void LibExit()
{
    funcao_ausente_do_modulo();
}

extern "C" __attribute__((visibility("default"))) void Ex_Versao(char *, int)
{
    funcao_ausente_do_modulo();
}
