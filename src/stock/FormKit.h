#pragma once

#include "app/TelaBase.h"
#include "data/Consulta.h"
#include "stock/DadosKits.h"

#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QTableWidget;

namespace data {
class TLogon;
}

namespace estoque {

// ".: Composição de Custo :.": kits with navigation, creation, deletion, their composition
// dialog, the kit listing and the technical sheet of the current kit.
class TFormKit : public app::TelaBase
{
    Q_OBJECT
public:
    explicit TFormKit(data::TLogon *logon, QWidget *pai = nullptr);
    ~TFormKit() override;

    QLabel *RotuloCodigo;
    QLineEdit *EditCodigoNovo; // shown only while a new kit is being created
    QLineEdit *EditNome;
    QTableWidget *Grade;
    QPushButton *BotaoNovo;
    QPushButton *BotaoExcluir;
    QPushButton *BotaoRetorno;
    QPushButton *BotaoPrimeiro;
    QPushButton *BotaoAnterior;
    QPushButton *BotaoProximo;
    QPushButton *BotaoUltimo;
    QPushButton *BotaoConfirma;
    QPushButton *BotaoComposicao;
    QMenuBar *Menu;
    QAction *AcaoVisualizarArquivos;
    QAction *AcaoRelatorioKits;
    QAction *AcaoImprimirComposicao;

    const std::vector<Kit> &kits() const { return FKits; }
    // The current kit, or nullptr when there is none.
    const Kit *kitAtual() const;
    // The components of the current kit as last read.
    const std::vector<ComponenteKit> &componentes() const { return FComponentes; }
    bool modoNovo() const { return FModoNovo; }

public slots:
    void NovoKit();
    // Leaving the new code: empty closes the screen, a code in use is refused.
    bool SairDoCodigo();
    void Confirmar();
    void Excluir();
    void Primeiro();
    void Anterior();
    void Proximo();
    void Ultimo();
    void AbrirComposicao();
    void VisualizarArquivos();
    void RelatorioKits();
    void ImprimirComposicao();

protected:
    bool podeFechar() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montarTela();
    // Reads the kits again and makes the kit with that ID (or the index, when the ID is gone)
    // current.
    void recarregar(int idAtual, int indiceReserva = 0);
    void irPara(int indice);
    void mostrarAtual();
    bool descartarAlteracoes();
    void avisarErro(const QString &acao, const QString &erro);

    data::TLogon *FLogon;
    std::vector<Kit> FKits;
    std::vector<ComponenteKit> FComponentes;
    int FAtual = -1;
    bool FModoNovo = false;
    bool FAlterado = false;
    bool FCarregando = false;
    QString FCodigoNovo;
    data::Consulta qEmpresa{QStringLiteral("qEmpresa")};
    data::Consulta qRelatorio{QStringLiteral("qRelatorio")};
};

// ".: Ver Kits / Composições:.": every kit, read-only; a double click, any key in the list or
// "Retorna" closes it.
class TFormVerKits : public app::TelaBase
{
    Q_OBJECT
public:
    TFormVerKits(const std::vector<Kit> &kits, QWidget *pai = nullptr);

    QTableWidget *Grade;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

} // namespace estoque
