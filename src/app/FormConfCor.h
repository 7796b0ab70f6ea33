#pragma once

#include "app/TelaBase.h"

#include <vector>

class QComboBox;
class QFrame;
class QLabel;

namespace data {
class TLogon;
}

namespace app {

// Appearance: one main colour (from the palette or the colour dialog) and the ribbon accent,
// previewed before they are saved.
class TFormConfCor : public TelaBase
{
    Q_OBJECT
public:
    // Raises ErroDados when the data module's connection does not exist.
    explicit TFormConfCor(data::TLogon *logon, QWidget *pai = nullptr);

    int corSelecionada() const { return FCorSelecionada; }
    bool alterado() const { return FAlterado; }
    QComboBox *listaDestaque() const { return FDestaque; }
    QLabel *rotuloValor() const { return FValor; }
    QPushButton *botaoSalvar() const { return FSalvar; }
    QPushButton *botaoOutraCor() const { return FOutraCor; }

    void escolherPaleta(int posicao);
    // "#006994  •  RGB(0, 105, 148)"
    static QString TextoValorCor(int cor);

public slots:
    void EscolherOutraCor();
    void AplicarESalvar();

protected:
    bool podeFechar() override;
    void aplicarTema() override;

private:
    void definirCor(int cor);
    void atualizarPrevia();

    data::TLogon *FLogon;
    int FCorSelecionada;
    bool FAlterado = false;
    QComboBox *FDestaque;
    QLabel *FValor;
    QPushButton *FSalvar;
    QPushButton *FOutraCor;
    std::vector<QFrame *> FCartoes;
    QFrame *FMiniCabecalho;
    QFrame *FMiniCorpo;
    QFrame *FMiniCartao;
    QPushButton *FMiniBotao;
    QFrame *FAmostra;
};

} // namespace app
