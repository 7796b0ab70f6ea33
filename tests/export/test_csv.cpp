/*
 * Checks the pure helpers behind CSV export: escaping a field, writing numbers with a decimal
 * comma, encoding to Windows-1252 while counting lost characters, and choosing where progress is
 * reported.
 */
#include "export/Csv.h"

#include <gtest/gtest.h>

using namespace exportacao;

TEST(Csv, Escapar)
{
    // Each line break becomes one space, with a CR LF pair counting as one, before quoting is
    // decided; a ';' or '"' wraps the field in quotes and doubles any quote inside.
    const std::pair<const char *, const char *> casos[] = {
        {"PARAFUSO;PORCA", "\"PARAFUSO;PORCA\""},
        {"TUBO 1/2\" PVC", "\"TUBO 1/2\"\" PVC\""},
        {"LINHA1\r\nLINHA2", "LINHA1 LINHA2"},
        {"A\rB\nC", "A B C"},
        {"A\r\n;B", "\"A ;B\""},
        {"SIMPLES", "SIMPLES"},
        {"", ""},
    };
    for (const auto &[entrada, saida] : casos)
        EXPECT_EQ(Escapar(QString::fromUtf8(entrada)).toStdString(), saida) << entrada;
}

TEST(Csv, TextoDosValores)
{
    EXPECT_EQ(TextoValor(12.5), QStringLiteral("12,5"));
    EXPECT_EQ(TextoValor(3.0), QStringLiteral("3"));
    // In binary the sum is 0.30000000000000004, and the text must not show that error.
    EXPECT_EQ(TextoValor(0.1 + 0.2), QStringLiteral("0,3"));
    EXPECT_EQ(TextoValor(1234567.25), QStringLiteral("1234567,25"));
    EXPECT_EQ(TextoValor(42), QStringLiteral("42"));
    EXPECT_EQ(TextoValor(QVariant()), QString());
    EXPECT_EQ(TextoValor(QVariant(QMetaType(QMetaType::Double))), QString());
    EXPECT_EQ(TextoValor(QStringLiteral("000012")), QStringLiteral("000012"));
    EXPECT_EQ(Linha({QStringLiteral("A;B"), QVariant(), 2.5}), QStringLiteral("\"A;B\";;2,5;"));
}

TEST(Csv, Windows1252)
{
    int perdidos = -1;
    EXPECT_EQ(ParaWindows1252(QStringLiteral("AÇÚCAR"), &perdidos), QByteArray("A\xC7\xDA"
                                                                               "CAR"));
    EXPECT_EQ(perdidos, 0);
    EXPECT_EQ(ParaWindows1252(QStringLiteral("€ “ok”"), &perdidos), QByteArray("\x80 \x93ok\x94"));
    // The emoji is two UTF-16 units but still gives one '?' and counts as one lost character.
    EXPECT_EQ(ParaWindows1252(QStringLiteral("CAFÉ ☕ 😀"), &perdidos), QByteArray("CAF\xC9 ? ?"));
    EXPECT_EQ(perdidos, 2);
}

TEST(Csv, ProgressoACada50EnoFim)
{
    EXPECT_EQ(PontosProgresso(120), (std::vector<int>{50, 100, 120}));
    EXPECT_EQ(PontosProgresso(100), (std::vector<int>{50, 100}));
    EXPECT_EQ(PontosProgresso(7), (std::vector<int>{7}));
    EXPECT_TRUE(PontosProgresso(0).empty());
}
