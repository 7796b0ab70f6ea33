#pragma once

#include "FixtureBalancete.h"

namespace relatorios::teste {

// Products for the stock-take and price reports, clock at 20/03/2024. Group 1 MERCEARIA,
// group 3 BEBIDAS, no row for group 9:
// - 000010 ARROZ (group 1): 10 in on 01/03, 3 out today; MEDIO 4, CUSTO 5, VALOR 7,5
// - 000011 FEIJAO (group 1): no movement at all
// - 000012 CAFE (group 1): 2 in back in 1900, before the everyday balance's window
// - 000020 AGUA (group 3): 1 out on 05/03 (negative); VALOR 1234,5
// - 000030 GUARDANAPO (group 9, no group row)
inline void ProdutosInventario(Estoque &e)
{
    const auto produto = [&e](const char *codigo, const char *nome, const char *classe,
                              double medio, double custo, double valor, int fornecedor,
                              const char *local) {
        e.l().Executar(
            QStringLiteral("insert into produtos (id, codigo, nome, classe, medio, custo, valor, "
                           "fornecedor, unidade, locacao, minimo, referencia) values "
                           "(gen_id(produto, 1), :C, :N, :K, :M, :CU, :V, :F, 'UN', :L, 2, :R)"),
            {{QStringLiteral("C"), QString::fromLatin1(codigo)},
             {QStringLiteral("N"), QString::fromLatin1(nome)},
             {QStringLiteral("K"), QString::fromLatin1(classe)},
             {QStringLiteral("M"), medio},
             {QStringLiteral("CU"), custo},
             {QStringLiteral("V"), valor},
             {QStringLiteral("F"), fornecedor},
             {QStringLiteral("L"), QString::fromLatin1(local)},
             {QStringLiteral("R"), QStringLiteral("REF-") + QString::fromLatin1(codigo)}});
    };
    e.empresa();
    e.grupo(1, QStringLiteral("MERCEARIA"));
    e.grupo(3, QStringLiteral("BEBIDAS"));
    produto("000010", "ARROZ", "1", 4, 5, 7.5, 12, "A-01");
    produto("000011", "FEIJAO", "1", 6, 6.5, 9, 0, "A-02");
    produto("000012", "CAFE", "1", 10, 11, 15, 0, "A-03");
    produto("000020", "AGUA", "3", 0.8, 1, 1234.5, 7, "G-01");
    produto("000030", "GUARDANAPO", "9", 0.1, 0.1, 0.2, 0, "");
    e.movimento(QStringLiteral("000010"), QDate(2024, 3, 1), 10, 0);
    e.movimento(QStringLiteral("000010"), QDate(2024, 3, 20), 0, 3);
    e.movimento(QStringLiteral("000012"), QDate(1900, 6, 1), 2, 0);
    e.movimento(QStringLiteral("000020"), QDate(2024, 3, 5), 0, 1);
}

// Kit PIZZA: 0,25 x 000001 (cost 1,50), 0,0125 x 000002 (cost 48,00), 1 x 000009 (deleted
// since); kit SUCO without components.
inline void KitsFicha(Estoque &e)
{
    e.empresa();
    e.produto(QStringLiteral("000001"), QStringLiteral("FARINHA DE TRIGO"), QStringLiteral("1"),
              1.5);
    e.produto(QStringLiteral("000002"), QStringLiteral("MUSSARELA"), QStringLiteral("1"), 48);
    e.l().Executar(QStringLiteral("insert into kitmaster (codigo, nome, valot) "
                                  "values ('PIZZA', 'PIZZA MUSSARELA', 39.9)"));
    e.l().Executar(QStringLiteral("insert into kitmaster (codigo, nome) "
                                  "values ('SUCO', 'SUCO DE LARANJA')"));
    const std::tuple<const char *, const char *, double> itens[] = {
        {"000001", "FARINHA DE TRIGO", 0.25},
        {"000002", "MUSSARELA", 0.0125},
        {"000009", "MOLHO ESPECIAL", 1}};
    for (const auto &[produto, nome, quant] : itens)
        e.l().Executar(QStringLiteral("insert into kitprod (codigo, codprod, nome, quant) "
                                      "values ('PIZZA', :P, :N, :Q)"),
                       {{QStringLiteral("P"), QString::fromLatin1(produto)},
                        {QStringLiteral("N"), QString::fromLatin1(nome)},
                        {QStringLiteral("Q"), quant}});
}

} // namespace relatorios::teste
