/*
 * Builds the 95-module EAN-13 bar pattern as a text of '0' and '1', and paints it. The pattern is
 * a start guard of 3, six left digits from set A or B as chosen by the first digit's parity row, a
 * centre of 5, six right digits from set C, and an end guard of 3: 3+42+5+42+3 = 95.
 * DigitoVerificadorEan13 computes the check digit of twelve digits. ModulosEan13 does not verify
 * that digit.
 */
#include "labels/Ean13.h"

#include <QPainter>

namespace etiquetas {

namespace {

// Left odd (A), left even (B) and right (C) patterns of the digits 0 to 9.
const char *const conjuntoA[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                   "0110001", "0101111", "0111011", "0110111", "0001011"};
const char *const conjuntoB[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                   "0111001", "0000101", "0010001", "0001001", "0010111"};
const char *const conjuntoC[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                   "1001110", "1010000", "1000100", "1001000", "1110100"};
// Parities of digits 2 to 7 chosen by the first digit.
const char *const paridades[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                   "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

bool soDigitos(const QString &texto, int tamanho)
{
    if (texto.size() != tamanho)
        return false;
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

std::optional<QString> ModulosEan13(const QString &digitos)
{
    if (!soDigitos(digitos, 13))
        return std::nullopt;
    // Character i as a number from 0 to 9; soDigitos has already guaranteed the range.
    const auto digito = [&](int i) { return digitos.at(i).unicode() - '0'; };
    // The first digit gets no bars of its own; it only selects the A/B pattern of digits 2 to 7.
    const char *paridade = paridades[digito(0)];
    QString modulos = QStringLiteral("101");
    for (int i = 1; i <= 6; ++i)
        modulos +=
            QLatin1String(paridade[i - 1] == 'A' ? conjuntoA[digito(i)] : conjuntoB[digito(i)]);
    modulos += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i)
        modulos += QLatin1String(conjuntoC[digito(i)]);
    modulos += QStringLiteral("101");
    return modulos;
}

int DigitoVerificadorEan13(const QString &doze)
{
    if (!soDigitos(doze, 12))
        return -1;
    int soma = 0;
    for (int i = 0; i < 12; ++i)
        soma += (doze.at(i).unicode() - '0') * (i % 2 == 0 ? 1 : 3);
    return (10 - soma % 10) % 10;
}

void DesenharEan13(QImage &imagem, const QString &digitos)
{
    // The image is cleared first, so input that is not 13 digits leaves it plain white.
    imagem.fill(Qt::white);
    const auto modulos = ModulosEan13(digitos);
    if (!modulos)
        return;
    QPainter pintor(&imagem);
    for (int n = 0; n < modulos->size(); ++n) {
        pintor.setPen(modulos->at(n) == QLatin1Char('1') ? Qt::black : Qt::white);
        // Each module is one pixel column starting at x = 10 and running from y = 0 to 85;
        // QPainter clips anything beyond the image.
        pintor.drawLine(10 + n, 0, 10 + n, 85);
    }
}

} // namespace etiquetas
