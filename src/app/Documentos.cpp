/*
 * Turns a tax document number into a warning text, or into an empty string when the classification
 * accepts it.
 */
#include "app/Documentos.h"

namespace app {

QString AvisoDocumento(const QString &texto, bool aceitaCpf)
{
    const TipoDocumento tipo = ClassificarDocumento(texto);
    // An empty field passes, and a CPF passes only where the field takes one.
    if (tipo == TipoDocumento::Vazio || tipo == TipoDocumento::Cnpj ||
        (aceitaCpf && tipo == TipoDocumento::Cpf))
        return QString();
    const QString nome = aceitaCpf ? QStringLiteral("CPF/CNPJ") : QStringLiteral("CNPJ");
    return QStringLiteral("O %1 informado (%2) não é válido: confira a quantidade de dígitos e "
                          "os dígitos verificadores.\nDeseja gravar assim mesmo?")
        .arg(nome, texto.trimmed());
}

} // namespace app
