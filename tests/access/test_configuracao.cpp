/*
 * Tests the settings dialog that shows the company's scl1 value as a stock-blocking checkbox and
 * writes it back on confirm. Each test builds a fresh test database, changes or removes the
 * empresa row, opens the dialog on its logon, then checks the checkbox, the status line, the
 * dialog result and the stored value by counting rows. Message boxes go through a scripted
 * recorder, so any box the dialog shows appears in its records.
 */
#include "access/FormCFG.h"
#include "data/Logon.h"
#include "platform/Dialogos.h"
#include "support/BancoTeste.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using acesso::TFormCFG;

namespace {

const QString Bloqueia = QStringLiteral("Saidas que deixem o estoque negativo serao bloqueadas.");
const QString Permite = QStringLiteral("O sistema permitira saidas mesmo sem saldo em estoque.");

} // namespace

TEST(Configuracao, Scl1MostradoEGravadoComoARegraDiz)
{
    // Each case gives the stored scl1, whether the box must start checked, whether to click it,
    // and the value expected in the row after confirming; for example "dois" stores 2, shows
    // unchecked and is saved back as 0, so only 1 reads as checked and null or any other value
    // becomes 0.
    const struct
    {
        const char *nome;
        QVariant scl1;
        bool marcado;
        bool clicar;
        int gravado;
    } casos[] = {
        {"nulo", QVariant(QMetaType(QMetaType::Int)), false, false, 0},
        {"zero", 0, false, false, 0},
        {"um", 1, true, false, 1},
        {"dois", 2, false, false, 0},
        {"zero marcado na tela", 0, false, true, 1},
        {"um desmarcado na tela", 1, true, true, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        BancoTeste banco;
        platform::DialogosRoteirizados dialogos;
        banco.logon().Executar(QStringLiteral("update empresa set scl1 = :S"),
                               {{QStringLiteral("S"), c.scl1}});
        TFormCFG f(&banco.logon());
        f.show();
        EXPECT_EQ(f.CheckBloqueio->isChecked(), c.marcado);
        EXPECT_EQ(f.LinhaStatus->text(), c.marcado ? Bloqueia : Permite);
        if (c.clicar) {
            // Clicking 8 pixels from the left edge, halfway down, lands on the indicator, so the
            // click toggles the box and the status line must swap to the other text.
            QTest::mouseClick(f.CheckBloqueio, Qt::LeftButton, {},
                              QPoint(8, f.CheckBloqueio->height() / 2));
            EXPECT_EQ(f.LinhaStatus->text(), c.marcado ? Permite : Bloqueia);
        }
        // Ctrl+Enter confirms and closes.
        QTest::keyClick(f.CheckBloqueio, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
        // Counting rows whose scl1 equals the expected value, and expecting exactly one, checks
        // that the single empresa row holds it.
        EXPECT_EQ(BancoTeste::contar(banco.caminhoBanco(),
                                     QStringLiteral("select count(*) from empresa where scl1 = ") +
                                         QString::number(c.gravado)),
                  1);
        // Confirming must not show any message box.
        EXPECT_TRUE(dialogos.registros.empty());
    }
}

// With the empresa row deleted the box reads unchecked, and saving a checked box still leaves the
// table empty: confirming does not insert a row.
TEST(Configuracao, SemLinhaDaEmpresaDesmarcadoESalvarNaoCriaLinha)
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    banco.logon().Executar(QStringLiteral("delete from empresa"));
    TFormCFG f(&banco.logon());
    f.show();
    EXPECT_FALSE(f.CheckBloqueio->isChecked());
    f.CheckBloqueio->setChecked(true);
    f.Confirmar();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(
        BancoTeste::contar(banco.caminhoBanco(), QStringLiteral("select count(*) from empresa")),
        0);
}

TEST(Configuracao, EscFechaSemGravar)
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    TFormCFG f(&banco.logon());
    f.show();
    // The test database starts unchecked; the assertion stops the test early if that ever changes,
    // since the row count below depends on it.
    ASSERT_FALSE(f.CheckBloqueio->isChecked());
    f.CheckBloqueio->setChecked(true);
    QTest::keyClick(f.CheckBloqueio, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), int(QDialog::Rejected));
    EXPECT_EQ(BancoTeste::contar(banco.caminhoBanco(),
                                 QStringLiteral("select count(*) from empresa where scl1 = 1")),
              0);
}
