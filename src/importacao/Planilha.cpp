/*
 * Turns CSV bytes or the first sheet of an XLSX workbook into a Planilha of titles and data lines
 * of equal width. CSV bytes are decoded as UTF-8, or as Latin-1 with the 0x80-0x9F range taken
 * from Windows-1252. If no separator is given, one is detected, and the text is then split by a
 * quote-aware state machine that records the file line where each record starts. XLSX is read
 * through minizip: workbook.xml and its relationships locate the first sheet, and
 * sharedStrings.xml is loaded into a list that "s" cells index into. The sheet's rows are then
 * gathered by column reference. Both paths end in montar, which names missing titles and pads
 * short lines.
 */
#include "importacao/Planilha.h"

#include <QFile>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <unzip.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace importacao {

namespace {

// What Windows-1252 puts at 0x80-0x9F, where Latin-1 has control characters no spreadsheet
// writes; the five holes stay as they are.
constexpr char16_t Windows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Each byte becomes exactly one UTF-16 unit, so the text has as many characters as there are
// bytes. A byte from 0x80 to 0x9F is looked up at b - 0x80 (for example, 0x93 reads index 0x13),
// and every other byte becomes the code point of the same value.
QString deLatin1(const QByteArray &bytes)
{
    QString texto;
    texto.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        texto.append(b >= 0x80 && b < 0xA0 ? QChar(Windows1252[b - 0x80]) : QChar(b));
    }
    return texto;
}

// inicio receives, in step with the result, the 1-based file line on which each kept line started.
// A quote opens quoted mode only while the cell so far is blank, so in `ab"c` the quote stays as
// text. Inside quotes, "" gives one quote, and line breaks are kept in the cell but still counted.
// Unquoted cells are trimmed; quoted cells keep their spaces.
std::vector<QStringList> dividir(const QString &texto, QChar separador, std::vector<int> &inicio)
{
    std::vector<QStringList> linhas;
    QStringList linha;
    QString celula;
    bool aspas = false;
    bool tinhaAspas = false;
    // numero is the file line being read, and comeco is the line where the current record began;
    // they differ once a quoted cell spans lines.
    int numero = 1;
    int comeco = 1;
    const auto fecharCelula = [&] {
        linha << (tinhaAspas ? celula : celula.trimmed());
        celula.clear();
        tinhaAspas = false;
    };
    const auto fecharLinha = [&] {
        fecharCelula();
        // A line whose only cell is empty is blank and is dropped together with its start line. A
        // line such as "," has two empty cells and is kept.
        const bool vazia = linha.size() == 1 && linha.front().isEmpty();
        if (!vazia) {
            linhas.push_back(linha);
            inicio.push_back(comeco);
        }
        linha.clear();
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (aspas) {
            if (c == u'"') {
                if (i + 1 < texto.size() && texto[i + 1] == u'"') {
                    celula += u'"';
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                if (c == u'\n')
                    ++numero;
                celula += c;
            }
        } else if (c == u'"' && celula.trimmed().isEmpty()) {
            aspas = true;
            tinhaAspas = true;
            celula.clear();
        } else if (c == separador) {
            fecharCelula();
        } else if (c == u'\r' || c == u'\n') {
            // CR LF counts as a single break, so numero advances once. A lone CR or LF also ends
            // the line.
            if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n')
                ++i;
            fecharLinha();
            // The next record starts on the file line after the break.
            comeco = ++numero;
        } else {
            celula += c;
        }
    }
    // Closes a final record that has no line break after it. A text that ends right after a break
    // leaves nothing pending and adds nothing.
    if (!celula.isEmpty() || !linha.isEmpty() || tinhaAspas)
        fecharLinha();
    return linhas;
}

} // namespace

// With Latin1, UTF-8 decoding is skipped entirely. With Utf8, the decoded text is kept even when
// the bytes are not valid UTF-8. Automatica decodes again as Latin-1 on any UTF-8 error, and
// `lida` reports which one was used.
QString DecodificarTexto(const QByteArray &bytes, Codificacao codificacao, Codificacao *lida)
{
    Codificacao usada = codificacao;
    QString texto;
    if (codificacao != Codificacao::Latin1) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        texto = utf8.decode(bytes);
        if (utf8.hasError() && codificacao == Codificacao::Automatica)
            usada = Codificacao::Latin1;
        else
            usada = Codificacao::Utf8;
    }
    if (usada == Codificacao::Latin1)
        texto = deLatin1(bytes);
    // Drops a leading byte-order mark, so it does not end up in the first title.
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    if (lida)
        *lida = usada;
    return texto;
}

// Counts only up to the first line break outside quotes, and each quote toggles the quoted state.
// Example: `"a;b",c,d` gives 0 semicolons and 2 commas, so ',' wins. An empty text ties at 0 and
// gives ';'.
QChar DetectarSeparador(const QString &texto)
{
    int pontoEVirgula = 0;
    int virgula = 0;
    bool aspas = false;
    for (const QChar c : texto) {
        if (c == u'"')
            aspas = !aspas;
        else if (!aspas && (c == u'\n' || c == u'\r'))
            break;
        else if (!aspas && c == u';')
            ++pontoEVirgula;
        else if (!aspas && c == u',')
            ++virgula;
    }
    return virgula > pontoEVirgula ? QChar(u',') : QChar(u';');
}

namespace {

// The lines read (each with the file line it started on) as titles and data lines of one width.
void montar(Planilha &p, std::vector<QStringList> linhas, const std::vector<int> &inicio,
            bool comTitulos)
{
    // The widest line, the title line included, sets the column count. A title line longer than
    // the data therefore keeps all its titles.
    qsizetype colunas = 0;
    for (const QStringList &l : linhas)
        colunas = std::max(colunas, l.size());
    size_t primeira = 0;
    if (comTitulos && !linhas.empty()) {
        p.Titulos = linhas.front();
        primeira = 1;
    }
    // Missing or empty titles become "Coluna n", with n counted from 1; an empty third title
    // becomes "Coluna 3".
    for (qsizetype c = 0; c < colunas; ++c) {
        if (c >= p.Titulos.size())
            p.Titulos << QString();
        if (p.Titulos[c].isEmpty())
            p.Titulos[c] = QStringLiteral("Coluna %1").arg(c + 1);
    }
    // inicio is filled together with linhas by both callers, so inicio[i] is the start line of
    // linhas[i]. With titles and a single line, no data lines result.
    for (size_t i = primeira; i < linhas.size(); ++i) {
        QStringList &l = linhas[i];
        while (l.size() < colunas)
            l << QString();
        // Moving is possible because montar takes linhas by value.
        p.Linhas.push_back(std::move(l));
        p.LinhaArquivo.push_back(inicio[i]);
    }
}

} // namespace

// p.Lida gets the encoding actually used, and p.Separador the separator actually used, detected
// when the one given is null.
Planilha LerCsv(const QByteArray &bytes, QChar separador, Codificacao codificacao, bool comTitulos)
{
    Planilha p;
    const QString texto = DecodificarTexto(bytes, codificacao, &p.Lida);
    p.Separador = separador.isNull() ? DetectarSeparador(texto) : separador;
    std::vector<int> inicio;
    montar(p, dividir(texto, p.Separador, inicio), inicio, comTitulos);
    return p;
}

bool EhXlsx(const QByteArray &inicio)
{
    // Only the first four bytes are compared. A ZIP that holds no workbook also passes here, and
    // LerXlsx then fails for lack of xl/workbook.xml.
    return inicio.startsWith(QByteArrayLiteral("PK\x03\x04"));
}

namespace {

// One part of the workbook, uncompressed; at most `limite` bytes (a damaged or hostile file
// cannot make it take all memory). Empty with `erro` set when the part is missing or damaged.
QByteArray lerParte(unzFile zip, const char *nome, bool obrigatoria, QString &erro)
{
    // The limit is checked after each 64 KiB block, so the data may pass it by up to one block
    // before reading stops. A missing optional part returns empty without touching erro, so
    // callers test erro, not emptiness.
    constexpr qint64 limite = 256LL * 1024 * 1024;
    if (unzLocateFile(zip, nome, 0) != UNZ_OK) {
        if (obrigatoria)
            erro = QStringLiteral("A planilha não tem a parte %1.").arg(QLatin1String(nome));
        return {};
    }
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(zip) != UNZ_OK) {
        erro = QStringLiteral("A parte %1 da planilha está danificada.").arg(QLatin1String(nome));
        return {};
    }
    QByteArray dados;
    char bloco[65536];
    int lidos = 0;
    // unzReadCurrentFile returns 0 at the end and a negative value on error; lidos keeps that
    // value for the check below.
    while ((lidos = unzReadCurrentFile(zip, bloco, sizeof bloco)) > 0) {
        dados.append(bloco, lidos);
        if (dados.size() > limite) {
            // -1 makes the close check treat the overflow as a failure, and the size then picks
            // the "too large" message.
            lidos = -1;
            break;
        }
    }
    // minizip's close also reports a checksum mismatch when the part was read to its end.
    if (unzCloseCurrentFile(zip) != UNZ_OK || lidos < 0) {
        erro = dados.size() > limite
                   ? QStringLiteral("A planilha é grande demais para ser importada.")
                   : QStringLiteral("A parte %1 da planilha está danificada.")
                         .arg(QLatin1String(nome));
        return {};
    }
    return dados;
}

// The text of an element and of every <t> inside it, phonetic guides (<rPh>) left out: a
// shared string is either one <t> or runs (<r>) of them.
QString textoDeRuns(QXmlStreamReader &xml)
{
    // Called right after the StartElement of <si> or <is>, so depth starts at 1 and the loop stops
    // just after that element's end tag.
    QString texto;
    int profundidade = 1;
    bool fonetica = false;
    while (profundidade > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            // A <t> inside <rPh> is counted as an ordinary nested element, so its text is skipped
            // until </rPh> clears the flag.
            if (xml.name() == u"t" && !fonetica) {
                // Reads through </t>: the depth is unchanged.
                texto += xml.readElementText(QXmlStreamReader::IncludeChildElements);
                break;
            }
            ++profundidade;
            if (xml.name() == u"rPh")
                fonetica = true;
            break;
        case QXmlStreamReader::EndElement:
            --profundidade;
            if (xml.name() == u"rPh")
                fonetica = false;
            break;
        default:
            break;
        }
    }
    return texto;
}

// "B12" -> column 1 (A is 0); -1 when the reference has no letters.
int colunaDaReferencia(QStringView ref)
{
    // Base 26 with A as 1: "AB" gives 1*26+2 = 28, which is column 27. Reading stops at the first
    // non-letter, so the digits of "B12" are ignored.
    int coluna = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i) {
        coluna = coluna * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        // Stops long letter runs before the sum can grow further. The caller then places the cell
        // just after the previous one.
        if (coluna > 16384)
            return -1;
    }
    return i == 0 ? -1 : coluna - 1;
}

// A number cell as the sheet stores it ("12.5", "7.891234567895E+12"): whole numbers with all
// their digits, as the spreadsheet shows a code or an EAN.
QString numeroDaCelula(const QString &v)
{
    // Plain decimals are returned exactly as stored; only exponent forms are rewritten.
    if (!v.contains(QLatin1Char('E'), Qt::CaseInsensitive))
        return v;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return v;
    // Below 1e15 a whole double fits qint64 exactly, so "7.891234567895E+12" becomes
    // 7891234567895. Other values use 15 significant digits, so "1.5E-3" becomes 0.0015.
    if (std::abs(d) < 1e15 && d == std::floor(d))
        return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'g', 15);
}

} // namespace

Planilha LerXlsx(const QString &caminho, bool comTitulos, QString *erro)
{
    // Every failure returns a fresh empty Planilha through falhar, with *erro set when it is
    // given. p is filled only by montar at the end.
    Planilha p;
    QString problema;
    const auto falhar = [&](const QString &texto) {
        if (erro)
            *erro = texto;
        return Planilha();
    };
    const QByteArray nomeArquivo = QFile::encodeName(caminho);
    // The deleter closes the archive on every return path.
    const std::unique_ptr<void, int (*)(unzFile)> zip(unzOpen64(nomeArquivo.constData()), unzClose);
    if (!zip)
        return falhar(QStringLiteral("O arquivo %1 não é uma planilha XLSX legível.").arg(caminho));

    // The first sheet of the workbook, through its relationship; sheet1.xml when unnamed.
    QString folha = QStringLiteral("xl/worksheets/sheet1.xml");
    {
        const QByteArray livro = lerParte(zip.get(), "xl/workbook.xml", true, problema);
        if (!problema.isEmpty())
            return falhar(problema);
        QString id;
        QXmlStreamReader xml(livro);
        // Only the first <sheet> is used. The attribute is matched by local name, so a prefixed
        // r:id matches too.
        while (!xml.atEnd() && id.isEmpty())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"sheet")
                for (const QXmlStreamAttribute &a : xml.attributes())
                    if (a.name() == u"id")
                        id = a.value().toString();
        // An optional part that is missing leaves problema empty. A damaged one sets it, and the
        // check after the shared strings then reports it.
        const QByteArray relacoes =
            lerParte(zip.get(), "xl/_rels/workbook.xml.rels", false, problema);
        QXmlStreamReader rel(relacoes);
        while (!id.isEmpty() && !rel.atEnd())
            if (rel.readNext() == QXmlStreamReader::StartElement && rel.name() == u"Relationship" &&
                rel.attributes().value(QLatin1StringView("Id")) == id) {
                const QString alvo = rel.attributes().value(QLatin1StringView("Target")).toString();
                // Targets are relative to xl/ unless they start with '/'. "worksheets/sheet2.xml"
                // and "/xl/worksheets/sheet2.xml" both become xl/worksheets/sheet2.xml. Without a
                // match, sheet1.xml is used.
                folha =
                    alvo.startsWith(QLatin1Char('/')) ? alvo.mid(1) : QStringLiteral("xl/") + alvo;
                break;
            }
    }

    QStringList compartilhados;
    {
        const QByteArray sst = lerParte(zip.get(), "xl/sharedStrings.xml", false, problema);
        if (!problema.isEmpty())
            return falhar(problema);
        QXmlStreamReader xml(sst);
        // The n-th <si> becomes index n, which is the value an "s" cell stores.
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
                compartilhados << textoDeRuns(xml);
        // A workbook without texts has no such part.
        if (!sst.isEmpty() && xml.hasError())
            return falhar(QStringLiteral("A planilha está danificada (textos)."));
    }

    const QByteArray dados = lerParte(zip.get(), folha.toUtf8().constData(), true, problema);
    if (!problema.isEmpty())
        return falhar(problema);
    constexpr int MaximoColunas = 1000;
    std::vector<QStringList> linhas;
    std::vector<int> inicio;
    QXmlStreamReader xml(dados);
    int numeroLinha = 0;
    QStringList linha;
    int coluna = -1;
    // Walks every token of the sheet. A row's cells are collected into linha and kept only at
    // </row>.
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && xml.name() == u"row") {
            const int r = xml.attributes().value(QLatin1StringView("r")).toInt();
            // Uses the row's own number when r is positive, otherwise the previous row's number
            // plus one.
            numeroLinha = r > 0 ? r : numeroLinha + 1;
            linha.clear();
            coluna = -1;
        } else if (token == QXmlStreamReader::EndElement && xml.name() == u"row") {
            // Rows with nothing in them are skipped, as blank lines of a CSV are.
            if (std::any_of(linha.begin(), linha.end(),
                            [](const QString &c) { return !c.trimmed().isEmpty(); })) {
                linhas.push_back(linha);
                inicio.push_back(numeroLinha);
            }
        } else if (token == QXmlStreamReader::StartElement && xml.name() == u"c") {
            const QXmlStreamAttributes a = xml.attributes();
            const int ref = colunaDaReferencia(a.value(QLatin1StringView("r")));
            // A cell without a readable reference follows the previous one. The first such cell in
            // a row gets column 0, because coluna was reset to -1.
            coluna = ref >= 0 ? ref : coluna + 1;
            const QString tipo = a.value(QLatin1StringView("t")).toString();
            QString valor;
            bool temValor = false;
            // Reads up to this cell's own end tag. Only <v>, the stored value, or <is>, inline
            // text, is kept; other children such as <f> are passed over.
            while (!xml.atEnd()) {
                const auto t = xml.readNext();
                if (t == QXmlStreamReader::EndElement && xml.name() == u"c")
                    break;
                if (t != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == u"v") {
                    valor = xml.readElementText();
                    temValor = true;
                } else if (xml.name() == u"is") {
                    valor = textoDeRuns(xml);
                    temValor = true;
                }
            }
            // A cell with neither child, such as a styled blank, adds nothing.
            if (!temValor)
                continue;
            if (tipo == u"s") {
                bool ok = false;
                const int indice = valor.toInt(&ok);
                // An index that is not a number, or is outside the shared strings, fails the whole
                // import and names the row.
                if (!ok || indice < 0 || indice >= compartilhados.size())
                    return falhar(QStringLiteral("A planilha está danificada (célula da linha "
                                                 "%1).")
                                      .arg(numeroLinha));
                valor = compartilhados[indice];
            } else if (tipo.isEmpty() || tipo == u"n") {
                valor = numeroDaCelula(valor);
            }
            // Only cells that carry a value are checked against the column limit.
            if (coluna >= MaximoColunas)
                return falhar(QStringLiteral("A planilha tem mais de %1 colunas preenchidas.")
                                  .arg(MaximoColunas));
            // Pads with empty cells up to the column, so a lone C5 gives "", "", and then the
            // value.
            while (linha.size() <= coluna)
                linha << QString();
            linha[coluna] = valor;
        }
    }
    // A parse error stops the loop; numeroLinha is then the last row that was started.
    if (xml.hasError())
        return falhar(
            QStringLiteral("A planilha está danificada (linha %1 da folha).").arg(numeroLinha));
    montar(p, std::move(linhas), inicio, comTitulos);
    return p;
}

} // namespace importacao
