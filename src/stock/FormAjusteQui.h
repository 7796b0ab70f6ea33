#pragma once

#include "reports/DadosConsulta.h"
#include "reports/engine/Dados.h"
#include "reports/engine/Relatorio.h"
#include "stock/Contagem.h"

namespace data {
class Consulta;
}

namespace estoque {

// The stock adjusted from a count: per product the balance, what was counted, the difference
// and its value at average cost, with the totals.
class TFormAjusteQui
{
public:
    TFormAjusteQui();
    TFormAjusteQui(const TFormAjusteQui &) = delete;
    TFormAjusteQui &operator=(const TFormAjusteQui &) = delete;

    void Configurar(const ResultadoAjuste &AResultado, const CabecalhoContagem &ACabecalho,
                    const data::Consulta *AEmpresa);
    relatorio::Documento Gerar();

private:
    relatorio::Relatorio FRelatorio;
    relatorio::TabelaMemoria FLinhas;
    relatorios::DadosConsulta FEmpresa;
};

} // namespace estoque
