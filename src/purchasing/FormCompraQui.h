#pragma once

#include "purchasing/DadosCompras.h"
#include "reports/engine/Relatorio.h"

namespace compras {

// The purchase order document sent to the supplier: banner, company and supplier sections,
// the striped item lines and the totals.
class TFormCompraQui
{
public:
    explicit TFormCompraQui(DadosImpressaoPedido dados);
    TFormCompraQui(const TFormCompraQui &) = delete;
    TFormCompraQui &operator=(const TFormCompraQui &) = delete;

    relatorio::Documento Gerar();
    // The sums the last generation printed.
    const TotaisImpressao &totais() const { return FTotais; }

private:
    void montarTitulo();
    void montarItens();
    void montarResumo();

    DadosImpressaoPedido FDados;
    relatorio::Relatorio FRelatorio;
    relatorio::TabelaMemoria FItens;
    TotaisImpressao FTotais;
};

} // namespace compras
