#include "app/Mascara.h"
#include "app/Utilidades.h"
#include "data/ErroDados.h"

#include <QLocale>

#include <gtest/gtest.h>

TEST(Mascara, FormatosDelphiComSeparadoresBrasileiros)
{
    // The machine's locale must not matter.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct
    {
        double valor;
        const char *mascara;
        const char *esperado;
    } casos[] = {
        {3.5, "0.00", "3,50"},
        {2.675, "0.00", "2,68"}, // decimal rounding, not binary noise
        {-2.5, "0.00", "-2,50"},
        {-0.001, "0.00", "0,00"},
        {1234567.891, "#,##0.00", "1.234.567,89"},
        {999.995, "#,##0.00", "1.000,00"},
        {0.5, "#,##0.000", "0,500"},
        {12.0, "0.0##", "12,0"},
        {12.3456, "0.0##", "12,346"},
        {12.34, "0.0##", "12,34"},
        {7.0, "0.#", "7"},
        {7.25, "0.#", "7,3"},
        {-3.04, "0.#", "-3"},
        {12.0, "000000", "000012"},
        {1234567.0, "000000", "1234567"},
        {0.0, "#0", "0"},
        {41.6, "#0", "42"},
        {5.0, "##0.00", "5,00"},
        {25.0, "0.0%", "25,0%"},
        {7.0, "#000", "007"},
        {1500.0, "#000", "1500"},
        {1234.5, "0.000", "1234,500"},
        {12.5, "R$ 0.00", "R$ 12,50"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(app::FormatarMascara(c.valor, QString::fromLatin1(c.mascara)),
                  QString::fromUtf8(c.esperado))
            << c.valor << " " << c.mascara;
    QLocale::setDefault(QLocale::system());
}

TEST(Utilidades, TemAcessoSoNosOitoBitsBaixos)
{
    const struct
    {
        int mascara, bit;
        const char *esperado;
    } casos[] = {{255, 128, "S"}, {127, 128, "N"}, {0, 1, "N"},
                 {5, 4, "S"},     {6, 8, "N"},     {256, 256, "N"}};
    for (const auto &c : casos)
        EXPECT_EQ(app::TemAcesso(c.mascara, c.bit), QString::fromLatin1(c.esperado))
            << c.mascara << "/" << c.bit;
}

TEST(Utilidades, FormatarAlinhadoNumeroSQLEDataSQL)
{
    EXPECT_EQ(app::FormatarAlinhado(QStringLiteral("0.00"), 8, 3.5), QStringLiteral("    3,50"));
    EXPECT_EQ(app::FormatarAlinhado(QStringLiteral("0.00"), 2, 3.5), QStringLiteral("3,50"));
    EXPECT_EQ(app::FormatarAlinhado(QStringLiteral("0.00"), 40, 3.5),
              QString(19, QLatin1Char(' ')) + QStringLiteral("3,50"));
    EXPECT_EQ(app::NumeroSQL(1234.5), QStringLiteral("1234.500"));
    EXPECT_EQ(app::NumeroSQL(-0.0004), QStringLiteral("0.000"));
    EXPECT_EQ(app::DataSQL(QStringLiteral("05/03/26")), QStringLiteral("'03/05/2026'"));
    EXPECT_THROW(app::DataSQL(QStringLiteral("31/02/26")), data::ErroDados);
}

TEST(Utilidades, DataValidaENumeroValido)
{
    for (const char *d : {"05/03/26", "29/02/24", "01/01/1999"})
        EXPECT_EQ(app::DataValida(QString::fromLatin1(d)), QStringLiteral("S")) << d;
    for (const char *d : {"31/02/25", "29/02/25", "05-03-26", "", "aa/bb/cc", "05/13/26"})
        EXPECT_EQ(app::DataValida(QString::fromLatin1(d)), QStringLiteral("N")) << d;
    for (const char *n : {"3,5", "10", "-2,25", " 7 "})
        EXPECT_EQ(app::NumeroValido(QString::fromLatin1(n)), QStringLiteral("S")) << n;
    for (const char *n : {"3.5", "", "abc", "1,2,3"})
        EXPECT_EQ(app::NumeroValido(QString::fromLatin1(n)), QStringLiteral("N")) << n;
}
