#pragma once

#include "importacao/Planilha.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace data {
class TLogon;
}

namespace importacao {

// The product fields a spreadsheet column can fill.
enum class Campo { Codigo, Nome, Grupo, Unidade, Custo, Venda, Minimo, Ean, Ncm, EstoqueInicial };
constexpr int TotalCampos = 10;
QString NomeCampo(Campo campo);

// File column of each field; -1: not imported.
using Mapeamento = std::array<int, TotalCampos>;
// Each field on the column whose title names it ("Código", "Descrição", "Preço de venda"...),
// ignoring case, accents and punctuation; a column serves one field at most.
Mapeamento SugerirMapeamento(const QStringList &titulos);

// What the analysis checks rows against: product codes in use and the groups (code, name).
struct CadastroAtual
{
    std::set<QString> Codigos;
    std::map<int, QString> Grupos;
};
CadastroAtual LerCadastroAtual(data::TLogon &logon);

// One data line of the file as it would be imported.
struct LinhaImportacao
{
    int Linha = 0; // line of the file
    QString Codigo;
    QVariantMap Campos; // product columns (NOME, CLASSE, UNIDADE, CUSTO, VALOR, MINIMO, NCM)
    std::optional<double> EstoqueInicial;
    bool Existe = false; // the code is already registered (updated, when that was asked)
    QStringList Erros;
    bool Excluida = false; // left out by the user
    bool importar() const { return !Excluida && Erros.isEmpty(); }
};

// Every line checked: code (or EAN) present, at most 14 characters, not repeated in the file,
// not registered unless `atualizar`; a name for new products (at most 40); a known group (by
// code or name); unit at most 2; numbers written the Brazilian way or with a decimal point,
// not negative; EAN with 8, 12, 13 or 14 digits and a right check digit; NCM of 8 digits.
// Empty cells leave the field alone. An EAN without a code becomes the code (the product's
// code is what the barcode reader types); with a different code it is an error.
std::vector<LinhaImportacao> AnalisarProdutos(const Planilha &planilha, const Mapeamento &mapa,
                                              const CadastroAtual &cadastro, bool atualizar);

struct ResultadoImportacao
{
    int Criados = 0;
    int Atualizados = 0;
    int ComEstoque = 0; // opening balances booked
};

// The lines to import (not excluded) in one transaction, or nothing: new products created,
// registered ones updated (only the filled fields), and each opening balance above zero booked
// by the initial-stock rule on `dataEstoque`, at the line's cost (or the product's) so that
// the average is set. Raises ErroDados, with nothing written, while any line not excluded
// has an error, or when the database refuses a line (a code taken meanwhile).
ResultadoImportacao ImportarProdutos(data::TLogon &logon,
                                     const std::vector<LinhaImportacao> &linhas,
                                     const QDate &dataEstoque);

// A number as spreadsheets write it: "1.234,56", "12,5", or with a decimal point "12.5".
std::optional<double> LerNumeroPlanilha(const QString &texto);
// EAN-8, UPC-A (12), EAN-13 or GTIN-14 with its check digit right.
bool EanValido(const QString &ean);

} // namespace importacao
