#pragma once

#include <QString>

#include <map>

namespace data {

class TLogon;

// Character sizes of the text columns of a table, as the connected database declares them: a
// database upgraded from the older layout keeps narrower columns (NCM 8, EXTENDIDA 60) than a
// new one, and the fields must follow what is really there. Keys are upper-case column names;
// a table the database does not have gives an empty map. Read once per connection and table.
const std::map<QString, int> &TamanhosTexto(TLogon &logon, const QString &tabela);

// Size of one text column, or `padrao` when the database does not declare it as text.
int TamanhoTexto(TLogon &logon, const QString &tabela, const QString &coluna, int padrao);

} // namespace data
