#pragma once

#include "app/TelaBase.h"
#include "stock/DadosKits.h"

#include <vector>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace data {
class TLogon;
}

namespace estoque {

// "Itens da Composição": the components of one kit, their addition and removal, and the cost
// of the composition at the products' current costs.
class TFormKitItens : public app::TelaBase
{
    Q_OBJECT
public:
    TFormKitItens(data::TLogon *logon, const QString &codigoKit, const QString &nomeKit,
                  QWidget *pai = nullptr);

    QLabel *RotuloCodigoKit;
    QLabel *RotuloNomeKit;
    QLabel *RotuloVenda; // left empty
    QLineEdit *EditCodProduto;
    QPushButton *BotaoBusca;
    QLineEdit *EditNomeProduto;
    QLineEdit *EditQuantidade;
    QTableWidget *Grade;
    QLabel *RotuloCusto;
    QPushButton *BotaoNovo;
    QPushButton *BotaoRetorno;
    QPushButton *BotaoExcluir;
    QPushButton *BotaoConfirma;
    QPushButton *BotaoCalcular;

    const std::vector<ComponenteKit> &componentes() const { return FComponentes; }
    bool linhaNova() const { return FNovo; }

public slots:
    void NovoProduto();
    void EntrarNoCodigo();
    // Normalises and looks the code up; false (after telling the user) when it is not found.
    bool SairDoCodigo();
    void BuscarProduto();
    void Confirmar();
    void Excluir();
    void CalcularCusto();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void montarTela();
    void recarregar();
    void limparEntrada();
    void mostrarEntrada(bool visivel);
    void avisar(const QString &texto);
    bool quantidadeValida();

    data::TLogon *FLogon;
    QString FCodigoKit;
    std::vector<ComponenteKit> FComponentes;
    bool FNovo = false;
    bool FTratando = false;
};

} // namespace estoque
