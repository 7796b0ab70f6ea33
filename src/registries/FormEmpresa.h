#pragma once

#include "app/TelaBase.h"
#include "data/Sessao.h"

class QLabel;
class QLineEdit;

namespace data {
class TLogon;
}

namespace registros {

// The identity of the business printed on reports and labels. Name, address, city and state
// come with the company row and are shown, not edited; they can be typed only while the
// database holds no company name yet. CNPJ and state registration are edited here.
class TFormEmpresa : public app::TelaBase
{
    Q_OBJECT
public:
    // Raises ErroDados when the data module's connection does not exist.
    explicit TFormEmpresa(data::TLogon *logon, QWidget *pai = nullptr);

    QLineEdit *EditNome = nullptr;
    QLineEdit *EditEndereco = nullptr;
    QLineEdit *EditCidade = nullptr;
    QLineEdit *EditUF = nullptr;
    QLineEdit *EditCnpj = nullptr;
    QLineEdit *EditIEstadual = nullptr;
    QLineEdit *EditDiasValidade = nullptr;
    QLabel *LinhaModo = nullptr;
    QPushButton *BotaoSalvar = nullptr;
    QPushButton *BotaoRecarregar = nullptr;

    bool FCarregando = false;
    bool FAlterado = false;

    // True when the data were stored.
    bool Salvar();
    void Recarregar();

protected:
    bool podeFechar() override;
    bool tratarTecla(QWidget *origem, QKeyEvent *tecla) override;

private:
    void carregar();
    void mostrar(const data::TDadosEmpresa &dados);
    void alterou();
    void atualizarEstado();
    data::TDadosEmpresa dadosDaTela() const;
    // The Yes/No/Cancel question before unsaved changes are left; true when leaving may go on.
    bool podeSair();

    data::TLogon *FLogon;
    // The identity as read, written back as it was (the fields show it in lower case).
    data::TDadosEmpresa FLida;
    bool FIdentidadeEditavel = false;
};

} // namespace registros
