#pragma once

#include "app/TelaBase.h"
#include "purchasing/DadosSugestao.h"

#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace data {
class TLogon;
}

namespace compras {

// "Sugestão de Compra": the products worth buying grouped by supplier, each with the quantity
// the suggestion asks for, which the user may type over; "Gerar pedido" makes one purchase
// order per supplier. A supplier's delivery time is kept from here.
class TFormSugestao : public app::TelaBase
{
    Q_OBJECT
public:
    explicit TFormSugestao(data::TLogon *logon, QWidget *pai = nullptr);

    QLineEdit *EditDias;
    QLineEdit *EditCobertura;
    QLineEdit *EditFornecedor;
    QPushButton *BotaoCalcular;
    QTableWidget *Grade;  // supplier rows, then their products; "Sugerido" is typed over
    QLineEdit *EditPrazo; // delivery time of the supplier of the current row
    QPushButton *BotaoPrazo;
    QPushButton *BotaoGerar;

    const std::vector<LinhaSugestao> &linhas() const { return FLinhas; }

public slots:
    void Calcular();
    void GravarPrazo();
    void GerarPedido();

private:
    void mostrarLinhas();
    void linhaEscolhida();
    // The line of the grid's row (nullptr on a supplier row).
    const LinhaSugestao *linhaDaGrade(int linha) const;
    void avisar(const QString &texto);

    data::TLogon *FLogon;
    std::vector<LinhaSugestao> FLinhas;
    std::vector<int> FIndices; // per grid row: index into FLinhas, or -1 for a supplier row
    OpcoesSugestao FOpcoes;
};

} // namespace compras
