#include "app/Documentos.h"

#include <vector>

namespace app {

// Modulo-11 check digit over `valores` with weights cycling 2..`pesoMaximo` from the right.
static int digitoVerificador(const std::vector<int> &valores, int pesoMaximo)
{
    int soma = 0;
    int peso = 2;
    for (auto i = valores.rbegin(); i != valores.rend(); ++i) {
        soma += *i * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

static bool digitosConferem(std::vector<int> valores, int pesoMaximo)
{
    const int segundo = valores.back();
    valores.pop_back();
    const int primeiro = valores.back();
    valores.pop_back();
    if (digitoVerificador(valores, pesoMaximo) != primeiro)
        return false;
    valores.push_back(primeiro);
    return digitoVerificador(valores, pesoMaximo) == segundo;
}

TipoDocumento ClassificarDocumento(const QString &texto)
{
    // Each character counts as its ASCII code minus 48: digits are themselves and the letters
    // of an alphanumeric CNPJ run from A = 17 to Z = 42.
    std::vector<int> valores;
    std::vector<bool> letra;
    for (const QChar c : texto) {
        const char16_t u = c.toUpper().unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z')) {
            valores.push_back(static_cast<int>(u) - 48);
            letra.push_back(u >= u'A');
        } else if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-') &&
                   !c.isSpace()) {
            return TipoDocumento::Invalido;
        }
    }
    if (valores.empty())
        return texto.trimmed().isEmpty() ? TipoDocumento::Vazio : TipoDocumento::Invalido;
    bool temLetra = false;
    for (const bool l : letra)
        temLetra = temLetra || l;
    if (temLetra) {
        // Letters only among the twelve first characters; the check digits are always digits.
        if (valores.size() != 14 || letra[12] || letra[13])
            return TipoDocumento::Invalido;
        return digitosConferem(valores, 9) ? TipoDocumento::Cnpj : TipoDocumento::Invalido;
    }
    // A run of one repeated digit passes the arithmetic but is no one's number.
    bool repetido = true;
    for (const int d : valores)
        repetido = repetido && d == valores.front();
    if (repetido)
        return TipoDocumento::Invalido;
    if (valores.size() == 11 && digitosConferem(valores, 11))
        return TipoDocumento::Cpf;
    if (valores.size() == 14 && digitosConferem(valores, 9))
        return TipoDocumento::Cnpj;
    return TipoDocumento::Invalido;
}

QString AvisoDocumento(const QString &texto, bool aceitaCpf)
{
    const TipoDocumento tipo = ClassificarDocumento(texto);
    if (tipo == TipoDocumento::Vazio || tipo == TipoDocumento::Cnpj ||
        (aceitaCpf && tipo == TipoDocumento::Cpf))
        return QString();
    const QString nome = aceitaCpf ? QStringLiteral("CPF/CNPJ") : QStringLiteral("CNPJ");
    return QStringLiteral("O %1 informado (%2) não é válido: confira a quantidade de dígitos e "
                          "os dígitos verificadores.\nDeseja gravar assim mesmo?")
        .arg(nome, texto.trimmed());
}

} // namespace app
