/*
 * Checks behaviour shared by the registry screens for clients, suppliers, groups, cost centres,
 * users and the company. Each check starts from a fresh test database, seeded by duasLinhas where
 * stored rows are needed. DialogosRoteirizados records every dialog shown and answers questions
 * from respostasPergunta, which is filled before the action that asks. The tests cover the discard
 * question when unsaved text is left, where focus goes after save and delete, the question about
 * an invalid CPF or CNPJ, and field lengths that follow the database column widths.
 */
#include "access/FormManSen.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "registries/FormCCustos.h"
#include "registries/FormCliente.h"
#include "registries/FormEmpresa.h"
#include "registries/FormForne.h"
#include "registries/FormTipos.h"
#include "registries/TelaPessoa.h"
#include "support/BancoTeste.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Every registry screen with two stored rows, and its name field.
struct Registro
{
    const char *nome;
    // Builds the screen on a logon and hands ownership to the caller.
    std::function<std::unique_ptr<app::TelaCadastro>(data::TLogon &)> abrir;
    std::function<QLineEdit *(app::TelaCadastro &)> campoNome;
};

// Builds a Registro for screen type T. campoNome casts back to T, so it may only be given a screen
// built by abrir of the same Registro.
template <class T> Registro registro(const char *nome)
{
    return {nome, [](data::TLogon &l) { return std::make_unique<T>(&l); },
            [](app::TelaCadastro &t) { return static_cast<T &>(t).EditNome; }};
}

// Two rows go into each table behind the screens, so each screen opens on a stored row and has a
// second one, row 1 of the list, to move to. Codes are given explicitly, and ids come from
// generators.
void duasLinhas(BancoTeste &b)
{
    data::TLogon &l = b.logon();
    for (const char *sql :
         {"insert into clientes (id, codigo, nome) values (gen_id(clientes, 1), 1, 'ANA')",
          "insert into clientes (id, codigo, nome) values (gen_id(clientes, 1), 2, 'BIA')",
          "insert into fornecedor (id, codigo, nome) values (gen_id(fornecedor, 1), 1, 'ACME')",
          "insert into fornecedor (id, codigo, nome) values (gen_id(fornecedor, 1), 2, 'BETA')",
          "insert into tipos (id, codigo, nome) values (gen_id(tipos, 1), 1, 'BEBIDAS')",
          "insert into tipos (id, codigo, nome) values (gen_id(tipos, 1), 2, 'CARNES')",
          "insert into genero (id, codigo, genero) values (gen_id(genero, 1), 1, 'BAR')",
          "insert into genero (id, codigo, genero) values (gen_id(genero, 1), 2, 'COZINHA')",
          // No password: hashing one costs time and nothing here logs in.
          "insert into mirtelo (id, nome, master, codvend) values (gen_id(senha, 1), 'ANA', 'S', "
          "127)",
          "insert into mirtelo (id, nome, master, codvend) values (gen_id(senha, 1), 'BIA', 'N', "
          "1)"})
        l.Executar(QString::fromLatin1(sql));
}

} // namespace

TEST(Cadastro, ComAlgoDigitadoTodoMovimentoPerguntaENaoMantemOTexto)
{
    const Registro telas[] = {
        registro<registros::TFormCliente>("clientes"),
        registro<registros::TFormForne>("fornecedores"),
        registro<registros::TFormTipos>("grupos"),
        registro<registros::TFormCCustos>("centros de custo"),
        registro<acesso::TFormManSen>("usuarios"),
    };
    const QString pergunta =
        QStringLiteral("Existem alterações ainda não salvas. Deseja descartá-las?");
    // Each screen gets its own database and dialog recorder, so an answer left over from one
    // screen cannot be used by the next.
    for (const Registro &r : telas) {
        SCOPED_TRACE(r.nome);
        BancoTeste banco;
        duasLinhas(banco);
        platform::DialogosRoteirizados dialogos;
        const auto tela = r.abrir(banco.logon());
        app::TelaCadastro &f = *tela;
        f.show();
        ASSERT_GT(f.FID, 0);
        QLineEdit *nome = r.campoNome(f);
        nome->setFocus();
        // A single typed letter is enough to mark the screen as changed.
        QTest::keyClicks(nome, QStringLiteral("X"));
        const QString digitado = nome->text();
        ASSERT_TRUE(f.FAlterado);

        // The ways of leaving the current text: a new record, refreshing, searching, picking the
        // other row and Esc.
        const std::pair<const char *, std::function<void()>> movimentos[] = {
            {"Ctrl+N", [&] { QTest::keyClick(nome, Qt::Key_N, Qt::ControlModifier); }},
            {"Atualizar lista", [&] { f.AtualizarLista(); }},
            {"pesquisa",
             [&] {
                 f.campoPesquisa()->setText(QStringLiteral("B"));
                 f.PesquisarAgora();
             }},
            {"outra linha",
             [&] {
                 f.lista()->setCurrentIndex(f.modelo()->index(1, 0));
                 f.AbrirSelecionado();
             }},
            {"Esc", [&] { QTest::keyClick(nome, Qt::Key_Escape); }},
        };
        for (const auto &[movimento, fazer] : movimentos) {
            SCOPED_TRACE(movimento);
            const size_t antes = dialogos.registros.size();
            // Each move must ask exactly once. Answering No must leave the typed text, the changed
            // flag and the open screen as they were, so the next move starts from the same state.
            dialogos.respostasPergunta.push_back(QMessageBox::No);
            fazer();
            ASSERT_EQ(dialogos.registros.size(), antes + 1);
            EXPECT_EQ(dialogos.registros.back().texto, pergunta);
            EXPECT_EQ(nome->text(), digitado);
            EXPECT_TRUE(f.FAlterado);
            EXPECT_TRUE(f.isVisible());
        }
    }
}

TEST(Cadastro, FocoVoltaAoEditorOuALista)
{
    BancoTeste banco;
    duasLinhas(banco);
    platform::DialogosRoteirizados dialogos;
    registros::TFormTipos f(&banco.logon());
    f.show();
    f.activateWindow();
    f.Novo();
    QTest::keyClicks(f.EditNome, QStringLiteral("FRIOS"));
    // Saving by a click: the button then goes grey, and typing resumes in the editor.
    QTest::mouseClick(f.botaoSalvar(), Qt::LeftButton);
    ASSERT_EQ(dialogos.registros.back().texto, QStringLiteral("Grupo salvo com sucesso."));
    EXPECT_FALSE(f.botaoSalvar()->isEnabled());
    // Typing is expected to resume in the code field, not on the save button that was clicked.
    EXPECT_EQ(f.focusWidget(), f.EditCodigo);

    // After a delete the list shows what is left and has the keys.
    dialogos.respostasPergunta.push_back(QMessageBox::Yes);
    QTest::mouseClick(f.botaoExcluir(), Qt::LeftButton);
    // After Yes to the delete question, the screen still stands on one of the stored rows that are
    // left.
    ASSERT_GT(f.FID, 0);
    EXPECT_EQ(f.focusWidget(), f.lista());
}

TEST(Cadastro, ClientesEFornecedoresPerguntamPorCpfOuCnpjErrado)
{
    const std::pair<const char *,
                    std::function<std::unique_ptr<registros::TelaPessoa>(data::TLogon &)>>
        telas[] = {
            {"clientes",
             [](data::TLogon &l) { return std::make_unique<registros::TFormCliente>(&l); }},
            {"fornecedores",
             [](data::TLogon &l) { return std::make_unique<registros::TFormForne>(&l); }},
        };
    for (const auto &[nome, abrir] : telas) {
        SCOPED_TRACE(nome);
        BancoTeste banco;
        duasLinhas(banco);
        platform::DialogosRoteirizados dialogos;
        const auto tela = abrir(banco.logon());
        registros::TelaPessoa &f = *tela;
        f.show();
        // The id is read once; every save below updates this same stored row, and documento reads
        // it back.
        const int id = f.FID;
        // Reads the stored CPF/CNPJ of that row from clientes or fornecedor, chosen by the
        // screen's name. The coalesce turns a null into empty text, so the first check can compare
        // it with QString().
        const auto documento = [&] {
            return banco.logon()
                .Consultar(QStringLiteral("select coalesce(cnpj, '') as c from %1 where id = :ID")
                               .arg(QString::fromLatin1(nome) == QLatin1String("clientes")
                                        ? QStringLiteral("clientes")
                                        : QStringLiteral("fornecedor")),
                           {{QStringLiteral("ID"), id}})
                .texto(QStringLiteral("C"));
        };

        f.EditCnpj->setText(QStringLiteral("12345"));
        dialogos.respostasPergunta.push_back(QMessageBox::No);
        // The last tab is made current first, so the test can see the question bring the user back
        // to the first tab with focus on the field.
        f.Abas->setCurrentIndex(f.Abas->count() - 1);
        // With No queued, the save stops after the question and nothing is written.
        f.Salvar();
        ASSERT_FALSE(dialogos.registros.empty());
        EXPECT_EQ(dialogos.registros.back().tipo, QStringLiteral("pergunta"));
        EXPECT_TRUE(dialogos.registros.back().texto.startsWith(
            QStringLiteral("O CPF/CNPJ informado (12345) não é válido")));
        EXPECT_EQ(documento(), QString());
        EXPECT_EQ(f.Abas->currentIndex(), 0);
        EXPECT_EQ(f.focusWidget(), f.EditCnpj);

        // Yes keeps the invalid text and stores it as typed.
        dialogos.respostasPergunta.push_back(QMessageBox::Yes);
        f.Salvar();
        EXPECT_EQ(documento(), QStringLiteral("12345"));

        // A person's CPF is right here; once stored it is not asked about again.
        const size_t antes = dialogos.registros.size();
        f.EditCnpj->setText(QStringLiteral("111.444.777-35"));
        f.Salvar();
        EXPECT_EQ(documento(), QStringLiteral("111.444.777-35"));
        EXPECT_EQ(dialogos.registros.size(), antes + 1); // only "salvo com sucesso"
    }
}

TEST(Cadastro, CamposParamNoTamanhoDaColunaDoBanco)
{
    // An older database with narrower columns than a new one: what can be typed is what fits.
    const struct
    {
        const char *tela;
        const char *tabela;
        const char *coluna;
        int tamanho;
        std::function<QLineEdit *(data::TLogon &, std::unique_ptr<QWidget> &)> abrir;
    } casos[] = {
        {"clientes", "CLIENTES", "NOME", 30,
         [](data::TLogon &l, std::unique_ptr<QWidget> &t) {
             auto *f = new registros::TFormCliente(&l);
             t.reset(f);
             f->Novo();
             return f->EditNome;
         }},
        {"fornecedores", "FORNECEDOR", "CNPJ", 14,
         [](data::TLogon &l, std::unique_ptr<QWidget> &t) {
             auto *f = new registros::TFormForne(&l);
             t.reset(f);
             return f->EditCnpj;
         }},
        {"grupos", "TIPOS", "NOME", 12,
         [](data::TLogon &l, std::unique_ptr<QWidget> &t) {
             auto *f = new registros::TFormTipos(&l);
             t.reset(f);
             return f->EditNome;
         }},
        {"centros de custo", "GENERO", "GENERO", 10,
         [](data::TLogon &l, std::unique_ptr<QWidget> &t) {
             auto *f = new registros::TFormCCustos(&l);
             t.reset(f);
             return f->EditNome;
         }},
        {"usuarios", "MIRTELO", "NOME", 8,
         [](data::TLogon &l, std::unique_ptr<QWidget> &t) {
             auto *f = new acesso::TFormManSen(&l);
             t.reset(f);
             return f->EditNome;
         }},
        {"empresa", "EMPRESA", "IESTADUAL", 12,
         [](data::TLogon &l, std::unique_ptr<QWidget> &t) {
             auto *f = new registros::TFormEmpresa(&l);
             t.reset(f);
             return f->EditIEstadual;
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tela);
        BancoTeste banco;
        platform::DialogosRoteirizados dialogos;
        if (QString::fromLatin1(c.tabela) == QLatin1String("MIRTELO"))
            banco.logon().Executar(QStringLiteral("drop index IX_MIRTELO_NOME"));
        const QString coluna = QString::fromLatin1(c.coluna);
        const QString tabela = QString::fromLatin1(c.tabela);
        // The column is dropped and added back as a varchar of the case's width. The second arg
        // call fills %3 after the first fills %1 and %2.
        banco.logon().Executar(QStringLiteral("alter table %1 drop %2").arg(tabela, coluna));
        banco.logon().Executar(
            QStringLiteral("alter table %1 add %2 varchar(%3)").arg(tabela, coluna).arg(c.tamanho));
        std::unique_ptr<QWidget> tela;
        // The screen is built after the change, so its field length must come from the database as
        // it now stands.
        QLineEdit *campo = c.abrir(banco.logon(), tela);
        tela->show();
        EXPECT_EQ(campo->maxLength(), c.tamanho);
        campo->setFocus();
        // Forty characters is more than every width in the cases, the widest being 30, so the text
        // must stop exactly at the column's width.
        QTest::keyClicks(campo, QString(40, QLatin1Char('7')));
        EXPECT_EQ(campo->text().size(), c.tamanho);
    }
}
