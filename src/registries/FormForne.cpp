/*
 * Gives the shared person screen (TelaPessoa) the supplier's list texts and field layout, and
 * fills in the parts that are specific to suppliers. The two static builders are passed to the
 * base constructor, and the constructor then calls iniciar(). The overrides build the two editor
 * tabs, search, load, clear, validate, write and delete one supplier through the Dados functions,
 * all over the same FLogon. fornecedor() is where the edited fields become a TFornecedor, and both
 * validar() and gravar() use it, so both see the same values.
 */
#include "registries/FormForne.h"

#include "app/Mascara.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "platform/Dialogos.h"
#include "registries/Campos.h"
#include "registries/DadosFornecedores.h"
#include "registries/DadosTipos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>

namespace registros {

// The code column carries the "000000" mask, the same mask limparEditor uses to format the
// proposed code, so a proposed code and a listed code look alike.
static app::TelaCadastro::Textos textosFornecedores()
{
    app::TelaCadastro::Textos t;
    t.RotuloPesquisa = QStringLiteral("Pesquisar fornecedor");
    t.DicaPesquisa = QStringLiteral("Nome, código, documento, cidade ou telefone");
    t.Colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CÓD."), QStringLiteral("000000")},
                 {QStringLiteral("NOME"), QStringLiteral("FORNECEDOR"), QString()},
                 {QStringLiteral("CIDADE"), QStringLiteral("CIDADE"), QString()}};
    t.RodapeInicial = QStringLiteral("Nenhum fornecedor carregado.");
    t.RodapeVazio = QStringLiteral("Nenhum fornecedor encontrado.");
    t.RodapeCheio = QStringLiteral("Duplo clique ou Enter para abrir o fornecedor selecionado.");
    t.LinhaTeclas = QStringLiteral("Novo: Ctrl+N  |  Salvar: Ctrl+S  |  Pesquisar: Ctrl+F");
    t.ModoInicial = QStringLiteral("Fornecedor selecionado");
    t.ModoNovo = QStringLiteral("Novo fornecedor");
    t.ModoNoCabecalho = false;
    t.LarguraListaFixa = 320;
    return t;
}

// The supplier layout stores into the FORNECEDOR table, with a document field of up to 20
// characters and an address field of up to 40.
static TelaPessoa::Formato formatoFornecedores()
{
    TelaPessoa::Formato f;
    f.Tabela = QStringLiteral("FORNECEDOR");
    f.RotuloNome = QStringLiteral("Razão social / nome *");
    f.RotuloDocumento = QStringLiteral("CNPJ/CPF");
    f.RotuloEstadual = QStringLiteral("Inscrição estadual / RG");
    f.TamanhoDocumento = 20;
    f.TamanhoEndereco = 40;
    return f;
}

TFormForne::TFormForne(data::TLogon *logon, QWidget *pai)
    : TelaPessoa(logon, pai, QStringLiteral("Cadastro de fornecedores"),
                 QStringLiteral("Empresas, distribuidores, contatos e dados comerciais em "
                                "um só lugar"),
                 textosFornecedores(), formatoFornecedores())
{
    setObjectName(QStringLiteral("TFormForne"));
    iniciar();
}

QWidget *TFormForne::criarEditor(QWidget *pai)
{
    Abas = criarAbas(pai);
    QFormLayout *fd = criarAba(QStringLiteral("Dados principais"),
                               QStringLiteral("Campos com * são obrigatórios. O código é sugerido "
                                              "automaticamente e pode ser alterado antes de "
                                              "salvar."),
                               AbaDados);
    // The identity fields go first on the data tab, and SomenteDigitos then restricts the code
    // field created there to digits, which is what lets fornecedor() read it as an integer.
    criarIdentidade(AbaDados, fd);
    SomenteDigitos(EditCodigo);
    observar(EditCodigo);
    criarEndereco(AbaDados, fd);

    QFormLayout *ft = criarAba(QStringLiteral("Telefones"),
                               QStringLiteral("Mantenha os telefones atualizados para agilizar "
                                              "pedidos e cotações com o fornecedor."),
                               AbaTelefones);
    criarFone(AbaTelefones, ft);
    // Both extra phone fields start at 18 characters; only EditFax is then limited by its column.
    EditFax = CriarCampo(AbaTelefones, 18);
    EditContato = CriarCampo(AbaTelefones, 18);
    ft->addRow(QStringLiteral("Celular / adicional"), EditFax);
    ft->addRow(QStringLiteral("Observação"), EditContato);
    observar(EditFax);
    observar(EditContato);
    // "Observação" keeps its own 18 characters, shorter than CONTATO.
    limitarCampos({{"FAX", EditFax}});
    // Enter walks both tabs in this order, from the code on the data tab to the note on the phones
    // tab.
    definirRotaEnter({EditCodigo, EditNome, EditCnpj, EditEstadual, EditEndereco, EditCidade,
                      EditUF, EditCep, EditFone, EditFax, EditContato});
    return Abas;
}

QWidget *TFormForne::criarRodapeEditor(QWidget *pai)
{
    QHBoxLayout *linha = nullptr;
    // The layout returned through `linha` is not used here; only the footer widget is returned.
    return criarRodapeOperador(pai, QStringLiteral("ÚLTIMA ALTERAÇÃO REALIZADA POR"), linha);
}

std::vector<QSqlRecord> TFormForne::pesquisar(const QString &filtro)
{
    return PesquisarFornecedores(*FLogon, filtro);
}

void TFormForne::carregarRegistro(const QSqlRecord &linhaLista)
{
    // The full supplier is read again by the ID column of the list row, not taken from the list. A
    // row that no longer exists raises ErroDados with a message the user can read, and the editor
    // is left unchanged.
    const auto r = CarregarFornecedor(*FLogon, linhaLista.value(QStringLiteral("ID")).toInt());
    if (!r)
        throw data::ErroDados(QStringLiteral("O fornecedor selecionado não foi encontrado."));
    // mostrarPessoa fills the shared identity and address fields, and the three phone columns are
    // set after it.
    mostrarPessoa(*r);
    EditFone->setText(texto(*r, "FONE"));
    EditFax->setText(texto(*r, "FAX"));
    EditContato->setText(texto(*r, "CONTATO"));
}

void TFormForne::limparEditor(bool)
{
    // Suppliers have no empty state: clearing always starts a new one.
    limparPessoa();
    EditFax->clear();
    EditContato->clear();
    // A new supplier gets the next free code at once, formatted with the list's six-digit mask;
    // the user may still change it before saving.
    EditCodigo->setText(
        app::FormatarMascara(ProximoCodigoFornecedor(*FLogon), QStringLiteral("000000")));
    EditNome->setFocus();
}

TFornecedor TFormForne::fornecedor() const
{
    TFornecedor f;
    lerPessoa(f);
    // An empty or non-numeric code becomes 0, which validar() does not check for being taken.
    f.Codigo = InteiroDe(EditCodigo->text()).value_or(0);
    f.Fax = EditFax->text();
    f.Contato = EditContato->text();
    return f;
}

bool TFormForne::validar()
{
    const TFornecedor f = fornecedor();
    // The current record's own FID is excluded from the check, so saving a supplier without
    // changing its code is not reported as a clash; a code of 0 skips the query.
    const bool ocupado = f.Codigo > 0 && CodigoFornecedorExiste(*FLogon, f.Codigo, FID);
    // The document confirmation is asked only after ValidarFornecedor's result has been accepted,
    // because && stops at the first false.
    return aceitar(ValidarFornecedor(f, ocupado)) && confirmarDocumento();
}

int TFormForne::gravar()
{
    // An ID of 0 asks SalvarFornecedor to create the row; otherwise FID is updated. The answer is
    // the ID of the written row.
    return SalvarFornecedor(*FLogon, FModoNovo ? 0 : FID, fornecedor()).Id;
}

bool TFormForne::apagar()
{
    // Only a Yes answer deletes; No or closing the question returns false with nothing changed.
    if (platform::Dialogos::atual().pergunta(
            windowTitle(), QStringLiteral("Deseja excluir definitivamente este fornecedor?"),
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    ExcluirFornecedor(*FLogon, FID);
    return true;
}

QString TFormForne::mensagemSalvo() const
{
    return QStringLiteral("Fornecedor salvo com sucesso.");
}

QString TFormForne::falhaSalvar() const
{
    return QStringLiteral("Não foi possível salvar o fornecedor.");
}

QString TFormForne::falhaExcluir() const
{
    // Deletion is refused by the database when other records still refer to this supplier, hence
    // this hint.
    return QStringLiteral("Não foi possível excluir o fornecedor. Verifique se ele está sendo "
                          "usado em produtos, compras ou contas a pagar.");
}

} // namespace registros
