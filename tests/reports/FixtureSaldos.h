#pragma once

#include "FixtureBalancete.h"

namespace relatorios::teste {

// The balance ledger with suppliers, cost centres and clients, for the balances by supplier,
// by cost centre and by client (period 01/03/2024 to 20/03/2024):
// - suppliers: 12 DISTRIBUIDORA SUL has a row, 3 (of "000003") has none, the rest 0;
//   "000005" has a name longer than 35 characters; "000002" only an opening balance;
// - cost centres 3 COZINHA and 5 BAR; "000001" leaves to both (3 on 20/03, 2 on 05/03), a
//   correction of -1 to centre 3 that the centre report ignores; "000003" leaves to centre 99,
//   which has no row, and "000005" without a centre;
// - client 7 PADARIA CENTRAL: the two exits of "000001", the correction, a return of
//   "000002" on 05/03 and an exit of "000099", a product deleted since; client 8 has no row
//   in the period. Sales price 4,00 and average cost 2,20 for "000001", no average cost for
//   the others.
inline void LedgerSaldos(Estoque &e)
{
    e.ledgerBalancete();
    e.l().Executar(QStringLiteral("insert into fornecedor (id, codigo, nome) "
                                  "values (gen_id(fornecedor, 1), 12, 'DISTRIBUIDORA SUL')"));
    e.l().Executar(QStringLiteral("update produtos set nome = 'QUEIJO MUSSARELA FATIADO KG PECA "
                                  "INTEIRA' where codigo = '000005'"));
    e.l().Executar(QStringLiteral("update produtos set referencia = 'REF-COLA', valor = 4, "
                                  "medio = 2.2, unidade = 'UN', locacao = 'A1' "
                                  "where codigo = '000001'"));
    e.l().Executar(QStringLiteral("update produtos set referencia = 'LT-1L', unidade = 'LT', "
                                  "locacao = 'B2', valor = 1.8 where codigo = '000002'"));
    for (const auto &[codigo, nome] :
         {std::pair{3, QStringLiteral("COZINHA")}, std::pair{5, QStringLiteral("BAR")}})
        e.l().Executar(QStringLiteral("insert into genero (id, codigo, genero) "
                                      "values (gen_id(genero, 1), :C, :N)"),
                       {{QStringLiteral("C"), codigo}, {QStringLiteral("N"), nome}});
    for (const auto &[codigo, nome] : {std::pair{7, QStringLiteral("PADARIA CENTRAL")},
                                       std::pair{8, QStringLiteral("RESTAURANTE SABOR")}})
        e.l().Executar(QStringLiteral("insert into clientes (id, codigo, nome) "
                                      "values (gen_id(clientes, 1), :C, :N)"),
                       {{QStringLiteral("C"), codigo}, {QStringLiteral("N"), nome}});
    e.l().Executar(QStringLiteral("update estfic set ccusto = 3, cliente = 7, historico = 'VENDA' "
                                  "where codigo = '000001' and saida is not null"));
    e.l().Executar(QStringLiteral("update estfic set ccusto = 99 where codigo = '000003' "
                                  "and saida is not null"));
    e.l().Executar(QStringLiteral("update estfic set ccusto = 5 where codigo = '000006' "
                                  "and saida is not null"));
    const struct
    {
        const char *codigo;
        QDate data;
        QVariant entrada;
        QVariant saida;
        int ccusto;
        const char *historico;
    } linhas[] = {
        {"000001", QDate(2024, 3, 5), {}, 2.0, 5, "REQUISICAO BAR"},
        {"000001", QDate(2024, 3, 15), {}, -1.0, 3, "CORRECAO"},
        {"000002", QDate(2024, 3, 5), 2.0, {}, 0, "DEVOLUCAO"},
        {"000099", QDate(2024, 3, 15), {}, 1.0, 3, "PRODUTO EXCLUIDO"},
    };
    for (const auto &l : linhas)
        e.l().Executar(
            QStringLiteral("insert into estfic (id, codigo, data, entrada, saida, ccusto, cliente, "
                           "historico) values (gen_id(estfic, 1), :C, :D, :E, :S, :G, 7, :H)"),
            {{QStringLiteral("C"), QString::fromLatin1(l.codigo)},
             {QStringLiteral("D"), l.data},
             {QStringLiteral("E"),
              l.entrada.isValid() ? l.entrada : QVariant(QMetaType(QMetaType::Double))},
             {QStringLiteral("S"),
              l.saida.isValid() ? l.saida : QVariant(QMetaType(QMetaType::Double))},
             {QStringLiteral("G"), l.ccusto},
             {QStringLiteral("H"), QString::fromLatin1(l.historico)}});
}

} // namespace relatorios::teste
