// Creates purchase orders as one workstation would, as fast as it can:
//     criador_pedidos <database> <password> <count>
// Prints the numbers it got, one a line.
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonCompras.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    data::TLogon logon;
    if (!logon.ConectarEm(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "%s\n", qPrintable(logon.ErroConexao()));
        return 3;
    }
    const int total = QString::fromLocal8Bit(argv[3]).toInt();
    try {
        for (int k = 0; k < total; ++k)
            std::printf("%d\n", data::NovoPedidoCompra(logon));
    } catch (const data::ErroDados &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensagem()));
        return 4;
    }
    return 0;
}
