/*
 * Turns a laid-out Documento into drawing on any QPainter device. pintarPagina converts each
 * page's millimetre coordinates to device pixels using the device's logical DPI, then draws the
 * items in order through pintarItem. Within a page, EstadoPintura skips repeated font, pen and
 * transform changes. imagemPagina, imprimirDocumento and pdfDoDocumento each prepare a device and
 * call pintarPagina once per page, asking Progresso after every page and stopping when it answers
 * false. For PDF, the direct writer is tried first, with QPdfWriter into memory as the fallback;
 * salvarPdf checks the destination before any bytes are built.
 */
#include "reports/engine/Pintura.h"

#include "platform/Gravacao.h"
#include "reports/engine/Medidas.h"
#include "reports/engine/PdfDireto.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace relatorio {

namespace {

QPageLayout layoutPagina(const Documento &documento)
{
    // Zero margins in millimetres put the page origin at the paper's corner, which is the origin
    // pintarPagina draws from.
    return QPageLayout(documento.papel.tamanhoPagina(),
                       documento.orientacao == Orientacao::Paisagem ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// What the painter holds between items of a page. A PDF writes every change of font, pen,
// clip and saved state into the file, and a page has hundreds of texts: each is set only when it
// differs from the last item's.
struct EstadoPintura
{
    // base is the transform the caller left in force: each text item composes its own scaling onto
    // it, and voltarBase brings it back before any other item.
    EstadoPintura(QPainter &p) : pintor(p), base(p.worldTransform()) {}

    QPainter &pintor;
    QTransform base;
    // Set only by a text item, so a run of lines and rectangles resets the world transform at most
    // once.
    bool transformado = false;
    bool temFonte = false;
    // The cache is keyed on the font as the item asks for it. fonteReferencia and the
    // QFontMetricsF build run again only when that requested font changes.
    QFont fonteOrigem;
    QFont fonte;
    // Meaningless until the first usarFonte; temFonte keeps the first call from being skipped.
    QFontMetricsF metricas{QFont()};
    bool temCaneta = false;
    QPen caneta;

    void voltarBase()
    {
        if (transformado) {
            pintor.setWorldTransform(base);
            transformado = false;
        }
    }
    void usarCaneta(const QPen &nova)
    {
        // temCaneta false forces the first pen of a page onto the painter, even one equal to the
        // default QPen held in caneta.
        if (!temCaneta || nova != caneta) {
            pintor.setPen(nova);
            caneta = nova;
            temCaneta = true;
        }
    }
    void usarFonte(const QFont &origem)
    {
        if (temFonte && origem == fonteOrigem)
            return;
        fonteOrigem = origem;
        fonte = fonteReferencia(origem);
        metricas = QFontMetricsF(fonte);
        pintor.setFont(fonte);
        temFonte = true;
    }
};

void pintarItem(const ItemPagina &item, EstadoPintura &e, qreal sx, qreal sy)
{
    QPainter &pintor = e.pintor;
    const QRectF r(item.area.left() * sx, item.area.top() * sy, item.area.width() * sx,
                   item.area.height() * sy);
    // sx and sy are device pixels per millimetre, and a stroke never gets thinner than one pixel:
    // at 4 px/mm, espessura 0.1 gives 0.4, which is drawn at 1.
    const qreal traco = std::max(item.espessura * std::min(sx, sy), 1.0);
    switch (item.tipo) {
    case ItemPagina::Tipo::Texto: {
        e.voltarBase();
        // The background is filled in page coordinates before the text transform is set, so it
        // covers the item's whole box.
        if (item.fundo.isValid())
            pintor.fillRect(r, item.fundo);
        if (item.texto.isEmpty())
            return;
        // Drawn at the reference resolution and scaled down, exactly as it was measured.
        const qreal kx = sx * mmPorPolegada / dpiReferencia;
        const qreal ky = sy * mmPorPolegada / dpiReferencia;
        const QRectF caixa(0, 0, r.width() / kx, r.height() / ky);
        // The item transform is applied first, then base, so the caller's own transform still
        // holds around the scaled text.
        pintor.setWorldTransform(QTransform(kx, 0, 0, ky, r.left(), r.top()) * e.base);
        e.transformado = true;
        e.usarCaneta(QPen(item.cor));
        e.usarFonte(item.fonte);
        // The element's alignment value is passed to drawText as Qt flags unchanged.
        int flags = static_cast<int>(item.alinhamento);
        flags |= item.quebrarLinhas ? Qt::TextWordWrap : Qt::TextSingleLine;
        // Clip sideways only, and only a text wider than its box: a caption never runs into
        // its neighbour, and a box drawn a little short never cuts the descenders.
        const qreal folga = 0.3 * dpiReferencia / mmPorPolegada;
        // Wrapped or multi-line text always takes the clipped path, since one advance cannot tell
        // whether it fits.
        const bool cabe = !item.quebrarLinhas && !item.texto.contains(QLatin1Char('\n')) &&
                          e.metricas.horizontalAdvance(item.texto) <= caixa.width() + folga;
        if (cabe) {
            pintor.drawText(caixa, flags, item.texto);
            return;
        }
        // save/restore keeps the clip from reaching the next item. restore goes back to this
        // item's pen, font and transform, so EstadoPintura's cache stays true.
        pintor.save();
        pintor.setClipRect(
            QRectF(-folga, -caixa.height(), caixa.width() + 2 * folga, caixa.height() * 3));
        pintor.drawText(caixa, flags, item.texto);
        pintor.restore();
        return;
    }
    case ItemPagina::Tipo::LinhaHorizontal: {
        e.voltarBase();
        // An area of zero height draws the line on its top edge; otherwise the line runs through
        // the middle.
        const qreal y = r.height() > 0 ? r.center().y() : r.top();
        e.usarCaneta(QPen(item.cor, traco, Qt::SolidLine, Qt::FlatCap));
        pintor.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        return;
    }
    case ItemPagina::Tipo::LinhaVertical: {
        e.voltarBase();
        const qreal x = r.width() > 0 ? r.center().x() : r.left();
        e.usarCaneta(QPen(item.cor, traco, Qt::SolidLine, Qt::FlatCap));
        pintor.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        return;
    }
    case ItemPagina::Tipo::Retangulo:
        e.voltarBase();
        // Thickness 0 means no border and an invalid fundo means no fill. The brush is not cached,
        // so it is set for every rectangle.
        e.usarCaneta(item.espessura > 0 ? QPen(item.cor, traco) : QPen(Qt::NoPen));
        pintor.setBrush(item.fundo.isValid() ? QBrush(item.fundo) : QBrush(Qt::NoBrush));
        pintor.drawRect(r);
        return;
    case ItemPagina::Tipo::Figura:
        e.voltarBase();
        // Barcodes must stay crisp, so no smoothing when the picture is scaled.
        pintor.drawImage(r, item.figura);
        return;
    }
}

} // namespace

void pintarPagina(const Documento &documento, int indice, QPainter &pintor)
{
    // A page index outside the document, or a painter with no device, draws nothing.
    if (indice < 0 || indice >= documento.totalPaginas() || pintor.device() == nullptr)
        return;
    const qreal sx = pintor.device()->logicalDpiX() / mmPorPolegada;
    const qreal sy = pintor.device()->logicalDpiY() / mmPorPolegada;
    // The render hints and every pen, font and transform change stay inside this save/restore, so
    // the caller's painter is left as it was.
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing, true);
    pintor.setRenderHint(QPainter::TextAntialiasing, true);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // A fresh cache on each page, since the painter may have been changed between pages.
    EstadoPintura estado(pintor);
    for (const ItemPagina &item : documento.paginas[static_cast<size_t>(indice)].itens)
        pintarItem(item, estado, sx, sy);
    pintor.restore();
}

QImage imagemPagina(const Documento &documento, int indice, qreal pixelsPorMm)
{
    const QSizeF mm = documento.tamanho();
    // Rounded to whole pixels, with at least 1 in each direction so a zero-size page still gives a
    // valid image.
    QImage imagem(qMax(1, qRound(mm.width() * pixelsPorMm)),
                  qMax(1, qRound(mm.height() * pixelsPorMm)), QImage::Format_RGB32);
    // The resolution makes the painter's point sizes and our millimetres agree.
    const int pontosPorMetro = qRound(pixelsPorMm * 1000);
    imagem.setDotsPerMeterX(pontosPorMetro);
    imagem.setDotsPerMeterY(pontosPorMetro);
    // Format_RGB32 starts with undefined content, so the paper is painted white before drawing.
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    pintarPagina(documento, indice, pintor);
    return imagem;
}

void prepararImpressora(const Documento &documento, QPrinter &impressora)
{
    // Full page makes the painter's origin the paper corner rather than the printable area.
    impressora.setFullPage(true);
    impressora.setPageLayout(layoutPagina(documento));
    impressora.setDocName(documento.titulo.isEmpty() ? QStringLiteral("Relatorio")
                                                     : documento.titulo);
}

bool imprimirDocumento(const Documento &documento, QPrinter &impressora, QString *erro,
                       const Progresso &progresso)
{
    prepararImpressora(documento, impressora);
    QPainter pintor;
    if (!pintor.begin(&impressora)) {
        if (erro)
            *erro = QStringLiteral("Nao foi possivel iniciar a impressao.");
        return false;
    }
    // A page range chosen in the printer set-up is honoured.
    int primeira = 0;
    int ultima = documento.totalPaginas() - 1;
    if (impressora.printRange() == QPrinter::PageRange && impressora.fromPage() > 0) {
        primeira = impressora.fromPage() - 1;
        ultima = std::min(ultima, std::max(primeira, impressora.toPage() - 1));
    }
    const int total = ultima - primeira + 1;
    for (int i = primeira; i <= ultima; ++i) {
        // begin already opened the first page, so a new page is needed only before the second and
        // later pages.
        if (i > primeira)
            impressora.newPage();
        pintarPagina(documento, i, pintor);
        // Progress counts pages within the chosen range, not page numbers of the document.
        if (progresso && !progresso(i - primeira + 1, total)) {
            impressora.abort();
            pintor.end();
            if (erro)
                *erro = QStringLiteral("Impressao cancelada.");
            return false;
        }
    }
    pintor.end();
    return true;
}

std::optional<QByteArray> pdfDoDocumento(const Documento &documento, QString *erro,
                                         const Progresso &progresso)
{
    // Engaged means the direct writer handled the document; a null array inside means the user
    // cancelled it there.
    if (const std::optional<QByteArray> direto = pdfDiretoSeServir(documento, progresso)) {
        if (direto->isNull()) {
            if (erro)
                *erro = QStringLiteral("Gravacao cancelada.");
            return std::nullopt;
        }
        return direto;
    }
    // Laid out in memory: the file is written in one piece, so a full disk never cuts it.
    QByteArray pdf;
    QBuffer memoria(&pdf);
    memoria.open(QIODevice::WriteOnly);
    {
        QPdfWriter escritor(&memoria);
        escritor.setPageLayout(layoutPagina(documento));
        // This resolution becomes the device DPI from which pintarPagina derives sx and sy.
        escritor.setResolution(600);
        escritor.setTitle(documento.titulo);
        escritor.setCreator(QStringLiteral("Mirtelo"));
        QPainter pintor;
        if (!pintor.begin(&escritor)) {
            if (erro)
                *erro = QStringLiteral("Nao foi possivel gerar o PDF.");
            return std::nullopt;
        }
        const int total = documento.totalPaginas();
        for (int i = 0; i < total; ++i) {
            if (i > 0)
                escritor.newPage();
            pintarPagina(documento, i, pintor);
            // On cancel the partly built bytes are dropped with the local buffer.
            if (progresso && !progresso(i + 1, total)) {
                pintor.end();
                if (erro)
                    *erro = QStringLiteral("Gravacao cancelada.");
                return std::nullopt;
            }
        }
        pintor.end();
    }
    return pdf;
}

bool salvarPdf(const Documento &documento, const QString &arquivo, QString *erro,
               const Progresso &progresso)
{
    // A non-empty answer is the reason the destination is refused; nothing is built then.
    const QString recusa = platform::RecusaDestino(arquivo);
    if (!recusa.isEmpty()) {
        if (erro)
            *erro = recusa;
        return false;
    }
    const std::optional<QByteArray> pdf = pdfDoDocumento(documento, erro, progresso);
    // When pdfDoDocumento gives nullopt it has already filled erro, and GravarArquivo is not
    // called.
    return pdf && platform::GravarArquivo(arquivo, *pdf, erro);
}

} // namespace relatorio
