#pragma once

#include "data/Logon.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// A fresh database for one test: a copy of a schema-only template made once per test binary,
// inside a temporary installation folder that MIRTELO_DIR points to while the object lives.
class BancoTeste
{
public:
    BancoTeste();
    ~BancoTeste();

    QString pasta() const { return FPasta.path(); }
    QString caminhoBanco() const;
    data::TLogon &logon() { return *FLogon; }

    // A user with a hashed password, as user maintenance stores it.
    void criarUsuario(const QString &nome, const QString &senha, const QString &master,
                      int codvend);

    // A fresh schema-only database file at `destino`.
    static void copiarModelo(const QString &destino);

    // Runs a statement on a separate connection (sees only committed rows).
    static int contar(const QString &caminhoBanco, const QString &sql);

    // A product with its average, last cost and sale price.
    void produto(const char *codigo, const char *nome, double medio, double custo, double valor);
    // A ledger row of 01/01/2025 that leaves `quantidade` of balance (an exit when negative).
    void saldo(const char *codigo, double quantidade, const QString &historico = QString());

private:
    QTemporaryDir FPasta;
    QByteArray FDirAnterior;
    std::unique_ptr<data::TLogon> FLogon;
};

// A database the test server holds: its folder lives as long as this object.
struct BancoNoServidor
{
    std::unique_ptr<QTemporaryDir> pasta;
    QString stringBanco; // "127.0.0.1:<file>"
};

// Settings of the Firebird server that `make test` starts on 127.0.0.1, if any.
struct ServidorTeste
{
    QString senha;
    QString pasta; // a folder the server can create files in
    static std::optional<ServidorTeste> ler();
    // A new empty database in a folder of its own that the server (another user) can write.
    BancoNoServidor criarBanco(const QString &prefixo, bool gravacaoSincrona = true) const;
};
