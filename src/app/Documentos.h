#pragma once

#include "fiscal/Documento.h"

#include <QString>

namespace app {

// The one check of tax document numbers lives with the fiscal documents.
using fiscal::ClassificarDocumento;
using fiscal::TipoDocumento;

// The warning a screen shows for a document it cannot accept without the user's word, or an
// empty text when there is nothing to say. `aceitaCpf`: the field takes a CPF as well (people
// among clients and suppliers); the company's field takes only a CNPJ.
QString AvisoDocumento(const QString &texto, bool aceitaCpf);

} // namespace app
