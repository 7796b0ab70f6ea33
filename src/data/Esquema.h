#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace data {

class TLogon;

// The creation script of a new database, kept as a resource.
QString ScriptCriacao();
// Statements of a script: ";" ends one, "SET TERM" changes the terminator, comments dropped.
QStringList ComandosDoScript(const QString &script);
// The creation script's statement that creates the object `nome` of kind `tipo` ("TABLE",
// "TRIGGER"); empty when the script has none.
QString ComandoDoScript(const QString &tipo, const QString &nome);
// Columns of a table in the order the creation script declares them.
QStringList ColunasDaTabela(const QString &tabela);

// Creates the database file and its schema, ready to connect to. Fails if the file exists.
// Writes are synchronous (forced writes) unless asked otherwise: only throw-away databases of
// tests and benchmarks trade that safety for speed.
void CriarBancoDados(const QString &caminho, bool gravacaoSincrona = true);

struct EntradaEsquema
{
    QString Tabela;
    QString Coluna;
    QString Tipo;
};
// Columns older databases may lack, in the order they are added.
const std::vector<EntradaEsquema> &EntradasAtualizacaoEsquema();

// Tables newer than the oldest databases, created from the creation script when missing.
const QStringList &TabelasAtualizacaoEsquema();

// Triggers newer than the oldest databases, created from the creation script when missing.
const QStringList &GatilhosAtualizacaoEsquema();

// Adds each missing column and creates each missing table and trigger; answers the statements it
// ran (a table by its first line, "CREATE TABLE NOME (").
QStringList AtualizarEsquema(TLogon &logon);

// Products without a code are leftovers of interrupted edits; start-up removes them.
void ExcluirProdutosSemCodigo(TLogon &logon);

} // namespace data

namespace data {

struct DadosIniciais;

// A new installation: the database file with its schema, the company identity and the first
// master user. Built under a temporary name and moved into place only when complete, so an
// interrupted first start leaves no half-made database behind.
void CriarBancoInicial(const QString &caminho, const DadosIniciais &dados);

} // namespace data
