/*
 * Holds a report's design and lays it out into a Documento of positioned page items. Banda
 * collects design Elementos, each stamped with the band's font at the moment it is added;
 * Relatorio owns the bands and groups, keeps their fonts in step and formats values. gerar hands
 * the design to Diagramador, which walks the records once. It finds group breaks by comparing each
 * record's keys with the previous record's, emits group footers, headers and detail in that order,
 * and starts a new page when a band would cross the top of the page footer. Fields showing the
 * total page count are filled in after the last page exists.
 */
#include "reports/engine/Relatorio.h"

#include "reports/engine/Medidas.h"

#include <QLocale>

#include <algorithm>
#include <unordered_map>

namespace relatorio {

// ---- Banda

Elemento &Banda::adicionar(Elemento elemento)
{
    FElementos.push_back(std::move(elemento));
    return FElementos.back();
}

// The element copies the band's current font. definirFonte later changes the band's font but not
// the elements already added.
Elemento &Banda::rotulo(const QString &nome, const QRectF &area, const QString &texto)
{
    Elemento e;
    e.tipo = Elemento::Tipo::Rotulo;
    e.nome = nome;
    e.area = area;
    e.texto = texto;
    e.fonte = FFonte;
    return adicionar(std::move(e));
}

// The name equals the field name, so elemento(campo) and definirTexto reach a field by it.
Elemento &Banda::campo(const QString &campo, const QRectF &area, const QString &mascara)
{
    Elemento e;
    e.tipo = Elemento::Tipo::Campo;
    e.nome = campo;
    e.campo = campo;
    e.area = area;
    e.mascara = mascara;
    e.fonte = FFonte;
    return adicionar(std::move(e));
}

Elemento &Banda::sistema(const QString &nome, const QRectF &area, CampoSistema tipo)
{
    Elemento e;
    e.tipo = Elemento::Tipo::Sistema;
    e.nome = nome;
    e.area = area;
    e.sistema = tipo;
    e.fonte = FFonte;
    return adicionar(std::move(e));
}

Elemento &Banda::linhaHorizontal(const QRectF &area, qreal espessura)
{
    Elemento e;
    e.tipo = Elemento::Tipo::LinhaHorizontal;
    e.area = area;
    e.espessura = espessura;
    return adicionar(std::move(e));
}

Elemento &Banda::linhaVertical(const QRectF &area, qreal espessura)
{
    Elemento e;
    e.tipo = Elemento::Tipo::LinhaVertical;
    e.area = area;
    e.espessura = espessura;
    return adicionar(std::move(e));
}

Elemento &Banda::retangulo(const QRectF &area, qreal espessura, const QColor &fundo)
{
    Elemento e;
    e.tipo = Elemento::Tipo::Retangulo;
    e.area = area;
    e.espessura = espessura;
    e.fundo = fundo;
    return adicionar(std::move(e));
}

Elemento &Banda::figura(const QString &nome, const QRectF &area, const QImage &imagem)
{
    Elemento e;
    e.tipo = Elemento::Tipo::Figura;
    e.nome = nome;
    e.area = area;
    e.figura = imagem;
    return adicionar(std::move(e));
}

Elemento *Banda::elemento(const QString &nome)
{
    // Handlers name their elements on every record: the length check skips the letter-by-letter
    // comparison of most names (folding case keeps the length).
    for (Elemento &e : FElementos) {
        if (e.nome.size() == nome.size() && e.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

// The number is cleared, so colocar gives the page item no value or mask and it stays plain text.
void Banda::definirTexto(const QString &nome, const QString &texto)
{
    if (Elemento *e = elemento(nome)) {
        e->texto = texto;
        e->valor = QVariant();
    }
}

void Banda::definirNumero(const QString &nome, const QString &texto, double valor,
                          const QString &mascara)
{
    // Text, value and mask travel together; colocar copies the value and mask of a label only when
    // the value is valid.
    if (Elemento *e = elemento(nome)) {
        e->texto = texto;
        e->valor = valor;
        e->mascara = mascara;
    }
}

// ---- Grupo

QVariant Grupo::valorDe(const Registro &registro) const
{
    // An expression takes precedence over the field name.
    return expressao ? expressao(registro) : registro.valor(campo);
}

// Invalid and null are the same key: two of them match, and one against a real value is a group
// break. Anything else is compared with QVariant equality.
bool mesmaChaveGrupo(const QVariant &a, const QVariant &b)
{
    const bool nuloA = !a.isValid() || a.isNull();
    const bool nuloB = !b.isValid() || b.isNull();
    if (nuloA || nuloB)
        return nuloA == nuloB;
    return a == b;
}

// ---- Relatorio

Relatorio::Relatorio()
{
    // Arial 9 pt unless definirFonte is called.
    FFonte = QFont(QStringLiteral("Arial"));
    FFonte.setPointSizeF(9);
}

// Reaches every band and every group header and footer, but not the elements already in them.
void Relatorio::definirFonte(const QFont &fonte)
{
    FFonte = fonte;
    for (auto &banda : FBandas)
        banda->FFonte = fonte;
    for (auto &grupo : FGrupos) {
        grupo->cabecalho.FFonte = fonte;
        grupo->rodape.FFonte = fonte;
    }
}

void Relatorio::prepararBanda(Banda &banda) const
{
    banda.FFonte = FFonte;
}

// One band per type: a second call returns the same band, and an altura of 0 or less keeps its
// height. banda(Detalhe, 5) followed by banda(Detalhe, 0) leaves the detail at 5.
Banda &Relatorio::banda(TipoBanda tipo, qreal altura)
{
    if (Banda *existente = bandaExistente(tipo)) {
        if (altura > 0)
            existente->altura = altura;
        return *existente;
    }
    // Held through unique_ptr, so references already returned survive FBandas growing.
    FBandas.push_back(std::make_unique<Banda>(tipo, altura));
    prepararBanda(*FBandas.back());
    return *FBandas.back();
}

Banda *Relatorio::bandaExistente(TipoBanda tipo) const
{
    for (const auto &banda : FBandas) {
        if (banda->tipo() == tipo)
            return banda.get();
    }
    return nullptr;
}

Grupo &Relatorio::adicionarGrupo(const QString &campo)
{
    FGrupos.push_back(std::make_unique<Grupo>());
    Grupo &grupo = *FGrupos.back();
    grupo.campo = campo;
    prepararBanda(grupo.cabecalho);
    prepararBanda(grupo.rodape);
    return grupo;
}

qreal Relatorio::larguraUtil() const
{
    // Landscape swaps the paper's sides.
    const qreal largura = orientacao == Orientacao::Paisagem ? papel.altura : papel.largura;
    return largura - margens.esquerda - margens.direita;
}

qreal Relatorio::alturaUtil() const
{
    const qreal altura = orientacao == Orientacao::Paisagem ? papel.largura : papel.altura;
    return altura - margens.topo - margens.base;
}

namespace {

// Null or invalid gives an empty text. Dates use day/month/year order.
QString textoPadrao(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::QTime:
        return valor.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: {
        // A float field without a mask: decimal comma, no grouping, never an exponent.
        QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
        brasil.setNumberOptions(QLocale::OmitGroupSeparator);
        // Shortest digits with a decimal comma: 1234.5 gives "1234,5", never "1.234,50" or an
        // exponent.
        return brasil.toString(valor.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    default:
        return valor.toString();
    }
}

} // namespace

// A per-element formato wins. The mask is used only when a formatador is set; otherwise the
// default text is used.
QString Relatorio::formatar(const Elemento &elemento, const QVariant &valor) const
{
    if (elemento.formato)
        return elemento.formato(valor);
    if (!elemento.mascara.isEmpty() && formatador)
        return formatador(valor, elemento.mascara);
    return textoPadrao(valor);
}

// ---- Layout

namespace {

// A band with zero height and no elements counts as absent: it is not emitted and takes no room.
bool presente(const Banda *banda)
{
    return banda != nullptr && (banda->altura > 0 || !banda->elementos().empty());
}

bool ehTexto(Elemento::Tipo tipo)
{
    return tipo == Elemento::Tipo::Rotulo || tipo == Elemento::Tipo::Campo ||
           tipo == Elemento::Tipo::Sistema;
}

// The last text measured for each design element: a page header measures the same title on
// every page, and shaping a text is the dear part of measuring it.
class Medicoes
{
public:
    QSizeF medir(const Elemento *origem, const QFont &fonte, const QString &texto)
    {
        // A new element gets a default Medida with valida false, so it is always measured the
        // first time.
        Medida &m = FPorElemento[origem];
        if (!m.valida || m.texto != texto || !(m.fonte == fonte))
            m = {fonte, texto, medirTexto(fonte, texto), true};
        return m.tamanho;
    }

private:
    struct Medida
    {
        QFont fonte;
        QString texto;
        QSizeF tamanho;
        bool valida = false;
    };
    std::unordered_map<const Elemento *, Medida> FPorElemento;
};

// Gives a text item whose design left the width or height open the size of its text.
// `desenho` is the element's area already moved onto the page.
void ajustarTamanho(const QRectF &desenho, Qt::Alignment alinhamento, ItemPagina &item,
                    Medicoes &medicoes, const Elemento *origem)
{
    // A fully designed size is used as is and nothing is measured.
    item.area = desenho;
    if (desenho.width() > 0 && desenho.height() > 0)
        return;
    const QSizeF medida = medicoes.medir(origem, item.fonte, item.texto);
    if (desenho.width() <= 0) {
        item.area.setWidth(medida.width());
        // With an open width, the design's left edge is an anchor. With left 50 and measured width
        // 20, AlignRight spans 30..50 and AlignHCenter spans 40..60.
        if (alinhamento & Qt::AlignRight)
            item.area.moveLeft(desenho.left() - medida.width());
        else if (alinhamento & Qt::AlignHCenter)
            item.area.moveLeft(desenho.left() - medida.width() / 2);
    }
    if (desenho.height() <= 0)
        item.area.setHeight(medida.height());
}

class Diagramador
{
public:
    explicit Diagramador(Relatorio &relatorio) : R(relatorio) {}

    Documento executar();

private:
    // Page and item are indices, not pointers, because the page and item vectors keep growing
    // during layout. elemento is a copy with its area already moved onto the page.
    struct TotalPendente
    {
        size_t pagina;
        size_t item;
        Elemento elemento;
    };

    bool emitir(Banda *banda, int registro, qreal reserva = 0, bool fixa = false,
                bool reimpressao = false);
    void emitirEmColunas(Banda &banda, int registro);
    void colocar(Banda &banda, int registro, qreal x, qreal y, qreal largura);
    void abrirPagina(int registro);
    void fecharPagina(int registro);
    void terminarLinhaColunas();
    int paginaAtual() const { return static_cast<int>(D.paginas.size()); }
    qreal limiteCorpo() const;
    qreal altura(const Banda *banda) const { return presente(banda) ? banda->altura : 0; }

    Relatorio &R;
    Documento D;
    QDateTime agora;
    qreal y = 0;
    bool corpoNaPagina = false;
    int coluna = 0;
    qreal alturaLinhaColunas = 0;
    int gruposAbertos = 0;
    std::vector<TotalPendente> pendentes;
    // The blank item from which every new item is copied (see colocar).
    const ItemPagina itemVazio;
    Medicoes medicoes;
};

qreal Diagramador::limiteCorpo() const
{
    // The body ends where the page footer begins; fecharPagina places the footer exactly at this
    // y.
    return R.margens.topo + R.alturaUtil() - altura(R.bandaExistente(TipoBanda::RodapePagina));
}

Documento Diagramador::executar()
{
    D.titulo = R.titulo;
    D.papel = R.papel;
    D.orientacao = R.orientacao;
    D.margens = R.margens;
    D.zoomInicial = R.zoomInicial;
    D.formatos = R.formatos;
    // One moment is taken for the whole run, so every date and time field shows the same value;
    // relogio lets a caller fix it.
    agora = R.relogio ? R.relogio() : QDateTime::currentDateTime();

    const int total = R.dados ? R.dados->totalRegistros() : 0;
    // Record -1 when there is no data. If antesImprimir clears imprimir, the document keeps its
    // settings but has no pages.
    Evento inicio{R, nullptr, Registro(R.dados, total > 0 ? 0 : -1), 1};
    if (R.antesImprimir)
        R.antesImprimir(inicio);
    if (!inicio.imprimir)
        return std::move(D);

    const auto &grupos = R.grupos();
    const int niveis = static_cast<int>(grupos.size());
    Banda *detalhe = R.bandaExistente(TipoBanda::Detalhe);

    // The first page opens before any record, so headers appear even for an empty report.
    abrirPagina(total > 0 ? 0 : -1);
    for (int i = 0; i < total; ++i) {
        // nivel is the first group level whose key changed; niveis means no break. The first
        // record opens every group.
        int nivel = niveis;
        if (i == 0) {
            nivel = 0;
        } else {
            const Registro atual(R.dados, i), anterior(R.dados, i - 1);
            for (int k = 0; k < niveis; ++k) {
                if (!mesmaChaveGrupo(grupos[k]->valorDe(atual), grupos[k]->valorDe(anterior))) {
                    nivel = k;
                    break;
                }
            }
            // Footers close from the innermost group out, each with the previous record. With
            // groups A, B, C and a change in B, nivel is 1: C's and B's footers are printed, then
            // B's and C's headers. gruposAbertos tracks which headers abrirPagina repeats.
            for (int k = niveis - 1; k >= nivel; --k) {
                emitir(&grupos[k]->rodape, i - 1);
                gruposAbertos = k;
            }
        }
        for (int k = nivel; k < niveis; ++k) {
            qreal reserva = 0;
            // reserva keeps a header with the inner headers and the first detail. With header 6,
            // inner header 5, detail 4 and 12 mm left, 15 > 12, so the page breaks before the
            // header.
            if (grupos[k]->manterComDetalhe) {
                for (int j = k + 1; j < niveis; ++j)
                    reserva += altura(&grupos[j]->cabecalho);
                reserva += altura(detalhe);
            }
            emitir(&grupos[k]->cabecalho, i, reserva);
            gruposAbertos = k + 1;
        }
        emitir(detalhe, i);
    }
    // Without records no group was opened, so no footer is printed.
    for (int k = niveis - 1; k >= 0 && total > 0; --k) {
        emitir(&grupos[k]->rodape, total - 1);
        gruposAbertos = k;
    }
    // The summary is emitted after the last footers, with record -1 when there is no data.
    emitir(R.bandaExistente(TipoBanda::Resumo), total - 1);
    fecharPagina(total - 1);

    // The total is known only now. Each waiting item gets its text again and is resized, since the
    // number may be wider than the placeholder.
    for (const TotalPendente &p : pendentes) {
        ItemPagina &item = D.paginas[p.pagina].itens[p.item];
        item.valor = D.totalPaginas();
        item.texto = p.elemento.texto + R.formatar(p.elemento, item.valor);
        // pendentes no longer grows here, so &p.elemento stays a stable key, distinct from the
        // design element's own key.
        ajustarTamanho(p.elemento.area, p.elemento.alinhamento, item, medicoes, &p.elemento);
    }
    return std::move(D);
}

void Diagramador::abrirPagina(int registro)
{
    // Pages of a report hold about as many items as the one before: room for them up front
    // spares growing the vector, which copies every item (QFont cannot be moved).
    const size_t anterior = D.paginas.empty() ? 0 : D.paginas.back().itens.size();
    D.paginas.emplace_back();
    // Example: a previous page of 80 items reserves 90.
    D.paginas.back().itens.reserve(anterior + anterior / 8);
    y = R.margens.topo;
    corpoNaPagina = false;
    coluna = 0;
    alturaLinhaColunas = 0;
    // Fixed bands never trigger a page break and do not count as body. The title comes only on the
    // first page, after the page header.
    emitir(R.bandaExistente(TipoBanda::CabecalhoPagina), registro, 0, true);
    if (paginaAtual() == 1)
        emitir(R.bandaExistente(TipoBanda::Titulo), registro, 0, true);
    emitir(R.bandaExistente(TipoBanda::CabecalhoColunas), registro, 0, true);
    const auto &grupos = R.grupos();
    // Only headers of groups still open are repeated, with reimpressao set so handlers can tell a
    // repeat from a first print.
    for (int k = 0; k < gruposAbertos; ++k) {
        if (grupos[k]->repetirCabecalho)
            emitir(&grupos[k]->cabecalho, registro, 0, true, true);
    }
}

void Diagramador::fecharPagina(int registro)
{
    // A partly filled row of columns is closed before the page ends.
    terminarLinhaColunas();
    Banda *rodape = R.bandaExistente(TipoBanda::RodapePagina);
    if (!presente(rodape))
        return;
    // The footer's handler sees the page number and can suppress the footer for this page.
    Evento ev{R, rodape, Registro(R.dados, registro), paginaAtual()};
    if (rodape->antesImprimir)
        rodape->antesImprimir(ev);
    if (ev.imprimir)
        colocar(*rodape, registro, R.margens.esquerda, limiteCorpo(), R.larguraUtil());
}

void Diagramador::terminarLinhaColunas()
{
    // While coluna > 0, the height of the current row has not yet been added to y.
    if (coluna > 0)
        y += alturaLinhaColunas;
    coluna = 0;
    alturaLinhaColunas = 0;
}

bool Diagramador::emitir(Banda *banda, int registro, qreal reserva, bool fixa, bool reimpressao)
{
    if (!presente(banda))
        return false;
    Evento ev{R, banda, Registro(R.dados, registro), paginaAtual(), reimpressao};
    if (banda->antesImprimir)
        banda->antesImprimir(ev);
    if (!ev.imprimir)
        return false;
    // Multi-column detail has its own page-break rule, decided at the start of each row.
    if (banda->tipo() == TipoBanda::Detalhe && banda->colunas > 1) {
        emitirEmColunas(*banda, registro);
        return true;
    }
    terminarLinhaColunas();
    // A band that does not fit goes to the next page, unless the page holds no body band
    // yet: then it could never fit and would only open blank pages.
    if (!fixa && corpoNaPagina && y + banda->altura + reserva > limiteCorpo() + 1e-6) {
        fecharPagina(registro);
        abrirPagina(registro);
    }
    colocar(*banda, registro, R.margens.esquerda, y, R.larguraUtil());
    y += banda->altura;
    if (!fixa)
        corpoNaPagina = true;
    return true;
}

void Diagramador::emitirEmColunas(Banda &banda, int registro)
{
    const int n = banda.colunas;
    // Without a set width, the useful width is shared out: 190 mm, 3 columns and a 5 mm gap give
    // (190 - 10) / 3 = 60.
    const qreal largura = banda.larguraColuna > 0
                              ? banda.larguraColuna
                              : (R.larguraUtil() - (n - 1) * banda.espacoColunas) / n;
    // A page break is considered only before the first column of a row.
    if (coluna == 0 && corpoNaPagina && y + banda.altura > limiteCorpo() + 1e-6) {
        fecharPagina(registro);
        abrirPagina(registro);
    }
    const qreal x = R.margens.esquerda + coluna * (largura + banda.espacoColunas);
    colocar(banda, registro, x, y, largura);
    corpoNaPagina = true;
    alturaLinhaColunas = std::max(alturaLinhaColunas, banda.altura);
    // The row closes when its n-th column is placed, which moves y down by the row's tallest band.
    if (++coluna == n)
        terminarLinhaColunas();
}

void Diagramador::colocar(Banda &banda, int registro, qreal x, qreal y0, qreal largura)
{
    Pagina &pagina = D.paginas.back();
    // The band's background is added before its elements; pages are drawn in item order, so it
    // lies beneath them.
    if (banda.fundo.isValid()) {
        ItemPagina fundo;
        fundo.tipo = ItemPagina::Tipo::Retangulo;
        fundo.area = QRectF(x, y0, largura, banda.altura);
        fundo.fundo = banda.fundo;
        fundo.espessura = 0;
        fundo.banda = banda.tipo();
        pagina.itens.push_back(std::move(fundo));
    }
    for (const Elemento &e : banda.elementos()) {
        // Hidden elements leave no item on the page.
        if (!e.visivel)
            continue;
        // Built where it stays (moving an item still copies its font), from a blank item: a
        // new QFont asks the application for its font under a lock.
        ItemPagina &item = pagina.itens.emplace_back(itemVazio);
        item.area = e.area.translated(x, y0);
        item.banda = banda.tipo();
        item.nome = e.nome;
        item.cor = e.cor;
        item.fundo = e.fundo;
        item.espessura = e.espessura;
        item.fonte = e.fonte;
        item.alinhamento = e.alinhamento;
        item.quebrarLinhas = e.quebrarLinhas;
        bool pendente = false;
        switch (e.tipo) {
        case Elemento::Tipo::Rotulo:
            item.texto = e.texto;
            if (e.valor.isValid()) {
                item.valor = e.valor;
                item.mascara = e.mascara;
            }
            break;
        case Elemento::Tipo::Campo:
            // An element with its own data source always reads that source's first row, whatever
            // the current record.
            item.valor = e.dados ? e.dados->valor(0, e.campo)
                                 : (R.dados ? R.dados->valor(registro, e.campo) : QVariant());
            // The element's text serves as a prefix to the formatted value.
            item.texto = e.texto + R.formatar(e, item.valor);
            // Only a bare masked value can travel to the spreadsheet as a number.
            if (!e.formato && e.texto.isEmpty())
                item.mascara = e.mascara;
            break;
        case Elemento::Tipo::Sistema:
            switch (e.sistema) {
            case CampoSistema::Data:
                item.valor = agora.date();
                break;
            case CampoSistema::DataHora:
                item.valor = agora;
                break;
            case CampoSistema::Hora:
                item.valor = agora.time();
                break;
            case CampoSistema::Pagina:
                item.valor = paginaAtual();
                break;
            case CampoSistema::TotalPaginas:
                // The value stays empty for now; executar fills it in and reformats once the page
                // count is known.
                pendente = true;
                break;
            }
            item.texto = e.texto + R.formatar(e, item.valor);
            break;
        case Elemento::Tipo::LinhaHorizontal:
            item.tipo = ItemPagina::Tipo::LinhaHorizontal;
            break;
        case Elemento::Tipo::LinhaVertical:
            item.tipo = ItemPagina::Tipo::LinhaVertical;
            break;
        case Elemento::Tipo::Retangulo:
            item.tipo = ItemPagina::Tipo::Retangulo;
            break;
        case Elemento::Tipo::Figura:
            item.tipo = ItemPagina::Tipo::Figura;
            item.figura = e.figura;
            // An element with no picture leaves nothing on the page; its slot is removed.
            if (item.figura.isNull()) {
                pagina.itens.pop_back();
                continue;
            }
            break;
        }
        // Only texts are measured, and only when the design left the width or height open.
        if (ehTexto(e.tipo))
            ajustarTamanho(e.area.translated(x, y0), e.alinhamento, item, medicoes, &e);
        if (pendente) {
            Elemento copia = e;
            copia.area = e.area.translated(x, y0);
            // The item just added is the last one on the last page.
            pendentes.push_back({D.paginas.size() - 1, pagina.itens.size() - 1, std::move(copia)});
        }
    }
}

} // namespace

Documento Relatorio::gerar()
{
    // Each call runs a fresh Diagramador, so no page, position or measurement carries over between
    // runs.
    return Diagramador(*this).executar();
}

} // namespace relatorio
