// Spreadsheet files as shops have them: read into cells, numbers and barcodes checked.
#include "importacao/ImportacaoProdutos.h"
#include "importacao/Planilha.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>
#include <zip.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace importacao;

TEST(Planilha, LeComoAsPlanilhasGravam)
{
    // One CSV reading case: the bytes, the encoding asked for, then the separator and encoding
    // expected back and the cells.
    struct Caso
    {
        const char *nome;
        QByteArray bytes;
        Codificacao codificacao;
        QChar separador;                  // expected
        Codificacao lida;                 // expected
        std::vector<QStringList> celulas; // titles first
    };
    // The cases cover a BOM being dropped and CR LF ending lines; quoted fields keeping
    // separators, line breaks and doubled quotes, with a trailing blank line giving no row; short
    // lines padded with empty cells while a long one adds a "Coluna 3" title; and an explicit
    // Latin1 being honoured even where the bytes would also decode as UTF-8.
    const Caso casos[] = {
        {"UTF-8 com BOM, ponto e vírgula, CR LF",
         QByteArray("\xEF\xBB\xBF"
                    "C\xC3\xB3"
                    "digo;Nome\r\n1;A\xC3\x87\xC3\x9A"
                    "CAR\r\n"),
         Codificacao::Automatica,
         u';',
         Codificacao::Utf8,
         {{QStringLiteral("Código"), QStringLiteral("Nome")},
          {QStringLiteral("1"), QStringLiteral("AÇÚCAR")}}},
        {"Latin-1 do Windows, vírgula, aspas com separador, quebra e aspas dobradas",
         QByteArray("Nome,Pre\xE7o\n\"CAF\xC9, 500G\",\"12,5\"\n\"DIZ \"\"OI\"\"\nAQUI\",\x80"
                    "1\n\n"),
         Codificacao::Automatica,
         u',',
         Codificacao::Latin1,
         {{QStringLiteral("Nome"), QStringLiteral("Preço")},
          {QStringLiteral("CAFÉ, 500G"), QStringLiteral("12,5")},
          {QStringLiteral("DIZ \"OI\"\nAQUI"), QStringLiteral("€1")}}},
        {"linha curta completada, linha longa ganha título",
         QByteArray("a;b\n1\n2;3;4\n"),
         Codificacao::Automatica,
         u';',
         Codificacao::Utf8,
         {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Coluna 3")},
          {QStringLiteral("1"), QString(), QString()},
          {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}}},
        {"Latin-1 pedido para bytes que também seriam UTF-8",
         QByteArray("N\xC3\xA3o;x\n"),
         Codificacao::Latin1,
         u';',
         Codificacao::Latin1,
         {{QStringLiteral("NÃ£o"), QStringLiteral("x")}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // QChar() leaves the separator to be guessed, and true makes the first line the titles.
        const Planilha p = LerCsv(c.bytes, QChar(), c.codificacao, true);
        EXPECT_EQ(p.Separador, c.separador);
        EXPECT_EQ(p.Lida, c.lida);
        EXPECT_EQ(p.Titulos, c.celulas.front());
        // Plus one because celulas holds the titles first.
        ASSERT_EQ(p.Linhas.size() + 1, c.celulas.size());
        for (size_t i = 0; i < p.Linhas.size(); ++i)
            EXPECT_EQ(p.Linhas[i], c.celulas[i + 1]) << i;
    }
    // The line of the file each data line started on, past a quoted line break.
    const Planilha p = LerCsv("n\n\"a\nb\"\nc\n");
    EXPECT_EQ(p.LinhaArquivo, (std::vector<int>{2, 4}));
    // Without titles the first line is data and the columns are numbered.
    const Planilha semTitulos = LerCsv("1;A\n", QChar(), Codificacao::Automatica, false);
    // With no titles, the column names are numbered from 1.
    EXPECT_EQ(semTitulos.Titulos, (QStringList{"Coluna 1", "Coluna 2"}));
    EXPECT_EQ(semTitulos.Linhas.size(), 1u);
}

TEST(Planilha, NumerosEEan)
{
    // Decimal comma or point both read; "1.234,56" has a thousands point, and "1.000" is a
    // thousand, not one. Spaces are trimmed, while a second comma, currency text, exponents and
    // letters are refused.
    const std::pair<const char *, std::optional<double>> numeros[] = {
        {"1.234,56", 1234.56},    {"12,5", 12.5},
        {"12.5", 12.5},           {" 3 ", 3.0},
        {"-2,25", -2.25},         {"1.000", 1000.0},
        {"12,3,4", std::nullopt}, {"R$ 5", std::nullopt},
        {"1e3", std::nullopt},    {"abc", std::nullopt}};
    for (const auto &[texto, esperado] : numeros) {
        const auto n = LerNumeroPlanilha(QString::fromUtf8(texto));
        EXPECT_EQ(n.has_value(), esperado.has_value()) << texto;
        // Values are compared only when both sides parsed; a mismatch in presence is already
        // reported above.
        if (n && esperado) {
            EXPECT_DOUBLE_EQ(*n, *esperado) << texto;
        }
    }
    // EANs of 8, 12, 13 and 14 digits pass when the check digit is right; a wrong check digit, a
    // letter inside the code, or an empty string fails.
    const std::pair<const char *, bool> eans[] = {
        {"7891234567895", true}, {"7891234567890", false}, {"96385074", true},
        {"96385075", false},     {"036000291452", true},   {"17891234567892", true},
        {"789123456789", false}, {"78912345678A5", false}, {"", false}};
    for (const auto &[ean, valido] : eans)
        EXPECT_EQ(EanValido(QString::fromLatin1(ean)), valido) << ean;
}

TEST(Planilha, MapeamentoPelosTitulos)
{
    // Titles are matched loosely: "Cód." and "ncm" in any case, "Preço" alone as sale price but
    // "Preço de custo" as cost, "Qtde" as opening stock, "GTIN" as EAN; "Obs" maps to nothing.
    const Mapeamento m = SugerirMapeamento({"Cód.", "Descrição", "Preço", "Preço de custo",
                                            "Categoria", "UN", "Qtde", "GTIN", "ncm", "Obs"});
    EXPECT_EQ(m[size_t(Campo::Codigo)], 0);
    EXPECT_EQ(m[size_t(Campo::Nome)], 1);
    EXPECT_EQ(m[size_t(Campo::Venda)], 2);
    EXPECT_EQ(m[size_t(Campo::Custo)], 3);
    EXPECT_EQ(m[size_t(Campo::Grupo)], 4);
    EXPECT_EQ(m[size_t(Campo::Unidade)], 5);
    EXPECT_EQ(m[size_t(Campo::EstoqueInicial)], 6);
    EXPECT_EQ(m[size_t(Campo::Ean)], 7);
    EXPECT_EQ(m[size_t(Campo::Ncm)], 8);
    // -1 means no column was found for the field.
    EXPECT_EQ(m[size_t(Campo::Minimo)], -1);
}

namespace {

// A workbook put together part by part, as other programs than Excel write them.
QString pastaDeTrabalho(const QTemporaryDir &pasta, const char *nome,
                        const std::vector<std::pair<const char *, QByteArray>> &partes)
{
    const QString caminho = pasta.filePath(QString::fromLatin1(nome));
    // Only the listed parts go into the archive, so a test can leave out any part it wants the
    // reader to miss.
    zipFile zip = zipOpen64(QFile::encodeName(caminho).constData(), APPEND_STATUS_CREATE);
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function returning
    // QString.
    EXPECT_NE(zip, nullptr);
    for (const auto &[parte, conteudo] : partes) {
        zip_fileinfo info{};
        EXPECT_EQ(zipOpenNewFileInZip64(zip, parte, &info, nullptr, 0, nullptr, 0, nullptr,
                                        Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0),
                  ZIP_OK);
        zipWriteInFileInZip(zip, conteudo.constData(), unsigned(conteudo.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    return caminho;
}

// The only sheet has relationship id rId7, not rId1, so the reader must follow the relationship to
// reach worksheets/folha.xml.
const QByteArray livro =
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Produtos" sheetId="1" r:id="rId7"/></sheets></workbook>)";
// rId1 points to another part, and neither Type is a standard value, so only the Id picks the
// sheet's target.
const QByteArray relacoes =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Target="styles.xml" Type="x"/>)"
    R"(<Relationship Id="rId7" Target="worksheets/folha.xml" Type="y"/></Relationships>)";

} // namespace

// The first sheet through its relationship, shared strings made of runs (the phonetic guide left
// out), inline strings, numbers in exponent form, cells without a reference, a blank row; and
// a workbook Excel's way, written by libxlsxwriter.
TEST(Planilha, XlsxLidoComoOsProgramasGravam)
{
    QTemporaryDir pasta;
    // String 1 is two runs joined into "Descrição" with the phonetic run's X dropped; string 2
    // keeps its outer spaces and decodes &amp;.
    const QByteArray textos =
        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3">)"
        R"(<si><t>Código</t></si><si><r><t>Descri</t></r><r><rPr><b/></rPr><t>ção</t></r>)"
        R"(<rPh><t>X</t></rPh></si><si><t xml:space="preserve"> Açúcar &amp; Cia </t></si></sst>)";
    // Row 1 skips column C, which gets the title "Coluna 3"; row 2 holds only an empty styled cell
    // and counts as blank; row 3 has cells without r that follow the previous cell; row 4 has no r
    // attribute on the row itself.
    const QByteArray folha =
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>)"
        R"(<c r="D1" t="inlineStr"><is><t>EAN</t></is></c></row>)"
        R"(<row r="2"><c r="A2" s="3"/></row>)"
        R"(<row r="3"><c r="A3" t="str"><v>000123</v></c><c t="s"><v>2</v></c>)"
        R"(<c><v>12.5</v></c><c r="D3"><v>7.891234567895E+12</v></c></row>)"
        R"(<row><c r="B4" t="inlineStr"><is><t>SAL</t></is></c><c r="C4"><v>1</v></c></row>)"
        R"(</sheetData></worksheet>)";
    QString erro;
    const Planilha p = LerXlsx(pastaDeTrabalho(pasta, "outro.xlsx",
                                               {{"xl/workbook.xml", livro},
                                                {"xl/_rels/workbook.xml.rels", relacoes},
                                                {"xl/sharedStrings.xml", textos},
                                                {"xl/worksheets/folha.xml", folha}}),
                               true, &erro);
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(p.Titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição"),
                                      QStringLiteral("Coluna 3"), QStringLiteral("EAN")}));
    ASSERT_EQ(p.Linhas.size(), 2u);
    EXPECT_EQ(p.Linhas[0], (QStringList{QStringLiteral("000123"), QStringLiteral(" Açúcar & Cia "),
                                        QStringLiteral("12.5"), QStringLiteral("7891234567895")}));
    EXPECT_EQ(p.Linhas[1],
              (QStringList{QString(), QStringLiteral("SAL"), QStringLiteral("1"), QString()}));
    // Rows 3 and 4 of the sheet: the blank row 2 is skipped but still counted.
    EXPECT_EQ(p.LinhaArquivo, (std::vector<int>{3, 4}));

    // Excel's own layout: shared strings, numbers as numbers.
    const QString excel = pasta.filePath(QStringLiteral("excel.xlsx"));
    lxw_workbook *wb = workbook_new(QFile::encodeName(excel).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Plan1");
    worksheet_write_string(ws, 0, 0, "Código", nullptr);
    worksheet_write_string(ws, 0, 1, "Preço de venda", nullptr);
    worksheet_write_string(ws, 1, 0, "0042", nullptr);
    worksheet_write_number(ws, 1, 1, 3.75, nullptr);
    // Row index 3 is sheet row 4, leaving row 3 unwritten.
    worksheet_write_number(ws, 3, 0, 7891234567895.0, nullptr);
    worksheet_write_number(ws, 3, 1, 10, nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    const Planilha e = LerXlsx(excel, true, &erro);
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(e.Titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Preço de venda")}));
    ASSERT_EQ(e.Linhas.size(), 2u);
    // The code written as text keeps "0042"; the number comes back as "3.75".
    EXPECT_EQ(e.Linhas[0], (QStringList{QStringLiteral("0042"), QStringLiteral("3.75")}));
    EXPECT_EQ(e.Linhas[1], (QStringList{QStringLiteral("7891234567895"), QStringLiteral("10")}));
    EXPECT_EQ(e.LinhaArquivo, (std::vector<int>{2, 4}));
    // The text produced from a numeric cell parses back with the same number reader the import
    // uses.
    EXPECT_EQ(LerNumeroPlanilha(e.Linhas[0][1]), 3.75);
}

TEST(Planilha, XlsxDanificadoDizPorque)
{
    QTemporaryDir pasta;
    // Refers to shared string 9 in a workbook that has no shared strings part.
    const QByteArray folhaComTexto9 =
        R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>9</v></c></row></sheetData>)"
        R"(</worksheet>)";
    // Column AMA is 1·676 + 13·26 + 1 = 1015, past the 1000-column limit.
    const QByteArray folhaLonge =
        R"(<worksheet><sheetData><row r="1"><c r="AMA1"><v>1</v></c></row></sheetData>)"
        R"(</worksheet>)";
    const QString falso = pasta.filePath(QStringLiteral("falso.xlsx"));
    {
        QFile f(falso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PK\x03\x04 isto nao e um zip");
    }
    // semlivro lacks the workbook part; semfolha has no relationships, so the reader looks for the
    // default sheet1.xml and reports that it is missing; cortado keeps only the first 40 bytes of
    // the sheet, cutting it inside row 1.
    const struct
    {
        QString caminho;
        const char *erro;
    } casos[] = {
        {falso, "não é uma planilha XLSX legível"},
        {pastaDeTrabalho(pasta, "semlivro.xlsx", {{"xl/worksheets/sheet1.xml", folhaLonge}}),
         "não tem a parte xl/workbook.xml"},
        {pastaDeTrabalho(pasta, "semfolha.xlsx", {{"xl/workbook.xml", livro}}),
         "não tem a parte xl/worksheets/sheet1.xml"},
        {pastaDeTrabalho(pasta, "texto.xlsx",
                         {{"xl/workbook.xml", livro},
                          {"xl/_rels/workbook.xml.rels", relacoes},
                          {"xl/worksheets/folha.xml", folhaComTexto9}}),
         "danificada (célula da linha 1)"},
        {pastaDeTrabalho(pasta, "longe.xlsx",
                         {{"xl/workbook.xml", livro},
                          {"xl/_rels/workbook.xml.rels", relacoes},
                          {"xl/worksheets/folha.xml", folhaLonge}}),
         "mais de 1000 colunas"},
        {pastaDeTrabalho(pasta, "cortado.xlsx",
                         {{"xl/workbook.xml", livro},
                          {"xl/_rels/workbook.xml.rels", relacoes},
                          {"xl/worksheets/folha.xml", folhaLonge.left(40)}}),
         "danificada (linha 1 da folha)"},
    };
    for (const auto &c : casos) {
        QString erro;
        const Planilha p = LerXlsx(c.caminho, true, &erro);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro)))
            << c.erro << ": " << erro.toStdString();
        // Every failure returns no rows together with the reason.
        EXPECT_TRUE(p.Linhas.empty());
    }
    // EhXlsx looks only at the leading bytes, which is why the fake workbook above passes it and
    // still fails to read.
    EXPECT_TRUE(EhXlsx(QByteArrayLiteral("PK\x03\x04rest")));
    EXPECT_FALSE(EhXlsx(QByteArrayLiteral("Codigo;Nome\n")));
}
