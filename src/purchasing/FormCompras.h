#pragma once

#include "app/ModeloLinhas.h"
#include "app/TelaBase.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace data {
class TLogon;
}

namespace compras {

// ".: Controle de Compras :.": creates, edits, deletes and prints purchase orders.
class TFormCompras : public app::TelaBase
{
    Q_OBJECT
public:
    explicit TFormCompras(data::TLogon *logon, QWidget *pai = nullptr);
    ~TFormCompras() override;

    QPushButton *BotaoNovo;
    QPushButton *BotaoVerPedidos;
    QPushButton *BotaoExcluirPedido;
    QLineEdit *EditPedido;
    QLineEdit *EditData;
    QLineEdit *EditEntrega;
    QLineEdit *EditPrazo;
    QLineEdit *EditFornecedor;
    QPushButton *BotaoBuscaFornecedor;
    QLabel *RotuloFornecedor;
    QLineEdit *EditObs;
    QPushButton *BotaoConfirme;
    QPushButton *BotaoInserir;
    QPushButton *BotaoAlterar;
    QPushButton *BotaoExcluirItem;
    QTableView *GradeItens;
    app::ModeloLinhas *ModeloItens;
    QLabel *RotuloTotalPedido;
    QLabel *RotuloTotalIPI;
    QLabel *RotuloTotal;
    QPushButton *BotaoRelatorio;
    QPushButton *BotaoVoltar;

    int pedidoAtual() const { return FPedido; }
    // Makes an order current (0: the first by number) and reloads its items and totals.
    void irParaPedido(int codigo);

public slots:
    void NovoPedido();
    void VerPedidos();
    void ExcluirPedido();
    void Confirme();
    void SairDoFornecedor();
    void BuscarFornecedor();
    void InserirItem();
    void AlterarItem();
    void ExcluirItem();
    void GerarRelatorio();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montarTela();
    void carregarItens();
    // Saves pending edits of the header; false (with the error shown) when they are refused.
    bool salvarCabecalho();
    void mostrarCabecalho();

    data::TLogon *FLogon;
    int FPedido = 0;
    bool FCarregando = false;
};

} // namespace compras
