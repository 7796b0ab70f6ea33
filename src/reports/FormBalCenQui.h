#pragma once

#include "reports/DadosConsulta.h"
#include "reports/ValorFixo.h"
#include "reports/engine/Relatorio.h"

namespace data {
class Consulta;
}

namespace relatorios {

// The exits of a period valued at a chosen basis, grouped by cost centre or, for one client,
// by day: one report with two layouts.
enum class AgrupamentoSaidas { CentroCusto, Cliente };

// Report form of both: per line the exit quantity, the unit value and the line value, with
// quantity and value totals per group and a value total of the whole report.
class TFormSaidasValorQui
{
public:
    TFormSaidasValorQui(const TFormSaidasValorQui &) = delete;
    TFormSaidasValorQui &operator=(const TFormSaidasValorQui &) = delete;

    // `AEscolhido` is the cost centre (or client) text the page header prints, `ABaseValor`
    // the caption of the unit value column. Raises ErroDados when the report query is missing
    // or closed, or the company query is missing, closed or empty; both must stay open until
    // the report is laid out.
    void Configurar(const data::Consulta *ADados, const data::Consulta *AEmpresa,
                    const QString &APeriodo, const QString &AEscolhido, const QString &ABaseValor);
    relatorio::Documento Gerar();

    // Running totals of the last generation: the current group's quantity and value, and the
    // value of the whole report.
    double FTotalSaidas = 0;
    ValorFixo FTotalGrupo;
    ValorFixo FTotalGeral;

protected:
    explicit TFormSaidasValorQui(AgrupamentoSaidas agrupamento);

private:
    void montar();

    AgrupamentoSaidas FAgrupamento;
    QString FEscolhido;
    QString FPeriodo;
    relatorio::Relatorio FRelatorio;
    DadosConsulta FDados;
    DadosConsulta FEmpresa;
};

// "Controle de Estoque - Centro de Custo": one group per cost centre of the exits.
class TFormBalCenQui : public TFormSaidasValorQui
{
public:
    TFormBalCenQui() : TFormSaidasValorQui(AgrupamentoSaidas::CentroCusto) {}
    const ValorFixo &FTotalCentro = FTotalGrupo;
};

// "Controle de Estoque - Resumo por Cliente": every ledger row of one client, one group per
// day.
class TFormBalCliQui : public TFormSaidasValorQui
{
public:
    TFormBalCliQui() : TFormSaidasValorQui(AgrupamentoSaidas::Cliente) {}
    const double &FTotalSaidasDia = FTotalSaidas;
    const ValorFixo &FTotalDia = FTotalGrupo;
};

} // namespace relatorios
