#include "data/Esquema.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

// Makes the schema-only database every test copies, once per build instead of once per test
// process.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: criar_modelo ARQUIVO.fdb\n");
        return 2;
    }
    const QString destino = QString::fromLocal8Bit(argv[1]);
    const QString temporario = destino + QStringLiteral(".novo");
    try {
        QFile::remove(temporario);
        data::CriarBancoDados(temporario, false); // throw-away copies: no forced writes
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    QFile::remove(destino);
    return QFile::rename(temporario, destino) ? 0 : 1;
}
