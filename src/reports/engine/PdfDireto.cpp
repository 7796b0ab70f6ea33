#include "reports/engine/PdfDireto.h"

#include "reports/engine/FonteEmbutida.h"
#include "reports/engine/Medidas.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace relatorio {

namespace {

constexpr qreal ptPorMm = 72.0 / mmPorPolegada;
// Reference pixels (the layout's measure) to millimetres.
constexpr qreal mmPorReferencia = mmPorPolegada / dpiReferencia;
// A text may pass its box by this much before it is clipped, as on screen.
constexpr qreal folgaMm = 0.3;

// Windows Latin (WinAnsiEncoding) code of a character, or 0 when it has none.
unsigned char codigoWinAnsi(char16_t u)
{
    if ((u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    switch (u) {
    case 0x20AC:
        return 0x80;
    case 0x201A:
        return 0x82;
    case 0x0192:
        return 0x83;
    case 0x201E:
        return 0x84;
    case 0x2026:
        return 0x85;
    case 0x2020:
        return 0x86;
    case 0x2021:
        return 0x87;
    case 0x02C6:
        return 0x88;
    case 0x2030:
        return 0x89;
    case 0x0160:
        return 0x8A;
    case 0x2039:
        return 0x8B;
    case 0x0152:
        return 0x8C;
    case 0x017D:
        return 0x8E;
    case 0x2018:
        return 0x91;
    case 0x2019:
        return 0x92;
    case 0x201C:
        return 0x93;
    case 0x201D:
        return 0x94;
    case 0x2022:
        return 0x95;
    case 0x2013:
        return 0x96;
    case 0x2014:
        return 0x97;
    case 0x02DC:
        return 0x98;
    case 0x2122:
        return 0x99;
    case 0x0161:
        return 0x9A;
    case 0x203A:
        return 0x9B;
    case 0x0153:
        return 0x9C;
    case 0x017E:
        return 0x9E;
    case 0x0178:
        return 0x9F;
    default:
        return 0;
    }
}

// Unicode of each Windows Latin code the writer uses (0 where none).
const std::array<char16_t, 256> &unicodeWinAnsi()
{
    static const std::array<char16_t, 256> tabela = [] {
        std::array<char16_t, 256> t{};
        for (char16_t u = 0x20; u <= 0x2122; ++u)
            if (const unsigned char c = codigoWinAnsi(u))
                t[c] = u;
        return t;
    }();
    return tabela;
}

// A report font at one size: the face embedded in the file, its size and the width of every
// code as the layout measured it.
struct FontePdf
{
    QByteArray face; // PostScript name of the face, e.g. LiberationSans-Bold
    QFont referencia;
    int indice = 0; // /F<indice> in the resources
    qreal tamanhoPt = 0;
    qreal ascenteMm = 0;
    qreal alturaMm = 0;
    std::array<qreal, 256> larguraMm{};
    std::array<bool, 256> usado{};
};

// The Liberation faces the layout is measured with; other families go to Qt's writer.
QByteArray nomeFace(const QFont &fonte)
{
    const QString familia = QFontInfo(fonte).family();
    QByteArray nome;
    if (familia == QLatin1String("Liberation Sans"))
        nome = "LiberationSans";
    else if (familia == QLatin1String("Liberation Serif"))
        nome = "LiberationSerif";
    else if (familia == QLatin1String("Liberation Mono"))
        nome = "LiberationMono";
    else
        return {};
    const bool negrito = fonte.bold();
    const bool italico = fonte.italic();
    return negrito && italico ? nome + "-BoldItalic"
           : negrito          ? nome + "-Bold"
           : italico          ? nome + "-Italic"
                              : nome;
}

class Fontes
{
public:
    // Null when the font is not one of the faces this writer embeds.
    FontePdf *fonte(const QFont &origem)
    {
        // A report uses a handful of fonts: comparing them is cheaper than hashing each, and
        // items one after another mostly share theirs.
        if (FUltima < FConhecidas.size() && FConhecidas[FUltima].first == origem)
            return FConhecidas[FUltima].second;
        for (size_t n = 0; n < FConhecidas.size(); ++n)
            if (FConhecidas[n].first == origem) {
                FUltima = n;
                return FConhecidas[n].second;
            }
        FontePdf *f = criar(origem);
        FUltima = FConhecidas.size();
        FConhecidas.emplace_back(origem, f);
        return f;
    }
    const std::vector<std::unique_ptr<FontePdf>> &usadas() const { return FFontes; }

private:
    FontePdf *criar(const QFont &origem)
    {
        if (origem.underline() || origem.strikeOut() || origem.overline())
            return nullptr;
        const QFont ref = fonteReferencia(origem);
        QByteArray face = nomeFace(ref);
        if (face.isEmpty())
            return nullptr;
        auto f = std::make_unique<FontePdf>();
        f->face = face;
        f->referencia = ref;
        f->indice = static_cast<int>(FFontes.size()) + 1;
        f->tamanhoPt = ref.pixelSize() * 72.0 / dpiReferencia;
        const QFontMetricsF m(ref);
        f->ascenteMm = m.ascent() * mmPorReferencia;
        f->alturaMm = m.height() * mmPorReferencia;
        // Drawn without kerning: a line is as wide as its letters.
        for (char16_t u = 0x20; u <= 0x2122; ++u)
            if (const unsigned char c = codigoWinAnsi(u))
                f->larguraMm[c] = m.horizontalAdvance(QChar(u)) * mmPorReferencia;
        FFontes.push_back(std::move(f));
        return FFontes.back().get();
    }

    std::vector<std::pair<QFont, FontePdf *>> FConhecidas;
    size_t FUltima = 0;
    std::vector<std::unique_ptr<FontePdf>> FFontes;
};

bool textoCodificavel(const QString &texto)
{
    for (const QChar c : texto)
        if (c != QLatin1Char('\n') && codigoWinAnsi(c.unicode()) == 0)
            return false;
    return true;
}

// Page contents are written a character at a time: std::string appends them inline.
using Bytes = std::string;

// A number of the page as its operators take it, followed by a blank.
void numero(Bytes &saida, qreal valor)
{
    // Two decimals of a point are finer than any printer.
    const qint64 centesimos = qRound64(valor * 100);
    char texto[32];
    char *p = texto;
    if (centesimos < 0)
        *p++ = '-';
    const qint64 a = std::abs(centesimos);
    p = std::to_chars(p, texto + sizeof texto, a / 100).ptr;
    if (a % 100) {
        *p++ = '.';
        const qint64 d = a % 100;
        *p++ = static_cast<char>('0' + d / 10);
        if (d % 10)
            *p++ = static_cast<char>('0' + d % 10);
    }
    *p++ = ' ';
    saida.append(texto, static_cast<size_t>(p - texto));
}

void numero(QByteArray &saida, qreal valor)
{
    Bytes texto;
    numero(texto, valor);
    saida.append(texto.data(), static_cast<qsizetype>(texto.size()));
}

void cadeia(Bytes &saida, QStringView texto)
{
    saida += '(';
    for (const QChar c : texto) {
        const unsigned char b = codigoWinAnsi(c.unicode());
        if (b == '(' || b == ')' || b == '\\') {
            saida += '\\';
            saida += static_cast<char>(b);
        } else if (b < 0x80) {
            saida += static_cast<char>(b);
        } else {
            saida += '\\';
            saida += static_cast<char>('0' + (b >> 6));
            saida += static_cast<char>('0' + ((b >> 3) & 7));
            saida += static_cast<char>('0' + (b & 7));
        }
    }
    saida += ')';
}

qreal largura(const FontePdf &f, QStringView texto)
{
    qreal total = 0;
    for (const QChar c : texto)
        total += f.larguraMm[codigoWinAnsi(c.unicode())];
    return total;
}

// Lines of a wrapped text: words kept whole, broken where the next one would pass the box.
QStringList quebrar(const FontePdf &f, const QString &texto, qreal larguraMm)
{
    QStringList linhas;
    for (const QString &paragrafo : texto.split(QLatin1Char('\n'))) {
        QString atual;
        for (const QString &palavra : paragrafo.split(QLatin1Char(' '))) {
            const QString tentativa =
                atual.isEmpty() ? palavra : atual + QLatin1Char(' ') + palavra;
            if (!atual.isEmpty() && largura(f, tentativa) > larguraMm) {
                linhas << atual;
                atual = palavra;
            } else {
                atual = tentativa;
            }
        }
        linhas << atual;
    }
    return linhas;
}

// The operators of one page, with the graphics state kept so that nothing is repeated.
class ConteudoPagina
{
public:
    ConteudoPagina(Fontes &fontes, qreal alturaMm) : FFontes(fontes), FAltura(alturaMm)
    {
        FSaida.reserve(64 * 1024);
        FSaida += "0 J\n";
    }
    const Bytes &saida() const { return FSaida; }
    Bytes retirarSaida() { return std::move(FSaida); }

    // False when the item is one this writer cannot draw (see pdfDiretoServe).
    bool item(const ItemPagina &i)
    {
        switch (i.tipo) {
        case ItemPagina::Tipo::Texto:
            return texto(i);
        case ItemPagina::Tipo::LinhaHorizontal: {
            const qreal y = i.area.height() > 0 ? i.area.center().y() : i.area.top();
            caneta(i.cor, i.espessura);
            ponto(i.area.left(), y);
            FSaida += "m ";
            ponto(i.area.right(), y);
            FSaida += "l S\n";
            return true;
        }
        case ItemPagina::Tipo::LinhaVertical: {
            const qreal x = i.area.width() > 0 ? i.area.center().x() : i.area.left();
            caneta(i.cor, i.espessura);
            ponto(x, i.area.top());
            FSaida += "m ";
            ponto(x, i.area.bottom());
            FSaida += "l S\n";
            return true;
        }
        case ItemPagina::Tipo::Retangulo: {
            const bool contorno = i.espessura > 0;
            const bool fundo = i.fundo.isValid();
            if (!contorno && !fundo)
                return true;
            if (contorno)
                caneta(i.cor, i.espessura);
            if (fundo)
                preenchimento(i.fundo);
            retangulo(i.area);
            FSaida += contorno && fundo ? "B\n" : contorno ? "S\n" : "f\n";
            return true;
        }
        case ItemPagina::Tipo::Figura:
            return false;
        }
        return true;
    }

private:
    void ponto(qreal xMm, qreal yMm)
    {
        numero(FSaida, xMm * ptPorMm);
        numero(FSaida, (FAltura - yMm) * ptPorMm);
    }
    void retangulo(const QRectF &r)
    {
        ponto(r.left(), r.bottom());
        numero(FSaida, r.width() * ptPorMm);
        numero(FSaida, r.height() * ptPorMm);
        FSaida += "re ";
    }
    static void cor(Bytes &saida, const QColor &c)
    {
        numero(saida, c.redF());
        numero(saida, c.greenF());
        numero(saida, c.blueF());
    }
    void caneta(const QColor &c, qreal espessuraMm)
    {
        // The thinnest line a 600 dpi printer draws, as on the painter.
        const qreal largura = std::max(espessuraMm * ptPorMm, 72.0 / 600);
        if (!FTemTraco || c != FTraco) {
            cor(FSaida, c);
            FSaida += "RG\n";
            FTraco = c;
            FTemTraco = true;
        }
        if (largura != FLargura) {
            numero(FSaida, largura);
            FSaida += "w\n";
            FLargura = largura;
        }
    }
    void preenchimento(const QColor &c)
    {
        if (!FTemCor || c != FCor) {
            cor(FSaida, c);
            FSaida += "rg\n";
            FCor = c;
            FTemCor = true;
        }
    }

    bool texto(const ItemPagina &i)
    {
        const QRectF &r = i.area;
        if (i.fundo.isValid()) {
            preenchimento(i.fundo);
            retangulo(r);
            FSaida += "f\n";
        }
        if (i.texto.isEmpty())
            return true;
        FontePdf *fonte = FFontes.fonte(i.fonte);
        if (!fonte)
            return false;
        const FontePdf &f = *fonte;
        bool codificavel = true;
        for (const QChar c : i.texto) {
            const unsigned char b = codigoWinAnsi(c.unicode());
            fonte->usado[b] = true;
            codificavel = codificavel && (b != 0 || c == QLatin1Char('\n'));
        }
        // The lines as split('\n') gives them, without a list of copies for the usual one.
        QStringList quebradas;
        QVarLengthArray<QStringView, 4> linhas;
        if (i.quebrarLinhas) {
            quebradas = quebrar(f, i.texto, r.width());
            for (const QString &l : quebradas)
                linhas.append(l);
        } else {
            const QStringView t(i.texto);
            qsizetype inicio = 0;
            for (qsizetype fim; (fim = t.indexOf(QLatin1Char('\n'), inicio)) >= 0; inicio = fim + 1)
                linhas.append(t.mid(inicio, fim - inicio));
            linhas.append(t.mid(inicio));
        }
        QVarLengthArray<qreal, 4> larguras;
        for (const QStringView l : linhas)
            larguras.append(largura(f, l));
        const qreal bloco = linhas.size() * f.alturaMm;
        qreal topo = r.top();
        if (i.alinhamento & Qt::AlignVCenter)
            topo = r.top() + (r.height() - bloco) / 2;
        else if (i.alinhamento & Qt::AlignBottom)
            topo = r.bottom() - bloco;
        // Sideways only, and only a line wider than its box, as the painter clips.
        bool recorta = false;
        for (const qreal w : larguras)
            recorta = recorta || w > r.width() + folgaMm;
        if (recorta) {
            FSaida += "q ";
            retangulo(QRectF(r.left() - folgaMm, r.top() - r.height(), r.width() + 2 * folgaMm,
                             r.height() * 3));
            FSaida += "W n\n";
        }
        preenchimento(i.cor);
        FSaida += "BT /F";
        char indice[16];
        FSaida.append(indice,
                      static_cast<size_t>(
                          std::to_chars(indice, indice + sizeof indice, f.indice).ptr - indice));
        FSaida += ' ';
        numero(FSaida, f.tamanhoPt);
        FSaida += "Tf\n";
        qreal linhaAnteriorX = 0;
        qreal linhaAnteriorY = 0;
        for (qsizetype n = 0; n < linhas.size(); ++n) {
            const qreal w = larguras[n];
            qreal x = r.left();
            if (i.alinhamento & Qt::AlignRight)
                x = r.right() - w;
            else if (i.alinhamento & Qt::AlignHCenter)
                x = r.left() + (r.width() - w) / 2;
            const qreal base = topo + n * f.alturaMm + f.ascenteMm;
            // Td moves from the start of the previous line.
            numero(FSaida, x * ptPorMm - linhaAnteriorX);
            numero(FSaida, (FAltura - base) * ptPorMm - linhaAnteriorY);
            linhaAnteriorX = x * ptPorMm;
            linhaAnteriorY = (FAltura - base) * ptPorMm;
            FSaida += "Td ";
            cadeia(FSaida, linhas[n]);
            FSaida += " Tj\n";
        }
        FSaida += "ET\n";
        if (recorta) {
            FSaida += "Q\n";
            // Q restores the colours and the line width the clip's q saved.
            FTemCor = false;
            FTemTraco = false;
            FLargura = -1;
        }
        return codificavel;
    }

    Fontes &FFontes;
    qreal FAltura;
    Bytes FSaida;
    bool FTemCor = false;
    QColor FCor;
    bool FTemTraco = false;
    QColor FTraco;
    qreal FLargura = -1;
};

// The file: objects written one after another, their offsets kept for the cross-reference.
class Arquivo
{
public:
    Arquivo() { FSaida += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }
    QByteArray &saida() { return FSaida; }
    void abrir(int numero)
    {
        if (FOffsets.size() <= static_cast<size_t>(numero))
            FOffsets.resize(static_cast<size_t>(numero) + 1, 0);
        FOffsets[static_cast<size_t>(numero)] = FSaida.size();
        FSaida += QByteArray::number(numero);
        FSaida += " 0 obj\n";
    }
    void objeto(int numero, const QByteArray &corpo)
    {
        abrir(numero);
        FSaida += corpo;
        FSaida += "\nendobj\n";
    }
    void fluxo(int numero, const QByteArray &conteudo, bool comprimir,
               const QByteArray &entradas = {})
    {
        fluxo(numero, QByteArrayView(conteudo), comprimir, entradas);
    }
    void fluxo(int numero, QByteArrayView conteudo, bool comprimir, const QByteArray &entradas = {})
    {
        if (comprimir)
            fluxoComprimido(numero, comprimirFluxo(conteudo), entradas);
        else
            fluxoPronto(numero, conteudo, false, entradas);
    }
    // A stream already through comprimirFluxo().
    void fluxoComprimido(int numero, const QByteArray &comprimido, const QByteArray &entradas = {})
    {
        // The zlib stream, without the length qCompress puts before it.
        fluxoPronto(numero, QByteArrayView(comprimido).sliced(4), true, entradas);
    }
    static QByteArray comprimirFluxo(QByteArrayView conteudo)
    {
        return qCompress(reinterpret_cast<const uchar *>(conteudo.data()), conteudo.size(), 1);
    }

private:
    void fluxoPronto(int numero, QByteArrayView dados, bool comprimir, const QByteArray &entradas)
    {
        abrir(numero);
        FSaida += "<< ";
        FSaida += entradas;
        FSaida += "/Length ";
        FSaida += QByteArray::number(dados.size());
        if (comprimir)
            FSaida += " /Filter /FlateDecode";
        FSaida += " >>\nstream\n";
        FSaida += dados;
        FSaida += "\nendstream\nendobj\n";
    }

public:
    QByteArray fechar(int raiz, int info)
    {
        const qsizetype inicioXref = FSaida.size();
        FSaida += "xref\n0 ";
        FSaida += QByteArray::number(static_cast<qsizetype>(FOffsets.size()));
        FSaida += "\n0000000000 65535 f \n";
        for (size_t n = 1; n < FOffsets.size(); ++n)
            FSaida += FOffsets[n] > 0
                          ? QByteArray::number(FOffsets[n]).rightJustified(10, '0') + " 00000 n \n"
                          : QByteArray("0000000000 65535 f \n");
        FSaida += "trailer\n<< /Size ";
        FSaida += QByteArray::number(static_cast<qsizetype>(FOffsets.size()));
        FSaida += " /Root " + QByteArray::number(raiz) + " 0 R /Info " + QByteArray::number(info) +
                  " 0 R >>\nstartxref\n";
        FSaida += QByteArray::number(inicioXref);
        FSaida += "\n%%EOF\n";
        return FSaida;
    }

private:
    QByteArray FSaida;
    std::vector<qsizetype> FOffsets{0};
};

// Deflate takes more than half the time of a long report's file: page contents are compressed
// on other cores while the next pages are written, and come back in the order they went in.
class CompressaoParalela
{
public:
    explicit CompressaoParalela(int trabalhadores)
    {
        for (int i = 0; i < trabalhadores; ++i)
            FTrabalhadores.emplace_back([this] { trabalhar(); });
    }
    CompressaoParalela(const CompressaoParalela &) = delete;
    CompressaoParalela &operator=(const CompressaoParalela &) = delete;
    ~CompressaoParalela()
    {
        {
            const std::lock_guard<std::mutex> trava(FTrava);
            FEncerrar = true;
        }
        FHaTarefa.notify_all();
        for (std::thread &t : FTrabalhadores)
            t.join();
    }

    void entregar(Bytes conteudo)
    {
        {
            const std::lock_guard<std::mutex> trava(FTrava);
            FTarefas.push_back({std::move(conteudo), {}, false});
        }
        FHaTarefa.notify_one();
    }
    size_t pendentes()
    {
        const std::lock_guard<std::mutex> trava(FTrava);
        return FTarefas.size();
    }
    // The oldest content handed in, compressed; waits for it.
    QByteArray retirar()
    {
        std::unique_lock<std::mutex> trava(FTrava);
        FHaPronta.wait(trava, [this] { return FTarefas.front().pronta; });
        QByteArray comprimido = std::move(FTarefas.front().comprimido);
        FTarefas.pop_front();
        ++FPrimeira;
        return comprimido;
    }

private:
    struct Tarefa
    {
        Bytes conteudo;
        QByteArray comprimido;
        bool pronta;
    };

    void trabalhar()
    {
        std::unique_lock<std::mutex> trava(FTrava);
        for (;;) {
            FHaTarefa.wait(trava,
                           [this] { return FEncerrar || FProxima < FPrimeira + FTarefas.size(); });
            if (FEncerrar)
                return;
            const size_t minha = FProxima++;
            const Bytes conteudo = std::move(FTarefas[minha - FPrimeira].conteudo);
            trava.unlock();
            QByteArray comprimido = Arquivo::comprimirFluxo(QByteArrayView(conteudo));
            trava.lock();
            // Still queued: only a finished task leaves the queue.
            Tarefa &t = FTarefas[minha - FPrimeira];
            t.comprimido = std::move(comprimido);
            t.pronta = true;
            FHaPronta.notify_all();
        }
    }

    std::mutex FTrava;
    std::condition_variable FHaTarefa;
    std::condition_variable FHaPronta;
    std::deque<Tarefa> FTarefas;
    size_t FPrimeira = 0; // number of the task at the front of the queue
    size_t FProxima = 0;  // number of the next task to compress
    bool FEncerrar = false;
    std::vector<std::thread> FTrabalhadores;
};

// A text string of the document information: UTF-16 with its byte order mark.
QByteArray textoInfo(const QString &texto)
{
    QByteArray hex = "<FEFF";
    for (const QChar c : texto)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// The six capital letters a subset's name starts with, the same for the same glyphs.
QByteArray etiquetaSubconjunto(const QByteArray &face, const QSet<char16_t> &caracteres)
{
    std::vector<char16_t> ordenados(caracteres.begin(), caracteres.end());
    std::sort(ordenados.begin(), ordenados.end());
    quint32 h = 2166136261u; // FNV-1a
    const auto misturar = [&h](quint32 v) {
        h ^= v;
        h *= 16777619u;
    };
    for (const char c : face)
        misturar(static_cast<unsigned char>(c));
    for (const char16_t u : ordenados)
        misturar(u);
    QByteArray etiqueta;
    for (int i = 0; i < 6; ++i) {
        etiqueta += static_cast<char>('A' + h % 26);
        h /= 26;
    }
    return etiqueta;
}

// ToUnicode map of the codes drawn, so that text copied or extracted from the file reads back.
QByteArray mapaUnicode(const std::array<bool, 256> &usados)
{
    std::vector<int> codigos;
    for (int c = 0x20; c < 256; ++c)
        if (usados[static_cast<size_t>(c)])
            codigos.push_back(c);
    QByteArray m = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                   "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                   "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                   "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
    for (size_t i = 0; i < codigos.size(); i += 100) {
        const size_t fim = std::min(codigos.size(), i + 100);
        m += QByteArray::number(static_cast<qulonglong>(fim - i)) + " beginbfchar\n";
        for (size_t k = i; k < fim; ++k) {
            const int c = codigos[k];
            m += '<' + QByteArray::number(c, 16).rightJustified(2, '0').toUpper() + "> <" +
                 QByteArray::number(unicodeWinAnsi()[static_cast<size_t>(c)], 16)
                     .rightJustified(4, '0')
                     .toUpper() +
                 ">\n";
        }
        m += "endbfchar\n";
    }
    m += "endcmap\nCMapName currentdict /CIDInit /ProcSet findresource /CMap defineresource "
         "pop\nend\nend\n";
    return m;
}

} // namespace

bool pdfDiretoServe(const Documento &documento)
{
    Fontes fontes;
    for (const Pagina &p : documento.paginas)
        for (const ItemPagina &i : p.itens) {
            if (i.tipo == ItemPagina::Tipo::Figura)
                return false;
            if (i.tipo == ItemPagina::Tipo::Texto && !i.texto.isEmpty() &&
                (!fontes.fonte(i.fonte) || !textoCodificavel(i.texto)))
                return false;
        }
    return true;
}

namespace {

// The file of pdfDireto. With `serve`, stops at the first item the writer cannot draw and
// clears it: a long report is read once instead of once to check and once to write.
QByteArray escrever(const Documento &documento, const Progresso &progresso, bool comprimir,
                    bool *serve)
{
    // 1 catalogue, 2 page tree, 3 resources, 4 information, then a page and its contents for
    // each page, then the fonts: per face a descriptor, its program and its ToUnicode map, then
    // one font per size it is drawn at.
    const int paginas = documento.totalPaginas();
    const int primeiraFonte = 5 + 2 * paginas;
    const QSizeF tamanho = documento.tamanho();
    Fontes fontes;
    Arquivo arquivo;
    QByteArray filhos;
    // Pages go into the file in order; with compression, page n is written once its contents
    // come back compressed, while the pages after it are being built.
    const int trabalhadores =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 3);
    std::unique_ptr<CompressaoParalela> compressao;
    if (comprimir && paginas > 1)
        compressao = std::make_unique<CompressaoParalela>(trabalhadores);
    int escritas = 0;
    const auto escreverPagina = [&](const QByteArray &comprimido, QByteArrayView conteudo) {
        const int objetoPagina = 5 + 2 * escritas++;
        QByteArray corpo = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
        numero(corpo, tamanho.width() * ptPorMm);
        numero(corpo, tamanho.height() * ptPorMm);
        corpo += "] /Resources 3 0 R /Contents " + QByteArray::number(objetoPagina + 1) + " 0 R >>";
        arquivo.objeto(objetoPagina, corpo);
        if (compressao)
            arquivo.fluxoComprimido(objetoPagina + 1, comprimido);
        else
            arquivo.fluxo(objetoPagina + 1, conteudo, comprimir);
        filhos += QByteArray::number(objetoPagina) + " 0 R ";
    };
    for (int n = 0; n < paginas; ++n) {
        ConteudoPagina pagina(fontes, tamanho.height());
        for (const ItemPagina &i : documento.paginas[static_cast<size_t>(n)].itens)
            if (!pagina.item(i) && serve) {
                *serve = false;
                return {};
            }
        if (compressao) {
            compressao->entregar(pagina.retirarSaida());
            // A few pages ahead keep the other cores busy without holding the whole report.
            while (compressao->pendentes() > static_cast<size_t>(2 * trabalhadores + 2))
                escreverPagina(compressao->retirar(), {});
        } else {
            escreverPagina({}, QByteArrayView(pagina.saida()));
        }
        if (progresso && !progresso(n + 1, paginas))
            return {};
    }
    while (compressao && escritas < paginas)
        escreverPagina(compressao->retirar(), {});
    compressao.reset();
    arquivo.objeto(1, "<< /Type /Catalog /Pages 2 0 R >>");
    arquivo.objeto(2, "<< /Type /Pages /Kids [" + filhos + "] /Count " +
                          QByteArray::number(paginas) + " >>");
    QByteArray recursos = "<< /ProcSet [/PDF /Text] /Font << ";
    int numeroObjeto = primeiraFonte;
    // One embedded program per face, shared by the sizes the document uses it at.
    std::map<QByteArray, std::vector<FontePdf *>> faces;
    for (const auto &f : fontes.usadas())
        faces[f->face].push_back(f.get());
    for (const auto &[face, tamanhos] : faces) {
        std::array<bool, 256> usados{};
        QSet<char16_t> caracteres;
        for (const FontePdf *f : tamanhos)
            for (int c = 0x20; c < 256; ++c)
                if (f->usado[static_cast<size_t>(c)] && unicodeWinAnsi()[static_cast<size_t>(c)]) {
                    usados[static_cast<size_t>(c)] = true;
                    caracteres.insert(unicodeWinAnsi()[static_cast<size_t>(c)]);
                }
        const SubconjuntoFonte sub = subconjuntoFonte(tamanhos.front()->referencia, caracteres);
        const int descritor = numeroObjeto++;
        const int programa = numeroObjeto++;
        const int unicode = numeroObjeto++;
        const QByteArray nome = etiquetaSubconjunto(face, caracteres) + '+' + face;
        const qreal escala = 1000.0 / sub.unidadesPorEm;
        const auto mil = [&](int unidades) {
            return QByteArray::number(qRound(unidades * escala));
        };
        int flags = 32; // nonsymbolic: the codes are Windows Latin
        if (face.startsWith("LiberationMono"))
            flags |= 1;
        if (face.startsWith("LiberationSerif"))
            flags |= 2;
        if (face.contains("Italic"))
            flags |= 64;
        QByteArray d =
            "<< /Type /FontDescriptor /FontName /" + nome + " /Flags " + QByteArray::number(flags) +
            " /FontBBox [" + mil(sub.caixa.left()) + ' ' + mil(sub.caixa.top()) + ' ' +
            mil(sub.caixa.right()) + ' ' + mil(sub.caixa.bottom()) + "] /ItalicAngle " +
            QByteArray::number(sub.anguloItalico, 'f', 1) + " /Ascent " + mil(sub.ascendente) +
            " /Descent " + mil(sub.descendente) + " /CapHeight " + mil(sub.alturaMaiusculas) +
            " /StemV " + (face.contains("Bold") ? "120" : "80");
        if (!sub.programa.isEmpty())
            d += " /FontFile2 " + QByteArray::number(programa) + " 0 R";
        arquivo.objeto(descritor, d + " >>");
        arquivo.fluxo(programa, sub.programa, true,
                      "/Length1 " + QByteArray::number(sub.programa.size()) + ' ');
        arquivo.fluxo(unicode, mapaUnicode(usados), comprimir);
        for (const FontePdf *f : tamanhos) {
            // Widths as the layout measured them, so a line ends where its box says.
            QByteArray larguras;
            for (int c = 32; c < 256; ++c) {
                larguras += QByteArray::number(
                    qRound(f->larguraMm[static_cast<size_t>(c)] * ptPorMm / f->tamanhoPt * 1000));
                larguras += c % 16 == 15 ? '\n' : ' ';
            }
            recursos += "/F" + QByteArray::number(f->indice) + ' ' +
                        QByteArray::number(numeroObjeto) + " 0 R ";
            arquivo.objeto(numeroObjeto++, "<< /Type /Font /Subtype /TrueType /BaseFont /" + nome +
                                               " /FirstChar 32 /LastChar 255 /Widths [" + larguras +
                                               "] /Encoding /WinAnsiEncoding /FontDescriptor " +
                                               QByteArray::number(descritor) + " 0 R /ToUnicode " +
                                               QByteArray::number(unicode) + " 0 R >>");
        }
    }
    arquivo.objeto(3, recursos + ">> >>");
    arquivo.objeto(4, "<< /Title " + textoInfo(documento.titulo) + " /Creator " +
                          textoInfo(QStringLiteral("Mirtelo")) + " >>");
    return arquivo.fechar(1, 4);
}

} // namespace

QByteArray pdfDireto(const Documento &documento, const Progresso &progresso, bool comprimir)
{
    return escrever(documento, progresso, comprimir, nullptr);
}

std::optional<QByteArray> pdfDiretoSeServir(const Documento &documento, const Progresso &progresso)
{
    bool serve = true;
    QByteArray pdf = escrever(documento, progresso, true, &serve);
    if (!serve)
        return std::nullopt;
    return pdf;
}

} // namespace relatorio
