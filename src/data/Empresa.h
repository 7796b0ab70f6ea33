#pragma once

namespace data {

class TLogon;

// Company identity of the first EMPRESA row into the session (empty texts without a row).
void CarregarDadosEmpresa(TLogon &logon);

} // namespace data
