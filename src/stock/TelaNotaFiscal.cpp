/*
 * Abstract base of the invoice screens. montarTela builds the common header, product line, grid
 * and buttons, and calls the pure virtual montarCabecalho and rotasCabecalho to insert each
 * screen's own header. Typed lines are checked, appended to FItens and the whole grid is redrawn
 * from FItens. FTratando is raised while a look-up, an add or a reset runs, so the focus changes
 * they cause do not re-enter the product and cost handlers through eventFilter. Each subclass
 * implements Confirmar and passes its booking to gravar, which clears the screen only when the
 * booking succeeds.
 */
#include "stock/TelaNotaFiscal.h"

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
#include "reports/FormEntSaiQui.h"
#include "stock/RegrasEstoque.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

namespace estoque {

namespace {

// Six captions, in the order of the six cells textosDaLinha builds and atualizarGrade writes.
const QStringList titulos{QStringLiteral("Codigo"), QStringLiteral("Produto"),
                          QStringLiteral("Qtde"),   QStringLiteral("Custo"),
                          QStringLiteral("Venda"),  QStringLiteral("Total")};

// Focus moves caused by window activation or a popup are not real exits or entries, so switching
// windows does not clear or look up the product. The cast is only valid because callers check for
// FocusIn or FocusOut first.
bool saidaReal(QEvent *evento)
{
    const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
    return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
}

// The line of the values the screen has checked.
LinhaNota novaLinha(const QString &codigo, const QString &nome, double quantidade, double custo,
                    double venda)
{
    // Braced initialisation in the member order of LinhaNota.
    return {codigo, nome, quantidade, custo, venda};
}

// A line as the grid and the vouchers show it: quantity "0.###", the unit cost with the four
// decimals it is booked with, money "0.00".
QStringList textosDaLinha(const LinhaNota &l)
{
    // The last cell comes from l.total(), which is what the cost total column shows.
    return {l.Codigo,
            l.Nome,
            app::FormatarMascara(l.Quantidade, QStringLiteral("0.###")),
            app::FormatarMascara(l.Custo, QStringLiteral("0.0000")),
            app::FormatarMascara(l.Venda, QStringLiteral("0.00")),
            app::FormatarMascara(l.total(), QStringLiteral("0.00"))};
}

} // namespace

TelaNotaFiscal::TelaNotaFiscal(data::TLogon *logon, QWidget *pai, const QString &titulo,
                               const QString &subtitulo, const QString &secao,
                               const QString &instrucao)
    : app::TelaBase(pai, titulo, subtitulo), FLogon(logon), FSecao(secao), FInstrucao(instrucao)
{
    // Widgets are not built here: montarTela calls virtuals a base constructor could not dispatch
    // to the subclass, so the subclass calls it once it is constructed.
    data::TLogon::Exigir(FLogon);
    resize(900, 620);
    definirEnterComoTab(true);
    definirDica(QStringLiteral("Ctrl+Enter confirma  |  Esc fecha  |  Del exclui item"));
}

void TelaNotaFiscal::montarTela()
{
    auto *v = new QVBoxLayout(corpo());
    v->setContentsMargins(20, 12, 20, 8);
    auto *secao = new QLabel(FSecao, corpo());
    secao->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 11pt;"));
    v->addWidget(secao);
    auto *instrucao = new QLabel(FInstrucao, corpo());
    instrucao->setStyleSheet(QStringLiteral("color: #5e626b;"));
    v->addWidget(instrucao);
    auto *bloco = new QLabel(QStringLiteral("Cabecalho da nota"), corpo());
    bloco->setStyleSheet(QStringLiteral("font-weight: 600;"));
    v->addWidget(bloco);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    // The running row index is captured by reference by the lambdas and passed by reference to
    // montarCabecalho, so rows a subclass adds push the product row down.
    int linha = 0;
    const auto rotulo = [&](const QString &texto, int r, int c) {
        g->addWidget(new QLabel(texto, corpo()), r, c);
    };
    rotulo(QStringLiteral("Nota fiscal"), linha, 0);
    EditNotaFiscal = new QLineEdit(corpo());
    g->addWidget(EditNotaFiscal, linha, 1);
    rotulo(QStringLiteral("Data"), linha, 2);
    EditData = new QLineEdit(corpo());
    EditData->setMaxLength(10);
    g->addWidget(EditData, linha, 3);
    rotulo(QStringLiteral("Pedido/Obs"), linha, 4);
    EditObs = new QLineEdit(corpo());
    app::ForcarMaiusculas(EditObs);
    g->addWidget(EditObs, linha++, 5);
    rotulo(QStringLiteral("Pedido numero"), linha, 0);
    EditPedido = new QLineEdit(corpo());
    g->addWidget(EditPedido, linha, 1);
    montarCabecalho(g, linha);

    // The product row goes below whatever row montarCabecalho left linha on.
    ++linha;
    rotulo(QStringLiteral("Produto"), linha, 0);
    EditProduto = new QLineEdit(corpo());
    EditProduto->setMaxLength(14);
    app::ForcarMaiusculas(EditProduto);
    BotaoBuscaProduto = new QPushButton(QStringLiteral("..."), corpo());
    BotaoBuscaProduto->setFixedWidth(32);
    BotaoBuscaProduto->setFocusPolicy(Qt::NoFocus);
    auto *produto = new QHBoxLayout;
    produto->addWidget(EditProduto, 1);
    produto->addWidget(BotaoBuscaProduto);
    g->addLayout(produto, linha, 1);
    RotuloNome = new QLabel(corpo());
    RotuloNome->setStyleSheet(QStringLiteral("font-weight: 600;"));
    g->addWidget(RotuloNome, linha, 2, 1, 3);
    RotuloEstoque = new QLabel(corpo());
    g->addWidget(RotuloEstoque, linha++, 5);
    // Puts a label at column c and a right-aligned edit at c + 1 on the current row; all three
    // callers ask for point-to-comma.
    const auto decimal = [&](const QString &texto, int c, bool virgula) {
        rotulo(texto, linha, c);
        auto *e = new QLineEdit(corpo());
        e->setAlignment(Qt::AlignRight);
        if (virgula)
            app::PontoViraVirgula(e);
        g->addWidget(e, linha, c + 1);
        return e;
    };
    // The quantity takes a typed point as a comma too: "2.5" read as nothing would book 0.
    EditQuantidade = decimal(QStringLiteral("Quantidade"), 0, true);
    EditCusto = decimal(QStringLiteral("Custo"), 2, true);
    EditVenda = decimal(QStringLiteral("Venda"), 4, true);
    ++linha;
    auto *acoes = FLinhaAcoes = new QHBoxLayout;
    BotaoAdicionar = new QPushButton(QStringLiteral("Adicionar"), corpo());
    BotaoExcluirItem = new QPushButton(QStringLiteral("Excluir item"), corpo());
    acoes->addStretch(1);
    acoes->addWidget(BotaoAdicionar);
    acoes->addWidget(BotaoExcluirItem);
    BotaoExcluirItem->setFocusPolicy(Qt::NoFocus);
    g->addLayout(acoes, linha, 0, 1, 6);
    v->addLayout(g);

    Grade = new QTableWidget(0, 6, corpo());
    Grade->setHorizontalHeaderLabels(titulos);
    // Pixel widths, one per caption, indexed like titulos.
    const int larguras[] = {92, 270, 70, 78, 78, 86};
    for (int c = 0; c < 6; ++c)
        Grade->setColumnWidth(c, larguras[c]);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are read-only: lines change only through Adicionar and the removal slots, so FItens
    // stays what the grid shows.
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->verticalHeader()->hide();
    v->addWidget(Grade, 1);
    auto *total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(new QLabel(QStringLiteral("Total custo"), corpo()));
    RotuloTotal = new QLabel(corpo());
    RotuloTotal->setStyleSheet(
        QStringLiteral("font-family: 'DejaVu Sans Mono'; font-weight: 700; font-size: 12pt;"));
    total->addWidget(RotuloTotal);
    v->addLayout(total);

    BotaoRetornar = adicionarBotao(QStringLiteral("Retornar"), false, true);
    BotaoConfirmar = adicionarBotao(QStringLiteral("Confirmar"));
    // Without focus or auto-default, Enter in a field follows the Enter routes instead of pressing
    // these buttons; Ctrl+Enter confirms through tratarTecla.
    for (QPushButton *b : {BotaoRetornar, BotaoConfirmar}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    BotaoAdicionar->setAutoDefault(false);
    connect(BotaoConfirmar, &QPushButton::clicked, this, &TelaNotaFiscal::Confirmar);
    connect(BotaoAdicionar, &QPushButton::clicked, this, &TelaNotaFiscal::Adicionar);
    connect(BotaoExcluirItem, &QPushButton::clicked, this, &TelaNotaFiscal::ExcluirItem);
    connect(BotaoBuscaProduto, &QPushButton::clicked, this, &TelaNotaFiscal::BuscarProduto);
    connect(Grade, &QTableWidget::cellDoubleClicked, this, &TelaNotaFiscal::RemoverSelecionada);
    // These three widgets route their focus and key events through eventFilter.
    for (QWidget *w : {static_cast<QWidget *>(EditProduto), static_cast<QWidget *>(EditCusto),
                       static_cast<QWidget *>(Grade)})
        w->installEventFilter(this);

    // The order here is the order Enter walks the fields; a check that returns false keeps the
    // focus where it is.
    std::vector<app::RotaEnter> rotas{
        app::Avancar(EditNotaFiscal, [this] { return conferirNota(); }),
        app::Avancar(EditData, [this] { return conferirData(); }), app::Avancar(EditObs)};
    for (app::RotaEnter &r : rotasCabecalho())
        rotas.push_back(std::move(r));
    rotas.push_back(app::Avancar(EditProduto, [this] { return conferirProduto(); }));
    rotas.push_back(app::Avancar(EditQuantidade, [this] { return conferirQuantidade(); }));
    rotas.push_back(app::Avancar(EditCusto, [this] { return conferirCusto(); }));
    // The last field of a line adds it, once every field of it holds a valid value.
    rotas.push_back(app::Acionar(EditVenda, BotaoAdicionar, [this] { return conferirVenda(); }));
    // The order number gets no Enter action.
    rotas.push_back(app::SemEnter(EditPedido));
    definirRotasEnter(std::move(rotas));
    // Needs every widget built above: it clears them and writes today's date.
    resetar();
}

void TelaNotaFiscal::showEvent(QShowEvent *evento)
{
    TelaBase::showEvent(evento);
    EditNotaFiscal->setFocus();
}

void TelaNotaFiscal::avisar(const QString &texto)
{
    app::MostrarMensagem(QStringLiteral("Atencao"), texto, QStringLiteral("1"));
}

bool TelaNotaFiscal::eventFilter(QObject *objeto, QEvent *evento)
{
    // While FTratando is set, all four cases are skipped and the event goes straight to the base.
    if (!FTratando) {
        if (objeto == EditProduto && evento->type() == QEvent::FocusIn && saidaReal(evento))
            EntrarNoProduto();
        else if (objeto == EditProduto && evento->type() == QEvent::FocusOut && saidaReal(evento))
            SairDoProduto();
        else if (objeto == EditCusto && evento->type() == QEvent::FocusOut && saidaReal(evento))
            SairDoCusto();
        else if (objeto == Grade && evento->type() == QEvent::KeyPress &&
                 static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete) {
            RemoverSelecionada();
            // Consumed so the Del key does nothing else in the grid.
            return true;
        }
    }
    return TelaBase::eventFilter(objeto, evento);
}

bool TelaNotaFiscal::tratarTecla(QWidget *origem, QKeyEvent *tecla)
{
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // Checked before the base handler, which would otherwise treat Enter as a move to the next
    // field.
    if (enter && (tecla->modifiers() & Qt::ControlModifier)) {
        Confirmar();
        return true;
    }
    return TelaBase::tratarTecla(origem, tecla);
}

void TelaNotaFiscal::EntrarNoProduto()
{
    // Forgetting the checked code makes the next exit from the field look the product up again.
    FProdutoConferido.clear();
    for (QLineEdit *e : {EditProduto, EditQuantidade, EditCusto, EditVenda})
        e->clear();
    RotuloNome->clear();
    produtoLimpo();
}

bool TelaNotaFiscal::procurarProduto(bool preencher)
{
    // The normalised code is written back, so the text compared with FProdutoConferido is the same
    // form conferirProduto stored.
    const QString codigo = data::NormalizarCodigoProduto(EditProduto->text());
    EditProduto->setText(codigo);
    if (codigo.isEmpty())
        return false;
    // Fills FProduto; a data::ErroDados thrown here propagates to the caller, and each caller
    // catches it.
    data::AbrirProdutoNFEntrada(*FLogon, &FProduto, codigo);
    if (FProduto.vazia()) {
        avisar(QStringLiteral("Produto nao localizado\n\"Produto\": %1").arg(codigo));
        EditProduto->setFocus();
        EditProduto->selectAll();
        return false;
    }
    RotuloNome->setText(FProduto.texto(QStringLiteral("NOME")).trimmed());
    // Adding looks the product up again only to check it: the cost and sale price the user
    // typed since are the line's.
    if (!preencher)
        return true;
    // Unit costs carry four decimals: a cost of 3,1234 is shown and booked as it is.
    EditCusto->setText(
        app::FormatarMascara(FProduto.numero(QStringLiteral("CUSTO")), QStringLiteral("0.0000")));
    EditVenda->setText(
        app::FormatarMascara(FProduto.numero(QStringLiteral("VALOR")), QStringLiteral("0.00")));
    // Subclass hook, reached only when the fields were filled from the product.
    produtoEncontrado(codigo);
    return true;
}

void TelaNotaFiscal::SairDoProduto()
{
    // Enter has just looked this code up: leaving the field does not do it twice.
    if (FTratando || (!FProdutoConferido.isEmpty() && EditProduto->text() == FProdutoConferido))
        return;
    FTratando = true;
    // The guard lowers FTratando however the look-up ends, including when it throws.
    const auto liberar = qScopeGuard([this] { FTratando = false; });
    try {
        procurarProduto(true);
    } catch (const data::ErroDados &e) {
        // A database error is shown and the typed code stays in the field.
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), e.mensagem());
    }
}

void TelaNotaFiscal::SairDoCusto()
{
    try {
        // When the company copies cost to sale, the sale price becomes the typed cost with up to
        // ten decimals; a cost that does not parse becomes 0.
        if (data::EmpresaCopiaCustoParaVenda(*FLogon, &FEmpresa))
            EditVenda->setText(app::FormatarMascara(NumeroDigitado(EditCusto->text()),
                                                    QStringLiteral("0.##########")));
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), e.mensagem());
    }
}

void TelaNotaFiscal::BuscarProduto()
{
    // The chosen code goes through the same exit look-up; an empty choice finds nothing, because
    // procurarProduto stops on an empty code.
    const QString codigo = registros::TFormLcPro::Escolher(*FLogon, this);
    EditProduto->setText(codigo);
    SairDoProduto();
    EditQuantidade->setFocus();
}

void TelaNotaFiscal::Adicionar()
{
    // Refused before FTratando is raised, so the focus move re-enters the product field normally.
    if (EditProduto->text().trimmed().isEmpty()) {
        avisar(QStringLiteral("Erro no preenchimento"));
        EditProduto->setFocus();
        return;
    }
    FTratando = true;
    const auto liberar = qScopeGuard([this] { FTratando = false; });
    // A line is added only when every field of it is valid; the first wrong field is named,
    // keeps what was typed and gets the focus.
    try {
        // Only confirms the product exists and refreshes the name, without overwriting the cost or
        // sale price.
        if (!procurarProduto(false))
            return;
        const auto quantidade = app::ConferirNumero(EditQuantidade, QStringLiteral("Quantidade"),
                                                    app::RegraNumero::Positivo);
        if (!quantidade)
            return;
        const auto custo = app::ConferirNumero(EditCusto, QStringLiteral("Custo"),
                                               app::RegraNumero::NaoNegativo, 0.0);
        if (!custo)
            return;
        const auto venda = app::ConferirNumero(EditVenda, QStringLiteral("Venda"),
                                               app::RegraNumero::NaoNegativo, 0.0);
        if (!venda)
            return;
        // The name is the one the look-up just put in RotuloNome.
        adicionarLinha(
            novaLinha(EditProduto->text(), RotuloNome->text(), *quantidade, *custo, *venda));
    } catch (const data::ErroDados &) {
        // A database error during the check adds nothing and keeps every field as typed.
        avisar(QStringLiteral("Erro no preenchimento"));
        return;
    }
    // Called directly because FTratando is still raised until the function returns, so the focus
    // move below does not trigger EntrarNoProduto through the filter.
    EntrarNoProduto();
    EditProduto->setFocus();
}

bool TelaNotaFiscal::conferirNota()
{
    return app::ConferirInteiro(EditNotaFiscal, QStringLiteral("Nota fiscal"), 0).has_value();
}

int TelaNotaFiscal::numeroNota() const
{
    // A number that does not parse gives 0, which resumoLancado shows as "sem número".
    return LerNumeroNota(EditNotaFiscal->text()).value_or(0);
}

bool TelaNotaFiscal::conferirData()
{
    // An empty date is today; an impossible one is refused.
    return app::ConferirData(EditData, QStringLiteral("Data"));
}

bool TelaNotaFiscal::conferirProduto()
{
    // An empty code stays in the field silently, with no message.
    if (EditProduto->text().trimmed().isEmpty())
        return false;
    FTratando = true;
    const auto liberar = qScopeGuard([this] { FTratando = false; });
    try {
        if (!procurarProduto(true))
            return false;
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), e.mensagem());
        return false;
    }
    // Stored only after a successful look-up, so the exit that follows this Enter skips a second
    // one.
    FProdutoConferido = EditProduto->text();
    return true;
}

bool TelaNotaFiscal::conferirQuantidade()
{
    return app::ConferirNumero(EditQuantidade, QStringLiteral("Quantidade"),
                               app::RegraNumero::Positivo)
        .has_value();
}

bool TelaNotaFiscal::conferirCusto()
{
    return app::ConferirNumero(EditCusto, QStringLiteral("Custo"), app::RegraNumero::NaoNegativo,
                               0.0)
        .has_value();
}

bool TelaNotaFiscal::conferirVenda()
{
    return app::ConferirNumero(EditVenda, QStringLiteral("Venda"), app::RegraNumero::NaoNegativo,
                               0.0)
        .has_value();
}

QString TelaNotaFiscal::resumoLancado(int nota) const
{
    const int n = FItens.quantidade();
    if (n == 0)
        return QStringLiteral("Nada lançado: a nota não tem itens.");
    // Example: nota 0 with one line gives "Nota sem número lançada: 1 item, R$ " followed by the
    // formatted cost total.
    return QStringLiteral("Nota %1 lançada: %2 %3, R$ %4")
        .arg(nota > 0 ? QString::number(nota) : QStringLiteral("sem número"))
        .arg(n)
        .arg(n == 1 ? QStringLiteral("item") : QStringLiteral("itens"))
        .arg(app::FormatarMascara(FItens.totalCusto(), QStringLiteral("#,##0.00")));
}

void TelaNotaFiscal::adicionarLinha(const LinhaNota &linha)
{
    // The whole grid is rebuilt after each change rather than one row appended.
    FItens.adicionar(linha);
    atualizarGrade();
}

void TelaNotaFiscal::ExcluirItem()
{
    // Only an answer of "S" removes the line.
    if (app::MostrarMensagem(QStringLiteral("Excluir"),
                             QStringLiteral("Deseja excluir este registro ?"),
                             QStringLiteral("2")) == QLatin1String("S"))
        RemoverSelecionada();
}

void TelaNotaFiscal::RemoverSelecionada()
{
    // Grid rows follow FItens order, so the current row is the line's index; the grid is redrawn
    // only when remover reports a removal.
    if (FItens.remover(Grade->currentRow()))
        atualizarGrade();
}

void TelaNotaFiscal::atualizarGrade()
{
    // An empty grid still shows one empty line, as the invoice always had.
    const int linhas = std::max(1, FItens.quantidade());
    Grade->setRowCount(linhas);
    for (int r = 0; r < linhas; ++r) {
        const QStringList celulas = r < FItens.quantidade()
                                        ? textosDaLinha(FItens.linhas()[size_t(r)])
                                        : QStringList(6, QString());
        for (int c = 0; c < 6; ++c) {
            // Items are recreated on every refresh; setItem gives the table ownership and replaces
            // the previous item.
            auto *item = new QTableWidgetItem(celulas[c]);
            // Columns 2 to 5 are numbers and are right-aligned.
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grade->setItem(r, c, item);
        }
    }
    // The label shows the total as FItens formats it.
    RotuloTotal->setText(FItens.textoTotalCusto());
}

relatorios::GradeMemoria TelaNotaFiscal::gradeVoucher() const
{
    relatorios::GradeMemoria g;
    for (const LinhaNota &l : FItens.linhas())
        g.adicionar(textosDaLinha(l));
    return g;
}

void TelaNotaFiscal::gravar(const std::function<void()> &confirmar)
{
    // The summary is built before booking because resetar empties FItens and the invoice number.
    const QString resumo = resumoLancado(numeroNota());
    try {
        confirmar();
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(
            platform::TipoCaixa::Erro, windowTitle(),
            QStringLiteral("Não foi possível gravar a nota fiscal; nenhum item foi lançado.\n") +
                e.mensagem());
        // Returning before resetar keeps the lines and header on screen for another try.
        return;
    }
    resetar();
    definirSituacao(resumo);
}

void TelaNotaFiscal::resetar()
{
    // Raised while fields are cleared so the focus handlers do not look up or clear the product
    // meanwhile.
    FTratando = true;
    FItens.limpar();
    atualizarGrade();
    RotuloTotal->setText(QStringLiteral("0,00"));
    for (QLineEdit *e :
         {EditNotaFiscal, EditObs, EditPedido, EditProduto, EditQuantidade, EditCusto, EditVenda})
        e->clear();
    // Today as a two-digit-year date, which fits the field's ten-character limit.
    EditData->setText(platform::Relogio::hoje().toString(QStringLiteral("dd/MM/yy")));
    RotuloNome->clear();
    produtoLimpo();
    // Subclass hook to clear its own header fields.
    resetarCabecalho();
    FTratando = false;
    EditNotaFiscal->setFocus();
}

QDate TelaNotaFiscal::dataDoMovimento() const
{
    const QDate d = app::ConverterData(EditData->text());
    // An empty or impossible date falls back to today, so the movement always has a valid date.
    return d.isValid() ? d : platform::Relogio::hoje();
}

} // namespace estoque
