#pragma once

#include <QDate>
#include <QString>

#include <map>
#include <vector>

namespace data {
class TLogon;
}

namespace painel {

// What the alerts count of a product: its balance, expiry date and minimum.
struct SituacaoProduto
{
    double Saldo = 0;
    QDate Validade;
    double Minimo = 0;
};
struct ContagemAlertas
{
    int Vencidos = 0;     // balance above zero, expiry before today
    int AVencer = 0;      // balance above zero, expiry from today to today + dias
    int AbaixoMinimo = 0; // a minimum above zero and a balance below it
    int total() const { return Vencidos + AVencer + AbaixoMinimo; }
};
ContagemAlertas ContarAlertas(const std::vector<SituacaoProduto> &produtos, const QDate &hoje,
                              int dias);

struct ValorRotulado
{
    QString Rotulo;
    double Valor = 0;
};
struct MesPainel
{
    QDate Mes;
    double Entradas = 0; // value at the product's average cost
    double Saidas = 0;
};

// The figures of the dashboard on `hoje`. Values are quantities at each product's average
// cost (MEDIO), the inventory's usual basis, so that they come from quantity totals alone.
// Balances are the whole ledger's; the period is the 12 whole months up to the current one.
struct DadosPainel
{
    QDate Hoje;
    // Balance above zero times average cost, by group (name; "Sem grupo"), largest first.
    std::vector<ValorRotulado> ValorPorGrupo;
    double ValorEstoque = 0;
    // The 12 months, the current one last, months without movement included.
    std::vector<MesPainel> Meses;
    // The 10 products with the largest exit value over those months ("CODIGO NOME").
    std::vector<ValorRotulado> MaioresSaidas;
    ContagemAlertas Alertas;
    int DiasValidade = 30;
};
DadosPainel LerPainel(data::TLogon &logon, const QDate &hoje, int diasValidade = 30);

} // namespace painel
