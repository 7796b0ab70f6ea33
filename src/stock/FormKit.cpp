/*
 * Implements the kit screen: LerKits fills FKits, the grid shows every kit, and FAtual, the index
 * of the current kit in both FKits and the grid, drives the code and name fields and the
 * components in FComponentes. A new kit takes three steps: NovoKit shows the code editor,
 * SairDoCodigo accepts a free code and turns on FModoNovo, and Confirmar saves through SalvarKit
 * and reloads by the returned ID. FModoNovo and FAlterado mark unsaved work, which irPara, NovoKit
 * and closing pass through descartarAlteracoes before dropping. FCarregando is set while the code
 * changes the grid or tears the screen down, so the grid's selection signal and the code editor's
 * focus check ignore those moments. The screen also opens the composition dialog, a read-only kit
 * list and two reports.
 */
#include "stock/FormKit.h"

#include "app/Campos.h"
#include "app/Utilidades.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonRelatorios.h"
#include "platform/Dialogos.h"
#include "reports/FormKitQui.h"
#include "reports/Producao.h"
#include "stock/FormKitItens.h"

#include <QAction>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

namespace estoque {

namespace {

// Title of every message box this file shows.
const QString atencao = QStringLiteral("ATENÇÃO");

// Builds the read-only two-column grid that both screens in this file use, with one whole row
// selectable at a time; the code column is fixed at 110 pixels and the name column takes the rest.
QTableWidget *gradeDeKits(QWidget *pai)
{
    auto *g = new QTableWidget(0, 2, pai);
    g->setHorizontalHeaderLabels({QStringLiteral("CODIGO"), QStringLiteral("NOME")});
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    g->setColumnWidth(0, 110);
    return g;
}

// Row i always holds kits[i], which is what lets FAtual index the grid and FKits alike.
void preencherGrade(QTableWidget *g, const std::vector<Kit> &kits)
{
    g->setRowCount(static_cast<int>(kits.size()));
    for (int i = 0; i < g->rowCount(); ++i) {
        g->setItem(i, 0, new QTableWidgetItem(kits[i].Codigo));
        g->setItem(i, 1, new QTableWidgetItem(kits[i].Nome));
    }
}

// A data error gives its own message; any other exception falls back to what().
QString mensagemDe(const std::exception &e)
{
    if (const auto *d = dynamic_cast<const data::ErroDados *>(&e))
        return d->mensagem();
    return QString::fromStdString(e.what());
}

// The static cast assumes a focus event; callers pass only FocusIn or FocusOut events.
bool saidaReal(QEvent *evento)
{
    // A box opening over the screen is not the user leaving the field.
    const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
    return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
}

} // namespace

// montarTela must run before recarregar, which fills the grid and the fields it creates;
// recarregar(0) makes the first kit current unless some kit has ID 0.
TFormKit::TFormKit(data::TLogon *logon, QWidget *pai)
    : app::TelaBase(pai, QStringLiteral("Composição de Produtos")), FLogon(logon)
{
    data::TLogon::Exigir(FLogon);
    setObjectName(QStringLiteral("TFormKit"));
    setWindowTitle(QStringLiteral(".: Composição de Custo :."));
    resize(624, 426);
    definirEnterComoTab(true);
    definirDica(QStringLiteral("Esc fecha"));
    qEmpresa.anexar(FLogon->NomeConexao());
    montarTela();
    recarregar(0);
}

// FCarregando is set first so that signals fired while the widgets are destroyed, such as a grid
// selection change or the code editor losing focus, neither navigate nor validate.
TFormKit::~TFormKit()
{
    FCarregando = true;
    qEmpresa.fechar();
    qRelatorio.fechar();
}

void TFormKit::montarTela()
{
    auto *l = new QVBoxLayout(corpo());
    l->setContentsMargins(14, 4, 14, 8);
    Menu = new QMenuBar(corpo());
    AcaoVisualizarArquivos = Menu->addAction(QStringLiteral("Visualizar Arquivos"));
    QMenu *relatorios = Menu->addMenu(QStringLiteral("&2-Relatórios"));
    AcaoRelatorioKits = relatorios->addAction(QStringLiteral("&A-Relatorios dos Kits"));
    AcaoImprimirComposicao = relatorios->addAction(QStringLiteral("&B-Imprimir Composição"));
    l->setMenuBar(Menu);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Codigo"), corpo()), 0, 0);
    RotuloCodigo = new QLabel(corpo());
    RotuloCodigo->setObjectName(QStringLiteral("RotuloCodigo"));
    RotuloCodigo->setStyleSheet(QStringLiteral("font-weight: 600;"));
    EditCodigoNovo = new QLineEdit(corpo());
    EditCodigoNovo->setMaxLength(10);
    app::ForcarMaiusculas(EditCodigoNovo);
    // Hidden until NovoKit; otherwise RotuloCodigo shows the code of the current kit.
    EditCodigoNovo->hide();
    auto *codigo = new QHBoxLayout;
    codigo->addWidget(RotuloCodigo);
    codigo->addWidget(EditCodigoNovo);
    g->addLayout(codigo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nome"), corpo()), 1, 0);
    EditNome = new QLineEdit(corpo());
    EditNome->setMaxLength(30);
    app::ForcarMaiusculas(EditNome);
    g->addWidget(EditNome, 1, 1);
    g->setColumnStretch(1, 1);

    BotaoComposicao = new QPushButton(QStringLiteral("Visualizar\nAlterar\nComposição"), corpo());
    BotaoComposicao->setMinimumHeight(64);
    g->addWidget(BotaoComposicao, 0, 2, 2, 1);
    l->addLayout(g);

    auto *navegacao = new QHBoxLayout;
    BotaoPrimeiro = new QPushButton(QStringLiteral("|◀"), corpo());
    BotaoAnterior = new QPushButton(QStringLiteral("◀"), corpo());
    BotaoProximo = new QPushButton(QStringLiteral("▶"), corpo());
    BotaoUltimo = new QPushButton(QStringLiteral("▶|"), corpo());
    BotaoPrimeiro->setToolTip(QStringLiteral("Primeiro kit"));
    BotaoAnterior->setToolTip(QStringLiteral("Kit anterior"));
    BotaoProximo->setToolTip(QStringLiteral("Próximo kit"));
    BotaoUltimo->setToolTip(QStringLiteral("Último kit"));
    for (QPushButton *b : {BotaoPrimeiro, BotaoAnterior, BotaoProximo, BotaoUltimo}) {
        b->setFixedWidth(44);
        navegacao->addWidget(b);
    }
    navegacao->addStretch(1);
    l->addLayout(navegacao);

    Grade = gradeDeKits(corpo());
    l->addWidget(Grade, 1);

    BotaoNovo = adicionarBotao(QStringLiteral("Novo Kit"));
    BotaoExcluir = adicionarBotao(QStringLiteral("Excluir"));
    BotaoConfirma = adicionarBotao(QStringLiteral("Confirma"));
    BotaoRetorno = adicionarBotao(QStringLiteral("Retorno"), false, true);
    // No button takes focus or acts as default, so clicking one never pulls focus off the code
    // editor (which would run its check) and Enter never presses one.
    for (QPushButton *b : {BotaoNovo, BotaoExcluir, BotaoConfirma, BotaoRetorno, BotaoPrimeiro,
                           BotaoAnterior, BotaoProximo, BotaoUltimo, BotaoComposicao}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }

    connect(BotaoNovo, &QPushButton::clicked, this, &TFormKit::NovoKit);
    connect(BotaoExcluir, &QPushButton::clicked, this, &TFormKit::Excluir);
    connect(BotaoConfirma, &QPushButton::clicked, this, &TFormKit::Confirmar);
    connect(BotaoPrimeiro, &QPushButton::clicked, this, &TFormKit::Primeiro);
    connect(BotaoAnterior, &QPushButton::clicked, this, &TFormKit::Anterior);
    connect(BotaoProximo, &QPushButton::clicked, this, &TFormKit::Proximo);
    connect(BotaoUltimo, &QPushButton::clicked, this, &TFormKit::Ultimo);
    connect(BotaoComposicao, &QPushButton::clicked, this, &TFormKit::AbrirComposicao);
    connect(AcaoVisualizarArquivos, &QAction::triggered, this, &TFormKit::VisualizarArquivos);
    connect(AcaoRelatorioKits, &QAction::triggered, this, &TFormKit::RelatorioKits);
    connect(AcaoImprimirComposicao, &QAction::triggered, this, &TFormKit::ImprimirComposicao);
    // irPara can be refused by the discard prompt, so the composition opens only when the clicked
    // row really became current.
    connect(Grade, &QTableWidget::cellDoubleClicked, this, [this](int linha) {
        irPara(linha);
        if (FAtual == linha)
            AbrirComposicao();
    });
    // Programmatic setCurrentCell calls run under FCarregando and are skipped here; a row of -1
    // comes from an emptied grid.
    connect(Grade, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (!FCarregando && linha >= 0 && linha != FAtual)
            irPara(linha);
    });
    // textEdited fires only for typing, not for setText, so showing a kit never marks it as
    // changed.
    connect(EditNome, &QLineEdit::textEdited, this, [this] { FAlterado = true; });
    // The filter runs SairDoCodigo when the new code loses focus.
    EditCodigoNovo->installEventFilter(this);
    // The code goes on to the name once it is free; the name never saves by Enter.
    definirRotasEnter(
        {app::Avancar(EditCodigoNovo, [this] { return SairDoCodigo(); }), app::Avancar(EditNome)});
}

// Null when no kit is current (FAtual is -1) or when FAtual no longer fits a shorter list.
const Kit *TFormKit::kitAtual() const
{
    return FAtual >= 0 && FAtual < static_cast<int>(FKits.size()) ? &FKits[FAtual] : nullptr;
}

// Any error from LerKits is not caught here and reaches the caller.
void TFormKit::recarregar(int idAtual, int indiceReserva)
{
    FKits = LerKits(*FLogon);
    {
        // While the grid is refilled its selection signal must not navigate; the guard clears the
        // flag at the end of the block.
        FCarregando = true;
        const auto liberar = qScopeGuard([this] { FCarregando = false; });
        preencherGrade(Grade, FKits);
    }
    // Looks for the kit with the given ID; if none matches, the fallback index is clamped into the
    // list. Example: after deleting index 4 of 5 kits, recarregar(0, 4) finds no match (unless
    // some kit has ID 0), and the clamp to 0..3 makes the new last kit current.
    int indice = -1;
    for (int i = 0; i < static_cast<int>(FKits.size()); ++i)
        if (FKits[i].Id == idAtual)
            indice = i;
    if (indice < 0 && !FKits.empty())
        indice = std::clamp(indiceReserva, 0, static_cast<int>(FKits.size()) - 1);
    // Resetting FAtual to -1 keeps irPara from treating the target as already current, and
    // clearing the flags keeps it from asking about work the reload already saved or dropped.
    FAtual = -1;
    FModoNovo = false;
    FAlterado = false;
    irPara(indice);
}

// Going to the current kit again does nothing; any other index, -1 included, passes through the
// discard prompt first.
void TFormKit::irPara(int indice)
{
    if (indice == FAtual && indice >= 0)
        return;
    // On refusal, the grid selection is put back on the kit that stays current, under FCarregando
    // so it does not navigate again.
    if (!descartarAlteracoes()) {
        FCarregando = true;
        Grade->setCurrentCell(FAtual, 0);
        FCarregando = false;
        return;
    }
    FModoNovo = false;
    FAlterado = false;
    EditCodigoNovo->hide();
    RotuloCodigo->show();
    // An out-of-range index leaves no kit current and blank fields.
    FAtual = indice >= 0 && indice < static_cast<int>(FKits.size()) ? indice : -1;
    FComponentes.clear();
    if (const Kit *k = kitAtual()) {
        try {
            // If reading fails, the error is shown and the kit stays current with an empty
            // component list.
            FComponentes = LerComponentes(*FLogon, k->Codigo);
        } catch (const std::exception &e) {
            avisarErro(QStringLiteral("Não foi possível ler a composição do kit."), mensagemDe(e));
        }
    }
    mostrarAtual();
}

// With no current kit the fields are blanked and the name is disabled; setCurrentCell(-1, 0) then
// clears the grid's current cell.
void TFormKit::mostrarAtual()
{
    const Kit *k = kitAtual();
    RotuloCodigo->setText(k ? k->Codigo : QString());
    EditNome->setText(k ? k->Nome : QString());
    EditNome->setEnabled(k != nullptr);
    FCarregando = true;
    Grade->setCurrentCell(FAtual, 0);
    FCarregando = false;
}

// Returns true at once when nothing is pending; otherwise only the answer "S" lets the work be
// dropped.
bool TFormKit::descartarAlteracoes()
{
    if (!FModoNovo && !FAlterado)
        return true;
    return app::MostrarMensagem(atencao,
                                QStringLiteral("Existem alterações ainda não salvas. Deseja "
                                               "descartá-las?"),
                                QStringLiteral("2")) == QLatin1String("S");
}

// Closing the screen asks the same question as navigating.
bool TFormKit::podeFechar()
{
    return descartarAlteracoes();
}

void TFormKit::avisarErro(const QString &acao, const QString &erro)
{
    app::MostrarMensagem(atencao, acao + QLatin1Char('\n') + erro, QStringLiteral("1"));
}

void TFormKit::Primeiro()
{
    if (!FKits.empty())
        irPara(0);
}

// Does nothing on the first kit or when no kit is current (FAtual of -1).
void TFormKit::Anterior()
{
    if (FAtual > 0)
        irPara(FAtual - 1);
}

// With FAtual at -1 and kits present this goes to index 0; on the last kit it does nothing.
void TFormKit::Proximo()
{
    if (FAtual + 1 < static_cast<int>(FKits.size()))
        irPara(FAtual + 1);
}

void TFormKit::Ultimo()
{
    if (!FKits.empty())
        irPara(static_cast<int>(FKits.size()) - 1);
}

// FModoNovo stays false until SairDoCodigo accepts a code, so a code still being typed is not
// unsaved work and the current kit remains current underneath.
void TFormKit::NovoKit()
{
    if (!descartarAlteracoes())
        return;
    FAlterado = false;
    FModoNovo = false;
    FCodigoNovo.clear();
    mostrarAtual();
    EditCodigoNovo->clear();
    RotuloCodigo->hide();
    EditCodigoNovo->show();
    EditCodigoNovo->setFocus();
}

// The check runs only for a real focus loss of a visible editor outside loading; the event is
// always passed on, never consumed.
bool TFormKit::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == EditCodigoNovo && evento->type() == QEvent::FocusOut && saidaReal(evento) &&
        EditCodigoNovo->isVisible() && !FCarregando)
        SairDoCodigo();
    return TelaBase::eventFilter(objeto, evento);
}

// Returns true only when a free code was accepted; the Enter route uses this to decide whether
// Enter moves on to the name.
bool TFormKit::SairDoCodigo()
{
    if (FCarregando || EditCodigoNovo->isHidden())
        return false;
    // FCarregando blocks reentry from the focus changes that the message boxes below cause.
    FCarregando = true;
    const auto liberar = qScopeGuard([this] { FCarregando = false; });
    const QString codigo = EditCodigoNovo->text().trimmed();
    if (codigo.isEmpty()) {
        // An empty new code is how the user leaves the screen.
        EditCodigoNovo->hide();
        FModoNovo = false;
        FAlterado = false;
        QDialog::reject();
        return false;
    }
    try {
        // A code that already exists keeps the editor open with focus, so the user types another.
        if (KitExiste(*FLogon, codigo)) {
            app::MostrarMensagem(
                atencao, QStringLiteral("         Codigo Ja Existe, escolha outro..       "),
                QStringLiteral("1"));
            EditCodigoNovo->setFocus();
            return false;
        }
    } catch (const std::exception &e) {
        avisarErro(QStringLiteral("Não foi possível verificar o código do kit."), mensagemDe(e));
        EditCodigoNovo->setFocus();
        return false;
    }
    // From here the kit is new and unsaved: the code moves to the label and the name is cleared
    // for typing.
    FCodigoNovo = codigo;
    FModoNovo = true;
    EditCodigoNovo->hide();
    RotuloCodigo->setText(codigo);
    RotuloCodigo->show();
    EditNome->setEnabled(true);
    EditNome->clear();
    EditNome->setFocus();
    return true;
}

void TFormKit::Confirmar()
{
    // A code still in the editor is checked first; a taken code, a failed check or an empty code
    // (which closes the screen) stops the save.
    if (EditCodigoNovo->isVisible() && !SairDoCodigo())
        return;
    if (!FModoNovo && !kitAtual())
        return;
    // A new kit is built from the accepted code; an existing one is copied, so FKits stays
    // unchanged until the reload.
    Kit kit = FModoNovo ? Kit{0, FCodigoNovo, {}, 0} : *kitAtual();
    kit.Nome = EditNome->text().trimmed();
    try {
        // Another workstation may have taken the code since it was checked: a kit code names
        // one kit only, or a movement of "/CODE" would explode the wrong one.
        if (FModoNovo && KitExiste(*FLogon, kit.Codigo)) {
            app::MostrarMensagem(
                atencao, QStringLiteral("         Codigo Ja Existe, escolha outro..       "),
                QStringLiteral("1"));
            return;
        }
        // The saved kit becomes current again through the returned ID, with the old index as
        // fallback.
        const int id = SalvarKit(*FLogon, kit);
        FModoNovo = false;
        FAlterado = false;
        recarregar(id, FAtual);
    } catch (const std::exception &e) {
        // What was typed stays on the screen, to be saved again.
        avisarErro(QStringLiteral("Não foi possível salvar o kit."), mensagemDe(e));
    }
}

void TFormKit::Excluir()
{
    // In new mode Excluir cancels the creation and shows the current kit again; nothing is
    // deleted.
    if (FModoNovo) {
        FModoNovo = false;
        mostrarAtual();
        return;
    }
    const Kit *k = kitAtual();
    if (!k)
        return;
    if (app::MostrarMensagem(atencao, QStringLiteral("Deseja Excluir Este Registro ?"),
                             QStringLiteral("2")) != QLatin1String("S"))
        return;
    // The index is kept because k points into FKits, which recarregar replaces.
    const int indice = FAtual;
    try {
        ExcluirKit(*FLogon, k->Id, k->Codigo);
    } catch (const std::exception &e) {
        avisarErro(QStringLiteral("Não foi possível excluir o kit."), mensagemDe(e));
        return;
    }
    FAlterado = false;
    recarregar(0, indice);
}

void TFormKit::AbrirComposicao()
{
    // Unsaved work is saved first; if Confirmar does not save it (taken code, error), the flags
    // stay set and the dialog does not open.
    if (FModoNovo || FAlterado) {
        Confirmar();
        if (FModoNovo || FAlterado)
            return;
    }
    const Kit *k = kitAtual();
    if (!k)
        return;
    // A copy, so the code and name used after the modal dialog do not depend on FKits.
    const Kit kit = *k;
    {
        TFormKitItens itens(FLogon, kit.Codigo, kit.Nome, this);
        platform::Dialogos::atual().exibirModal(itens);
    }
    try {
        // The dialog may have added or deleted components, so they are read again.
        FComponentes = LerComponentes(*FLogon, kit.Codigo);
    } catch (const std::exception &e) {
        avisarErro(QStringLiteral("Não foi possível ler a composição do kit."), mensagemDe(e));
    }
}

// Lists the kits as last read, not a fresh read.
void TFormKit::VisualizarArquivos()
{
    TFormVerKits lista(FKits, this);
    platform::Dialogos::atual().exibirModal(lista);
}

// Any failure while opening the company and listing queries or generating the report is shown;
// nothing is left half done on screen.
void TFormKit::RelatorioKits()
{
    try {
        data::AbrirEmpresaRelatorio(*FLogon, &qEmpresa);
        AbrirListagemKits(*FLogon, qRelatorio);
        relatorios::TFormKitQui relatorio;
        relatorio.Configurar(&qRelatorio, &qEmpresa);
        relatorios::ExibirVisualizacao(relatorio.Gerar(), this);
    } catch (const std::exception &e) {
        avisarErro(QStringLiteral("Não foi possível gerar o relatório dos kits."), mensagemDe(e));
    }
}

// A kit that is still new has no saved composition, so no sheet is made even though kitAtual may
// point to another kit.
void TFormKit::ImprimirComposicao()
{
    const Kit *k = kitAtual();
    if (!k || FModoNovo)
        return;
    try {
        AbrirFichaTecnica(*FLogon, qRelatorio, k->Codigo);
        data::AbrirEmpresaRelatorio(*FLogon, &qEmpresa);
        relatorios::TFormFichaTecnicaQui ficha;
        ficha.Configurar(&qRelatorio, &qEmpresa, k->Codigo, k->Nome);
        relatorios::ExibirVisualizacao(ficha.Gerar(), this);
    } catch (const std::exception &e) {
        avisarErro(QStringLiteral("Não foi possível gerar a ficha técnica."), mensagemDe(e));
    }
}

TFormVerKits::TFormVerKits(const std::vector<Kit> &kits, QWidget *pai)
    : app::TelaBase(pai, QStringLiteral(".: Ver Kits / Composições:."))
{
    setObjectName(QStringLiteral("TFormVerKits"));
    resize(520, 400);
    auto *l = new QVBoxLayout(corpo());
    l->setContentsMargins(14, 10, 14, 10);
    Grade = gradeDeKits(corpo());
    preencherGrade(Grade, kits);
    l->addWidget(Grade);
    QPushButton *retorna = adicionarBotao(QStringLiteral("Retorna"), true);
    connect(retorna, &QPushButton::clicked, this, &QDialog::accept);
    connect(Grade, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    Grade->installEventFilter(this);
}

// Every key press in the grid closes the list and is consumed, arrow keys included.
bool TFormVerKits::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Grade && evento->type() == QEvent::KeyPress) {
        accept();
        return true;
    }
    return TelaBase::eventFilter(objeto, evento);
}

} // namespace estoque
