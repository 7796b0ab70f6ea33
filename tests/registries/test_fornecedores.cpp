/*
 * Tests the supplier registry: the helpers that build column maps, validate and search, and the
 * editor and two lookup dialogs driven through their Qt widgets. Each GUI test builds a
 * Fornecedores fixture holding a test database and scripted dialogs, seeds rows straight into the
 * fornecedor table, drives the form, and then checks both what the dialogs recorded and row counts
 * read back from the database. An answer must be pushed into respostasPergunta before the call
 * that asks, since the scripted dialogs take the answers in order. The session's user and
 * CodigoSelecionado are shared state that the forms read and write.
 */
#include "data/Logon.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "registries/DadosFornecedores.h"
#include "registries/FormBuscaFor.h"
#include "registries/FormBuscaForne.h"
#include "registries/FormForne.h"
#include "support/BancoTeste.h"
#include "support/Esperar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using registros::TFormBuscaFor;
using registros::TFormBuscaForne;
using registros::TFormForne;

namespace {

// Per-test fixture: it owns the test database and the scripted dialog recorder, and it sets the
// session user to JOSE, which the tests later expect as the operator shown and stored.
struct Fornecedores
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    Fornecedores() { data::Sessao().UsuarioLogado = QStringLiteral("JOSE"); }
    data::TLogon &l() { return banco.logon(); }
    // The key comes from the generator, as the screen's own inserts take it.
    int fornecedor(int codigo, const char *nome, const QVariantMap &outros = {})
    {
        const int id = l().NovoId(data::Gerador::Fornecedor);
        // The extra columns are copied first so that ID, CODIGO and NOME, inserted afterwards,
        // replace any keys of the same name in outros.
        QVariantMap p = outros;
        p.insert(QStringLiteral("ID"), id);
        p.insert(QStringLiteral("CODIGO"), codigo);
        p.insert(QStringLiteral("NOME"), QString::fromUtf8(nome));
        // Both the column list and the placeholder list come from p.keys(), which a QVariantMap
        // returns in sorted order, so the columns and values line up; for {ID, CODIGO, NOME} the
        // statement reads "insert into fornecedor (CODIGO,ID,NOME) values (:CODIGO,:ID,:NOME)".
        QStringList valores;
        for (const QString &c : p.keys())
            valores << QLatin1Char(':') + c;
        l().Executar(QStringLiteral("insert into fornecedor (%1) values (%2)")
                         .arg(p.keys().join(QLatin1Char(',')), valores.join(QLatin1Char(','))),
                     p);
        return id;
    }
    // Counts with BancoTeste::contar on the database path rather than through the form's logon.
    int contar(const QString &sql) { return BancoTeste::contar(banco.caminhoBanco(), sql); }
    // std::string so that a failure prints the text.
    std::string ultimo() const
    {
        // Returns an empty string when no dialog has been shown, so a comparison fails with
        // readable output instead of calling back() on an empty list.
        return dialogos.registros.empty() ? std::string()
                                          : dialogos.registros.back().texto.toStdString();
    }
};

// Converts to std::string so gtest can print both sides of a failed comparison.
std::string s(const QString &q)
{
    return q.toStdString();
}

// Keeps the input order, so the tests can check how a search orders its results.
std::vector<std::string> nomes(const std::vector<QSqlRecord> &linhas)
{
    std::vector<std::string> r;
    for (const QSqlRecord &l : linhas)
        r.push_back(s(l.value(QStringLiteral("NOME")).toString()));
    return r;
}

} // namespace

// ColunasFornecedor trims the name, uppercases the UF and cuts contato, CNPJ and operador to 20
// characters; the operator comes from the second argument, so "USUARIO DE NOME LONGO DEMAIS" ends
// at "USUARIO DE NOME LONG".
TEST(Fornecedores, ColunasGravadasEUF)
{
    registros::TFornecedor f;
    f.Codigo = 9;
    f.Nome = QStringLiteral("  ACME LTDA  ");
    f.Estado = QStringLiteral("rj");
    f.Contato = QStringLiteral("FALAR COM O GERENTE DE COMPRAS");
    f.Cnpj = QStringLiteral("12.345.678/0001-90 EXTRA");
    const QVariantMap v =
        registros::ColunasFornecedor(f, QStringLiteral("USUARIO DE NOME LONGO DEMAIS"));
    EXPECT_EQ(s(v.value(QStringLiteral("NOME")).toString()), "ACME LTDA");
    EXPECT_EQ(s(v.value(QStringLiteral("ESTADO")).toString()), "RJ");
    EXPECT_EQ(v.value(QStringLiteral("CONTATO")).toString().size(), 20);
    EXPECT_EQ(v.value(QStringLiteral("CNPJ")).toString().size(), 20);
    EXPECT_EQ(s(v.value(QStringLiteral("OPERADOR")).toString()), "USUARIO DE NOME LONG");
    EXPECT_EQ(v.value(QStringLiteral("CODIGO")).toInt(), 9);
}

// Each row breaks one rule while every earlier rule holds, so the expected field is the first
// failure in the order ValidarFornecedor checks: code, code in use, name, then UF.
TEST(Fornecedores, ValidacaoNaOrdemEmQueOUsuarioOuve)
{
    using registros::CampoPessoa;
    const struct
    {
        int codigo;
        bool ocupado;
        const char *nome;
        const char *uf;
        // An empty campo means validation passes; the mensagem is then "", and SCOPED_TRACE shows
        // an empty label.
        std::optional<CampoPessoa> campo;
        const char *mensagem;
    } casos[] = {
        {0, false, "", "S", CampoPessoa::Codigo, "Informe um código válido."},
        {7, true, "", "S", CampoPessoa::Codigo,
         "Este código já está sendo usado por outro fornecedor."},
        {7, false, " ", "S", CampoPessoa::Nome, "Informe o nome ou a razão social do fornecedor."},
        {7, false, "ACME", " S ", CampoPessoa::Estado, "A UF deve possuir duas letras."},
        {7, false, "ACME", "ABC", CampoPessoa::Estado, "A UF deve possuir duas letras."},
        {7, false, "ACME", "SP", std::nullopt, ""},
        {7, false, "ACME", "  ", std::nullopt, ""}, // an empty UF is fine
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem);
        registros::TFornecedor f;
        f.Codigo = c.codigo;
        f.Nome = QString::fromUtf8(c.nome);
        f.Estado = QString::fromUtf8(c.uf);
        const auto p = registros::ValidarFornecedor(f, c.ocupado);
        // ASSERT stops this case before *c.campo would be read when only one side has a value.
        ASSERT_EQ(p.has_value(), c.campo.has_value());
        if (!p)
            continue;
        EXPECT_EQ(p->Campo, *c.campo);
        EXPECT_EQ(s(p->Mensagem), c.mensagem);
    }
}

TEST(Fornecedores, NovoRecebeOProximoCodigoEValidaNaOrdem)
{
    Fornecedores g;
    // ALFA gets a contact so that switching to new mode can be seen to clear it; BETA takes code
    // 7, which the validation steps then use as the occupied code.
    g.fornecedor(41, "ALFA", {{QStringLiteral("CONTATO"), QStringLiteral("LIGAR CEDO")}});
    g.fornecedor(7, "BETA");
    TFormForne f(&g.l());
    // The form opens on the first supplier by name, so ALFA is shown even though BETA has the
    // lower code.
    f.show();
    ASSERT_EQ(s(f.EditNome->text()), "ALFA"); // first by name
    EXPECT_EQ(s(f.linhaModo()->text()), "Editando ALFA");
    // The seeded rows set no operador, and the label then shows "Não informado".
    EXPECT_EQ(s(f.LabelOperador->text()), "Não informado");
    // Nothing has been edited yet, so Salvar starts disabled.
    EXPECT_FALSE(f.botaoSalvar()->isEnabled());

    // Ctrl+N in the name field switches to new mode; the proposed code is the highest code plus
    // one, 41 + 1 = 42, shown padded to six digits, and the operator becomes the session user.
    QTest::keyClick(f.EditNome, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(f.FModoNovo);
    EXPECT_EQ(s(f.EditCodigo->text()), "000042");
    EXPECT_EQ(s(f.EditContato->text()), "");
    EXPECT_EQ(s(f.LabelOperador->text()), "JOSE");
    EXPECT_EQ(s(f.linhaModo()->text()), "Novo fornecedor");

    struct Passo
    {
        const char *codigo;
        const char *nome;
        const char *uf;
        const char *mensagem;
        QWidget *aba;
    };
    // Each step clears the previous failure and breaks the next rule; AbaTelefones is selected
    // before every save so that the check that the form returns to AbaDados means something.
    const Passo passos[] = {
        {"0", "GAMA", "", "Informe um código válido.", f.AbaDados},
        {"7", "GAMA", "", "Este código já está sendo usado por outro fornecedor.", f.AbaDados},
        {"42", "  ", "", "Informe o nome ou a razão social do fornecedor.", f.AbaDados},
        {"42", "GAMA", "S", "A UF deve possuir duas letras.", f.AbaDados},
    };
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.mensagem);
        f.Abas->setCurrentWidget(f.AbaTelefones);
        f.EditCodigo->setText(QString::fromUtf8(p.codigo));
        f.EditNome->setText(QString::fromUtf8(p.nome));
        f.EditUF->setText(QString::fromUtf8(p.uf));
        f.Salvar();
        EXPECT_EQ(g.ultimo(), p.mensagem);
        EXPECT_EQ(f.Abas->currentWidget(), p.aba);
    }
    // No refused save inserted a row: only the two seeded suppliers are there.
    EXPECT_EQ(g.contar(QStringLiteral("select count(*) from fornecedor")), 2);

    f.EditUF->clear(); // empty UF is accepted
    f.EditContato->setText(QStringLiteral("ENTREGA SEXTA"));
    f.Salvar();
    EXPECT_EQ(g.ultimo(), "Fornecedor salvo com sucesso.");
    // The accepted save stores the session user as operador and the empty UF as ''.
    EXPECT_EQ(g.contar(QStringLiteral(
                  "select count(*) from fornecedor where codigo = 42 and nome = 'GAMA' and "
                  "contato = 'ENTREGA SEXTA' and operador = 'JOSE' and estado = ''")),
              1);
    EXPECT_EQ(s(f.linhaModo()->text()), "Editando GAMA");
    EXPECT_EQ(s(f.LabelOperador->text()), "JOSE");
    // After the first save the form is editing GAMA, so deletion becomes available.
    EXPECT_TRUE(f.botaoExcluir()->isEnabled());

    // Renumbering keeps the row; the code may change to one nobody has.
    f.EditCodigo->setText(QStringLiteral("50"));
    f.Salvar();
    EXPECT_EQ(g.contar(QStringLiteral("select count(*) from fornecedor where codigo = 50 and "
                                      "nome = 'GAMA'")),
              1);
    // Three rows in all, the two seeded plus GAMA: the renumbering updated GAMA instead of adding
    // a row.
    EXPECT_EQ(g.contar(QStringLiteral("select count(*) from fornecedor")), 3);
}

TEST(Fornecedores, PesquisaPorNomeDocumentoCidadeTelefoneECodigo)
{
    Fornecedores g;
    // Code 123456 is what "12.345-6" becomes once its digits are joined; each other supplier is
    // reachable through one extra column only.
    g.fornecedor(123456, "ALFA");
    g.fornecedor(7, "BETA", {{QStringLiteral("CNPJ"), QStringLiteral("98.065.432/0001-10")}});
    g.fornecedor(8, "GAMA", {{QStringLiteral("CIDADE"), QStringLiteral("SÃO PAULO")}});
    g.fornecedor(9, "SÃO JORGE", {{QStringLiteral("FONE"), QStringLiteral("3344-5566")}});
    g.fornecedor(10, "DELTA", {{QStringLiteral("FAX"), QStringLiteral("99911-2233")}});
    g.fornecedor(11, "O'BRIEN");
    g.fornecedor(12, "MARIA APARECIDA DA SILVA");
    struct Caso
    {
        const char *busca;
        std::vector<std::string> nomes; // in list order: name, then code
    };
    const Caso casos[] = {
        {"12.345-6", {"ALFA"}},         // the digits taken together are a code
        {"065.432", {"BETA"}},          // document
        {"são", {"GAMA", "SÃO JORGE"}}, // city or name, any case
        {"5566", {"SÃO JORGE"}},        // phone
        {"99911", {"DELTA"}},           // mobile
        {"7", {"BETA"}},                // code 7: no text holds a 7
        {"O'B", {"O'BRIEN"}},           // a quote is only a character
        {"MARIA APARECIDA DA SILVA", {"MARIA APARECIDA DA SILVA"}}, // longer than CNPJ, FONE
        {"  ",
         {"ALFA", "BETA", "DELTA", "GAMA", "MARIA APARECIDA DA SILVA", "O'BRIEN", "SÃO JORGE"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.busca);
        EXPECT_EQ(nomes(registros::PesquisarFornecedores(g.l(), QString::fromUtf8(c.busca))),
                  c.nomes);
    }
}

TEST(Fornecedores, ExclusaoRecusadaPeloBancoMantemOFornecedor)
{
    Fornecedores g;
    g.fornecedor(1, "ALFA");
    g.fornecedor(2, "BETA");
    // The script adds a BEFORE DELETE trigger that raises FORNECEDOR_EM_USO only for code 1, so
    // ALFA cannot be deleted but BETA can; SET TERM keeps the semicolons inside the trigger body
    // from ending the statement.
    g.l().ExecutarScript(
        QStringLiteral("CREATE EXCEPTION FORNECEDOR_EM_USO 'Fornecedor usado em produtos';\n"
                       "SET TERM ^ ;\n"
                       "CREATE TRIGGER FORNECEDOR_BD FOR FORNECEDOR BEFORE DELETE AS BEGIN\n"
                       "  IF (OLD.CODIGO = 1) THEN EXCEPTION FORNECEDOR_EM_USO;\nEND^\n"
                       "SET TERM ; ^\n"));
    TFormForne f(&g.l());
    ASSERT_EQ(s(f.EditNome->text()), "ALFA");
    // One Yes is queued for the confirmation that Excluir asks first.
    g.dialogos.respostasPergunta.push_back(QMessageBox::Yes);
    f.Excluir();
    EXPECT_EQ(s(g.dialogos.registros.front().texto),
              "Deseja excluir definitivamente este fornecedor?");
    const std::string longa = "Não foi possível excluir o fornecedor. Verifique se ele está "
                              "sendo usado em produtos, compras ou contas a pagar.\n";
    // The shown error begins with the form's own message and a newline, followed by the database
    // error, which carries the exception's text.
    EXPECT_EQ(g.ultimo().substr(0, longa.size()), longa);
    EXPECT_NE(g.ultimo().find("Fornecedor usado em produtos"), std::string::npos);
    // After the refused delete no transaction is left open, both rows are still listed and ALFA is
    // still shown.
    EXPECT_FALSE(g.l().EmTransacao());
    EXPECT_EQ(f.modelo()->rowCount(), 2);
    EXPECT_EQ(s(f.EditNome->text()), "ALFA");

    // Once both are gone the editor falls into new mode.
    g.l().Executar(QStringLiteral("DROP TRIGGER FORNECEDOR_BD"));
    // Once the trigger is dropped, the first Excluir removes ALFA and the second removes the
    // supplier shown next; each one needs its own Yes.
    for (int i = 0; i < 2; ++i) {
        g.dialogos.respostasPergunta.push_back(QMessageBox::Yes);
        f.Excluir();
    }
    EXPECT_EQ(g.contar(QStringLiteral("select count(*) from fornecedor")), 0);
    EXPECT_TRUE(f.FModoNovo);
    // With the table empty, the proposed code starts again at 1, shown as 000001.
    EXPECT_EQ(s(f.EditCodigo->text()), "000001");
}

TEST(Fornecedores, PesquisaAposPausaEDescarteGuardado)
{
    Fornecedores g;
    g.fornecedor(1, "ALFA");
    g.fornecedor(2, "BETA");
    TFormForne f(&g.l());
    f.show();
    // Editing the city marks the form as changed, so a search has to ask before it discards the
    // edit.
    f.EditCidade->setText(QStringLiteral("RECIFE"));
    // Keeping the edit: the search does not run over it.
    g.dialogos.respostasPergunta.push_back(QMessageBox::No);
    QTest::keyClicks(f.campoPesquisa(), QStringLiteral("BET"));
    // The three keystrokes lead to one recorded question, not three, because the search waits for
    // a pause in typing.
    ESPERAR_IGUAL(g.dialogos.registros.size(), size_t(1), 2000);
    EXPECT_EQ(f.modelo()->rowCount(), 2);
    EXPECT_EQ(s(f.EditCidade->text()), "RECIFE");
    // Discarding it: the list is filtered and the first supplier found is shown.
    g.dialogos.respostasPergunta.push_back(QMessageBox::Yes);
    // The extra A completes "BETA"; the queued Yes drops the city edit, the list keeps only BETA
    // and the form is no longer marked as changed.
    QTest::keyClick(f.campoPesquisa(), Qt::Key_A);
    ESPERAR_IGUAL(f.modelo()->rowCount(), 1, 2000);
    EXPECT_EQ(s(f.EditNome->text()), "BETA");
    EXPECT_FALSE(f.FAlterado);
}

TEST(Fornecedores, BuscaForDevolveODestacadoMesmoPeloBotaoFechar)
{
    Fornecedores g;
    // Thirty-two generated names with zero-padded numbers, e.g. i = 3 gives "FORNECEDOR 03" with
    // code 103, plus two names that contain "brien".
    for (int i = 1; i <= 32; ++i)
        g.fornecedor(
            100 + i,
            QStringLiteral("FORNECEDOR %1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData());
    g.fornecedor(5, "O'BRIEN E FILHOS");
    g.fornecedor(6, "BRIENZA");
    // CodigoSelecionado starts as junk, so the checks below prove that the dialog overwrites it.
    data::Sessao().CodigoSelecionado = QStringLiteral("lixo");
    {
        TFormBuscaFor b(&g.l());
        b.show();
        EXPECT_EQ(s(b.windowTitle()), "Localiza Fornecedor");
        // The dialog opens with a single space in its search field and lists 30 of the 34
        // suppliers.
        EXPECT_EQ(s(b.campoPesquisa()->text()), " ");
        EXPECT_EQ(b.modelo()->rowCount(), 30);
        b.campoPesquisa()->clear();
        QTest::keyClicks(b.campoPesquisa(), QStringLiteral("brien"));
        ASSERT_EQ(b.modelo()->rowCount(), 2);
        // The results are ordered by name, so BRIENZA comes before O'BRIEN E FILHOS.
        EXPECT_EQ(s(b.modelo()->linha(0).value(QStringLiteral("NOME")).toString()), "BRIENZA");
        // Row 1 is O'BRIEN E FILHOS, code 5; closing with the fechar button still returns this
        // highlighted row.
        b.grade()->setCurrentIndex(b.modelo()->index(1, 0));
        auto *fechar = b.findChild<QPushButton *>(QStringLiteral("fechar"));
        ASSERT_NE(fechar, nullptr);
        fechar->click();
        EXPECT_FALSE(b.isVisible());
    }
    EXPECT_EQ(s(data::Sessao().CodigoSelecionado), "5");
    // The logon's shared Pesquisa query is not left active after the dialog closes.
    EXPECT_FALSE(g.l().Pesquisa.ativa());

    {
        TFormBuscaFor b(&g.l());
        b.show();
        b.campoPesquisa()->clear();
        // A lone quote matches only O'BRIEN E FILHOS: it is searched as a character and does not
        // break the statement.
        QTest::keyClicks(b.campoPesquisa(), QStringLiteral("'"));
        ASSERT_EQ(b.modelo()->rowCount(), 1);
        // Enter in the field already chooses.
        QTest::keyClick(b.campoPesquisa(), Qt::Key_Return);
        EXPECT_FALSE(b.isVisible());
    }
    EXPECT_EQ(s(data::Sessao().CodigoSelecionado), "5");
}

TEST(Fornecedores, BuscaForneVaiParaAGradeEDevolveVazioSemResultado)
{
    Fornecedores g;
    // Twenty-two "ATACADO nn" suppliers with codes 1 to 22, and MERCADO CENTRAL with code 77 and
    // an address.
    for (int i = 1; i <= 22; ++i)
        g.fornecedor(
            i, QStringLiteral("ATACADO %1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData());
    g.fornecedor(77, "MERCADO CENTRAL", {{QStringLiteral("ENDERECO"), QStringLiteral("RUA A")}});
    data::Sessao().CodigoSelecionado = QStringLiteral("lixo");
    {
        TFormBuscaForne b(&g.l());
        b.show();
        EXPECT_EQ(s(b.windowTitle()), "Busca");
        EXPECT_EQ(b.modelo()->rowCount(), 20);
        QTest::keyClicks(b.campoPesquisa(), QStringLiteral("atacado"));
        EXPECT_EQ(b.modelo()->rowCount(), 22); // at most 25 once typed
        b.campoPesquisa()->clear();
        QTest::keyClicks(b.campoPesquisa(), QStringLiteral("central"));
        ASSERT_EQ(b.modelo()->rowCount(), 1);
        // In this dialog Enter in the search field moves the focus to the grid and does not
        // choose.
        QTest::keyClick(b.campoPesquisa(), Qt::Key_Return);
        EXPECT_TRUE(b.isVisible());
        EXPECT_EQ(b.focusWidget(), b.grade());
        // A click on the only row's column-1 cell, then a double click there, chooses code 77 and
        // closes the dialog.
        const QPoint celula = b.grade()->visualRect(b.modelo()->index(0, 1)).center();
        QTest::mouseClick(b.grade()->viewport(), Qt::LeftButton, {}, celula);
        QTest::mouseDClick(b.grade()->viewport(), Qt::LeftButton, {}, celula);
        EXPECT_FALSE(b.isVisible());
    }
    EXPECT_EQ(s(data::Sessao().CodigoSelecionado), "77");
    // The shared supplier query keeps the last result.
    EXPECT_EQ(g.l().Fornecedor.totalRegistros(), 1);

    {
        TFormBuscaForne b(&g.l());
        b.show();
        QTest::keyClicks(b.campoPesquisa(), QStringLiteral("NINGUEM"));
        EXPECT_EQ(b.modelo()->rowCount(), 0);
        // Escape with no results closes the dialog and leaves an empty code, which replaces
        // "lixo".
        QTest::keyClick(b.campoPesquisa(), Qt::Key_Escape);
        EXPECT_FALSE(b.isVisible());
    }
    EXPECT_EQ(s(data::Sessao().CodigoSelecionado), "");
}

TEST(Fornecedores, BuscasTomamQualquerTextoComoEle)
{
    Fornecedores g;
    // "A_B LTDA" and "AXB LTDA" are a pair: if the underscore worked as a LIKE wildcard, "a_b"
    // would also find AXB, and a bare "%" would find every name.
    g.fornecedor(1, "100% NATURAL");
    g.fornecedor(2, "A_B LTDA");
    g.fornecedor(3, "AXB LTDA");
    const QString longo = QStringLiteral("DISTRIBUIDORA DE BEBIDAS SAO JOAO BATIS"); // 39
    g.fornecedor(4, longo.toUtf8().constData());
    const struct
    {
        QString digitado;
        std::vector<std::string> nomes;
    } casos[] = {
        {QStringLiteral("%"), {"100% NATURAL"}},
        {QStringLiteral("a_b"), {"A_B LTDA"}},
        {longo, {"DISTRIBUIDORA DE BEBIDAS SAO JOAO BATIS"}},
        {longo + QStringLiteral(" E FILHOS DO INTERIOR PAULISTA LTDA ME"), {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(s(c.digitado));
        EXPECT_EQ(nomes(registros::PesquisarFornecedoresBuscaFor(g.l(), c.digitado).linhas()),
                  c.nomes);
        EXPECT_EQ(nomes(registros::PesquisarFornecedoresBuscaForne(g.l(), c.digitado).linhas()),
                  c.nomes);
    }
}
