/*
 * Tests LerNumero, which reads Brazilian-formatted numbers whatever the default locale: an
 * optional sign, a comma as the decimal mark, dots only in groups of exactly three digits, and
 * surrounding spaces allowed. Anything else, including exponents, inner spaces, non-ASCII digits,
 * inf and nan, yields no value. NumeroValido must agree, answering "S" or "N". PontoViraVirgula
 * turns a typed dot into a comma but leaves inserted text alone.
 */
#include "app/Campos.h"
#include "app/Numeros.h"
#include "app/Utilidades.h"

#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

TEST(LerNumero, SeparadoresBrasileiros)
{
    // The machine's locale must not matter.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct
    {
        const char *texto;
        std::optional<double> esperado;
    } casos[] = {
        {"3,5", 3.5},
        {" 7 ", 7},
        {"-2,25", -2.25},
        {"+4", 4},
        {"1.234,5", 1234.5},
        {"1.234.567,89", 1234567.89},
        {"1.000", 1000},
        {"-1.000,5", -1000.5},
        {",5", 0.5},
        {"5,", 5},
        {"0,0049", 0.0049},
        {"000012", 12},
        // A point is never a decimal separator, and dots only group thousands.
        {"3.5", std::nullopt},
        {"12.34", std::nullopt},
        {"1234.567", std::nullopt},
        {"1.2345", std::nullopt},
        {"1..234", std::nullopt},
        {".5", std::nullopt},
        {"1.234.", std::nullopt},
        {"1,234.5", std::nullopt},
        {"1,2,3", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {",", std::nullopt},
        {"abc", std::nullopt},
        {"abc-5", std::nullopt},
        {"5-", std::nullopt},
        {"--5", std::nullopt},
        {"1e3", std::nullopt},
        {"1 234", std::nullopt},
        {"R$ 5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"\xd9\xa3", std::nullopt}, // an Arabic-Indic three
    };
    for (const auto &c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        const auto lido = app::LerNumero(texto);
        ASSERT_EQ(lido.has_value(), c.esperado.has_value()) << c.texto;
        if (lido) {
            EXPECT_DOUBLE_EQ(*lido, *c.esperado) << c.texto;
        }
        // The routine every screen knows answers the same.
        EXPECT_EQ(app::NumeroValido(texto), c.esperado ? QStringLiteral("S") : QStringLiteral("N"))
            << c.texto;
    }
    // The default locale is global, so it is restored to keep this test from changing the ones
    // that follow.
    QLocale::setDefault(QLocale::system());
}

TEST(CampoDecimal, PontoDigitadoViraVirgulaEColadoFica)
{
    QLineEdit e;
    app::PontoViraVirgula(&e);
    // Typed keys go through the field's key handling, so the dot becomes a comma and the text
    // reads as 3,5.
    QTest::keyClicks(&e, QStringLiteral("3.5"));
    EXPECT_EQ(e.text(), QStringLiteral("3,5"));
    // A pasted amount keeps its thousands dots and reads as the user meant it.
    e.clear();
    // insert bypasses key handling, so a pasted amount keeps its dots and LerNumero reads them as
    // thousands groups.
    e.insert(QStringLiteral("1.234,5"));
    EXPECT_EQ(e.text(), QStringLiteral("1.234,5"));
    EXPECT_DOUBLE_EQ(app::LerNumero(e.text()).value_or(0), 1234.5);
}
