/* A library that no test program links: opened only through TBibliotecaAdiada. */
int balancao_alvo_soma(int a, int b)
{
    return a + b;
}
