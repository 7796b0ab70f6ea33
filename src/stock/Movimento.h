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

// A manual movement as values: the screen has turned every typed text into one (or refused
// it) before this is filled.
struct DadosMovimento
{
    bool Entrada = false;
    QString Codigo;              // normalised product code, or "/" and a kit code
    double Quantidade = 0;       // > 0; stored with three decimals
    std::optional<double> Custo; // unit cost, stored with four decimals; none when the cost
                                 // field held no number: VALOR 0 and the costs stay as they are
    QString Historico;
    QDate Data;
    int ClienteNF = 0; // the "Cliente/NF" number: NFISCAL and CLIENTE
    QString Lote;
    std::optional<int> Fornecedor; // hidden field: usual supplier of the product looked up last
    int CentroCusto = 0;           // hidden field, 0
    QString Pagamento;             // hidden field, empty
    QString Aplicacao;             // hidden field, empty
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

// The confirmation of a manual movement. A kit posts one line per component that still exists
// (its own last cost, the quantity times the component's), never refused by the negative-stock
// block; a product exit is refused when the block is on and the ledger balance minus the
// quantity is below zero. For each line the audit line, the ledger row and, on entries, the new
// average and last cost are written; the average and the checks use the balance as stored. All
// in one transaction: the products are locked (BloquearProdutosMovEst) before any balance or
// average is read, so another workstation's movement of the same products lands wholly before
// or wholly after this one, and a failure leaves nothing written. A conflict that outlasts a few
// attempts raises ErroDados with conflito() set and leaves nothing written.
ResultadoMovimento ConfirmarMovimento(data::TLogon &logon, const DadosMovimento &dados);

} // namespace estoque
