#pragma once

#include "reports/DadosConsulta.h"
#include "reports/engine/Relatorio.h"

namespace data {
class Consulta;
}

namespace relatorios {

// Report form of the general product listing: code, name and unit of every product, grouped
// by product group.
class TFormLGeral
{
public:
    TFormLGeral();
    TFormLGeral(const TFormLGeral &) = delete;
    TFormLGeral &operator=(const TFormLGeral &) = delete;

    // Raises ErroDados when a dataset is missing; both must stay open until the report is
    // laid out.
    void Configurar(const data::Consulta *AProdutos, const data::Consulta *AEmpresa);
    relatorio::Documento Gerar();

private:
    relatorio::Relatorio FRelatorio;
    DadosConsulta FProdutos;
    DadosConsulta FEmpresa;
};

} // namespace relatorios
