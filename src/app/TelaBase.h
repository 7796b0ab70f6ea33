#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <vector>

class QAbstractButton;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace app {

// What Enter does in one field of a screen. A screen declares one row per field that Enter
// serves, in the order Enter walks them:
//   definirRotasEnter({Avancar(EditNota, conferirNota), Avancar(EditData, conferirData),
//                      SemEnter(EditPedido), Acionar(EditVenda, BotaoAdicionar, conferirLinha)});
struct RotaEnter
{
    enum class Acao {
        Avancar, // to `Alvo`, or else to the next row of the table that can take the focus
                 // (rows where Enter does nothing are reached by Tab only)
        Nada,    // Enter is swallowed
        Acionar, // clicks the button `Alvo` (when it is enabled)
    };
    QWidget *Campo = nullptr;
    Acao Tipo = Acao::Avancar;
    QWidget *Alvo = nullptr;
    // Runs before Enter acts (a look-up, a number or date check); false keeps the focus in the
    // field, and the check has already told the user why.
    std::function<bool()> Conferir;
};

inline RotaEnter Avancar(QWidget *campo, std::function<bool()> conferir = {})
{
    return {campo, RotaEnter::Acao::Avancar, nullptr, std::move(conferir)};
}
inline RotaEnter AvancarPara(QWidget *campo, QWidget *alvo, std::function<bool()> conferir = {})
{
    return {campo, RotaEnter::Acao::Avancar, alvo, std::move(conferir)};
}
inline RotaEnter SemEnter(QWidget *campo)
{
    return {campo, RotaEnter::Acao::Nada, nullptr, {}};
}
RotaEnter Acionar(QWidget *campo, QAbstractButton *botao, std::function<bool()> conferir = {});

// The frame every screen of the program shares: a borderless rounded window in the theme's
// colours with a header band (title, subtitle, close "X"), a card for the screen's own fields
// and an action band with a hint and the buttons. The window sees keys before its fields do:
// Esc asks to close, Ctrl+Enter presses the default button, and Enter follows the screen's
// routes (definirRotasEnter) or, on screens that declare none, moves to the next field when
// enter-as-tab is on. A routed Enter is used up: no default button fires behind a field and no
// list acts on it. Screens add their fields to corpo() and their buttons with adicionarBotao().
class TelaBase : public QDialog
{
    Q_OBJECT
public:
    explicit TelaBase(QWidget *pai, const QString &titulo, const QString &subtitulo = QString());
    ~TelaBase() override;

    QWidget *corpo() const { return FCorpo; }
    QPushButton *adicionarBotao(const QString &texto, bool padrao = false, bool cancelar = false);
    void definirDica(const QString &dica);
    // The status line of the action band: what the last action did ("Nota 123 lançada: ...").
    void definirSituacao(const QString &texto);
    QString situacao() const;
    void definirSubtitulo(const QString &subtitulo);
    void definirEnterComoTab(bool ativo) { FEnterComoTab = ativo; }
    // Once declared, every Enter of the screen is the table's: a field without a row gets
    // enter-as-tab when that is on and nothing otherwise; a focused button is pressed.
    void definirRotasEnter(std::vector<RotaEnter> rotas) { FRotas = std::move(rotas); }
    const std::vector<RotaEnter> &rotasEnter() const { return FRotas; }
    void definirArredondamento(int raio, bool comBorda);
    void definirFecharVisivel(bool visivel);
    // A widget shown left of the title (the message dialog's round icon).
    void definirIconeCabecalho(QWidget *icone);
    // A widget shown right of the title, before the close button.
    void adicionarAoCabecalho(QWidget *widget);
    void definirBandaAcoesVisivel(bool visivel);

    QLabel *rotuloTitulo() const { return FTitulo; }
    QLabel *rotuloSubtitulo() const { return FSubtitulo; }
    QPushButton *botaoPadrao() const { return FBotaoPadrao; }

public slots:
    void reject() override;

protected:
    // Asked before the screen closes by Esc, the "X" or a cancel button.
    virtual bool podeFechar() { return true; }
    // Paints the theme; screens that own more panels extend it.
    virtual void aplicarTema();
    void aplicarCores(int corBorda, int corFundo, int corTitulo);

    void showEvent(QShowEvent *evento) override;
    void hideEvent(QHideEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // Keys reach the window before its fields; true when the key was used up.
    virtual bool tratarTecla(QWidget *origem, QKeyEvent *tecla);
    QFrame *cabecalho() const { return FCabecalho; }
    QFrame *bandaAcoes() const { return FAcoes; }
    // Runs `acao` when the user leaves `campo` after typing in it (editingFinished). Never while
    // the screen is being destroyed: Qt takes the focus from a field as the window's children
    // go, after the screen's own members are gone, and `acao` would run on what is left of it.
    void aoSairDoCampo(QLineEdit *campo, std::function<void()> acao);

private:
    void ajustarAreaDeTrabalho();
    const RotaEnter *rotaDe(QWidget *w) const;
    bool seguirRota(const RotaEnter &rota);

    QFrame *FCabecalho;
    QLabel *FTitulo;
    QLabel *FSubtitulo;
    QPushButton *FFechar;
    QWidget *FCorpo;
    QFrame *FAcoes;
    QLabel *FDica;
    QLabel *FSituacao;
    QHBoxLayout *FBotoes;
    QPushButton *FBotaoPadrao = nullptr;
    QPushButton *FBotaoCancelar = nullptr;
    bool FEnterComoTab = false;
    std::vector<RotaEnter> FRotas;
    int FRaio = 20;
    bool FComBorda = true;
    bool FArrastando = false;
    QPoint FInicioArraste;
    // The window that had the keyboard when this one opened; it gets it back on close.
    QPointer<QWidget> FJanelaAnterior;
    // Receiver of aoSairDoCampo's connections: destroyed with the members, before the
    // children, which takes the connections with it.
    QObject FCamposVivos;
};

// Colours of the theme as style sheet text.
QString CssCor(int corWindows);

} // namespace app
