#pragma once

#include "app/TelaBase.h"
#include "painel/DadosPainel.h"

class QChartView;
class QLabel;
class QPushButton;
class QWidget;

namespace data {
class TLogon;
}

namespace painel {

// "Painel": the stock at a glance in the theme's colours - stock value by group (bars),
// entries and exits per month over the last 12 months (lines), the 10 products with the
// largest exit value (bars) and the alert counts. Saved as PNG or PDF.
class TFormPainel : public app::TelaBase
{
    Q_OBJECT
public:
    explicit TFormPainel(data::TLogon *logon, QWidget *pai = nullptr);

    QChartView *GraficoGrupos;
    QChartView *GraficoMeses;
    QChartView *GraficoSaidas;
    QLabel *RotuloVencidos;
    QLabel *RotuloAVencer;
    QLabel *RotuloAbaixoMinimo;
    QLabel *RotuloValorTotal;
    QPushButton *BotaoAtualizar;
    QPushButton *BotaoPng;
    QPushButton *BotaoPdf;
    QWidget *Quadro; // what is saved: the four panels

    const DadosPainel &dados() const { return FDados; }

    // The panels as a picture, as saved.
    QImage imagem();
    bool salvarPng(const QString &arquivo);
    bool salvarPdf(const QString &arquivo);
    // Asks where, adds the extension when missing, writes, and says how it went.
    void salvarComo(const QString &filtro, const QString &extensao,
                    bool (TFormPainel::*gravar)(const QString &));

public slots:
    void Atualizar();
    void SalvarPng();
    void SalvarPdf();

private:
    void mostrar();

    data::TLogon *FLogon;
    DadosPainel FDados;
};

} // namespace painel
