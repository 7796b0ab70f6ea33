/*
 * Runs a two-pane register screen: a searchable read-only list on the left and an editor on the
 * right whose fields and row work come from criarEditor, carregarRegistro, limparEditor, validar,
 * gravar, apagar and pesquisar. The constructor only sizes the window; iniciar builds the panes,
 * wires buttons, search timer and Enter route and loads the first row, and must run before the
 * window shows, since showEvent uses its splitter and search box. FID, FModoNovo and FAlterado
 * track what is open and whether it was edited, FCarregando mutes change signals while code fills
 * fields, and atualizarEstado turns them into read-only state, buttons and the mode line.
 */
#include "app/TelaCadastro.h"

#include "app/Campos.h"
#include "app/Cores.h"
#include "app/Utilidades.h"
#include "data/ErroDados.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSqlField>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

using platform::Dialogos;
using platform::TipoCaixa;

TelaCadastro::TelaCadastro(QWidget *pai, const QString &titulo, const QString &subtitulo,
                           Textos textos)
    : TelaBase(pai, titulo, subtitulo), FTextos(std::move(textos))
{
    // A starting size only: showEvent shrinks it to the free area of the screen and centres it.
    resize(1000, 600);
}

void TelaCadastro::iniciar()
{
    auto *corpoLayout = new QVBoxLayout(corpo());
    corpoLayout->setContentsMargins(12, 12, 12, 12);
    FDivisor = new QSplitter(Qt::Horizontal, corpo());
    FDivisor->setChildrenCollapsible(false);
    corpoLayout->addWidget(FDivisor);

    auto *painelLista = new QFrame(FDivisor);
    painelLista->setObjectName(QStringLiteral("painelLista"));
    painelLista->setMinimumWidth(320);
    auto *ll = new QVBoxLayout(painelLista);
    ll->setContentsMargins(12, 12, 12, 12);
    ll->addWidget(new QLabel(FTextos.RotuloPesquisa, painelLista));
    auto *linhaPesquisa = new QHBoxLayout;
    FPesquisa = new QLineEdit(painelLista);
    FPesquisa->setPlaceholderText(FTextos.DicaPesquisa);
    FPesquisa->setClearButtonEnabled(true);
    FAtualizar = new QPushButton(QStringLiteral("Atualizar lista"), painelLista);
    FAtualizar->setAutoDefault(false);
    linhaPesquisa->addWidget(FPesquisa, 1);
    linhaPesquisa->addWidget(FAtualizar);
    ll->addLayout(linhaPesquisa);
    FModelo = new ModeloLinhas(FTextos.Colunas, this);
    FLista = new QTableView(painelLista);
    FLista->setModel(FModelo);
    FLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    FLista->setSelectionMode(QAbstractItemView::SingleSelection);
    FLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FLista->verticalHeader()->hide();
    FLista->verticalHeader()->setDefaultSectionSize(24);
    // Codes and numbers take what they need; the name column takes the rest.
    FLista->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // With columns {code, name, city} the code and city fit their contents and the name stretches;
    // a single-column list has every column sized to its contents.
    if (FTextos.Colunas.size() > 1)
        FLista->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    FLista->setAlternatingRowColors(true);
    ll->addWidget(FLista, 1);
    FRodape = new QLabel(FTextos.RodapeInicial, painelLista);
    FRodape->setStyleSheet(QStringLiteral("color: #5e626b;"));
    ll->addWidget(FRodape);

    auto *painelEditor = new QFrame(FDivisor);
    painelEditor->setObjectName(QStringLiteral("painelEditor"));
    auto *el = new QVBoxLayout(painelEditor);
    el->setContentsMargins(16, 12, 16, 12);
    auto *barra = new QHBoxLayout;
    FModo = new QLabel(FTextos.ModoInicial, painelEditor);
    FModo->setObjectName(QStringLiteral("linhaModo"));
    FModo->setStyleSheet(QStringLiteral("#linhaModo { font-weight: 600; color: #2b2e34; }"));
    auto *teclas = new QLabel(FTextos.LinhaTeclas, painelEditor);
    teclas->setStyleSheet(QStringLiteral("color: #5e626b;"));
    // The labels are moved into a container that adicionarAoCabecalho then places in the header,
    // left of the X, and are repainted white for the header's colour.
    if (FTextos.ModoNoCabecalho) {
        // Mode and keys sit right of the header's title.
        FModo->setParent(this);
        FModo->setStyleSheet(QStringLiteral("#linhaModo { font-weight: 600; color: white; }"));
        teclas->setParent(this);
        teclas->setStyleSheet(QStringLiteral("color: white;"));
        auto *direita = new QWidget(this);
        auto *dl = new QVBoxLayout(direita);
        dl->setContentsMargins(0, 0, 12, 0);
        dl->addWidget(FModo, 0, Qt::AlignRight);
        dl->addWidget(teclas, 0, Qt::AlignRight);
        adicionarAoCabecalho(direita);
    } else {
        auto *textos = new QVBoxLayout;
        textos->addWidget(FModo);
        textos->addWidget(teclas);
        barra->addLayout(textos, 1);
    }
    if (FTextos.ModoNoCabecalho)
        barra->addStretch(1);
    FNovo = new QPushButton(FTextos.BotaoNovo, painelEditor);
    FSalvar = new QPushButton(QStringLiteral("Salvar"), painelEditor);
    FExcluir = new QPushButton(QStringLiteral("Excluir"), painelEditor);
    for (QPushButton *b : {FNovo, FSalvar, FExcluir}) {
        b->setMinimumHeight(30);
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    // Enter on the focused button saves; the route of the fields ends there.
    FSalvar->setDefault(true);
    el->addLayout(barra);
    const QString dica = !FTextos.DicaSemSelecao.isEmpty()
                             ? FTextos.DicaSemSelecao
                             : QStringLiteral("Nenhum cadastro aberto. Escolha um na lista ou "
                                              "pressione \"%1\" (Ctrl+N) para incluir.")
                                   .arg(FTextos.BotaoNovo);
    FDicaSemSelecao = new QLabel(dica, painelEditor);
    FDicaSemSelecao->setObjectName(QStringLiteral("dicaSemSelecao"));
    FDicaSemSelecao->setWordWrap(true);
    FDicaSemSelecao->setStyleSheet(QStringLiteral(
        "#dicaSemSelecao { background: #fff6d6; color: #4a3d00; border: 1px solid #e6d18a;"
        "  border-radius: 6px; padding: 6px 10px; }"));
    FDicaSemSelecao->hide();
    el->addWidget(FDicaSemSelecao);
    el->addWidget(criarEditor(painelEditor), 1);
    if (!FTextos.Nota.isEmpty()) {
        auto *nota = new QLabel(FTextos.Nota, painelEditor);
        nota->setWordWrap(true);
        nota->setStyleSheet(QStringLiteral("color: #5e626b;"));
        el->addWidget(nota);
    }
    if (QWidget *rodape = criarRodapeEditor(painelEditor))
        el->addWidget(rodape);
    FDivisor->addWidget(painelLista);
    FDivisor->addWidget(painelEditor);
    FDivisor->setStretchFactor(1, 1);
    // This screen's buttons live in the editor's bar, so the base action band is hidden.
    definirBandaAcoesVisivel(false);

    FTemporizador = new QTimer(this);
    FTemporizador->setSingleShot(true);
    // Every change of the search text restarts the single-shot timer, so a search runs once typing
    // pauses: typing "abc" with under 350 ms between keys gives one search, 350 ms after the "c".
    FTemporizador->setInterval(350);
    connect(FTemporizador, &QTimer::timeout, this, &TelaCadastro::PesquisarAgora);
    connect(FPesquisa, &QLineEdit::textChanged, this, [this] { FTemporizador->start(); });
    connect(FAtualizar, &QPushButton::clicked, this, &TelaCadastro::AtualizarLista);
    connect(FNovo, &QPushButton::clicked, this, &TelaCadastro::Novo);
    connect(FSalvar, &QPushButton::clicked, this, &TelaCadastro::Salvar);
    connect(FExcluir, &QPushButton::clicked, this, &TelaCadastro::Excluir);
    connect(FLista, &QTableView::doubleClicked, this, [this] { AbrirSelecionado(); });

    // Routes already declared, for instance by criarEditor, are kept; otherwise the fields in the
    // order observar received them become the route through definirRotaEnter.
    if (rotasEnter().empty())
        definirRotaEnter(FCampos);
    // Nothing catches a data error of this first load here: it goes to whoever called iniciar.
    recarregar(0);
    mostrarPrimeiroOuNovo();
}

void TelaCadastro::showEvent(QShowEvent *evento)
{
    TelaBase::showEvent(evento);
    // The list takes half the body, within 340..460 pixels, unless the screen fixes its width.
    const int total = FDivisor->width();
    const int lista =
        FTextos.LarguraListaFixa > 0 ? FTextos.LarguraListaFixa : qBound(340, total / 2, 460);
    FDivisor->setSizes({lista, qMax(0, total - lista)});
    FPesquisa->setFocus();
}

void TelaCadastro::definirRotaEnter(const std::vector<QWidget *> &rota)
{
    // A row is saved only when the user presses "Salvar" (or Ctrl+S), never half-typed by an
    // Enter in a field.
    definirRotasEnter(RotaEmOrdem(rota, FSalvar));
}

// Every field is recorded for read-only handling and the route, but only the listed widget kinds
// are watched for changes; checks go from the most specific, so a QCheckBox is caught as a
// QAbstractButton. Changes while FCarregando is set are ignored, so filling the editor never marks
// it as edited.
void TelaCadastro::observar(QWidget *campo)
{
    FCampos.push_back(campo);
    const auto mudou = [this] {
        if (FCarregando)
            return;
        FAlterado = true;
        atualizarEstado();
    };
    if (auto *e = qobject_cast<QLineEdit *>(campo))
        connect(e, &QLineEdit::textChanged, this, mudou);
    else if (auto *c = qobject_cast<QComboBox *>(campo))
        connect(c, &QComboBox::currentIndexChanged, this, mudou);
    else if (auto *b = qobject_cast<QAbstractButton *>(campo))
        connect(b, &QAbstractButton::toggled, this, mudou);
    else if (auto *t = qobject_cast<QPlainTextEdit *>(campo))
        connect(t, &QPlainTextEdit::textChanged, this, mudou);
    else if (auto *d = qobject_cast<QDateEdit *>(campo))
        connect(d, &QDateEdit::dateChanged, this, mudou);
}

void TelaCadastro::aplicarSomenteLeitura()
{
    // Typing with nothing loaded would be lost: the fields take input only for a loaded row or
    // in new mode, and the hint says how to get there.
    const bool bloquear = semSelecao();
    FDicaSemSelecao->setVisible(bloquear);
    for (QWidget *campo : FCampos) {
        if (auto *e = qobject_cast<QLineEdit *>(campo)) {
            // atualizarEstado runs on each change, so fields already in the right state are
            // skipped; the unpolish and polish pair below makes the sheet's [readOnly="true"] rule
            // take effect, which a property change alone does not redo.
            if (e->isReadOnly() == bloquear)
                continue;
            e->setReadOnly(bloquear);
            // The read-only look follows the property.
            e->style()->unpolish(e);
            e->style()->polish(e);
        } else if (auto *t = qobject_cast<QPlainTextEdit *>(campo)) {
            t->setReadOnly(bloquear);
        } else {
            // Combos, check boxes, dates and other kinds have no read-only mode and are disabled
            // instead.
            campo->setEnabled(!bloquear);
        }
    }
}

void TelaCadastro::atualizarEstado()
{
    aplicarSomenteLeitura();
    // Salvar needs an open row or new mode, plus an edit unless SalvarSempreAtivo; a loaded,
    // untouched row keeps it disabled, so Ctrl+S does nothing there.
    FSalvar->setEnabled((FAlterado || FTextos.SalvarSempreAtivo) && !semSelecao());
    // Only a stored row can be deleted: FID above zero and not in new mode.
    FExcluir->setEnabled(FID > 0 && !FModoNovo);
    if (FModoNovo)
        FModo->setText(FTextos.ModoNovo);
    else if (FID > 0)
        FModo->setText(FTextos.PrefixoEditando + nomeEditado().trimmed());
    else
        FModo->setText(FTextos.ModoSemSelecao.isEmpty() ? FTextos.ModoInicial
                                                        : FTextos.ModoSemSelecao);
}

QTabWidget *TelaCadastro::criarAbas(QWidget *pai)
{
    auto *abas = new QTabWidget(pai);
    abas->setObjectName(QStringLiteral("abasEditor"));
    abas->setDocumentMode(false);
    return abas;
}

// Each ancestor that is a page of a tab widget is made current, walking up, so nested tabs all
// turn to the field. The false return lets a check end with "return recusar(...)".
bool TelaCadastro::recusar(QWidget *campo, const QString &mensagem)
{
    // The field may sit on a tab the user is not looking at.
    for (QWidget *w = campo; w && w->parentWidget() && w != this; w = w->parentWidget()) {
        // A page's parent is the tab widget's stack.
        auto *abas = qobject_cast<QTabWidget *>(w->parentWidget()->parentWidget());
        if (abas && abas->indexOf(w) >= 0)
            abas->setCurrentWidget(w);
    }
    Dialogos::atual().caixa(TipoCaixa::Aviso, windowTitle(), mensagem);
    if (campo)
        campo->setFocus();
    return false;
}

void TelaCadastro::aplicarTema()
{
    TelaBase::aplicarTema();
    // Tab pages would otherwise keep the platform's grey instead of the editor's panel.
    const QString borda = CssCor(data::Sessao().CorBorda);
    // TelaBase::aplicarTema has just replaced the whole sheet, so appending here does not pile up
    // copies on each show.
    setStyleSheet(styleSheet() +
                  QStringLiteral("#abasEditor::pane { background: white; border: 1px solid %1;"
                                 "  border-radius: 6px; }"
                                 "#abasEditor > QStackedWidget > QWidget { background: white; }"
                                 "#abasEditor QTabBar::tab:selected { color: %1;"
                                 "  font-weight: 600; }"
                                 "#painelEditor QLineEdit[readOnly=\"true\"] {"
                                 "  background: #eef1f4; color: #3c4048; }")
                      .arg(borda));
}

bool TelaCadastro::podeDescartar()
{
    if (!FAlterado)
        return true;
    return DescartarAlteracoes(windowTitle());
}

bool TelaCadastro::podeFechar()
{
    if (!podeDescartar())
        return false;
    // A search still pending from typing must not run on a closing screen.
    FTemporizador->stop();
    return true;
}

int TelaCadastro::linhaAtual() const
{
    const QModelIndex i = FLista->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TelaCadastro::selecionarLinha(int linha)
{
    if (linha >= 0 && linha < FModelo->rowCount())
        FLista->setCurrentIndex(FModelo->index(linha, 0));
}

void TelaCadastro::recarregar(int idEscolhido)
{
    FModelo->definirLinhas(pesquisar(FPesquisa->text().trimmed()));
    // Example: idEscolhido 42 not in the filtered rows gives -1, so the first row is selected
    // instead; with no rows nothing is selected. Selecting does not load the row into the editor.
    int linha = idEscolhido > 0 ? FModelo->procurar(QStringLiteral("ID"), idEscolhido) : -1;
    if (linha < 0 && FModelo->rowCount() > 0)
        linha = 0;
    selecionarLinha(linha);
    FRodape->setText(FModelo->rowCount() == 0 ? FTextos.RodapeVazio : FTextos.RodapeCheio);
}

void TelaCadastro::carregarLinha(int linha)
{
    carregar(FModelo->linha(linha));
}

// carregarRegistro then receives a record holding only the ID field, with the key as its value.
void TelaCadastro::carregarId(int id)
{
    // A row the filtered list does not show is still loaded by its key.
    const int linha = FModelo->procurar(QStringLiteral("ID"), id);
    if (linha >= 0) {
        carregarLinha(linha);
        return;
    }
    QSqlRecord chave;
    chave.append(QSqlField(QStringLiteral("ID"), QMetaType(QMetaType::Int)));
    chave.setValue(0, id);
    carregar(chave);
}

void TelaCadastro::carregar(const QSqlRecord &linhaLista)
{
    // FCarregando mutes the fields' change signals during the load; it is reset before rethrowing
    // so later typing still counts. The other flags change only after a load that succeeded.
    FCarregando = true;
    try {
        carregarRegistro(linhaLista);
    } catch (...) {
        FCarregando = false;
        throw;
    }
    FCarregando = false;
    FModoNovo = false;
    FAlterado = false;
    atualizarEstado();
}

void TelaCadastro::mostrarPrimeiroOuNovo()
{
    if (FModelo->rowCount() > 0) {
        carregarLinha(0);
        return;
    }
    FCarregando = true;
    // An empty list opens new mode, or nothing at all when SemSelecaoQuandoVazia asks for it;
    // limparEditor gets the same choice.
    limparEditor(!FTextos.SemSelecaoQuandoVazia);
    FCarregando = false;
    FModoNovo = !FTextos.SemSelecaoQuandoVazia;
    FID = 0;
    FAlterado = false;
    atualizarEstado();
}

void TelaCadastro::Novo()
{
    if (!podeDescartar())
        return;
    FCarregando = true;
    limparEditor(true);
    FCarregando = false;
    FID = 0;
    FModoNovo = true;
    FAlterado = false;
    atualizarEstado();
}

void TelaCadastro::AbrirSelecionado()
{
    const int linha = linhaAtual();
    if (linha < 0 || FModelo->rowCount() == 0 || !podeDescartar())
        return;
    try {
        carregarLinha(linha);
    } catch (const data::ErroDados &e) {
        Dialogos::atual().caixa(TipoCaixa::Erro, windowTitle(), e.mensagem());
    }
}

void TelaCadastro::PesquisarAgora()
{
    // Also called for Enter in the search box, where the pending timer must not search a second
    // time. If the user keeps the edits, the list keeps its old rows under the new search text.
    FTemporizador->stop();
    if (!podeDescartar())
        return;
    // The user has agreed to drop the edits, so they no longer count even if the reload below
    // fails.
    FAlterado = false;
    try {
        recarregar(0);
        mostrarPrimeiroOuNovo();
    } catch (const data::ErroDados &e) {
        Dialogos::atual().caixa(TipoCaixa::Erro, windowTitle(), e.mensagem());
    }
}

void TelaCadastro::AtualizarLista()
{
    if (!podeDescartar())
        return;
    FAlterado = false;
    try {
        // The open row is kept when the refreshed list still shows it: with ID 42 open and still
        // present it is reloaded; if it has gone, the first row or new mode follows. New mode has
        // no key and starts over.
        const int id = FModoNovo ? 0 : FID;
        recarregar(id);
        const int linha = id > 0 ? FModelo->procurar(QStringLiteral("ID"), id) : -1;
        if (linha >= 0)
            carregarLinha(linha);
        else
            mostrarPrimeiroOuNovo();
    } catch (const data::ErroDados &e) {
        Dialogos::atual().caixa(TipoCaixa::Erro, windowTitle(), e.mensagem());
    }
}

void TelaCadastro::Salvar()
{
    // Nothing is saved with no row open or when validar refuses.
    if (semSelecao() || !validar())
        return;
    int id = 0;
    try {
        id = gravar();
    } catch (const data::ErroDados &e) {
        Dialogos::atual().caixa(TipoCaixa::Erro, windowTitle(),
                                falhaSalvar() + QLatin1Char('\n') + e.mensagem());
        return;
    }
    // gravar's result becomes the key of the open row, so a new row turns into a stored one; the
    // flags are set before the reload so a failing reload does not leave it marked as unsaved.
    FID = id;
    FModoNovo = false;
    FAlterado = false;
    try {
        recarregar(id);
        // carregarId loads the saved row even when the search filter hides it from the list.
        carregarId(id);
    } catch (const data::ErroDados &e) {
        Dialogos::atual().caixa(TipoCaixa::Erro, windowTitle(),
                                falhaSalvar() + QLatin1Char('\n') + e.mensagem());
        return;
    }
    Dialogos::atual().caixa(TipoCaixa::Informacao, windowTitle(), mensagemSalvo());
    // A click on "Salvar" leaves the focus on a button the save has just disabled: typing goes
    // on in the editor's first field instead.
    QWidget *foco = focusWidget();
    if ((!foco || !foco->isEnabled() || qobject_cast<QAbstractButton *>(foco)) && !FCampos.empty())
        FCampos.front()->setFocus();
}

void TelaCadastro::Excluir()
{
    excluir(false);
}

void TelaCadastro::excluir(bool pelaTecla)
{
    if (FID <= 0 || FModoNovo) {
        if (!FTextos.AvisoExcluirSemSelecao.isEmpty())
            Dialogos::atual().caixa(TipoCaixa::Informacao, windowTitle(),
                                    FTextos.AvisoExcluirSemSelecao);
        return;
    }
    try {
        // A false from apagar ends here quietly, with the open row and the list untouched.
        if (!apagar())
            return;
    } catch (const data::ErroDados &e) {
        // From the Delete key the error is shown bare, as the application's own error box
        // shows whatever nobody caught.
        if (pelaTecla)
            Dialogos::atual().caixa(TipoCaixa::Erro, QCoreApplication::applicationName(),
                                    e.mensagem());
        else
            Dialogos::atual().caixa(TipoCaixa::Erro, windowTitle(),
                                    falhaExcluir() + QLatin1Char('\n') + e.mensagem());
        return;
    }
    FAlterado = false;
    FID = 0;
    try {
        recarregar(0);
        mostrarPrimeiroOuNovo();
    } catch (const data::ErroDados &e) {
        Dialogos::atual().caixa(TipoCaixa::Erro, windowTitle(), e.mensagem());
    }
    // New mode has put the focus on the name; otherwise the list shows what is left.
    if (!FModoNovo)
        FLista->setFocus();
}

bool TelaCadastro::tratarTecla(QWidget *origem, QKeyEvent *tecla)
{
    // The screen's shortcuts come before the base keys, so they work from any field: Ctrl+N still
    // asks before discarding edits, Ctrl+S is used up even while Salvar is disabled, and Enter on
    // the list opens the selected row instead of following a route.
    const bool ctrl = tecla->modifiers() & Qt::ControlModifier;
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (ctrl && tecla->key() == Qt::Key_N) {
        Novo();
        return true;
    }
    if (ctrl && tecla->key() == Qt::Key_S) {
        if (FSalvar->isEnabled())
            Salvar();
        return true;
    }
    if (ctrl && tecla->key() == Qt::Key_F && FTextos.CtrlFPesquisa) {
        FPesquisa->setFocus();
        FPesquisa->selectAll();
        return true;
    }
    if (tecla->key() == Qt::Key_F5 && FTextos.F5Atualiza) {
        AtualizarLista();
        return true;
    }
    if (origem == FLista && enter) {
        AbrirSelecionado();
        return true;
    }
    if (origem == FLista && tecla->key() == Qt::Key_Delete && FTextos.DeleteNaListaExclui) {
        excluir(true);
        return true;
    }
    if (enter && origem == FPesquisa) {
        // Enter in the search runs it at once instead of pressing the default button.
        PesquisarAgora();
        return true;
    }
    return TelaBase::tratarTecla(origem, tecla);
}

} // namespace app
