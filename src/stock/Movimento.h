#pragma once

#include "data/Consulta.h"

#include <QDate>
#include <QString>
#include <QStringList>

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

// Writes the audit line, the ledger row and, on entries, the new average and last cost of
// each line - all of them in one transaction, so a failure leaves nothing written. Answers the
// minimum-stock warnings of exit lines, to be shown once the movement is recorded.
QStringList PostarMovimento(data::TLogon &logon, const DadosMovimento &dados,
                            const std::vector<LinhaMovimento> &linhas);

} // namespace estoque
