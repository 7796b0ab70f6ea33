#pragma once

#include "data/Consulta.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace data {
class TLogon;
}

namespace estoque {

// One product line of a manual movement, as the screen has read it.
struct LinhaMovimento
{
    QString Codigo;
    QString Nome;
    double Medio = 0;
    double Minimo = 0;
    double Custo = 0; // unit cost written as VALOR
    double Quantidade = 0;
    double Saldo = 0; // balance as shown before the movement
};

// What the movement's fields hold besides the product line.
struct DadosMovimento
{
    bool Entrada = false;
    QString Historico;
    QDate Data;        // already today when the typed date was not valid
    QString ClienteNF; // the "Cliente/NF" field as typed
    QString Lote;
    QString Fornecedor;    // hidden field: usual supplier of the product looked up last
    QString CustoDigitado; // the cost field as typed (the average needs a valid number)
    QString CentroCusto;   // hidden field, empty
    QString Pagamento;     // hidden field, empty
    QString Aplicacao;     // hidden field, empty
};

// Why a confirmed movement wrote nothing.
enum class Recusa {
    Nenhuma,
    ProdutoNaoLocalizado,   // "Produto nao localizado"
    SaidaSuperiorAoEstoque, // "Erro... saida superior ao estoque"
};

struct ResultadoMovimento
{
    Recusa Motivo = Recusa::Nenhuma;
    QStringList Avisos;          // minimum-stock warnings of the lines written
    std::optional<double> Saldo; // balance of the last product read, for "Estoque atual"
    int LinhasGravadas = 0;
};

// The confirmation of a manual movement, after the screen has checked the quantity: `codigo` is a
// normalised product code or "/" and a kit code, `quantidade` > 0. A kit posts one line per
// component that still exists (its own last cost, the quantity times the component's), never
// refused by the negative-stock block; a product exit is refused when the block is on and the
// balance as shown minus the quantity is below zero. For each line the audit line, the ledger row
// and, on entries, the new average and last cost are written. Everything happens in one
// transaction: each product row is locked before its balance and average are read, so another
// workstation's movement of the same product lands wholly before or wholly after this one, and a
// failure leaves nothing written. A conflict that outlasts the lock wait raises ErroDados with
// conflito() set and leaves nothing written.
ResultadoMovimento ConfirmarMovimento(data::TLogon &logon, const DadosMovimento &dados,
                                      const QString &codigo, double quantidade, double custo);

} // namespace estoque
