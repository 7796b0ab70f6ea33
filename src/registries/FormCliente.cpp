#include "registries/FormCliente.h"

#include "app/Mascara.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Sessao.h"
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
#include <QVBoxLayout>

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

TFormCliente::TFormCliente(data::TLogon *logon, QWidget *pai)
    : app::TelaCadastro(pai, QStringLiteral("Cadastro de clientes"),
                        QStringLiteral("Contatos, preferências e informações essenciais para um "
                                       "atendimento personalizado"),
                        textosClientes()),
      FLogon(logon)
{
    data::TLogon::Exigir(FLogon);
    setObjectName(QStringLiteral("TFormCliente"));
    iniciar();
}

QWidget *TFormCliente::criarEditor(QWidget *pai)
{
    Abas = criarAbas(pai);

    AbaDados = new QWidget(Abas);
    auto *dl = new QVBoxLayout(AbaDados);
    auto *fd = new QFormLayout;
    EditCodigo = CriarCampo(AbaDados, 6);
    // Codes are given by the save, never typed.
    EditCodigo->setReadOnly(true);
    EditCodigo->setFocusPolicy(Qt::NoFocus);
    EditNome = CriarCampo(AbaDados, 40, true);
    EditCnpj = CriarCampo(AbaDados, 18, true);
    EditEstadual = CriarCampo(AbaDados, 18, true);
    EditNascimento = CriarCampo(AbaDados, 10);
    EditNascimento->setPlaceholderText(QStringLiteral("DD/MM ou DD/MM/AAAA"));
    // Nothing in the system lists the professionals yet, so the choice stays empty.
    ComboProfissional = new QComboBox(AbaDados);
    CheckBloqueado =
        new QCheckBox(QStringLiteral("Cliente bloqueado para novas movimentações"), AbaDados);
    fd->addRow(QStringLiteral("Código"), EditCodigo);
    fd->addRow(QStringLiteral("Nome do cliente *"), EditNome);
    fd->addRow(QStringLiteral("CPF/CNPJ"), EditCnpj);
    fd->addRow(QStringLiteral("RG / Insc. Estadual"), EditEstadual);
    fd->addRow(QStringLiteral("Nascimento"), EditNascimento);
    fd->addRow(QStringLiteral("Profissional preferido"), ComboProfissional);
    fd->addRow(QString(), CheckBloqueado);
    dl->addLayout(fd);
    dl->addStretch(1);
    dl->addWidget(CriarNota(
        AbaDados, QStringLiteral("Use DD/MM quando apenas o aniversário for conhecido, ou "
                                 "DD/MM/AAAA para registrar a data completa. O bloqueio "
                                 "impede o uso do cliente nos fluxos que respeitam esse "
                                 "indicador.")));
    Abas->addTab(AbaDados, QStringLiteral("Dados principais"));

    AbaContato = new QWidget(Abas);
    auto *cl = new QVBoxLayout(AbaContato);
    auto *fc = new QFormLayout;
    EditFone = CriarCampo(AbaContato, 18);
    EditCelular = CriarCampo(AbaContato, 40);
    EditFoneAdicional = CriarCampo(AbaContato, 40);
    EditEmail = CriarCampo(AbaContato, 40);
    connect(EditEmail, &QLineEdit::textEdited, EditEmail, [e = EditEmail](const QString &texto) {
        const QString minusculo = texto.toLower();
        if (minusculo == texto)
            return;
        const int cursor = e->cursorPosition();
        e->setText(minusculo);
        e->setCursorPosition(cursor);
    });
    EditEndereco = CriarCampo(AbaContato, 50, true);
    EditCidade = CriarCampo(AbaContato, 20, true);
    EditUF = CriarCampo(AbaContato, 2, true);
    EditCep = CriarCampo(AbaContato, 9);
    fc->addRow(QStringLiteral("Telefone"), EditFone);
    fc->addRow(QStringLiteral("Celular"), EditCelular);
    fc->addRow(QStringLiteral("Telefone adicional"), EditFoneAdicional);
    fc->addRow(QStringLiteral("E-mail"), EditEmail);
    fc->addRow(QStringLiteral("Endereço"), EditEndereco);
    fc->addRow(QStringLiteral("Cidade"), EditCidade);
    fc->addRow(QStringLiteral("UF"), EditUF);
    fc->addRow(QStringLiteral("CEP"), EditCep);
    cl->addLayout(fc);
    cl->addStretch(1);
    cl->addWidget(CriarNota(
        AbaContato, QStringLiteral("Mantenha telefone e celular atualizados para confirmações "
                                   "de agenda e lembretes de retorno.")));
    Abas->addTab(AbaContato, QStringLiteral("Contato e endereço"));

    for (QWidget *campo : std::initializer_list<QWidget *>{
             EditNome, EditCnpj, EditEstadual, EditNascimento, ComboProfissional, CheckBloqueado,
             EditFone, EditCelular, EditFoneAdicional, EditEmail, EditEndereco, EditCidade, EditUF,
             EditCep})
        observar(campo);
    return Abas;
}

QWidget *TFormCliente::criarRodapeEditor(QWidget *pai)
{
    auto *rodape = new QWidget(pai);
    auto *l = new QHBoxLayout(rodape);
    l->setContentsMargins(0, 6, 0, 0);
    const auto bloco = [&](const QString &titulo, QLabel *&valor) {
        auto *coluna = new QVBoxLayout;
        auto *t = new QLabel(titulo, rodape);
        t->setStyleSheet(QStringLiteral("color: #5e626b; font-size: 8pt;"));
        valor = new QLabel(rodape);
        valor->setStyleSheet(QStringLiteral("font-weight: 600;"));
        coluna->addWidget(t);
        coluna->addWidget(valor);
        l->addLayout(coluna, 1);
    };
    bloco(QStringLiteral("ÚLTIMA ALTERAÇÃO"), LabelOperador);
    bloco(QStringLiteral("ÚLTIMO ATENDIMENTO"), LabelUltimoAtendimento);
    return rodape;
}

std::vector<QSqlRecord> TFormCliente::pesquisar(const QString &filtro)
{
    return PesquisarClientes(*FLogon, filtro);
}

void TFormCliente::carregarRegistro(const QSqlRecord &linhaLista)
{
    const auto r = CarregarCliente(*FLogon, linhaLista.value(QStringLiteral("ID")).toInt());
    if (!r)
        throw data::ErroDados(QStringLiteral("O cliente selecionado não foi encontrado."));
    const auto texto = [&r](const char *coluna) {
        return r->value(QLatin1String(coluna)).toString().trimmed();
    };
    FID = r->value(QStringLiteral("ID")).toInt();
    EditCodigo->setText(
        app::FormatarMascara(r->value(QStringLiteral("CODIGO")).toInt(), QStringLiteral("000000")));
    EditNome->setText(texto("NOME"));
    EditCnpj->setText(texto("CNPJ"));
    EditEstadual->setText(texto("ESTADUAL"));
    EditNascimento->setText(TextoNascimento(r->value(QStringLiteral("NASC")),
                                            r->value(QStringLiteral("DEPEN3")),
                                            r->value(QStringLiteral("DEPEN4"))));
    const QVariant vendedor = r->value(QStringLiteral("VEDEDOR"));
    const int indice = vendedor.isNull() ? -1 : ComboProfissional->findData(vendedor);
    ComboProfissional->setCurrentIndex(indice >= 0 ? indice
                                                   : (ComboProfissional->count() ? 0 : -1));
    CheckBloqueado->setChecked(texto("BLOQUEIO").compare(QLatin1String("S"), Qt::CaseInsensitive) ==
                               0);
    // Older rows may carry the phone only in FAX.
    EditFone->setText(texto("FONE").isEmpty() ? texto("FAX") : texto("FONE"));
    EditCelular->setText(texto("DEPEN1"));
    EditFoneAdicional->setText(texto("DEPEN2"));
    EditEmail->setText(texto("EMAIL"));
    EditEndereco->setText(texto("ENDERECO"));
    EditCidade->setText(texto("CIDADE"));
    EditUF->setText(texto("ESTADO"));
    EditCep->setText(texto("CEP"));
    const QString operador = texto("OPERADOR");
    LabelOperador->setText(operador.isEmpty() ? QStringLiteral("Não informado") : operador);
    const QDate atendimento = r->value(QStringLiteral("ULTFATURA")).toDate();
    LabelUltimoAtendimento->setText(atendimento.isValid()
                                        ? atendimento.toString(QStringLiteral("dd/MM/yyyy"))
                                        : QStringLiteral("Sem atendimento registrado"));
}

void TFormCliente::limparEditor(bool novo)
{
    for (QLineEdit *e :
         {EditCodigo, EditNome, EditCnpj, EditEstadual, EditNascimento, EditFone, EditCelular,
          EditFoneAdicional, EditEmail, EditEndereco, EditCidade, EditUF, EditCep})
        e->clear();
    ComboProfissional->setCurrentIndex(ComboProfissional->count() ? 0 : -1);
    CheckBloqueado->setChecked(false);
    LabelOperador->setText(data::Sessao().UsuarioLogado);
    LabelUltimoAtendimento->setText(QStringLiteral("Sem atendimento registrado"));
    Abas->setCurrentWidget(AbaDados);
    if (novo) {
        EditCodigo->setText(
            app::FormatarMascara(ProximoCodigoCliente(*FLogon), QStringLiteral("000000")));
        EditNome->setFocus();
    }
}

TCliente TFormCliente::cliente() const
{
    TCliente c;
    c.Codigo = InteiroDosDigitos(EditCodigo->text()).value_or(0);
    c.Nome = EditNome->text();
    c.Cnpj = EditCnpj->text();
    c.Estadual = EditEstadual->text();
    c.Nascimento = EditNascimento->text();
    c.Vendedor = ComboProfissional->currentData();
    c.Bloqueado = CheckBloqueado->isChecked();
    c.Fone = EditFone->text();
    c.Celular = EditCelular->text();
    c.FoneAdicional = EditFoneAdicional->text();
    c.Email = EditEmail->text();
    c.Endereco = EditEndereco->text();
    c.Cidade = EditCidade->text();
    c.Estado = EditUF->text();
    c.Cep = EditCep->text();
    return c;
}

bool TFormCliente::validar()
{
    const auto problema = ValidarCliente(cliente());
    if (!problema)
        return true;
    QWidget *campo = EditNome;
    switch (problema->Campo) {
    case CampoCliente::Nome:
        campo = EditNome;
        break;
    case CampoCliente::Estado:
        campo = EditUF;
        break;
    case CampoCliente::Email:
        campo = EditEmail;
        break;
    case CampoCliente::Nascimento:
        campo = EditNascimento;
        break;
    }
    return recusar(campo, problema->Mensagem);
}

int TFormCliente::gravar()
{
    return SalvarCliente(*FLogon, FID, FModoNovo, cliente()).Id;
}

bool TFormCliente::apagar()
{
    if (platform::Dialogos::atual().pergunta(
            windowTitle(),
            QStringLiteral("Deseja excluir definitivamente este cliente?\nRegistros com "
                           "movimentação vinculada não poderão ser excluídos."),
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    ExcluirCliente(*FLogon, FID);
    return true;
}

QString TFormCliente::nomeEditado() const
{
    return EditNome->text();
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
