#pragma once

#include <QStringList>

namespace data {

// The next transaction this thread starts (TLogon::IniciarTransacao) alone may write `tabelas`
// until it ends: others read them and wait to write. For work that must see a table hold
// still; the reservation holds for that one transaction only.
void ReservarNaProximaTransacao(const QStringList &tabelas);

} // namespace data
