#pragma once

#include "reports/engine/Dados.h"
#include "reports/engine/Documento.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace relatorio {

class Banda;
class Relatorio;

enum class CampoSistema { Data, DataHora, Hora, Pagina, TotalPaginas };

// What a design element draws. Lengths in millimetres, relative to the band.
struct Elemento
{
    enum class Tipo { Rotulo, Campo, Sistema, LinhaHorizontal, LinhaVertical, Retangulo, Figura };

    Tipo tipo = Tipo::Rotulo;
    QString nome;
    // A width of 0 sizes the text to its caption, hanging on x as the alignment says (left
    // edge, centre or right edge); a height of 0 takes the font's line height.
    QRectF area;
    QString texto; // caption of a label; for fields, the text shown before the value
    QString campo; // data field
    const ConjuntoDados *dados = nullptr; // another dataset (read at its first record)
    CampoSistema sistema = CampoSistema::Data;
    QString mascara; // handed to the report's formatter
    QVariant valor;  // a label's number, for exports that keep numbers (with `mascara`)
    std::function<QString(const QVariant &)> formato; // wins over the mask
    QFont fonte;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    bool quebrarLinhas = false;
    QColor cor = Qt::black;
    QColor fundo;          // invalid: transparent
    qreal espessura = 0.2; // lines and frames
    QImage figura;
    bool visivel = true;
};

// A before-print event: the handler reads the record, changes captions, pictures and
// visibility, and may clear `imprimir` to suppress the band (or, on the report, the report).
struct Evento
{
    Relatorio &relatorio;
    Banda *banda = nullptr; // nullptr for the report's own event
    Registro registro;
    int pagina = 0;           // page being filled, from 1
    bool reimpressao = false; // a group header printed again at the top of a new page
    bool imprimir = true;

    QVariant valor(const QString &campo) const { return registro.valor(campo); }
};
using AntesImprimir = std::function<void(Evento &)>;

class Banda
{
public:
    explicit Banda(TipoBanda tipo, qreal altura = 0) : altura(altura), FTipo(tipo) {}
    Banda(const Banda &) = delete;
    Banda &operator=(const Banda &) = delete;

    TipoBanda tipo() const { return FTipo; }

    qreal altura;
    QColor fundo; // fills the band's full width when valid
    AntesImprimir antesImprimir;
    // Detail only: prints the records in this many columns across the page, left to right and
    // then down (label sheets). A column width of 0 divides the page width evenly.
    int colunas = 1;
    qreal larguraColuna = 0;
    qreal espacoColunas = 0;

    // Elements keep their address for the life of the band, so handlers may hold them.
    Elemento &rotulo(const QString &nome, const QRectF &area, const QString &texto);
    Elemento &campo(const QString &campo, const QRectF &area, const QString &mascara = {});
    Elemento &sistema(const QString &nome, const QRectF &area, CampoSistema tipo);
    Elemento &linhaHorizontal(const QRectF &area, qreal espessura = 0.2);
    Elemento &linhaVertical(const QRectF &area, qreal espessura = 0.2);
    Elemento &retangulo(const QRectF &area, qreal espessura = 0.2, const QColor &fundo = {});
    Elemento &figura(const QString &nome, const QRectF &area, const QImage &imagem = {});
    Elemento &adicionar(Elemento elemento);

    Elemento *elemento(const QString &nome);
    std::deque<Elemento> &elementos() { return FElementos; }
    const std::deque<Elemento> &elementos() const { return FElementos; }

    // Shortcut for handlers: sets the caption of a named label; unknown names are ignored.
    void definirTexto(const QString &nome, const QString &texto);
    // A label that shows a number: the exports that keep numbers (spreadsheet) get the value
    // and its mask, the others the text.
    void definirNumero(const QString &nome, const QString &texto, double valor,
                       const QString &mascara);

private:
    TipoBanda FTipo;
    std::deque<Elemento> FElementos;
    QFont FFonte;
    friend class Relatorio;
};

// A group: its header prints before the first record of every run of records with the same
// value, its footer after the last one.
struct Grupo
{
    QString campo;
    // Wins over `campo` when set.
    std::function<QVariant(const Registro &)> expressao;
    Banda cabecalho{TipoBanda::CabecalhoGrupo};
    Banda rodape{TipoBanda::RodapeGrupo};
    // Print the header again at the top of a page where the group continues.
    bool repetirCabecalho = false;
    // Do not leave a header alone at the bottom of a page.
    bool manterComDetalhe = true;

    QVariant valorDe(const Registro &registro) const;
};

// Whether two group keys are the same group. A null key (or a missing field) is a key of its
// own: it is neither 0 nor empty text, which QVariant's == would make it.
bool mesmaChaveGrupo(const QVariant &a, const QVariant &b);

class Relatorio
{
public:
    // Formats a value with a Delphi-style mask ("#,##0.00"); the caller brings its own.
    using Formatador = std::function<QString(const QVariant &valor, const QString &mascara)>;

    Relatorio();
    Relatorio(const Relatorio &) = delete;
    Relatorio &operator=(const Relatorio &) = delete;

    QString titulo; // print job and preview caption
    Papel papel = Papel::a4();
    Orientacao orientacao = Orientacao::Retrato;
    Margens margens;
    ModoZoom zoomInicial = ModoZoom::LarguraPagina;
    Formatos formatos = todosFormatos;
    const ConjuntoDados *dados = nullptr;
    Formatador formatador;
    std::function<QDateTime()> relogio; // "now" of the system fields
    AntesImprimir antesImprimir;

    // New elements take this font.
    void definirFonte(const QFont &fonte);
    const QFont &fonte() const { return FFonte; }

    // The band of that kind, created with the height on first use. Group bands live in
    // the groups.
    Banda &banda(TipoBanda tipo, qreal altura = 0);
    Banda *bandaExistente(TipoBanda tipo) const;
    Grupo &adicionarGrupo(const QString &campo);
    const std::vector<std::unique_ptr<Grupo>> &grupos() const { return FGrupos; }

    // Width and height inside the margins, as the paper lies.
    qreal larguraUtil() const;
    qreal alturaUtil() const;

    // Runs the events and lays every band out into pages.
    Documento gerar();

    // Text a data or system element shows for a value.
    QString formatar(const Elemento &elemento, const QVariant &valor) const;

private:
    void prepararBanda(Banda &banda) const;

    QFont FFonte;
    std::vector<std::unique_ptr<Banda>> FBandas;
    std::vector<std::unique_ptr<Grupo>> FGrupos;
};

} // namespace relatorio
