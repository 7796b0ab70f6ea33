#pragma once

#include "purchasing/DadosSugestao.h"
#include "reports/engine/Dados.h"
#include "reports/engine/Relatorio.h"

namespace compras {

// "SUGESTÃO DE COMPRA": the products worth buying grouped by supplier, with what each
// suggestion weighed (balance, daily exits, minimum, on order, pack) and the quantity.
class TFormSugestaoQui
{
public:
    TFormSugestaoQui(const std::vector<LinhaSugestao> &linhas, const OpcoesSugestao &opcoes,
                     const QString &empresa);
    TFormSugestaoQui(const TFormSugestaoQui &) = delete;
    TFormSugestaoQui &operator=(const TFormSugestaoQui &) = delete;

    relatorio::Documento Gerar();

private:
    relatorio::Relatorio FRelatorio;
    relatorio::TabelaMemoria FDados;
};

// The supplier line of the suggestion's groups: "7 - DISTRIBUIDORA (prazo 7 dias)".
QString TextoFornecedorSugestao(const LinhaSugestao &linha);

} // namespace compras
