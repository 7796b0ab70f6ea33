// Products imported from a spreadsheet: every line checked against the database, then all the
// good ones written in one transaction or nothing; the screen driven from the keyboard.
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "importacao/FormImportarProdutos.h"
#include "importacao/ImportacaoProdutos.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "support/BancoTeste.h"
#include "support/Teclado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

#include <gtest/gtest.h>

using namespace importacao;

namespace {

// Groups 1 BEBIDAS and 2 MERCEARIA; product 000010 CAFE already registered (cost 3, price 9).
struct Loja
{
    // Test database behind every Loja; l() hands out its logon and contar() queries it through the
    // file path returned by caminhoBanco().
    BancoTeste banco;
    // Scripted dialogs: each message the screen shows lands in registros, and ultimaMensagem reads
    // the last one.
    platform::DialogosRoteirizados dialogos;
    // Temporary folder for the files written by arquivo and the workbooks built by the tests; it
    // goes away with the Loja.
    QTemporaryDir pasta;
    Loja()
    {
        // The clock is fixed so the opening-balance entry written at import carries a known date,
        // which the screen test checks in estfic.
        platform::Relogio::fixar(QDateTime(QDate(2025, 6, 10), QTime(9, 30)));
        // The session user is set before any import runs; the destructor resets the whole session
        // to a fresh TSessao.
        data::Sessao().UsuarioLogado = QStringLiteral("ANA");
        // Each group has id and codigo equal, so a line can name its group by name in any case
        // ("BEBIDAS", "mercearia") or by code ("1"), and CLASSE ends up holding the code as text.
        l().Executar(
            QStringLiteral("insert into tipos (id, codigo, nome) values (1, 1, 'BEBIDAS')"));
        l().Executar(
            QStringLiteral("insert into tipos (id, codigo, nome) values (2, 2, 'MERCEARIA')"));
        // The only registered product: the file line "10;CAFE ESPECIAL" collides with it once its
        // code is padded to 000010.
        banco.produto("000010", "CAFE", 3.0, 3.0, 9.0);
    }
    ~Loja()
    {
        // Clock and session are put back so the next test starts from the defaults.
        platform::Relogio::restaurar();
        data::Sessao() = data::TSessao();
    }
    data::TLogon &l() { return banco.logon(); }
    int contar(const char *sql)
    {
        return BancoTeste::contar(banco.caminhoBanco(), QString::fromUtf8(sql));
    }
    // Truncates any earlier file of the same name, so a test can rewrite produtos.csv in place and
    // have the screen read it again.
    QString arquivo(const QByteArray &conteudo, const char *nome = "produtos.csv")
    {
        const QString caminho = pasta.filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        return caminho;
    }
    QString ultimaMensagem() const
    {
        // Empty string when no dialog has been shown yet; tests clear registros before an import
        // whose message they compare exactly.
        return dialogos.registros.empty() ? QString() : dialogos.registros.back().texto;
    }
};

// The titles SugerirMapeamento maps to the ten fields in this order; that is why the screen's grid
// shows the line's errors or state in column 10.
const QByteArray cabecalho = "Código;Nome;Grupo;Un;Custo;Preço de venda;Mínimo;EAN;NCM;Estoque\n";

// Errors of each kind, one line each, beside two good ones (one with an opening balance).
const QByteArray comErros = cabecalho + "1;AGUA MINERAL;BEBIDAS;un;1,20;2,50;10;;22011000;24\n"
                                        ";SUCO DE UVA;1;CX;4.5;8;;7891234567895;;\n"
                                        "1;REPETIDO;;;;;;;;\n"
                                        "3;FEIJAO;mercearia;KG;7,x;;;;;\n"
                                        "4;NOME COMPRIDO DEMAIS PARA A COLUNA DE QUARENTA;;;;;;;;\n"
                                        "5;ARROZ;LATICINIOS;;;;;;;\n"
                                        "10;CAFE ESPECIAL;;;;;;;;\n"
                                        "6;OLEO;;;;;;7891234567890;;\n"
                                        "7;SAL;;;;;;;2201;\n"
                                        "123456789012345;LONGO;;;;;;;;\n";

} // namespace

TEST(ImportacaoProdutos, CadaErroNaSuaLinha)
{
    Loja loja;
    // Separator and encoding are left to be guessed; the CSV uses semicolons.
    const Planilha p = LerCsv(comErros);
    // The last argument false makes a code that is already registered an error rather than an
    // update.
    const auto linhas =
        AnalisarProdutos(p, SugerirMapeamento(p.Titulos), LerCadastroAtual(loja.l()), false);
    const std::vector<std::pair<int, const char *>> esperado = {
        {2, nullptr},
        {3, nullptr},
        {4, "Código repetido (linha 2)."},
        {5, "Custo inválido: 7,x."},
        {6, "Nome com mais de 40 caracteres."},
        {7, "Grupo desconhecido: LATICINIOS."},
        {8, "Código já cadastrado."},
        {9, "EAN inválido: 7891234567890."},
        {10, "NCM inválido: 2201 (são 8 dígitos)."},
        {11, "Código com mais de 14 caracteres."}};
    // One result per data line, bad ones included, in file order.
    ASSERT_EQ(linhas.size(), esperado.size());
    for (size_t i = 0; i < linhas.size(); ++i) {
        SCOPED_TRACE(esperado[i].first);
        EXPECT_EQ(linhas[i].Linha, esperado[i].first);
        // Errors are joined with spaces so one expected string covers a line; a null expectation
        // is compared against an empty QString.
        EXPECT_EQ(linhas[i].Erros.join(QLatin1Char(' ')),
                  esperado[i].second ? QString::fromUtf8(esperado[i].second) : QString());
    }
    // The good lines as they will be written: code padded, upper case, group by name or code,
    // numbers either way, the EAN as the code.
    EXPECT_EQ(linhas[0].Codigo, QStringLiteral("000001"));
    // "un" is upper-cased, and group "BEBIDAS" is stored as its code "1".
    EXPECT_EQ(linhas[0].Campos.value("UNIDADE").toString(), QStringLiteral("UN"));
    EXPECT_EQ(linhas[0].Campos.value("CLASSE").toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(linhas[0].Campos.value("CUSTO").toDouble(), 1.2);
    // The stock column's 24 becomes the opening balance; the optional is dereferenced because that
    // column was filled.
    EXPECT_DOUBLE_EQ(*linhas[0].EstoqueInicial, 24.0);
    // With no code, the valid EAN becomes the code as it is, without padding.
    EXPECT_EQ(linhas[1].Codigo, QStringLiteral("7891234567895"));
    EXPECT_DOUBLE_EQ(linhas[1].Campos.value("CUSTO").toDouble(), 4.5);
    EXPECT_EQ(linhas[3].Campos.value("CLASSE").toString(), QStringLiteral("2"));
    // Asked to, the registered code is an update instead.
    const auto atualizar =
        AnalisarProdutos(p, SugerirMapeamento(p.Titulos), LerCadastroAtual(loja.l()), true);
    EXPECT_TRUE(atualizar[6].Erros.isEmpty());
    EXPECT_TRUE(atualizar[6].Existe);
}

// A code registered by another workstation after the file was checked: the database refuses
// that line and nothing of the file is written, opening balances included.
TEST(ImportacaoProdutos, TudoOuNada)
{
    Loja loja;
    // Both good lines carry an opening stock, so a partial write would show up in estfic.
    const Planilha p = LerCsv(cabecalho + "1;AGUA;;;1;2;;;;5\n2;SUCO;;;1;2;;;;3\n");
    const auto linhas =
        AnalisarProdutos(p, SugerirMapeamento(p.Titulos), LerCadastroAtual(loja.l()), false);
    // Registered after the analysis, so linhas still treats 000002 as new and only the write can
    // find the clash.
    loja.banco.produto("000002", "OUTRA ESTACAO", 0, 0, 0);
    try {
        ImportarProdutos(loja.l(), linhas, QDate(2025, 6, 1));
        FAIL() << "importou";
    } catch (const data::ErroDados &e) {
        // The message names the file line, 3 for the second data line, so the user can find it in
        // the spreadsheet.
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Linha 3: ")))
            << e.mensagem().toStdString();
    }
    EXPECT_EQ(loja.contar("select count(*) from produtos"), 2);
    EXPECT_EQ(loja.contar("select count(*) from estfic"), 0);
    // The failed import leaves no transaction open, so the logon stays usable.
    EXPECT_FALSE(loja.l().EmTransacao());
}

TEST(ImportacaoProdutos, TelaSoImportaSemErrosEDepoisExatamenteAsBoas)
{
    Loja loja;
    TFormImportarProdutos tela(&loja.l());
    ASSERT_TRUE(MostrarAtiva(&tela));
    const QString caminho = loja.arquivo(comErros);
    // Typed into the field that has focus when the screen is shown; Enter loads and analyzes the
    // file.
    ASSERT_TRUE(Teclar(caminho + QStringLiteral("{Enter}")));
    // All ten lines appear in the grid, bad ones included.
    ASSERT_EQ(tela.Grade->rowCount(), 10);
    EXPECT_TRUE(tela.RotuloResumo->text().startsWith(
        QStringLiteral("10 linha(s): 2 novo(s), 0 a atualizar, 8 com erro")))
        << tela.RotuloResumo->text().toStdString();
    EXPECT_EQ(tela.Grade->item(4, 10)->text(), QStringLiteral("Nome com mais de 40 caracteres."));

    // Bad lines left in: refused, nothing written.
    ASSERT_TRUE(Teclar(QStringLiteral("{Ctrl+Enter}")));
    // Ctrl+Enter imports; with any bad line present it refuses, reports the count, and writes
    // nothing, so only CAFE is in produtos.
    EXPECT_TRUE(loja.ultimaMensagem().startsWith(QStringLiteral("8 linha(s) com erro")))
        << loja.ultimaMensagem().toStdString();
    EXPECT_EQ(loja.contar("select count(*) from produtos"), 1);
    EXPECT_EQ(loja.contar("select count(*) from estfic"), 0);

    // The file fixed and read again: exactly the good lines, the opening balance through the
    // initial-stock rule at the line's cost, so the average starts there.
    loja.arquivo(cabecalho + "1;AGUA MINERAL;BEBIDAS;un;1,20;2,50;10;;22011000;24\n"
                             ";SUCO DE UVA;1;CX;4.5;8;;7891234567895;;\n"
                             "3;FEIJAO;mercearia;KG;7,10;;;;;\n");
    // Clicking focuses the file field with the path still in it, so Enter alone reads the
    // rewritten file.
    QTest::mouseClick(tela.EditArquivo, Qt::LeftButton);
    ASSERT_TRUE(Teclar(QStringLiteral("{Enter}")));
    ASSERT_EQ(tela.Grade->rowCount(), 3);
    // Cleared so ultimaMensagem returns the import's own message and nothing left from the
    // refusal.
    loja.dialogos.registros.clear();
    ASSERT_TRUE(Teclar(QStringLiteral("{Ctrl+Enter}")));
    // Three new products, none updated, and one opening balance (AGUA's 24).
    EXPECT_EQ(loja.ultimaMensagem(),
              QStringLiteral("Importados: 3 produto(s) novo(s), 0 atualizado(s), 1 com estoque "
                             "inicial."));
    EXPECT_EQ(loja.contar("select count(*) from produtos"), 4);
    // medio equals custo: the opening balance entered at cost 1.2 makes the average cost start
    // there.
    EXPECT_EQ(loja.contar("select count(*) from produtos where codigo = '000001' and "
                          "nome = 'AGUA MINERAL' and classe = '1' and unidade = 'UN' and "
                          "custo = 1.2 and valor = 2.5 and minimo = 10 and ncm = '22011000' "
                          "and medio = 1.2"),
              1);
    // The EAN line was stored under the EAN as its code.
    EXPECT_EQ(loja.contar("select count(*) from produtos where codigo = '7891234567895' and "
                          "nome = 'SUCO DE UVA' and classe = '1' and custo = 4.5 and valor = 8"),
              1);
    EXPECT_EQ(loja.contar("select count(*) from produtos where codigo = '000003' and "
                          "classe = '2' and custo = 7.1"),
              1);
    EXPECT_EQ(loja.contar("select count(*) from estfic"), 1);
    // One stock entry, for 24 units at the line's cost of 1.2, dated by the fixed clock.
    EXPECT_EQ(loja.contar("select count(*) from estfic where codigo = '000001' and "
                          "historico = 'Estoque Inicial' and entrada = 24 and valor = 1.2 and "
                          "data = '2025-06-10'"),
              1);
    // One log line per import, beginning with the count of new products.
    EXPECT_EQ(loja.contar("select count(*) from logs where historico starting with "
                          "'Importou produtos: 3 novos'"),
              1);
    // After a successful import the grid is emptied.
    EXPECT_EQ(tela.Grade->rowCount(), 0);
}

TEST(ImportacaoProdutos, TelaExcluiLinhasComDelEAtualizaSoQuandoPedido)
{
    Loja loja;
    TFormImportarProdutos tela(&loja.l());
    ASSERT_TRUE(MostrarAtiva(&tela));
    const QString caminho =
        loja.arquivo(cabecalho + "10;CAFE TORRADO;;;;9,90;;;;\n20;BOLACHA;;;;;;;;\n30;;;;;;;;;\n");
    ASSERT_TRUE(Teclar(caminho + QStringLiteral("{Enter}")));
    ASSERT_EQ(tela.Grade->rowCount(), 3);
    EXPECT_EQ(tela.Grade->item(0, 10)->text(), QStringLiteral("Código já cadastrado."));
    EXPECT_EQ(tela.Grade->item(2, 10)->text(), QStringLiteral("Sem nome."));

    // The nameless line left out with Del on it.
    const QRect celula = tela.Grade->visualItemRect(tela.Grade->item(2, 1));
    QTest::mouseClick(tela.Grade->viewport(), Qt::LeftButton, {}, celula.center());
    ASSERT_TRUE(Teclar(QStringLiteral("{Del}")));
    // Del does not remove the row; it marks the line Excluída in the state column.
    EXPECT_EQ(tela.Grade->item(2, 10)->text(), QStringLiteral("Excluída"));
    // The registered code still refuses the whole file.
    ASSERT_TRUE(Teclar(QStringLiteral("{Ctrl+Enter}")));
    // Only the registered code is still counted as an error: 1, not 2, since the excluded line no
    // longer counts.
    EXPECT_TRUE(loja.ultimaMensagem().startsWith(QStringLiteral("1 linha(s) com erro")));
    EXPECT_EQ(loja.contar("select count(*) from produtos"), 1);

    // Asked to update registered products: only the filled fields change.
    QTest::mouseClick(tela.CheckAtualizar, Qt::LeftButton, {},
                      QPoint(8, tela.CheckAtualizar->height() / 2));
    ASSERT_TRUE(tela.CheckAtualizar->isChecked());
    // The registered line now shows Atualizar, and the excluded line stays excluded.
    EXPECT_EQ(tela.Grade->item(0, 10)->text(), QStringLiteral("Atualizar"));
    EXPECT_EQ(tela.Grade->item(2, 10)->text(), QStringLiteral("Excluída"));
    loja.dialogos.registros.clear();
    ASSERT_TRUE(Teclar(QStringLiteral("{Ctrl+Enter}")));
    // One new (BOLACHA), one updated (CAFE), and no opening balance, since no line filled the
    // stock column.
    EXPECT_EQ(loja.ultimaMensagem(),
              QStringLiteral("Importados: 1 produto(s) novo(s), 1 atualizado(s), 0 com estoque "
                             "inicial."));
    EXPECT_EQ(loja.contar("select count(*) from produtos"), 2);
    // Name and price come from the file; cost and average stay at 3 because the cost column was
    // empty.
    EXPECT_EQ(loja.contar("select count(*) from produtos where codigo = '000010' and "
                          "nome = 'CAFE TORRADO' and valor = 9.9 and custo = 3 and medio = 3"),
              1);
    EXPECT_EQ(loja.contar("select count(*) from produtos where codigo = '000020'"), 1);
    // The excluded line is never written.
    EXPECT_EQ(loja.contar("select count(*) from produtos where codigo = '000030'"), 0);
}

// A workbook saved by a spreadsheet program is read as the CSV is: titles mapped, lines checked,
// imported at once; the CSV's separator and encoding do not apply to it.
TEST(ImportacaoProdutos, TelaLePlanilhaXlsx)
{
    Loja loja;
    const QString caminho = loja.pasta.filePath(QStringLiteral("produtos.xlsx"));
    // libxlsxwriter writes a real workbook whose titles differ from the CSV header ("Descrição"
    // for the name, no price), so mapping by titles is exercised too.
    lxw_workbook *wb = workbook_new(QFile::encodeName(caminho).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Produtos");
    const char *titulos[] = {"Código", "Descrição", "Grupo", "Custo", "Estoque"};
    for (int c = 0; c < 5; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), titulos[c], nullptr);
    // Written as text, so the code keeps its leading zeros.
    worksheet_write_string(ws, 1, 0, "000021", nullptr);
    worksheet_write_string(ws, 1, 1, "AÇÚCAR CRISTAL", nullptr);
    worksheet_write_string(ws, 1, 2, "MERCEARIA", nullptr);
    worksheet_write_number(ws, 1, 3, 4.35, nullptr);
    worksheet_write_number(ws, 1, 4, 12, nullptr);
    // The EAN is written as a number and has to come back without decimals or an exponent to pass
    // as a code.
    worksheet_write_number(ws, 2, 0, 7891234567895.0, nullptr);
    worksheet_write_string(ws, 2, 1, "SUCO DE UVA", nullptr);
    // The group given as the number 1 resolves to BEBIDAS.
    worksheet_write_number(ws, 2, 2, 1, nullptr);
    // The workbook only exists on disk after close succeeds.
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    TFormImportarProdutos tela(&loja.l());
    ASSERT_TRUE(MostrarAtiva(&tela));
    ASSERT_TRUE(Teclar(caminho + QStringLiteral("{Enter}")));
    ASSERT_EQ(tela.Grade->rowCount(), 2);
    // The separator choice applies only to CSV and is disabled for a workbook.
    EXPECT_FALSE(tela.ComboSeparador->isEnabled());
    EXPECT_TRUE(tela.RotuloResumo->text().startsWith(
        QStringLiteral("2 linha(s): 2 novo(s), 0 a atualizar, 0 com erro")))
        << tela.RotuloResumo->text().toStdString();
    ASSERT_TRUE(Teclar(QStringLiteral("{Ctrl+Enter}")));
    EXPECT_EQ(loja.contar("select count(*) from produtos where codigo = '000021' and "
                          "nome = 'AÇÚCAR CRISTAL' and classe = '2' and custo = 4.35 and "
                          "medio = 4.35"),
              1);
    EXPECT_EQ(loja.contar("select count(*) from produtos where codigo = '7891234567895' and "
                          "nome = 'SUCO DE UVA' and classe = '1'"),
              1);
    // Stock 12 went in as an opening balance.
    EXPECT_EQ(loja.contar("select count(*) from estfic where codigo = '000021' and entrada = 12"),
              1);

    // A file that only looks like a workbook: said, nothing read.
    QFile falso(loja.pasta.filePath(QStringLiteral("falso.xlsx")));
    ASSERT_TRUE(falso.open(QIODevice::WriteOnly));
    // Starts with the bytes EhXlsx tests for, but the rest is not a readable archive.
    falso.write("PK\x03\x04...");
    falso.close();
    // Cleared and focused so the typed path replaces the previous one.
    tela.EditArquivo->clear();
    tela.EditArquivo->setFocus();
    ASSERT_TRUE(Teclar(falso.fileName() + QStringLiteral("{Enter}")));
    EXPECT_TRUE(loja.ultimaMensagem().contains(QStringLiteral("não é uma planilha XLSX legível")))
        << loja.ultimaMensagem().toStdString();
}
