#pragma once

#include "data/Sessao.h"
#include "reports/ValorFixo.h"

#include <QDate>
#include <QString>

#include <vector>

namespace data {
class TLogon;
}

namespace compras {

// One item of the order printout, as the order screen copies it before printing.
struct ItemImpressao
{
    QString Codigo;
    QString Nome; // at most 35 characters
    double Quant = 0;
    double Custo = 0;
    int Icm = 0;
    int Ipi = 0;
};

// Everything the order printout shows: company, order, supplier and items ordered by product
// name and code. An order or supplier that does not exist leaves its values empty.
struct DadosImpressaoPedido
{
    data::TDadosEmpresa Empresa;
    int Codigo = 0;
    QDate Data;
    QDate Entrega;
    QString Prazo;
    QString Obs;
    QString FornecedorNome;
    QString FornecedorEndereco;
    QString FornecedorCidade;
    QString FornecedorEstado;
    QString FornecedorCnpj;
    QString FornecedorIE;
    std::vector<ItemImpressao> Itens;
};

DadosImpressaoPedido LerPedidoImpressao(data::TLogon &logon, int codigoPedido);

// The printout's running sums: subtotal of the line totals, IPI and ICMS on each line total.
// ICMS is shown but not added to the total.
struct TotaisImpressao
{
    double Subtotal = 0;
    double IPI = 0;
    double ICMS = 0;
    double Total() const { return Subtotal + IPI; }
    void somar(const ItemImpressao &item);
};

// Line value of the purchase summary: ENTRADA x VALOR, the unit value and the product each
// rounded to four decimals.
relatorios::ValorFixo ValorUnitarioResumo(double valor);
relatorios::ValorFixo ValorLinhaResumo(double entrada, double valor);

} // namespace compras
