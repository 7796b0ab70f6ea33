/*
 * A modal product finder. Each change to the text box, or to the Nome/Codigo choice, runs
 * Pesquisar. Pesquisar refills the row model, with kits first when enabled, and highlights the
 * first row. registrarDestacado copies the highlighted row's code into the session's
 * CodigoSelecionado and the bold label, and it runs on each current-row change. Selecionar
 * accepts; Cancelar and a non-accepted Escolher clear the session code. Escolher answers whatever
 * the session holds after the modal call, so the session value is the result channel between this
 * dialog and its caller.
 */
#include "registries/FormLcPro.h"

#include "registries/DadosProdutos.h"

#include "app/Campos.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace registros {

TFormLcPro::TFormLcPro(data::TLogon *logon, QWidget *pai, bool comKits)
    : app::TelaBase(pai, QStringLiteral("Localiza Produto"),
                    QStringLiteral("Pesquisa rapida por nome ou codigo usando consulta direta")),
      FLogon(logon), FComKits(comKits)
{
    // The logon is checked before any widget is built.
    data::TLogon::Exigir(FLogon);
    setObjectName(QStringLiteral("TFormLcPro"));
    resize(760, 520);
    definirDica(QStringLiteral("Enter confirma  |  Esc cancela  |  Duplo clique seleciona"));

    auto *l = new QVBoxLayout(corpo());
    l->setContentsMargins(20, 14, 20, 10);
    auto *secao = new QLabel(QStringLiteral("Pesquisar produto"), corpo());
    secao->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 11pt;"));
    l->addWidget(secao);
    l->addWidget(new QLabel(
        QStringLiteral("Digite parte do nome ou codigo e confirme o produto selecionado."),
        corpo()));
    auto *linha = new QHBoxLayout;
    auto *campo = new QVBoxLayout;
    campo->addWidget(new QLabel(QStringLiteral("Digite"), corpo()));
    EditDigite = new QLineEdit(corpo());
    app::ForcarMaiusculas(EditDigite);
    campo->addWidget(EditDigite);
    linha->addLayout(campo, 1);
    auto *opcoes = new QVBoxLayout;
    opcoes->addWidget(new QLabel(QStringLiteral("Localizar por"), corpo()));
    auto *radios = new QHBoxLayout;
    OpcaoNome = new QRadioButton(QStringLiteral("Nome"), corpo());
    OpcaoCodigo = new QRadioButton(QStringLiteral("Codigo"), corpo());
    OpcaoNome->setChecked(true);
    radios->addWidget(OpcaoNome);
    radios->addWidget(OpcaoCodigo);
    opcoes->addLayout(radios);
    linha->addLayout(opcoes);
    l->addLayout(linha);
    LinhaSelecionado = new QLabel(corpo());
    LinhaSelecionado->setStyleSheet(QStringLiteral("font-weight: 600;"));
    l->addWidget(LinhaSelecionado);

    std::vector<app::ColunaLista> colunas{{QStringLiteral("CODIGO"), QStringLiteral("Codigo")},
                                          {QStringLiteral("NOME"), QStringLiteral("Produto")},
                                          {QStringLiteral("VALOR"), QStringLiteral("Venda"),
                                           QStringLiteral("#,##0.00"),
                                           Qt::AlignRight | Qt::AlignVCenter}};
    // With kits the TIPO column is put in front, so every other column moves one place to the
    // right.
    if (FComKits)
        colunas.insert(colunas.begin(), {QStringLiteral("TIPO"), QStringLiteral("Tipo")});
    FModelo = new app::ModeloLinhas(std::move(colunas), this);
    Grade = new QTableView(corpo());
    Grade->setModel(FModelo);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->verticalHeader()->hide();
    Grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    l->addWidget(Grade, 1);

    BotaoCancelar = adicionarBotao(QStringLiteral("Cancelar"));
    BotaoSelecionar = adicionarBotao(QStringLiteral("Selecionar"), true);
    connect(BotaoSelecionar, &QPushButton::clicked, this, &TFormLcPro::Selecionar);
    connect(BotaoCancelar, &QPushButton::clicked, this, &TFormLcPro::Cancelar);
    // Every keystroke runs a new search on the whole text typed so far.
    connect(EditDigite, &QLineEdit::textChanged, this, &TFormLcPro::Pesquisar);
    // toggled fires on OpcaoCodigo whichever radio the user picks, so both directions of the
    // switch land here. With signals blocked, clearing the box does not start a search of its own
    // before the explicit one below.
    connect(OpcaoCodigo, &QRadioButton::toggled, this, [this] {
        // Changing the kind of search starts over.
        EditDigite->blockSignals(true);
        EditDigite->clear();
        EditDigite->blockSignals(false);
        Pesquisar();
        EditDigite->setFocus();
    });
    connect(Grade, &QTableView::doubleClicked, this, &TFormLcPro::Selecionar);

    // A code left from an earlier use of the finder is dropped before the first search sets the
    // highlighted row's code.
    data::Sessao().CodigoSelecionado.clear();
    Pesquisar();
}

void TFormLcPro::Pesquisar()
{
    try {
        // Products are asked for with the typed text and the chosen mode; OpcaoCodigo checked
        // means a search by code.
        std::vector<QSqlRecord> linhas =
            PesquisarProdutos(*FLogon, EditDigite->text(), OpcaoCodigo->isChecked(), 25);
        // Kits are few and were the hardest thing to find: they come first.
        if (FComKits) {
            std::vector<QSqlRecord> kits =
                PesquisarKits(*FLogon, EditDigite->text(), OpcaoCodigo->isChecked(), 25);
            // Kits are inserted before the products, so with both present the first row, which is
            // highlighted by default, is a kit.
            linhas.insert(linhas.begin(), kits.begin(), kits.end());
        }
        FModelo->definirLinhas(std::move(linhas));
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), e.mensagem());
        // After a failed search the grid is emptied, so no row from an earlier search can be
        // chosen.
        FModelo->definirLinhas({});
    }
    // The first row is highlighted so that Enter from the text box, then Enter on the grid, picks
    // it without a click.
    if (FModelo->rowCount() > 0) {
        Grade->setCurrentIndex(FModelo->index(0, 0));
    }
    // Pesquisar runs on every keystroke; UniqueConnection keeps this to a single connection
    // instead of adding one per search.
    connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFormLcPro::registrarDestacado, Qt::UniqueConnection);
    // An empty result emits no row change, so this explicit call is what clears the session code
    // and the label in that case.
    registrarDestacado();
}

void TFormLcPro::registrarDestacado()
{
    const QModelIndex i = Grade->currentIndex();
    if (!i.isValid() || FModelo->rowCount() == 0) {
        data::Sessao().CodigoSelecionado.clear();
        LinhaSelecionado->clear();
        return;
    }
    // The code is trimmed before it is stored, and the label reads "CODE  -  NAME" from the same
    // row.
    const QSqlRecord &r = FModelo->linha(i.row());
    data::Sessao().CodigoSelecionado = r.value(QStringLiteral("CODIGO")).toString().trimmed();
    LinhaSelecionado->setText(data::Sessao().CodigoSelecionado + QStringLiteral("  -  ") +
                              r.value(QStringLiteral("NOME")).toString().trimmed());
}

void TFormLcPro::Selecionar()
{
    // The highlight is read again just before accepting, so the session code is the row the grid
    // shows at that moment.
    registrarDestacado();
    accept();
}

void TFormLcPro::Cancelar()
{
    data::Sessao().CodigoSelecionado.clear();
    // QDialog::reject is called directly: reject() is overridden to call Cancelar, so calling it
    // here would recurse.
    QDialog::reject();
}

bool TFormLcPro::tratarTecla(QWidget *origem, QKeyEvent *tecla)
{
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // Ctrl+Enter chooses from any widget, including the text box.
    if (enter && (tecla->modifiers() & Qt::ControlModifier)) {
        Selecionar();
        return true;
    }
    // A plain Enter in the text box only moves to the grid, so the user can check the highlighted
    // row before choosing.
    if (enter && origem == EditDigite) {
        Grade->setFocus();
        return true;
    }
    if (enter && origem == Grade) {
        Selecionar();
        return true;
    }
    if (tecla->key() == Qt::Key_Escape) {
        Cancelar();
        return true;
    }
    return TelaBase::tratarTecla(origem, tecla);
}

void TFormLcPro::showEvent(QShowEvent *evento)
{
    TelaBase::showEvent(evento);
    // Each time the dialog appears, typing goes straight into the search box.
    EditDigite->setFocus();
}

QString TFormLcPro::Escolher(data::TLogon &logon, QWidget *pai, bool comKits)
{
    // The dialog lives on the stack only for the modal call; the answer survives in the session,
    // not in the dialog.
    TFormLcPro tela(&logon, pai, comKits);
    const int r = platform::Dialogos::atual().exibirModal(tela);
    // Any end other than Accepted, such as a close that does not go through Cancelar, also leaves
    // the answer empty.
    if (r != QDialog::Accepted)
        data::Sessao().CodigoSelecionado.clear();
    return data::Sessao().CodigoSelecionado;
}

} // namespace registros
