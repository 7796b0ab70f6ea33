#include "app/Documentos.h"

#include <vector>

namespace app {

// Modulo-11 check digit over `digitos` with weights cycling 2..`pesoMaximo` from the right.
static int digitoVerificador(const std::vector<int> &digitos, int pesoMaximo)
{
    int soma = 0;
    int peso = 2;
    for (auto i = digitos.rbegin(); i != digitos.rend(); ++i) {
        soma += *i * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

static bool digitosConferem(std::vector<int> digitos, int pesoMaximo)
{
    const int segundo = digitos.back();
    digitos.pop_back();
    const int primeiro = digitos.back();
    digitos.pop_back();
    if (digitoVerificador(digitos, pesoMaximo) != primeiro)
        return false;
    digitos.push_back(primeiro);
    return digitoVerificador(digitos, pesoMaximo) == segundo;
}

TipoDocumento ClassificarDocumento(const QString &texto)
{
    std::vector<int> digitos;
    for (const QChar c : texto) {
        if (c.isDigit() && c.unicode() < 128)
            digitos.push_back(c.digitValue());
        else if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-') &&
                 !c.isSpace())
            return TipoDocumento::Invalido;
    }
    if (digitos.empty())
        return texto.trimmed().isEmpty() ? TipoDocumento::Vazio : TipoDocumento::Invalido;
    // A run of one repeated digit passes the arithmetic but is no one's number.
    bool repetido = true;
    for (const int d : digitos)
        repetido = repetido && d == digitos.front();
    if (repetido)
        return TipoDocumento::Invalido;
    if (digitos.size() == 11 && digitosConferem(digitos, 11))
        return TipoDocumento::Cpf;
    if (digitos.size() == 14 && digitosConferem(digitos, 9))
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
