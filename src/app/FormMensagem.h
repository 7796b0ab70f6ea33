#pragma once

#include "app/TelaBase.h"

class QPlainTextEdit;

namespace app {

enum class TTipoMensagemVisual { tmInformacao, tmAlerta, tmConfirmacao, tmSucesso };

// The system message dialog. Enter answers "S"; Esc, the "X" or closing answer "S" when there
// is one button and "N" for a yes/no question; only the first answer counts.
class TFormMensagem : public TelaBase
{
    Q_OBJECT
public:
    TFormMensagem(const QString &titulo, const QString &texto, const QString &tipo,
                  const QString &destaque = QString(), QWidget *pai = nullptr);

    static TTipoMensagemVisual EscolherVisual(const QString &titulo, const QString &destaque,
                                              bool somenteOk);
    static QString LimparTexto(const QString &texto);
    static QString Glifo(TTipoMensagemVisual visual);

    QString resposta() const { return FResposta; }
    TTipoMensagemVisual visual() const { return FTipoVisual; }
    QPushButton *botaoPrimeiro() const { return FPrimeiro; }
    QPushButton *botaoSegundo() const { return FSegundo; }
    QPlainTextEdit *memo() const { return FMemo; }
    bool barraDeRolagem() const;

protected:
    bool tratarTecla(QWidget *origem, QKeyEvent *tecla) override;
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void responder(const QString &resposta, bool aceitar);
    void ajustarAltura();

    bool FSomenteOk;
    TTipoMensagemVisual FTipoVisual;
    bool FRespostaDefinida = false;
    QString FResposta;
    QPlainTextEdit *FMemo;
    QPushButton *FPrimeiro;
    QPushButton *FSegundo;
    QWidget *FIcone;
    int FAlturaMemo = 64;
    bool FRolagem = false;
};

} // namespace app
