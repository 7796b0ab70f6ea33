/*
 * Entry point of the wait indicator's helper process, which MostrarAguarde starts.
 */
#include "app/Aguarde.h"

int main(int argc, char **argv)
{
    return app::ExecutarJanelaAguarde(argc, argv);
}
