#pragma once

#include "app/TelaBase.h"
#include "stock/ImportacaoNFe.h"

#include <map>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace data {
class TLogon;
}

namespace estoque {

// "Importar NF-e": the supplier's XML files booked into stock. Each opened file shows its
// header (supplier, number, date, key, status) and its lines with how each found its product
// ("vínculo", "GTIN", "decidir"); the user decides the others (pick a product, create one
// from the line, or skip it, with a unit factor), and "Confirmar" books the whole invoice in one
// transaction or nothing. Decisions are remembered for the supplier's next invoice.
class TFormImpNFe : public app::TelaBase
{
    Q_OBJECT
public:
    explicit TFormImpNFe(data::TLogon *logon, QWidget *pai = nullptr);

    QPushButton *BotaoAbrir;
    QComboBox *ComboNotas;
    QLabel *RotuloFornecedor;
    QLabel *RotuloNota;
    QLabel *RotuloChave;
    QLabel *RotuloSituacao;
    QLineEdit *EditFornecedor;
    QPushButton *BotaoBuscaFornecedor;
    QPushButton *BotaoCriarFornecedor;
    // The supplier's orders still waiting for goods; the one chosen is credited with what the
    // invoice brings.
    QComboBox *ComboPedido;
    QTableWidget *Grade;
    QLineEdit *EditProduto;
    QPushButton *BotaoBuscaProduto;
    QLineEdit *EditFator;
    QPushButton *BotaoAplicar;
    QPushButton *BotaoCriarProduto;
    QPushButton *BotaoIgnorar;
    QLabel *RotuloTotais;
    QPushButton *BotaoRetornar;
    QPushButton *BotaoConfirmar;
    // Labels for what the invoice just booked brought (also Ctrl+E).
    QPushButton *BotaoEtiquetas;

    const std::vector<ImportacaoNFe> &notas() const { return FNotas; }

public slots:
    void AbrirXml();
    void TrocarNota(int indice);
    void AplicarFornecedor();
    void PedidoEscolhido(int indice);
    void BuscarFornecedor();
    void CriarFornecedor();
    void LinhaEscolhida();
    void BuscarProduto();
    void AplicarDecisao();
    void CriarProduto();
    void IgnorarItem();
    void Confirmar();
    void EtiquetasDaNota();

protected:
    bool tratarTecla(QWidget *origem, QKeyEvent *tecla) override;
    void showEvent(QShowEvent *evento) override;

private:
    void montarTela();
    // The supplier typed in its field; false (the user told why) when it is not one.
    bool aplicarFornecedor();
    ImportacaoNFe *atual();
    LinhaNFe *linhaAtual();
    void mostrarNota();
    void mostrarLinhas();
    // Fills "Pedido" with the supplier's open orders; answers how many there are.
    int mostrarPedidos();
    // After a decision: the next line that still needs one, else the grid.
    void irParaProximaDecisao();
    void avisar(const QString &texto);
    void erro(const QString &acao, const QString &mensagem);

    data::TLogon *FLogon;
    std::vector<ImportacaoNFe> FNotas;
    // The last invoice booked here: its name and what it brought of each product.
    QString FNotaLancada;
    std::map<QString, double> FLancado;
};

// Opens the screen modally (ribbon command "Importar NF-e").
void AbrirTelaImpNFe(data::TLogon &logon, QWidget *pai);

} // namespace estoque
