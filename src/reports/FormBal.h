#pragma once

#include "reports/DadosConsulta.h"
#include "reports/ValorFixo.h"
#include "reports/engine/Relatorio.h"

namespace data {
class Consulta;
}

namespace relatorios {

// The monthly balance and the balance by supplier are one report grouped two ways: by product
// group (with the opening balance column) or by the product's supplier.
enum class AgrupamentoBalancete { Grupo, Fornecedor };

// Report form of the monthly stock balance: per product the balance before the period, the
// entries and exits in it, the closing balance and its value at the current cost, with
// totals per group and a grand total.
class TFormBal
{
public:
    TFormBal() : TFormBal(AgrupamentoBalancete::Grupo) {}
    TFormBal(const TFormBal &) = delete;
    TFormBal &operator=(const TFormBal &) = delete;

    // Raises ErroDados when the balance query is missing or closed, or the company query is
    // missing, closed or empty. Both must stay open until the report is laid out.
    void Configurar(const data::Consulta *AProdutos, const data::Consulta *AEmpresa,
                    const QString &APeriodo);
    relatorio::Documento Gerar();

    relatorio::Relatorio &relatorio() { return FRelatorio; }

    // Running totals of the last generation.
    double FTotalEntradas = 0;
    double FTotalSaidas = 0;
    ValorFixo FTotalGrupo;
    ValorFixo FTotalGeral;

protected:
    explicit TFormBal(AgrupamentoBalancete agrupamento);

private:
    void montar();

    AgrupamentoBalancete FAgrupamento;
    relatorio::Relatorio FRelatorio;
    DadosConsulta FProdutos;
    DadosConsulta FEmpresa;
};

// Report form of the balance by supplier: the monthly balance without the opening column,
// grouped by supplier, on A4.
class TFormBalFor : public TFormBal
{
public:
    TFormBalFor() : TFormBal(AgrupamentoBalancete::Fornecedor) {}

    // The supplier's value total is the group's.
    const ValorFixo &FTotalFornecedor = FTotalGrupo;
};

} // namespace relatorios
