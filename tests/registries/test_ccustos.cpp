/*
 * Exercises the cost-centre records held in the genero table, both through the data-module
 * functions and through the TFormCCustos screen, each test on its own BancoTeste database. The
 * Centros fixture owns that database and a platform::DialogosRoteirizados instance; the screen's
 * messages are expected to land in it, and ultimo reads the text of the last one recorded. Its
 * helpers write rows straight into genero and into estfic, the ledger whose ccusto column holds a
 * centre's code. The tests cover trimming and truncation on save, a renumbering that carries
 * ledger rows along, rollback when the ledger update fails, and the screen's refusals.
 */
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonGeneros.h"
#include "platform/Dialogos.h"
#include "registries/FormCCustos.h"
#include "support/BancoTeste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using registros::TFormCCustos;

namespace {

struct Centros
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    data::TLogon &l() { return banco.logon(); }
    // Writes a genero row with an explicit key, bypassing SalvarGenero, so a test can place a
    // centre at a key or code of its choosing.
    void centro(int id, int codigo, const char *nome)
    {
        l().Executar(QStringLiteral("insert into genero (id, codigo, genero) values (:I, :C, :N)"),
                     {{QStringLiteral("I"), id},
                      {QStringLiteral("C"), codigo},
                      {QStringLiteral("N"), QString::fromUtf8(nome)}});
    }
    // Adds one estfic row whose ccusto is the given centre code; the key comes from the estfic
    // generator, so repeated calls never collide.
    void saida(int ccusto)
    {
        l().Executar(QStringLiteral("insert into estfic (id, codigo, saida, ccusto) values "
                                    "(gen_id(estfic,1), '000001', 1, :C)"),
                     {{QStringLiteral("C"), ccusto}});
    }
    // Returns the first value of the query's result, so a non-count select such as "select codigo
    // ..." yields that column's value.
    int contar(const QString &sql) { return BancoTeste::contar(banco.caminhoBanco(), sql); }
    QString ultimo() const
    {
        return dialogos.registros.empty() ? QString() : dialogos.registros.back().texto;
    }
};

} // namespace

TEST(CentrosCusto, OperacoesDoModuloDeDados)
{
    Centros c;
    // An empty genero table makes the next code 1.
    EXPECT_EQ(data::ProximoCodigoGenero(c.l()), 1);
    // The name is stored trimmed and cut to 20 characters: "  cozinha central do restaurante  "
    // becomes "cozinha central do r", and the lower case is kept.
    const int id =
        data::SalvarGenero(c.l(), 0, 2, QStringLiteral("  cozinha central do restaurante  "));
    EXPECT_EQ(
        c.contar(QStringLiteral(
            "select count(*) from genero where codigo = 2 and genero = 'cozinha central do r'")),
        1);
    c.saida(2);
    c.saida(2);
    c.saida(3);
    // Two ledger rows point at code 2, so the centre counts as in use; the row with ccusto 3
    // points at no centre.
    EXPECT_TRUE(data::GeneroEmUso(c.l(), 2));
    // The third argument excludes a key: code 2 belongs only to row id, so the check is false when
    // id is passed and true when 0 is passed.
    EXPECT_FALSE(data::CodigoGeneroExiste(c.l(), 2, id));
    EXPECT_TRUE(data::CodigoGeneroExiste(c.l(), 2, 0));
    // Renumbering carries the ledger rows along.
    EXPECT_EQ(data::SalvarGenero(c.l(), id, 9, QStringLiteral("COZINHA")), id);
    // Both code-2 rows now read 9, while the code-3 row is left as it was.
    EXPECT_EQ(c.contar(QStringLiteral("select count(*) from estfic where ccusto = 9")), 2);
    EXPECT_EQ(c.contar(QStringLiteral("select count(*) from estfic where ccusto = 2")), 0);
    EXPECT_THROW(
        {
            try {
                // An unknown key raises ErroDados with this message; the rethrow lets EXPECT_THROW
                // see the exception after its text has been checked.
                data::SalvarGenero(c.l(), 999, 4, QStringLiteral("X"));
            } catch (const data::ErroDados &e) {
                EXPECT_EQ(e.mensagem(), QStringLiteral("Centro de custo nao encontrado."));
                throw;
            }
        },
        data::ErroDados);
}

TEST(CentrosCusto, FalhaNoLedgerMantemOCodigoAntigo)
{
    Centros c;
    c.centro(1, 2, "COZINHA");
    c.saida(2);
    // A trigger that refuses ledger changes stands for any failure of the second statement.
    c.l().Executar(QStringLiteral("create exception nao_pode 'bloqueado'"));
    c.l().Executar(QStringLiteral("create trigger estfic_bloqueio for estfic before update as "
                                  "begin exception nao_pode; end"));
    // The rename to 9 succeeds on genero, but the trigger then aborts the estfic update, and the
    // call reports this as ErroDados.
    EXPECT_THROW(data::SalvarGenero(c.l(), 1, 9, QStringLiteral("COZINHA")), data::ErroDados);
    // After the failure no transaction may remain open, and both tables must still hold their old
    // values.
    EXPECT_FALSE(c.l().EmTransacao());
    EXPECT_EQ(c.contar(QStringLiteral("select codigo from genero where id = 1")), 2);
    EXPECT_EQ(c.contar(QStringLiteral("select count(*) from estfic where ccusto = 2")), 1);
}

TEST(CentrosCusto, TelaNovoSalvarEExcluirComLancamentos)
{
    Centros c;
    TFormCCustos f(&c.l());
    // A new screen starts in new mode with the next code, shown padded to six digits.
    EXPECT_TRUE(f.FModoNovo);
    EXPECT_EQ(f.EditCodigo->text(), QStringLiteral("000001"));
    f.EditNome->setText(QStringLiteral("BAR"));
    f.Salvar();
    EXPECT_EQ(c.ultimo(), QStringLiteral("Centro de custo salvo com sucesso."));
    // After a successful save the screen switches to editing the saved record.
    EXPECT_EQ(f.linhaModo()->text(), QStringLiteral("Editando BAR"));
    c.saida(1);
    // The ledger row added just before makes deletion refused, and the centre stays.
    f.Excluir();
    EXPECT_EQ(c.ultimo(),
              QStringLiteral("Este centro de custo possui lançamentos e não pode ser excluído."));
    f.Novo();
    // "1" names the same code as the saved 000001, so the save is refused and the table still
    // holds a single row.
    f.EditCodigo->setText(QStringLiteral("1"));
    f.EditNome->setText(QStringLiteral("OUTRO"));
    f.Salvar();
    EXPECT_EQ(c.ultimo(),
              QStringLiteral("Este código já está sendo usado por outro centro de custo."));
    EXPECT_EQ(c.contar(QStringLiteral("select count(*) from genero")), 1);
}

TEST(CentrosCusto, SalvoForaDoFiltroContinuaNoEditor)
{
    Centros c;
    c.centro(100, 1, "BAR"); // a key the generator will not hand out
    TFormCCustos f(&c.l());
    f.campoPesquisa()->setText(QStringLiteral("BAR"));
    // The filter "BAR" leaves one row in the list, and the new centre will not match it.
    f.PesquisarAgora();
    ASSERT_EQ(f.modelo()->rowCount(), 1);
    f.Novo();
    f.EditNome->setText(QStringLiteral("COZINHA"));
    f.Salvar();
    ASSERT_EQ(c.ultimo(), QStringLiteral("Centro de custo salvo com sucesso."));
    // The filter hides it, yet the editor shows what was stored, under its own key.
    EXPECT_EQ(f.modelo()->rowCount(), 1);
    // The generator's key is independent of the codes, so the new centre gets the next code, 2,
    // and the editor keeps tracking it even though the list hides it.
    EXPECT_EQ(f.EditCodigo->text(), QStringLiteral("000002"));
    EXPECT_EQ(f.EditNome->text(), QStringLiteral("COZINHA"));
    EXPECT_EQ(f.FCodigoOriginal, 2);
    EXPECT_EQ(f.linhaModo()->text(), QStringLiteral("Editando COZINHA"));
    // Delete then tests and removes that centre, not a code 0.
    c.saida(2);
    f.Excluir();
    EXPECT_EQ(c.ultimo(),
              QStringLiteral("Este centro de custo possui lançamentos e não pode ser excluído."));
    EXPECT_EQ(c.contar(QStringLiteral("select count(*) from genero")), 2);
}
