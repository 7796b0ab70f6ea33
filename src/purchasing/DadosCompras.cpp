/*
 * Gathers what a printed purchase order needs through separate queries for the company, the order
 * header, its supplier and its items; a row that is not found leaves those fields at their
 * defaults. TotaisImpressao::somar accumulates the totals one item at a time, and the summary
 * values pass through ValorFixo.
 */
#include "purchasing/DadosCompras.h"

#include "data/Logon.h"

namespace compras {

DadosImpressaoPedido LerPedidoImpressao(data::TLogon &logon, int codigoPedido)
{
    DadosImpressaoPedido d;
    // Only the first company row is used.
    const data::Consulta empresa = logon.Consultar(QStringLiteral("select first 1 * from empresa"));
    if (!empresa.vazia()) {
        d.Empresa.Nome = empresa.texto(QStringLiteral("EMPRESA")).trimmed();
        d.Empresa.Endereco = empresa.texto(QStringLiteral("ENDERECO")).trimmed();
        d.Empresa.Cidade = empresa.texto(QStringLiteral("CIDADE")).trimmed();
        d.Empresa.Estado = empresa.texto(QStringLiteral("ESTADO")).trimmed();
        d.Empresa.Cnpj = empresa.texto(QStringLiteral("CNPJ")).trimmed();
        d.Empresa.IEstadual = empresa.texto(QStringLiteral("IESTADUAL")).trimmed();
    }
    const data::Consulta pedido =
        logon.Consultar(QStringLiteral("select first 1 * from compras where codigo = :CODIGO"),
                        {{QStringLiteral("codigo"), codigoPedido}});
    // When no order is found this stays 0, and the supplier query then looks up code 0.
    int fornecedor = 0;
    if (!pedido.vazia()) {
        d.Codigo = pedido.inteiro(QStringLiteral("CODIGO"));
        d.Data = pedido.data(QStringLiteral("DATA"));
        d.Entrega = pedido.data(QStringLiteral("ENTREGA"));
        d.Prazo = pedido.texto(QStringLiteral("PRAZO")).trimmed();
        d.Obs = pedido.texto(QStringLiteral("OBS")).trimmed();
        fornecedor = pedido.inteiro(QStringLiteral("FORNE"));
    }
    const data::Consulta forn =
        logon.Consultar(QStringLiteral("select first 1 * from fornecedor where codigo = :CODIGO"),
                        {{QStringLiteral("codigo"), fornecedor}});
    if (!forn.vazia()) {
        d.FornecedorNome = forn.texto(QStringLiteral("NOME")).trimmed();
        d.FornecedorEndereco = forn.texto(QStringLiteral("ENDERECO")).trimmed();
        d.FornecedorCidade = forn.texto(QStringLiteral("CIDADE")).trimmed();
        d.FornecedorEstado = forn.texto(QStringLiteral("ESTADO")).trimmed();
        d.FornecedorCnpj = forn.texto(QStringLiteral("CNPJ")).trimmed();
        d.FornecedorIE = forn.texto(QStringLiteral("ESTADUAL")).trimmed();
    }
    const data::Consulta itens =
        logon.Consultar(QStringLiteral("select i.codigo, coalesce(p.nome, '') as nome,\n"
                                       "       coalesce(i.quant, 0) as quant,\n"
                                       "       coalesce(i.custo, 0) as custo,\n"
                                       "       coalesce(i.icm, 0) as icm,\n"
                                       "       coalesce(i.ipi, 0) as ipi\n"
                                       "from compped i\n"
                                       "left join produtos p on p.codigo = i.codigo\n"
                                       "where i.codped = :PEDIDO\n"
                                       "order by p.nome, i.codigo"),
                        {{QStringLiteral("pedido"), codigoPedido}});
    // Codes are cut to 14 characters and names to 35; a missing product or value comes back as an
    // empty name or 0 through coalesce.
    for (const QSqlRecord &r : itens.linhas())
        d.Itens.push_back({r.value(QStringLiteral("CODIGO")).toString().trimmed().left(14),
                           r.value(QStringLiteral("NOME")).toString().trimmed().left(35),
                           r.value(QStringLiteral("QUANT")).toDouble(),
                           r.value(QStringLiteral("CUSTO")).toDouble(),
                           r.value(QStringLiteral("ICM")).toInt(),
                           r.value(QStringLiteral("IPI")).toInt()});
    return d;
}

void TotaisImpressao::somar(const ItemImpressao &item)
{
    // For example, 3 units at 10.00 with IPI 5 and ICM 18 add 30.00 to Subtotal, 1.50 to IPI and
    // 5.40 to ICMS; the taxes are kept apart from Subtotal.
    const double total = item.Quant * item.Custo;
    Subtotal += total;
    IPI += item.Ipi / 100.0 * total;
    ICMS += total * item.Icm / 100.0;
}

relatorios::ValorFixo ValorUnitarioResumo(double valor)
{
    return relatorios::ValorFixo::deDouble(valor);
}

relatorios::ValorFixo ValorLinhaResumo(double entrada, double valor)
{
    // The unit value is passed through ValorFixo and back before multiplying, so the line is based
    // on the converted unit price, not the raw double.
    return relatorios::ValorFixo::deDouble(entrada * ValorUnitarioResumo(valor).paraDouble());
}

} // namespace compras
