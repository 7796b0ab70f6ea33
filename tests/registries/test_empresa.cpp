/*
 * Exercises the company-data screen TFormEmpresa against the empresa table. It covers opening on
 * an empty table and inserting on the first save, validating name, UF and the alert days, keeping
 * the company identity as it was read, and refreshing data::Sessao().DadosEmpresa after a save. It
 * also covers the Escape prompt with its three answers, the CNPJ confirmation, and the
 * validity-days field reached by walking the form with Enter. The Empresa fixture resets the
 * session both when created and when destroyed, so no test sees company data left by another.
 */
#include "data/Empresa.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "registries/FormEmpresa.h"
#include "support/BancoTeste.h"
#include "support/Teclado.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using registros::TFormEmpresa;

namespace {

struct Empresa
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    // The session is reset in both constructor and destructor so that DadosEmpresa checks see only
    // this test's save.
    Empresa() { data::Sessao() = data::TSessao(); }
    ~Empresa() { data::Sessao() = data::TSessao(); }
    data::TLogon &l() { return banco.logon(); }
    // The argument is a WHERE clause appended to a count over empresa.
    int contar(const QString &condicao)
    {
        return BancoTeste::contar(banco.caminhoBanco(),
                                  QStringLiteral("select count(*) from empresa where ") + condicao);
    }
    // Updates every row of empresa to a fixed state: mixed-case identity, lower-case state 'ba', a
    // short CNPJ '11' and fax 'x'. The tests below expect a save to upper-case the state and empty
    // the fax.
    void linha()
    {
        l().Executar(QStringLiteral(
            "update empresa set empresa = 'Padaria Pão Quente', endereco = 'Rua das Flores, 10', "
            "cidade = 'Salvador', estado = 'ba', cnpj = '11', iestadual = '22', fax = 'x'"));
    }
    QString ultimo() const
    {
        return dialogos.registros.empty() ? QString() : dialogos.registros.back().texto;
    }
};

} // namespace

TEST(Empresa, TabelaVaziaAbreVaziaESalvarInsereALinha)
{
    Empresa e;
    // With no row, the fields open empty and Save stays disabled until something changes.
    e.l().Executar(QStringLiteral("delete from empresa"));
    TFormEmpresa f(&e.l());
    f.show();
    for (QLineEdit *c :
         {f.EditNome, f.EditEndereco, f.EditCidade, f.EditUF, f.EditCnpj, f.EditIEstadual})
        EXPECT_TRUE(c->text().isEmpty());
    EXPECT_EQ(f.LinhaModo->text(), QStringLiteral("Cadastro carregado"));
    EXPECT_FALSE(f.BotaoSalvar->isEnabled());

    QTest::keyClicks(f.EditUF, QStringLiteral("s"));
    EXPECT_EQ(f.LinhaModo->text(), QStringLiteral("Alterações não salvas"));
    // Salvar returns false on a refusal: first for the missing name, then for the one-letter UF,
    // and no row is inserted.
    EXPECT_FALSE(f.Salvar());
    EXPECT_EQ(e.ultimo(), QStringLiteral("Informe o nome da empresa."));
    f.EditNome->setText(QStringLiteral("Mercearia Dois Irmãos"));
    EXPECT_FALSE(f.Salvar());
    EXPECT_EQ(e.ultimo(), QStringLiteral("Informe a UF com duas letras."));
    EXPECT_EQ(e.contar(QStringLiteral("1 = 1")), 0);

    f.EditUF->clear();
    QTest::keyClicks(f.EditUF, QStringLiteral("sp"));
    // Ctrl+S from the CNPJ field saves. The first save inserts the single row with the state
    // upper-cased and the fax null, then copies name and state into the session.
    QTest::keyClick(f.EditCnpj, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(e.ultimo(), QStringLiteral("Dados da empresa salvos com sucesso."));
    EXPECT_EQ(e.contar(QStringLiteral("empresa = 'Mercearia Dois Irmãos' and estado = 'SP' "
                                      "and fax is null")),
              1);
    EXPECT_EQ(e.contar(QStringLiteral("1 = 1")), 1);
    EXPECT_EQ(f.EditUF->text(), QStringLiteral("SP"));
    EXPECT_EQ(data::Sessao().DadosEmpresa.Estado, QStringLiteral("SP"));
    EXPECT_EQ(data::Sessao().DadosEmpresa.Nome, QStringLiteral("Mercearia Dois Irmãos"));
    EXPECT_EQ(f.LinhaModo->text(), QStringLiteral("Cadastro atualizado"));
    EXPECT_FALSE(f.FAlterado);
}

TEST(Empresa, IdentidadeGravadaComoFoiLidaEEstadoEmMaiusculas)
{
    Empresa e;
    e.linha();
    TFormEmpresa f(&e.l());
    f.show();
    // The name field is read-only. It shows "padaria pão quente" while the stored value stays
    // 'Padaria Pão Quente', both in the row and in the session.
    EXPECT_TRUE(f.EditNome->isReadOnly());
    EXPECT_EQ(f.EditNome->text(), QStringLiteral("padaria pão quente"));
    EXPECT_FALSE(f.EditCnpj->isReadOnly());
    // The CNPJ is trimmed before it is stored.
    f.EditCnpj->setText(QStringLiteral(" 12.345.678/0001-95 "));
    EXPECT_TRUE(f.BotaoSalvar->isEnabled());
    ASSERT_TRUE(f.Salvar());
    EXPECT_EQ(e.contar(QStringLiteral("empresa = 'Padaria Pão Quente' and endereco = 'Rua das "
                                      "Flores, 10' and cidade = 'Salvador' and estado = 'BA' "
                                      "and cnpj = '12.345.678/0001-95' and iestadual = '22' "
                                      "and fax is null")),
              1);
    const data::TDadosEmpresa &s = data::Sessao().DadosEmpresa;
    EXPECT_EQ(s.Nome, QStringLiteral("Padaria Pão Quente"));
    EXPECT_EQ(s.Estado, QStringLiteral("BA"));
    EXPECT_EQ(s.Cnpj, QStringLiteral("12.345.678/0001-95"));
}

TEST(Empresa, SairComAlteracaoPerguntaSeSalva)
{
    const struct
    {
        const char *nome;
        QMessageBox::StandardButton resposta;
        bool aberta;
        const char *cnpjGravado;
    } casos[] = {
        {"cancelar fica com a alteracao", QMessageBox::Cancel, true, "11"},
        {"nao sai sem salvar", QMessageBox::No, false, "11"},
        {"sim salva e sai", QMessageBox::Yes, false, "11.222.333/0001-81"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        Empresa e;
        e.linha();
        TFormEmpresa f(&e.l());
        f.show();
        f.EditCnpj->setText(QStringLiteral("11.222.333/0001-81"));
        e.dialogos.respostasPergunta.push_back(c.resposta);
        // Escape with a pending change asks whether to save: Cancel keeps the window open, No
        // closes it without saving, and Yes saves and closes. The typed CNPJ stays in the field in
        // every case.
        QTest::keyClick(f.EditCnpj, Qt::Key_Escape);
        ASSERT_FALSE(e.dialogos.registros.empty());
        EXPECT_EQ(e.dialogos.registros.front().texto,
                  QStringLiteral("Existem alterações não salvas. Deseja salvá-las antes de sair?"));
        EXPECT_EQ(f.isVisible(), c.aberta);
        EXPECT_EQ(f.EditCnpj->text(), QStringLiteral("11.222.333/0001-81"));
        EXPECT_EQ(e.contar(QStringLiteral("cnpj = '") + QString::fromLatin1(c.cnpjGravado) +
                           QLatin1Char('\'')),
                  1);
    }
}

TEST(Empresa, CnpjErradoPerguntaAntesDeGravar)
{
    Empresa e;
    e.linha(); // stored CNPJ "11", accepted long ago
    TFormEmpresa f(&e.l());
    f.show();
    // Changing something else does not bring the old CNPJ up again.
    f.EditIEstadual->setText(QStringLiteral("33"));
    ASSERT_TRUE(f.Salvar());
    EXPECT_EQ(e.ultimo(), QStringLiteral("Dados da empresa salvos com sucesso."));

    // This CNPJ makes Salvar ask before writing. No leaves the save undone, puts focus back on the
    // CNPJ field and keeps the change pending, and the stored '11' survives.
    f.EditCnpj->setText(QStringLiteral("11.222.333/0001-80"));
    e.dialogos.respostasPergunta.push_back(QMessageBox::No);
    EXPECT_FALSE(f.Salvar());
    EXPECT_EQ(e.dialogos.registros.back().tipo, QStringLiteral("pergunta"));
    EXPECT_TRUE(e.ultimo().startsWith(QStringLiteral("O CNPJ informado (11.222.333/0001-80)")));
    EXPECT_EQ(f.focusWidget(), f.EditCnpj);
    EXPECT_TRUE(f.FAlterado);
    EXPECT_EQ(e.contar(QStringLiteral("cnpj = '11'")), 1);

    e.dialogos.respostasPergunta.push_back(QMessageBox::Yes);
    EXPECT_TRUE(f.Salvar());
    EXPECT_EQ(e.contar(QStringLiteral("cnpj = '11.222.333/0001-80'")), 1);
}

// The alerts' expiry days are typed at the end of the Enter walk: a number from 1 to 3650, or
// nothing for the default; Enter on "Salvar alterações" saves them with the rest.
TEST(Empresa, DiasDeAvisoDeValidadeDigitadosNoFimDaRota)
{
    Empresa e;
    e.linha();
    TFormEmpresa f(&e.l());
    ASSERT_TRUE(MostrarAtiva(&f));
    EXPECT_TRUE(f.EditDiasValidade->text().isEmpty());
    // An empty field means the default, shown as the placeholder 30.
    EXPECT_EQ(f.EditDiasValidade->placeholderText(), QStringLiteral("30"));
    f.EditCnpj->setFocus();
    // From the CNPJ field, two Enters reach the days field and "45" is typed; the next Enter moves
    // focus to the Save button without writing yet.
    ASSERT_TRUE(Teclar(QStringLiteral("{Enter}{Enter}45{Enter}")));
    EXPECT_EQ(QApplication::focusWidget(), f.BotaoSalvar);
    EXPECT_EQ(e.contar(QStringLiteral("diasvalidade is null")), 1);
    ASSERT_TRUE(Teclar(QStringLiteral("{Enter}")));
    EXPECT_EQ(e.ultimo(), QStringLiteral("Dados da empresa salvos com sucesso."));
    EXPECT_EQ(e.contar(QStringLiteral("diasvalidade = 45")), 1);
    EXPECT_EQ(data::LerEmpresa(e.l())->Dados.DiasValidade, 45);

    // Out of range is refused and nothing is written; emptied, the default applies again.
    f.EditDiasValidade->setFocus();
    f.EditDiasValidade->selectAll();
    // Zero is below the range of 1 to 3650, so it is refused, focus returns to the field and the
    // stored 45 stays.
    ASSERT_TRUE(Teclar(QStringLiteral("0{Ctrl+S}")));
    EXPECT_EQ(e.ultimo(), QStringLiteral("Informe de 1 a 3650 dias para o aviso de validade, ou "
                                         "deixe em branco para 30 dias."));
    EXPECT_EQ(QApplication::focusWidget(), f.EditDiasValidade);
    EXPECT_EQ(e.contar(QStringLiteral("diasvalidade = 45")), 1);
    // Backspace empties the field, and saving then stores null, which means the 30-day default.
    ASSERT_TRUE(Teclar(QStringLiteral("{Backspace}{Ctrl+S}")));
    EXPECT_EQ(e.contar(QStringLiteral("diasvalidade is null")), 1);
}
