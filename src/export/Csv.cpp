/*
 * Turns query values into the text of semicolon-separated lines and encodes that text as
 * Windows-1252 bytes. TextoValor formats one value, Escapar protects it, and Linha ends each field
 * with ";". ParaWindows1252 maps each code point through byteWindows1252. PontosProgresso picks
 * the row counts at which a writer reports progress.
 */
#include "export/Csv.h"

#include <QMetaType>

namespace exportacao {

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 where the code page has no character.
const char16_t faixa80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                              0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Code points below 0x80 and from 0xA0 to 0xFF are used as their own byte. Any other code point is
// looked up in faixa80, where index i gives byte 0x80 + i. The result is -1 when it is not found.
int byteWindows1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (faixa80[i] != 0 && faixa80[i] == c)
            return 0x80 + i;
    return -1;
}

bool inteiro(const QVariant &valor)
{
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

QString TextoValor(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    // Whole numbers go out without decimals or exponent, e.g. 1500 gives "1500".
    if (inteiro(valor))
        return QString::number(valor.toLongLong());
    // Fifteen significant digits in general format, then the point becomes a comma, e.g. 2.5 gives
    // "2,5".
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float)
        return QString::number(valor.toDouble(), 'g', 15)
            .replace(QLatin1Char('.'), QLatin1Char(','));
    return valor.toString();
}

QString Escapar(const QString &texto)
{
    QString t = texto;
    // CR LF is replaced before the lone CR and LF, so a pair becomes one blank, not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Line breaks are already blanks here, so only ";" or a quote forces quoting, e.g. a"b gives
    // "a""b".
    if (t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('"'))) {
        t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        t = QLatin1Char('"') + t + QLatin1Char('"');
    }
    return t;
}

QString Linha(const QVariantList &valores)
{
    QString linha;
    // The last value also gets its ";", so three values give "a;b;c;".
    for (const QVariant &v : valores)
        linha += Escapar(TextoValor(v)) + QLatin1Char(';');
    return linha;
}

QByteArray ParaWindows1252(const QString &texto, int *semEquivalente)
{
    QByteArray bytes;
    bytes.reserve(texto.size());
    int perdidos = 0;
    // toUcs4 turns a surrogate pair into one code point, so such a character costs one "?" and one
    // count.
    for (const char32_t c : texto.toUcs4()) {
        const int b = byteWindows1252(c);
        if (b < 0) {
            ++perdidos;
            bytes.append('?');
        } else {
            bytes.append(static_cast<char>(b));
        }
    }
    if (semEquivalente)
        *semEquivalente = perdidos;
    return bytes;
}

std::vector<int> PontosProgresso(int total)
{
    std::vector<int> pontos;
    // For 120 rows the points are 50, 100 and 120. For 100 rows they are 50 and 100, since n <
    // total leaves the last point to the push below. Zero rows give no points.
    for (int n = 50; n < total; n += 50)
        pontos.push_back(n);
    if (total > 0)
        pontos.push_back(total);
    return pontos;
}

} // namespace exportacao
