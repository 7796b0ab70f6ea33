#pragma once

#include "app/ModeloLinhas.h"
#include "app/TelaBase.h"

#include <QSqlRecord>

class QLabel;
class QLineEdit;
class QTabWidget;
class QSplitter;
class QTableView;
class QTimer;

namespace app {

// The registry screen every master-data screen shares: a searchable list (at most 300 rows,
// reloaded 350 ms after the last keystroke of the search) beside an editor, with the state
// FID / FModoNovo / FCarregando / FAlterado driving the buttons and the mode line, the discard
// question before anything that would lose edits, and Ctrl+N / Ctrl+S / Ctrl+F / F5 / Delete /
// Esc. A screen only supplies its texts, its fields and its data operations.
class TelaCadastro : public TelaBase
{
    Q_OBJECT
public:
    struct Textos
    {
        QString RotuloPesquisa; // "Pesquisar grupo"
        QString DicaPesquisa;   // "Nome ou código do grupo"
        std::vector<ColunaLista> Colunas;
        QString RodapeInicial; // before the first load
        QString RodapeVazio;   // empty list
        QString RodapeCheio;   // list with rows
        QString LinhaTeclas;   // "Ctrl+N  Ctrl+S  Ctrl+F  Esc"
        QString ModoInicial;   // "Grupo selecionado"
        QString ModoNovo;      // "Novo grupo"
        QString PrefixoEditando = QStringLiteral("Editando ");
        QString ModoSemSelecao; // shown when nothing is loaded (clients)
        QString BotaoNovo = QStringLiteral("Novo");
        QString Nota;                // under the editor
        bool ModoNoCabecalho = true; // else in the editor's action bar
        int LarguraListaFixa = 0;    // 0: half the body, 340..460
        bool DeleteNaListaExclui = false;
        bool F5Atualiza = false;
        bool CtrlFPesquisa = true;
        bool SemSelecaoQuandoVazia = false; // an empty list leaves the editor empty, not new
        // Save stays enabled without changes (clients), except while nothing is loaded.
        bool SalvarSempreAtivo = false;
        // Told when a delete is asked with nothing loaded; empty: the request is ignored.
        QString AvisoExcluirSemSelecao;
        // Shown over the read-only editor while nothing is loaded; empty: a sentence that
        // names the "new" button.
        QString DicaSemSelecao;
    };

    TelaCadastro(QWidget *pai, const QString &titulo, const QString &subtitulo, Textos textos);

    // Builds the list and the editor, then loads the list. Screens call it at the end of their
    // constructor, once their fields exist.
    void iniciar();

    QLineEdit *campoPesquisa() const { return FPesquisa; }
    QTableView *lista() const { return FLista; }
    ModeloLinhas *modelo() const { return FModelo; }
    QLabel *rodapeLista() const { return FRodape; }
    QLabel *linhaModo() const { return FModo; }
    QPushButton *botaoNovo() const { return FNovo; }
    QPushButton *botaoSalvar() const { return FSalvar; }
    QPushButton *botaoExcluir() const { return FExcluir; }
    QPushButton *botaoAtualizar() const { return FAtualizar; }
    QSplitter *divisor() const { return FDivisor; }
    QLabel *dicaSemSelecao() const { return FDicaSemSelecao; }

    // Nothing loaded and not in new mode: the editor is read-only until "Novo" or a row.
    bool semSelecao() const { return FID <= 0 && !FModoNovo; }

    int FID = 0;
    bool FModoNovo = false;
    bool FCarregando = false;
    bool FAlterado = false;

    // Actions, as the buttons and keys run them.
    void Novo();
    void Salvar();
    void Excluir();
    void AtualizarLista();
    void AbrirSelecionado();
    // What the search timer runs when it fires.
    void PesquisarAgora();

protected:
    // The editor's fields, placed right of the list.
    virtual QWidget *criarEditor(QWidget *pai) = 0;
    // Rows of the list for a trimmed filter (at most 300).
    virtual std::vector<QSqlRecord> pesquisar(const QString &filtro) = 0;
    // Fills the editor with the stored row (FCarregando is set meanwhile).
    virtual void carregarRegistro(const QSqlRecord &linhaLista) = 0;
    // Empties the editor into new mode (or the no-selection state when `novo` is false).
    virtual void limparEditor(bool novo) = 0;
    // Optional line under the editor (who changed the row last, and the like).
    virtual QWidget *criarRodapeEditor(QWidget *) { return nullptr; }
    // Validates, shows the problem, focuses the field. False stops the save.
    virtual bool validar() = 0;
    // Writes the editor under the transaction rule; answers the saved ID. Raises ErroDados.
    virtual int gravar() = 0;
    // Asks, deletes and answers whether the row is gone. Raises ErroDados for a failed delete.
    virtual bool apagar() = 0;
    virtual QString nomeEditado() const = 0;
    virtual QString mensagemSalvo() const = 0;
    virtual QString falhaSalvar() const = 0;  // "Não foi possível salvar o grupo."
    virtual QString falhaExcluir() const = 0; // "Não foi possível excluir o grupo."

    // Every user change of these widgets marks the editor as changed.
    void observar(QWidget *campo);
    // The fields Enter walks, in order, ending with the focus on "Salvar" (never pressing it);
    // without it, the observed fields in the order they were observed.
    void definirRotaEnter(const std::vector<QWidget *> &rota);
    // Tabbed editors: pages take the theme's colours like the rest of the editor.
    QTabWidget *criarAbas(QWidget *pai);
    // Validation warning that brings the field's tab to the front and focuses the field.
    bool recusar(QWidget *campo, const QString &mensagem);
    void atualizarEstado();
    // The discard question; true when the action may go on.
    bool podeDescartar();
    void recarregar(int idEscolhido);
    void selecionarLinha(int linha);
    int linhaAtual() const;

    bool podeFechar() override;
    void aplicarTema() override;
    bool tratarTecla(QWidget *origem, QKeyEvent *tecla) override;
    void showEvent(QShowEvent *evento) override;

private:
    void carregarLinha(int linha);
    void carregarId(int id);
    void carregar(const QSqlRecord &linhaLista);
    void excluir(bool pelaTecla);
    void mostrarPrimeiroOuNovo();

    void aplicarSomenteLeitura();

    Textos FTextos;
    std::vector<QWidget *> FCampos;
    QLabel *FDicaSemSelecao = nullptr;
    QLineEdit *FPesquisa = nullptr;
    QTableView *FLista = nullptr;
    ModeloLinhas *FModelo = nullptr;
    QLabel *FRodape = nullptr;
    QLabel *FModo = nullptr;
    QPushButton *FNovo = nullptr;
    QPushButton *FSalvar = nullptr;
    QPushButton *FExcluir = nullptr;
    QPushButton *FAtualizar = nullptr;
    QSplitter *FDivisor = nullptr;
    QTimer *FTemporizador = nullptr;
};

} // namespace app
