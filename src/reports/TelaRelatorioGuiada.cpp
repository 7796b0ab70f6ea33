/*
 * A base report screen that derived screens fill in a fixed order. The constructor lays out the
 * section title, the guidance and an empty form; the adicionar* helpers append option rows;
 * concluirMontagem appends the destination, summary and status and must come last, since it builds
 * the summary through the virtual linhasResumo. Every option control is wired to opcoesAlteradas,
 * which rebuilds the summary and resets the status line. Gerar runs the checks, opens the company
 * header and the report data, lays out the document and previews or prints it, turning any
 * std::exception into a red status and an error box. An hourglass cursor and disabled buttons
 * frame that work.
 */
#include "reports/TelaRelatorioGuiada.h"

#include "data/ErroDados.h"
#include "data/Logon.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "reports/Producao.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace relatorios {

const QColor TelaRelatorioGuiada::corProgresso(115, 115, 115);
const QColor TelaRelatorioGuiada::corProblema(220, 0, 0);

namespace {

// The hourglass for as long as the object lives, whatever way the work ends.
class Ampulheta
{
public:
    // setOverrideCursor stacks, so each object pushes one cursor. FAtiva makes restaurar pop it at
    // most once, whether it is called early, before a dialog box, or from the destructor.
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { restaurar(); }
    void restaurar()
    {
        if (FAtiva)
            QApplication::restoreOverrideCursor();
        FAtiva = false;
    }

private:
    bool FAtiva = true;
};

} // namespace

TelaRelatorioGuiada::TelaRelatorioGuiada(data::TLogon *logon, QWidget *pai, const QString &titulo,
                                         const QString &subtitulo, const QString &secao,
                                         const QString &orientacao)
    : app::TelaBase(pai, titulo, subtitulo), FLogon(logon)
{
    // Checked before any widget is built, so a screen never exists without a connected logon.
    if (!logon || !logon->Conectado())
        throw data::ErroDados(
            QStringLiteral("A conexao principal do sistema nao esta disponivel."));
    // The company query is only bound to the logon's connection here; it is opened in Gerar
    // through abrirEmpresa.
    qEmpresa.anexar(logon->NomeConexao());

    auto *layout = new QVBoxLayout(corpo());
    layout->setContentsMargins(18, 14, 18, 14);
    auto *rotuloSecao = new QLabel(secao, corpo());
    QFont negrito = rotuloSecao->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() + 2);
    rotuloSecao->setFont(negrito);
    layout->addWidget(rotuloSecao);
    auto *rotuloOrientacao = new QLabel(orientacao, corpo());
    rotuloOrientacao->setWordWrap(true);
    layout->addWidget(rotuloOrientacao);
    // Every option row goes into this form; concluirMontagem adds its groups to the outer layout
    // after it, so options always sit above the destination.
    FOpcoes = new QFormLayout;
    layout->addLayout(FOpcoes);

    definirDica(QStringLiteral("Esc fecha  |  Ctrl+Enter gera o relatório"));
    FCancelar = adicionarBotao(QStringLiteral("Cancelar"), false, true);
    FGerar = adicionarBotao(QStringLiteral("Gerar relatório"), true);
    connect(FGerar, &QPushButton::clicked, this, &TelaRelatorioGuiada::Gerar);
}

TelaRelatorioGuiada::~TelaRelatorioGuiada()
{
    // The company header opened by Gerar stays open between generations and is closed only with
    // the screen.
    qEmpresa.fechar();
}

void TelaRelatorioGuiada::adicionarPeriodo(const QString &rotulo, const QDate &inicio,
                                           const QDate &fim, const QString &ate)
{
    auto *linha = new QHBoxLayout;
    // Each call rebinds dtInicio and dtFim, so with two periods only the last pair is checked by
    // Gerar and read by textoPeriodo.
    dtInicio = new QDateEdit(inicio, corpo());
    dtInicio->setObjectName(QStringLiteral("dtInicio"));
    dtInicio->setToolTip(QStringLiteral("Data inicial"));
    dtFim = new QDateEdit(fim, corpo());
    dtFim->setObjectName(QStringLiteral("dtFim"));
    dtFim->setToolTip(QStringLiteral("Data final"));
    // Period order is not enforced while editing; Gerar refuses a start after the end.
    for (QDateEdit *d : {dtInicio, dtFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        connect(d, &QDateEdit::dateChanged, this, &TelaRelatorioGuiada::opcoesAlteradas);
    }
    linha->addWidget(dtInicio);
    linha->addWidget(new QLabel(ate, corpo()));
    linha->addWidget(dtFim);
    linha->addStretch(1);
    FOpcoes->addRow(rotulo, linha);
}

void TelaRelatorioGuiada::adicionarPeriodoDoMes(const QString &rotulo, const QString &ate)
{
    const QDate hoje = platform::Relogio::hoje();
    // On the 17th of a month this gives the 1st to the 17th; on the 1st both dates are the same
    // day.
    adicionarPeriodo(rotulo, QDate(hoje.year(), hoje.month(), 1), hoje, ate);
}

QComboBox *
TelaRelatorioGuiada::adicionarLista(const QString &rotulo, const QString &textoTodos,
                                    const data::Consulta &linhas,
                                    const std::function<QString(int, const QString &)> &entrada)
{
    auto *lista = new QComboBox(corpo());
    // The "all" entry carries code 0, so a row whose CODIGO is 0 cannot be told apart from it by
    // codigoSelecionado or textoEscolhido.
    if (!textoTodos.isEmpty())
        lista->addItem(textoTodos, 0);
    for (const QSqlRecord &r : linhas.linhas()) {
        const int codigo = r.value(QStringLiteral("CODIGO")).toInt();
        lista->addItem(entrada(codigo, r.value(QStringLiteral("NOME")).toString()), codigo);
    }
    // With no "all" entry and no rows the list stays empty at index -1, and codigoSelecionado
    // answers 0.
    lista->setCurrentIndex(0);
    // Connected only after filling, so the items added above send no change to opcoesAlteradas.
    connect(lista, &QComboBox::currentIndexChanged, this, &TelaRelatorioGuiada::opcoesAlteradas);
    FOpcoes->addRow(rotulo, lista);
    return lista;
}

void TelaRelatorioGuiada::adicionarLinha(const QString &rotulo, QWidget *controle)
{
    FOpcoes->addRow(rotulo, controle);
}

QButtonGroup *TelaRelatorioGuiada::adicionarEscolha(const QString &titulo,
                                                    const QStringList &opcoes, int inicial)
{
    auto *grupo = new QGroupBox(titulo, corpo());
    auto *linha = new QHBoxLayout(grupo);
    auto *botoes = new QButtonGroup(this);
    // Button ids are the option indexes, so checkedId() is the chosen index, or -1 while none is
    // checked.
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *b = new QRadioButton(opcoes[i], grupo);
        botoes->addButton(b, i);
        linha->addWidget(b);
    }
    // An out-of-range inicial leaves the group with nothing checked.
    if (botoes->button(inicial))
        botoes->button(inicial)->setChecked(true);
    connect(botoes, &QButtonGroup::idClicked, this, &TelaRelatorioGuiada::opcoesAlteradas);
    FOpcoes->addRow(grupo);
    return botoes;
}

QButtonGroup *TelaRelatorioGuiada::adicionarBaseValor()
{
    // The order follows TextoBaseValor's indexes, so the checked id can be passed to it directly;
    // the group starts on cost.
    return adicionarEscolha(QStringLiteral("  Base de valor  "),
                            {TextoBaseValor(0), TextoBaseValor(1), TextoBaseValor(2)}, 0);
}

void TelaRelatorioGuiada::concluirMontagem(const QString &statusInicial, const Grafia &grafia)
{
    // Stored first: atualizarResumo and opcoesAlteradas read the printer and status texts from
    // FGrafia.
    FGrafia = grafia;
    FGerar->setText(grafia.gerar);
    // Relies on the constructor having given corpo() a QVBoxLayout; the cast is not checked.
    auto *layout = static_cast<QVBoxLayout *>(corpo()->layout());
    auto *grupo = new QGroupBox(grafia.destino, corpo());
    auto *linhaDestino = new QHBoxLayout(grupo);
    FDestino = new QButtonGroup(this);
    const QStringList opcoes{QStringLiteral("Visualizar antes de imprimir"),
                             QStringLiteral("Enviar direto para a impressora")};
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *b = new QRadioButton(opcoes[i], grupo);
        FDestino->addButton(b, i);
        linhaDestino->addWidget(b);
    }
    // Until the user picks the printer, destino() answers Visualizar.
    FDestino->button(Visualizar)->setChecked(true);
    connect(FDestino, &QButtonGroup::idClicked, this, &TelaRelatorioGuiada::opcoesAlteradas);
    layout->addWidget(grupo);

    auto *painel = new QGroupBox(grafia.resumo, corpo());
    auto *linhasPainel = new QVBoxLayout(painel);
    FResumo = new QLabel(painel);
    // Plain text keeps summary lines made from data from being read as markup, and lets resumo()
    // split the same text back at each newline.
    FResumo->setTextFormat(Qt::PlainText);
    linhasPainel->addWidget(FResumo);
    layout->addWidget(painel);

    FStatus = new QLabel(corpo());
    FStatus->setObjectName(QStringLiteral("status"));
    layout->addWidget(FStatus);
    layout->addStretch(1);

    // Only now can the summary be built: FResumo exists and the derived screen's controls are all
    // in place.
    atualizarResumo();
    definirStatus(statusInicial, false);
}

int TelaRelatorioGuiada::codigoSelecionado(const QComboBox *lista)
{
    // A null list, or one with nothing selected, gives 0, the same code as the "all" entry.
    return lista && lista->currentIndex() >= 0 ? lista->currentData().toInt() : 0;
}

QString TelaRelatorioGuiada::textoEscolhido(const QComboBox *lista, const QString &todos)
{
    return codigoSelecionado(lista) == 0 ? todos : lista->currentText();
}

QString TelaRelatorioGuiada::textoPeriodo() const
{
    return TextoPeriodo(dtInicio->date(), dtFim->date());
}

int TelaRelatorioGuiada::destino() const
{
    // Before concluirMontagem there is no destination group, so the screen counts as previewing.
    return FDestino ? FDestino->checkedId() : Visualizar;
}

void TelaRelatorioGuiada::definirDestino(int indice)
{
    // An index with no button is ignored and nothing is refreshed.
    if (FDestino && FDestino->button(indice)) {
        FDestino->button(indice)->setChecked(true);
        opcoesAlteradas();
    }
}

QStringList TelaRelatorioGuiada::resumo() const
{
    return FResumo ? FResumo->text().split(QLatin1Char('\n')) : QStringList();
}

QString TelaRelatorioGuiada::textoStatus() const
{
    return FStatus ? FStatus->text() : QString();
}

QColor TelaRelatorioGuiada::corStatus() const
{
    return FProblema ? corProblema : corProgresso;
}

void TelaRelatorioGuiada::definirStatus(const QString &texto, bool problema)
{
    if (!FStatus)
        return;
    // Kept so corStatus can answer the colour without parsing the style sheet.
    FProblema = problema;
    FStatus->setText(texto);
    FStatus->setStyleSheet(
        QStringLiteral("color: %1;").arg((problema ? corProblema : corProgresso).name()));
    // The work that follows runs on this thread: paint now or the line shows too late.
    FStatus->repaint();
}

void TelaRelatorioGuiada::atualizarResumo()
{
    if (!FResumo)
        return;
    QStringList linhas = linhasResumo();
    // The summary is the derived screen's lines plus one line naming the destination.
    linhas << (destino() == Impressora ? FGrafia.impressora
                                       : QStringLiteral("Destino: visualizar antes de imprimir"));
    FResumo->setText(linhas.join(QLatin1Char('\n')));
}

void TelaRelatorioGuiada::opcoesAlteradas()
{
    atualizarResumo();
    // Any option change replaces an earlier red status with the neutral "options updated" line.
    definirStatus(FGrafia.opcoesAtualizadas, false);
}

void TelaRelatorioGuiada::showEvent(QShowEvent *evento)
{
    app::TelaBase::showEvent(evento);
    // A focus control set by the derived screen wins; otherwise the start date, if the screen has
    // a period.
    if (FFocoInicial)
        FFocoInicial->setFocus();
    else if (dtInicio)
        dtInicio->setFocus();
}

void TelaRelatorioGuiada::abrirEmpresa()
{
    AbrirEmpresaExigida(*FLogon, qEmpresa);
}

void TelaRelatorioGuiada::Gerar()
{
    // Checks run in order: the derived pre-check, the period order, then validarOpcoes; the first
    // that fails stops Gerar with nothing opened.
    if (!validarAntesDoPeriodo())
        return;
    if (dtInicio && dtFim && dtInicio->date() > dtFim->date()) {
        definirStatus(QStringLiteral("A data inicial deve ser menor ou igual a data final."), true);
        platform::Dialogos::atual().caixa(
            platform::TipoCaixa::Aviso, windowTitle(),
            QStringLiteral("A data inicial nao pode ser maior que a data final."));
        dtInicio->setFocus();
        return;
    }
    if (!validarOpcoes())
        return;

    // Texts are read once, so every status of this run comes from the same set.
    const TextosGeracao t = textos();
    Ampulheta ampulheta;
    // Both buttons stay disabled for the whole run, including while the preview window is open.
    FGerar->setEnabled(false);
    FCancelar->setEnabled(false);
    try {
        definirStatus(t.consultando, false);
        // The company header opens before the report data; a missing company row raises ErroDados
        // and the report data is never queried.
        abrirEmpresa();
        if (!abrirDados()) {
            definirStatus(t.nadaEncontrado, true);
            // The cursor is restored before the box, so the message is not shown under the
            // hourglass.
            ampulheta.restaurar();
            platform::Dialogos::atual().caixa(platform::TipoCaixa::Informacao, windowTitle(),
                                              t.mensagemVazia);
        } else {
            definirStatus(t.preparando, false);
            relatorio::Documento documento = montarRelatorio(qEmpresa);
            ampulheta.restaurar();
            if (destino() == Impressora) {
                const QString erro = ImprimirDireto(documento, this);
                // A printer message is raised as ErroDados so it takes the same catch path and
                // error box as other failures, and the "concluded" status is not shown.
                if (!erro.isEmpty())
                    throw data::ErroDados(erro);
            } else {
                ExibirVisualizacao(std::move(documento), this);
            }
            definirStatus(t.concluido, false);
        }
    } catch (const std::exception &e) {
        // ErroDados supplies its own QString message; any other exception's what() is decoded as
        // UTF-8.
        const QString mensagem = dynamic_cast<const data::ErroDados *>(&e)
                                     ? static_cast<const data::ErroDados &>(e).mensagem()
                                     : QString::fromStdString(e.what());
        ampulheta.restaurar();
        definirStatus(t.falhaStatus, true);
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(),
                                          t.falhaFrase + QStringLiteral("\n\n") + mensagem);
    }
    // Reached after success, empty data or a handled failure; a second restaurar does nothing once
    // the cursor has been popped.
    ampulheta.restaurar();
    FGerar->setEnabled(true);
    FCancelar->setEnabled(true);
}

} // namespace relatorios
