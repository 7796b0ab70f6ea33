#pragma once

namespace data {
class Consulta;
class TLogon;
} // namespace data

namespace relatorios {

// Value basis of the current stock report: the product's current cost or sales price.
enum class BaseEstoqueAtual { Custo = 0, Venda = 1 };

// Every product whose ledger balance over all dates is not zero, with its unit value of the
// basis and the line value the database computes, ordered by group name, group code, name and
// code; only the products of one group when ACodigoGrupo > 0. The group code is bound.
void AbrirEstoqueAtual(data::TLogon &logon, data::Consulta *AQuery, int ACodigoGrupo,
                       BaseEstoqueAtual ABase);

} // namespace relatorios
