#include "registries/FormForne.h"

#include "app/Mascara.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "registries/Campos.h"
#include "registries/DadosFornecedores.h"
#include "registries/DadosTipos.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace registros {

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

TFormForne::TFormForne(data::TLogon *logon, QWidget *pai)
    : app::TelaCadastro(pai, QStringLiteral("Cadastro de fornecedores"),
                        QStringLiteral("Empresas, distribuidores, contatos e dados comerciais em "
                                       "um só lugar"),
                        textosFornecedores()),
      FLogon(logon)
{
    data::TLogon::Exigir(FLogon);
    setObjectName(QStringLiteral("TFormForne"));
    iniciar();
}

QWidget *TFormForne::criarEditor(QWidget *pai)
{
    Abas = criarAbas(pai);

    AbaDados = new QWidget(Abas);
    auto *dl = new QVBoxLayout(AbaDados);
    auto *fd = new QFormLayout;
    EditCodigo = CriarCampo(AbaDados, 6);
    SomenteDigitos(EditCodigo);
    EditNome = CriarCampo(AbaDados, 40, true);
    EditCnpj = CriarCampo(AbaDados, 20);
    EditEstadual = CriarCampo(AbaDados, 18);
    EditEndereco = CriarCampo(AbaDados, 40, true);
    EditCidade = CriarCampo(AbaDados, 20, true);
    EditUF = CriarCampo(AbaDados, 2, true);
    EditCep = CriarCampo(AbaDados, 9);
    fd->addRow(QStringLiteral("Código"), EditCodigo);
    fd->addRow(QStringLiteral("Razão social / nome *"), EditNome);
    fd->addRow(QStringLiteral("CNPJ/CPF"), EditCnpj);
    fd->addRow(QStringLiteral("Inscrição estadual / RG"), EditEstadual);
    fd->addRow(QStringLiteral("Endereço"), EditEndereco);
    fd->addRow(QStringLiteral("Cidade"), EditCidade);
    fd->addRow(QStringLiteral("UF"), EditUF);
    fd->addRow(QStringLiteral("CEP"), EditCep);
    dl->addLayout(fd);
    dl->addStretch(1);
    dl->addWidget(CriarNota(
        AbaDados, QStringLiteral("Campos com * são obrigatórios. O código é sugerido "
                                 "automaticamente e pode ser alterado antes de salvar.")));
    Abas->addTab(AbaDados, QStringLiteral("Dados principais"));

    AbaTelefones = new QWidget(Abas);
    auto *tl = new QVBoxLayout(AbaTelefones);
    auto *ft = new QFormLayout;
    EditFone = CriarCampo(AbaTelefones, 18);
    EditFax = CriarCampo(AbaTelefones, 18);
    EditContato = CriarCampo(AbaTelefones, 18);
    ft->addRow(QStringLiteral("Telefone"), EditFone);
    ft->addRow(QStringLiteral("Celular / adicional"), EditFax);
    ft->addRow(QStringLiteral("Observação"), EditContato);
    tl->addLayout(ft);
    tl->addStretch(1);
    tl->addWidget(CriarNota(
        AbaTelefones, QStringLiteral("Mantenha os telefones atualizados para agilizar pedidos e "
                                     "cotações com o fornecedor.")));
    Abas->addTab(AbaTelefones, QStringLiteral("Telefones"));

    for (QLineEdit *campo : {EditCodigo, EditNome, EditCnpj, EditEstadual, EditEndereco, EditCidade,
                             EditUF, EditCep, EditFone, EditFax, EditContato})
        observar(campo);
    return Abas;
}

QWidget *TFormForne::criarRodapeEditor(QWidget *pai)
{
    auto *rodape = new QWidget(pai);
    auto *l = new QVBoxLayout(rodape);
    l->setContentsMargins(0, 6, 0, 0);
    l->setSpacing(0);
    auto *titulo = new QLabel(QStringLiteral("ÚLTIMA ALTERAÇÃO REALIZADA POR"), rodape);
    titulo->setStyleSheet(QStringLiteral("color: #5e626b; font-size: 8pt;"));
    LabelOperador = new QLabel(rodape);
    LabelOperador->setStyleSheet(QStringLiteral("font-weight: 600;"));
    l->addWidget(titulo);
    l->addWidget(LabelOperador);
    return rodape;
}

std::vector<QSqlRecord> TFormForne::pesquisar(const QString &filtro)
{
    return PesquisarFornecedores(*FLogon, filtro);
}

void TFormForne::carregarRegistro(const QSqlRecord &linhaLista)
{
    const auto r = CarregarFornecedor(*FLogon, linhaLista.value(QStringLiteral("ID")).toInt());
    if (!r)
        throw data::ErroDados(QStringLiteral("O fornecedor selecionado não foi encontrado."));
    const auto texto = [&r](const char *coluna) {
        return r->value(QLatin1String(coluna)).toString().trimmed();
    };
    FID = r->value(QStringLiteral("ID")).toInt();
    EditCodigo->setText(
        app::FormatarMascara(r->value(QStringLiteral("CODIGO")).toInt(), QStringLiteral("000000")));
    EditNome->setText(texto("NOME"));
    EditCnpj->setText(texto("CNPJ"));
    EditEstadual->setText(texto("ESTADUAL"));
    EditEndereco->setText(texto("ENDERECO"));
    EditCidade->setText(texto("CIDADE"));
    EditUF->setText(texto("ESTADO"));
    EditCep->setText(texto("CEP"));
    EditFone->setText(texto("FONE"));
    EditFax->setText(texto("FAX"));
    EditContato->setText(texto("CONTATO"));
    const QString operador = texto("OPERADOR");
    LabelOperador->setText(operador.isEmpty() ? QStringLiteral("Não informado") : operador);
}

void TFormForne::limparEditor(bool)
{
    // Suppliers have no empty state: clearing always starts a new one.
    EditCodigo->setText(
        app::FormatarMascara(ProximoCodigoFornecedor(*FLogon), QStringLiteral("000000")));
    for (QLineEdit *e : {EditNome, EditCnpj, EditEstadual, EditEndereco, EditCidade, EditUF,
                         EditCep, EditFone, EditFax, EditContato})
        e->clear();
    LabelOperador->setText(data::Sessao().UsuarioLogado);
    Abas->setCurrentWidget(AbaDados);
    EditNome->setFocus();
}

TFornecedor TFormForne::fornecedor() const
{
    TFornecedor f;
    f.Codigo = InteiroDe(EditCodigo->text()).value_or(0);
    f.Nome = EditNome->text();
    f.Cnpj = EditCnpj->text();
    f.Estadual = EditEstadual->text();
    f.Endereco = EditEndereco->text();
    f.Cidade = EditCidade->text();
    f.Estado = EditUF->text();
    f.Cep = EditCep->text();
    f.Fone = EditFone->text();
    f.Fax = EditFax->text();
    f.Contato = EditContato->text();
    return f;
}

bool TFormForne::validar()
{
    const auto codigo = InteiroDe(EditCodigo->text());
    if (!codigo || *codigo <= 0)
        return recusar(EditCodigo, QStringLiteral("Informe um código válido."));
    if (CodigoFornecedorExiste(*FLogon, *codigo, FID))
        return recusar(EditCodigo,
                       QStringLiteral("Este código já está sendo usado por outro fornecedor."));
    if (EditNome->text().trimmed().isEmpty())
        return recusar(EditNome, QStringLiteral("Informe o nome ou a razão social do fornecedor."));
    if (!UFFornecedorValida(EditUF->text()))
        return recusar(EditUF, QStringLiteral("A UF deve possuir duas letras."));
    return true;
}

int TFormForne::gravar()
{
    return SalvarFornecedor(*FLogon, FModoNovo ? 0 : FID, fornecedor());
}

bool TFormForne::apagar()
{
    if (platform::Dialogos::atual().pergunta(
            windowTitle(), QStringLiteral("Deseja excluir definitivamente este fornecedor?"),
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    ExcluirFornecedor(*FLogon, FID);
    return true;
}

QString TFormForne::nomeEditado() const
{
    return EditNome->text();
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
    return QStringLiteral("Não foi possível excluir o fornecedor. Verifique se ele está sendo "
                          "usado em produtos, compras ou contas a pagar.");
}

} // namespace registros
