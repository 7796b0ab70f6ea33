/*
 * Two dialogs for correcting a product's stock ledger entries. TFormAltLan takes a product code
 * and a date range: the code is looked up silently when the field loses focus, and with warnings
 * on Enter, "Localizar" and "Continuar". Continuar checks the period and builds a TFormAltLan2,
 * then calls ConfigurarFiltro, Carregar and the modal display, in that order. TFormAltLan2 lists
 * the period's rows in a ModeloLinhas grid and copies the current row into the edit fields.
 * definirEdicao switches between browsing and editing, and FEditando decides what Ctrl+Enter and
 * Esc do. Salvar and Excluir write through FGravacao and then reload the grid with Carregar.
 */
#include "stock/FormAltLan.h"

#include "app/Campos.h"
#include "app/Mascara.h"
#include "app/Numeros.h"
#include "app/Utilidades.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonMovEst.h"
#include "data/Produtos.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "registries/FormLcPro.h"

#include <QApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

namespace estoque {

namespace {

QDateEdit *seletorData(QWidget *pai)
{
    auto *d = new QDateEdit(pai);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

// Shows every warning of both dialogs; Excluir calls MostrarMensagem directly because it needs the
// user's answer.
void atencao(const QString &texto)
{
    app::MostrarMensagem(QStringLiteral("ATENCAO"), texto, QStringLiteral("1"));
}

QLabel *rotuloSecao(const QString &titulo, QWidget *pai)
{
    auto *r = new QLabel(titulo, pai);
    r->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 11pt;"));
    return r;
}

} // namespace

TFormAltLan::TFormAltLan(data::TLogon *logon, QWidget *pai)
    : app::TelaBase(pai, QStringLiteral("Alterar lancamentos"),
                    QStringLiteral("Localize o produto e defina o periodo dos movimentos")),
      FLogon(logon)
{
    data::TLogon::Exigir(FLogon);
    setObjectName(QStringLiteral("TFormAltLan"));
    setWindowTitle(QStringLiteral("Alterar Lancamentos"));
    resize(680, 430);
    definirDica(QStringLiteral("Esc fecha  |  Ctrl+Enter continua"));
    auto *l = new QVBoxLayout(corpo());
    l->setContentsMargins(20, 14, 20, 10);
    l->addWidget(rotuloSecao(QStringLiteral("Filtro dos lancamentos"), corpo()));
    l->addWidget(new QLabel(
        QStringLiteral("Informe um produto e o intervalo que deseja consultar."), corpo()));
    auto *f = new QFormLayout;
    EditCodigo = new QLineEdit(corpo());
    EditCodigo->setMaxLength(14);
    app::ForcarMaiusculas(EditCodigo);
    BotaoLocalizar = new QPushButton(QStringLiteral("Localizar"), corpo());
    BotaoLocalizar->setAutoDefault(false);
    auto *codigo = new QHBoxLayout;
    codigo->addWidget(EditCodigo, 1);
    codigo->addWidget(BotaoLocalizar);
    f->addRow(QStringLiteral("Codigo do produto"), codigo);
    EditNome = new QLineEdit(corpo());
    EditNome->setReadOnly(true);
    f->addRow(QStringLiteral("Nome do produto"), EditNome);
    EditDataInicial = seletorData(corpo());
    EditDataFinal = seletorData(corpo());
    const QDate hoje = platform::Relogio::hoje();
    // The period starts on day 1 of the current month and ends today.
    EditDataInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    EditDataFinal->setDate(hoje);
    f->addRow(QStringLiteral("Data inicial"), EditDataInicial);
    f->addRow(QStringLiteral("Data final"), EditDataFinal);
    l->addLayout(f);
    LinhaStatus =
        new QLabel(QStringLiteral("Informe o produto e o periodo dos lancamentos."), corpo());
    LinhaStatus->setStyleSheet(QStringLiteral("color: #5e626b;"));
    l->addWidget(LinhaStatus);
    l->addStretch(1);
    adicionarBotao(QStringLiteral("Cancelar"), false, true);
    BotaoContinuar = adicionarBotao(QStringLiteral("Continuar"), true);
    connect(BotaoContinuar, &QPushButton::clicked, this, &TFormAltLan::Continuar);
    // A code picked in TFormLcPro replaces the typed one; an empty result keeps the typed code.
    // The lookup runs with messages in either case.
    connect(BotaoLocalizar, &QPushButton::clicked, this, [this] {
        const QString codigo = registros::TFormLcPro::Escolher(*FLogon, this);
        if (!codigo.isEmpty())
            EditCodigo->setText(codigo);
        LocalizarProduto(true);
    });
    // The filter lets eventFilter run a silent lookup whenever the code field loses focus.
    EditCodigo->installEventFilter(this);
    app::LimitarCampos(*FLogon, QStringLiteral("PRODUTOS"), {{"CODIGO", EditCodigo}});
}

void TFormAltLan::showEvent(QShowEvent *evento)
{
    TelaBase::showEvent(evento);
    EditCodigo->setFocus();
}

// FLocalizando blocks re-entry: a message box opened during a lookup takes focus from EditCodigo,
// and that focus-out would start a second lookup. Losing focus to another window or to a popup,
// such as the date calendar, does not count as leaving the field.
bool TFormAltLan::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == EditCodigo && evento->type() == QEvent::FocusOut && !FLocalizando) {
        const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            LocalizarProduto(false);
    }
    return TelaBase::eventFilter(objeto, evento);
}

// Ctrl+Enter continues from any field. A plain Enter in the code field looks the product up and
// moves to the start date only on success. Both keys are consumed, so TelaBase never handles them.
bool TFormAltLan::tratarTecla(QWidget *origem, QKeyEvent *tecla)
{
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (enter && (tecla->modifiers() & Qt::ControlModifier)) {
        Continuar();
        return true;
    }
    if (enter && origem == EditCodigo) {
        if (LocalizarProduto(true))
            EditDataInicial->setFocus();
        return true;
    }
    return TelaBase::tratarTecla(origem, tecla);
}

// The guard clears FLocalizando on every return path, including the exception path. The name is
// cleared first, so any failure leaves it empty.
bool TFormAltLan::LocalizarProduto(bool comMensagens)
{
    FLocalizando = true;
    const auto liberar = qScopeGuard([this] { FLocalizando = false; });
    EditNome->clear();
    const QString codigo = data::NormalizarCodigoProduto(EditCodigo->text());
    // The normalized code is written back so the field shows what was searched.
    EditCodigo->setText(codigo);
    // An empty code fails without a message and without changing the status line; Continuar then
    // moves focus back to the code field.
    if (codigo.isEmpty())
        return false;
    try {
        data::AbrirProdutoMovEst(*FLogon, &FProduto, codigo);
    } catch (const data::ErroDados &e) {
        LinhaStatus->setText(QStringLiteral("Nao foi possivel consultar o produto."));
        if (comMensagens)
            atencao(QStringLiteral("Erro ao consultar o produto.\n") + e.mensagem());
        return false;
    }
    if (FProduto.vazia()) {
        LinhaStatus->setText(QStringLiteral("Produto nao localizado."));
        if (comMensagens)
            atencao(QStringLiteral("Produto nao localizado."));
        return false;
    }
    // The fields take the code and name as stored, trimmed, rather than as typed.
    EditCodigo->setText(FProduto.texto(QStringLiteral("CODIGO")).trimmed());
    EditNome->setText(FProduto.texto(QStringLiteral("NOME")).trimmed());
    LinhaStatus->setText(QStringLiteral("Produto localizado. Confirme o periodo da consulta."));
    return true;
}

// The lookup runs again here, so a code typed but never looked up, or changed since, is checked
// before the second step opens.
void TFormAltLan::Continuar()
{
    if (!LocalizarProduto(true)) {
        EditCodigo->setFocus();
        return;
    }
    // Only a final date earlier than the initial one is refused; a single-day period is allowed.
    if (EditDataFinal->date() < EditDataInicial->date()) {
        atencao(QStringLiteral("A data inicial nao pode ser maior que a data final."));
        EditDataInicial->setFocus();
        return;
    }
    // Carregar must come after ConfigurarFiltro, because it queries with FCodigo and the stored
    // dates.
    TFormAltLan2 segunda(FLogon, this);
    segunda.ConfigurarFiltro(EditCodigo->text(), EditNome->text(),
                             EditDataInicial->date().startOfDay(),
                             EditDataFinal->date().startOfDay());
    segunda.Carregar();
    platform::Dialogos::atual().exibirModal(segunda);
}

// Unlike TFormAltLan, this constructor tolerates a null logon for LimitarCampos, but Carregar and
// the writes dereference FLogon.
TFormAltLan2::TFormAltLan2(data::TLogon *logon, QWidget *pai)
    : app::TelaBase(pai, QStringLiteral("Alterar lancamentos")), FLogon(logon)
{
    setObjectName(QStringLiteral("TFormAltLan2"));
    setWindowTitle(QStringLiteral("Alterar Lancamentos"));
    resize(900, 650);
    definirDica(QStringLiteral("Esc fecha/cancela  |  Ctrl+Enter edita/salva"));
    auto *l = new QVBoxLayout(corpo());
    l->setContentsMargins(20, 14, 20, 10);
    l->addWidget(rotuloSecao(QStringLiteral("Movimentos encontrados"), corpo()));
    l->addWidget(new QLabel(
        QStringLiteral("Selecione um lancamento na grade para editar ou excluir."), corpo()));
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    // ID is not a grid column, but idAtual reads it from the row record. Quantities use the
    // "0.###" mask and numeric columns are right-aligned.
    FModelo = new app::ModeloLinhas(
        {{QStringLiteral("CODIGO"), QStringLiteral("Codigo")},
         {QStringLiteral("DATA"), QStringLiteral("Data")},
         {QStringLiteral("HISTORICO"), QStringLiteral("Historico")},
         {QStringLiteral("ENTRADA"), QStringLiteral("Entrada"), QStringLiteral("0.###"), direita},
         {QStringLiteral("SAIDA"), QStringLiteral("Saida"), QStringLiteral("0.###"), direita},
         {QStringLiteral("CCUSTO"), QStringLiteral("C. Custo"), QString(), direita}},
        this);
    Grade = new QTableView(corpo());
    Grade->setModel(FModelo);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->verticalHeader()->hide();
    Grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Section 2 is the Historico column, which takes up the spare width.
    Grade->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    l->addWidget(Grade, 1);
    auto *botoes = new QHBoxLayout;
    BotaoEditar = new QPushButton(QStringLiteral("Editar"), corpo());
    BotaoExcluir = new QPushButton(QStringLiteral("Excluir"), corpo());
    BotaoCancelar = new QPushButton(QStringLiteral("Cancelar"), corpo());
    BotaoSalvar = new QPushButton(QStringLiteral("Salvar"), corpo());
    // With autoDefault off, Enter inside the form never clicks one of these buttons by accident.
    for (QPushButton *b : {BotaoEditar, BotaoExcluir, BotaoCancelar, BotaoSalvar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    l->addLayout(botoes);
    auto *g = new QGridLayout;
    EditCodigo = new QLineEdit(corpo());
    EditCodigo->setReadOnly(true);
    EditData = seletorData(corpo());
    EditHistorico = new QLineEdit(corpo());
    EditHistorico->setMaxLength(30);
    app::ForcarMaiusculas(EditHistorico);
    EditEntrada = new QLineEdit(corpo());
    EditSaida = new QLineEdit(corpo());
    app::PontoViraVirgula(EditEntrada);
    app::PontoViraVirgula(EditSaida);
    EditCentroCusto = new QLineEdit(corpo());
    const QList<QPair<QString, QWidget *>> campos = {
        {QStringLiteral("Codigo"), EditCodigo},
        {QStringLiteral("Data"), EditData},
        {QStringLiteral("Historico"), EditHistorico},
        {QStringLiteral("Entrada"), EditEntrada},
        {QStringLiteral("Saida"), EditSaida},
        {QStringLiteral("Centro de custo"), EditCentroCusto}};
    // The six fields form two bands of three, each with its label in the row above. For example, i
    // = 4 (Saida) puts its label at grid row 2 and its field at row 3, column 1.
    for (int i = 0; i < campos.size(); ++i) {
        g->addWidget(new QLabel(campos[i].first, corpo()), (i / 3) * 2, i % 3);
        g->addWidget(campos[i].second, (i / 3) * 2 + 1, i % 3);
    }
    l->addLayout(g);
    LinhaStatus = new QLabel(corpo());
    LinhaStatus->setStyleSheet(QStringLiteral("color: #5e626b;"));
    l->addWidget(LinhaStatus);
    adicionarBotao(QStringLiteral("Retornar"), false, true);
    definirEnterComoTab(true);
    connect(BotaoEditar, &QPushButton::clicked, this, &TFormAltLan2::Editar);
    connect(BotaoExcluir, &QPushButton::clicked, this, &TFormAltLan2::Excluir);
    connect(BotaoCancelar, &QPushButton::clicked, this, &TFormAltLan2::CancelarEdicao);
    connect(BotaoSalvar, &QPushButton::clicked, this, &TFormAltLan2::Salvar);
    // While editing, a row change must not overwrite the values being typed.
    connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!FEditando)
            mostrarLinha();
    });
    // The dialog starts in browse mode, with Editar and Excluir disabled until a row is current.
    definirEdicao(false);
    if (FLogon)
        app::LimitarCampos(*FLogon, QStringLiteral("ESTFIC"), {{"HISTORICO", EditHistorico}});
}

// Only the date part is kept, so the query always runs from the start of each chosen day. The
// subtitle reads "code - name".
void TFormAltLan2::ConfigurarFiltro(const QString &ACodigo, const QString &ANomeProduto,
                                    const QDateTime &ADataInicial, const QDateTime &ADataFinal)
{
    FCodigo = ACodigo.trimmed();
    FNome = ANomeProduto.trimmed();
    FDataInicial = ADataInicial.date();
    FDataFinal = ADataFinal.date();
    definirSubtitulo(FCodigo + QStringLiteral(" - ") + FNome);
}

// Returns 0 when no row is current; every caller treats an id of 0 or less as nothing selected.
int TFormAltLan2::idAtual() const
{
    const QModelIndex i = Grade->currentIndex();
    return i.isValid() ? FModelo->linha(i.row()).value(QStringLiteral("ID")).toInt() : 0;
}

// If the query fails, the grid is emptied and left in browse mode, so rows from an earlier load
// cannot be edited or deleted.
void TFormAltLan2::Carregar(int id)
{
    try {
        data::AbrirLancamentosAlteracao(*FLogon, &FLancamentos, FCodigo, FDataInicial.startOfDay(),
                                        FDataFinal.startOfDay());
    } catch (const data::ErroDados &e) {
        FModelo->definirLinhas({});
        mostrarLinha();
        definirEdicao(false);
        LinhaStatus->setText(QStringLiteral("Nao foi possivel carregar os lancamentos."));
        atencao(QStringLiteral("Erro ao consultar os lancamentos.\n") + e.mensagem());
        return;
    }
    FModelo->definirLinhas(FLancamentos.linhas());
    // The row with `id` becomes current when it is still listed; otherwise the first row does. For
    // example, Carregar() after a deletion passes 0 and lands on row 0.
    int linha = id > 0 ? FModelo->procurar(QStringLiteral("ID"), id) : -1;
    if (linha < 0 && FModelo->rowCount() > 0)
        linha = 0;
    if (linha >= 0)
        Grade->setCurrentIndex(FModelo->index(linha, 0));
    mostrarLinha();
    definirEdicao(false);
    LinhaStatus->setText(FModelo->rowCount() == 0
                             ? QStringLiteral("Nenhum lancamento encontrado no periodo informado.")
                             : QString::number(FModelo->rowCount()) +
                                   QStringLiteral(" lancamento(s) encontrado(s)."));
}

// With no current row the fields are cleared and the date is reset to today. A null DATA leaves
// the date editor as it was.
void TFormAltLan2::mostrarLinha()
{
    const QModelIndex i = Grade->currentIndex();
    if (!i.isValid() || FModelo->rowCount() == 0) {
        for (QLineEdit *e : {EditCodigo, EditHistorico, EditEntrada, EditSaida, EditCentroCusto})
            e->clear();
        EditData->setDate(platform::Relogio::hoje());
        return;
    }
    const QSqlRecord &r = FModelo->linha(i.row());
    EditCodigo->setText(r.value(QStringLiteral("CODIGO")).toString().trimmed());
    if (!r.value(QStringLiteral("DATA")).isNull())
        EditData->setDate(r.value(QStringLiteral("DATA")).toDate());
    EditHistorico->setText(r.value(QStringLiteral("HISTORICO")).toString());
    // Numbers are shown with up to 15 significant digits and a decimal comma, so 2.5 becomes
    // "2,5". A null value shows as an empty field, which Salvar later saves as 0.
    const auto numero = [&r](const char *c) {
        const QVariant v = r.value(QLatin1String(c));
        return v.isNull() ? QString()
                          : QString::number(v.toDouble(), 'g', 15)
                                .replace(QLatin1Char('.'), QLatin1Char(','));
    };
    EditEntrada->setText(numero("ENTRADA"));
    EditSaida->setText(numero("SAIDA"));
    EditCentroCusto->setText(numero("CCUSTO"));
}

// The grid is disabled while editing, so the row being saved cannot change under the user.
// EditCodigo stays read-only and is left out of the list.
void TFormAltLan2::definirEdicao(bool editando)
{
    FEditando = editando;
    for (QWidget *w : {static_cast<QWidget *>(EditData), static_cast<QWidget *>(EditHistorico),
                       static_cast<QWidget *>(EditEntrada), static_cast<QWidget *>(EditSaida),
                       static_cast<QWidget *>(EditCentroCusto)})
        w->setEnabled(editando);
    Grade->setEnabled(!editando);
    const bool temLinha = Grade->currentIndex().isValid() && FModelo->rowCount() > 0;
    BotaoEditar->setEnabled(!editando && temLinha);
    BotaoExcluir->setEnabled(!editando && temLinha);
    BotaoSalvar->setEnabled(editando);
    BotaoCancelar->setEnabled(editando);
}

void TFormAltLan2::Editar()
{
    if (idAtual() <= 0)
        return;
    definirEdicao(true);
    LinhaStatus->setText(QStringLiteral("Edite os campos e pressione Ctrl+Enter para salvar."));
    EditData->setFocus();
}

// Each field is checked before anything is written: a blank field counts as 0, and unreadable text
// stops the save with focus on that field. The three values go to AtualizarLancamentoEstoque in
// the order entrada, saida, centro de custo.
void TFormAltLan2::Salvar()
{
    const int id = idAtual();
    if (id <= 0)
        return;
    const struct
    {
        QLineEdit *campo;
        const char *nome;
    } campos[] = {
        {EditEntrada, "entrada"}, {EditSaida, "saida"}, {EditCentroCusto, "centro de custo"}};
    double valores[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const QString t = campos[i].campo->text().trimmed();
        if (t.isEmpty())
            continue;
        const auto lido = app::LerNumero(t);
        valores[i] = lido.value_or(0.0);
        if (!lido) {
            atencao(QStringLiteral("Informe um valor valido para ") +
                    QString::fromLatin1(campos[i].nome) + QLatin1Char('.'));
            campos[i].campo->setFocus();
            return;
        }
    }
    // Disabling Salvar during the write blocks a second submission. On error it is enabled again
    // and the dialog stays in edit mode with the typed values kept.
    BotaoSalvar->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        data::AtualizarLancamentoEstoque(*FLogon, &FGravacao, id, EditData->date().startOfDay(),
                                         EditHistorico->text(), valores[0], valores[1], valores[2]);
    } catch (const data::ErroDados &e) {
        QApplication::restoreOverrideCursor();
        BotaoSalvar->setEnabled(true);
        atencao(QStringLiteral("Erro ao atualizar o lancamento.\n") + e.mensagem());
        return;
    }
    QApplication::restoreOverrideCursor();
    // The reload leaves edit mode and re-selects the saved row by its id; only after that is the
    // success text set.
    Carregar(id);
    LinhaStatus->setText(QStringLiteral("Lancamento atualizado com sucesso."));
}

void TFormAltLan2::Excluir()
{
    const int id = idAtual();
    if (id <= 0)
        return;
    // Only the answer "S" goes on to delete.
    if (app::MostrarMensagem(QStringLiteral("EXCLUIR"),
                             QStringLiteral("Deseja excluir este lancamento?"),
                             QStringLiteral("2")) != QLatin1String("S"))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        data::ExcluirLancamentoEstoque(*FLogon, &FGravacao, id);
    } catch (const data::ErroDados &e) {
        QApplication::restoreOverrideCursor();
        atencao(QStringLiteral("Erro ao excluir o lancamento.\n") + e.mensagem());
        return;
    }
    QApplication::restoreOverrideCursor();
    // The deleted id no longer exists, so the reload passes no id and selects the first row.
    Carregar();
    LinhaStatus->setText(QStringLiteral("Lancamento excluido com sucesso."));
}

// Typed values are discarded by showing the current row again from the model.
void TFormAltLan2::CancelarEdicao()
{
    definirEdicao(false);
    mostrarLinha();
    LinhaStatus->setText(QStringLiteral("Alteracao cancelada."));
}

// Ctrl+Enter opens the current row for editing in browse mode and saves it in edit mode. Esc
// cancels only while editing; otherwise it goes to TelaBase.
bool TFormAltLan2::tratarTecla(QWidget *origem, QKeyEvent *tecla)
{
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (enter && (tecla->modifiers() & Qt::ControlModifier)) {
        FEditando ? Salvar() : Editar();
        return true;
    }
    if (tecla->key() == Qt::Key_Escape && FEditando) {
        CancelarEdicao();
        return true;
    }
    return TelaBase::tratarTecla(origem, tecla);
}

} // namespace estoque
