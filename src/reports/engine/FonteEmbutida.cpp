#include "reports/engine/FonteEmbutida.h"

#include <QRawFont>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace relatorio {

namespace {

// Big-endian fields, read and written byte by byte (TrueType is big-endian).
quint32 byte(const QByteArray &b, qsizetype i)
{
    // Goes through unsigned char so bytes from 0x80 up are not sign-extended into the top bits.
    return static_cast<unsigned char>(b.at(i));
}
quint16 u16(const QByteArray &b, qsizetype i)
{
    // A field that runs past the end reads as 0, so a truncated table yields zeros rather than
    // reading out of range.
    return i >= 0 && i + 2 <= b.size() ? static_cast<quint16>(byte(b, i) << 8 | byte(b, i + 1)) : 0;
}
qint16 s16(const QByteArray &b, qsizetype i)
{
    return static_cast<qint16>(u16(b, i));
}
quint32 u32(const QByteArray &b, qsizetype i)
{
    return i >= 0 && i + 4 <= b.size() ? quint32(u16(b, i)) << 16 | u16(b, i + 2) : 0;
}
void poe16(QByteArray &b, qsizetype i, quint16 v)
{
    b[i] = static_cast<char>(v >> 8);
    b[i + 1] = static_cast<char>(v & 0xFF);
}
void poe32(QByteArray &b, qsizetype i, quint32 v)
{
    poe16(b, i, static_cast<quint16>(v >> 16));
    poe16(b, i + 2, static_cast<quint16>(v & 0xFFFF));
}
void soma16(QByteArray &b, quint16 v)
{
    b.append(static_cast<char>(v >> 8));
    b.append(static_cast<char>(v & 0xFF));
}
void soma32(QByteArray &b, quint32 v)
{
    soma16(b, static_cast<quint16>(v >> 16));
    soma16(b, static_cast<quint16>(v & 0xFFFF));
}

quint32 somaVerificacao(const QByteArray &tabela)
{
    // Works on a copy padded with zeros to a multiple of 4, so the last partial word counts with
    // zero low bytes: the two bytes 01 02 add 0x01020000. The sum wraps modulo 2^32.
    QByteArray t = tabela;
    while (t.size() % 4)
        t.append('\0');
    quint32 soma = 0;
    for (qsizetype i = 0; i < t.size(); i += 4)
        soma += u32(t, i);
    return soma;
}

// The glyphs a composite glyph is built from.
void componentes(const QByteArray &glifo, std::vector<quint16> &saida)
{
    // A glyph's first field is its contour count; only a negative count marks a composite. Simple
    // glyphs and glyphs shorter than the 10-byte header add nothing.
    if (glifo.size() < 10 || s16(glifo, 0) >= 0)
        return;
    constexpr quint16 palavras = 0x0001, escala = 0x0008, mais = 0x0020, xy = 0x0040,
                      matriz = 0x0080;
    // Component records start right after the 10-byte glyph header.
    qsizetype i = 10;
    quint16 flags = 0;
    do {
        if (i + 4 > glifo.size())
            return;
        flags = u16(glifo, i);
        saida.push_back(u16(glifo, i + 2));
        // Each record has 2 bytes of flags, 2 of glyph index, then two arguments of 2 bytes each
        // when `palavras` is set, else of 1 byte each. The optional transform that follows takes
        // 2, 4 or 8 bytes according to the flags.
        i += 4 + ((flags & palavras) ? 4 : 2);
        if (flags & escala)
            i += 2;
        else if (flags & xy)
            i += 4;
        else if (flags & matriz)
            i += 8;
    } while (flags & mais);
}

} // namespace

SubconjuntoFonte subconjuntoFonte(const QFont &fonte, const QSet<char16_t> &caracteres)
{
    SubconjuntoFonte r;
    const QRawFont bruta = QRawFont::fromFont(fonte);
    if (!bruta.isValid())
        return r;
    QByteArray head = bruta.fontTable("head");
    const QByteArray maxp = bruta.fontTable("maxp");
    const QByteArray loca = bruta.fontTable("loca");
    const QByteArray glyf = bruta.fontTable("glyf");
    const QByteArray hhea = bruta.fontTable("hhea");
    if (head.size() < 54 || maxp.size() < 6 || loca.isEmpty() || glyf.isEmpty() || hhea.size() < 36)
        return r; // not a TrueType outline font
    // The glyph count from maxp bounds every glyph number used below.
    const int glifos = u16(maxp, 4);
    const bool locaLonga = s16(head, 50) == 1;
    // loca needs one entry more than there are glyphs, because a glyph's length is the next offset
    // minus its own.
    if (loca.size() < (glifos + 1) * (locaLonga ? 4 : 2))
        return r;
    const auto deslocamento = [&](int g) -> quint32 {
        // Short loca entries store half the byte offset: a stored 0x0040 means byte 128.
        return locaLonga ? u32(loca, g * 4) : quint32(u16(loca, g * 2)) * 2;
    };

    // Glyph 0 (.notdef), the glyphs of the characters, and what composites are made of.
    std::set<quint16> usados{0};
    std::vector<quint16> pendentes;
    // Glyph 0 is already in `usados`, and numbers outside the font are dropped, so only real
    // glyphs of the characters are queued.
    for (const char16_t c : caracteres) {
        const QList<quint32> indices = bruta.glyphIndexesForString(QString(QChar(c)));
        for (const quint32 g : indices)
            if (g > 0 && g < static_cast<quint32>(glifos))
                pendentes.push_back(static_cast<quint16>(g));
    }
    // Depth-first walk through composites. `usados.insert` fails for a glyph already seen, so a
    // glyph shared by several composites, or a component loop, is handled once.
    while (!pendentes.empty()) {
        const quint16 g = pendentes.back();
        pendentes.pop_back();
        if (g >= glifos || !usados.insert(g).second)
            continue;
        const quint32 de = deslocamento(g), ate = deslocamento(g + 1);
        // Glyphs with no outline (equal offsets) or an offset past glyf are kept without being
        // searched for components.
        if (ate > de && ate <= static_cast<quint32>(glyf.size()))
            componentes(glyf.mid(de, ate - de), pendentes);
    }

    // Unused glyphs keep their number with no outline.
    QByteArray novoGlyf;
    QByteArray novaLoca;
    // Every glyph gets a loca entry, used or not. An unused glyph gets the same offset as the next
    // one, so its length is zero.
    for (int g = 0; g < glifos; ++g) {
        soma32(novaLoca, static_cast<quint32>(novoGlyf.size()));
        const quint32 de = deslocamento(g), ate = deslocamento(g + 1);
        if (usados.count(static_cast<quint16>(g)) && ate > de &&
            ate <= static_cast<quint32>(glyf.size())) {
            novoGlyf += glyf.mid(de, ate - de);
            // Padding each kept glyph to 4 bytes keeps every offset in the new loca a multiple of
            // 4.
            while (novoGlyf.size() % 4)
                novoGlyf.append('\0');
        }
    }
    // The closing entry gives the end of the last glyph, making glifos + 1 entries in all.
    soma32(novaLoca, static_cast<quint32>(novoGlyf.size()));
    poe32(head, 8, 0);  // checkSumAdjustment, set at the end
    // The new loca is always written with 4-byte entries, so head must say so even when the source
    // used short offsets.
    poe16(head, 50, 1); // long offsets

    // What a PDF reader needs to draw TrueType glyphs by character code; layout tables
    // (kerning, substitutions) and bitmaps stay out.
    std::map<QByteArray, QByteArray> tabelas;
    tabelas["head"] = head;
    tabelas["hhea"] = hhea;
    tabelas["maxp"] = maxp;
    tabelas["loca"] = novaLoca;
    tabelas["glyf"] = novoGlyf;
    for (const char *tag : {"cmap", "hmtx", "cvt ", "fpgm", "prep", "OS/2", "post", "name"}) {
        const QByteArray t = bruta.fontTable(tag);
        if (!t.isEmpty())
            tabelas[QByteArray(tag)] = t;
    }

    // Table directory header: `potencia` is the largest power of two not above the table count.
    // With 13 tables, potencia is 8, expoente 3, the third field 128 and the last 13*16 - 128 =
    // 80.
    const auto n = static_cast<quint16>(tabelas.size());
    quint16 potencia = 1, expoente = 0;
    while (potencia * 2 <= n) {
        potencia *= 2;
        ++expoente;
    }
    QByteArray arquivo;
    soma32(arquivo, 0x00010000);
    soma16(arquivo, n);
    soma16(arquivo, potencia * 16);
    soma16(arquivo, expoente);
    soma16(arquivo, n * 16 - potencia * 16);
    // Table data begins after the 12-byte header and 16 bytes of directory entry per table.
    quint32 posicao = 12 + 16 * n;
    QByteArray corpo;
    qsizetype posicaoHead = -1;
    for (const auto &[tag, dados] : tabelas) { // std::map: tags in ascending order
        arquivo += tag;
        soma32(arquivo, somaVerificacao(dados));
        soma32(arquivo, posicao + static_cast<quint32>(corpo.size()));
        soma32(arquivo, static_cast<quint32>(dados.size()));
        // Records where head's data lands in the finished file, so its checksum adjustment field
        // can be written once the whole file is known.
        if (tag == "head")
            posicaoHead = 12 + 16 * n + corpo.size();
        corpo += dados;
        while (corpo.size() % 4)
            corpo.append('\0');
    }
    arquivo += corpo;
    if (posicaoHead >= 0)
        poe32(arquivo, posicaoHead + 8, 0xB1B0AFBA - somaVerificacao(arquivo));

    r.programa = arquivo;
    // Kept at least 1 so that a caller dividing by units per em never divides by zero.
    r.unidadesPorEm = std::max<int>(1, u16(head, 18));
    r.caixa = QRect(QPoint(s16(head, 36), s16(head, 38)), QPoint(s16(head, 40), s16(head, 42)));
    r.ascendente = s16(hhea, 4);
    r.descendente = s16(hhea, 6);
    const QByteArray os2 = bruta.fontTable("OS/2");
    // Cap height is read from OS/2 only when the table's version is 2 or more and it is long
    // enough for the field at offset 88; otherwise the ascender stands in.
    r.alturaMaiusculas = u16(os2, 0) >= 2 && os2.size() >= 90 ? s16(os2, 88) : r.ascendente;
    const QByteArray post = bruta.fontTable("post");
    if (post.size() >= 8)
        r.anguloItalico = static_cast<qint32>(u32(post, 4)) / 65536.0;
    return r;
}

} // namespace relatorio
