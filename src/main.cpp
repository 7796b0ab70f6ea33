/*
 * Hands argc and argv to the shell's startup and returns its exit code.
 */
#include "shell/Inicializacao.h"

int main(int argc, char **argv)
{
    return shell::ExecutarPrograma(argc, argv);
}
