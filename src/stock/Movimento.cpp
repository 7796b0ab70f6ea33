#include "stock/Movimento.h"

#include "app/Mascara.h"
#include "app/Utilidades.h"
#include "data/Estoque.h"
#include "data/Logon.h"
#include "data/LogonMovEst.h"
#include "data/Sessao.h"
#include "data/Transacao.h"
#include "stock/RegrasEstoque.h"

#include <set>

namespace estoque {

namespace {

struct Consultas
{
    data::Consulta Produto{QStringLiteral("Produto")};
    data::Consulta Saldo{QStringLiteral("Saldo")};
    data::Consulta Empresa{QStringLiteral("Empresa")};
    data::Consulta Itens{QStringLiteral("ItensKit")};
    data::Consulta Log{QStringLiteral("LogMovimento")};
    data::Consulta Gravacao{QStringLiteral("Movimento")};
};

// Locks the product row for the rest of the transaction and reads it (empty: no such product).
void bloquear(data::TLogon &logon, Consultas &q, const QString &codigo)
{
    data::AbrirProdutoBloqueadoMovEst(logon, &q.Produto, codigo);
}

double saldoAtual(data::TLogon &logon, Consultas &q, const QString &codigo)
{
    return data::SaldoProdutoMovEst(logon, &q.Saldo, codigo, QString(), false);
}

// One product line: audit line, ledger row and, on entries, average, last cost and supplier.
// `l.Saldo` and `l.Medio` were read after the product's lock.
void postarLinha(data::TLogon &logon, Consultas &q, const DadosMovimento &dados,
                 const LinhaMovimento &l, QStringList &avisos)
{
    const double centro = NumeroDigitado(dados.CentroCusto);
    double pedido = 0;
    if (dados.Entrada) {
        pedido = NumeroDigitado(dados.Fornecedor);
    } else {
        const QString aviso = AvisoEstoqueMinimo(l.Minimo, l.Saldo, l.Quantidade);
        if (!aviso.isEmpty())
            avisos << aviso;
    }
    logon.RegistrarLogMovEst(&q.Log,
                             (dados.Entrada ? QStringLiteral("Movimentou Produto Entrada Qt ")
                                            : QStringLiteral("Movimentou Produto Saida Qt ")) +
                                 app::FormatarMascara(l.Quantidade, QStringLiteral("0.000")) +
                                 QLatin1Char(' ') + l.Nome,
                             data::Sessao().UsuarioLogado);
    data::InserirEstFicMovEst(logon, &q.Gravacao, dados.Pagamento, dados.Aplicacao, l.Codigo,
                              dados.Lote, dados.Data.startOfDay(), dados.ClienteNF, dados.Historico,
                              dados.Entrada ? l.Quantidade : 0.0,
                              dados.Entrada ? 0.0 : l.Quantidade, centro, l.Custo,
                              NumeroDigitado(dados.ClienteNF), pedido);
    if (!dados.Entrada)
        return;
    if (app::NumeroValido(dados.CustoDigitado) == QLatin1String("S")) {
        if (const auto medio = NovoCustoMedio(l.Saldo, l.Medio, l.Quantidade, l.Custo)) {
            data::AtualizarProdutoMedioMovEst(logon, &q.Gravacao, l.Codigo, *medio);
            data::AtualizarProdutoCustoMovEst(logon, &q.Gravacao, l.Codigo, l.Custo);
        }
    }
    bool fornecedorValido = false;
    const int fornecedor = dados.Fornecedor.trimmed().toInt(&fornecedorValido);
    if (fornecedorValido)
        data::AtualizarProdutoFornecedorMovEst(logon, &q.Gravacao, l.Codigo, fornecedor);
}

// The line of the locked product with its balance as the screen shows it.
LinhaMovimento linhaDoProduto(Consultas &q, double custo, double quantidade, double saldo)
{
    return {q.Produto.texto(QStringLiteral("CODIGO")).trimmed(),
            q.Produto.texto(QStringLiteral("NOME")).trimmed(),
            q.Produto.numero(QStringLiteral("MEDIO")),
            q.Produto.numero(QStringLiteral("MINIMO")),
            custo,
            quantidade,
            SaldoLidoDaTela(SaldoMostrado(saldo))};
}

void confirmarKit(data::TLogon &logon, Consultas &q, DadosMovimento dados, const QString &codigo,
                  double quantidade, ResultadoMovimento &r)
{
    // A kit look-up leaves the supplier field empty: components carry no supplier.
    dados.Fornecedor.clear();
    data::AbrirKitProdutosMovEst(logon, &q.Itens, data::CodigoDoKit(codigo));
    std::vector<std::pair<QString, double>> componentes;
    for (q.Itens.primeiro(); !q.Itens.fim(); q.Itens.proximo())
        componentes.emplace_back(q.Itens.texto(QStringLiteral("CODPROD")).trimmed(),
                                 q.Itens.numero(QStringLiteral("QUANT")));
    // Locked in code order, so two kits that share products never wait on each other in a circle.
    std::set<QString> codigos;
    for (const auto &c : componentes)
        codigos.insert(c.first);
    for (const QString &c : codigos)
        bloquear(logon, q, c);
    for (const auto &[componente, porKit] : componentes) {
        data::AbrirProdutoMovEst(logon, &q.Produto, componente);
        if (q.Produto.vazia())
            continue;
        const double saldo = saldoAtual(logon, q, componente);
        r.Saldo = saldo;
        postarLinha(logon, q, dados,
                    linhaDoProduto(q, q.Produto.numero(QStringLiteral("CUSTO")),
                                   quantidade * porKit, saldo),
                    r.Avisos);
        ++r.LinhasGravadas;
    }
}

void confirmarProduto(data::TLogon &logon, Consultas &q, const DadosMovimento &dados,
                      const QString &codigo, double quantidade, double custo, ResultadoMovimento &r)
{
    bloquear(logon, q, codigo);
    const double saldo = saldoAtual(logon, q, codigo);
    r.Saldo = saldo;
    if (!dados.Entrada && SaidaRecusada(data::EmpresaBloqueiaSaldoNegativo(logon, &q.Empresa),
                                        SaldoLidoDaTela(SaldoMostrado(saldo)), quantidade)) {
        r.Motivo = Recusa::SaidaSuperiorAoEstoque;
        return;
    }
    if (q.Produto.vazia()) {
        r.Motivo = Recusa::ProdutoNaoLocalizado;
        return;
    }
    LinhaMovimento l = linhaDoProduto(q, custo, quantidade, saldo);
    l.Codigo = codigo;
    postarLinha(logon, q, dados, l, r.Avisos);
    ++r.LinhasGravadas;
}

} // namespace

ResultadoMovimento ConfirmarMovimento(data::TLogon &logon, const DadosMovimento &dados,
                                      const QString &codigo, double quantidade, double custo)
{
    ResultadoMovimento r;
    Consultas q;
    data::ExecutarEmTransacao(logon, [&] {
        r = ResultadoMovimento();
        if (data::EReferenciaKit(codigo))
            confirmarKit(logon, q, dados, codigo, quantidade, r);
        else
            confirmarProduto(logon, q, dados, codigo, quantidade, custo, r);
    });
    return r;
}

} // namespace estoque
