#pragma once

#include "app/ModeloLinhas.h"
#include "app/TelaBase.h"

#include <QHash>
#include <QSqlRecord>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;

namespace data {
class TLogon;
}

namespace registros {

// What the product screen asks of other subsystems; given by whoever opens it.
struct GanchosProduto
{
    // Opens the initial-stock screen for the code in the session's CodigoSelecionado. Without
    // it a save opens nothing.
    std::function<void(data::TLogon &, QWidget *)> AbrirEstoqueInicial;
    // Run when the screen is created (the initial stock's date starts over from today).
    std::function<void()> AoAbrir;
};

// Products: created from the code field, edited in three tabs, with the ledger's balance,
// average cost and margin shown read-only.
class TFormProd : public app::TelaBase
{
    Q_OBJECT
public:
    // Raises ErroDados when the data module's connection does not exist.
    explicit TFormProd(data::TLogon *logon, QWidget *pai = nullptr, GanchosProduto ganchos = {});
    ~TFormProd() override;

    QLineEdit *EditCodigo;
    QLineEdit *EditReferencia;
    QComboBox *ComboGrupo;
    QLineEdit *EditNome;
    QLineEdit *EditExtendida;
    QLineEdit *EditMemo;
    QLineEdit *EditUnidade;
    QLineEdit *EditMinimo;
    QLineEdit *EditMaximo;
    QComboBox *ComboFornecedor;
    QLineEdit *EditCusto;
    QLineEdit *EditValor;
    QLineEdit *EditImpFiscal;
    QLineEdit *EditLocacao;
    QLineEdit *EditCor;
    QLineEdit *EditNcm;
    QLineEdit *EditIpi;
    QLineEdit *EditGarantia;
    QLineEdit *EditNumero;
    QLineEdit *EditValidade;
    QLabel *RotuloSaldo;
    QLabel *RotuloMedio;
    QLabel *RotuloMargem;
    QLabel *RotuloTotal;
    QLabel *Foto;
    QTabWidget *Abas;
    QTableView *Grade;
    QPushButton *BotaoNovo;
    QPushButton *BotaoNovoManual;
    QPushButton *BotaoSalvar;
    QPushButton *BotaoExcluir;
    QPushButton *BotaoClonar;
    QPushButton *BotaoPesquisar;
    QPushButton *BotaoFoto;

    const std::optional<QSqlRecord> &atual() const { return FAtual; }
    bool criadoAgora() const { return FCriadoAgora; }
    app::ModeloLinhas *modelo() const { return FModelo; }

public slots:
    // What leaving the code field does (also run by "Novo").
    void SairDoCodigo();
    void EntrarNoCodigo();
    void Novo();
    void NovoManual();
    void Salvar();
    void Excluir();
    void PesquisarPorNome();
    void SelecionarFoto();
    void Clonar();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    bool podeFechar() override;
    // Ctrl+S saves, as on the other registries: a keyboard user saves without the mouse.
    bool tratarTecla(QWidget *origem, QKeyEvent *tecla) override;

private:
    void montarTela();
    void carregarListas();
    void recarregar();
    void mostrarAtual(bool focarReferencia = true);
    void preencherCampos(const QSqlRecord &r);
    void mostrarCustos(const QSqlRecord *r);
    QVariantMap camposEditados() const;
    QList<QLineEdit *> camposDeTexto() const;
    bool mudou(const QObject *campo) const;
    bool conferirValidade();
    bool conferirNome();
    // Writes the editor: a new product is created, a stored one updated. Answers its ID.
    int escrever();
    // The product in the editor was typed and is not yet in the database.
    bool rascunho() const;
    void selecionarAtual();
    QString codigoAtual() const;
    void assentarCodigo();
    bool gravarPendente(bool avisar);
    void tornarAtual(const QSqlRecord &r);
    void aoMudarLinha();
    QString caminhoFoto(const QString &codigo) const;

    data::TLogon *FLogon;
    GanchosProduto FGanchos;
    app::ModeloLinhas *FModelo;
    std::optional<QSqlRecord> FAtual;
    bool FCriadoAgora = false;
    bool FAlterado = false;
    bool FCarregando = false;
    bool FSaindoDoCodigo = false;
    bool FFechando = false;
    // Each field's text (or list position) as the stored product filled it.
    QHash<const QObject *, QString> FCarregado;
    int FConferencias = 0;
};

} // namespace registros
