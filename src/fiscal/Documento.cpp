/*
 * Normalises and validates Brazilian tax numbers: it strips punctuation from CPF and CNPJ,
 * computes module-11 check digits, classifies a typed number, and checks an NF-e access key.
 * DigitoModulo11 is the shared arithmetic; ClassificarDocumento and ProblemaChaveAcesso both feed
 * it text already reduced to 0-9 and A-Z.
 */
#include "fiscal/Documento.h"

namespace fiscal {

QString DocumentoSemPontuacao(const QString &documento)
{
    QString r;
    // Only dots, slashes, dashes and whitespace are dropped; any other character is kept, so that
    // ClassificarDocumento can reject it.
    for (const QChar c : documento)
        if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-') && !c.isSpace())
            r += c.toUpper();
    return r;
}

int DigitoModulo11(QStringView texto, int pesoMaximo)
{
    int soma = 0;
    int peso = 2;
    for (auto i = texto.rbegin(); i != texto.rend(); ++i) {
        const char16_t c = i->unicode();
        const bool valido = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z');
        if (!valido)
            return -1;
        // Weights restart at 2 after pesoMaximo. For example, "12" with weights 2 and 3 from the
        // right gives 2×2 + 1×3 = 7, a remainder of 7, and a check digit of 4.
        soma += (c - 48) * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

namespace {

// The last two characters are the check digits of what comes before each.
bool digitosConferem(const QString &numero, int pesoMaximo)
{
    // The first check digit covers the n - 2 characters before it, and the second covers n - 1
    // characters, its predecessor check digit included. A letter in either position gives a value
    // above 9 and never matches.
    const int n = numero.size();
    return DigitoModulo11(QStringView(numero).left(n - 2), pesoMaximo) ==
               numero[n - 2].unicode() - u'0' &&
           DigitoModulo11(QStringView(numero).left(n - 1), pesoMaximo) ==
               numero[n - 1].unicode() - u'0';
}

} // namespace

TipoDocumento ClassificarDocumento(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return TipoDocumento::Vazio;
    const QString numero = DocumentoSemPontuacao(texto);
    bool temLetra = false;
    for (const QChar c : numero) {
        const bool digito = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool letra = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
        if (!digito && !letra)
            return TipoDocumento::Invalido;
        temLetra = temLetra || letra;
    }
    if (temLetra) {
        const auto ehDigito = [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        };
        // A number with letters can only be an alphanumeric CNPJ, so anything that is not 14
        // characters with two final digits fails before the arithmetic.
        if (numero.size() != 14 || !ehDigito(numero[12]) || !ehDigito(numero[13]))
            return TipoDocumento::Invalido;
        return digitosConferem(numero, 9) ? TipoDocumento::Cnpj : TipoDocumento::Invalido;
    }
    // A run of one repeated digit passes the arithmetic but is no one's number.
    if (numero.count(numero.front()) == numero.size())
        return TipoDocumento::Invalido;
    // A CPF's 11 characters use weights 2 to 11, and a CNPJ's 14 characters use weights 2 to 9
    // repeating; the length alone chooses which one is tried.
    if (numero.size() == 11 && digitosConferem(numero, 11))
        return TipoDocumento::Cpf;
    if (numero.size() == 14 && digitosConferem(numero, 9))
        return TipoDocumento::Cnpj;
    return TipoDocumento::Invalido;
}

QString ProblemaChaveAcesso(const QString &chave)
{
    // The length is tested first, so the indexing in the loop below stays inside the key.
    if (chave.size() != 44)
        return QStringLiteral("a chave de acesso \"%1\" tem %2 caracteres em vez de 44")
            .arg(chave)
            .arg(chave.size());
    for (int i = 0; i < 44; ++i) {
        const QChar c = chave[i];
        const bool digito = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool letra = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
        // Positions 7 to 20 hold the emitter's CNPJ, which may be alphanumeric.
        if (!digito && !(letra && i >= 6 && i < 20))
            return QStringLiteral("a chave de acesso %1 tem um caractere inválido na posição %2")
                .arg(chave)
                .arg(i + 1);
    }
    // The loop above leaves only digits in the last position, so digitValue gives 0 to 9 there.
    // The check digit uses the default weights of 2 to 9.
    const int esperado = DigitoModulo11(QStringView(chave).left(43));
    if (chave[43].digitValue() != esperado)
        return QStringLiteral("o dígito verificador da chave de acesso %1 está errado (deveria "
                              "ser %2)")
            .arg(chave)
            .arg(esperado);
    return QString();
}

} // namespace fiscal
