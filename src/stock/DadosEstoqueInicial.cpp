/*
 * Books a product's opening balance. The code is trimmed and the quantity passed through
 * QuantidadeExata once, outside the retried work. Inside the lambda given to
 * ExecutarRepetindoEmConflito the product is locked, its balance is read, the estfic entry row is
 * inserted and, for a registered product, its average and last cost are written.
 */
#include "stock/DadosEstoqueInicial.h"

#include "data/Estoque.h"
#include "data/Logon.h"
#include "data/LogonMovEst.h"
#include "data/Transacao.h"
#include "stock/RegrasEstoque.h"

namespace estoque {

void InserirEstoqueInicial(data::TLogon &logon, const EstoqueInicial &estoque)
{
    const QString codigo = estoque.Codigo.trimmed();
    const double quantidade = data::QuantidadeExata(estoque.Quantidade);
    data::Consulta saldo(QStringLiteral("SaldoInicial"));
    data::Consulta gravacao(QStringLiteral("EstoqueInicial"));
    data::ExecutarRepetindoEmConflito(logon, [&] {
        const auto produtos = data::BloquearProdutosMovEst(logon, {codigo});
        const auto p = produtos.find(codigo);
        // Cost choice: the given CustoUnitario if any, else the locked product's registered Custo,
        // else 0 when the code matches no product.
        const double custo = data::CustoExato(
            estoque.CustoUnitario.value_or(p == produtos.end() ? 0.0 : p->second.Custo));
        // The balance is read before the insert, so b excludes the new row and NovoCustoMedio can
        // weigh b at the old average against the new quantity at its cost.
        const double b = data::SaldoProdutoMovEst(logon, &saldo, codigo, QString(), false);
        logon.Executar(
            QStringLiteral("insert into estfic (id,codigo,data,historico,entrada,valor) values "
                           "(GEN_ID(ESTFIC,1), :CODIGO, :DATA, 'Estoque Inicial', :ENTRADA, "
                           ":VALOR)"),
            {{QStringLiteral("CODIGO"), codigo},
             {QStringLiteral("DATA"), estoque.Data},
             {QStringLiteral("ENTRADA"), quantidade},
             {QStringLiteral("VALOR"), custo}});
        // An unknown code still gets its entry row, but there is no average or cost to update.
        if (p == produtos.end())
            return;
        // When NovoCustoMedio gives no value, the previous average is kept.
        const double medio =
            NovoCustoMedio(b, p->second.Medio, quantidade, custo).value_or(p->second.Medio);
        data::AtualizarProdutoMedioMovEst(logon, &gravacao, codigo, medio);
        data::AtualizarProdutoCustoMovEst(logon, &gravacao, codigo, custo);
    });
}

} // namespace estoque
