#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

namespace data {
class TLogon;
}
namespace app {
class TImagemCentral;
}

namespace shell {

class TRibbon;
class TPainelAlertas;
struct ComandoRibbon;

// The main window: creates the data module, cleans and upgrades the database, loads the theme,
// runs the login and then offers the ribbon's commands until it is closed.
class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    // The login of the creation: fills the session's user or leaves it empty.
    using Login = std::function<void(TForm1 &)>;

    TForm1();
    ~TForm1() override;

    // Runs the creation steps. False when the program must end (an error already shown, the
    // login abandoned or the first start cancelled).
    bool Criar();

    void definirLogin(Login login) { FLogin = std::move(login); }
    data::TLogon *Logon() const { return FLogon.get(); }

    QLabel *painelTeclado() const { return FPainelTeclado; }
    QLabel *painelOperador() const { return FPainelOperador; }
    QPlainTextEdit *painelAviso() const { return FAviso; }
    app::TImagemCentral *imagemCentral() const { return FImagem; }
    TRibbon *ribbon() const { return FRibbon; }
    TPainelAlertas *painelAlertas() const { return FPainelAlertas; }

    // Runs a ribbon command: its gate, then its screen.
    void ExecutarComando(const ComandoRibbon &comando);
    // Paints the background and the ribbon with the session's theme, at once.
    void aplicarTema();
    // Colours the ribbon with the session's accent.
    void aplicarDestaqueMenu();
    void definirImagemCentral(const QPixmap &imagem);
    // Computes the alerts again, shows their count on the ribbon and, when asked or when there
    // are any, the panel.
    void AtualizarAlertas(bool mostrar);
    // Opens the product of an alert line, through the product screen's gate.
    void AbrirProdutoDoAlerta(const QString &codigo);
    // "Trocar usuário" (Ctrl+L): closes the open screens (each may refuse, asking about typed
    // data), then runs the login; the audit log records the switch and the ribbon follows the
    // new user's access bits. Abandoning the login ends the program, as at start-up.
    void TrocarUsuario();
    // Greys the commands whose bit the logged-in user lacks (they ask for an authorization).
    void aplicarAcessosRibbon();

    // True when a date written with the short format has the dd/mm/yy shape.
    static bool FormatoDataCurtaValido(const QString &dataFormatada);
    static QString TextoPainelOperador();

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool prepararBancoLocal();
    void atualizarPainelTeclado();
    void abrirCalendario();
    void abrirCalculadora();
    // Runs a screen of the ribbon or of the panel; a switch of user asked for meanwhile runs
    // once every screen has closed.
    void executarTela(const std::function<void()> &abrir);
    void executarTroca();

    std::unique_ptr<data::TLogon> FLogon;
    Login FLogin;
    bool FCriada = false;
    bool FInsercao = true;
    const QEvent *FUltimaTecla = nullptr;
    quint64 FUltimoInstante = 0;
    TRibbon *FRibbon;
    app::TImagemCentral *FImagem;
    QPlainTextEdit *FAviso;
    QLabel *FPainelTeclado;
    QLabel *FPainelOperador;
    TPainelAlertas *FPainelAlertas;
    int FTelasAbertas = 0;
    bool FTrocaPendente = false;
};

} // namespace shell
