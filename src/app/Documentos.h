#pragma once

#include <QString>

namespace app {

// What a typed tax document number is. Dots, slashes, dashes and blanks are punctuation; any
// other character, a wrong number of digits or a wrong check digit makes it invalid.
enum class TipoDocumento { Vazio, Cpf, Cnpj, Invalido };

TipoDocumento ClassificarDocumento(const QString &texto);

// The warning a screen shows for a document it cannot accept without the user's word, or an
// empty text when there is nothing to say. `aceitaCpf`: the field takes a CPF as well (people
// among clients and suppliers); the company's field takes only a CNPJ.
QString AvisoDocumento(const QString &texto, bool aceitaCpf);

} // namespace app
