/*
 * Tests the colour-settings dialog TFormConfCor. The dialog shows a colour stored as a Windows
 * blue-green-red number and saves border, background, title and menu highlight into the empresa
 * table and the global session. Aparencia resets the session on entry and exit so one test's theme
 * cannot leak into the next. Saving runs inside its own transaction and fails without changes when
 * another transaction is open on the same logon; closing with unsaved changes asks first.
 */
#include "app/Cores.h"
#include "app/FormConfCor.h"
#include "data/Sessao.h"
#include "data/Transacao.h"
#include "platform/Dialogos.h"
#include "support/BancoTeste.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct Aparencia
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    Aparencia() { data::Sessao() = data::TSessao(); }
    ~Aparencia() { data::Sessao() = data::TSessao(); }
    // Reads one column of empresa as text; an unsaved column comes back as an empty QString.
    QString coluna(const char *c)
    {
        return banco.logon()
            .ExecutarSQL(QStringLiteral("pesquisa"),
                         QStringLiteral("select %1 from empresa").arg(QLatin1String(c)),
                         QStringLiteral("open"))
            .texto(QString::fromLatin1(c));
    }
};

} // namespace

TEST(ConfCor, LaranjaQueimadoGravaAsTresCoresEODestaque)
{
    Aparencia a;
    app::TFormConfCor f(&a.banco.logon());
    // 9726208 is 0 | 105 << 8 | 148 << 16, the default blue RGB(0, 105, 148).
    EXPECT_EQ(f.corSelecionada(), 9726208);
    // The colour as users know it, not the stored blue-green-red number.
    EXPECT_EQ(f.rotuloValor()->text(), QStringLiteral("#006994  •  RGB(0, 105, 148)"));
    EXPECT_FALSE(f.botaoSalvar()->isEnabled());
    f.escolherPaleta(4);
    // Palette entry 4 is RGB(239, 108, 0), stored as 239 | 108 << 8 = 27887 for both border and
    // title.
    EXPECT_EQ(f.rotuloValor()->text(), QStringLiteral("#EF6C00  •  RGB(239, 108, 0)"));
    f.listaDestaque()->setCurrentIndex(2);
    EXPECT_TRUE(f.botaoSalvar()->isEnabled());
    f.AplicarESalvar();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The background is the chosen colour lightened by 80 %, the same (252, 226, 204) the colour
    // tests derive from 27887.
    const int clara = 252 | (226 << 8) | (204 << 16);
    EXPECT_EQ(a.coluna("CORBORDA"), QStringLiteral("27887"));
    EXPECT_EQ(a.coluna("CORFUNDO"), QString::number(clara));
    EXPECT_EQ(a.coluna("CORTITULO"), QStringLiteral("27887"));
    EXPECT_EQ(a.coluna("CORMENU"), QStringLiteral("2"));
    EXPECT_EQ(data::Sessao().CorFundo, clara);
    EXPECT_EQ(data::Sessao().CorMenu, QStringLiteral("2"));
    EXPECT_TRUE(
        a.dialogos.contem(QStringLiteral("informacao"),
                          QStringLiteral("As cores do sistema foram atualizadas com sucesso.")));
}

TEST(ConfCor, DestaqueInvalidoAbreAzulEFecharSemMudancaNaoPergunta)
{
    Aparencia a;
    // An unreadable title colour and an out-of-range highlight index make the dialog fall back to
    // the default blue and the Azul entry.
    a.banco.logon().ExecutarSQL(QStringLiteral("atualiza"),
                                QStringLiteral("update empresa set cortitulo = 'x', cormenu = '9'"),
                                QStringLiteral("exec"));
    app::TFormConfCor f(&a.banco.logon());
    EXPECT_EQ(f.listaDestaque()->currentText(), QStringLiteral("Azul"));
    EXPECT_EQ(f.corSelecionada(), 9726208);
    f.show();
    // Nothing changed, so reject closes without a question and no dialog is recorded.
    f.reject();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(a.dialogos.registros.empty());
}

TEST(ConfCor, DescartarPerguntaEOutraCorDoDialogo)
{
    Aparencia a;
    app::TFormConfCor f(&a.banco.logon());
    // The queued colour is what the colour picker returns; it is stored converted to the Windows
    // number.
    a.dialogos.cores.push_back(QColor(10, 20, 30));
    f.EscolherOutraCor();
    EXPECT_EQ(f.corSelecionada(), app::CorWindows(QColor(10, 20, 30)));
    f.show();
    // No keeps the dialog open; the later Yes discards the change and closes it, leaving CORBORDA
    // unwritten.
    a.dialogos.respostasPergunta.push_back(QMessageBox::No);
    f.reject();
    EXPECT_TRUE(f.isVisible());
    a.dialogos.respostasPergunta.push_back(QMessageBox::Yes);
    f.reject();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(a.coluna("CORBORDA"), QString());
}

TEST(ConfCor, SalvarDentroDeOutraTransacaoFalhaSemMudarNada)
{
    Aparencia a;
    app::TFormConfCor f(&a.banco.logon());
    f.escolherPaleta(1);
    {
        // While this transaction is open, the save cannot start its own; the scope ends it after
        // the attempt.
        data::TransacaoSegura outra(a.banco.logon());
        f.AplicarESalvar();
    }
    ASSERT_FALSE(a.dialogos.registros.empty());
    EXPECT_EQ(a.dialogos.registros.back().tipo, QStringLiteral("erro"));
    EXPECT_EQ(
        a.dialogos.registros.back().texto,
        QStringLiteral("Não foi possível salvar as cores.\r\nExiste outra operação em andamento. "
                       "Finalize-a antes de salvar o tema."));
    EXPECT_NE(f.result(), QDialog::Accepted);
    // The session keeps the default border, so a failed save changes neither memory nor the table.
    EXPECT_EQ(data::Sessao().CorBorda, 9726208);
    EXPECT_EQ(a.coluna("CORBORDA"), QString());
}
