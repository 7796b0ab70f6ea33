/*
 * Test fixture for the purchasing tests. Each Compras opens a new database through BancoTeste and
 * pins the clock. It then fills the company row, two suppliers and three products. It scripts the
 * dialogs so that any screen is accepted at once, with report previews recorded in visto. Its
 * destructor restores the clock and clears the session, both process-wide; numero and contar read
 * single figures back for comparison.
 */
#pragma once

#include "data/Logon.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "reports/engine/JanelaVisualizacao.h"
#include "support/BancoTeste.h"

#include <QSqlRecord>

// A fresh database with a fixed clock, the scripted dialogs, a company, two suppliers and a
// few products.
struct Compras
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    relatorio::Documento visto; // the last preview shown

    Compras()
    {
        platform::Relogio::fixar(QDateTime(QDate(2024, 3, 20), QTime(9, 15)));
        // This is an update, not an insert, so it relies on the new database already holding the
        // company row.
        l().Executar(QStringLiteral("update empresa set empresa = 'MERCADO BOA VISTA LTDA', "
                                    "endereco = 'RUA DAS FLORES, 10', "
                                    "cidade = 'CAMPINAS', estado = 'SP', cnpj = "
                                    "'12.345.678/0001-90', iestadual = '123.456'"));
        l().Executar(QStringLiteral(
            "insert into fornecedor (id, codigo, nome, endereco, cidade, estado, cnpj, estadual) "
            "values (1, 7, 'TORREFACAO SERRA', 'AV BRASIL, 500', 'SANTOS', 'SP', "
            "'98.765.432/0001-10', "
            "'654.321')"));
        l().Executar(QStringLiteral(
            "insert into fornecedor (id, codigo, nome) values (2, 8, 'LATICINIOS SUL')"));
        // Each product gets a code, a name and a cost; classe stays null unless one is given.
        produto("000001", "CAFE TORRADO", 2.0);
        produto("000002", "ACUCAR CRISTAL", 5.0);
        produto("000003", "LEITE INTEGRAL", 3.2);
        // Any dialog is accepted without waiting for a user, and a report preview also leaves its
        // document in visto.
        dialogos.aoExibirTela = [this](QDialog &d) {
            if (auto *j = qobject_cast<relatorio::JanelaVisualizacao *>(&d))
                visto = j->documento();
            return QDialog::Accepted;
        };
    }
    ~Compras()
    {
        platform::Relogio::restaurar();
        data::Sessao() = data::TSessao();
    }
    data::TLogon &l() { return banco.logon(); }
    void produto(const char *codigo, const char *nome, double custo, const char *classe = nullptr)
    {
        l().Executar(QStringLiteral("insert into produtos (id, codigo, nome, custo, classe) values "
                                    "(gen_id(produto,1), :C, :N, :CU, :CL)"),
                     {{QStringLiteral("C"), QString::fromLatin1(codigo)},
                      {QStringLiteral("N"), QString::fromLatin1(nome)},
                      {QStringLiteral("CU"), custo},
                      {QStringLiteral("CL"), classe ? QString::fromLatin1(classe) : QString()}});
    }
    double numero(const QString &sql)
    {
        // Returns the first column of the first row, as a double.
        return l().Consultar(sql).linhas().front().value(0).toDouble();
    }
    int contar(const QString &sql) { return BancoTeste::contar(banco.caminhoBanco(), sql); }
};
