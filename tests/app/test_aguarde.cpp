/*
 * Covers the wait indicator, which runs as a separate process whose pid AguardeAtual reports (0
 * when none is shown), and the painting of its window. Showing while one is already up keeps the
 * same process, and closing ends it at once, even right after showing. PintarAguarde draws a 3 by
 * 3 grid of squares in which only the square at the given position is red.
 */
#include "app/Aguarde.h"
#include "platform/Auxiliares.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// The test binary runs from its own folder; the helper is where the build put it.
const bool pastaAuxiliares = [] {
    platform::DefinirPastaAuxiliares(QStringLiteral(PASTA_AUXILIARES));
    return true;
}();

bool vivo(qint64 pid)
{
    // Signal 0 sends nothing and only probes whether the process exists; a pid of 0 or below is
    // reported dead without calling kill, because kill treats those values as process groups.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

QColor centro(const QImage &img, int i)
{
    // Square i sits in column i % 3 and row i / 3, starting at (34, 41) with a 26-pixel step; the
    // extra 9 lands inside the square, so i = 4 samples (69, 76).
    return img.pixelColor(34 + (i % 3) * 26 + 9, 41 + (i / 3) * 26 + 9);
}

} // namespace

TEST(Aguarde, UmIndicadorSoEFecharNaoDeixaNada)
{
    EXPECT_EQ(app::AguardeAtual(), 0);
    app::FecharAguarde(); // nothing shown: nothing happens
    app::MostrarAguarde(QStringLiteral("Gerando o pedido de compras..."));
    const qint64 pid = app::AguardeAtual();
    ASSERT_GT(pid, 0);
    app::MostrarAguarde(QStringLiteral("outro"));
    EXPECT_EQ(app::AguardeAtual(), pid);
    app::FecharAguarde();
    EXPECT_EQ(app::AguardeAtual(), 0);
    EXPECT_FALSE(vivo(pid));
}

TEST(Aguarde, FecharLogoDepoisDeMostrar)
{
    for (int i = 0; i < 3; ++i) {
        app::MostrarAguarde(QStringLiteral("rápido"));
        const qint64 pid = app::AguardeAtual();
        app::FecharAguarde();
        EXPECT_FALSE(vivo(pid));
    }
}

TEST(Aguarde, PinturaDestacaUmQuadradoEGeometria)
{
    for (int posicao : {0, 4, 8}) {
        QImage img(app::LarguraAguarde, app::AlturaAguarde, QImage::Format_RGB32);
        QPainter p(&img);
        app::PintarAguarde(p, posicao, QStringLiteral("Gerando o pedido de compras..."));
        p.end();
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(centro(img, i), i == posicao ? QColor(230, 35, 35) : QColor(246, 246, 246))
                << posicao << "/" << i;
        EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::white));
    }
    EXPECT_EQ(app::RetanguloAguarde(QRect(0, 0, 1366, 768)).center(),
              QRect(0, 0, 1366, 768).center());
    // The window size is fixed at 410 by 156 whatever the screen, and the window is centred on the
    // screen rectangle.
    EXPECT_EQ(app::RetanguloAguarde(QRect(100, 50, 800, 600)).size(), QSize(410, 156));
}
