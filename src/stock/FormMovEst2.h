#pragma once

#include "app/TelaBase.h"
#include "data/Consulta.h"

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace data {
class TLogon;
}

namespace estoque {

// The invoice screens, once they exist, open from the movement screen; given by whoever opens
// it. A button shows only when its screen is given.
struct GanchosMovimento
{
    std::function<void(data::TLogon &, QWidget *)> AbrirNFEntrada;
    std::function<void(data::TLogon &, QWidget *)> AbrirNFSaida;
};

// Manual stock movement: an entry or exit of one product, or of every product of a kit.
class TFormMovEst2 : public app::TelaBase
{
    Q_OBJECT
public:
    explicit TFormMovEst2(data::TLogon *logon, QWidget *pai = nullptr,
                          GanchosMovimento ganchos = {});
    ~TFormMovEst2() override;

    QLineEdit *EditProduto;
    QLabel *RotuloNome;
    QLineEdit *EditHistorico;
    QLineEdit *EditData;
    QComboBox *ComboTipo;
    QLineEdit *EditQuantidade;
    QLineEdit *EditCusto;
    QLineEdit *EditClienteNF;
    QLabel *RotuloCliente;
    QLineEdit *EditLote;
    QLabel *RotuloSaldoLote;
    QLabel *RotuloEstoque;
    QLabel *RotuloLocalizacao;
    QLabel *RotuloNomeFornecedor;
    QLineEdit *EditFornecedor;  // never shown
    QLineEdit *EditCentroCusto; // never shown
    QLineEdit *EditPagamento;   // never shown
    QLineEdit *EditAplicacao;   // never shown
    QPushButton *BotaoBuscaProduto;
    QPushButton *BotaoBuscaCliente;
    QPushButton *BotaoNFEntrada;
    QPushButton *BotaoNFSaida;
    QPushButton *BotaoConfirmar;
    QPushButton *BotaoLimpar;
    QPushButton *BotaoRetornar;

public slots:
    void EntrarNoProduto();
    void SairDoProduto();
    void SairDoLote();
    void SairDoCliente();
    void BuscarProduto();
    void BuscarCliente();
    void Confirmar();
    void Limpar();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    bool tratarTecla(QWidget *origem, QKeyEvent *tecla) override;
    void showEvent(QShowEvent *evento) override;

private:
    void montarTela();
    // Looks the product (or kit) up and shows it; false when it was not found (told, focus on
    // the field).
    bool procurarProduto();
    // Enter's checks, in the order of the fields; each tells the user and keeps the focus.
    bool conferirProduto();
    std::optional<double> quantidadeDigitada();
    // nullopt: refused; an empty field is a movement without a cost.
    std::optional<std::optional<double>> custoDigitado();
    bool conferirCliente();
    // Asks before an exit that takes a product below zero while the block is off; false when the
    // user declined.
    bool confirmarSaldoNegativo(const QString &codigo, double quantidade);
    void avisar(const QString &texto);
    bool entrada() const;
    double saldoDe(const QString &codigo);
    void limparDepoisDoMovimento();

    data::TLogon *FLogon;
    GanchosMovimento FGanchos;
    data::Consulta FProduto{QStringLiteral("Produto")};
    data::Consulta FFornecedor{QStringLiteral("Fornecedor")};
    data::Consulta FKit{QStringLiteral("Kit")};
    data::Consulta FItensKit{QStringLiteral("ItensKit")};
    data::Consulta FCliente{QStringLiteral("Cliente")};
    data::Consulta FSaldo{QStringLiteral("Saldo")};
    data::Consulta FEmpresa{QStringLiteral("Empresa")};
    data::Consulta FGravacao{QStringLiteral("Gravacao")};
    bool FTratando = false;
    // The code Enter last found, so leaving the field does not look it up (and correct the
    // ledger's lots) twice.
    QString FProdutoConferido;
};

} // namespace estoque
