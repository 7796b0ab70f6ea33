/*
 * Tests the fixed-point ValorFixo type, which counts ten-thousandths (decimos) of a unit, and the
 * field readers LerNumero and LerTexto. A parameterised suite checks that conversion from double
 * rounds exact halves to the even neighbour. A second test checks that a million additions stay
 * exact where a double drifts, and that counts far beyond 32 bits keep their last digit. The last
 * test checks that missing, null or unreadable fields read as zero or an empty string.
 */
#include "reports/Leitura.h"
#include "reports/ValorFixo.h"

#include <gtest/gtest.h>

using relatorios::ValorFixo;

namespace {

struct Caso
{
    // This name becomes the gtest case name through the lambda in INSTANTIATE_TEST_SUITE_P, so it
    // must be a valid identifier.
    const char *nome;
    double valor;
    // The expected count of ten-thousandths; for example 1.23456 × 10000 = 12345.6, which rounds
    // to 12346.
    std::int64_t decimos;
};

class ArredondamentoValorFixo : public ::testing::TestWithParam<Caso>
{
};

} // namespace

// Halves go to the even neighbour; a product that only looks like a half in decimal
// (0.00015 × 10000 = 1.4999...) is not a tie.
TEST_P(ArredondamentoValorFixo, MetadesVaoParaOPar)
{
    EXPECT_EQ(ValorFixo::deDouble(GetParam().valor).decimos(), GetParam().decimos);
}

// 0.00025 → 2.5 → 2 and 0.00035 → 3.5 → 4. Negatives mirror these cases, and 0.00015 is expected
// to stay at 1.
INSTANTIATE_TEST_SUITE_P(Casos, ArredondamentoValorFixo,
                         ::testing::Values(Caso{"zeroEMeioFicaZero", 0.00005, 0},
                                           Caso{"doisEMeioFicaDois", 0.00025, 2},
                                           Caso{"tresEMeioVaiAQuatro", 0.00035, 4},
                                           Caso{"dozeEMeioFicaDoze", 0.00125, 12},
                                           Caso{"menosDoisEMeio", -0.00025, -2},
                                           Caso{"menosTresEMeio", -0.00035, -4},
                                           Caso{"umEMeioAparenteFicaUm", 0.00015, 1},
                                           Caso{"acimaDaMetadeSobe", 1.23456, 12346},
                                           Caso{"negativoAcimaDaMetade", -1.23456, -12346}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(ValorFixo, SomaGrandeFicaExataOndeODoubleDesvia)
{
    ValorFixo total;
    double emDouble = 0;
    for (int i = 0; i < 1000000; ++i) {
        total += ValorFixo::deDouble(0.1);
        emDouble += 0.1;
    }
    // 1,000,000 additions of 1000 ten-thousandths give 1,000,000,000, which is 100000.0.
    EXPECT_EQ(total.decimos(), 1000000000);
    EXPECT_EQ(total.paraDouble(), 100000.0);
    EXPECT_NE(emDouble, 100000.0); // the drift the fixed point avoids

    // Amounts far beyond a 32-bit count of ten-thousandths keep their last digit.
    const ValorFixo grande = ValorFixo::deDecimos(900'000'000'000'000'1LL);
    // 9000000000000000001 + 1 must give exactly ...002; a double's 53-bit mantissa cannot hold
    // that last digit.
    EXPECT_EQ((grande + ValorFixo::deDouble(0.0001)).decimos(), 900'000'000'000'000'2LL);
}

TEST(LeituraCampos, AusenteNuloOuIlegivelLeZero)
{
    EXPECT_EQ(relatorios::LerNumero(QVariant()), 0);
    // A null double variant reads as 0, the same as an invalid one.
    EXPECT_EQ(relatorios::LerNumero(QVariant(QMetaType(QMetaType::Double))), 0);
    EXPECT_EQ(relatorios::LerNumero(QStringLiteral("abc")), 0);
    // A decimal comma is accepted.
    EXPECT_EQ(relatorios::LerNumero(QStringLiteral("12,5")), 12.5);
    EXPECT_EQ(relatorios::LerNumero(7.25), 7.25);
    EXPECT_EQ(relatorios::LerTexto(QVariant(QMetaType(QMetaType::QString))), QString());
    // LerTexto trims the surrounding spaces.
    EXPECT_EQ(relatorios::LerTexto(QStringLiteral("  LEITE ")), QStringLiteral("LEITE"));
}
