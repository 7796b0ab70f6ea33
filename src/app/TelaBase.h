#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace app {

// The frame every screen of the program shares: a borderless rounded window in the theme's
// colours with a header band (title, subtitle, close "X"), a card for the screen's own fields
// and an action band with a hint and the buttons. The window sees keys before its fields do:
// Esc asks to close, Ctrl+Enter presses the default button and, when enabled, Enter moves to
// the next field. Screens add their fields to corpo() and their buttons with adicionarBotao().
class TelaBase : public QDialog
{
    Q_OBJECT
public:
    explicit TelaBase(QWidget *pai, const QString &titulo, const QString &subtitulo = QString());
    ~TelaBase() override;

    QWidget *corpo() const { return FCorpo; }
    QPushButton *adicionarBotao(const QString &texto, bool padrao = false, bool cancelar = false);
    void definirDica(const QString &dica);
    void definirSubtitulo(const QString &subtitulo);
    void definirEnterComoTab(bool ativo) { FEnterComoTab = ativo; }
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

private:
    void ajustarAreaDeTrabalho();

    QFrame *FCabecalho;
    QLabel *FTitulo;
    QLabel *FSubtitulo;
    QPushButton *FFechar;
    QWidget *FCorpo;
    QFrame *FAcoes;
    QLabel *FDica;
    QHBoxLayout *FBotoes;
    QPushButton *FBotaoPadrao = nullptr;
    QPushButton *FBotaoCancelar = nullptr;
    bool FEnterComoTab = false;
    int FRaio = 20;
    bool FComBorda = true;
    bool FArrastando = false;
    QPoint FInicioArraste;
    // The window that had the keyboard when this one opened; it gets it back on close.
    QPointer<QWidget> FJanelaAnterior;
};

// Colours of the theme as style sheet text.
QString CssCor(int corWindows);

} // namespace app
