#pragma once

#include "app/TelaCadastro.h"
#include "registries/DadosPessoas.h"

#include <optional>

class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QTabWidget;

namespace data {
class TLogon;
}

namespace registros {

// What the client and supplier screens share: the tabs with their notes, the identity,
// document and address fields, the footer of who changed the row last, the question about a
// doubtful CPF/CNPJ, and the filling and reading of those fields. A screen adds its own
// fields and its data operations.
class TelaPessoa : public app::TelaCadastro
{
    Q_OBJECT
public:
    // How the shared fields differ between the registries.
    struct Formato
    {
        QString Tabela; // whose column sizes the fields follow
        QString RotuloNome;
        QString RotuloDocumento;
        QString RotuloEstadual;
        int TamanhoDocumento = 18;
        int TamanhoEndereco = 40;
        bool DocumentosMaiusculos = false; // CPF/CNPJ and state registration
    };

    QTabWidget *Abas = nullptr;
    QLineEdit *EditCodigo = nullptr;
    QLineEdit *EditNome = nullptr;
    QLineEdit *EditCnpj = nullptr;
    QLineEdit *EditEstadual = nullptr;
    QLineEdit *EditEndereco = nullptr;
    QLineEdit *EditCidade = nullptr;
    QLineEdit *EditUF = nullptr;
    QLineEdit *EditCep = nullptr;
    QLineEdit *EditFone = nullptr;
    QLabel *LabelOperador = nullptr;

protected:
    // Raises ErroDados when the data module's connection does not exist.
    TelaPessoa(data::TLogon *logon, QWidget *pai, const QString &titulo, const QString &subtitulo,
               Textos textos, Formato formato);

    // A page of Abas (made by criarAbas first): a form of fields above a note. Answers the form
    // to add rows to.
    QFormLayout *criarAba(const QString &titulo, const QString &nota, QWidget *&pagina);
    // Code, name, CPF/CNPJ and state registration rows.
    void criarIdentidade(QWidget *pagina, QFormLayout *campos);
    // Address, city, UF and CEP rows.
    void criarEndereco(QWidget *pagina, QFormLayout *campos);
    // The main phone's row.
    void criarFone(QWidget *pagina, QFormLayout *campos);
    // A footer block: a small title over a bold value.
    QLabel *blocoRodape(QWidget *rodape, QHBoxLayout *linha, const QString &titulo);
    // The footer with the operator block; further blocks go into `linha`.
    QWidget *criarRodapeOperador(QWidget *pai, const QString &titulo, QHBoxLayout *&linha);

    // Fills the shared fields from a stored row (the phone is the screen's).
    void mostrarPessoa(const QSqlRecord &registro);
    // Empties the shared fields, names the logged-in user as operator and shows the first tab.
    void limparPessoa();
    void lerPessoa(TPessoa &pessoa) const;
    // Tells a validation problem on its field's tab; false when there was one.
    bool aceitar(const std::optional<ProblemaPessoa> &problema);
    virtual QWidget *campoDe(CampoPessoa campo) const;
    // Every field takes its column's size in the connected database; `outros` are the
    // screen's own fields. Called once all fields exist.
    void limitarCampos(std::initializer_list<std::pair<const char *, QLineEdit *>> outros);
    // A CPF/CNPJ changed into one that is neither asks before it is stored; true when the save
    // may go on.
    bool confirmarDocumento();

    static QString texto(const QSqlRecord &registro, const char *coluna);

    QString nomeEditado() const override;

    data::TLogon *FLogon;

private:
    Formato FFormato;
    QString FDocumentoLido;
};

} // namespace registros
