// The monthly balance saved in every format the preview offers, each file read back the way
// another program would read it: the PDF through pdftotext, the workbook through unzip.
#include "FixtureBalancete.h"
#include "data/LogonRelatorios.h"

#include "reports/FormBal.h"
#include "reports/Producao.h"
#include "reports/engine/Exportacao.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <cctype>
#include <map>

using relatorios::teste::Estoque;

namespace {

// What every file must show, each as one printed line with its blanks collapsed.
const QStringList linhasEsperadas{
    QStringLiteral("Controle de Estoque - Balancete - Periodo 01/03/2024 a 20/03/2024"),
    QStringLiteral("EMPRESA MERCADO BOA VISTA LTDA"),
    QStringLiteral("ENDEREÇO RUA DAS FLORES, 10"),
    QStringLiteral("CIDADE CURITIBA ESTADO PR"),
    QStringLiteral("CNPJ 12.345.678/0001-90"),
    QStringLiteral("000001 REFRIGERANTE COLA 2L 12 10,000 5,000 3,000 12,000 2,50 30,00"),
    QStringLiteral("000005 QUEIJO MUSSARELA FATIADO 0 0,000 0,000 1,500 -1,500 31,90 -47,85"),
    QStringLiteral("TOTAL 6,000 7,500 -47,85"),
    QStringLiteral("TOTAL 5,000 3,000 34,40"),
    QStringLiteral("TOTAL 0,000 40,000 21,00"),
    QStringLiteral("TOTAL GERAL 7,55"),
};

struct Arquivos
{
    Estoque e;
    QTemporaryDir pasta;
    relatorio::Documento documento;

    Arquivos()
    {
        // The ledger is filled before either query is opened, so both queries read the balance
        // rows; the period (1 to 20 March 2024) and group 0 match the set-up in test_balancete, so
        // the expected lines above are the same ones.
        e.ledgerBalancete();
        data::Consulta produtos;
        data::Consulta empresa;
        data::AbrirEmpresaRelatorio(e.l(), &empresa);
        // Group 0 lists every group; test_balancete shows a non-zero group limiting the report to
        // that group's products and footer.
        data::AbrirBalanceteMensal(e.l(), &produtos, QDateTime(QDate(2024, 3, 1), QTime()),
                                   QDateTime(QDate(2024, 3, 20), QTime()), 0);
        relatorios::TFormBal form;
        form.Configurar(&produtos, &empresa,
                        relatorios::TextoPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 20)));
        // The document is generated once per fixture and kept, so every format saved by salvar
        // exports the same content.
        documento = form.Gerar();
    }

    // Saves through the same call the preview's save command makes; empty on failure.
    QString salvar(relatorio::Formato formato)
    {
        // Every format gets the same base name and differs only by extension, so one temporary
        // folder holds them side by side and they are removed together with the fixture.
        const QString arquivo =
            pasta.filePath(QStringLiteral("balancete.") + relatorio::extensao(formato));
        QString erro;
        if (!relatorio::exportar(documento, formato, arquivo, &erro)) {
            // ADD_FAILURE rather than ASSERT because gtest's fatal assertions only work in
            // functions returning void; the empty path returned makes ler give empty bytes, so the
            // caller's startsWith check fails instead of reading a stale file.
            ADD_FAILURE() << erro.toStdString();
            return {};
        }
        return arquivo;
    }
};

// Returns empty bytes when the file cannot be opened, including for an empty path, so callers fail
// on their content checks rather than crash.
QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// `make test` installs these tools; a missing one is a broken set-up, not a reason to skip.
QByteArray executar(const QString &programa, const QStringList &argumentos)
{
    // findExecutable searches PATH; an empty result means the tool cannot be run at all.
    const QString caminho = QStandardPaths::findExecutable(programa);
    if (caminho.isEmpty()) {
        ADD_FAILURE() << programa.toStdString()
                      << " is not installed (scripts/install-deps.sh installs it: "
                         "poppler-utils for pdftotext, unzip for unzip)";
        return {};
    }
    QProcess processo;
    processo.start(caminho, argumentos);
    // waitForFinished uses Qt's default 30-second limit; a tool that times out or exits non-zero
    // counts as a failure, and its standard error goes into the message.
    if (!processo.waitForFinished() || processo.exitCode() != 0) {
        ADD_FAILURE() << programa.toStdString()
                      << " failed: " << processo.readAllStandardError().toStdString();
        return {};
    }
    return processo.readAllStandardOutput();
}

// Splits on line feeds and on form feeds, which pdftotext puts between pages. simplified trims
// each line and collapses runs of blanks to one, so the column padding from -layout or the text
// export does not matter.
QStringList linhasSimplificadas(const QString &texto)
{
    QStringList r;
    for (const QString &l : texto.split(QRegularExpression(QStringLiteral("[\n\f]"))))
        r << l.simplified();
    return r;
}

void conferirLinhas(const QString &texto, const char *formato)
{
    const QStringList linhas = linhasSimplificadas(texto);
    // A substring match, so a printed line may carry extra text before or after the expected one.
    // EXPECT rather than ASSERT reports every missing line of a format, not only the first.
    for (const QString &esperada : linhasEsperadas) {
        const bool achou = std::any_of(linhas.begin(), linhas.end(),
                                       [&](const QString &l) { return l.contains(esperada); });
        EXPECT_TRUE(achou) << formato << ": no line with \"" << esperada.toStdString() << "\"";
    }
}

// The text of an RTF file, one line per paragraph: tables, pictures and other destinations
// dropped, tabs as blanks, escapes and \uN characters decoded.
QString textoDoRtf(const QByteArray &rtf)
{
    QString saida;
    // One skip flag per open group. The first entry stands for the document level and is never
    // popped, so back() always has an element even after an unmatched '}'.
    std::vector<bool> pular{false};
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            // A new group inherits its parent's flag, so groups nested inside a dropped
            // destination stay dropped.
            pular.push_back(pular.back());
            static const QRegularExpression destino(
                QStringLiteral("^\\{\\\\(\\*|fonttbl|colortbl|stylesheet|info|pict)"));
            // Twelve bytes are enough to see the longest name in the pattern: "{\stylesheet" is
            // exactly 12 characters.
            if (destino.match(QString::fromLatin1(rtf.mid(i, 12))).hasMatch())
                pular.back() = true;
        } else if (c == '}') {
            if (pular.size() > 1)
                pular.pop_back();
        } else if (c == '\\' && i + 1 < rtf.size()) {
            const char n = rtf[i + 1];
            if (n == '{' || n == '}' || n == '\\') {
                if (!pular.back())
                    saida += QLatin1Char(n);
                // An escaped brace or backslash is a literal character; skipping the second byte
                // keeps it from opening or closing a group.
                ++i;
            } else if (n == '\'') {
                if (!pular.back())
                    saida += QChar(rtf.mid(i + 2, 2).toInt(nullptr, 16));
                i += 3;
            } else {
                qsizetype j = i + 1;
                while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
                    ++j;
                const QByteArray palavra = rtf.mid(i + 1, j - i - 1);
                const qsizetype inicioNumero = j;
                if (j < rtf.size() && rtf[j] == '-')
                    ++j;
                while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j])))
                    ++j;
                const int numero = rtf.mid(inicioNumero, j - inicioNumero).toInt();
                if (j < rtf.size() && rtf[j] == ' ')
                    ++j;
                if (!pular.back()) {
                    // Paragraph, line and page breaks all become '\n', so the split in
                    // linhasSimplificadas sees one printed line each; a tab becomes a blank, which
                    // simplified then merges with its neighbours.
                    if (palavra == "par" || palavra == "line" || palavra == "page")
                        saida += QLatin1Char('\n');
                    else if (palavra == "tab")
                        saida += QLatin1Char(' ');
                    else if (palavra == "u")
                        saida += QChar(static_cast<char16_t>(numero));
                }
                // \uN is followed by one fallback character for older readers.
                if (palavra == "u" && j < rtf.size())
                    j += rtf[j] == '\\' && j + 1 < rtf.size() && rtf[j + 1] == '\'' ? 4 : 1;
                // The skipped fallback is either one plain byte or a whole \'hh escape (4 bytes).
                // j - 1 is used because the for loop's ++i then lands exactly on j.
                i = j - 1;
            }
        } else if (c != '\n' && c != '\r' && !pular.back()) {
            saida += QLatin1Char(c);
        }
    }
    return saida;
}

QString desfazerXml(QString t)
{
    // &amp; is replaced last so an escaped entity stays literal: "&amp;lt;" becomes "&lt;", not
    // "<".
    return t.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// Row number -> column letters -> cell text (shared strings resolved), read with unzip.
using Planilha = std::map<int, std::map<QString, QString>>;

// Reads the two parts with regular expressions rather than an XML parser. A shared string is only
// taken when its <si> holds a single <t> directly. A cell is only taken when its <v> follows the
// opening tag, so empty cells and inline strings are absent from the map.
Planilha lerPlanilha(const QString &arquivo)
{
    const QString sst = QString::fromUtf8(
        executar(QStringLiteral("unzip"),
                 {QStringLiteral("-p"), arquivo, QStringLiteral("xl/sharedStrings.xml")}));
    QStringList compartilhados;
    static const QRegularExpression si(QStringLiteral("<si>\\s*<t[^>]*>(.*?)</t>\\s*</si>"));
    for (auto it = si.globalMatch(sst); it.hasNext();)
        compartilhados << desfazerXml(it.next().captured(1));
    const QString folha = QString::fromUtf8(
        executar(QStringLiteral("unzip"),
                 {QStringLiteral("-p"), arquivo, QStringLiteral("xl/worksheets/sheet1.xml")}));
    Planilha planilha;
    // The reference is split into letters and digits, e.g. r="B12" gives row 12, column "B"; group
    // 3 is the rest of the tag, where a text cell carries t="s".
    static const QRegularExpression c(
        QStringLiteral("<c r=\"([A-Z]+)([0-9]+)\"([^>]*)>\\s*<v>([^<]*)</v>"));
    for (auto it = c.globalMatch(folha); it.hasNext();) {
        const auto m = it.next();
        const bool texto = m.captured(3).contains(QStringLiteral("t=\"s\""));
        // A text cell's <v> is an index into the shared strings; value() gives an empty string for
        // an index out of range. Any other cell keeps its raw <v> text, so numbers appear with a
        // dot. Columns are ordered as strings, so "AA" comes before "B".
        planilha[m.captured(2).toInt()][m.captured(1)] =
            texto ? compartilhados.value(m.captured(4).toInt()) : m.captured(4);
    }
    return planilha;
}

// The row holding a cell that starts with this text; fails the test when there is none.
const std::map<QString, QString> &linhaCom(const Planilha &p, const QString &texto)
{
    // A static empty map so the returned reference stays valid after a failure; lookups on it
    // simply find nothing.
    static const std::map<QString, QString> nenhuma;
    // Rows are searched in numeric order and the first one with a matching cell wins, so a prefix
    // shared by several rows always picks the topmost.
    for (const auto &[numero, celulas] : p)
        for (const auto &[coluna, valor] : celulas)
            if (valor.startsWith(texto))
                return celulas;
    std::string linhas;
    for (const auto &[numero, celulas] : p) {
        linhas += '\n' + std::to_string(numero) + ':';
        for (const auto &[coluna, valor] : celulas)
            linhas += ' ' + coluna.toStdString() + '=' + valor.toStdString();
    }
    // The message lists the whole sheet, one row per line as "row: column=value ...", to show
    // where the text actually landed.
    ADD_FAILURE() << "no row with a cell starting \"" << texto.toStdString() << "\" in" << linhas;
    return nenhuma;
}

// Exact match on the whole cell. An empty result makes the later find in numero miss and the count
// in the last check 0, so a missing caption fails there.
QString colunaDe(const std::map<QString, QString> &linha, const QString &texto)
{
    for (const auto &[coluna, valor] : linha)
        if (valor == texto)
            return coluna;
    return {};
}

} // namespace

TEST(ArquivosBalancete, PdfTextoERtfTrazemTituloEmpresaLinhasETotais)
{
    Arquivos a;
    const QString pdf = a.salvar(relatorio::Formato::Pdf);
    // "%PDF" is the signature every PDF file starts with. ASSERT stops the test before pdftotext
    // is run on an empty path.
    ASSERT_TRUE(ler(pdf).startsWith("%PDF"));
    // -layout keeps the columns of one printed line on one text line, and "-" sends the text to
    // standard output.
    conferirLinhas(
        QString::fromUtf8(executar(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")})),
        "pdf");
    conferirLinhas(QString::fromUtf8(ler(a.salvar(relatorio::Formato::Texto))), "txt");
    conferirLinhas(textoDoRtf(ler(a.salvar(relatorio::Formato::Rtf))), "rtf");
}

// Every printed line is a row and every number a numeric cell of its own in the column of its
// caption, so the sheet can be read and summed column by column.
TEST(ArquivosBalancete, PlanilhaTemUmaCelulaPorValorNaColunaDoCabecalho)
{
    Arquivos a;
    const QString xlsx = a.salvar(relatorio::Formato::Xlsx);
    // "PK" is the zip signature; an xlsx workbook is a zip archive, which is why unzip can read
    // its parts.
    ASSERT_TRUE(ler(xlsx).startsWith("PK"));
    const Planilha p = lerPlanilha(xlsx);
    // Nothing parsed means the regular expressions found no cells, and every row lookup below
    // would fail anyway.
    ASSERT_FALSE(p.empty());

    // The company name and its caption must sit in separate cells of the same row.
    EXPECT_FALSE(
        colunaDe(linhaCom(p, QStringLiteral("MERCADO BOA VISTA LTDA")), QStringLiteral("EMPRESA"))
            .isEmpty());
    // The header row is found by its "ANTERIOR" caption; every value column below is located
    // through this row's captions, not by a fixed letter.
    const auto &cabecalho = linhaCom(p, QStringLiteral("ANTERIOR"));
    const struct
    {
        const char *codigo;
        // Expected values follow ATUAL × CUSTO: 12 × 2.5 = 30, 4 × 1.1 = 4.4, -1.5 × 31.9 =
        // -47.85.
        double anterior, entradas, saidas, atual, custo, total;
    } produtos[] = {
        {"000001", 10, 5, 3, 12, 2.5, 30},
        {"000002", 4, 0, 0, 4, 1.1, 4.4},
        {"000005", 0, 0, 1.5, -1.5, 31.9, -47.85},
    };
    // A numeric cell holds the number itself ("-47.85"); text would carry the comma.
    const auto numero = [](const std::map<QString, QString> &linha, const QString &coluna) {
        const auto celula = linha.find(coluna);
        bool ok = false;
        const double v = celula == linha.end() ? 0.0 : celula->second.toDouble(&ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    };
    for (const auto &pr : produtos) {
        const auto &linha = linhaCom(p, QString::fromLatin1(pr.codigo));
        const std::pair<const char *, double> colunas[] = {
            {"ANTERIOR", pr.anterior}, {"ENTRADAS", pr.entradas}, {"SAIDAS", pr.saidas},
            {"ATUAL", pr.atual},       {"CUSTO", pr.custo},       {"TOTAL", pr.total}};
        for (const auto &[titulo, valor] : colunas) {
            const QString coluna = colunaDe(cabecalho, QString::fromLatin1(titulo));
            // ASSERT inside the loop ends the test at the first missing caption or non-numeric
            // cell, since later lookups would depend on it.
            ASSERT_FALSE(coluna.isEmpty()) << titulo;
            const auto v = numero(linha, coluna);
            ASSERT_TRUE(v.has_value()) << pr.codigo << ' ' << titulo;
            EXPECT_NEAR(*v, valor, 1e-9) << pr.codigo << ' ' << titulo;
        }
    }
    const auto &geral = linhaCom(p, QStringLiteral("TOTAL GERAL"));
    const auto total = numero(geral, colunaDe(cabecalho, QStringLiteral("TOTAL")));
    ASSERT_TRUE(total.has_value());
    // 7.55 is the sum of the three group totals: -47.85 + 34.40 + 21.00.
    EXPECT_NEAR(*total, 7.55, 1e-9);
    // The product code and its name are cells of their own.
    const auto &cafe = linhaCom(p, QStringLiteral("000001"));
    // The cell must equal the bare code, not code and name together.
    EXPECT_FALSE(colunaDe(cafe, QStringLiteral("000001")).isEmpty());
    // count is 1 only when the row has a cell under the PRODUTO caption's column; an empty column
    // name gives 0.
    EXPECT_EQ(cafe.count(colunaDe(cabecalho, QStringLiteral("PRODUTO"))), 1u);
}
