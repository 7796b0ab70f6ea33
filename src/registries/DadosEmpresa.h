#pragma once

#include "data/Sessao.h"

#include <optional>

namespace data {
class TLogon;
}

namespace registros {

// Updates the company row, or inserts it when the table is empty, and answers what was
// stored: every value trimmed, the state upper case, FAX empty, the expiry warning days empty
// when 0 (the default applies). The session's copy follows.
data::TDadosEmpresa SalvarEmpresa(data::TLogon &logon, const data::TDadosEmpresa &dados);

} // namespace registros
