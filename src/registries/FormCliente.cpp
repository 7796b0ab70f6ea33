/*
 * Builds the client registry screen on TelaPessoa. The shared person fields (name, documents,
 * phone, address) come from the base, and this class adds a data tab and a contact tab: birthday,
 * preferred professional, block flag, mobile, extra phone and e-mail. A footer shows the last
 * service date. A row picked in the list is reloaded by ID in carregarRegistro, and cliente()
 * reads the editor back into one TCliente that feeds both ValidarCliente and SalvarCliente. Codes
 * are never typed: a new record shows the next code, and an existing one shows its own.
 */
#include "registries/FormCliente.h"

#include "app/Mascara.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "platform/Dialogos.h"
#include "registries/Campos.h"
#include "registries/DadosClientes.h"
#include "registries/DadosTipos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace registros {

static app::TelaCadastro::Textos textosClientes()
{
    app::TelaCadastro::Textos t;
    t.RotuloPesquisa = QStringLiteral("Pesquisar cliente");
    t.DicaPesquisa = QStringLiteral("Nome, código, documento, telefone ou e-mail");
    t.Colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CÓD."), QStringLiteral("000000")},
                 {QStringLiteral("NOME"), QStringLiteral("CLIENTE"), QString()},
                 {QStringLiteral("CIDADE"), QStringLiteral("CIDADE"), QString()}};
    t.RodapeInicial = QStringLiteral("Duplo clique ou Enter para abrir o cadastro.");
    t.RodapeVazio = QStringLiteral("Nenhum cliente encontrado.");
    t.RodapeCheio = QStringLiteral("Até 300 resultados. Duplo clique ou Enter para abrir.");
    t.LinhaTeclas = QStringLiteral("Salvar: Ctrl+S  |  Novo: Ctrl+N  |  Atualizar: F5");
    t.ModoInicial = QStringLiteral("SELECIONE UM CLIENTE");
    t.ModoSemSelecao = QStringLiteral("SELECIONE UM CLIENTE");
    t.ModoNovo = QStringLiteral("NOVO CLIENTE");
    t.PrefixoEditando = QStringLiteral("EDITANDO: ");
    t.BotaoNovo = QStringLiteral("+ Novo");
    t.ModoNoCabecalho = false;
    t.DeleteNaListaExclui = true;
    t.F5Atualiza = true;
    t.CtrlFPesquisa = false;
    t.SemSelecaoQuandoVazia = true;
    t.SalvarSempreAtivo = true;
    t.AvisoExcluirSemSelecao = QStringLiteral("Selecione um cliente para excluir.");
    return t;
}

static TelaPessoa::Formato formatoClientes()
{
    TelaPessoa::Formato f;
    f.Tabela = QStringLiteral("CLIENTES");
    f.RotuloNome = QStringLiteral("Nome do cliente *");
    f.RotuloDocumento = QStringLiteral("CPF/CNPJ");
    f.RotuloEstadual = QStringLiteral("RG / Insc. Estadual");
    // 18 fits a CNPJ typed with its punctuation, as in 00.000.000/0000-00.
    f.TamanhoDocumento = 18;
    f.TamanhoEndereco = 50;
    f.DocumentosMaiusculos = true;
    return f;
}

TFormCliente::TFormCliente(data::TLogon *logon, QWidget *pai)
    : TelaPessoa(logon, pai, QStringLiteral("Cadastro de clientes"),
                 QStringLiteral("Contatos, preferências e informações essenciais para um "
                                "atendimento personalizado"),
                 textosClientes(), formatoClientes())
{
    setObjectName(QStringLiteral("TFormCliente"));
    iniciar();
}

QWidget *TFormCliente::criarEditor(QWidget *pai)
{
    Abas = criarAbas(pai);
    QFormLayout *fd = criarAba(
        QStringLiteral("Dados principais"),
        QStringLiteral("Use DD/MM quando apenas o aniversário for conhecido, ou DD/MM/AAAA para "
                       "registrar a data completa. O bloqueio impede o uso do cliente nos fluxos "
                       "que respeitam esse indicador."),
        AbaDados);
    criarIdentidade(AbaDados, fd);
    // Codes are given by the save, never typed.
    EditCodigo->setReadOnly(true);
    // NoFocus also keeps Tab and clicks off the read-only code.
    EditCodigo->setFocusPolicy(Qt::NoFocus);
    EditNascimento = CriarCampo(AbaDados, 10);
    EditNascimento->setPlaceholderText(QStringLiteral("DD/MM ou DD/MM/AAAA"));
    // Nothing in the system lists the professionals yet, so the choice stays empty.
    ComboProfissional = new QComboBox(AbaDados);
    CheckBloqueado =
        new QCheckBox(QStringLiteral("Cliente bloqueado para novas movimentações"), AbaDados);
    fd->addRow(QStringLiteral("Nascimento"), EditNascimento);
    fd->addRow(QStringLiteral("Profissional preferido"), ComboProfissional);
    fd->addRow(QString(), CheckBloqueado);

    QFormLayout *fc = criarAba(QStringLiteral("Contato e endereço"),
                               QStringLiteral("Mantenha telefone e celular atualizados para "
                                              "confirmações de agenda e lembretes de retorno."),
                               AbaContato);
    criarFone(AbaContato, fc);
    EditCelular = CriarCampo(AbaContato, 40);
    EditFoneAdicional = CriarCampo(AbaContato, 40);
    EditEmail = CriarCampo(AbaContato, 40);
    // Lower-cases the e-mail as it is typed. textEdited fires only for user edits, so the setText
    // here does not trigger this handler again. The early return skips text that is already lower
    // case. The cursor is restored because setText moves it to the end.
    connect(EditEmail, &QLineEdit::textEdited, EditEmail, [e = EditEmail](const QString &texto) {
        const QString minusculo = texto.toLower();
        if (minusculo == texto)
            return;
        const int cursor = e->cursorPosition();
        e->setText(minusculo);
        e->setCursorPosition(cursor);
    });
    fc->addRow(QStringLiteral("Celular"), EditCelular);
    fc->addRow(QStringLiteral("Telefone adicional"), EditFoneAdicional);
    fc->addRow(QStringLiteral("E-mail"), EditEmail);
    criarEndereco(AbaContato, fc);

    for (QWidget *campo :
         std::initializer_list<QWidget *>{EditNascimento, ComboProfissional, CheckBloqueado,
                                          EditCelular, EditFoneAdicional, EditEmail})
        observar(campo);
    // Mobile and extra phone are stored in DEPEN1 and DEPEN2, the same columns carregarRegistro
    // reads them back from.
    limitarCampos({{"DEPEN1", EditCelular}, {"DEPEN2", EditFoneAdicional}, {"EMAIL", EditEmail}});
    // Enter walks the data tab fields first, then the phone, contact and address fields. The
    // read-only code is left out.
    definirRotaEnter({EditNome, EditCnpj, EditEstadual, EditNascimento, ComboProfissional,
                      CheckBloqueado, EditFone, EditCelular, EditFoneAdicional, EditEmail,
                      EditEndereco, EditCidade, EditUF, EditCep});
    return Abas;
}

QWidget *TFormCliente::criarRodapeEditor(QWidget *pai)
{
    QHBoxLayout *linha = nullptr;
    QWidget *rodape = criarRodapeOperador(pai, QStringLiteral("ÚLTIMA ALTERAÇÃO"), linha);
    LabelUltimoAtendimento = blocoRodape(rodape, linha, QStringLiteral("ÚLTIMO ATENDIMENTO"));
    return rodape;
}

std::vector<QSqlRecord> TFormCliente::pesquisar(const QString &filtro)
{
    return PesquisarClientes(*FLogon, filtro);
}

void TFormCliente::carregarRegistro(const QSqlRecord &linhaLista)
{
    // Reloaded by ID rather than taken from the list row, so the editor shows the stored record.
    const auto r = CarregarCliente(*FLogon, linhaLista.value(QStringLiteral("ID")).toInt());
    if (!r)
        throw data::ErroDados(QStringLiteral("O cliente selecionado não foi encontrado."));
    mostrarPessoa(*r);
    // TextoNascimento builds the single text shown from NASC, DEPEN3 and DEPEN4, in the DD/MM or
    // DD/MM/AAAA form the field accepts.
    EditNascimento->setText(TextoNascimento(r->value(QStringLiteral("NASC")),
                                            r->value(QStringLiteral("DEPEN3")),
                                            r->value(QStringLiteral("DEPEN4"))));
    const QVariant vendedor = r->value(QStringLiteral("VEDEDOR"));
    // A null VEDEDOR, or a value no item carries, falls back to the first item. It falls back to
    // no selection when the combo is empty, as criarEditor leaves it.
    const int indice = vendedor.isNull() ? -1 : ComboProfissional->findData(vendedor);
    ComboProfissional->setCurrentIndex(indice >= 0 ? indice
                                                   : (ComboProfissional->count() ? 0 : -1));
    // Only "S" in BLOQUEIO, in either case, checks the box; any other value, blank included,
    // leaves it clear.
    CheckBloqueado->setChecked(
        texto(*r, "BLOQUEIO").compare(QLatin1String("S"), Qt::CaseInsensitive) == 0);
    // Older rows may carry the phone only in FAX.
    EditFone->setText(texto(*r, "FONE").isEmpty() ? texto(*r, "FAX") : texto(*r, "FONE"));
    EditCelular->setText(texto(*r, "DEPEN1"));
    EditFoneAdicional->setText(texto(*r, "DEPEN2"));
    EditEmail->setText(texto(*r, "EMAIL"));
    // A null or unreadable ULTFATURA gives an invalid QDate, which is shown as no service
    // recorded.
    const QDate atendimento = r->value(QStringLiteral("ULTFATURA")).toDate();
    LabelUltimoAtendimento->setText(atendimento.isValid()
                                        ? atendimento.toString(QStringLiteral("dd/MM/yyyy"))
                                        : QStringLiteral("Sem atendimento registrado"));
}

void TFormCliente::limparEditor(bool novo)
{
    limparPessoa();
    for (QLineEdit *e : {EditNascimento, EditCelular, EditFoneAdicional, EditEmail})
        e->clear();
    // Same fallback as loading: the first item, or -1 when the combo is empty.
    ComboProfissional->setCurrentIndex(ComboProfissional->count() ? 0 : -1);
    CheckBloqueado->setChecked(false);
    LabelUltimoAtendimento->setText(QStringLiteral("Sem atendimento registrado"));
    // Only a new record gets a suggested code: the next one, formatted with the "000000" mask.
    if (novo) {
        EditCodigo->setText(
            app::FormatarMascara(ProximoCodigoCliente(*FLogon), QStringLiteral("000000")));
        EditNome->setFocus();
    }
}

TCliente TFormCliente::cliente() const
{
    TCliente c;
    lerPessoa(c);
    // Only digits are read, so a masked "000042" comes back as 42. An empty or non-numeric code
    // gives 0.
    c.Codigo = InteiroDosDigitos(EditCodigo->text()).value_or(0);
    c.Nascimento = EditNascimento->text();
    c.Vendedor = ComboProfissional->currentData();
    c.Bloqueado = CheckBloqueado->isChecked();
    c.Celular = EditCelular->text();
    c.FoneAdicional = EditFoneAdicional->text();
    c.Email = EditEmail->text();
    return c;
}

QWidget *TFormCliente::campoDe(CampoPessoa campo) const
{
    // Maps the two person fields this class owns to its own widgets; every other field goes to the
    // base's mapping.
    switch (campo) {
    case CampoPessoa::Email:
        return EditEmail;
    case CampoPessoa::Nascimento:
        return EditNascimento;
    default:
        return TelaPessoa::campoDe(campo);
    }
}

bool TFormCliente::validar()
{
    // The rules come from ValidarCliente, run on the same TCliente that gravar saves. The document
    // confirmation runs only when they pass, since && stops at the first false.
    return aceitar(ValidarCliente(cliente())) && confirmarDocumento();
}

int TFormCliente::gravar()
{
    // A new record passes 0 in place of FID. The method answers the Id from what SalvarCliente
    // returns.
    return SalvarCliente(*FLogon, FModoNovo ? 0 : FID, cliente()).Id;
}

bool TFormCliente::apagar()
{
    // Any answer but Yes, closing the box included, returns false and deletes nothing.
    if (platform::Dialogos::atual().pergunta(
            windowTitle(),
            QStringLiteral("Deseja excluir definitivamente este cliente?\nRegistros com "
                           "movimentação vinculada não poderão ser excluídos."),
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    // Errors from ExcluirCliente propagate to the caller; true is returned only after it finishes.
    ExcluirCliente(*FLogon, FID);
    return true;
}

QString TFormCliente::mensagemSalvo() const
{
    return QStringLiteral("Cliente salvo com sucesso.");
}

QString TFormCliente::falhaSalvar() const
{
    return QStringLiteral("Não foi possível salvar o cliente.");
}

QString TFormCliente::falhaExcluir() const
{
    return QStringLiteral("Não foi possível excluir o cliente.");
}

} // namespace registros
