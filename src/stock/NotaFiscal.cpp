#include "stock/NotaFiscal.h"

#include "app/Mascara.h"
#include "app/Utilidades.h"
#include "data/Logon.h"
#include "data/LogonMovEst.h"
#include "data/LogonNotas.h"
#include "data/Transacao.h"
#include "stock/RegrasEstoque.h"

namespace estoque {

LinhaNota MontarLinhaNota(const QString &codigo, const QString &nome, double quantidade,
                          double custo, double venda)
{
    LinhaNota l;
    l.Codigo = codigo;
    l.Nome = nome;
    l.Qtde = app::FormatarMascara(quantidade, QStringLiteral("0.###"));
    l.Custo = app::FormatarMascara(custo, QStringLiteral("0.00"));
    l.Venda = app::FormatarMascara(venda, QStringLiteral("0.00"));
    l.Total = app::FormatarMascara(quantidade * custo, QStringLiteral("0.00"));
    return l;
}

ValoresLinha LerLinhaNota(const LinhaNota &linha)
{
    return {NumeroDigitado(linha.Qtde), NumeroDigitado(linha.Custo), NumeroDigitado(linha.Venda)};
}

bool ItensNota::remover(int indice)
{
    if (indice < 0 || indice >= quantidade() || FLinhas[size_t(indice)].Codigo.isEmpty())
        return false;
    FLinhas.erase(FLinhas.begin() + indice);
    return true;
}

double ItensNota::totalCusto() const
{
    double total = 0;
    for (const LinhaNota &l : FLinhas)
        if (!l.Codigo.isEmpty())
            total += NumeroDigitado(l.Total);
    return total;
}

QString ItensNota::textoTotalCusto() const
{
    return app::FormatarAlinhado(QStringLiteral("#0.00"), 12, totalCusto());
}

double CustoComIPI(double custo, double ipi)
{
    return ipi != 0 ? custo * (1 + ipi / 100) : custo;
}

PedidoImportado ImportarPedido(data::TLogon &logon, int codigoPedido)
{
    PedidoImportado p;
    data::Consulta compra(QStringLiteral("Compra"));
    data::AbrirCompraNFEntrada(logon, &compra, codigoPedido);
    if (compra.vazia())
        return p;
    p.Encontrado = true;
    p.Fornecedor = compra.inteiro(QStringLiteral("FORNE"));
    p.Aplicacao = compra.texto(QStringLiteral("APLICACAO"));
    p.Pagamento = compra.texto(QStringLiteral("PAGAMENTO"));
    data::Consulta itens(QStringLiteral("ItensCompra"));
    data::Consulta produto(QStringLiteral("Produto"));
    data::AbrirItensCompraNFEntrada(logon, &itens, codigoPedido);
    for (itens.primeiro(); !itens.fim(); itens.proximo()) {
        const QString codigo = itens.texto(QStringLiteral("CODIGO")).trimmed();
        data::AbrirProdutoNFEntrada(logon, &produto, codigo);
        const double venda = produto.vazia() ? 0.0 : produto.numero(QStringLiteral("VALOR"));
        p.Linhas.push_back(MontarLinhaNota(
            codigo, itens.texto(QStringLiteral("NOME")).trimmed(),
            itens.numero(QStringLiteral("QUANT")),
            CustoComIPI(itens.numero(QStringLiteral("CUSTO")), itens.numero(QStringLiteral("IPI"))),
            venda));
    }
    return p;
}

QString HistoricoNota(const QString &notaFiscal, const QString &observacao)
{
    return QStringLiteral("NF:") + notaFiscal.trimmed() + QStringLiteral(" OBS:") + observacao;
}

ProdutoTravado TravarProdutoEntrada(data::TLogon &logon, data::Consulta &consulta,
                                    const QString &codigo)
{
    ProdutoTravado p;
    // Another workstation booking the same product: wait for it, then read what it wrote.
    data::AbrirProdutoBloqueadoMovEst(logon, &consulta, codigo);
    if (!consulta.vazia())
        p.Medio = consulta.numero(QStringLiteral("MEDIO"));
    p.Saldo = data::SaldoProdutoMovEst(logon, &consulta, codigo, QString(), false);
    return p;
}

void ConfirmarNFEntrada(data::TLogon &logon, const CabecalhoNFEntrada &cabecalho,
                        const std::vector<LinhaNota> &linhas)
{
    const QString historico = HistoricoNota(cabecalho.NotaFiscal, cabecalho.Observacao);
    data::Consulta leitura(QStringLiteral("ProdutoNF"));
    data::Consulta gravacao(QStringLiteral("EntradaNF"));
    data::ExecutarEmTransacao(logon, [&] {
        for (const LinhaNota &l : linhas) {
            if (l.Codigo.isEmpty())
                continue;
            const ValoresLinha v = LerLinhaNota(l);
            const ProdutoTravado p = TravarProdutoEntrada(logon, leitura, l.Codigo);
            // PAGAMENTO takes the field captioned "Aplicacao" and APLICACAO the one captioned
            // "Pagamento": the purchase summary prints them crosswise back under their names.
            data::InserirEntradaNFEstoque(logon, &gravacao, cabecalho.Aplicacao,
                                          cabecalho.Pagamento, cabecalho.Fornecedor, l.Codigo,
                                          cabecalho.Data.startOfDay(), cabecalho.NotaFiscal,
                                          historico, v.Quantidade, v.Custo, cabecalho.Fornecedor);
            const double medio =
                NovoCustoMedio(p.Saldo, p.Medio, v.Quantidade, v.Custo).value_or(v.Custo);
            data::AtualizarProdutoEntradaNF(logon, &gravacao, l.Codigo, medio, v.Custo, v.Venda);
        }
    });
}

void ConfirmarNFSaida(data::TLogon &logon, const CabecalhoNFSaida &cabecalho,
                      const std::vector<LinhaNota> &linhas)
{
    const QString historico = HistoricoNota(cabecalho.NotaFiscal, cabecalho.Observacao);
    data::Consulta gravacao(QStringLiteral("SaidaNF"));
    data::ExecutarEmTransacao(logon, [&] {
        for (const LinhaNota &l : linhas) {
            if (l.Codigo.isEmpty())
                continue;
            const ValoresLinha v = LerLinhaNota(l);
            data::InserirSaidaNFEstoque(logon, &gravacao, l.Codigo, cabecalho.Data.startOfDay(),
                                        cabecalho.NotaFiscal, historico, v.Quantidade, v.Custo,
                                        cabecalho.Cliente, cabecalho.CentroCusto);
        }
    });
}

} // namespace estoque
