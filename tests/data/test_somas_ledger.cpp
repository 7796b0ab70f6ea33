#include "data/Logon.h"
#include "data/LogonEstoque.h"
#include "data/LogonRelatorios.h"
#include "platform/Relogio.h"
#include "support/BancoTeste.h"
#include "support/CompararLinhas.h"
#include "support/RelatoriosDiretos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

void produto(data::TLogon &l, const QString &codigo, const QString &nome, const QVariant &classe,
             double custo, const QVariant &fornecedor = 3)
{
    l.Executar(
        QStringLiteral(
            "insert into produtos (id, codigo, nome, classe, custo, fornecedor, unidade, valor) "
            "values (gen_id(produto,1), :C, :N, :K, :V, :F, 'UN', 9.5)"),
        {{QStringLiteral("C"), codigo},
         {QStringLiteral("N"), nome},
         {QStringLiteral("K"), classe},
         {QStringLiteral("V"), custo},
         {QStringLiteral("F"), fornecedor}});
}

void lancar(data::TLogon &l, const QString &codigo, const QVariant &data, const QVariant &entrada,
            const QVariant &saida)
{
    l.Executar(QStringLiteral("insert into estfic (id, codigo, data, entrada, saida) values "
                              "(gen_id(estfic,1), :C, :D, :E, :S)"),
               {{QStringLiteral("C"), codigo},
                {QStringLiteral("D"), data},
                {QStringLiteral("E"), entrada},
                {QStringLiteral("S"), saida}});
}

const QVariant nulo(QMetaType(QMetaType::Double));

// Small ledger with the cases that decide which products are listed and with what. Suppliers:
// 3 and 12 have rows, 40 has none, one product has none (NULL) and one has 0.
void ledgerDeBorda(data::TLogon &l)
{
    l.Executar(QStringLiteral("insert into fornecedor (id, codigo, nome) values (1, 3, 'SUL')"));
    l.Executar(QStringLiteral("insert into fornecedor (id, codigo, nome) values (2, 12, 'NORTE')"));
    l.Executar(QStringLiteral("insert into tipos (id, codigo, nome) values (1, 2, 'BEBIDAS')"));
    l.Executar(QStringLiteral("insert into tipos (id, codigo, nome) values (2, 10, 'LIMPEZA')"));
    // only rows after the end of the period: not listed
    produto(l, QStringLiteral("000001"), QStringLiteral("DEPOIS"), QStringLiteral("2"), 1);
    lancar(l, QStringLiteral("000001"), QDate(2024, 4, 2), 5.0, nulo);
    // opening balance only, with NULL exits
    produto(l, QStringLiteral("000002"), QStringLiteral("ANTERIOR"), QStringLiteral("2"), 2);
    lancar(l, QStringLiteral("000002"), QDate(2024, 1, 5), 7.5, nulo);
    // entries and exits that cancel out within the period
    produto(l, QStringLiteral("000003"), QStringLiteral("ZERADO"), QStringLiteral("10"), 3, 12);
    lancar(l, QStringLiteral("000003"), QDate(2024, 3, 1), 4.0, 0.0);
    lancar(l, QStringLiteral("000003"), QDate(2024, 3, 31), 0.0, 4.0);
    // a group code with no group row, and a NULL group
    produto(l, QStringLiteral("000004"), QStringLiteral("SEM GRUPO"), QStringLiteral("7"), 4, 40);
    lancar(l, QStringLiteral("000004"), QDate(2024, 3, 15), 1.1, 0.3);
    produto(l, QStringLiteral("000005"), QStringLiteral("NULO"),
            QVariant(QMetaType(QMetaType::QString)), 5, QVariant(QMetaType(QMetaType::Int)));
    lancar(l, QStringLiteral("000005"), QDate(2023, 12, 31), 2.0, nulo);
    // rows whose sums are all zero, a row with no date, a product without rows
    produto(l, QStringLiteral("000006"), QStringLiteral("NADA"), QStringLiteral("2"), 6);
    lancar(l, QStringLiteral("000006"), QDate(2024, 2, 1), 0.0, 0.0);
    lancar(l, QStringLiteral("000006"), QVariant(QMetaType(QMetaType::QDate)), 3.0, nulo);
    produto(l, QStringLiteral("000007"), QStringLiteral("SEM LINHAS"), QStringLiteral("2"), 7);
    // two product rows with one code: the join counts the ledger twice
    produto(l, QStringLiteral("000008"), QStringLiteral("DUPLO"), QStringLiteral("10"), 8, 12);
    produto(l, QStringLiteral("000008"), QStringLiteral("DUPLO"), QStringLiteral("10"), 8, 12);
    lancar(l, QStringLiteral("000008"), QDate(2024, 3, 10), 6.0, nulo);
    // a ledger code with no product, and a negative balance
    lancar(l, QStringLiteral("999999"), QDate(2024, 3, 10), 6.0, nulo);
    produto(l, QStringLiteral("000009"), QStringLiteral("NEGATIVO"), QStringLiteral("10"), 9, 0);
    lancar(l, QStringLiteral("000009"), QDate(2024, 3, 20), nulo, 12.25);
}

} // namespace

TEST(SomasLedger, BalanceteIgualAoDaJuncaoDiretaNosCasosDeBorda)
{
    BancoTeste banco;
    data::TLogon &l = banco.logon();
    ledgerDeBorda(l);
    const QDate d1(2024, 3, 1);
    for (const int grupo : {0, 2, 10, 7, 99})
        compararBalancetes(l, d1, QDate(2024, 3, 31), grupo);
    compararBalancetes(l, QDate(2024, 3, 31), QDate(2024, 3, 31), 0);
    compararBalancetes(l, QDate(2023, 1, 1), QDate(2024, 12, 31), 0);

    data::Consulta q;
    data::AbrirBalanceteMensal(l, &q, d1.startOfDay(), QDate(2024, 3, 31).startOfDay(), 0);
    QStringList nomes;
    for (const QSqlRecord &r : q.linhas())
        nomes << r.value(QStringLiteral("NOME")).toString();
    // Group 10 sorts before 2 (text order), NULL group first; the duplicate is one row.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("NULO"), QStringLiteral("DUPLO"),
                                  QStringLiteral("NEGATIVO"), QStringLiteral("ZERADO"),
                                  QStringLiteral("ANTERIOR"), QStringLiteral("SEM GRUPO")}));
}

// A generated ledger of fractional quantities over two years (suppliers 0 to 5, none with a
// row), compared over several periods.
TEST(SomasLedger, BalanceteIgualAoDaJuncaoDiretaNumLedgerGerado)
{
    BancoTeste banco;
    data::TLogon &l = banco.logon();
    std::mt19937 sorteio(7);
    std::uniform_int_distribution<int> grupo(1, 12);
    std::uniform_int_distribution<int> qual(1, 400);
    std::uniform_int_distribution<int> dia(0, 730);
    std::uniform_int_distribution<int> decimos(0, 2000);
    l.IniciarTransacao();
    for (int g = 1; g <= 10; ++g)
        l.Executar(
            QStringLiteral("insert into tipos (id, codigo, nome) values (:I, :I, :N)"),
            {{QStringLiteral("I"), g}, {QStringLiteral("N"), QStringLiteral("GRUPO %1").arg(g)}});
    for (int p = 1; p <= 380; ++p)
        produto(l, QStringLiteral("%1").arg(p, 6, 10, QLatin1Char('0')),
                QStringLiteral("PRODUTO %1").arg(p % 97, 3, 10, QLatin1Char('0')),
                QString::number(grupo(sorteio)), decimos(sorteio) / 7.0, p % 6);
    for (int m = 0; m < 20000; ++m) {
        const bool entrada = decimos(sorteio) % 2 == 0;
        const double quantidade = decimos(sorteio) / 10.0;
        lancar(l, QStringLiteral("%1").arg(qual(sorteio), 6, 10, QLatin1Char('0')),
               QDate(2023, 1, 1).addDays(dia(sorteio)), entrada ? QVariant(quantidade) : nulo,
               entrada ? nulo : QVariant(quantidade));
    }
    l.ConfirmarTransacao();

    compararBalancetes(l, QDate(2024, 3, 1), QDate(2024, 3, 31), 0);
    compararBalancetes(l, QDate(2024, 3, 1), QDate(2024, 3, 31), 7);
    compararBalancetes(l, QDate(2023, 1, 1), QDate(2023, 1, 1), 0);
    compararBalancetes(l, QDate(2024, 1, 1), QDate(2024, 12, 31), 0);
    compararBalancetes(l, QDate(2025, 6, 1), QDate(2025, 6, 30), 3);
    compararInventarios(l, QDate(2024, 3, 31), 0);
    compararInventarios(l, QDate(2023, 6, 30), 4);
    compararContagens(l, 0, true, false);
    compararPorFornecedor(l, QDate(2024, 3, 1), QDate(2024, 3, 31), 0);
    compararPorFornecedor(l, QDate(2024, 3, 1), QDate(2024, 3, 31), 4);
    compararPorFornecedor(l, QDate(2023, 1, 1), QDate(2023, 1, 1), 0);
}

// The balance by supplier over the edge-case ledger: suppliers in numeric order, NULL first, a
// supplier without a row keeps its code with a NULL name.
TEST(SomasLedger, PorFornecedorIgualAoDaJuncaoDiretaNosCasosDeBorda)
{
    BancoTeste banco;
    data::TLogon &l = banco.logon();
    ledgerDeBorda(l);
    const QDate d1(2024, 3, 1);
    for (const int fornecedor : {0, 3, 12, 40, 99})
        compararPorFornecedor(l, d1, QDate(2024, 3, 31), fornecedor);
    compararPorFornecedor(l, QDate(2024, 3, 31), QDate(2024, 3, 31), 0);
    compararPorFornecedor(l, QDate(2023, 1, 1), QDate(2024, 12, 31), 0);

    data::Consulta q;
    data::AbrirBalanceteFornecedor(l, &q, d1.startOfDay(), QDate(2024, 3, 31).startOfDay(), 0);
    QStringList linhas;
    for (const QSqlRecord &r : q.linhas())
        linhas << (r.isNull(QStringLiteral("FORNECEDOR"))
                       ? QStringLiteral("NULL")
                       : r.value(QStringLiteral("FORNECEDOR")).toString()) +
                      QLatin1Char(' ') + r.value(QStringLiteral("NOME")).toString();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("NULL NULO"), QStringLiteral("0 NEGATIVO"),
                                   QStringLiteral("3 ANTERIOR"), QStringLiteral("12 DUPLO"),
                                   QStringLiteral("12 ZERADO"), QStringLiteral("40 SEM GRUPO")}));
}

// Inventory and count sheet: every product of the group, also those without ledger rows.
TEST(SomasLedger, InventarioEContagemIguaisAJuncaoDireta)
{
    BancoTeste banco;
    data::TLogon &l = banco.logon();
    ledgerDeBorda(l);
    for (const int grupo : {0, 2, 10, 7, 99})
        for (const QDate &dia : {QDate(2024, 3, 31), QDate(2024, 1, 4), QDate(2030, 1, 1)})
            compararInventarios(l, dia, grupo);
    for (const int grupo : {0, 2, 10})
        for (const bool comSaldo : {false, true})
            for (const bool porCodigo : {false, true})
                compararContagens(l, grupo, comSaldo, porCodigo);
}
