#pragma once

#include "app/TelaCadastro.h"

#include <array>

class QCheckBox;
class QLineEdit;

namespace data {
class TLogon;
}

namespace acesso {

// User maintenance: names, passwords (stored only as hashes), the master flag and the seven
// access bits. The password field starts empty for a stored user; left empty, the stored
// password is kept.
class TFormManSen : public app::TelaCadastro
{
    Q_OBJECT
public:
    // Raises ErroDados when the data module's connection does not exist.
    explicit TFormManSen(data::TLogon *logon, QWidget *pai = nullptr);

    QLineEdit *EditNome = nullptr;
    QLineEdit *EditSenha = nullptr;
    QCheckBox *chkMaster = nullptr;
    QCheckBox *chkProdutos = nullptr;
    QCheckBox *chkEstoque = nullptr;
    QCheckBox *chkBalanco = nullptr;
    QCheckBox *chkFicha = nullptr;
    QCheckBox *chkCadastros = nullptr;
    QCheckBox *chkKits = nullptr;
    QCheckBox *chkCompras = nullptr;

    bool FMasterOriginal = false;

    // The mask of the seven boxes.
    int Permissoes() const;

protected:
    QWidget *criarEditor(QWidget *pai) override;
    std::vector<QSqlRecord> pesquisar(const QString &filtro) override;
    void carregarRegistro(const QSqlRecord &linhaLista) override;
    void limparEditor(bool novo) override;
    bool validar() override;
    int gravar() override;
    bool apagar() override;
    QString nomeEditado() const override;
    QString mensagemSalvo() const override;
    QString falhaSalvar() const override;
    QString falhaExcluir() const override;

private:
    bool validarNoBanco();
    std::array<QCheckBox *, 7> caixas() const;

    data::TLogon *FLogon;
    // The stored user has a password hash; an empty field then keeps it.
    bool FTemSenha = false;
};

} // namespace acesso
