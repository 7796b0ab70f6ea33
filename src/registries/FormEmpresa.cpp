/*
 * Builds a single-record screen for the company's own data. The constructor builds the form, reads
 * the stored company and shows it. Salvar validates the fields, writes them and shows the record
 * the database returns, while Recarregar and closing first ask about unsaved edits. Three flags
 * drive it: FCarregando silences the change handler while mostrar fills the fields, FAlterado
 * tracks unsaved edits and enables Save, and FIdentidadeEditavel decides whether name, address,
 * city and state can be typed. FLida keeps the last loaded record, so locked fields are written
 * back as read.
 */
#include "registries/FormEmpresa.h"

#include "app/Campos.h"
#include "app/Documentos.h"
#include "data/Empresa.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "platform/Dialogos.h"
#include "registries/DadosEmpresa.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace registros {

using data::DiasValidadeMaximo;
using data::DiasValidadePadrao;
using platform::Dialogos;
using platform::TipoCaixa;

// A line edit capped at tamanho characters. The cap also truncates text set by code, such as what
// mostrar puts in.
static QLineEdit *campo(QWidget *pai, int tamanho)
{
    auto *e = new QLineEdit(pai);
    e->setMaxLength(tamanho);
    return e;
}

TFormEmpresa::TFormEmpresa(data::TLogon *logon, QWidget *pai)
    : app::TelaBase(pai, QStringLiteral("Dados da empresa"),
                    QStringLiteral("Mantenha os dados usados em vendas, documentos e relatórios")),
      FLogon(logon)
{
    data::TLogon::Exigir(FLogon);
    setObjectName(QStringLiteral("TFormEmpresa"));
    resize(1000, 600);

    auto *l = new QVBoxLayout(corpo());
    l->setContentsMargins(24, 18, 24, 18);
    auto *secao = new QLabel(QStringLiteral("Informações cadastrais"), corpo());
    secao->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 11pt;"));
    l->addWidget(secao);
    auto *f = new QFormLayout;
    EditNome = campo(corpo(), 40);
    EditNome->setPlaceholderText(QStringLiteral("Nome que será exibido nos documentos"));
    EditEndereco = campo(corpo(), 40);
    EditCidade = campo(corpo(), 20);
    EditUF = campo(corpo(), 2);
    EditUF->setMaximumWidth(60);
    EditCnpj = campo(corpo(), 20);
    EditCnpj->setPlaceholderText(QStringLiteral("00.000.000/0000-00"));
    EditIEstadual = campo(corpo(), 20);
    f->addRow(QStringLiteral("Nome da empresa *"), EditNome);
    f->addRow(QStringLiteral("Endereço"), EditEndereco);
    f->addRow(QStringLiteral("Cidade"), EditCidade);
    f->addRow(QStringLiteral("UF"), EditUF);
    f->addRow(QStringLiteral("CNPJ"), EditCnpj);
    f->addRow(QStringLiteral("Inscrição estadual"), EditIEstadual);
    l->addLayout(f);
    auto *secaoAlertas = new QLabel(QStringLiteral("Alertas"), corpo());
    secaoAlertas->setStyleSheet(secao->styleSheet());
    l->addSpacing(12);
    l->addWidget(secaoAlertas);
    auto *fa = new QFormLayout;
    EditDiasValidade = campo(corpo(), 4);
    EditDiasValidade->setMaximumWidth(80);
    // The validator accepts 1 to DiasValidadeMaximo, and the placeholder shows the default. A
    // blank field is allowed and read as 0 by dadosDaTela.
    EditDiasValidade->setValidator(new QIntValidator(1, DiasValidadeMaximo, EditDiasValidade));
    EditDiasValidade->setPlaceholderText(QString::number(DiasValidadePadrao));
    fa->addRow(QStringLiteral("Avisar da validade com (dias)"), EditDiasValidade);
    l->addLayout(fa);
    l->addStretch(1);
    // Fields shown but not edited look it.
    corpo()->setStyleSheet(QStringLiteral("QLineEdit[readOnly=\"true\"] { background: #eef1f4;"
                                          "  color: #3c4048; }"));
    auto *nota = new QLabel(QStringLiteral("Os dados desta tela são utilizados em impressões e "
                                           "identificação da empresa. Campos marcados com * "
                                           "são obrigatórios."),
                            corpo());
    nota->setWordWrap(true);
    nota->setStyleSheet(QStringLiteral("color: #5e626b;"));
    l->addWidget(nota);

    LinhaModo = new QLabel(QStringLiteral("Cadastro carregado"), bandaAcoes());
    LinhaModo->setObjectName(QStringLiteral("linhaModo"));
    LinhaModo->setStyleSheet(QStringLiteral("#linhaModo { font-weight: 600; }"));
    // The mode text goes first in the action band, with 24 pixels of space before the buttons
    // added after it.
    static_cast<QHBoxLayout *>(bandaAcoes()->layout())->insertWidget(0, LinhaModo);
    static_cast<QHBoxLayout *>(bandaAcoes()->layout())->insertSpacing(1, 24);
    definirDica(QStringLiteral("Ctrl+S para salvar  |  Esc para sair"));
    BotaoSalvar = adicionarBotao(QStringLiteral("Salvar alterações"), true);
    BotaoRecarregar = adicionarBotao(QStringLiteral("Recarregar"));
    // The lambda drops Salvar's bool result, which the clicked signal has no use for.
    connect(BotaoSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(BotaoRecarregar, &QPushButton::clicked, this, &TFormEmpresa::Recarregar);
    app::LimitarCampos(*FLogon, QStringLiteral("EMPRESA"),
                       {{"EMPRESA", EditNome},
                        {"ENDERECO", EditEndereco},
                        {"CIDADE", EditCidade},
                        {"ESTADO", EditUF},
                        {"CNPJ", EditCnpj},
                        {"IESTADUAL", EditIEstadual}});
    // Every change, including each setText made by mostrar, emits textChanged; FCarregando keeps
    // loads from counting as edits.
    for (QLineEdit *e :
         {EditNome, EditEndereco, EditCidade, EditUF, EditCnpj, EditIEstadual, EditDiasValidade})
        connect(e, &QLineEdit::textChanged, this, &TFormEmpresa::alterou);

    // Enter walks the fields that can be typed in and ends on "Salvar alterações", which the
    // user presses: nothing is saved half-typed.
    definirRotasEnter(app::RotaEmOrdem(
        {EditNome, EditEndereco, EditCidade, EditUF, EditCnpj, EditIEstadual, EditDiasValidade},
        BotaoSalvar));
    carregar();
    // The first load keeps the opening line; later loads say what they found.
    BotaoSalvar->setEnabled(false);
}

void TFormEmpresa::mostrar(const data::TDadosEmpresa &d)
{
    // Set before any setText so alterou ignores the resulting signals, and cleared at the end.
    FCarregando = true;
    FLida = d;
    // A database without a company name lets the identity be typed here; otherwise it is
    // shown as stored, in the lower case this screen displays it in.
    FIdentidadeEditavel = d.Nome.trimmed().isEmpty();
    // Unpolish and polish make the style sheet's readOnly selector apply again, since a style
    // sheet is not re-evaluated on its own when a property changes.
    for (QLineEdit *e : {EditNome, EditEndereco, EditCidade, EditUF}) {
        e->setReadOnly(!FIdentidadeEditavel);
        e->setFocusPolicy(FIdentidadeEditavel ? Qt::StrongFocus : Qt::NoFocus);
        e->style()->unpolish(e);
        e->style()->polish(e);
    }
    if (FIdentidadeEditavel) {
        EditNome->setText(d.Nome.trimmed());
        EditEndereco->setText(d.Endereco.trimmed());
        EditCidade->setText(d.Cidade.trimmed());
    } else {
        EditNome->setText(d.Nome.trimmed().toLower());
        EditEndereco->setText(d.Endereco.trimmed().toLower());
        EditCidade->setText(d.Cidade.trimmed().toLower());
    }
    // The state is always shown upper case, whether the identity is locked or not.
    EditUF->setText(app::Maiusculas(d.Estado.trimmed()));
    EditCnpj->setText(d.Cnpj.trimmed());
    EditIEstadual->setText(d.IEstadual.trimmed());
    // Zero or negative days show blank, leaving the placeholder's default visible.
    EditDiasValidade->setText(d.DiasValidade > 0 ? QString::number(d.DiasValidade) : QString());
    FCarregando = false;
}

void TFormEmpresa::carregar()
{
    const auto empresa = data::LerEmpresa(*FLogon);
    // With no stored company, an empty record is shown; its blank name unlocks the identity
    // fields.
    mostrar(empresa ? empresa->Dados : data::TDadosEmpresa());
    FAlterado = false;
}

void TFormEmpresa::alterou()
{
    if (FCarregando)
        return;
    FAlterado = true;
    atualizarEstado();
}

void TFormEmpresa::atualizarEstado()
{
    BotaoSalvar->setEnabled(FAlterado);
    // Order matters: unsaved edits win. Otherwise a company with a name reads as updated, and one
    // without a name reads as new.
    if (FAlterado)
        LinhaModo->setText(QStringLiteral("Alterações não salvas"));
    else if (!dadosDaTela().Nome.trimmed().isEmpty())
        LinhaModo->setText(QStringLiteral("Cadastro atualizado"));
    else
        LinhaModo->setText(QStringLiteral("Novo cadastro"));
}

data::TDadosEmpresa TFormEmpresa::dadosDaTela() const
{
    // Starts from the loaded record, so locked identity fields are saved as read, not in the lower
    // case shown. Fields the screen lacks are saved as read too.
    data::TDadosEmpresa d = FLida;
    if (FIdentidadeEditavel) {
        d.Nome = EditNome->text();
        d.Endereco = EditEndereco->text();
        d.Cidade = EditCidade->text();
        d.Estado = EditUF->text();
    }
    d.Cnpj = EditCnpj->text();
    d.IEstadual = EditIEstadual->text();
    // Blank or unreadable text gives 0 here.
    d.DiasValidade = EditDiasValidade->text().trimmed().toInt();
    return d;
}

bool TFormEmpresa::Salvar()
{
    const data::TDadosEmpresa d = dadosDaTela();
    // When the identity is locked, d.Nome is the stored name, which was not blank. So this warning
    // can only fire on an editable, blank name.
    if (d.Nome.trimmed().isEmpty()) {
        Dialogos::atual().caixa(TipoCaixa::Aviso, windowTitle(),
                                QStringLiteral("Informe o nome da empresa."));
        EditNome->setFocus();
        return false;
    }
    const QString uf = d.Estado.trimmed();
    // A state must be blank or exactly two characters, so "S" alone is refused.
    if (!uf.isEmpty() && uf.size() != 2) {
        Dialogos::atual().caixa(TipoCaixa::Aviso, windowTitle(),
                                QStringLiteral("Informe a UF com duas letras."));
        EditUF->setFocus();
        EditUF->selectAll();
        return false;
    }
    // Blank passes and is saved as 0, which the message presents as the default. Typed text must
    // satisfy the validator, so 0 or anything above DiasValidadeMaximo stops the save.
    if (!EditDiasValidade->text().trimmed().isEmpty() && !EditDiasValidade->hasAcceptableInput()) {
        Dialogos::atual().caixa(TipoCaixa::Aviso, windowTitle(),
                                QStringLiteral("Informe de 1 a %1 dias para o aviso de validade, "
                                               "ou deixe em branco para %2 dias.")
                                    .arg(DiasValidadeMaximo)
                                    .arg(DiasValidadePadrao));
        EditDiasValidade->setFocus();
        EditDiasValidade->selectAll();
        return false;
    }
    // Asked only when the CNPJ was changed here: a stored one was accepted before.
    const QString aviso =
        d.Cnpj.trimmed() == FLida.Cnpj.trimmed() ? QString() : app::AvisoDocumento(d.Cnpj, false);
    // When AvisoDocumento returns a warning, the user is asked. No, or closing the box, returns to
    // the CNPJ; an empty warning saves at once.
    if (!aviso.isEmpty() &&
        Dialogos::atual().pergunta(windowTitle(), aviso, QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes) {
        EditCnpj->setFocus();
        EditCnpj->selectAll();
        return false;
    }
    try {
        // The form is refilled from what SalvarEmpresa returns, so the fields and the identity
        // lock follow that record: a first save with a name locks the identity.
        mostrar(SalvarEmpresa(*FLogon, d));
    } catch (const data::ErroDados &e) {
        // Nothing here knows better than the database: its text is shown as the application
        // shows any error nobody handled.
        Dialogos::atual().caixa(TipoCaixa::Erro, QCoreApplication::applicationName(), e.mensagem());
        return false;
    }
    // Cleared after mostrar, whose own field changes were already ignored.
    FAlterado = false;
    atualizarEstado();
    Dialogos::atual().caixa(TipoCaixa::Informacao, windowTitle(),
                            QStringLiteral("Dados da empresa salvos com sucesso."));
    return true;
}

bool TFormEmpresa::podeSair()
{
    if (!FAlterado)
        return true;
    // Yes leaves only if the save succeeds, and No leaves without saving. Cancel, or closing the
    // box, stays.
    switch (Dialogos::atual().pergunta(windowTitle(),
                                       QStringLiteral("Existem alterações não salvas. Deseja "
                                                      "salvá-las antes de sair?"),
                                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Salvar();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void TFormEmpresa::Recarregar()
{
    // A refused or failed save keeps the edits on screen instead of reloading over them.
    if (!podeSair())
        return;
    try {
        // If LerEmpresa throws, the old fields stay on screen and FAlterado keeps its value;
        // atualizarEstado still refreshes the button and mode line.
        carregar();
    } catch (const data::ErroDados &e) {
        Dialogos::atual().caixa(TipoCaixa::Erro, QCoreApplication::applicationName(), e.mensagem());
    }
    atualizarEstado();
}

bool TFormEmpresa::podeFechar()
{
    // Closing goes through the same unsaved-edits question as reloading.
    return podeSair();
}

bool TFormEmpresa::tratarTecla(QWidget *origem, QKeyEvent *tecla)
{
    const bool ctrl = tecla->modifiers() & Qt::ControlModifier;
    // Ctrl+S is consumed even while Save is disabled, so no other handler sees it; with no edits
    // it does nothing.
    if (ctrl && tecla->key() == Qt::Key_S) {
        if (BotaoSalvar->isEnabled())
            Salvar();
        return true;
    }
    // Every other key goes to the base screen.
    return TelaBase::tratarTecla(origem, tecla);
}

} // namespace registros
