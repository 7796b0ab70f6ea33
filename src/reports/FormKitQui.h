#pragma once

#include "reports/DadosConsulta.h"
#include "reports/engine/Relatorio.h"

namespace data {
class Consulta;
}

namespace relatorios {

// Kit listing: every kit with its value and, below it, its components.
class TFormKitQui
{
public:
    TFormKitQui();
    TFormKitQui(const TFormKitQui &) = delete;
    TFormKitQui &operator=(const TFormKitQui &) = delete;

    // AKits: one row per component (KIT_ID, KIT_CODIGO, KIT_NOME, VALOT, CODPROD, NOME, QUANT),
    // a kit without components as one row with CODPROD NULL. Both queries stay open until the
    // report is laid out.
    void Configurar(const data::Consulta *AKits, const data::Consulta *AEmpresa);
    relatorio::Documento Gerar();

private:
    relatorio::Relatorio FRelatorio;
    DadosConsulta FKits;
    DadosConsulta FEmpresa;
};

// Technical sheet of one kit: each component's quantity, current cost and line cost, and the
// cost of the composition.
class TFormFichaTecnicaQui
{
public:
    TFormFichaTecnicaQui();
    TFormFichaTecnicaQui(const TFormFichaTecnicaQui &) = delete;
    TFormFichaTecnicaQui &operator=(const TFormFichaTecnicaQui &) = delete;

    // AItens: CODPROD, NOME, QUANT, CUSTO, EXISTE (0 when the product is gone).
    void Configurar(const data::Consulta *AItens, const data::Consulta *AEmpresa,
                    const QString &ACodigo, const QString &ANome);
    relatorio::Documento Gerar();

    double FTotal = 0; // running total of the last generation

private:
    relatorio::Relatorio FRelatorio;
    DadosConsulta FItens;
    DadosConsulta FEmpresa;
};

} // namespace relatorios
