#pragma once

#include "app/TelaBase.h"
#include "stock/Contagem.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;

namespace data {
class TLogon;
}

namespace estoque {

// The count grid's rows: every product of the count with its balance, and what was counted.
class ModeloContagem : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Coluna { Codigo, Produto, Unidade, Local, Saldo, Contado, Diferenca, Valor, Colunas };

    using QAbstractTableModel::QAbstractTableModel;

    struct Linha
    {
        ProdutoContagem Produto;
        std::optional<double> Contado;
    };

    // A figure typed in the grid that is really a scanned code: answers true when it was taken
    // as one, and the cell keeps its figure.
    std::function<bool(const QString &texto)> LeituraCodigo;

    void definir(std::vector<Linha> linhas);
    const std::vector<Linha> &linhas() const { return FLinhas; }
    int linhaDe(const QString &codigo) const;
    void definirContado(int linha, std::optional<double> contado);
    QuantidadesContadas contados() const;
    // Products counted, and the value of their differences.
    int totalContados() const;
    double totalValor() const;

    int rowCount(const QModelIndex &pai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pai = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int papel) override;

signals:
    void contadoAlterado(int linha);
    void valorRecusado(const QString &texto);

private:
    std::vector<Linha> FLinhas;
};

// The grid: a figure typed in a row's "Contado" opens its editor; Enter keeps it and goes to
// the next row.
class GradeContagem : public QTableView
{
    Q_OBJECT
public:
    using QTableView::QTableView;
    bool editando() const { return state() == QAbstractItemView::EditingState; }
    void confirmarEAvancar();
    void cancelarEdicao();
};

// "Contagem de estoque": the day, groups and location of a count; the counted figures typed in
// the grid or read by a barcode scanner (each reading adds 1); saved to be resumed; and
// "Ajustar estoque", which posts the differences to the ledger and prints what was adjusted.
class TFormContagem : public app::TelaBase
{
    Q_OBJECT
public:
    explicit TFormContagem(data::TLogon *logon, QWidget *pai = nullptr);

    QComboBox *cbContagem;
    QDateEdit *dtContagem;
    QListWidget *lstGrupos;
    QLineEdit *EditLocal;
    QPushButton *BotaoCarregar;
    QLineEdit *EditCodigo;
    GradeContagem *Grade;
    QLabel *LabelTotais;
    QCheckBox *chkZerar;
    QPushButton *BotaoFolha;
    QPushButton *BotaoSalvar;
    QPushButton *BotaoAjustar;
    ModeloContagem *Modelo;

    int contagemAtual() const { return FCabecalho.Id; }
    bool alterado() const { return FAlterado; }

public slots:
    void Carregar();
    bool Salvar();
    void Ajustar();
    void ImprimirFolha();

protected:
    bool podeFechar() override;
    bool tratarTecla(QWidget *origem, QKeyEvent *tecla) override;

private:
    void listarContagens(int selecionar);
    void contagemEscolhida();
    bool lerCodigo();
    bool somarLeitura(const QString &texto, bool avisar);
    std::optional<OpcoesContagem> opcoesDigitadas();
    void atualizarTotais();
    void habilitar();

    data::TLogon *FLogon;
    CabecalhoContagem FCabecalho;
    bool FCarregada = false;
    bool FAlterado = false;
    bool FCarregando = false;
};

} // namespace estoque
