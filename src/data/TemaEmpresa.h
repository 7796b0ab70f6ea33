#pragma once

#include <QString>

#include <optional>

namespace data {

class TLogon;

// The theme columns of the company row, as stored (decimal text).
struct TemaGravado
{
    QString CorBorda;
    QString CorFundo;
    QString CorTitulo;
    QString CorMenu;
};

// nullopt when the company table has no row.
std::optional<TemaGravado> LerTemaEmpresa(TLogon &logon);
// Writes the four columns of the company row in one transaction; refuses to run inside
// another operation's transaction.
void GravarTemaEmpresa(TLogon &logon, const TemaGravado &tema);

} // namespace data
