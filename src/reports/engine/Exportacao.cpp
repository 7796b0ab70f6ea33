/*
 * Turns a laid-out Documento into plain text, RTF or an XLSX workbook, and passes PDF on to
 * salvarPdf. Every path starts from linhasDaPagina, which groups a page's items into printed lines
 * by vertical overlap and adds each horizontal rule as a line of its own. The text writer pads
 * each line with spaces by dividing anchors by a fixed millimetres-per-character step, while the
 * RTF writer places items with tab stops. The XLSX writer maps each item's anchor to a sheet
 * column that Colunas works out once over the whole document. It writes through libxlsxwriter into
 * a temporary file before the final save.
 */
#include "reports/engine/Exportacao.h"

#include "platform/Gravacao.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <map>

namespace relatorio {

namespace {

// A printed line of a page: the text items (and pictures) that share a line, or one rule.
struct Linha
{
    // The line's vertical extent comes from the first item placed in it, and later items do not
    // widen it; for a rule both values hold the rule's y.
    qreal topo = 0;
    qreal base = 0;
    // True for a line made of a single horizontal rule.
    bool regua = false;
    std::vector<const ItemPagina *> itens; // left to right
};

bool entraEmLinha(const ItemPagina &item)
{
    // Texts that are blank after trimming take no place in a line, so they cannot create empty
    // lines or cells.
    return (item.tipo == ItemPagina::Tipo::Texto && !item.texto.trimmed().isEmpty()) ||
           item.tipo == ItemPagina::Tipo::Figura;
}

// Items whose boxes overlap by at least half the smaller height are read as one line.
std::vector<Linha> linhasDaPagina(const Pagina &pagina, bool comFiguras)
{
    std::vector<const ItemPagina *> itens;
    for (const ItemPagina &item : pagina.itens) {
        // Pictures join lines only when the caller asks, as the RTF writer does; the text and XLSX
        // writers pass false.
        if (entraEmLinha(item) && (comFiguras || item.tipo == ItemPagina::Tipo::Texto))
            itens.push_back(&item);
    }
    // Because items are sorted by top, each line is started by its topmost item, and each later
    // item joins the first existing line it overlaps enough.
    std::stable_sort(itens.begin(), itens.end(), [](const ItemPagina *a, const ItemPagina *b) {
        return a->area.top() < b->area.top();
    });
    std::vector<Linha> linhas;
    for (const ItemPagina *item : itens) {
        const qreal topo = item->area.top();
        const qreal base = item->area.bottom();
        Linha *destino = nullptr;
        for (Linha &linha : linhas) {
            const qreal sobreposicao = std::min(base, linha.base) - std::max(topo, linha.topo);
            const qreal menor = std::min(base - topo, linha.base - linha.topo);
            // Example: a line spanning 10–14 mm and an item spanning 12–15 mm overlap by 2 mm
            // against a smaller height of 3 mm, and 2 ≥ 1.5, so the item joins. An item spanning
            // 13.5–17 mm overlaps by only 0.5 mm, below 1.75, so it starts a new line. The > 0
            // test keeps zero-height items from joining a line they only touch.
            if (sobreposicao >= 0.5 * menor && sobreposicao > 0) {
                destino = &linha;
                break;
            }
        }
        if (destino == nullptr) {
            linhas.push_back({topo, base, false, {}});
            destino = &linhas.back();
        }
        destino->itens.push_back(item);
    }
    for (const ItemPagina &item : pagina.itens) {
        if (item.tipo != ItemPagina::Tipo::LinhaHorizontal)
            continue;
        // A rule with a height is placed at its middle, a flat one at its top.
        const qreal y = item.area.height() > 0 ? item.area.center().y() : item.area.top();
        linhas.push_back({y, y, true, {&item}});
    }
    // Rules were appended after the text lines, so the stable sort keeps a rule after a text line
    // with the same top.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const Linha &a, const Linha &b) { return a.topo < b.topo; });
    for (Linha &linha : linhas) {
        // Within a line, items read left to right, and the text and RTF writers rely on that order
        // when placing them.
        std::stable_sort(linha.itens.begin(), linha.itens.end(),
                         [](const ItemPagina *a, const ItemPagina *b) {
                             return a->area.left() < b->area.left();
                         });
    }
    return linhas;
}

QString textoDeLinha(const ItemPagina &item)
{
    QString texto = item.texto;
    // A line break inside an item would break the one-row-per-line layout, so each one becomes a
    // space.
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texto;
}

// ---- Text

QString linhaTexto(const Linha &linha, qreal margem, qreal passo)
{
    // A rule becomes dashes across its width in character columns, at least one dash. With margin
    // 10 and step 2, a rule from 20 to 60 mm gives 5 spaces and then 20 dashes.
    if (linha.regua) {
        const QRectF &a = linha.itens.front()->area;
        const int inicio = std::max(0, qRound((a.left() - margem) / passo));
        const int fim = std::max(inicio + 1, qRound((a.right() - margem) / passo));
        return QString(inicio, QLatin1Char(' ')) + QString(fim - inicio, QLatin1Char('-'));
    }
    struct Celula
    {
        int inicio;
        QString texto;
    };
    std::vector<Celula> celulas;
    for (const ItemPagina *item : linha.itens) {
        const QString texto = textoDeLinha(*item);
        // This is the anchor in character columns. With margin 10 and step 2, a right-aligned
        // "123" hanging at 40 mm has anchor 15 and starts at column 12, so it ends at column 15.
        const qreal ancora = (item->ancora() - margem) / passo;
        int inicio;
        if (item->alinhamento & Qt::AlignRight)
            inicio = qRound(ancora) - static_cast<int>(texto.size());
        else if (item->alinhamento & Qt::AlignHCenter)
            inicio = qRound(ancora - texto.size() / 2.0);
        else
            inicio = qRound(ancora);
        // A start before the margin is clamped to column 0.
        celulas.push_back({std::max(0, inicio), texto});
    }
    std::stable_sort(celulas.begin(), celulas.end(),
                     [](const Celula &a, const Celula &b) { return a.inicio < b.inicio; });
    QString resultado;
    for (const Celula &c : celulas) {
        // A text longer than its box pushes its neighbours right instead of being cut.
        int inicio = c.inicio;
        if (!resultado.isEmpty())
            inicio = std::max(inicio, static_cast<int>(resultado.size()) + 1);
        resultado += QString(inicio - resultado.size(), QLatin1Char(' '));
        resultado += c.texto;
    }
    // Trailing spaces are removed, including any that end the last text.
    while (resultado.endsWith(QLatin1Char(' ')))
        resultado.chop(1);
    return resultado;
}

// ---- RTF

constexpr qreal twipsPorMm = 1440.0 / 25.4;

int twips(qreal mm)
{
    // 1440 twips per inch over 25.4 mm per inch, so 10 mm becomes 567 twips.
    return qRound(mm * twipsPorMm);
}

QByteArray escaparRtf(const QString &texto)
{
    QByteArray saida;
    for (const QChar c : texto) {
        const ushort u = c.unicode();
        // Backslash and braces are RTF syntax, so each is escaped with a backslash.
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            saida += '\\';
            saida += static_cast<char>(u);
        } else if (c == QLatin1Char('\n')) {
            saida += "\\line ";
        } else if (c == QLatin1Char('\t')) {
            saida += "\\tab ";
        } else if (u < 0x80) {
            saida += static_cast<char>(u);
        } else {
            saida += "\\u" + QByteArray::number(static_cast<short>(u)) + '?';
        }
    }
    return saida;
}

class EscritorRtf
{
public:
    explicit EscritorRtf(const Documento &documento) : D(documento) {}

    // Pages are written first so that fonte() and cor() fill the font and colour tables, which
    // must then come before the body in the header.
    QByteArray executar()
    {
        QByteArray corpo;
        for (int p = 0; p < D.totalPaginas(); ++p) {
            if (p > 0)
                corpo += "\\page\n";
            pagina(D.paginas[static_cast<size_t>(p)], corpo);
        }
        // Font numbers are positions in FFontes, and \deff0 makes the first font met the default.
        QByteArray saida = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\n{\\fonttbl";
        for (int i = 0; i < FFontes.size(); ++i)
            saida +=
                "{\\f" + QByteArray::number(i) + "\\fswiss " + escaparRtf(FFontes.at(i)) + ";}";
        // The colour table opens with an empty entry (the automatic colour), which is why cor()
        // numbers its colours from 1.
        saida += "}\n{\\colortbl;";
        for (const QColor &cor : FCores)
            saida += "\\red" + QByteArray::number(cor.red()) + "\\green" +
                     QByteArray::number(cor.green()) + "\\blue" + QByteArray::number(cor.blue()) +
                     ";";
        saida += "}\n";
        const QSizeF tamanho = D.tamanho();
        saida += "\\paperw" + QByteArray::number(twips(tamanho.width())) + "\\paperh" +
                 QByteArray::number(twips(tamanho.height())) + "\\margl" +
                 QByteArray::number(twips(D.margens.esquerda)) + "\\margr" +
                 QByteArray::number(twips(D.margens.direita)) + "\\margt" +
                 QByteArray::number(twips(D.margens.topo)) + "\\margb" +
                 QByteArray::number(twips(D.margens.base));
        // tamanho() has already swapped width and height; \landscape also marks the orientation.
        if (D.orientacao == Orientacao::Paisagem)
            saida += "\\landscape";
        saida += "\n" + corpo + "}\n";
        return saida;
    }

private:
    int fonte(const QString &familia)
    {
        int i = static_cast<int>(FFontes.indexOf(familia));
        if (i < 0) {
            FFontes.append(familia);
            i = static_cast<int>(FFontes.size()) - 1;
        }
        return i;
    }

    int cor(const QColor &c)
    {
        for (int i = 0; i < static_cast<int>(FCores.size()); ++i) {
            // Colours are matched on rgb(), so colours that differ only in alpha share one entry.
            if (FCores[static_cast<size_t>(i)].rgb() == c.rgb())
                return i + 1;
        }
        FCores.push_back(c);
        return static_cast<int>(FCores.size());
    }

    void pagina(const Pagina &pagina, QByteArray &saida)
    {
        const qreal margem = D.margens.esquerda;
        const qreal larguraUtil = D.tamanho().width() - D.margens.esquerda - D.margens.direita;
        // anterior holds the lowest bottom placed so far, starting at the top margin, so each
        // line's space before is its gap below that point in twips, clamped at zero.
        qreal anterior = D.margens.topo;
        for (const Linha &linha : linhasDaPagina(pagina, true)) {
            const int antes = std::max(0, twips(linha.topo - anterior));
            anterior = std::max(anterior, linha.base);
            if (linha.regua) {
                const QRectF &a = linha.itens.front()->area;
                const ItemPagina &item = *linha.itens.front();
                // A rule becomes an empty paragraph of almost no height (\sl-20, \fs2) with a
                // bottom border. It is indented from both margins to the rule's span, and its
                // border width in twips is clamped to 5–75.
                saida += "\\pard\\plain\\sb" + QByteArray::number(antes) + "\\li" +
                         QByteArray::number(std::max(0, twips(a.left() - margem))) + "\\ri" +
                         QByteArray::number(std::max(0, twips(margem + larguraUtil - a.right()))) +
                         "\\sl-20\\slmult0\\brdrb\\brdrs\\brdrw" +
                         QByteArray::number(std::clamp(twips(item.espessura), 5, 75)) +
                         "\\brsp0\\fs2\\par\n";
                continue;
            }
            saida += "\\pard\\plain\\sb" + QByteArray::number(antes);
            QByteArray tabulacoes;
            QByteArray conteudo;
            int ultimaTab = -1;
            bool primeiro = true;
            for (const ItemPagina *item : linha.itens) {
                const int posicao = std::max(0, twips(item->ancora() - margem));
                // A left-aligned first item within 20 twips of the left margin is written with no
                // tab and starts the paragraph directly.
                const bool naMargem = primeiro && posicao < 20 &&
                                      !(item->alinhamento & (Qt::AlignRight | Qt::AlignHCenter));
                primeiro = false;
                if (!naMargem) {
                    // A stop is added only beyond the previous one, because stops must increase;
                    // otherwise the item's \tab is written without a new stop.
                    if (posicao > ultimaTab) {
                        // Right and centre stops make the text end at or centre on the anchor,
                        // matching the item's alignment on the page.
                        if (item->alinhamento & Qt::AlignRight)
                            tabulacoes += "\\tqr";
                        else if (item->alinhamento & Qt::AlignHCenter)
                            tabulacoes += "\\tqc";
                        tabulacoes += "\\tx" + QByteArray::number(posicao);
                        ultimaTab = posicao;
                    }
                    conteudo += "\\tab";
                }
                conteudo += celula(*item);
            }
            saida += tabulacoes + conteudo + "\\par\n";
        }
    }

    QByteArray celula(const ItemPagina &item)
    {
        if (item.tipo == ItemPagina::Tipo::Figura) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            // The picture is embedded as hex-encoded PNG; picw and pich give its pixel size, and
            // the goal values give its printed size in twips.
            item.figura.save(&buffer, "PNG");
            return "{\\pict\\pngblip\\picw" + QByteArray::number(item.figura.width()) + "\\pich" +
                   QByteArray::number(item.figura.height()) + "\\picwgoal" +
                   QByteArray::number(twips(item.area.width())) + "\\pichgoal" +
                   QByteArray::number(twips(item.area.height())) + "\n" + png.toHex() + "}";
        }
        QByteArray c = "{\\f" + QByteArray::number(fonte(item.fonte.family())) + "\\fs" +
                       QByteArray::number(qRound(item.fonte.pointSizeF() * 2));
        if (item.fonte.bold())
            c += "\\b";
        if (item.fonte.italic())
            c += "\\i";
        if (item.fonte.underline())
            c += "\\ul";
        c += "\\cf" + QByteArray::number(cor(item.cor)) + " " + escaparRtf(item.texto) + "}";
        return c;
    }

    const Documento &D;
    QStringList FFontes;
    std::vector<QColor> FCores;
};

// ---- XLSX

// Columns of the sheet: the points items hang on, gathered over the whole report and
// merged when closer than this. Right-aligned items (numbers, codes ending at a rule) and
// left-aligned ones (names starting there) never share a column, however close they hang.
constexpr qreal toleranciaColuna = 2.0;

class Colunas
{
public:
    // Anchors are gathered from every text item on every page, so all pages share one column
    // layout.
    explicit Colunas(const Documento &documento)
    {
        std::vector<std::pair<qreal, bool>> ancoras;
        for (const Pagina &pagina : documento.paginas) {
            for (const ItemPagina &item : pagina.itens) {
                if (item.tipo == ItemPagina::Tipo::Texto && !item.texto.trimmed().isEmpty())
                    ancoras.emplace_back(item.ancora(), direita(item));
            }
        }
        // Sorting the pairs orders them by anchor, and puts left before right at the same anchor.
        std::sort(ancoras.begin(), ancoras.end());
        // Starting far below zero makes the first anchor of each side always open a column.
        qreal ultimo[2] = {-1e9, -1e9};
        for (const auto &[a, d] : ancoras) {
            // Each side keeps its own last start, and a new column opens only more than 2 mm past
            // it. For example, left anchors at 10, 11.5 and 13 give starts 10 and 13, because 11.5
            // lies within 2 mm of 10.
            if (a - ultimo[d] > toleranciaColuna) {
                FInicios.push_back({a, d});
                ultimo[d] = a;
            }
        }
    }

    int coluna(const ItemPagina &item) const
    {
        // The item takes the last start of its own side at or before its anchor, with a tiny
        // tolerance, or column 0 when there is none. Left and right starts share one index
        // sequence in anchor order.
        const qreal a = item.ancora();
        const bool d = direita(item);
        int escolhida = 0;
        for (int i = 0; i < static_cast<int>(FInicios.size()); ++i) {
            if (FInicios[static_cast<size_t>(i)].first > a + 1e-9)
                break;
            if (FInicios[static_cast<size_t>(i)].second == d)
                escolhida = i;
        }
        return escolhida;
    }

private:
    static bool direita(const ItemPagina &item) { return item.alinhamento & Qt::AlignRight; }

    std::vector<std::pair<qreal, bool>> FInicios;
};

bool numerico(const QVariant &valor)
{
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

class EscritorXlsx
{
public:
    explicit EscritorXlsx(lxw_workbook *livro) : FLivro(livro) {}

    lxw_format *formato(const ItemPagina &item, bool comMascara)
    {
        // Formats are cached by bold, italic, horizontal alignment and mask, so each distinct
        // combination is added to the workbook only once.
        const QString chave =
            QStringLiteral("%1|%2|%3|%4")
                .arg(item.fonte.bold())
                .arg(item.fonte.italic())
                .arg(static_cast<int>(item.alinhamento & Qt::AlignHorizontal_Mask))
                .arg(comMascara ? item.mascara : QString());
        auto it = FFormatos.find(chave);
        if (it != FFormatos.end())
            return it->second;
        lxw_format *f = workbook_add_format(FLivro);
        if (item.fonte.bold())
            format_set_bold(f);
        if (item.fonte.italic())
            format_set_italic(f);
        if (item.alinhamento & Qt::AlignRight)
            format_set_align(f, LXW_ALIGN_RIGHT);
        else if (item.alinhamento & Qt::AlignHCenter)
            format_set_align(f, LXW_ALIGN_CENTER);
        // The mask string is handed to the sheet unchanged as its number format.
        if (comMascara)
            format_set_num_format(f, item.mascara.toUtf8().constData());
        FFormatos.emplace(chave, f);
        return f;
    }

private:
    lxw_workbook *FLivro;
    std::map<QString, lxw_format *> FFormatos;
};

} // namespace

QString exportarTexto(const Documento &documento, qreal mmPorCaractere)
{
    QStringList linhas;
    const qreal margem = documento.margens.esquerda;
    for (int p = 0; p < documento.totalPaginas(); ++p) {
        if (p > 0)
            linhas.append(QStringLiteral("\f"));
        qreal anterior = -1;
        for (const Linha &linha :
             linhasDaPagina(documento.paginas[static_cast<size_t>(p)], false)) {
            // A wide empty space on paper (an empty band) keeps one blank line.
            if (anterior >= 0 && linha.topo - anterior >= 4.0)
                linhas.append(QString());
            anterior = std::max(anterior, linha.base);
            linhas.append(linhaTexto(linha, margem, mmPorCaractere));
        }
    }
    return linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QByteArray exportarRtf(const Documento &documento)
{
    return EscritorRtf(documento).executar();
}

bool salvarXlsx(const Documento &documento, const QString &arquivo, QString *erro,
                const Progresso &progresso)
{
    // A non-empty message from RecusaDestino becomes the error, and nothing is generated.
    const QString recusa = platform::RecusaDestino(arquivo);
    if (!recusa.isEmpty()) {
        if (erro)
            *erro = recusa;
        return false;
    }
    // The library writes only to a file name: a private folder of its own, then the whole
    // workbook goes to the destination in one piece.
    QTemporaryDir pasta;
    const QString provisorio = pasta.filePath(QStringLiteral("relatorio.xlsx"));
    const QByteArray nome = QFile::encodeName(provisorio);
    // If the temporary folder could not be made, no workbook is opened and the generic error is
    // reported.
    lxw_workbook *livro = pasta.isValid() ? workbook_new(nome.constData()) : nullptr;
    if (livro == nullptr) {
        if (erro)
            *erro = QStringLiteral("Nao foi possivel gerar a planilha.");
        return false;
    }
    lxw_worksheet *folha = workbook_add_worksheet(livro, "Relatorio");
    EscritorXlsx formatos(livro);
    const Colunas colunas(documento);
    std::map<int, int> larguras;
    lxw_row_t linhaPlanilha = 0;
    const int total = documento.totalPaginas();
    for (int p = 0; p < total; ++p) {
        if (p > 0)
            ++linhaPlanilha; // an empty row between pages
        for (const Linha &linha :
             linhasDaPagina(documento.paginas[static_cast<size_t>(p)], false)) {
            // Rules have no cell content in the sheet.
            if (linha.regua)
                continue;
            std::map<int, std::vector<const ItemPagina *>> celulas;
            for (const ItemPagina *item : linha.itens)
                celulas[colunas.coluna(*item)].push_back(item);
            for (const auto &[coluna, itens] : celulas) {
                const auto col = static_cast<lxw_col_t>(coluna);
                const ItemPagina &primeiro = *itens.front();
                // Only a lone item that has a mask and a numeric raw value is written as a number
                // with that mask. Otherwise the texts are joined with spaces into a string cell
                // styled from the first item.
                if (itens.size() == 1 && !primeiro.mascara.isEmpty() && numerico(primeiro.valor)) {
                    worksheet_write_number(folha, linhaPlanilha, col, primeiro.valor.toDouble(),
                                           formatos.formato(primeiro, true));
                } else {
                    QStringList partes;
                    for (const ItemPagina *item : itens)
                        partes.append(textoDeLinha(*item));
                    worksheet_write_string(folha, linhaPlanilha, col,
                                           partes.join(QLatin1Char(' ')).toUtf8().constData(),
                                           formatos.formato(primeiro, false));
                }
                // A column's width follows the longest first-item text seen in it, counted in
                // characters.
                int &largura = larguras[coluna];
                largura = std::max(largura, static_cast<int>(textoDeLinha(primeiro).size()));
            }
            ++linhaPlanilha;
        }
        // Progress is reported after each page; a false answer closes the workbook and stops with
        // a cancel message, and the destination is never written.
        if (progresso && !progresso(p + 1, total)) {
            workbook_close(livro);
            if (erro)
                *erro = QStringLiteral("Gravacao cancelada.");
            return false;
        }
    }
    for (const auto &[coluna, largura] : larguras) {
        // Widths get 2 characters of padding and are kept between 4 and 60.
        worksheet_set_column(folha, static_cast<lxw_col_t>(coluna), static_cast<lxw_col_t>(coluna),
                             std::clamp(largura + 2, 4, 60), nullptr);
    }
    QFile gerado(provisorio);
    // The closing result is checked before the temporary file is read back.
    if (workbook_close(livro) != LXW_NO_ERROR || !gerado.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = QStringLiteral("Nao foi possivel gerar a planilha.");
        return false;
    }
    // The finished workbook reaches the destination through the same GravarArquivo call used for
    // text and RTF.
    return platform::GravarArquivo(arquivo, gerado.readAll(), erro);
}

namespace {

bool gravar(const QString &arquivo, const QByteArray &conteudo, QString *erro)
{
    return platform::GravarArquivo(arquivo, conteudo, erro);
}

} // namespace

bool exportar(const Documento &documento, Formato formato, const QString &arquivo, QString *erro,
              const Progresso &progresso)
{
    switch (formato) {
    case Formato::Pdf:
        return salvarPdf(documento, arquivo, erro, progresso);
    case Formato::Texto:
        // exportarTexto runs here with the default character width declared for it.
        return gravar(arquivo, exportarTexto(documento).toUtf8(), erro);
    case Formato::Rtf:
        return gravar(arquivo, exportarRtf(documento), erro);
    case Formato::Xlsx:
        return salvarXlsx(documento, arquivo, erro, progresso);
    }
    // Reached only for a value outside the four enumerators.
    return false;
}

QString extensao(Formato formato)
{
    switch (formato) {
    case Formato::Pdf:
        return QStringLiteral("pdf");
    case Formato::Texto:
        return QStringLiteral("txt");
    case Formato::Rtf:
        return QStringLiteral("rtf");
    case Formato::Xlsx:
        return QStringLiteral("xlsx");
    }
    return QString();
}

QString descricao(Formato formato)
{
    switch (formato) {
    case Formato::Pdf:
        return QStringLiteral("Documento PDF (*.pdf)");
    case Formato::Texto:
        return QStringLiteral("Texto (*.txt)");
    case Formato::Rtf:
        return QStringLiteral("Rich Text Format (*.rtf)");
    case Formato::Xlsx:
        return QStringLiteral("Planilha do Excel (*.xlsx)");
    }
    return QString();
}

std::vector<Formato> formatosOferecidos(const Documento &documento)
{
    std::vector<Formato> lista;
    // The list follows this fixed order, whatever the order in which the bits were set.
    for (Formato f : {Formato::Pdf, Formato::Texto, Formato::Rtf, Formato::Xlsx}) {
        if (oferece(documento.formatos, f))
            lista.push_back(f);
    }
    return lista;
}

} // namespace relatorio
