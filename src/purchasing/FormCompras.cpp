/*
 * Screen for editing purchase orders: header fields, the item grid and the order totals. It works
 * over the COMPRAS query held by the logon. irParaPedido opens that query, positions it on an
 * order and refreshes header and items from it. Most actions first save the typed header with
 * salvarCabecalho, then do their work and call irParaPedido again to reload. FCarregando marks
 * reloads and closing, so the supplier check on focus loss does not run during them. Item entry
 * and change go through separate dialogs, and the printout through TFormCompraQui.
 */
#include "purchasing/FormCompras.h"

#include "app/Aguarde.h"
#include "app/Campos.h"
#include "app/Mascara.h"
#include "app/Utilidades.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonCompras.h"
#include "data/LogonMovEst.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "purchasing/DadosCompras.h"
#include "purchasing/FormCompraQui.h"
#include "purchasing/FormItensCompra.h"
#include "purchasing/FormVerPedComp.h"
#include "registries/FormBuscaFor.h"
#include "reports/Producao.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

namespace compras {

namespace {

const QString atencao = QStringLiteral("ATENÇÃO");

QString dataTexto(const QDate &d)
{
    // Two-digit year for the edits; an invalid date gives an empty field.
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString();
}

// Error box titled with the screen's title: the failed action on the first line, the data error's
// message below it.
void mostrarErro(QWidget *tela, const QString &acao, const data::ErroDados &e)
{
    platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, tela->windowTitle(),
                                      acao + QLatin1Char('\n') + e.mensagem());
}

} // namespace

TFormCompras::TFormCompras(data::TLogon *logon, QWidget *pai)
    : app::TelaBase(pai, QStringLiteral(".: Controle de Compras :.")), FLogon(logon)
{
    data::TLogon::Exigir(FLogon);
    setObjectName(QStringLiteral("TFormCompras"));
    resize(681, 505);
    montarTela();
    // Code 0 lands on the first order of the query.
    irParaPedido(0);
}

TFormCompras::~TFormCompras()
{
    // Set first so the supplier focus-out check stays quiet while the screen is torn down.
    FCarregando = true;
    // Closing saves what was typed, whatever happens.
    try {
        // Whatever salvarCabecalho or FecharCompras throws is swallowed, since it must not leave
        // the destructor.
        salvarCabecalho();
        data::FecharCompras(*FLogon);
    } catch (...) {
    }
}

void TFormCompras::montarTela()
{
    auto *v = new QVBoxLayout(corpo());
    v->setContentsMargins(16, 10, 16, 8);
    auto *topo = new QHBoxLayout;
    BotaoNovo = new QPushButton(QStringLiteral("&A-Novo Pedido"), corpo());
    BotaoVerPedidos = new QPushButton(QStringLiteral("&B-Ver Pedidos"), corpo());
    BotaoExcluirPedido = new QPushButton(QStringLiteral("&C-Excluir Pedido"), corpo());
    for (QPushButton *b : {BotaoNovo, BotaoVerPedidos, BotaoExcluirPedido})
        topo->addWidget(b);
    topo->addStretch(1);
    auto *cabecalho = new QLabel(QStringLiteral("CONTROLE DE COMPRAS"), corpo());
    cabecalho->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 13pt;"));
    topo->addWidget(cabecalho);
    v->addLayout(topo);

    auto *dados = new QGroupBox(QStringLiteral("| Dados do Pedido |"), corpo());
    auto *g = new QGridLayout(dados);
    // Puts the label in `coluna` and the edit in `coluna + 1`; edits force capitals unless told
    // otherwise.
    const auto edit = [&](const QString &rotulo, int linha, int coluna, bool maiusculas = true) {
        g->addWidget(new QLabel(rotulo, dados), linha, coluna);
        auto *e = new QLineEdit(dados);
        if (maiusculas)
            app::ForcarMaiusculas(e);
        g->addWidget(e, linha, coluna + 1);
        return e;
    };
    // The order number is shown only: read-only and never focused.
    EditPedido = edit(QStringLiteral("Pedido"), 0, 0, false);
    EditPedido->setReadOnly(true);
    EditPedido->setFocusPolicy(Qt::NoFocus);
    EditData = edit(QStringLiteral("Data pedido"), 0, 2);
    EditEntrega = edit(QStringLiteral("Data para entrega"), 0, 4);
    EditPrazo = edit(QStringLiteral("Prazo"), 1, 0);
    EditPrazo->setMaxLength(15);
    g->addWidget(new QLabel(QStringLiteral("Fornecedor"), dados), 1, 2);
    EditFornecedor = new QLineEdit(dados);
    BotaoBuscaFornecedor = new QPushButton(QStringLiteral("..."), dados);
    BotaoBuscaFornecedor->setFixedWidth(32);
    BotaoBuscaFornecedor->setFocusPolicy(Qt::NoFocus);
    auto *forn = new QHBoxLayout;
    forn->addWidget(EditFornecedor, 1);
    forn->addWidget(BotaoBuscaFornecedor);
    g->addLayout(forn, 1, 3);
    RotuloFornecedor = new QLabel(dados);
    RotuloFornecedor->setStyleSheet(QStringLiteral("font-weight: 600;"));
    g->addWidget(RotuloFornecedor, 1, 4, 1, 2);
    EditObs = edit(QStringLiteral("Observação"), 2, 0);
    EditObs->setMaxLength(60);
    // Re-added so the note spans four columns.
    g->removeWidget(EditObs);
    g->addWidget(EditObs, 2, 1, 1, 4);
    BotaoConfirme = new QPushButton(QStringLiteral("&D-Confirme"), dados);
    g->addWidget(BotaoConfirme, 2, 5);
    v->addWidget(dados);

    auto *itens = new QGroupBox(QStringLiteral("|  Itens do Pedido |"), corpo());
    auto *vi = new QVBoxLayout(itens);
    auto *botoes = new QHBoxLayout;
    BotaoInserir = new QPushButton(QStringLiteral("&E-Inserir"), itens);
    BotaoAlterar = new QPushButton(QStringLiteral("&F-Alterar"), itens);
    BotaoExcluirItem = new QPushButton(QStringLiteral("&G-Excluir"), itens);
    for (QPushButton *b : {BotaoInserir, BotaoAlterar, BotaoExcluirItem})
        botoes->addWidget(b);
    botoes->addStretch(1);
    vi->addLayout(botoes);
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    ModeloItens = new app::ModeloLinhas(
        {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO")},
         {QStringLiteral("NOME"), QStringLiteral("NOME")},
         {QStringLiteral("QUANT"), QStringLiteral("QUANT"), QStringLiteral("0.###"), direita},
         {QStringLiteral("CUSTO"), QStringLiteral("CUSTO"), QStringLiteral("0.00##"), direita},
         {QStringLiteral("IPI"), QStringLiteral("IPI"), QStringLiteral("0"), direita},
         {QStringLiteral("ICM"), QStringLiteral("ICM"), QStringLiteral("0"), direita},
         {QStringLiteral("TOTAL"), QStringLiteral("TOTAL"), QStringLiteral("#,##0.00"), direita}},
        this);
    GradeItens = new QTableView(itens);
    GradeItens->setModel(ModeloItens);
    GradeItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    GradeItens->setSelectionMode(QAbstractItemView::SingleSelection);
    GradeItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GradeItens->verticalHeader()->hide();
    // A width of 0 leaves column 1 (the name) stretching; the others stay fixed.
    const int larguras[] = {70, 0, 60, 70, 40, 40, 80};
    for (int c = 0; c < 7; ++c) {
        GradeItens->horizontalHeader()->setSectionResizeMode(c, c == 1 ? QHeaderView::Stretch
                                                                       : QHeaderView::Fixed);
        if (larguras[c] > 0)
            GradeItens->setColumnWidth(c, larguras[c]);
    }
    vi->addWidget(GradeItens, 1);
    v->addWidget(itens, 1);

    auto *totais = new QHBoxLayout;
    totais->addStretch(1);
    const auto total = [&](const QString &rotulo) {
        totais->addWidget(new QLabel(rotulo, corpo()));
        auto *r = new QLabel(QStringLiteral("0,00"), corpo());
        r->setMinimumWidth(80);
        r->setAlignment(direita);
        r->setStyleSheet(QStringLiteral("font-weight: 700;"));
        totais->addWidget(r);
        totais->addSpacing(12);
        return r;
    };
    RotuloTotalPedido = total(QStringLiteral("Pedido"));
    RotuloTotalIPI = total(QStringLiteral("IPI"));
    RotuloTotal = total(QStringLiteral("Total"));
    v->addLayout(totais);

    BotaoRelatorio = adicionarBotao(QStringLiteral("GERAR RELATÓRIO"));
    BotaoVoltar = adicionarBotao(QStringLiteral("VOLTAR"), false, true);
    // Auto-default off on every button, so Enter on a focused button does not fire it; Enter is
    // handled by the routes below.
    for (QPushButton *b : {BotaoNovo, BotaoVerPedidos, BotaoExcluirPedido, BotaoInserir,
                           BotaoAlterar, BotaoExcluirItem, BotaoRelatorio, BotaoVoltar})
        b->setAutoDefault(false);

    connect(BotaoNovo, &QPushButton::clicked, this, &TFormCompras::NovoPedido);
    connect(BotaoVerPedidos, &QPushButton::clicked, this, &TFormCompras::VerPedidos);
    connect(BotaoExcluirPedido, &QPushButton::clicked, this, &TFormCompras::ExcluirPedido);
    connect(BotaoConfirme, &QPushButton::clicked, this, &TFormCompras::Confirme);
    connect(BotaoBuscaFornecedor, &QPushButton::clicked, this, &TFormCompras::BuscarFornecedor);
    connect(BotaoInserir, &QPushButton::clicked, this, &TFormCompras::InserirItem);
    connect(BotaoAlterar, &QPushButton::clicked, this, &TFormCompras::AlterarItem);
    connect(BotaoExcluirItem, &QPushButton::clicked, this, &TFormCompras::ExcluirItem);
    connect(BotaoRelatorio, &QPushButton::clicked, this, &TFormCompras::GerarRelatorio);
    // Closing the screen saves the header in the destructor.
    connect(BotaoVoltar, &QPushButton::clicked, this, &QDialog::reject);
    // The filter below watches the supplier edit losing focus.
    EditFornecedor->installEventFilter(this);
    // Enter walks Data pedido, Data para entrega, Prazo, Fornecedor and Observação and ends on
    // "&D-Confirme"; an impossible date or an unknown supplier keeps the focus and says why.
    definirRotasEnter(
        {app::Avancar(
             EditData,
             [this] { return app::ConferirData(EditData, QStringLiteral("Data pedido")); }),
         app::Avancar(EditEntrega,
                      [this] {
                          return app::ConferirData(EditEntrega,
                                                   QStringLiteral("Data para entrega"));
                      }),
         app::Avancar(EditPrazo),
         app::Avancar(EditFornecedor,
                      [this] {
                          SairDoFornecedor();
                          // The step passes when no order is open or the supplier name was filled,
                          // which happens only when SairDoFornecedor found the code.
                          return FPedido <= 0 || !RotuloFornecedor->text().isEmpty();
                      }),
         app::AvancarPara(EditObs, BotaoConfirme)});
}

bool TFormCompras::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == EditFornecedor && evento->type() == QEvent::FocusOut && !FCarregando) {
        const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
        // Focus lost to another window or a popup, such as the message box SairDoFornecedor itself
        // opens, does not check again.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            SairDoFornecedor();
    }
    return TelaBase::eventFilter(objeto, evento);
}

void TFormCompras::irParaPedido(int codigo)
{
    FCarregando = true;
    // Clears the flag on every way out, exceptions included.
    const auto liberar = qScopeGuard([this] { FCarregando = false; });
    try {
        data::AbrirCompras(*FLogon);
        data::Consulta &c = FLogon->COMPRAS;
        c.primeiro();
        // A code not found falls back to the first order.
        if (codigo > 0) {
            while (!c.fim() && c.inteiro(QStringLiteral("CODIGO")) != codigo)
                c.proximo();
            if (c.fim())
                c.primeiro();
        }
        // An empty query leaves FPedido at 0, which blanks the header and the items.
        FPedido = c.vazia() ? 0 : c.inteiro(QStringLiteral("CODIGO"));
        mostrarCabecalho();
        carregarItens();
    } catch (const data::ErroDados &e) {
        mostrarErro(this, QStringLiteral("Não foi possível abrir os pedidos."), e);
    }
}

void TFormCompras::mostrarCabecalho()
{
    const data::Consulta &c = FLogon->COMPRAS;
    const bool tem = FPedido > 0;
    EditPedido->setText(tem ? QString::number(FPedido) : QString());
    EditData->setText(tem ? dataTexto(c.data(QStringLiteral("DATA"))) : QString());
    EditEntrega->setText(tem ? dataTexto(c.data(QStringLiteral("ENTREGA"))) : QString());
    EditPrazo->setText(tem ? c.texto(QStringLiteral("PRAZO")).trimmed() : QString());
    // A null supplier shows as an empty field instead of 0.
    const QVariant forn = tem ? c.campo(QStringLiteral("FORNE")) : QVariant();
    EditFornecedor->setText(forn.isNull() ? QString() : QString::number(forn.toInt()));
    RotuloFornecedor->setText(tem ? c.texto(QStringLiteral("FORNENOME")).trimmed() : QString());
    EditObs->setText(tem ? c.texto(QStringLiteral("OBS")).trimmed() : QString());
}

void TFormCompras::carregarItens()
{
    double pedido = 0;
    double ipi = 0;
    if (FPedido > 0) {
        data::AbrirItensCompra(*FLogon, FPedido);
        ModeloItens->definirLinhas(FLogon->COMPPED.linhas());
        // Fills `pedido` and `ipi` with the order's sums; with no order both stay 0.
        data::AtualizarTotaisCompra(*FLogon, FPedido, pedido, ipi);
    } else {
        ModeloItens->definirLinhas({});
    }
    // Selecting the first row gives AlterarItem and ExcluirItem a current item.
    if (ModeloItens->rowCount() > 0)
        GradeItens->selectRow(0);
    const QString mascara = QStringLiteral("#0.00");
    RotuloTotalPedido->setText(app::FormatarMascara(pedido, mascara));
    RotuloTotalIPI->setText(app::FormatarMascara(ipi, mascara));
    // The total shown is the two sums added together.
    RotuloTotal->setText(app::FormatarMascara(pedido + ipi, mascara));
}

bool TFormCompras::salvarCabecalho()
{
    // With no order there is nothing to save, and callers go on.
    if (FPedido <= 0)
        return true;
    data::CabecalhoCompra c;
    c.Codigo = FPedido;
    // For each date an empty text is allowed and stored as an invalid date; text that does not
    // convert stops the save with a message and the focus on that field.
    for (auto [campo, destino] :
         {std::pair{EditData, &c.Data}, std::pair{EditEntrega, &c.Entrega}}) {
        const QString texto = campo->text().trimmed();
        *destino = app::ConverterData(texto);
        if (!texto.isEmpty() && !destino->isValid()) {
            platform::Dialogos::atual().caixa(
                platform::TipoCaixa::Erro, windowTitle(),
                QStringLiteral("'%1' não é uma data válida.").arg(texto));
            campo->setFocus();
            return false;
        }
    }
    // Text that is not a number gives supplier 0.
    c.Fornecedor = EditFornecedor->text().trimmed().toInt();
    c.Prazo = EditPrazo->text();
    c.Obs = EditObs->text();
    try {
        data::SalvarCabecalhoCompra(*FLogon, c);
    } catch (const data::ErroDados &e) {
        mostrarErro(this, QStringLiteral("Não foi possível salvar o pedido."), e);
        // False tells the caller to stop its own action.
        return false;
    }
    return true;
}

void TFormCompras::NovoPedido()
{
    // Any answer other than "S" cancels.
    if (app::MostrarMensagem(atencao, QStringLiteral("Cadastrar um novo pedido de Compras ?"),
                             QStringLiteral("2")) != QLatin1String("S"))
        return;
    if (!salvarCabecalho())
        return;
    try {
        // The new order becomes the current one and the date edit gets the focus.
        const int codigo = data::NovoPedidoCompra(*FLogon);
        irParaPedido(codigo);
        EditData->setFocus();
    } catch (const data::ErroDados &e) {
        mostrarErro(this, QStringLiteral("Não foi possível criar o pedido."), e);
    }
}

void TFormCompras::VerPedidos()
{
    if (!salvarCabecalho())
        return;
    const int codigo = TFormVerPedComp::Escolher(*FLogon, this);
    // A code of 0 or less from the chooser means none was picked, so the screen stays on the
    // current order.
    irParaPedido(codigo > 0 ? codigo : FPedido);
}

void TFormCompras::ExcluirPedido()
{
    if (FPedido <= 0)
        return;
    if (app::MostrarMensagem(atencao, QStringLiteral("Deseja excluir este pedido?"),
                             QStringLiteral("2")) != QLatin1String("S"))
        return;
    try {
        // The screen reloads on the first order even when the deletion failed.
        data::ExcluirPedidoCompra(*FLogon, FPedido);
    } catch (const data::ErroDados &e) {
        mostrarErro(this, QStringLiteral("Não foi possível excluir o pedido."), e);
    }
    irParaPedido(0);
}

void TFormCompras::Confirme()
{
    if (FPedido <= 0)
        return;
    if (salvarCabecalho()) {
        // Reloads so the header shows what was stored.
        irParaPedido(FPedido);
        BotaoInserir->setFocus();
    }
}

void TFormCompras::SairDoFornecedor()
{
    if (FPedido <= 0)
        return;
    const int codigo = EditFornecedor->text().trimmed().toInt();
    try {
        // Code 0, which text that is not a number gives, clears the name, warns and sends the
        // focus back.
        if (!data::FornecedorCompraExiste(*FLogon, codigo)) {
            RotuloFornecedor->clear();
            app::MostrarMensagem(atencao,
                                 QStringLiteral("        Fornecedor não Localizado          "),
                                 QStringLiteral("1"));
            EditFornecedor->setFocus();
            return;
        }
        data::Consulta f;
        data::AbrirFornecedorMovEst(*FLogon, &f, codigo);
        RotuloFornecedor->setText(f.texto(QStringLiteral("NOME")).trimmed());
    } catch (const data::ErroDados &e) {
        mostrarErro(this, QStringLiteral("Não foi possível consultar o fornecedor."), e);
    }
}

void TFormCompras::BuscarFornecedor()
{
    // Saved first so the reload after the search keeps what was typed.
    if (!salvarCabecalho())
        return;
    {
        // The dialog is scoped so it is destroyed before its choice is read from the session.
        registros::TFormBuscaFor busca(FLogon, this);
        platform::Dialogos::atual().exibirModal(busca);
    }
    // The choice is read from the session's selected code; 0 or a value that is not a number
    // changes nothing.
    const int codigo = data::Sessao().CodigoSelecionado.toInt();
    if (codigo > 0 && FPedido > 0) {
        try {
            data::AtualizarFornecedorCompra(*FLogon, FPedido, codigo);
        } catch (const data::ErroDados &e) {
            mostrarErro(this, QStringLiteral("Não foi possível gravar o fornecedor."), e);
        }
        // Reloads so the header shows the supplier just stored.
        irParaPedido(FPedido);
    }
}

void TFormCompras::InserirItem()
{
    if (FPedido <= 0 || !salvarCabecalho())
        return;
    {
        TFormInsItens tela(FLogon, FPedido, this);
        platform::Dialogos::atual().exibirModal(tela);
    }
    // Reloads to show the new items and the updated totals.
    irParaPedido(FPedido);
}

void TFormCompras::AlterarItem()
{
    if (FPedido <= 0 || !salvarCabecalho())
        return;
    TFormItemCompra::Item item;
    const QModelIndex atual = GradeItens->currentIndex();
    // With no current row, the dialog gets a default-built item.
    if (atual.isValid()) {
        const QSqlRecord &r = ModeloItens->linha(atual.row());
        item.Id = r.value(QStringLiteral("ID")).toInt();
        item.Codigo = r.value(QStringLiteral("CODIGO")).toString().trimmed();
        item.Quant = r.value(QStringLiteral("QUANT")).toDouble();
        item.Custo = r.value(QStringLiteral("CUSTO")).toDouble();
        item.Icm = r.value(QStringLiteral("ICM")).toInt();
        item.Ipi = r.value(QStringLiteral("IPI")).toInt();
    }
    {
        TFormAltItens tela(FLogon, FPedido, item, this);
        platform::Dialogos::atual().exibirModal(tela);
    }
    irParaPedido(FPedido);
}

void TFormCompras::ExcluirItem()
{
    if (FPedido <= 0)
        return;
    if (app::MostrarMensagem(atencao, QStringLiteral("Deseja Excluir Este Registro ?"),
                             QStringLiteral("2")) != QLatin1String("S"))
        return;
    // After a yes with no row selected nothing is deleted, but the screen still reloads.
    const QModelIndex atual = GradeItens->currentIndex();
    if (atual.isValid()) {
        try {
            data::ExcluirItemCompra(
                *FLogon, ModeloItens->linha(atual.row()).value(QStringLiteral("ID")).toInt());
        } catch (const data::ErroDados &e) {
            mostrarErro(this, QStringLiteral("Não foi possível excluir o item."), e);
        }
    }
    irParaPedido(FPedido);
}

void TFormCompras::GerarRelatorio()
{
    if (FPedido <= 0 || !salvarCabecalho())
        return;
    const int codigo = FPedido;
    // Disabled against a second click; the guard re-enables it and closes the waiting indicator on
    // every way out.
    BotaoRelatorio->setEnabled(false);
    const auto terminar = qScopeGuard([this] {
        app::FecharAguarde();
        BotaoRelatorio->setEnabled(true);
    });
    try {
        // The indicator is only feedback: the printout goes on without it.
        app::MostrarAguarde(QStringLiteral("Gerando o pedido de compras..."));
    } catch (const std::exception &) {
    }
    try {
        // Reads the order fresh, after its header was saved above.
        TFormCompraQui impressao(LerPedidoImpressao(*FLogon, codigo));
        relatorio::Documento documento = impressao.Gerar();
        // Closed before the preview opens; the guard calls FecharAguarde again at the end.
        app::FecharAguarde();
        relatorios::ExibirVisualizacao(std::move(documento), this);
    } catch (const data::ErroDados &e) {
        app::FecharAguarde();
        mostrarErro(this, QStringLiteral("Não foi possível gerar o pedido de compras."), e);
    }
    // Reloads the order once the printout is done or has failed.
    irParaPedido(codigo);
}

} // namespace compras
