#pragma once

#include "registries/TelaPessoa.h"

class QCheckBox;
class QComboBox;

namespace registros {

struct TCliente;

// The client registry: who goods leave to, with contacts, birthday and a block flag.
class TFormCliente : public TelaPessoa
{
    Q_OBJECT
public:
    // Raises ErroDados when the data module's connection does not exist.
    explicit TFormCliente(data::TLogon *logon, QWidget *pai = nullptr);

    QWidget *AbaDados = nullptr;
    QWidget *AbaContato = nullptr;
    QLineEdit *EditNascimento = nullptr;
    QComboBox *ComboProfissional = nullptr;
    QCheckBox *CheckBloqueado = nullptr;
    QLineEdit *EditCelular = nullptr;
    QLineEdit *EditFoneAdicional = nullptr;
    QLineEdit *EditEmail = nullptr;
    QLabel *LabelUltimoAtendimento = nullptr;

protected:
    QWidget *criarEditor(QWidget *pai) override;
    QWidget *criarRodapeEditor(QWidget *pai) override;
    std::vector<QSqlRecord> pesquisar(const QString &filtro) override;
    void carregarRegistro(const QSqlRecord &linhaLista) override;
    void limparEditor(bool novo) override;
    QWidget *campoDe(CampoPessoa campo) const override;
    bool validar() override;
    int gravar() override;
    bool apagar() override;
    QString mensagemSalvo() const override;
    QString falhaSalvar() const override;
    QString falhaExcluir() const override;

private:
    TCliente cliente() const;
};

} // namespace registros
