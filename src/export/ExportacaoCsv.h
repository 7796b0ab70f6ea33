#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace data {
class Consulta;
class TLogon;
} // namespace data

namespace exportacao {

enum class Lista { Produtos, Fornecedores };

struct ResultadoExportacao
{
    int registros = 0;      // 0: nothing was written
    int semEquivalente = 0; // characters written as "?"
    QString arquivo;
    QStringList linhas; // what was written, header first
};

// The list's file in the installation folder (listProduto.csv, listFornecedor.csv).
QString ArquivoDaLista(Lista lista);

// Opens the list's source on the caller's query (errors of the database reach the caller).
void AbrirLista(data::TLogon &logon, data::Consulta &consulta, Lista lista);

// Writes the open query to `arquivo`: header of column names, one line per row, CR LF, in
// Windows-1252. `progresso` hears the rows written after every 50th row and the last. An empty
// query writes nothing. The file is replaced only once the new one is complete, so a failure
// leaves the previous file as it was; failures raise data::ErroDados.
ResultadoExportacao GravarCsv(const data::Consulta &consulta, const QString &arquivo,
                              const std::function<void(int)> &progresso = {});

} // namespace exportacao
