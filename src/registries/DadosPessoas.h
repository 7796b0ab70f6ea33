#pragma once

#include <QString>

namespace registros {

// What clients and suppliers share, as typed in their editors: identity, documents, address
// and the main phone.
struct TPessoa
{
    int Codigo = 0;
    QString Nome;
    QString Cnpj; // CPF or CNPJ
    QString Estadual;
    QString Endereco;
    QString Cidade;
    QString Estado;
    QString Cep;
    QString Fone;
};

// The field a save of either registry is refused for, with the sentence the user is told.
enum class CampoPessoa { Codigo, Nome, Estado, Email, Nascimento };
struct ProblemaPessoa
{
    CampoPessoa Campo;
    QString Mensagem;
};

// What a save of either registry stored.
struct PessoaSalva
{
    int Id = 0;
    int Codigo = 0;
};

// A text trimmed and cut to its column.
QString Cortar(const QString &texto, int tamanho);

// Searches compare at most this many typed characters: more than any searched column holds,
// so the cut changes no result, and the statements cast their parameter to this size (a
// parameter otherwise takes the size of the column it is compared with, and a longer text
// fails with "string right truncation").
constexpr int TamanhoPesquisa = 60;
QString TextoPesquisa(const QString &texto);
// "%" + the upper-cased text (not trimmed) + "%" for the search dialogs' LIKE, with "\", "%"
// and "_" escaped by "\" so that they match themselves.
QString PadraoBusca(const QString &texto);

} // namespace registros
