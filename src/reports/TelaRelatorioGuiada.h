#pragma once

#include "app/TelaBase.h"
#include "data/Consulta.h"
#include "reports/Producao.h"
#include "reports/engine/Documento.h"

#include <QColor>
#include <QDate>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QPushButton;

namespace data {
class TLogon;
}

namespace relatorios {

// The lines a guided screen shows while it generates.
struct TextosGeracao
{
    QString consultando;
    QString nadaEncontrado; // status, red
    QString mensagemVazia;  // information box
    QString preparando;
    QString concluido;
    QString falhaStatus;
    QString falhaFrase; // first line of the error box
};

// Texts that some guided screens write with accents and others without.
struct Grafia
{
    QString destino = QStringLiteral("  Destino do relatório  ");
    QString resumo = QStringLiteral("Resumo da seleção");
    QString impressora = QStringLiteral("Destino: impressora padrao");
    QString opcoesAtualizadas =
        QStringLiteral("Opcoes atualizadas. Pressione Ctrl+Enter para gerar.");
    QString gerar = QStringLiteral("Gerar relatório");
};

// The guided report screen: a card with the option controls, the destination, a summary of
// the selection and a status line; Generate checks the period, opens the company header and
// the report data, and previews or prints. A report screen adds its controls and says how
// to open its data and lay out its report.
class TelaRelatorioGuiada : public app::TelaBase
{
    Q_OBJECT
public:
    enum Destino { Visualizar = 0, Impressora = 1 };

    // Raises ErroDados "A conexao principal do sistema nao esta disponivel." without a
    // connected data module.
    TelaRelatorioGuiada(data::TLogon *logon, QWidget *pai, const QString &titulo,
                        const QString &subtitulo, const QString &secao, const QString &orientacao);
    ~TelaRelatorioGuiada() override;

    QDateEdit *dtInicio = nullptr;
    QDateEdit *dtFim = nullptr;

    int destino() const;
    void definirDestino(int indice);
    QStringList resumo() const;
    QString textoStatus() const;
    QColor corStatus() const;
    QPushButton *botaoGerar() const { return FGerar; }
    QPushButton *botaoCancelar() const { return FCancelar; }

    static const QColor corProgresso;
    static const QColor corProblema;

public slots:
    void Gerar();

protected:
    // Building blocks, in the order they appear on the card.
    void adicionarPeriodo(const QString &rotulo, const QDate &inicio, const QDate &fim,
                          const QString &ate = QStringLiteral("até"));
    // The period most reports start with: the first day of the current month to today.
    void adicionarPeriodoDoMes(const QString &rotulo = QStringLiteral("Período de análise"),
                               const QString &ate = QStringLiteral("até"));
    // A choice list with the "all" entry (code 0; none when `textoTodos` is empty) and one
    // entry per row (CODIGO, NOME) written by `entrada`.
    QComboBox *
    adicionarLista(const QString &rotulo, const QString &textoTodos, const data::Consulta &linhas,
                   const std::function<QString(int, const QString &)> &entrada = TextoEntrada);
    // A row of the card with a control of the screen's own.
    void adicionarLinha(const QString &rotulo, QWidget *controle);
    // A radio group whose index is the option; changes refresh the summary.
    QButtonGroup *adicionarEscolha(const QString &titulo, const QStringList &opcoes, int inicial);
    // "  Base de valor  ": cost, sales price or average cost (index 0 first); TextoBaseValor
    // names the choice.
    QButtonGroup *adicionarBaseValor();
    // Adds the destination, the summary and the status line; call once, last.
    void concluirMontagem(const QString &statusInicial, const Grafia &grafia = Grafia());
    // The control that has the focus when the screen is shown (the start picker otherwise).
    void definirFocoInicial(QWidget *controle) { FFocoInicial = controle; }

    // The code an entry of a choice list carries; 0 when nothing is selected.
    static int codigoSelecionado(const QComboBox *lista);
    // The selected entry's text, or `todos` while the "all" entry (code 0) is selected.
    static QString textoEscolhido(const QComboBox *lista, const QString &todos);
    QString textoPeriodo() const;

    virtual QStringList linhasResumo() const = 0; // the lines above the destination
    virtual TextosGeracao textos() const = 0;
    // Further checks before anything runs, before and after the period check; false stops
    // Generate (the check told the user).
    virtual bool validarAntesDoPeriodo() { return true; }
    virtual bool validarOpcoes() { return true; }
    // Opens the report data with the chosen options; answers false when it is empty.
    virtual bool abrirDados() = 0;
    // Creates the report form over the open data and the company header, and lays it out.
    virtual relatorio::Documento montarRelatorio(const data::Consulta &empresa) = 0;
    // Opens the company header; raises when there is none.
    virtual void abrirEmpresa();

    void definirStatus(const QString &texto, bool problema);
    void showEvent(QShowEvent *evento) override;

    data::TLogon *FLogon;
    data::Consulta qEmpresa{QStringLiteral("qEmpresa")};

protected slots:
    void opcoesAlteradas();

private:
    void atualizarResumo();

    QFormLayout *FOpcoes = nullptr;
    QButtonGroup *FDestino = nullptr;
    QLabel *FResumo = nullptr;
    QLabel *FStatus = nullptr;
    QPushButton *FGerar = nullptr;
    QPushButton *FCancelar = nullptr;
    QWidget *FFocoInicial = nullptr;
    Grafia FGrafia;
    bool FProblema = false;
};

} // namespace relatorios
