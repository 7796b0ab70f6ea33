#pragma once

#include "app/TelaBase.h"
#include "labels/LinhasEtiqueta.h"
#include "reports/engine/Documento.h"

#include <optional>
#include <vector>

class QButtonGroup;
class QFormLayout;
class QLineEdit;
class QPushButton;

namespace data {
class TLogon;
}

namespace etiquetas {

// What the label screens of a code range share: the section with its instruction, "Código
// inicial" and "Código final" (normalised on leaving, first and last product code at start),
// "Gerar etiquetas" and the rule that an empty range keeps the screen open while a previewed
// sheet closes it.
class TelaEtiquetaIntervalo : public app::TelaBase
{
    Q_OBJECT
public:
    struct Textos
    {
        QString janela;
        QString titulo;
        QString subtitulo;
        QString secao;
        QString instrucao;
        QString dica;
    };

    TelaEtiquetaIntervalo(data::TLogon *logon, QWidget *pai, const Textos &textos);

    QLineEdit *campoInicial() const { return FInicial; }
    QLineEdit *campoFinal() const { return FFinal; }
    QPushButton *botaoGerar() const { return FGerar; }
    // "Valor impresso": 0 "Custo", 1 "Preço de venda"; remembered by this workstation.
    QButtonGroup *grupoValor() const { return FValor; }
    // The box that holds that choice: one stop of the Enter route.
    QWidget *caixaValor() const { return FCaixaValor; }
    ValorImpresso valorImpresso() const;

public slots:
    void Gerar();

protected:
    // Fields of the screen's own go below the range.
    QFormLayout *formulario() const { return FFormulario; }
    // A search button beside each range field (the thermal labels have them).
    void adicionarBuscas();
    // The "Valor impresso" choice, placed where the screen calls it (its group box is a stop of
    // the route when the screen adds it).
    void adicionarValorImpresso();
    // Enter walks the range, then these widgets in the order given, and ends with the focus on
    // "Gerar etiquetas"; it never generates by itself. A group of radio buttons is one stop.
    // `primeiro`: the widget goes before the range instead.
    void adicionarARota(QWidget *widget, bool primeiro = false);
    // The range's rows step aside (a screen filled with its own products).
    void ocultarIntervalo();
    // The products the sheet is made of: by default those of the range. Raises data::ErroDados
    // with what the user is told.
    virtual std::vector<ProdutoEtiqueta> produtosAGerar();
    // The sheet for the products of the range (never empty).
    virtual relatorio::Documento montarDocumento(const std::vector<ProdutoEtiqueta> &produtos) = 0;

    data::TLogon *FLogon;

private:
    void normalizar(QLineEdit *campo);
    void buscar(QLineEdit *campo);

    QFormLayout *FFormulario = nullptr;
    QLineEdit *FInicial = nullptr;
    QLineEdit *FFinal = nullptr;
    QPushButton *FGerar = nullptr;
    QButtonGroup *FValor = nullptr;
    QWidget *FCaixaValor = nullptr;
    std::vector<QWidget *> FRota;
};

} // namespace etiquetas
