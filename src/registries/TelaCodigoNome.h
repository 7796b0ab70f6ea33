#pragma once

#include "app/TelaCadastro.h"

class QLineEdit;

namespace data {
class TLogon;
}

namespace registros {

// A registry of a numeric code and a name of at most 20 characters (groups, cost centres):
// renumbering, the in-use refusal before a delete and their messages are the same for both.
class TelaCodigoNome : public app::TelaCadastro
{
    Q_OBJECT
public:
    // Texts that differ between the registries.
    struct Mensagens
    {
        QString RotuloNome;        // "Nome do grupo *"
        QString CodigoEmUso;       // the code belongs to another row
        QString InformeNome;       // empty name
        QString EmUso;             // refused delete
        QString ConfirmarExclusao; // delete question
        QString Salvo;
        QString FalhaSalvar;
        QString FalhaExcluir;
        QString Tabela;     // "TIPOS"
        QString ColunaNome; // "NOME"
    };

    QLineEdit *EditCodigo = nullptr;
    QLineEdit *EditNome = nullptr;
    int FCodigoOriginal = 0;

protected:
    // Raises ErroDados when the data module's connection does not exist.
    TelaCodigoNome(data::TLogon *logon, QWidget *pai, const QString &titulo,
                   const QString &subtitulo, Textos textos, Mensagens mensagens);

    // The registry's own data operations.
    virtual int proximoCodigo() = 0;
    virtual bool codigoExiste(int codigo, int exceto) = 0;
    virtual bool emUso(int codigo) = 0;
    virtual int salvarRegistro(int id, int codigo, int codigoOriginal, const QString &nome) = 0;
    virtual void excluirRegistro(int id) = 0;

    // Shows a stored row.
    void mostrar(int id, int codigo, const QString &nome);

    QWidget *criarEditor(QWidget *pai) override;
    void limparEditor(bool novo) override;
    bool validar() override;
    int gravar() override;
    bool apagar() override;
    QString nomeEditado() const override;
    QString mensagemSalvo() const override { return FMensagens.Salvo; }
    QString falhaSalvar() const override { return FMensagens.FalhaSalvar; }
    QString falhaExcluir() const override { return FMensagens.FalhaExcluir; }

    data::TLogon *FLogon;

private:
    Mensagens FMensagens;
};

} // namespace registros
