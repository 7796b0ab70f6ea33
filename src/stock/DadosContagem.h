#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace data {
class TLogon;
}

namespace estoque {

// What a stock count covers: the day it stands for, the product groups (none: every group) and
// a storage location (empty: any).
struct OpcoesContagem
{
    QDate Data;
    std::vector<int> Grupos; // ascending, each once
    QString Local;
};

// A saved count. Id 0: not saved yet.
struct CabecalhoContagem
{
    int Id = 0;
    OpcoesContagem Opcoes;
    QString Usuario;
    QDateTime Criada;
};

// A product the count covers, with its ledger balance at the end of the count day and the
// average cost its differences are valued at.
struct ProdutoContagem
{
    QString Codigo;
    QString Nome;
    QString Unidade;
    QString Local;
    QString Classe;
    double Medio = 0;
    double Saldo = 0;
};

// Counted quantities by product code; a product absent was not counted.
using QuantidadesContadas = std::map<QString, double>;

// "1,5,12" and back; an unreadable part is left out.
QString TextoGrupos(const std::vector<int> &grupos);
std::vector<int> LerGrupos(const QString &texto);

// The products of the groups and location, by code, each with its balance over the ledger rows
// dated up to and including the count day.
std::vector<ProdutoContagem> ProdutosDaContagem(data::TLogon &logon, const OpcoesContagem &opcoes);
// One product with the same figures, whatever its group; none when there is no such product.
std::optional<ProdutoContagem> ProdutoParaContagem(data::TLogon &logon, const QString &codigo,
                                                   const QDate &data);

// Counts saved and not yet adjusted, newest first.
std::vector<CabecalhoContagem> ContagensEmAberto(data::TLogon &logon);
std::optional<CabecalhoContagem> LerContagem(data::TLogon &logon, int id);
QuantidadesContadas ItensDaContagem(data::TLogon &logon, int id);
// Saves the options and replaces the counted quantities, in one transaction; a new count gets
// its number (returned and set in `cabecalho`). A count already adjusted is refused.
int SalvarContagem(data::TLogon &logon, CabecalhoContagem &cabecalho,
                   const QuantidadesContadas &contados);

} // namespace estoque
