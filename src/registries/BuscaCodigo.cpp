/*
 * Base of the code search dialogs. A subclass supplies the opening and search statements; this
 * class keeps the grid in step with the search field. When the dialog closes, it leaves the
 * highlighted CODIGO in the session. Each query result is copied into the row model and the first
 * row is highlighted, so Enter or a double click picks a row without further navigation.
 */
#include "registries/BuscaCodigo.h"

#include "app/Campos.h"
#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace registros {

std::vector<app::ColunaLista> ColunasBusca(std::initializer_list<const char *> campos)
{
    std::vector<app::ColunaLista> colunas;
    for (const char *campo : campos)
        colunas.push_back({QLatin1String(campo), QLatin1String(campo), QString()});
    return colunas;
}

TelaBuscaCodigo::TelaBuscaCodigo(data::TLogon *logon, QWidget *pai, Textos textos)
    : app::TelaBase(pai, textos.Titulo), FLogon(logon), FTextos(std::move(textos))
{
    data::TLogon::Exigir(FLogon);
    setWindowTitle(FTextos.Janela);
    definirFecharVisivel(FTextos.BotaoFechar);
    definirBandaAcoesVisivel(false);
    resize(680, 440);

    auto *l = new QVBoxLayout(corpo());
    l->setContentsMargins(14, 12, 14, 14);
    l->addWidget(new QLabel(FTextos.Rotulo, corpo()));
    FPesquisa = new QLineEdit(corpo());
    FPesquisa->setPlaceholderText(FTextos.Dica);
    app::ForcarMaiusculas(FPesquisa);
    l->addWidget(FPesquisa);
    FModelo = new app::ModeloLinhas(FTextos.Colunas, this);
    FGrade = new QTableView(corpo());
    FGrade->setModel(FModelo);
    FGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrade->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrade->verticalHeader()->hide();
    FGrade->verticalHeader()->setDefaultSectionSize(22);
    FGrade->horizontalHeader()->setStretchLastSection(true);
    FGrade->setAlternatingRowColors(true);
    l->addWidget(FGrade, 1);
    // A double click accepts, and done then stores the highlighted code.
    connect(FGrade, &QTableView::doubleClicked, this, [this] { accept(); });
}

void TelaBuscaCodigo::iniciar()
{
    // abrirInicial is pure virtual, so it can only run once the subclass is fully built; that is
    // why this step sits outside the constructor.
    mostrar(abrirInicial());
    // The opening text must not run a search of its own.
    FPesquisa->setText(FTextos.TextoInicial);
    // From here on every edit of the field, typed or pasted, reruns pesquisar.
    connect(FPesquisa, &QLineEdit::textChanged, this, &TelaBuscaCodigo::textoMudou);
}

void TelaBuscaCodigo::showEvent(QShowEvent *evento)
{
    app::TelaBase::showEvent(evento);
    FPesquisa->setFocus();
}

void TelaBuscaCodigo::textoMudou(const QString &texto)
{
    try {
        mostrar(pesquisar(texto));
    } catch (const data::ErroDados &e) {
        // On a data error mostrar is skipped, so the grid keeps the rows of the last search that
        // worked.
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), e.mensagem());
    }
}

void TelaBuscaCodigo::mostrar(const data::Consulta &consulta)
{
    // The grid reads a copy; the shared query stays as the statement left it.
    FModelo->definirLinhas(consulta.linhas());
    // Highlighting row 0 makes Enter pick the first match. An empty result leaves no current row,
    // so codigoDestacado returns empty.
    if (FModelo->rowCount() > 0)
        FGrade->setCurrentIndex(FModelo->index(0, 0));
}

QString TelaBuscaCodigo::codigoDestacado() const
{
    const QModelIndex i = FGrade->currentIndex();
    // The row bound keeps a stale current index from reading past the model's rows.
    if (!i.isValid() || i.row() >= FModelo->rowCount())
        return QString();
    return FModelo->linha(i.row()).value(QStringLiteral("CODIGO")).toString();
}

void TelaBuscaCodigo::done(int resultado)
{
    // Runs for every result, accept or reject, so the code is stored even on Esc. The subclass
    // hook follows, then the base closes the dialog.
    data::Sessao().CodigoSelecionado = codigoDestacado();
    aoFechar();
    app::TelaBase::done(resultado);
}

bool TelaBuscaCodigo::tratarTecla(QWidget *origem, QKeyEvent *tecla)
{
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (enter && origem == FPesquisa) {
        // Enter is consumed here in both cases, so the base handler never sees it.
        if (FTextos.EnterNaPesquisaFecha)
            accept();
        else
            FGrade->setFocus();
        return true;
    }
    if (enter && origem == FGrade) {
        accept();
        return true;
    }
    return app::TelaBase::tratarTecla(origem, tecla);
}

} // namespace registros
