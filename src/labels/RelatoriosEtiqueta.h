#pragma once

#include "labels/AjustesEtiqueta.h"
#include "labels/LinhasEtiqueta.h"
#include "reports/engine/Relatorio.h"

#include <vector>

namespace etiquetas {

enum class PapelEtiqueta { Carta, A4 };

// The label-row table the reports read: INDEX, then code, name and price of each of the five
// labels of a row (Cod1..Cod5, Nom1..Nom5, Cus1..Cus5).
void PreencherTabelaLinhas(relatorio::TabelaMemoria &tabela,
                           const std::vector<LinhaEtiqueta> &linhas);

// Barcode labels: up to four across, company line, name, code and price, EAN-13 or Code 39.
class TFormEtiqBar
{
public:
    TFormEtiqBar(const std::vector<LinhaEtiqueta> &linhas, PapelEtiqueta papel, int porLinha,
                 const QString &empresa, const AjustesEtiqueta1 &ajustes);
    TFormEtiqBar(const TFormEtiqBar &) = delete;
    TFormEtiqBar &operator=(const TFormEtiqBar &) = delete;
    relatorio::Documento Gerar() { return FRelatorio.gerar(); }

private:
    relatorio::TabelaMemoria FLinhas;
    relatorio::Relatorio FRelatorio;
};

// Thermal labels: three across on a 114.6 x 21.7 mm roll, EAN-13 or Code 93.
class TFormArgQui
{
public:
    explicit TFormArgQui(const std::vector<LinhaEtiqueta> &linhas);
    TFormArgQui(const TFormArgQui &) = delete;
    TFormArgQui &operator=(const TFormArgQui &) = delete;
    relatorio::Documento Gerar() { return FRelatorio.gerar(); }

private:
    relatorio::TabelaMemoria FLinhas;
    relatorio::Relatorio FRelatorio;
};

// Simple labels: five across, name, price, Code 39 and code.
class TFormEtiqSimpQui
{
public:
    TFormEtiqSimpQui(const std::vector<LinhaEtiqueta> &linhas, PapelEtiqueta papel,
                     const AjustesEtiqueta2 &ajustes);
    TFormEtiqSimpQui(const TFormEtiqSimpQui &) = delete;
    TFormEtiqSimpQui &operator=(const TFormEtiqSimpQui &) = delete;
    relatorio::Documento Gerar() { return FRelatorio.gerar(); }

private:
    relatorio::TabelaMemoria FLinhas;
    relatorio::Relatorio FRelatorio;
};

// Page labels: a row of four labels of one product per typed line, at the sale price.
class TFormEtiqBar3
{
public:
    TFormEtiqBar3(const std::vector<LinhaEtiqueta> &linhas, const QString &empresa,
                  const AjustesEtiqueta1 &ajustes);
    TFormEtiqBar3(const TFormEtiqBar3 &) = delete;
    TFormEtiqBar3 &operator=(const TFormEtiqBar3 &) = delete;
    relatorio::Documento Gerar() { return FRelatorio.gerar(); }

private:
    relatorio::TabelaMemoria FLinhas;
    relatorio::Relatorio FRelatorio;
};

} // namespace etiquetas
