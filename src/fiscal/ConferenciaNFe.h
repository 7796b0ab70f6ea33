#pragma once

#include <QString>
#include <QStringList>

namespace fiscal {

struct NFe;

// "NF-e 1234 série 1": how the invoice is named in messages and in the ledger's history.
QString NomeNFe(const NFe &nota);

// The checks an invoice passes before anything of it is booked, each failure one sentence:
// the access key (44 characters, its check digit, the same in the protocol), the status
// (authorised: 100 or 150; cancelled, denied and any other named), and the recipient (this
// company's CNPJ, `cnpjEmpresa` as the company row holds it). Whether the key was imported
// before is the database's question, asked where the invoice is booked.
QStringList ConferirNFe(const NFe &nota, const QString &cnpjEmpresa);

} // namespace fiscal
