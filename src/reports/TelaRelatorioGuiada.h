#pragma once

#include "app/TelaBase.h"
#include "data/Consulta.h"
#include "reports/engine/Documento.h"

#include <QColor>
#include <QDate>
#include <QStringList>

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
    // A choice list with the "all" entry (code 0) and one entry per row (CODIGO, NOME).
    QComboBox *adicionarLista(const QString &rotulo, const QString &textoTodos,
                              const data::Consulta &linhas);
    // Adds the destination, the summary and the status line; call once, last.
    void concluirMontagem(const QString &statusInicial);

    // The code an entry of a choice list carries; 0 when nothing is selected.
    static int codigoSelecionado(const QComboBox *lista);
    QString textoPeriodo() const;

    virtual QStringList linhasResumo() const = 0; // the lines above the destination
    virtual TextosGeracao textos() const = 0;
    // Further checks before anything runs; false stops Generate (the check told the user).
    virtual bool validarOpcoes() { return true; }
    // Opens the report data with the chosen options; answers false when it is empty.
    virtual bool abrirDados() = 0;
    // Creates the report form over the open data and the company header, and lays it out.
    virtual relatorio::Documento montarRelatorio(const data::Consulta &empresa) = 0;

    void definirStatus(const QString &texto, bool problema);
    void showEvent(QShowEvent *evento) override;

    data::TLogon *FLogon;
    data::Consulta qEmpresa{QStringLiteral("qEmpresa")};

private slots:
    void opcoesAlteradas();

private:
    void atualizarResumo();

    QFormLayout *FOpcoes = nullptr;
    QButtonGroup *FDestino = nullptr;
    QLabel *FResumo = nullptr;
    QLabel *FStatus = nullptr;
    QPushButton *FGerar = nullptr;
    QPushButton *FCancelar = nullptr;
    bool FProblema = false;
};

} // namespace relatorios
