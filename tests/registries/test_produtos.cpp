/*
 * Tests the product registry: code normalization; the TFormProd editor with its create, clone,
 * delete and save flows; the margin and photo helpers; and the TFormLcPro lookup dialog with its
 * searches. The Produtos fixture seeds produtos and estfic rows, swaps the initial-stock hook for
 * a recorder, and resets the whole session when destroyed, so the user and CodigoSelecionado do
 * not carry over between tests. Message answers (respostasMensagem), question answers
 * (respostasPergunta) and text answers are queued on the scripted dialogs before the step that
 * asks. Several tests use data::PesquisarProdutosLocalizacao as the plain-statement reference for
 * registros::PesquisarProdutos.
 */
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonProdutos.h"
#include "data/Produtos.h"
#include "data/Sessao.h"
#include "platform/Caminhos.h"
#include "platform/Dialogos.h"
#include "registries/DadosProdutos.h"
#include "registries/FormLcPro.h"
#include "registries/FormProd.h"
#include "support/BancoTeste.h"
#include "support/Esperar.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <random>

using registros::TFormProd;

namespace {

struct Produtos
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    QStringList estoqueInicial;
    Produtos() { data::Sessao().UsuarioLogado = QStringLiteral("ANA"); }
    // The session is reset to a default TSessao, so CodigoSelecionado and the user set here do not
    // leak into the next test.
    ~Produtos() { data::Sessao() = data::TSessao(); }
    data::TLogon &l() { return banco.logon(); }
    // Records which code the initial stock would open for.
    registros::GanchosProduto ganchos()
    {
        registros::GanchosProduto g;
        // The stub ignores its logon and parent arguments and opens nothing; it only records the
        // code.
        g.AbrirEstoqueInicial = [this](data::TLogon &, QWidget *) {
            estoqueInicial << data::Sessao().CodigoSelecionado;
        };
        return g;
    }
    void produto(const QString &codigo, const char *nome, double custo = 0, double valor = 0)
    {
        // The id comes from the produto generator and medio is always 7.5; the code is stored as
        // given, so callers normalize it themselves when they need to.
        l().Executar(QStringLiteral("insert into produtos (id, codigo, nome, custo, valor, medio) "
                                    "values (gen_id(produto,1), :C, :N, :CU, :V, 7.5)"),
                     {{QStringLiteral("C"), codigo},
                      {QStringLiteral("N"), QString::fromUtf8(nome)},
                      {QStringLiteral("CU"), custo},
                      {QStringLiteral("V"), valor}});
    }
    void movimento(const char *codigo, double entrada, double saida)
    {
        // One estfic movement row per call, with its entrada and saida quantities for the code.
        l().Executar(QStringLiteral("insert into estfic (id, codigo, entrada, saida) values "
                                    "(gen_id(estfic,1), :C, :E, :S)"),
                     {{QStringLiteral("C"), QString::fromLatin1(codigo)},
                      {QStringLiteral("E"), entrada},
                      {QStringLiteral("S"), saida}});
    }
    int contar(const QString &sql) { return BancoTeste::contar(banco.caminhoBanco(), sql); }
    // Counts only the "Cadastra?" questions, so other dialogs recorded in between do not change
    // the tally.
    int perguntasCadastra() const
    {
        int n = 0;
        for (const auto &r : dialogos.registros)
            n += r.texto == QStringLiteral("Produto nao Localizado, Cadastra?") ? 1 : 0;
        return n;
    }
    // setText alone triggers no focus-out, so SairDoCodigo is called to do what leaving the code
    // field does.
    void digitarCodigo(TFormProd &f, const QString &codigo)
    {
        f.EditCodigo->setText(codigo);
        f.SairDoCodigo();
    }
    double numero(const QString &sql)
    {
        // Reads column 0 of the first row; the query must return at least one row, since front()
        // on an empty list is undefined.
        return l().Consultar(sql).linhas().front().value(0).toDouble();
    }
    QVariant valor(const QString &sql) { return l().Consultar(sql).linhas().front().value(0); }
};

// A shown, active window: clicks and focus changes behave as for a user.
void ativar(QWidget &w)
{
    w.show();
    w.activateWindow();
    // ASSERT in a void helper only returns from the helper; the calling test goes on after a
    // failure.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

} // namespace

// Purely numeric codes shorter than six digits are trimmed and padded, e.g. " 12 " becomes
// "000012"; longer numeric codes, codes with letters and empty text stay as they are; a negative
// keeps its sign ahead of the padded digits, so "-5" becomes "-000005".
TEST(CodigoProduto, Normalizacao)
{
    const struct
    {
        const char *digitado, *esperado;
    } casos[] = {{"42", "000042"},
                 {" 12 ", "000012"},
                 {"1234567", "1234567"},
                 {"AB-7", "AB-7"},
                 {"7891234567895", "7891234567895"},
                 {"-5", "-000005"},
                 {"000042", "000042"},
                 {"", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(data::NormalizarCodigoProduto(QString::fromLatin1(c.digitado)),
                  QString::fromLatin1(c.esperado))
            << c.digitado;
}

TEST(Produtos, CodigoDigitadoECriadoDepoisDaPergunta)
{
    Produtos p;
    TFormProd f(&p.l(), nullptr, p.ganchos());
    // "N" refuses the creation, so nothing is written.
    p.dialogos.respostasMensagem.push_back(QStringLiteral("N"));
    p.digitarCodigo(f, QStringLiteral("42"));
    EXPECT_EQ(p.perguntasCadastra(), 1);
    EXPECT_EQ(p.contar(QStringLiteral("select count(*) from produtos")), 0);

    p.dialogos.respostasMensagem.push_back(QStringLiteral("S"));
    p.digitarCodigo(f, QStringLiteral("42"));
    EXPECT_EQ(f.EditCodigo->text(), QStringLiteral("000042"));
    // Nothing is written until "Salvar": leaving now would leave no nameless product behind.
    EXPECT_EQ(p.contar(QStringLiteral("select count(*) from produtos where codigo = '000042'")), 0);
    EXPECT_TRUE(f.criadoAgora());
    EXPECT_TRUE(f.BotaoClonar->isEnabled());
    EXPECT_TRUE(f.EditNome->isEnabled());

    // Saving a just-created product without movements: the initial stock is asked twice.
    f.EditNome->setText(QStringLiteral("CAFE"));
    f.EditCusto->setText(QStringLiteral("10,00"));
    f.EditValor->setText(QStringLiteral("12,5"));
    f.Salvar();
    EXPECT_EQ(p.estoqueInicial, (QStringList{QStringLiteral("000042"), QStringLiteral("000042")}));
    EXPECT_EQ(p.contar(QStringLiteral(
                  "select count(*) from produtos where nome = 'CAFE' and valor = 12.5")),
              1);
    // Each save writes one log row by the session user ANA.
    EXPECT_EQ(
        p.contar(QStringLiteral(
            "select count(*) from logs where historico = 'Alt/Cad Produto' and usuario = 'ANA'")),
        1);
    EXPECT_EQ(f.RotuloMargem->text(), QStringLiteral("25,0%"));
    // The total label counts the products, padded to three digits.
    EXPECT_EQ(f.RotuloTotal->text(), QStringLiteral("Prod Cadastrado.:001"));
    EXPECT_FALSE(f.criadoAgora());

    // With a movement and not just created, saving opens nothing.
    p.movimento("000042", 5, 1.5);
    p.estoqueInicial.clear();
    f.Salvar();
    EXPECT_TRUE(p.estoqueInicial.isEmpty());
    EXPECT_EQ(f.RotuloSaldo->text(), QStringLiteral("3,5"));
}

TEST(Produtos, NovoPropoeOProximoCodigoEAlemDos500NaoRepete)
{
    Produtos p;
    // Nine products, 000001 to 000009.
    for (int i = 1; i <= 9; ++i)
        p.produto(data::NormalizarCodigoProduto(QString::number(i)), "ITEM");
    TFormProd f(&p.l(), nullptr, p.ganchos());
    EXPECT_EQ(f.RotuloTotal->text(), QStringLiteral("Prod Cadastrado.:009"));
    p.dialogos.respostasMensagem.push_back(QStringLiteral("N"));
    // Novo proposes the next code and asks, under the title "Atenção", whether to create it; the
    // queued "N" declines.
    f.Novo();
    EXPECT_EQ(p.perguntasCadastra(), 1);
    EXPECT_EQ(p.dialogos.registros.back().titulo, QStringLiteral("Atenção"));

    // A code beyond the first 500 loaded is found, not offered for creation.
    for (int i = 100; i < 620; ++i)
        p.produto(data::NormalizarCodigoProduto(QString::number(i)), "MAIS");
    TFormProd g(&p.l(), nullptr, p.ganchos());
    EXPECT_EQ(g.modelo()->rowCount(), 500);
    // 610 lies past the first 500 rows; the product is still found and no further Cadastra
    // question is asked, so the count stays at 1.
    p.digitarCodigo(g, QStringLiteral("610"));
    EXPECT_EQ(p.perguntasCadastra(), 1);
    ASSERT_TRUE(g.atual().has_value());
    EXPECT_EQ(g.atual()->value(QStringLiteral("CODIGO")).toString(), QStringLiteral("000610"));
    // "Novo" reaches the highest code of the whole table.
    EXPECT_EQ(registros::ProximoCodigoProduto(p.l()).value_or(-1), 620);
    // Barcode numbers used as codes are not the shop's sequence; long codes fit 64 bits.
    p.produto(QStringLiteral("7891234567895"), "COM EAN");
    p.produto(QStringLiteral("17891234567892"), "COM GTIN");
    EXPECT_EQ(registros::ProximoCodigoProduto(p.l()).value_or(-1), 620);
    p.produto(QStringLiteral("99999999999"), "CODIGO LONGO");
    // An 11-digit code does count: 99999999999 + 1 = 100000000000, past the 32-bit range, while
    // the 13- and 14-digit codes above do not.
    EXPECT_EQ(registros::ProximoCodigoProduto(p.l()).value_or(-1), 100000000000LL);
}

TEST(Produtos, UltimoCodigoNaoNumericoAvisa)
{
    Produtos p;
    p.produto(QStringLiteral("ZZ-1"), "X");
    TFormProd f(&p.l(), nullptr, p.ganchos());
    // When the highest code is not numeric, Novo warns with the framed text, compared exactly with
    // its padding, and leaves the code field empty.
    f.Novo();
    ASSERT_FALSE(p.dialogos.registros.empty());
    EXPECT_EQ(p.dialogos.registros.back().texto,
              QStringLiteral("|       Ultimo codigo não numerico...        |"));
    EXPECT_TRUE(f.EditCodigo->text().isEmpty());
}

TEST(Produtos, ExcluirLevaOsLancamentosECodigoVazioFecha)
{
    Produtos p;
    p.produto(QStringLiteral("000001"), "A");
    p.produto(QStringLiteral("000002"), "B");
    p.movimento("000001", 3, 0);
    p.movimento("000002", 1, 0);
    TFormProd f(&p.l(), nullptr, p.ganchos());
    f.show();
    // "S" confirms deleting the product shown, 000001; its estfic rows are deleted with it while
    // 000002's stay.
    p.dialogos.respostasMensagem.push_back(QStringLiteral("S"));
    f.Excluir();
    EXPECT_EQ(p.contar(QStringLiteral("select count(*) from produtos")), 1);
    EXPECT_EQ(p.contar(QStringLiteral("select count(*) from estfic where codigo = '000001'")), 0);
    EXPECT_EQ(p.contar(QStringLiteral("select count(*) from estfic")), 1);
    // The form moves on to the remaining product.
    EXPECT_EQ(f.EditCodigo->text(), QStringLiteral("000002"));
    // Leaving an empty code field closes the form.
    f.EditCodigo->clear();
    f.SairDoCodigo();
    EXPECT_FALSE(f.isVisible());
}

TEST(Produtos, ClonarCopiaDescricaoEPrecos)
{
    Produtos p;
    p.produto(QStringLiteral("000007"), "PARAFUSO 3/8", 1.25, 2.5);
    p.l().Executar(QStringLiteral("update produtos set unidade = 'UN', locacao = 'A-001', minimo = "
                                  "4 where codigo = '000007'"));
    TFormProd f(&p.l(), nullptr, p.ganchos());
    p.dialogos.respostasMensagem.push_back(QStringLiteral("S"));
    // Typing 8 and accepting creates 000008 in the editor only.
    p.digitarCodigo(f, QStringLiteral("8"));
    ASSERT_TRUE(f.BotaoClonar->isEnabled());
    // The text answer "7" names the product to copy from.
    p.dialogos.textos.push_back(QStringLiteral("7"));
    f.Clonar();
    // The copy is in the editor; "Salvar" writes it with the new code.
    EXPECT_EQ(p.contar(QStringLiteral("select count(*) from produtos")), 1);
    f.Salvar();
    EXPECT_EQ(p.contar(QStringLiteral(
                  "select count(*) from produtos where codigo = '000008' and nome = 'PARAFUSO 3/8' "
                  "and unidade = 'UN' and locacao = 'A-001' and minimo = 4 and valor = 2.5")),
              1);
    EXPECT_EQ(f.EditNome->text(), QStringLiteral("PARAFUSO 3/8"));
    EXPECT_EQ(f.EditCodigo->text(), QStringLiteral("000008"));
}

TEST(Produtos, MargemEFoto)
{
    // With a cost of zero the margin is "0,0%", not a division by zero; with a cost of 10 and a
    // price of 12.5 it is 25%.
    EXPECT_EQ(registros::MargemProduto(12.5, 0), QStringLiteral("0,0%"));
    EXPECT_EQ(registros::MargemProduto(12.5, 10), QStringLiteral("25,0%"));
    const struct
    {
        int w, h, ew, eh;
    } fotos[] = {
        {1000, 800, 250, 198}, {536, 300, 268, 150}, {100, 50, 100, 50}, {100, 500, 40, 198}};
    for (const auto &c : fotos) {
        QImage img(c.w, c.h, QImage::Format_RGB32);
        img.fill(Qt::red);
        EXPECT_EQ(registros::EscalarFotoProduto(img).size(), QSize(c.ew, c.eh))
            << c.w << "x" << c.h;
    }
}

TEST(LocalizaProduto, PesquisaPorNomeECodigoERetorno)
{
    Produtos p;
    // PARAFUSO and REPARO get the codes "PAR" and "REP", and PREGO gets 000099; the four "COD"
    // products hold 12 in different places, and 000500 holds none.
    for (const char *n : {"PARAFUSO", "REPARO", "PREGO"})
        p.produto(QString::fromLatin1(n) == QLatin1String("PREGO") ? QStringLiteral("000099")
                                                                   : QString::fromLatin1(n).left(3),
                  n);
    for (const char *c : {"000012", "001200", "120000", "000500"})
        p.produto(QString::fromLatin1(c), "COD");
    data::Consulta q;
    // The text is trimmed and matched anywhere in the name: " par " finds PARAFUSO and REPARO but
    // not PREGO, ordered by name.
    data::PesquisarProdutosLocalizacao(p.l(), &q, QStringLiteral(" par "), false, 0);
    ASSERT_EQ(q.totalRegistros(), 2);
    EXPECT_EQ(q.linhas()[0].value(QStringLiteral("NOME")).toString(), QStringLiteral("PARAFUSO"));
    EXPECT_EQ(q.linhas()[1].value(QStringLiteral("NOME")).toString(), QStringLiteral("REPARO"));
    // By code, "12" finds 000012, 001200 and 120000 but not 000500; the third row is 120000, so
    // the results are ordered by code.
    data::PesquisarProdutosLocalizacao(p.l(), &q, QStringLiteral("12"), true, 0);
    ASSERT_EQ(q.totalRegistros(), 3);
    EXPECT_EQ(q.linhas()[2].value(QStringLiteral("CODIGO")).toString(), QStringLiteral("120000"));
    // A null query pointer is rejected with ErroDados.
    EXPECT_THROW(data::PesquisarProdutosLocalizacao(p.l(), nullptr, QString(), false, 0),
                 data::ErroDados);

    registros::TFormLcPro f(&p.l());
    f.show();
    // The dialog opens listing all seven products.
    EXPECT_EQ(f.modelo()->rowCount(), 7);
    f.OpcaoCodigo->setChecked(true);
    QTest::keyClicks(f.EditDigite, QStringLiteral("12"));
    ASSERT_EQ(f.modelo()->rowCount(), 3);
    f.Grade->setFocus();
    f.Grade->setCurrentIndex(f.modelo()->index(1, 0));
    // Enter on the grid accepts the dialog and returns the highlighted row's code, 001200.
    QTest::keyClick(f.Grade, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(data::Sessao().CodigoSelecionado, QStringLiteral("001200"));

    registros::TFormLcPro g(&p.l());
    g.show();
    // Escape leaves CodigoSelecionado empty, replacing the 001200 from the first dialog.
    QTest::keyClick(g.Grade, Qt::Key_Escape);
    EXPECT_TRUE(data::Sessao().CodigoSelecionado.isEmpty());
}

TEST(Produtos, PrimeiroProdutoComNovoManualENovo)
{
    Produtos p;
    TFormProd f(&p.l(), nullptr, p.ganchos());
    // The table is empty: the form opens with the focus in the code field and the other fields
    // disabled.
    ativar(f);
    ASSERT_EQ(QApplication::focusWidget(), f.EditCodigo);
    // Nothing to edit yet: what would be typed there could not be kept.
    EXPECT_FALSE(f.EditNome->isEnabled());
    EXPECT_FALSE(f.ComboGrupo->isEnabled());

    // Pressing the buttons is not leaving the empty code field, which would close the screen.
    QTest::mouseClick(f.BotaoNovoManual, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.EditCodigo);
    p.dialogos.respostasMensagem.push_back(QStringLiteral("S"));
    // On an empty table Novo proposes 000001 once "S" is given; the row is still not written, and
    // the focus goes to EditReferencia.
    QTest::mouseClick(f.BotaoNovo, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(p.perguntasCadastra(), 1);
    EXPECT_EQ(p.contar(QStringLiteral("select count(*) from produtos where codigo = '000001'")), 0);
    EXPECT_EQ(f.EditCodigo->text(), QStringLiteral("000001"));
    EXPECT_TRUE(f.EditNome->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f.EditReferencia);

    // A code typed and "Salvar" pressed at once is settled as leaving the field would.
    f.EditCodigo->setFocus();
    f.EditCodigo->setText(QStringLiteral("7"));
    p.dialogos.respostasMensagem.push_back(QStringLiteral("S"));
    QTest::mouseClick(f.BotaoSalvar, Qt::LeftButton);
    EXPECT_EQ(p.perguntasCadastra(), 2);
    // The new product has no name yet: refused, nothing written.
    EXPECT_EQ(p.dialogos.registros.back().texto,
              QStringLiteral("Informe o nome do produto no campo \"Produto *\"."));
    EXPECT_EQ(p.contar(QStringLiteral("select count(*) from produtos")), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.EditNome);
    // Typed as "leite", the name is stored as "LEITE".
    QTest::keyClicks(f.EditNome, QStringLiteral("leite"));
    QTest::mouseClick(f.BotaoSalvar, Qt::LeftButton);
    EXPECT_EQ(p.contar(QStringLiteral("select count(*) from produtos where codigo = '000007' and "
                                      "nome = 'LEITE'")),
              1);
    // After this save the initial stock opens for 000007.
    EXPECT_EQ(p.estoqueInicial.value(0), QStringLiteral("000007"));
}

TEST(Produtos, SalvarSemEditarGuardaDecimaisECodigosForaDasListas)
{
    Produtos p;
    // Group 3, BEBIDAS, exists; the product's group code 99 will not.
    p.l().Executar(QStringLiteral("insert into tipos (id, codigo, nome) values (1, 3, 'BEBIDAS')"));
    p.produto(QStringLiteral("000001"), "PARAFUSO", 0.0049, 1.2345);
    // A deleted group and supplier, or codes written by another program.
    p.l().Executar(QStringLiteral("update produtos set classe = '99', fornecedor = 42, ipi = 0.125 "
                                  "where codigo = '000001'"));
    TFormProd f(&p.l(), nullptr, p.ganchos());
    // The stored cost 0.0049 shows as "0,00", yet a save without edits must keep 0.0049 and not
    // the rounded text.
    EXPECT_EQ(f.EditCusto->text(), QStringLiteral("0,00"));
    // Group and supplier codes missing from the lists appear as "(não cadastrado)" entries, so
    // they are kept on save.
    EXPECT_EQ(f.ComboGrupo->currentText(), QStringLiteral("99 (não cadastrado)"));
    EXPECT_EQ(f.ComboFornecedor->currentText(), QStringLiteral("42 (não cadastrado)"));
    f.Salvar();
    EXPECT_EQ(
        p.contar(QStringLiteral("select count(*) from logs where historico = 'Alt/Cad Produto'")),
        1);
    EXPECT_DOUBLE_EQ(p.numero(QStringLiteral("select custo from produtos")), 0.0049);
    EXPECT_DOUBLE_EQ(p.numero(QStringLiteral("select valor from produtos")), 1.2345);
    EXPECT_DOUBLE_EQ(p.numero(QStringLiteral("select ipi from produtos")), 0.125);
    EXPECT_EQ(p.valor(QStringLiteral("select classe from produtos")).toString(),
              QStringLiteral("99"));
    EXPECT_EQ(p.valor(QStringLiteral("select fornecedor from produtos")).toInt(), 42);

    // What the user does change is written, thousands dots included; the rest stays.
    f.EditValor->setText(QStringLiteral("1.234,5"));
    f.ComboGrupo->setCurrentIndex(f.ComboGrupo->findText(QStringLiteral("BEBIDAS")));
    f.Salvar();
    // "1.234,5" is read as 1234.5; the untouched cost keeps its four decimals.
    EXPECT_DOUBLE_EQ(p.numero(QStringLiteral("select valor from produtos")), 1234.5);
    EXPECT_DOUBLE_EQ(p.numero(QStringLiteral("select custo from produtos")), 0.0049);
    EXPECT_EQ(p.valor(QStringLiteral("select classe from produtos")).toString(),
              QStringLiteral("3"));
    // Once the real group is chosen, the placeholder entry is gone from the list.
    EXPECT_EQ(f.ComboGrupo->findText(QStringLiteral("99 (não cadastrado)")), -1);
    // Supplier entry 0 stores NULL.
    f.ComboFornecedor->setCurrentIndex(0);
    f.Salvar();
    EXPECT_TRUE(p.valor(QStringLiteral("select fornecedor from produtos")).isNull());
}

TEST(Produtos, NovoPerguntaAntesDeDescartarEdicoes)
{
    Produtos p;
    p.produto(QStringLiteral("000001"), "CAFE");
    TFormProd f(&p.l(), nullptr, p.ganchos());
    // Each action is called through a member pointer and must ask once before it discards.
    const struct
    {
        void (TFormProd::*acao)();
        const char *nome;
    } acoes[] = {{&TFormProd::Novo, "Novo"},
                 {&TFormProd::NovoManual, "Novo manual"},
                 {&TFormProd::PesquisarPorNome, "Pesquisar por nome"}};
    QString nome = QStringLiteral("CAFE");
    for (const auto &a : acoes) {
        p.dialogos.registros.clear();
        QTest::keyClicks(f.EditNome, QStringLiteral("X"));
        nome += QLatin1Char('X');
        // "No" keeps the edits, so the name grows by one X each round, e.g. "CAFEXX" after the
        // second, and the code stays 000001.
        p.dialogos.respostasPergunta.push_back(QMessageBox::No);
        (f.*a.acao)();
        ASSERT_EQ(p.dialogos.registros.size(), 1u) << a.nome;
        EXPECT_EQ(p.dialogos.registros[0].texto,
                  QStringLiteral("Existem alterações ainda não salvas. Deseja descartá-las?"));
        EXPECT_EQ(f.EditNome->text(), nome) << a.nome;
        EXPECT_EQ(f.EditCodigo->text(), QStringLiteral("000001")) << a.nome;
    }
    // Yes drops the edits and goes on.
    QTest::keyClicks(f.EditNome, QStringLiteral("X"));
    p.dialogos.respostasPergunta.push_back(QMessageBox::Yes);
    f.NovoManual();
    EXPECT_TRUE(f.EditCodigo->text().isEmpty());
    // The dropped edits never reached the database: the name is still CAFE there.
    EXPECT_EQ(p.contar(QStringLiteral("select count(*) from produtos where nome = 'CAFE'")), 1);
}

TEST(Produtos, ValidadeImpossivelERecusadaENadaEGravado)
{
    Produtos p;
    p.produto(QStringLiteral("000001"), "LEITE");
    p.produto(QStringLiteral("000002"), "PAO");
    // Both products start with the same expiry date, 2027-01-15, so any write would show up in the
    // count.
    p.l().Executar(QStringLiteral("update produtos set validade = '2027-01-15'"));
    TFormProd f(&p.l(), nullptr, p.ganchos());
    ativar(f);
    const QString recusa =
        QStringLiteral("Data inválida em \"Validade\": 31/02/2027.\nDigite uma data que exista "
                       "(dd/mm/aa) ou deixe o campo vazio.");

    // Leaving the field tells at once, naming it, and puts the focus back.
    f.Abas->setCurrentIndex(2);
    f.EditValidade->setFocus();
    f.EditValidade->selectAll();
    QTest::keyClicks(f.EditValidade, QStringLiteral("31/02/2027"));
    QTest::keyClick(f.EditValidade, Qt::Key_Tab);
    ESPERAR_QUE(!p.dialogos.registros.empty(), 2000);
    EXPECT_EQ(p.dialogos.registros.back().texto, recusa);
    EXPECT_EQ(p.dialogos.registros.back().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(QApplication::focusWidget(), f.EditValidade);

    // Save and a move in the list write nothing until it is mended.
    p.dialogos.registros.clear();
    f.Abas->setCurrentIndex(0);
    // Save goes back to tab 2 and refuses.
    f.Salvar();
    EXPECT_EQ(f.Abas->currentIndex(), 2);
    // Moving in the grid gives the same refusal as a second message, and both the current product
    // and the grid row stay on the first one.
    f.Grade->setCurrentIndex(f.modelo()->index(1, 0));
    ASSERT_EQ(p.dialogos.registros.size(), 2u);
    EXPECT_EQ(p.dialogos.registros[1].texto, recusa);
    EXPECT_EQ(f.atual()->value(QStringLiteral("CODIGO")).toString(), QStringLiteral("000001"));
    EXPECT_EQ(f.Grade->currentIndex().row(), 0);
    // Neither row changed and no log was written.
    EXPECT_EQ(
        p.contar(QStringLiteral("select count(*) from produtos where validade = '2027-01-15'")), 2);
    EXPECT_EQ(p.contar(QStringLiteral("select count(*) from logs")), 0);

    // A real date is written; an empty one clears the expiry date.
    f.EditValidade->setText(QStringLiteral("28/02/27"));
    f.Salvar();
    EXPECT_EQ(
        p.contar(QStringLiteral("select count(*) from produtos where validade = '2027-02-28'")), 1);
    // An empty field stores NULL.
    f.EditValidade->clear();
    f.Salvar();
    EXPECT_EQ(p.contar(QStringLiteral("select count(*) from produtos where validade is null")), 1);
}

TEST(Produtos, TamanhosDosCamposSaoOsDoBanco)
{
    Produtos p;
    {
        TFormProd f(&p.l(), nullptr, p.ganchos());
        // With the default schema the field lengths are 10, 80 and 40.
        EXPECT_EQ(f.EditNcm->maxLength(), 10);
        EXPECT_EQ(f.EditExtendida->maxLength(), 80);
        EXPECT_EQ(f.EditNome->maxLength(), 40);
    }
    // A database upgraded from the older layout has narrower columns.
    BancoTeste antigo;
    antigo.logon().Executar(QStringLiteral("alter table produtos drop ncm"));
    antigo.logon().Executar(QStringLiteral("alter table produtos drop extendida"));
    antigo.logon().Executar(QStringLiteral("alter table produtos add ncm varchar(8)"));
    antigo.logon().Executar(QStringLiteral("alter table produtos add extendida varchar(60)"));
    antigo.logon().Executar(
        QStringLiteral("insert into produtos (id, codigo, nome) values (1, '000001', 'X')"));
    TFormProd f(&antigo.logon(), nullptr, p.ganchos());
    EXPECT_EQ(f.EditNcm->maxLength(), 8);
    EXPECT_EQ(f.EditExtendida->maxLength(), 60);
    // What can be typed is what is stored: no "string right truncation" on save.
    QTest::keyClicks(f.EditNcm, QStringLiteral("1234567890"));
    QTest::keyClicks(f.EditExtendida, QString(70, QLatin1Char('a')));
    EXPECT_EQ(f.EditNcm->text(), QStringLiteral("12345678"));
    f.Salvar();
    EXPECT_EQ(
        BancoTeste::contar(antigo.caminhoBanco(),
                           QStringLiteral("select count(*) from produtos where ncm = '12345678' "
                                          "and char_length(extendida) = 60")),
        1);
    // The save raised no error dialog.
    EXPECT_TRUE(p.dialogos.registros.empty());
}

TEST(Produtos, NovoManualLevaOCursorAAbaDoCodigo)
{
    Produtos p;
    p.produto(QStringLiteral("000001"), "CAFE");
    TFormProd f(&p.l(), nullptr, p.ganchos());
    ativar(f);
    // The form starts on tab 1 with the focus in EditCusto; NovoManual must bring tab 0 and the
    // code field forward.
    f.Abas->setCurrentIndex(1);
    f.EditCusto->setFocus();
    QTest::mouseClick(f.BotaoNovoManual, Qt::LeftButton);
    EXPECT_EQ(f.Abas->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.EditCodigo);
    EXPECT_TRUE(f.EditCodigo->isVisible());
}

// The dialog's search finds what the plain statement finds, in its order, plus the names that
// differ only in accents; typed wildcards and long texts are plain text.
TEST(LocalizaProduto, PesquisaIgnoraMaiusculasEAcentosNosDoisSentidos)
{
    Produtos p;
    const char *nomes[] = {"ÁGUA MINERAL", "agua de coco", "AGUAPÉ",     "Pão de Açúcar",
                           "PAO FRANCES",  "100% ALGODAO", "FIO_DENTAL", "CAFÉ"};
    int n = 0;
    for (const char *nome : nomes)
        p.produto(QStringLiteral("%1").arg(++n, 6, 10, QLatin1Char('0')), nome);
    const auto nomesDe = [](const std::vector<QSqlRecord> &linhas) {
        QStringList r;
        for (const QSqlRecord &l : linhas)
            r << l.value(QStringLiteral("NOME")).toString();
        return r;
    };
    const struct
    {
        const char *digitado;
        QStringList esperado;
    } casos[] = {
        {"agua",
         {QStringLiteral("AGUAPÉ"), QStringLiteral("agua de coco"),
          QStringLiteral("ÁGUA MINERAL")}},
        {"ÁGUA",
         {QStringLiteral("AGUAPÉ"), QStringLiteral("agua de coco"),
          QStringLiteral("ÁGUA MINERAL")}},
        {"acucar", {QStringLiteral("Pão de Açúcar")}},
        {"pao", {QStringLiteral("PAO FRANCES"), QStringLiteral("Pão de Açúcar")}},
        {"café", {QStringLiteral("CAFÉ")}},
        {"%", {QStringLiteral("100% ALGODAO")}},
        {"_", {QStringLiteral("FIO_DENTAL")}},
        {"UM NOME DE PRODUTO QUE PASSA DOS QUARENTA CARACTERES", {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(
            nomesDe(registros::PesquisarProdutos(p.l(), QString::fromUtf8(c.digitado), false, 25)),
            c.esperado)
            << c.digitado;
    // An empty text with a limit of 3 returns exactly three rows.
    EXPECT_EQ(registros::PesquisarProdutos(p.l(), QString(), false, 3).size(), 3u);

    // What another workstation saves shows up at the next keystroke; what a stock posting
    // changes (costs) does not count as a change of what the search shows.
    const auto tonicas = [&] {
        return registros::PesquisarProdutos(p.l(), QStringLiteral("tonica"), false, 25).size();
    };
    // Sums the N column of PRODALTERA, the changes counter that the checks below follow.
    const auto alteracoes = [&] {
        return p.l()
            .Consultar(QStringLiteral("SELECT SUM(N) AS N FROM PRODALTERA"))
            .campo(QStringLiteral("N"))
            .toLongLong();
    };
    // Each call opens its own connection to the same database file and runs one statement, as
    // another workstation would; the ASSERT returns only from the lambda.
    const auto outraEstacao = [&](const char *sql) {
        data::TLogon outra;
        ASSERT_TRUE(outra.ConectarEm(p.banco.caminhoBanco()));
        outra.Executar(QString::fromLatin1(sql));
    };
    EXPECT_EQ(tonicas(), 0u);
    outraEstacao("insert into produtos (id, codigo, nome) values (gen_id(produto,1), '000099', "
                 "'AGUA TONICA')");
    EXPECT_EQ(tonicas(), 1u);
    const qlonglong antes = alteracoes();
    outraEstacao(
        "update produtos set medio = 3, custo = 4, fornecedor = 2 where codigo = '000099'");
    // Changing only medio, custo and fornecedor leaves the counter as it was.
    EXPECT_EQ(alteracoes(), antes);
    outraEstacao("update produtos set nome = 'GUARANA' where codigo = '000099'");
    EXPECT_EQ(tonicas(), 0u);
    outraEstacao("update produtos set nome = 'TONICA ZERO' where codigo = '000099'");
    outraEstacao("delete from produtos where codigo = '000099'");
    EXPECT_EQ(tonicas(), 0u);
    // The two renames and the delete raise the counter by 3 in all.
    EXPECT_EQ(alteracoes(), antes + 3);

    // Through the dialog, keystroke by keystroke.
    registros::TFormLcPro f(&p.l());
    f.show();
    QTest::keyClicks(f.EditDigite, QStringLiteral("agua"));
    EXPECT_EQ(f.modelo()->rowCount(), 3);
}

TEST(LocalizaProduto, PesquisaContemTudoQueAConsultaDiretaDevolveNaMesmaOrdem)
{
    Produtos p;
    // A fixed seed of 11 gives the same data on every run.
    std::mt19937 sorteio(11);
    const QStringList partes{QStringLiteral("PARAFUSO"), QStringLiteral("porca"),
                             QStringLiteral("ARRUELA"),  QStringLiteral("Chave"),
                             QStringLiteral("PREGO"),    QStringLiteral("fita"),
                             QStringLiteral("CABO"),     QStringLiteral("TUBO")};
    std::uniform_int_distribution<int> qual(0, static_cast<int>(partes.size()) - 1);
    // The 600 inserts run in one transaction.
    p.l().IniciarTransacao();
    for (int k = 1; k <= 600; ++k) {
        // A name is two random parts and a number, k * 7919 % 1000, padded to three digits, e.g. k
        // = 1 gives 919.
        const QString nome = partes[qual(sorteio)] + QLatin1Char(' ') + partes[qual(sorteio)] +
                             QStringLiteral(" %1").arg(k * 7919 % 1000, 3, 10, QLatin1Char('0'));
        // The code is k * 31 % 1000, padded to six digits, e.g. k = 33 gives 000023; as 31 and
        // 1000 share no factor, the 600 codes are all different.
        p.produto(QStringLiteral("%1").arg(k * 31 % 1000, 6, 10, QLatin1Char('0')),
                  nome.toUtf8().constData());
    }
    p.l().ConfirmarTransacao();
    // For both modes and every text, including empty and one that matches nothing, the registry
    // search must return the same rows as the direct one, with a limit of 40, in the same order,
    // with equal CODIGO, NOME and VALOR.
    for (const bool porCodigo : {false, true}) {
        for (const QString &digitado :
             {QString(), QStringLiteral("par"), QStringLiteral("o p"), QStringLiteral("CA"),
              QStringLiteral("1"), QStringLiteral("07"), QStringLiteral("zzz")}) {
            data::Consulta direta;
            data::PesquisarProdutosLocalizacao(p.l(), &direta, digitado, porCodigo, 40);
            const auto linhas = registros::PesquisarProdutos(p.l(), digitado, porCodigo, 40);
            ASSERT_EQ(linhas.size(), direta.linhas().size()) << digitado.toStdString() << porCodigo;
            for (size_t i = 0; i < linhas.size(); ++i)
                for (const char *coluna : {"CODIGO", "NOME", "VALOR"})
                    EXPECT_EQ(linhas[i].value(QString::fromLatin1(coluna)),
                              direta.linhas()[i].value(QString::fromLatin1(coluna)))
                        << digitado.toStdString() << " " << coluna << " " << i;
        }
    }
}
