/*
 * Tests the group registry form TFormTipos and the PesquisarTipos search against the tipos table.
 * Each test builds a fresh database through Grupos, seeds groups and products with direct inserts,
 * and drives the form by calling its slots or sending keys. It then checks the widgets and counts
 * rows through BancoTeste::contar. Dialog texts are read back from the scripted dialogs' record.
 * Answers to questions are queued in respostasPergunta before the call that asks them.
 */
#include "data/Logon.h"
#include "platform/Dialogos.h"
#include "registries/DadosTipos.h"
#include "registries/FormTipos.h"
#include "support/BancoTeste.h"
#include "support/Esperar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using registros::TFormTipos;

namespace {

struct Grupos
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    data::TLogon &l() { return banco.logon(); }
    // Inserts with an explicit id and a numeric codigo, with quant and valor set to zero, so tests
    // control which id the form lands on.
    void grupo(int id, int codigo, const char *nome)
    {
        l().Executar(
            QStringLiteral(
                "insert into tipos (id, codigo, nome, quant, valor) values (:I, :C, :N, 0, 0)"),
            {{QStringLiteral("I"), id},
             {QStringLiteral("C"), codigo},
             {QStringLiteral("N"), QString::fromUtf8(nome)}});
    }
    // The product's classe holds the group code as text, which is what the renumbering test counts
    // as '3' or '7'.
    void produto(const char *codigo, const char *classe)
    {
        l().Executar(
            QStringLiteral(
                "insert into produtos (id, codigo, classe) values (gen_id(produto,1), :C, :K)"),
            {{QStringLiteral("C"), QString::fromLatin1(codigo)},
             {QStringLiteral("K"), QString::fromLatin1(classe)}});
    }
    int contar(const QString &sql) { return BancoTeste::contar(banco.caminhoBanco(), sql); }
    // Gives an empty string when no dialog has appeared, so a check made right after Salvar or
    // Excluir reads the message that call produced.
    QString ultimo() const
    {
        return dialogos.registros.empty() ? QString() : dialogos.registros.back().texto;
    }
};

} // namespace

// With no groups, the form starts in new mode with code 000001, and Salvar is enabled only once a
// name is typed.
TEST(Grupos, TabelaVaziaAbreEmModoNovoComCodigo000001)
{
    Grupos g;
    TFormTipos f(&g.l());
    EXPECT_TRUE(f.FModoNovo);
    EXPECT_EQ(f.EditCodigo->text(), QStringLiteral("000001"));
    EXPECT_EQ(f.linhaModo()->text(), QStringLiteral("Novo grupo"));
    EXPECT_FALSE(f.botaoSalvar()->isEnabled());
    EXPECT_FALSE(f.botaoExcluir()->isEnabled());
    EXPECT_EQ(f.rodapeLista()->text(), QStringLiteral("Nenhum grupo encontrado."));

    f.EditNome->setText(QStringLiteral("BEBIDAS QUENTES E FRIAS DA CASA"));
    EXPECT_TRUE(f.botaoSalvar()->isEnabled());
    f.Salvar();
    EXPECT_EQ(g.ultimo(), QStringLiteral("Grupo salvo com sucesso."));
    // The edit allows 20 characters; the stored name never exceeds them either.
    EXPECT_EQ(g.contar(QStringLiteral(
                  "select count(*) from tipos where codigo = 1 and char_length(nome) <= 20")),
              1);
    EXPECT_FALSE(f.FModoNovo);
    EXPECT_TRUE(f.linhaModo()->text().startsWith(QStringLiteral("Editando ")));
    EXPECT_TRUE(f.botaoExcluir()->isEnabled());
}

// Renumbering group 3 to 7 must move both products classed '3', while product 000003, whose class
// is empty, stays untouched.
TEST(Grupos, RenumerarLevaOsProdutosECodigoRepetidoERecusado)
{
    Grupos g;
    g.grupo(1, 3, "BEBIDAS");
    g.grupo(2, 5, "LATICINIOS");
    g.produto("000001", "3");
    g.produto("000002", "3");
    g.produto("000003", "");
    TFormTipos f(&g.l());
    ASSERT_EQ(f.FID, 1); // first by name
    f.EditCodigo->setText(QStringLiteral("5"));
    // Code 5 already belongs to LATICINIOS, so this save is refused before any row changes.
    f.Salvar();
    EXPECT_EQ(g.ultimo(), QStringLiteral("Este código já está sendo usado por outro grupo."));
    f.EditCodigo->setText(QStringLiteral("7"));
    f.Salvar();
    EXPECT_EQ(g.ultimo(), QStringLiteral("Grupo salvo com sucesso."));
    EXPECT_EQ(g.contar(QStringLiteral("select count(*) from produtos where classe = '7'")), 2);
    EXPECT_EQ(g.contar(QStringLiteral("select count(*) from produtos where classe = '3'")), 0);
    // After saving, the code is shown padded to six digits.
    EXPECT_EQ(f.EditCodigo->text(), QStringLiteral("000007"));

    // In use: cannot be deleted.
    f.Excluir();
    EXPECT_EQ(g.ultimo(),
              QStringLiteral("Este grupo está sendo usado por produtos e não pode ser excluído."));
    EXPECT_EQ(g.contar(QStringLiteral("select count(*) from tipos")), 2);
}

// The code is checked before the name. Each failing save shows its own message and writes nothing.
TEST(Grupos, ValidacoesNaOrdem)
{
    Grupos g;
    TFormTipos f(&g.l());
    // Zero is refused as a code even when a name is present.
    f.EditCodigo->setText(QStringLiteral("0"));
    f.EditNome->setText(QStringLiteral("X"));
    f.Salvar();
    EXPECT_EQ(g.ultimo(), QStringLiteral("Informe um código válido."));
    f.EditCodigo->setText(QStringLiteral("4"));
    f.EditNome->setText(QStringLiteral("   "));
    f.Salvar();
    EXPECT_EQ(g.ultimo(), QStringLiteral("Informe o nome do grupo."));
    EXPECT_EQ(g.contar(QStringLiteral("select count(*) from tipos")), 0);
}

TEST(Grupos, PesquisaPorNomeOuCodigoELimiteDe300)
{
    Grupos g;
    g.grupo(1, 12, "ALFA");
    g.grupo(2, 3, "LOTE 12 BETA");
    g.grupo(3, 4, "GAMA");
    // "12" matches ALFA by its code and LOTE 12 BETA by its name, but not GAMA.
    const auto r = registros::PesquisarTipos(g.l(), QStringLiteral("12"));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].value(QStringLiteral("NOME")).toString(), QStringLiteral("ALFA"));
    EXPECT_EQ(r[1].value(QStringLiteral("NOME")).toString(), QStringLiteral("LOTE 12 BETA"));
    // A lowercase term still finds the upper-case name.
    EXPECT_EQ(registros::PesquisarTipos(g.l(), QStringLiteral("beta")).size(), 1u);
    // Adding 310 groups makes 313 rows in all, and an empty search returns only 300 of them.
    for (int i = 10; i < 320; ++i)
        g.grupo(i, i + 100, "GRUPO");
    EXPECT_EQ(registros::PesquisarTipos(g.l(), QString()).size(), 300u);
}

TEST(Grupos, DescartarAntesDeNovoEFechar)
{
    Grupos g;
    g.grupo(1, 1, "ALFA");
    TFormTipos f(&g.l());
    f.show();
    f.EditNome->setText(QStringLiteral("ALFA 2"));
    g.dialogos.respostasPergunta.push_back(QMessageBox::No);
    // Novo on an edited record asks first. Answering No leaves the form in edit mode with the
    // typed name intact.
    f.Novo();
    EXPECT_FALSE(f.FModoNovo);
    EXPECT_EQ(f.EditNome->text(), QStringLiteral("ALFA 2"));
    g.dialogos.respostasPergunta.push_back(QMessageBox::No);
    // Escape asks the same question: No keeps the form open, and Yes closes it.
    QTest::keyClick(f.EditNome, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    g.dialogos.respostasPergunta.push_back(QMessageBox::Yes);
    QTest::keyClick(f.EditNome, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    // Three questions were recorded: one for Novo and one for each Escape.
    EXPECT_EQ(g.dialogos.registros.size(), 3u);
}

TEST(Grupos, PesquisaRecarregaDepoisDaPausaEExcluiSemUso)
{
    Grupos g;
    g.grupo(1, 1, "ALFA");
    g.grupo(2, 2, "BETA");
    TFormTipos f(&g.l());
    f.show();
    QTest::keyClicks(f.campoPesquisa(), QStringLiteral("BET"));
    // Typing does not filter the list at once. The reload happens only after a pause, which
    // ESPERAR_IGUAL waits for.
    EXPECT_EQ(f.modelo()->rowCount(), 2); // not before the pause
    ESPERAR_IGUAL(f.modelo()->rowCount(), 1, 2000);
    // The single filtered row becomes the current record.
    EXPECT_EQ(f.FID, 2);
    g.dialogos.respostasPergunta.push_back(QMessageBox::Yes);
    // BETA has no products, so answering Yes deletes it.
    f.Excluir();
    EXPECT_EQ(g.contar(QStringLiteral("select count(*) from tipos")), 1);
    EXPECT_TRUE(f.FModoNovo); // the filtered list is empty now
}
