#pragma once

#include "registries/TelaPessoa.h"

namespace registros {

struct TFornecedor;

// The supplier registry: firms goods are bought from, with documents, address and phones.
class TFormForne : public TelaPessoa
{
    Q_OBJECT
public:
    // Raises ErroDados when the data module's connection does not exist.
    explicit TFormForne(data::TLogon *logon, QWidget *pai = nullptr);

    QWidget *AbaDados = nullptr;
    QWidget *AbaTelefones = nullptr;
    QLineEdit *EditFax = nullptr;
    QLineEdit *EditContato = nullptr;

protected:
    QWidget *criarEditor(QWidget *pai) override;
    QWidget *criarRodapeEditor(QWidget *pai) override;
    std::vector<QSqlRecord> pesquisar(const QString &filtro) override;
    void carregarRegistro(const QSqlRecord &linhaLista) override;
    void limparEditor(bool novo) override;
    bool validar() override;
    int gravar() override;
    bool apagar() override;
    QString mensagemSalvo() const override;
    QString falhaSalvar() const override;
    QString falhaExcluir() const override;

private:
    TFornecedor fornecedor() const;
};

} // namespace registros
