#pragma once

#include "app/TelaCadastro.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace data {
class TLogon;
}

namespace registros {

struct TCliente;

// The client registry: who goods leave to, with contacts, birthday and a block flag.
class TFormCliente : public app::TelaCadastro
{
    Q_OBJECT
public:
    // Raises ErroDados when the data module's connection does not exist.
    explicit TFormCliente(data::TLogon *logon, QWidget *pai = nullptr);

    QTabWidget *Abas = nullptr;
    QWidget *AbaDados = nullptr;
    QWidget *AbaContato = nullptr;
    QLineEdit *EditCodigo = nullptr;
    QLineEdit *EditNome = nullptr;
    QLineEdit *EditCnpj = nullptr;
    QLineEdit *EditEstadual = nullptr;
    QLineEdit *EditNascimento = nullptr;
    QComboBox *ComboProfissional = nullptr;
    QCheckBox *CheckBloqueado = nullptr;
    QLineEdit *EditFone = nullptr;
    QLineEdit *EditCelular = nullptr;
    QLineEdit *EditFoneAdicional = nullptr;
    QLineEdit *EditEmail = nullptr;
    QLineEdit *EditEndereco = nullptr;
    QLineEdit *EditCidade = nullptr;
    QLineEdit *EditUF = nullptr;
    QLineEdit *EditCep = nullptr;
    QLabel *LabelOperador = nullptr;
    QLabel *LabelUltimoAtendimento = nullptr;

protected:
    QWidget *criarEditor(QWidget *pai) override;
    QWidget *criarRodapeEditor(QWidget *pai) override;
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
    TCliente cliente() const;

    data::TLogon *FLogon;
};

} // namespace registros
