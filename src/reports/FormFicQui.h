#pragma once

#include "reports/DadosConsulta.h"
#include "reports/engine/Relatorio.h"

namespace data {
class Consulta;
}

namespace relatorios {

// Report form of the product movement sheet: the product's ledger rows of a period in the order
// they were recorded, with a running balance that starts from the balance before the period.
class TFormFicQui
{
public:
    TFormFicQui();
    TFormFicQui(const TFormFicQui &) = delete;
    TFormFicQui &operator=(const TFormFicQui &) = delete;

    // Raises ErroDados when the movements are missing or closed, or the company header is
    // missing, closed or empty. Both must stay open until the report is laid out.
    void Configurar(const data::Consulta *AMovimentos, const data::Consulta *AEmpresa,
                    double ASaldoInicial, const QString &AProduto, const QString &APeriodo);
    relatorio::Documento Gerar();

    double FSaldoInicial = 0;
    double FSaldoAtual = 0;
    double FTotalEntradas = 0;
    double FTotalSaidas = 0;

private:
    void montar();

    relatorio::Relatorio FRelatorio;
    DadosConsulta FMovimentos;
    DadosConsulta FEmpresa;
};

// The balance before the period from the balance query: 0 when it is closed or empty, or the
// value is null or not a number.
double SaldoInicialFicha(const data::Consulta &saldo);

} // namespace relatorios
