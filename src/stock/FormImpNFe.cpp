/*
 * Imports supplier electronic invoices (NF-e XML files) into stock through a modal screen. Each
 * opened file is prepared into an ImportacaoNFe kept in FNotas, whose positions match ComboNotas's
 * items, so atual() and linhaAtual() find the current invoice and line from the combo's index and
 * the grid's row. The user first settles the supplier (typed, searched or created from the
 * emitter) and may pick one open purchase order. Each line is then decided by product and factor,
 * by creating a product, or by ignoring it; every decision redraws the grid and moves on to the
 * next pending item. Confirmar books the invoice, sums the booked quantities per product for the
 * labels, and removes the invoice from both FNotas and the combo.
 */
#include "stock/FormImpNFe.h"

#include "app/Campos.h"
#include "app/Mascara.h"
#include "app/Utilidades.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Produtos.h"
#include "data/Sessao.h"
#include "fiscal/ConferenciaNFe.h"
#include "labels/FormEtiqueta.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "purchasing/DadosRecebimento.h"
#include "registries/FormBuscaForne.h"
#include "registries/FormLcPro.h"
#include "stock/DadosNFe.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace estoque {

namespace {

// Column headers of the grid; the cell array in mostrarLinhas and the widths in montarTela follow
// this order, and columns 3, 5 and 6 (Qtde, Fator, Custo unit.) are right-aligned by index.
const QStringList titulos{
    QStringLiteral("Item"),        QStringLiteral("GTIN"),    QStringLiteral("Descrição"),
    QStringLiteral("Qtde"),        QStringLiteral("Un"),      QStringLiteral("Fator"),
    QStringLiteral("Custo unit."), QStringLiteral("Produto"), QStringLiteral("Como")};

// Text of a decimal, two places unless told otherwise: quantities and unit costs use 4, totals use
// the default.
QString valor(const fiscal::Decimal &d, int casas = 2)
{
    return d.texto(casas, true);
}

// A factor typed with a comma or a point; nullopt when it is not a positive number.
std::optional<fiscal::Decimal> lerFator(const QString &texto)
{
    // A comma becomes a point so "2,5" reads as 2.5. Zero, negatives and more than four places are
    // refused: "12,5" gives 12.5, but "0" and "0,00001" (five places) give nullopt.
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto d = fiscal::Decimal::ler(t);
    if (!d || d->zero() || d->negativo() || d->casas() > 4)
        return std::nullopt;
    return d;
}

} // namespace

TFormImpNFe::TFormImpNFe(data::TLogon *logon, QWidget *pai)
    : app::TelaBase(pai, QStringLiteral("Importar NF-e"),
                    QStringLiteral("Notas eletrônicas do fornecedor lançadas no estoque")),
      FLogon(logon)
{
    data::TLogon::Exigir(FLogon);
    setObjectName(QStringLiteral("TFormImpNFe"));
    resize(980, 660);
    // Enter moves through the fields; the routes set in montarTela decide where it goes from each
    // field.
    definirEnterComoTab(true);
    definirDica(QStringLiteral(
        "Enter decide o item  |  Ctrl+P escolhe o pedido  |  Ctrl+Enter confirma  |  "
        "Ctrl+E etiquetas da nota lançada  |  Esc fecha"));
    // The combo is still empty, so atual() is null and mostrarNota ends with the prompt to open an
    // XML.
    montarTela();
}

void TFormImpNFe::montarTela()
{
    auto *v = new QVBoxLayout(corpo());
    v->setContentsMargins(20, 12, 20, 8);
    auto *topo = new QHBoxLayout;
    BotaoAbrir = new QPushButton(QStringLiteral("Abrir XML..."), corpo());
    ComboNotas = new QComboBox(corpo());
    topo->addWidget(BotaoAbrir);
    topo->addWidget(ComboNotas, 1);
    v->addLayout(topo);

    auto *g = new QGridLayout;
    RotuloFornecedor = new QLabel(corpo());
    RotuloNota = new QLabel(corpo());
    RotuloChave = new QLabel(corpo());
    RotuloSituacao = new QLabel(corpo());
    RotuloSituacao->setWordWrap(true);
    g->addWidget(RotuloFornecedor, 0, 0, 1, 4);
    g->addWidget(RotuloNota, 1, 0, 1, 2);
    g->addWidget(RotuloChave, 1, 2, 1, 2);
    g->addWidget(RotuloSituacao, 2, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Fornecedor"), corpo()), 3, 0);
    EditFornecedor = new QLineEdit(corpo());
    // The supplier code is read with toInt in aplicarFornecedor; six characters keep it to a short
    // number.
    EditFornecedor->setMaxLength(6);
    BotaoBuscaFornecedor = new QPushButton(QStringLiteral("..."), corpo());
    BotaoBuscaFornecedor->setFixedWidth(32);
    BotaoCriarFornecedor = new QPushButton(QStringLiteral("Criar fornecedor"), corpo());
    auto *forn = new QHBoxLayout;
    forn->addWidget(EditFornecedor);
    forn->addWidget(BotaoBuscaFornecedor);
    forn->addWidget(BotaoCriarFornecedor);
    forn->addSpacing(16);
    forn->addWidget(new QLabel(QStringLiteral("Pedido"), corpo()));
    ComboPedido = new QComboBox(corpo());
    ComboPedido->setMinimumWidth(320);
    forn->addWidget(ComboPedido);
    forn->addStretch(1);
    g->addLayout(forn, 3, 1, 1, 3);
    v->addLayout(g);

    Grade = new QTableWidget(0, titulos.size(), corpo());
    Grade->setHorizontalHeaderLabels(titulos);
    // One width per header: nine entries for the nine titles, since the loop indexes both arrays
    // together.
    const int larguras[] = {40, 110, 250, 70, 40, 50, 90, 110, 70};
    for (int c = 0; c < titulos.size(); ++c)
        Grade->setColumnWidth(c, larguras[c]);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid only shows lines; the product and factor of a line are typed in the fields below
    // it.
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->verticalHeader()->hide();
    v->addWidget(Grade, 1);

    auto *decisao = new QHBoxLayout;
    decisao->addWidget(new QLabel(QStringLiteral("Produto"), corpo()));
    EditProduto = new QLineEdit(corpo());
    // Product codes go in upper case and are normalised again in AplicarDecisao before the lookup.
    EditProduto->setMaxLength(14);
    app::ForcarMaiusculas(EditProduto);
    BotaoBuscaProduto = new QPushButton(QStringLiteral("..."), corpo());
    BotaoBuscaProduto->setFixedWidth(32);
    decisao->addWidget(EditProduto);
    decisao->addWidget(BotaoBuscaProduto);
    decisao->addWidget(new QLabel(QStringLiteral("Fator"), corpo()));
    EditFator = new QLineEdit(corpo());
    EditFator->setMaximumWidth(80);
    EditFator->setAlignment(Qt::AlignRight);
    decisao->addWidget(EditFator);
    BotaoAplicar = new QPushButton(QStringLiteral("Aplicar"), corpo());
    BotaoCriarProduto = new QPushButton(QStringLiteral("Criar produto"), corpo());
    BotaoIgnorar = new QPushButton(QStringLiteral("Ignorar item"), corpo());
    decisao->addWidget(BotaoAplicar);
    decisao->addWidget(BotaoCriarProduto);
    decisao->addWidget(BotaoIgnorar);
    decisao->addStretch(1);
    v->addLayout(decisao);

    RotuloTotais = new QLabel(corpo());
    RotuloTotais->setAlignment(Qt::AlignRight);
    v->addWidget(RotuloTotais);

    BotaoRetornar = adicionarBotao(QStringLiteral("Retornar"), false, true);
    BotaoEtiquetas = adicionarBotao(QStringLiteral("Etiquetas desta nota"));
    // Stays disabled until Confirmar books an invoice with at least one product line.
    BotaoEtiquetas->setEnabled(false);
    BotaoConfirmar = adicionarBotao(QStringLiteral("Confirmar"));
    // Buttons are pressed by mouse or by their keys; Tab walks the fields only.
    for (QPushButton *b :
         {BotaoAbrir, BotaoBuscaFornecedor, BotaoCriarFornecedor, BotaoBuscaProduto, BotaoAplicar,
          BotaoCriarProduto, BotaoIgnorar, BotaoRetornar, BotaoEtiquetas, BotaoConfirmar}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    // Invoices are switched with the mouse; Tab and Enter never stop on the combo.
    ComboNotas->setFocusPolicy(Qt::NoFocus);
    // Tab walks supplier, order, grid, product, factor, matching the Enter routes below.
    setTabOrder(EditFornecedor, ComboPedido);
    setTabOrder(ComboPedido, Grade);
    setTabOrder(Grade, EditProduto);
    setTabOrder(EditProduto, EditFator);

    // Enter walks supplier -> lines; on a line it goes to its product, then to the factor, and
    // there it applies the decision (the grid then stands on the next line to decide).
    definirRotasEnter(
        {app::AvancarPara(EditFornecedor, Grade, [this] { return aplicarFornecedor(); }),
         app::AvancarPara(ComboPedido, Grade),
         app::AvancarPara(Grade, EditProduto, [this] { return linhaAtual() != nullptr; }),
         app::Avancar(EditProduto), app::Acionar(EditFator, BotaoAplicar)});

    connect(BotaoAbrir, &QPushButton::clicked, this, &TFormImpNFe::AbrirXml);
    // Every change of the current invoice redraws the whole screen through mostrarNota.
    connect(ComboNotas, &QComboBox::currentIndexChanged, this, &TFormImpNFe::TrocarNota);
    connect(BotaoBuscaFornecedor, &QPushButton::clicked, this, &TFormImpNFe::BuscarFornecedor);
    connect(BotaoCriarFornecedor, &QPushButton::clicked, this, &TFormImpNFe::CriarFornecedor);
    // mostrarPedidos blocks this signal while refilling, so only a choice made by the user
    // rewrites the invoice's Pedidos.
    connect(ComboPedido, &QComboBox::currentIndexChanged, this, &TFormImpNFe::PedidoEscolhido);
    // Moving in the grid loads that line's product and factor into the fields below.
    connect(Grade, &QTableWidget::currentCellChanged, this, &TFormImpNFe::LinhaEscolhida);
    connect(BotaoBuscaProduto, &QPushButton::clicked, this, &TFormImpNFe::BuscarProduto);
    connect(BotaoAplicar, &QPushButton::clicked, this, &TFormImpNFe::AplicarDecisao);
    connect(BotaoCriarProduto, &QPushButton::clicked, this, &TFormImpNFe::CriarProduto);
    connect(BotaoIgnorar, &QPushButton::clicked, this, &TFormImpNFe::IgnorarItem);
    connect(BotaoConfirmar, &QPushButton::clicked, this, &TFormImpNFe::Confirmar);
    connect(BotaoEtiquetas, &QPushButton::clicked, this, &TFormImpNFe::EtiquetasDaNota);
    // Builds the labels and the empty grid for the starting state.
    mostrarNota();
}

void TFormImpNFe::showEvent(QShowEvent *evento)
{
    TelaBase::showEvent(evento);
    // The grid gets focus after the base class has shown the dialog, so Enter starts on the lines.
    Grade->setFocus();
}

bool TFormImpNFe::tratarTecla(QWidget *origem, QKeyEvent *tecla)
{
    // Ctrl+Enter confirms from any field; it is checked before the base handler so the Enter
    // routes never see it.
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (enter && (tecla->modifiers() & Qt::ControlModifier)) {
        Confirmar();
        return true;
    }
    if (tecla->key() == Qt::Key_O && (tecla->modifiers() & Qt::ControlModifier)) {
        AbrirXml();
        return true;
    }
    if (tecla->key() == Qt::Key_E && (tecla->modifiers() & Qt::ControlModifier)) {
        EtiquetasDaNota();
        return true;
    }
    if (tecla->key() == Qt::Key_P && (tecla->modifiers() & Qt::ControlModifier)) {
        // The key is consumed even when the order combo is disabled (no open orders).
        if (ComboPedido->isEnabled())
            ComboPedido->setFocus();
        return true;
    }
    // Delete ignores a line only while the grid itself has focus, leaving Delete to edit text in
    // the fields.
    if (origem == Grade && tecla->key() == Qt::Key_Delete) {
        IgnorarItem();
        return true;
    }
    if (origem == EditProduto && tecla->key() == Qt::Key_F2) {
        BuscarProduto();
        return true;
    }
    // Anything else, plain Enter included, goes to the base class and its Enter routes.
    return TelaBase::tratarTecla(origem, tecla);
}

void TFormImpNFe::avisar(const QString &texto)
{
    app::MostrarMensagem(QStringLiteral("Atencao"), texto, QStringLiteral("1"));
}

void TFormImpNFe::erro(const QString &acao, const QString &mensagem)
{
    platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(),
                                      acao + QLatin1Char('\n') + mensagem);
}

ImportacaoNFe *TFormImpNFe::atual()
{
    const int i = ComboNotas->currentIndex();
    // Index -1 (empty combo) or out of range gives null, so every caller checks for no invoice.
    return i >= 0 && i < int(FNotas.size()) ? &FNotas[size_t(i)] : nullptr;
}

LinhaNFe *TFormImpNFe::linhaAtual()
{
    ImportacaoNFe *n = atual();
    const int r = Grade->currentRow();
    // Null when there is no invoice or the grid has no current row.
    return n && r >= 0 && r < int(n->Linhas.size()) ? &n->Linhas[size_t(r)] : nullptr;
}

void TFormImpNFe::AbrirXml()
{
    const QString arquivo = platform::Dialogos::atual().abrirArquivo(
        this, QStringLiteral("Abrir NF-e"), QStringLiteral("NF-e (*.xml *.XML)"));
    if (arquivo.isEmpty())
        return;
    try {
        // The invoice is stored before its combo item exists: adding the first item makes it
        // current and fires TrocarNota, which needs atual() to find it. A failed read adds nothing
        // to either.
        FNotas.push_back(PrepararImportacaoNFe(*FLogon, arquivo));
    } catch (const data::ErroDados &e) {
        erro(QStringLiteral("Não foi possível ler a NF-e."), e.mensagem());
        return;
    }
    const ImportacaoNFe &n = FNotas.back();
    ComboNotas->addItem(QStringLiteral("%1 - %2").arg(n.nome(), QFileInfo(arquivo).fileName()));
    ComboNotas->setCurrentIndex(ComboNotas->count() - 1);
    // Clears the message of an invoice booked earlier, then goes to the first pending decision.
    definirSituacao(QString());
    irParaProximaDecisao();
}

void TFormImpNFe::TrocarNota(int)
{
    mostrarNota();
}

void TFormImpNFe::mostrarNota()
{
    const ImportacaoNFe *n = atual();
    // Only a file read as an invoice has number, date and key to show; one that was not read shows
    // its refusals instead.
    const bool lida = n && n->Lida;
    RotuloNota->setText(
        lida ? QStringLiteral("%1   Emissão: %2")
                   .arg(n->nome(), n->Nota.Emissao.toString(QStringLiteral("dd/MM/yyyy")))
             : QString());
    RotuloChave->setText(lida ? QStringLiteral("Chave: ") + n->Nota.Chave : QString());
    if (!n) {
        RotuloFornecedor->setText(QStringLiteral("Abra o XML de uma NF-e (Ctrl+O)."));
        RotuloSituacao->clear();
        mostrarPedidos();
    } else {
        // A known supplier shows its code and name; otherwise the emitter's name and document when
        // the file was read, or nothing.
        RotuloFornecedor->setText(
            n->Fornecedor > 0
                ? QStringLiteral("Fornecedor: %1 %2").arg(n->Fornecedor).arg(n->NomeFornecedor)
                : (lida ? QStringLiteral("Emitente: %1 (%2)")
                              .arg(n->Nota.Emitente.Nome, n->Nota.Emitente.documento())
                        : QString()));
        // Refusals take the place of the invoice's status line; the status line is shown only when
        // there are none.
        QStringList situacao = n->Recusas;
        if (situacao.isEmpty() && lida)
            situacao << QStringLiteral("Situação: %1 - %2").arg(n->Nota.Status).arg(n->Nota.Motivo);
        if (!n->ProblemaFornecedor.isEmpty())
            situacao << n->ProblemaFornecedor;
        // mostrarPedidos is called here for its count and also to refill the order combo for this
        // invoice; the hint appears only when orders are open and the invoice is not refused.
        if (const int abertos = mostrarPedidos(); abertos > 0 && !n->recusada())
            situacao << QStringLiteral("O fornecedor tem %1 pedido(s) em aberto: escolha em "
                                       "\"Pedido\" o que esta nota entrega.")
                            .arg(abertos);
        RotuloSituacao->setText(situacao.join(QLatin1Char('\n')));
        // Red when the invoice is refused or the supplier has a problem.
        RotuloSituacao->setStyleSheet(n->recusada() || !n->ProblemaFornecedor.isEmpty()
                                          ? QStringLiteral("color: #b00020;")
                                          : QString());
    }
    // The supplier fields are editable only for a read, unrefused invoice that still has no
    // supplier.
    const bool semFornecedor = lida && !n->recusada() && n->Fornecedor == 0;
    EditFornecedor->setEnabled(semFornecedor);
    BotaoBuscaFornecedor->setEnabled(semFornecedor);
    BotaoCriarFornecedor->setEnabled(semFornecedor);
    EditFornecedor->setText(n && n->Fornecedor > 0 ? QString::number(n->Fornecedor) : QString());
    mostrarLinhas();
}

int TFormImpNFe::mostrarPedidos()
{
    // Without the blocker, clear() and addItem would fire PedidoEscolhido and overwrite the
    // invoice's chosen order.
    const QSignalBlocker bloqueio(ComboPedido);
    ComboPedido->clear();
    ImportacaoNFe *n = atual();
    std::vector<compras::PedidoComSituacao> abertos;
    // Open orders are looked up only once the supplier is known; a read error is shown and the
    // combo keeps just its first item.
    if (n && n->Lida && !n->recusada() && n->Fornecedor > 0) {
        try {
            abertos = compras::PedidosEmAbertoDoFornecedor(*FLogon, n->Fornecedor);
        } catch (const data::ErroDados &e) {
            erro(QStringLiteral("Não foi possível ler os pedidos do fornecedor."), e.mensagem());
        }
    }
    // The first item carries 0, meaning no order; its text says whether there are none to choose.
    ComboPedido->addItem(
        abertos.empty() ? QStringLiteral("Nenhum pedido em aberto") : QStringLiteral("Nenhum"), 0);
    for (const compras::PedidoComSituacao &p : abertos)
        ComboPedido->addItem(QStringLiteral("Pedido %1 de %2 - %3 (a receber %4)")
                                 .arg(p.Codigo)
                                 .arg(p.Data.toString(QStringLiteral("dd/MM/yyyy")),
                                      compras::TextoSituacao(p.Situacao),
                                      app::FormatarMascara(p.AReceber, QStringLiteral("#,##0.00"))),
                             p.Codigo);
    // An order chosen earlier that is no longer open is forgotten.
    if (n) {
        // Only the first chosen order is restored. Example: order 57 was chosen but is no longer
        // open, findData gives -1, the combo falls back to item 0 and Pedidos is cleared.
        const int escolhido = n->Pedidos.empty() ? 0 : n->Pedidos.front();
        const int i = ComboPedido->findData(escolhido);
        ComboPedido->setCurrentIndex(std::max(i, 0));
        if (i <= 0)
            n->Pedidos.clear();
    }
    // With no open orders the combo stays disabled, so Ctrl+P and Tab skip it.
    ComboPedido->setEnabled(!abertos.empty());
    return static_cast<int>(abertos.size());
}

void TFormImpNFe::PedidoEscolhido(int indice)
{
    ImportacaoNFe *n = atual();
    if (!n)
        return;
    // The item's data is the order code; item 0 ("Nenhum") leaves Pedidos empty, so it holds at
    // most one order.
    const int pedido = ComboPedido->itemData(indice).toInt();
    n->Pedidos.clear();
    if (pedido > 0)
        n->Pedidos.push_back(pedido);
}

void TFormImpNFe::mostrarLinhas()
{
    const ImportacaoNFe *n = atual();
    // The row is kept across redraws and clamped to the new size: row 5 with three lines becomes
    // row 2, and -1 becomes 0.
    const int linhaAnterior = Grade->currentRow();
    const int total = n ? int(n->Linhas.size()) : 0;
    // With no invoice the count is 0, which empties the grid.
    Grade->setRowCount(total);
    for (int r = 0; r < total; ++r) {
        const LinhaNFe &l = n->Linhas[size_t(r)];
        // "Como" shows "ignorar" for an ignored line, otherwise how its product was decided.
        const QString como = l.Ignorar ? QStringLiteral("ignorar") : TextoOrigem(l.Origem);
        const QString celulas[] = {
            QString::number(l.Item.Numero),
            l.Item.gtin(),
            l.Item.Descricao,
            valor(l.Item.Quantidade, 4),
            l.Item.Unidade,
            l.Fator.texto(),
            l.Ignorar || l.Item.Quantidade.zero() ? QString() : valor(l.custoUnitario(), 4),
            l.Ignorar ? QString() : (l.Produto.isEmpty() ? QString() : l.Produto),
            como};
        for (int c = 0; c < titulos.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas[c]);
            if (c == 3 || c == 5 || c == 6)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Lines that are not ready yet are painted red in every column.
            if (!l.pronta())
                item->setForeground(QColor(0xb0, 0x00, 0x20));
            Grade->setItem(r, c, item);
        }
    }
    if (total > 0)
        Grade->setCurrentCell(std::clamp(linhaAnterior, 0, total - 1), 0);
    if (n && n->Lida) {
        QString t = QStringLiteral("Total dos itens %1   |   Total da nota (vNF) %2")
                        .arg(valor(n->totalLinhas()), valor(n->Nota.ValorNota));
        // The count of items still to decide takes priority; the difference against vNF is shown
        // only once every line is decided.
        if (!n->linhasADecidir().empty())
            t += QStringLiteral("   |   %1 item(ns) a decidir").arg(n->linhasADecidir().size());
        else if (!n->diferencaTotal().zero())
            t += QStringLiteral("   |   diferença %1").arg(valor(n->diferencaTotal()));
        RotuloTotais->setText(t);
    } else {
        RotuloTotais->clear();
    }
    // Called directly because setCurrentCell emits currentCellChanged only when the cell actually
    // changes.
    LinhaEscolhida();
}

void TFormImpNFe::LinhaEscolhida()
{
    const LinhaNFe *l = linhaAtual();
    EditProduto->setText(l ? l->Produto : QString());
    // The factor is shown with a comma, the way it is typed; lerFator accepts either separator.
    EditFator->setText(l ? l->Fator.texto().replace(QLatin1Char('.'), QLatin1Char(','))
                         : QString());
}

void TFormImpNFe::irParaProximaDecisao()
{
    const ImportacaoNFe *n = atual();
    const std::vector<int> faltam = n ? n->linhasADecidir() : std::vector<int>{};
    // The supplier comes first: while it is missing, focus stays on its field whatever lines are
    // pending.
    if (n && n->Lida && !n->recusada() && n->Fornecedor == 0) {
        EditFornecedor->setFocus();
        return;
    }
    // Otherwise the first undecided line becomes current, or the current row stays when nothing is
    // left.
    if (!faltam.empty())
        Grade->setCurrentCell(faltam.front(), 0);
    Grade->setFocus();
}

void TFormImpNFe::AplicarFornecedor()
{
    if (aplicarFornecedor())
        irParaProximaDecisao();
}

// Also used by the Enter route from the supplier field: false keeps focus there, true lets Enter
// go on to the grid.
bool TFormImpNFe::aplicarFornecedor()
{
    ImportacaoNFe *n = atual();
    if (!n || EditFornecedor->text().trimmed().isEmpty())
        return false;
    try {
        // A refused code is reported as a warning and the field keeps its text to be corrected.
        DefinirFornecedorNFe(*FLogon, *n, EditFornecedor->text().trimmed().toInt());
    } catch (const data::ErroDados &e) {
        avisar(e.mensagem());
        return false;
    }
    mostrarNota();
    return true;
}

void TFormImpNFe::BuscarFornecedor()
{
    {
        registros::TFormBuscaForne busca(FLogon, this);
        platform::Dialogos::atual().exibirModal(busca);
    }
    EditFornecedor->setText(data::Sessao().CodigoSelecionado);
    AplicarFornecedor();
}

void TFormImpNFe::CriarFornecedor()
{
    ImportacaoNFe *n = atual();
    if (!n || !n->Lida || n->Fornecedor > 0)
        return;
    const fiscal::EmitenteNFe &e = n->Nota.Emitente;
    // Only an "S" answer goes on to register the emitter.
    if (app::MostrarMensagem(QStringLiteral("Fornecedor"),
                             QStringLiteral("Cadastrar %1 (CNPJ/CPF %2) como fornecedor?")
                                 .arg(e.Nome, e.documento()),
                             QStringLiteral("2")) != QLatin1String("S"))
        return;
    try {
        // The new supplier's code links it to this invoice in the same step.
        DefinirFornecedorNFe(*FLogon, *n, CriarFornecedorDoEmitente(*FLogon, e));
    } catch (const data::ErroDados &x) {
        erro(QStringLiteral("Não foi possível salvar o fornecedor."), x.mensagem());
        return;
    }
    mostrarNota();
    irParaProximaDecisao();
}

void TFormImpNFe::BuscarProduto()
{
    // An empty code means the chooser was closed without a choice, and the fields stay as they
    // were.
    const QString codigo = registros::TFormLcPro::Escolher(*FLogon, this);
    if (codigo.isEmpty())
        return;
    EditProduto->setText(codigo);
    EditFator->setFocus();
    EditFator->selectAll();
}

void TFormImpNFe::AplicarDecisao()
{
    LinhaNFe *l = linhaAtual();
    // Lines of a refused invoice can no longer be decided.
    if (!l || atual()->recusada())
        return;
    // The factor is checked before the product, so a bad factor is reported even when the code is
    // also wrong.
    const auto fator = lerFator(EditFator->text());
    if (!fator) {
        avisar(QStringLiteral("Informe o fator: quantas unidades da loja vêm em uma unidade da "
                              "nota (1 quando são iguais)."));
        EditFator->setFocus();
        return;
    }
    const QString codigo = data::NormalizarCodigoProduto(EditProduto->text());
    if (codigo.isEmpty()) {
        EditProduto->setFocus();
        return;
    }
    try {
        // The first product returned for the code decides the line, and its selling price is
        // copied onto the line.
        const auto produtos = ProdutosPorCodigo(*FLogon, {codigo});
        if (produtos.empty()) {
            avisar(QStringLiteral("Produto nao localizado"));
            EditProduto->setFocus();
            return;
        }
        const ProdutoNFe &p = produtos.begin()->second;
        DecidirLinhaNFe(*l, p.Codigo, p.Nome, *fator);
        l->Venda = p.Venda;
    } catch (const data::ErroDados &e) {
        erro(QStringLiteral("Não foi possível ler o produto."), e.mensagem());
        return;
    }
    mostrarLinhas();
    irParaProximaDecisao();
}

void TFormImpNFe::CriarProduto()
{
    LinhaNFe *l = linhaAtual();
    ImportacaoNFe *n = atual();
    // Creating a product needs the supplier already set.
    if (!l || n->recusada() || n->Fornecedor == 0)
        return;
    try {
        const std::optional<QString> codigo = platform::Dialogos::atual().pedirTexto(
            this, QStringLiteral("Criar produto"),
            QStringLiteral("Código do novo produto (%1)").arg(l->Item.Descricao),
            CodigoParaProdutoDaLinha(*FLogon, *l));
        // A cancelled prompt creates nothing.
        if (!codigo)
            return;
        // A valid factor typed for the line is kept on it before the product is created; otherwise
        // the line keeps its own factor.
        if (const auto fator = lerFator(EditFator->text()))
            l->Fator = *fator;
        CriarProdutoDaLinhaNFe(*FLogon, *n, *l, *codigo);
    } catch (const data::ErroDados &e) {
        erro(QStringLiteral("Não foi possível criar o produto."), e.mensagem());
        return;
    }
    mostrarLinhas();
    irParaProximaDecisao();
}

void TFormImpNFe::IgnorarItem()
{
    LinhaNFe *l = linhaAtual();
    if (!l || atual()->recusada())
        return;
    IgnorarLinhaNFe(*l);
    mostrarLinhas();
    irParaProximaDecisao();
}

void TFormImpNFe::Confirmar()
{
    ImportacaoNFe *n = atual();
    if (!n) {
        avisar(QStringLiteral("Abra o XML de uma NF-e."));
        return;
    }
    if (n->recusada()) {
        avisar(n->Recusas.join(QLatin1Char('\n')));
        return;
    }
    if (n->Fornecedor == 0) {
        avisar(n->ProblemaFornecedor);
        EditFornecedor->setFocus();
        return;
    }
    // Every line must be decided or ignored before booking.
    if (const auto faltam = n->linhasADecidir(); !faltam.empty()) {
        avisar(QStringLiteral("Decida o produto de %1 item(ns) antes de confirmar (ou ignore-os).")
                   .arg(faltam.size()));
        irParaProximaDecisao();
        return;
    }
    // A difference between the items and the invoice total asks for confirmation; any answer but
    // "S" stops here.
    if (!n->diferencaTotal().zero() &&
        app::MostrarMensagem(
            QStringLiteral("Atencao"),
            QStringLiteral("O total dos itens (%1) difere do total da nota (%2) em %3.\n"
                           "Deseja lançar assim mesmo?")
                .arg(valor(n->totalLinhas()), valor(n->Nota.ValorNota), valor(n->diferencaTotal())),
            QStringLiteral("2")) != QLatin1String("S"))
        return;
    LancamentoNFe r;
    try {
        // Booked with today's date; on an error the message tells the user nothing was written.
        r = LancarImportacaoNFe(*FLogon, *n, platform::Relogio::hoje());
    } catch (const data::ErroDados &e) {
        erro(QStringLiteral("Não foi possível lançar a NF-e; nada foi gravado."), e.mensagem());
        return;
    }
    QString lancada =
        QStringLiteral("Lançada a %1 do fornecedor %2: %3 item(ns) no estoque, total %4%5.")
            .arg(n->nome())
            .arg(n->Fornecedor)
            .arg(r.Linhas)
            .arg(valor(r.Total))
            .arg(r.Ignoradas > 0 ? QStringLiteral(" (%1 ignorado(s))").arg(r.Ignoradas)
                                 : QString());
    // Where the linked order stands now.
    for (const int pedido : n->Pedidos) {
        try {
            if (const auto p = compras::LerPedidoComSituacao(*FLogon, pedido))
                lancada += QStringLiteral(" Pedido %1: %2.")
                               .arg(pedido)
                               .arg(compras::TextoSituacao(p->Situacao));
        } catch (const data::ErroDados &) {
            // Booked all the same; the order's state shows in the pending orders.
        }
    }
    definirSituacao(lancada);
    FNotaLancada = n->nome();
    FLancado.clear();
    // Quantities are summed per product for the labels: two lines of the same product with 6 and
    // 12 give 18. Ignored lines and lines without a product are skipped.
    for (const LinhaNFe &l : n->Linhas)
        if (!l.Ignorar && !l.Produto.isEmpty())
            FLancado[l.Produto] += l.quantidade().paraDouble();
    BotaoEtiquetas->setEnabled(!FLancado.empty());
    // A booked invoice leaves the list: what is left are the ones still to book.
    const int i = ComboNotas->currentIndex();
    // The index comes from the current combo item, so it is valid here. After the erase, n must
    // not be used: removeItem moves the combo to another invoice, and mostrarNota redraws from
    // that one.
    FNotas.erase(FNotas.begin() + i);
    ComboNotas->removeItem(i);
    mostrarNota();
    irParaProximaDecisao();
}

void TFormImpNFe::EtiquetasDaNota()
{
    // Labels come only from the last invoice booked on this screen; each Confirmar replaces
    // FLancado.
    if (FLancado.empty()) {
        avisar(QStringLiteral("Lance a nota antes de emitir as etiquetas dela."));
        return;
    }
    try {
        etiquetas::AbrirEtiquetasDaNota(*FLogon, this, FNotaLancada, FLancado);
    } catch (const data::ErroDados &e) {
        erro(QStringLiteral("Não foi possível abrir as etiquetas."), e.mensagem());
    }
}

void AbrirTelaImpNFe(data::TLogon &logon, QWidget *pai)
{
    // The screen lives on the stack for as long as the modal dialog is shown.
    TFormImpNFe tela(&logon, pai);
    platform::Dialogos::atual().exibirModal(tela);
}

} // namespace estoque
