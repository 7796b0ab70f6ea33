#pragma once

#include "app/TelaBase.h"
#include "data/Consulta.h"
#include "stock/NotaFiscal.h"

#include <functional>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace data {
class TLogon;
}

namespace relatorios {
class GradeMemoria;
}

namespace estoque {

// What the incoming and outgoing invoice screens share: the invoice number, date and
// observation, the product line being typed, the grid of lines with its total, and adding and
// removing lines. Each screen adds its own header fields and its confirmation.
class TelaNotaFiscal : public app::TelaBase
{
    Q_OBJECT
public:
    QLineEdit *EditNotaFiscal;
    QLineEdit *EditData;
    QLineEdit *EditObs;
    QLineEdit *EditPedido;
    QLineEdit *EditProduto;
    QPushButton *BotaoBuscaProduto;
    QLabel *RotuloNome;
    QLabel *RotuloEstoque; // incoming invoice only
    QLineEdit *EditQuantidade;
    QLineEdit *EditCusto;
    QLineEdit *EditVenda;
    QPushButton *BotaoAdicionar;
    QPushButton *BotaoExcluirItem;
    QTableWidget *Grade;
    QLabel *RotuloTotal;
    QPushButton *BotaoRetornar;
    QPushButton *BotaoConfirmar;

    const ItensNota &itens() const { return FItens; }
    // The grid as the vouchers read it: the caption row, then one row per line.
    relatorios::GradeMemoria gradeVoucher() const;

public slots:
    void EntrarNoProduto();
    void SairDoProduto();
    void SairDoCusto();
    void BuscarProduto();
    void Adicionar();
    // "Excluir item": asks first; double click and Del remove at once.
    void ExcluirItem();
    void RemoverSelecionada();
    virtual void Confirmar() = 0;

protected:
    TelaNotaFiscal(data::TLogon *logon, QWidget *pai, const QString &titulo,
                   const QString &subtitulo, const QString &secao, const QString &instrucao);

    // Lays the common fields out; the screen's own header fields go in between.
    void montarTela();
    virtual void montarCabecalho(QGridLayout *grade, int &linha) = 0;
    // What Enter does in the screen's own header fields, in the order Enter walks them (they
    // come after the observation and before the product); fields where Enter does nothing too.
    virtual std::vector<app::RotaEnter> rotasCabecalho() = 0;
    // The header fields every invoice has, checked before booking; false: refused, the user
    // was told and the field has the focus.
    bool conferirNota();
    bool conferirData();
    // The invoice number as a value, once conferirNota() passed (0: none).
    int numeroNota() const;
    // What the status line says once the invoice is booked: number, lines and total.
    QString resumoLancado(int nota) const;
    // Extra line under the product (the incoming invoice's balance).
    virtual void produtoEncontrado(const QString &codigo) { Q_UNUSED(codigo); }
    virtual void produtoLimpo() {}

    void adicionarLinha(const LinhaNota &linha);
    // Books the invoice through `confirmar` (one transaction) and clears the screen; on an error
    // nothing was written, the user is told so and the lines stay on screen.
    void gravar(const std::function<void()> &confirmar);
    void resetar();
    QDate dataDoMovimento() const;
    void avisar(const QString &texto);
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    bool tratarTecla(QWidget *origem, QKeyEvent *tecla) override;
    void showEvent(QShowEvent *evento) override;
    virtual void resetarCabecalho() {}

    data::TLogon *FLogon;
    QHBoxLayout *FLinhaAcoes = nullptr; // Adicionar and Excluir item, right-aligned
    data::Consulta FProduto{QStringLiteral("Produto")};
    data::Consulta FEmpresa{QStringLiteral("Empresa")};
    bool FTratando = false;

private:
    void atualizarGrade();
    bool procurarProduto(bool preencher);
    // Enter in the product: looks it up and stays there when it does not exist.
    bool conferirProduto();
    bool conferirQuantidade();
    bool conferirCusto();
    bool conferirVenda();

    QString FSecao;
    QString FInstrucao;
    ItensNota FItens;
    // The product code last found, so the look-up Enter made is not repeated on leaving.
    QString FProdutoConferido;
};

} // namespace estoque
