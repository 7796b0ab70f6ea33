/*
 * Checks stock rules that need no database. It covers the average cost after an entry, how
 * balances are shown and compared when exits are refused or minimum and negative stock is warned
 * about, the movement summary text, and the parsing and normalising helpers used for ledger
 * columns.
 */
#include "data/Estoque.h"
#include "stock/RegrasEstoque.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace estoque;

// With a positive balance the average is weighted: (10 × 2 + 5 × 3,5) / 15 = 2,5. At zero or
// below, the purchase cost is taken. A positive balance brought to zero yields no value.
TEST(Regras, CustoMedio)
{
    const struct
    {
        double saldo, medio, quantidade, custo;
        std::optional<double> esperado;
    } casos[] = {
        {10, 2.0, 5, 3.5, 2.5},
        {0, 0, 4, 1.25, 1.25},
        {0, 9.0, 4, 1.25, 1.25},
        // From a negative balance the old average weighs nothing: every purchase cost 2,80
        // or 3,00, so the average cannot be 4,13 (or -690 from -99 at 10).
        {-85, 2.8, 100, 3.0, 3.0},
        {-99, 10.0, 100, 3.0, 3.0},
        {-5, 3.0, 5, 4.0, 4.0}, // back to zero
        {-2, 3.0, 5, 4.0, 4.0},
        {10, 2.0, -10, 3.0, std::nullopt}, // a positive balance brought to zero
    };
    for (const auto &c : casos) {
        const auto r = NovoCustoMedio(c.saldo, c.medio, c.quantidade, c.custo);
        ASSERT_EQ(r.has_value(), c.esperado.has_value()) << c.saldo;
        if (r) {
            EXPECT_DOUBLE_EQ(*r, *c.esperado) << c.saldo;
        }
    }
}

TEST(Regras, BloqueioEAvisoComparamOSaldoDoLedger)
{
    // Balances are shown with the three decimals quantities carry: 25,75 is never 25,8.
    EXPECT_EQ(SaldoMostrado(2.04), QStringLiteral("2,04"));
    EXPECT_EQ(SaldoMostrado(25.75), QStringLiteral("25,75"));
    EXPECT_EQ(SaldoMostrado(-1.25), QStringLiteral("-1,25"));
    EXPECT_EQ(SaldoMostrado(1.0004), QStringLiteral("1"));
    EXPECT_EQ(SaldoMostrado(0), QStringLiteral("0"));
    // Refused only when the first argument is true and the quantity exceeds the balance: 2,041
    // against 2,04 is refused, equal amounts are not.
    EXPECT_FALSE(SaidaRecusada(true, 2.04, 2.03));
    EXPECT_TRUE(SaidaRecusada(true, 2.04, 2.041));
    // 0,7 + 0,1 is 0,7999999999999999 in binary: the exit of 0,8 takes it to exactly zero.
    EXPECT_FALSE(SaidaRecusada(true, 0.7 + 0.1, 0.8));
    EXPECT_FALSE(SaidaRecusada(false, 2, 3));
    EXPECT_FALSE(SaidaRecusada(true, 2, 2));
    EXPECT_TRUE(SaidaRecusada(true, 2, 3));
    // Minimum 0,3 and exactly 0,3 left after the exit (0,2999999999999999 in binary): no warning.
    EXPECT_TRUE(AvisoEstoqueMinimo(0.3, 0.7 + 0.1, 0.5).isEmpty());
}

TEST(Regras, AvisoDeEstoqueNegativoEResumoDoMovimento)
{
    EXPECT_EQ(AvisoEstoqueNegativo(QStringLiteral("000012"), -2),
              QStringLiteral("O estoque de 000012 ficará negativo (-2)."));
    EXPECT_EQ(AvisoEstoqueNegativo(QStringLiteral("000012"), -0.125),
              QStringLiteral("O estoque de 000012 ficará negativo (-0,125)."));
    EXPECT_TRUE(AvisoEstoqueNegativo(QStringLiteral("000012"), 0).isEmpty());
    // What rounds to zero at three decimals is not below zero.
    EXPECT_TRUE(AvisoEstoqueNegativo(QStringLiteral("000012"), (0.7 + 0.1) - 0.8).isEmpty());
    // A code starting with '/' is a kit, named without the slash, and the last argument gives its
    // product count.
    EXPECT_EQ(ResumoMovimento(false, QStringLiteral("000012"), 3, 1),
              QStringLiteral("Saída de 3 un. de 000012 lançada"));
    EXPECT_EQ(ResumoMovimento(true, QStringLiteral("000012"), 2.5, 1),
              QStringLiteral("Entrada de 2,5 un. de 000012 lançada"));
    EXPECT_EQ(ResumoMovimento(false, QStringLiteral("/CESTA"), 1, 2),
              QStringLiteral("Saída de 1 un. do kit CESTA lançada: 2 produtos"));
}

// Remaining stock is balance minus exit. 8 − 4 = 4 is below 5, and 3 − 1 = 2 is below 2,5, so both
// warn. 10 − 4 = 6 does not, and a minimum of 0 gives no warning.
TEST(Regras, AvisoDeEstoqueMinimo)
{
    EXPECT_EQ(
        AvisoEstoqueMinimo(5, 8, 4),
        QStringLiteral("Produto com estoque inferior ao minimo. \rminimo: 5   Estoque atual: 4"));
    EXPECT_EQ(
        AvisoEstoqueMinimo(2.5, 3, 1),
        QStringLiteral("Produto com estoque inferior ao minimo. \rminimo: 2,5   Estoque atual: 2"));
    EXPECT_TRUE(AvisoEstoqueMinimo(0, 1, 5).isEmpty());
    EXPECT_TRUE(AvisoEstoqueMinimo(5, 10, 4).isEmpty());
}

TEST(Regras, LigacaoDasColunasDoLedger)
{
    const struct
    {
        const char *texto;
        int nf;
    } notas[] = {{" 42 ", 42}, {"42-B", 0}, {"", 0}, {"abc", 0}, {"-7", -7}};
    for (const auto &n : notas)
        EXPECT_EQ(data::NotaFiscalDeTexto(QString::fromLatin1(n.texto)), n.nf) << n.texto;
    // Halves round to the even integer: 2,5 → 2, 3,5 → 4, −2,5 → −2.
    EXPECT_EQ(data::InteiroArredondadoPar(2.5), 2);
    EXPECT_EQ(data::InteiroArredondadoPar(3.5), 4);
    EXPECT_EQ(data::InteiroArredondadoPar(-2.5), -2);
    EXPECT_EQ(data::InteiroArredondadoPar(7.2), 7);
    // Numeric codes are trimmed and zero-padded to six digits. Kit codes lose their spaces and are
    // cut to the slash plus 15 characters.
    EXPECT_EQ(data::NormalizarCodigoMovimento(QStringLiteral(" 12 ")), QStringLiteral("000012"));
    EXPECT_EQ(data::NormalizarCodigoMovimento(QStringLiteral("/ CESTA ")),
              QStringLiteral("/CESTA"));
    EXPECT_EQ(data::NormalizarCodigoMovimento(QStringLiteral("/12345678901234567890")),
              QStringLiteral("/123456789012345"));
    // Typed numbers use comma decimals and dot thousands; unreadable text gives 0.
    EXPECT_DOUBLE_EQ(NumeroDigitado(QStringLiteral("3,5")), 3.5);
    EXPECT_DOUBLE_EQ(NumeroDigitado(QStringLiteral("1.234,5")), 1234.5);
    EXPECT_DOUBLE_EQ(NumeroDigitado(QStringLiteral("abc")), 0.0);
}
