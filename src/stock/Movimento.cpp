/*
 * Posts a manual stock movement of one product or of a kit inside one transaction that is retried
 * on conflict. ConfirmarMovimento sends a kit code to confirmarKit and any other code to
 * confirmarProduto. Each of them locks the products, reads the ledger balance and passes every
 * line to postarLinha. postarLinha writes the audit line and the ledger row and, on entries, the
 * cost and supplier updates. One Consultas bundle serves every line and every retry of a
 * confirmation.
 */
#include "stock/Movimento.h"

#include "app/Mascara.h"
#include "data/Estoque.h"
#include "data/Logon.h"
#include "data/LogonMovEst.h"
#include "data/Sessao.h"
#include "data/Transacao.h"
#include "stock/RegrasEstoque.h"

namespace estoque {

namespace {

struct Consultas
{
    data::Consulta Saldo{QStringLiteral("Saldo")};
    data::Consulta Empresa{QStringLiteral("Empresa")};
    data::Consulta Itens{QStringLiteral("ItensKit")};
    data::Consulta Log{QStringLiteral("LogMovimento")};
    data::Consulta Gravacao{QStringLiteral("Movimento")};
};

// One product line: the locked product, the unit cost written as VALOR, the quantity and the
// ledger balance read after the lock.
struct LinhaMovimento
{
    // A reference into the map that BloquearProdutosMovEst returns; postarLinha updates Medio and
    // Custo through it, so that map must outlive the line.
    data::ProdutoBloqueado &Produto;
    double Custo = 0;
    double Quantidade = 0;
    double Saldo = 0;
};

double saldoAtual(data::TLogon &logon, Consultas &q, const QString &codigo)
{
    return data::SaldoProdutoMovEst(logon, &q.Saldo, codigo, QString(), false);
}

// Audit line, ledger row and, on entries, average, last cost and supplier. The locked product
// keeps what this transaction wrote, for a later line of the same product.
void postarLinha(data::TLogon &logon, Consultas &q, const DadosMovimento &dados,
                 const LinhaMovimento &l, QStringList &avisos)
{
    data::ProdutoBloqueado &p = l.Produto;
    // On entries the supplier number goes into the ledger row's last field; exits write 0 there
    // and instead check the minimum stock against the balance read before the exit.
    double pedido = 0;
    if (dados.Entrada) {
        pedido = dados.Fornecedor.value_or(0);
    } else {
        const QString aviso = AvisoEstoqueMinimo(p.Minimo, l.Saldo, l.Quantidade);
        if (!aviso.isEmpty())
            avisos << aviso;
    }
    logon.RegistrarLogMovEst(&q.Log,
                             (dados.Entrada ? QStringLiteral("Movimentou Produto Entrada Qt ")
                                            : QStringLiteral("Movimentou Produto Saida Qt ")) +
                                 app::FormatarMascara(l.Quantidade, QStringLiteral("0.000")) +
                                 QLatin1Char(' ') + p.Nome,
                             data::Sessao().UsuarioLogado);
    data::InserirEstFicMovEst(logon, &q.Gravacao, dados.Pagamento, dados.Aplicacao, p.Codigo,
                              dados.Lote, dados.Data.startOfDay(), dados.ClienteNF, dados.Historico,
                              dados.Entrada ? l.Quantidade : 0.0,
                              dados.Entrada ? 0.0 : l.Quantidade, dados.CentroCusto, l.Custo,
                              dados.ClienteNF, pedido);
    if (!dados.Entrada)
        return;
    // With no typed cost the costs stay as they are, and when NovoCustoMedio returns nothing
    // neither the average nor the last cost changes.
    if (dados.Custo) {
        if (const auto medio = NovoCustoMedio(l.Saldo, p.Medio, l.Quantidade, l.Custo)) {
            data::AtualizarProdutoMedioMovEst(logon, &q.Gravacao, p.Codigo, *medio);
            data::AtualizarProdutoCustoMovEst(logon, &q.Gravacao, p.Codigo, l.Custo);
            // Kept in the locked product so that a later line for the same product in this
            // transaction averages from the new values rather than the stored ones.
            p.Medio = *medio;
            p.Custo = l.Custo;
        }
    }
    if (dados.Fornecedor)
        data::AtualizarProdutoFornecedorMovEst(logon, &q.Gravacao, p.Codigo, *dados.Fornecedor);
}

void confirmarKit(data::TLogon &logon, Consultas &q, DadosMovimento dados, ResultadoMovimento &r)
{
    // A kit look-up leaves the supplier field empty: components carry no supplier.
    dados.Fornecedor.reset();
    data::AbrirKitProdutosMovEst(logon, &q.Itens, data::CodigoDoKit(dados.Codigo));
    std::vector<std::pair<QString, double>> componentes;
    std::vector<QString> codigos;
    // All components are gathered first so their products can be locked in one call before any
    // balance is read.
    for (q.Itens.primeiro(); !q.Itens.fim(); q.Itens.proximo()) {
        componentes.emplace_back(q.Itens.texto(QStringLiteral("CODPROD")).trimmed(),
                                 q.Itens.numero(QStringLiteral("QUANT")));
        codigos.push_back(componentes.back().first);
    }
    auto produtos = data::BloquearProdutosMovEst(logon, codigos);
    for (const auto &[componente, porKit] : componentes) {
        const auto p = produtos.find(componente);
        if (p == produtos.end())
            continue; // the component's product was deleted
        const double saldo = saldoAtual(logon, q, componente);
        r.Saldo = saldo;
        postarLinha(logon, q, dados,
                    {p->second, data::CustoExato(p->second.Custo),
                     data::QuantidadeExata(dados.Quantidade * porKit), saldo},
                    r.Avisos);
        ++r.LinhasGravadas;
    }
}

void confirmarProduto(data::TLogon &logon, Consultas &q, const DadosMovimento &dados,
                      ResultadoMovimento &r)
{
    auto produtos = data::BloquearProdutosMovEst(logon, {dados.Codigo});
    const double quantidade = data::QuantidadeExata(dados.Quantidade);
    const double saldo = saldoAtual(logon, q, dados.Codigo);
    r.Saldo = saldo;
    // The exit check runs before the existence check, so a blocked exit of a product that is not
    // found reports SaidaSuperiorAoEstoque.
    if (!dados.Entrada &&
        SaidaRecusada(data::EmpresaBloqueiaSaldoNegativo(logon, &q.Empresa), saldo, quantidade)) {
        r.Motivo = Recusa::SaidaSuperiorAoEstoque;
        return;
    }
    if (produtos.empty()) {
        r.Motivo = Recusa::ProdutoNaoLocalizado;
        return;
    }
    postarLinha(
        logon, q, dados,
        {produtos.begin()->second, data::CustoExato(dados.Custo.value_or(0)), quantidade, saldo},
        r.Avisos);
    ++r.LinhasGravadas;
}

} // namespace

ResultadoMovimento ConfirmarMovimento(data::TLogon &logon, const DadosMovimento &dados)
{
    ResultadoMovimento r;
    Consultas q;
    data::ExecutarRepetindoEmConflito(logon, [&] {
        // Cleared at each attempt so that a retry does not keep lines or warnings counted by an
        // attempt that was rolled back.
        r = ResultadoMovimento();
        if (data::EReferenciaKit(dados.Codigo))
            confirmarKit(logon, q, dados, r);
        else
            confirmarProduto(logon, q, dados, r);
    });
    return r;
}

} // namespace estoque
