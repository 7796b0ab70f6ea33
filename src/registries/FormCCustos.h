#pragma once

#include "app/TelaCadastro.h"

class QLineEdit;

namespace data {
class TLogon;
}

namespace registros {

// Cost centres: the expense accounts stock exits can be charged to.
class TFormCCustos : public app::TelaCadastro
{
    Q_OBJECT
public:
    // Raises ErroDados when the data module's connection does not exist.
    explicit TFormCCustos(data::TLogon *logon, QWidget *pai = nullptr);
    ~TFormCCustos() override;

    QLineEdit *EditCodigo = nullptr;
    QLineEdit *EditNome = nullptr;
    int FCodigoOriginal = 0;

protected:
    QWidget *criarEditor(QWidget *pai) override;
    std::vector<QSqlRecord> pesquisar(const QString &filtro) override;
    void carregarRegistro(const QSqlRecord &linhaLista) override;
    void limparEditor(bool novo) override;
    bool validar() override;
    int gravar() override;
    bool apagar() override;
    QString nomeEditado() const override;
    QString mensagemSalvo() const override { return QStringLiteral("Centro de custo salvo com sucesso."); }
    QString falhaSalvar() const override { return QStringLiteral("Não foi possível salvar o centro de custo."); }
    QString falhaExcluir() const override { return QStringLiteral("Não foi possível excluir o centro de custo."); }

private:
    data::TLogon *FLogon;
};

} // namespace registros
