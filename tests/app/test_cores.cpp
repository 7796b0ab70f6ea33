/*
 * Checks the colour arithmetic and theme loading. Colours are ints with red in the low byte, as
 * rgb builds them. CarregarTema fills the session from empresa, falls back to the default theme
 * when the border is blank, and maps an invalid menu index to 0.
 */
#include "app/Cores.h"
#include "app/Tema.h"
#include "data/Sessao.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>

namespace {
int rgb(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}
} // namespace

TEST(Cores, ClarearEEscurecerComArredondamentoPar)
{
    // Lightening by 80 % moves each channel 80 % of the way to 255: 105 + 150 * 0.8 = 225, and 148
    // + 107 * 0.8 = 233.6 rounds to 234.
    EXPECT_EQ(app::ClarearCor(rgb(0, 105, 148), 80), rgb(204, 225, 234));
    // Darkening by 10 % keeps 90 %: 148 * 0.9 = 133.2 gives 133, and 94.5 rounds half to even,
    // giving 94.
    EXPECT_EQ(app::EscurecerCor(rgb(0, 105, 148), 10), rgb(0, 94, 133)); // 94.5 -> 94
    EXPECT_EQ(app::ClarearCor(27887, 80), rgb(252, 226, 204));
    EXPECT_EQ(app::CorQt(9726208), QColor(0, 105, 148));
    EXPECT_EQ(app::CorWindows(QColor(239, 108, 0)), 27887);
}

TEST(Tema, PadraoQuandoCorBordaEstaEmBranco)
{
    BancoTeste b;
    b.logon().ExecutarSQL(QStringLiteral("atualiza"),
                          QStringLiteral("update empresa set corborda = '  ', corfundo = '255', "
                                         "cortitulo = '255', cormenu = '4'"),
                          QStringLiteral("exec"));
    app::CarregarTema(b.logon());
    // A blank border discards the whole stored theme, even the valid values set beside it, so
    // every colour and the menu index fall back to the default.
    EXPECT_EQ(data::Sessao().CorBorda, 9726208);
    EXPECT_EQ(data::Sessao().CorTitulo, 9726208);
    EXPECT_EQ(data::Sessao().CorFundo, app::ClarearCor(9726208, 80));
    EXPECT_EQ(app::IndiceDestaqueMenu(data::Sessao().CorMenu), 0);

    b.logon().ExecutarSQL(
        QStringLiteral("atualiza"),
        QStringLiteral("update empresa set corborda = '27887', corfundo = '13427452', "
                       "cortitulo = '27887', cormenu = '4'"),
        QStringLiteral("exec"));
    app::CarregarTema(b.logon());
    EXPECT_EQ(data::Sessao().CorBorda, 27887);
    EXPECT_EQ(data::Sessao().CorFundo, 13427452);
    EXPECT_EQ(app::IndiceDestaqueMenu(data::Sessao().CorMenu), 4);
    // Indices outside the menu's range, or blank, fall back to 0.
    EXPECT_EQ(app::IndiceDestaqueMenu(QStringLiteral("7")), 0);
    EXPECT_EQ(app::IndiceDestaqueMenu(QStringLiteral(" ")), 0);
}
