#pragma once

#include <QString>

#include <optional>

namespace data {
class TLogon;
}

namespace app {

// The theme columns of the company row, as stored (decimal text).
struct TemaGravado
{
    QString CorBorda;
    QString CorFundo;
    QString CorTitulo;
    QString CorMenu;
};

// nullopt when the company table has no row.
std::optional<TemaGravado> LerTemaEmpresa(data::TLogon &logon);
// Writes the four columns of the company row in one transaction; refuses to run inside
// another operation's transaction.
void GravarTemaEmpresa(data::TLogon &logon, const TemaGravado &tema);

} // namespace app
