#pragma once

#include "app/TelaCadastro.h"

class QLineEdit;
class QTabWidget;

namespace data {
class TLogon;
}

namespace registros {

struct TFornecedor;

// The supplier registry: firms goods are bought from, with documents, address and phones.
class TFormForne : public app::TelaCadastro
{
    Q_OBJECT
public:
    // Raises ErroDados when the data module's connection does not exist.
    explicit TFormForne(data::TLogon *logon, QWidget *pai = nullptr);

    QTabWidget *Abas = nullptr;
    QWidget *AbaDados = nullptr;
    QWidget *AbaTelefones = nullptr;
    QLineEdit *EditCodigo = nullptr;
    QLineEdit *EditNome = nullptr;
    QLineEdit *EditCnpj = nullptr;
    QLineEdit *EditEstadual = nullptr;
    QLineEdit *EditEndereco = nullptr;
    QLineEdit *EditCidade = nullptr;
    QLineEdit *EditUF = nullptr;
    QLineEdit *EditCep = nullptr;
    QLineEdit *EditFone = nullptr;
    QLineEdit *EditFax = nullptr;
    QLineEdit *EditContato = nullptr;
    QLabel *LabelOperador = nullptr;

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
    TFornecedor fornecedor() const;

    data::TLogon *FLogon;
};

} // namespace registros
