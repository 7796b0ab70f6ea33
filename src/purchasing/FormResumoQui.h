#pragma once

#include "reports/DadosConsulta.h"
#include "reports/ValorFixo.h"
#include "reports/engine/Relatorio.h"

namespace data {
class Consulta;
}

namespace compras {

// "RESUMO DE COMPRAS": every ledger entry of a period grouped by day, with day totals and a
// grand total kept in fixed point.
class TFormResumoQui
{
public:
    TFormResumoQui();
    TFormResumoQui(const TFormResumoQui &) = delete;
    TFormResumoQui &operator=(const TFormResumoQui &) = delete;

    // Raises when the dataset is missing or closed; a blank company prints
    // "Empresa nao informada".
    void Configurar(const data::Consulta *ACompras, const QString &AEmpresa,
                    const QString &APeriodo);
    relatorio::Documento Gerar();

    relatorios::ValorFixo FTotalDia;
    relatorios::ValorFixo FTotalGeral;

private:
    relatorio::Relatorio FRelatorio;
    relatorios::DadosConsulta FCompras;
};

} // namespace compras
