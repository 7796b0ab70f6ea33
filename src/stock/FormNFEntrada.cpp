/*
 * Specialises the shared invoice screen, TelaNotaFiscal, for purchase entries: it adds the
 * supplier, application and payment header, importing of purchase orders, printing of the entry
 * and labels for the invoice just booked. montarCabecalho, rotasCabecalho, produtoEncontrado,
 * produtoLimpo and resetarCabecalho supply the entry's header and reactions, while the item grid,
 * the common Enter routes and the booking wrapper come from TelaNotaFiscal. Orders imported into
 * the current invoice are kept in FPedidosImportados until the header is reset, and are written
 * with the header in Confirmar. After a successful booking, FNotaLancada and FLancado hold the
 * invoice number and per-product quantities that EtiquetasDaNota uses.
 */
#include "stock/FormNFEntrada.h"

#include "app/Campos.h"
#include "app/Mascara.h"
#include "app/Utilidades.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonCompras.h"
#include "data/LogonMovEst.h"
#include "data/Sessao.h"
#include "labels/FormEtiqueta.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "purchasing/FormVerPedComp.h"
#include "registries/FormBuscaForne.h"
#include "reports/FormEntSaiQui.h"
#include "stock/LancamentoEntrada.h"
#include "stock/RegrasEstoque.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace estoque {

// The print and label buttons are inserted at positions 0 and 1 of FLinhaAcoes, which therefore
// must exist once montarTela has run. The label button starts disabled until an invoice is booked.
TFormNFEntrada::TFormNFEntrada(data::TLogon *logon, QWidget *pai)
    : TelaNotaFiscal(
          logon, pai, QStringLiteral("Entrada de notas fiscais"),
          QStringLiteral("Lancamento de compras, itens, custos e entrada em estoque"),
          QStringLiteral("Dados da entrada"),
          QStringLiteral("Informe a nota, fornecedor e adicione os produtos antes de confirmar."))
{
    setObjectName(QStringLiteral("TFormNFEntrada"));
    montarTela();
    BotaoImprimir = new QPushButton(QStringLiteral("Imprimir entrada"), corpo());
    FLinhaAcoes->insertWidget(0, BotaoImprimir);
    BotaoImprimir->setFocusPolicy(Qt::NoFocus);
    BotaoImprimir->setAutoDefault(false);
    connect(BotaoImprimir, &QPushButton::clicked, this, &TFormNFEntrada::ImprimirEntrada);
    BotaoEtiquetas = new QPushButton(QStringLiteral("Etiquetas desta nota"), corpo());
    FLinhaAcoes->insertWidget(1, BotaoEtiquetas);
    BotaoEtiquetas->setFocusPolicy(Qt::NoFocus);
    BotaoEtiquetas->setAutoDefault(false);
    BotaoEtiquetas->setEnabled(false);
    connect(BotaoEtiquetas, &QPushButton::clicked, this, &TFormNFEntrada::EtiquetasDaNota);
    definirDica(
        QStringLiteral("Ctrl+Enter confirma  |  Ctrl+E etiquetas da nota lançada  |  Esc fecha  "
                       "|  Del exclui item"));
    // Enter on an order number imports it. Listed first: it wins over the shared row that
    // gives the field no Enter, and is never the row an earlier field advances to.
    std::vector<app::RotaEnter> rotas = rotasEnter();
    // When the order field is empty the condition fails, so Enter there falls through to the
    // shared routes.
    rotas.insert(rotas.begin(), app::Acionar(EditPedido, BotaoImportar, [this] {
                     return !EditPedido->text().trimmed().isEmpty();
                 }));
    definirRotasEnter(std::move(rotas));
}

// Adds the order buttons beside the current row, then a full row for supplier, application and
// payment. linha is advanced by reference so that the caller continues below. RotuloFornecedor
// doubles as the caption that later shows the supplier's name.
void TFormNFEntrada::montarCabecalho(QGridLayout *g, int &linha)
{
    BotaoVerPedidos = new QPushButton(QStringLiteral("Ver pedidos"), corpo());
    BotaoImportar = new QPushButton(QStringLiteral("Importar"), corpo());
    auto *pedidos = new QHBoxLayout;
    pedidos->addWidget(BotaoVerPedidos);
    pedidos->addWidget(BotaoImportar);
    pedidos->addStretch(1);
    g->addLayout(pedidos, linha, 2, 1, 2);
    ++linha;
    RotuloFornecedor = new QLabel(QStringLiteral("Fornecedor"), corpo());
    g->addWidget(RotuloFornecedor, linha, 0);
    EditFornecedor = new QLineEdit(corpo());
    BotaoBuscaFornecedor = new QPushButton(QStringLiteral("..."), corpo());
    BotaoBuscaFornecedor->setFixedWidth(32);
    BotaoBuscaFornecedor->setFocusPolicy(Qt::NoFocus);
    BotaoBuscaFornecedor->hide();
    auto *forn = new QHBoxLayout;
    forn->addWidget(EditFornecedor, 1);
    forn->addWidget(BotaoBuscaFornecedor);
    g->addLayout(forn, linha, 1);
    g->addWidget(new QLabel(QStringLiteral("Aplicacao"), corpo()), linha, 2);
    EditAplicacao = new QLineEdit(corpo());
    g->addWidget(EditAplicacao, linha, 3);
    g->addWidget(new QLabel(QStringLiteral("Pagamento"), corpo()), linha, 4);
    EditPagamento = new QLineEdit(corpo());
    g->addWidget(EditPagamento, linha, 5);
    // Application and payment are upper case and at most 15 characters.
    for (QLineEdit *e : {EditAplicacao, EditPagamento}) {
        app::ForcarMaiusculas(e);
        e->setMaxLength(15);
    }
    for (QPushButton *b : {BotaoVerPedidos, BotaoImportar})
        b->setAutoDefault(false);
    connect(BotaoVerPedidos, &QPushButton::clicked, this, &TFormNFEntrada::VerPedidos);
    connect(BotaoImportar, &QPushButton::clicked, this, &TFormNFEntrada::Importar);
    connect(BotaoBuscaFornecedor, &QPushButton::clicked, this, &TFormNFEntrada::BuscarFornecedor);
    EditFornecedor->installEventFilter(this);
}

// Same focus rules as the movement screen: the supplier search button appears on focus-in, and
// only a real exit from the field, not a box opening over it, looks the supplier up.
bool TFormNFEntrada::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == EditFornecedor && !FTratando) {
        if (evento->type() == QEvent::FocusIn)
            BotaoBuscaFornecedor->show();
        else if (evento->type() == QEvent::FocusOut) {
            const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
                SairDoFornecedor();
        }
    }
    return TelaNotaFiscal::eventFilter(objeto, evento);
}

// Enter on the supplier advances only when the supplier is valid. Application and payment get no
// Enter route.
std::vector<app::RotaEnter> TFormNFEntrada::rotasCabecalho()
{
    return {app::Avancar(EditFornecedor, [this] { return conferirFornecedor(); }),
            app::SemEnter(EditAplicacao), app::SemEnter(EditPagamento)};
}

// Requires a non-empty integer code that names an existing supplier. Code 0 is refused even when a
// row is returned, so "0" is reported as "Fornecedor nao localizado" with its code, and the text
// is selected for retyping.
bool TFormNFEntrada::conferirFornecedor()
{
    if (EditFornecedor->text().trimmed().isEmpty()) {
        avisar(QStringLiteral("Informe o fornecedor."));
        EditFornecedor->setFocus();
        return false;
    }
    const auto codigo = app::ConferirInteiro(EditFornecedor, QStringLiteral("Fornecedor"));
    if (!codigo)
        return false;
    try {
        data::AbrirFornecedorMovEst(*FLogon, &FFornecedor, static_cast<int>(*codigo));
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), e.mensagem());
        return false;
    }
    if (FFornecedor.vazia() || *codigo == 0) {
        avisar(QStringLiteral("Fornecedor nao localizado\n\"Fornecedor\": %1").arg(*codigo));
        EditFornecedor->setFocus();
        EditFornecedor->selectAll();
        return false;
    }
    RotuloFornecedor->setText(QStringLiteral("Fornecedor: ") +
                              FFornecedor.texto(QStringLiteral("NOME")).trimmed());
    return true;
}

// Shows the product's balance over all lots beside the item being added.
void TFormNFEntrada::produtoEncontrado(const QString &codigo)
{
    const double saldo = data::SaldoProdutoMovEst(*FLogon, &FSaldo, codigo, QString(), false);
    RotuloEstoque->setText(QStringLiteral("Estoque..: ") + SaldoMostrado(saldo));
}

void TFormNFEntrada::produtoLimpo()
{
    RotuloEstoque->clear();
}

// Forgetting the imported orders means the next invoice starts without a duplicate warning for
// them.
void TFormNFEntrada::resetarCabecalho()
{
    for (QLineEdit *e : {EditFornecedor, EditAplicacao, EditPagamento})
        e->clear();
    // The supplier's name went with its code.
    RotuloFornecedor->setText(QStringLiteral("Fornecedor"));
    FPedidosImportados.clear();
}

// Text that toInt rejects is looked up as supplier 0. Data errors are not caught here:
// SairDoFornecedor and Importar each handle them.
void TFormNFEntrada::mostrarFornecedor(bool avisarSeFaltar)
{
    data::AbrirFornecedorMovEst(*FLogon, &FFornecedor, EditFornecedor->text().trimmed().toInt());
    if (!FFornecedor.vazia())
        RotuloFornecedor->setText(QStringLiteral("Fornecedor: ") +
                                  FFornecedor.texto(QStringLiteral("NOME")).trimmed());
    else if (avisarSeFaltar)
        avisar(QStringLiteral("Fornecedor nao localizado"));
}

void TFormNFEntrada::SairDoFornecedor()
{
    if (EditFornecedor->text().trimmed().isEmpty())
        return;
    try {
        mostrarFornecedor(true);
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), e.mensagem());
    }
}

void TFormNFEntrada::BuscarFornecedor()
{
    {
        registros::TFormBuscaForne busca(FLogon, this);
        platform::Dialogos::atual().exibirModal(busca);
    }
    EditFornecedor->setText(data::Sessao().CodigoSelecionado);
    SairDoFornecedor();
    EditFornecedor->setFocus();
}

// Only a positive choice fills the order field, and nothing is imported until Importar runs.
void TFormNFEntrada::VerPedidos()
{
    const int codigo = compras::TFormVerPedComp::Escolher(*FLogon, this);
    if (codigo > 0)
        EditPedido->setText(QString::number(codigo));
}

// A non-numeric order number is read as 0, and an order that is not found changes nothing. The
// duplicate check looks at this invoice's list first, then at an invoice already booked with that
// order; either case asks, and only "S" continues. The order number is stored once, the header is
// overwritten from the order, and its lines are appended to those already in the grid.
void TFormNFEntrada::Importar()
{
    try {
        const int numero = EditPedido->text().trimmed().toInt();
        const PedidoImportado p = ImportarFaltaDoPedido(*FLogon, numero);
        if (!p.Encontrado)
            return;
        // Importing the same order twice doubled its items without a word.
        QString jaImportado;
        if (FPedidosImportados.contains(numero))
            jaImportado = QStringLiteral("O pedido %1 já foi importado nesta nota.").arg(numero);
        else if (const auto nota = data::NotaComPedido(*FLogon, numero))
            jaImportado = QStringLiteral("O pedido %1 já foi importado na nota %2 de %3.")
                              .arg(numero)
                              .arg(nota->NotaFiscal)
                              .arg(nota->Data.toString(QStringLiteral("dd/MM/yyyy")));
        if (!jaImportado.isEmpty() &&
            app::MostrarMensagem(QStringLiteral("Atenção"),
                                 jaImportado +
                                     QStringLiteral(" Deseja adicionar os itens novamente?"),
                                 QStringLiteral("2")) != QLatin1String("S"))
            return;
        if (!FPedidosImportados.contains(numero))
            FPedidosImportados.append(numero);
        EditFornecedor->setText(QString::number(p.Fornecedor));
        mostrarFornecedor(false);
        EditObs->setText(QStringLiteral("Pedido n.") + EditPedido->text());
        EditAplicacao->setText(p.Aplicacao);
        EditPagamento->setText(p.Pagamento);
        EditData->setText(platform::Relogio::hoje().toString(QStringLiteral("dd/MM/yy")));
        for (const LinhaNota &l : p.Linhas)
            adicionarLinha(l);
        EditNotaFiscal->setFocus();
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(),
                                          QStringLiteral("Não foi possível importar o pedido.\n") +
                                              e.mensagem());
    }
}

void TFormNFEntrada::Confirmar()
{
    // Every header field is checked before anything is booked: a wrong invoice number, an
    // impossible date or a supplier that does not exist is refused where it was typed.
    if (!conferirNota() || !conferirData() || !conferirFornecedor())
        return;
    const int fornecedor = EditFornecedor->text().trimmed().toInt();
    CabecalhoNFEntrada c;
    c.NotaFiscal = numeroNota();
    c.Data = dataDoMovimento();
    c.Observacao = EditObs->text();
    c.Fornecedor = fornecedor;
    c.Aplicacao = EditAplicacao->text();
    c.Pagamento = EditPagamento->text();
    c.Pedidos.assign(FPedidosImportados.begin(), FPedidosImportados.end());
    // Quantities per product are taken from the grid before booking, to be handed to the labels if
    // the booking succeeds.
    const std::map<QString, double> trazido = QuantidadesPorProduto(itens().linhas());
    bool lancada = false;
    // lancada becomes true only when LancarNFEntrada returns normally, so a booking that throws
    // leaves the label data and button as they were.
    gravar([&] {
        LancarNFEntrada(*FLogon, c, itens().linhas());
        lancada = true;
    });
    // An invoice with no quantities does not enable labels, and a previously booked invoice's data
    // stays in place.
    if (lancada && !trazido.empty()) {
        FNotaLancada = c.NotaFiscal;
        FLancado = trazido;
        BotaoEtiquetas->setEnabled(true);
    }
}

// Ctrl+E opens the labels from any field and is consumed. Other keys go to TelaNotaFiscal.
bool TFormNFEntrada::tratarTecla(QWidget *origem, QKeyEvent *tecla)
{
    if (tecla->key() == Qt::Key_E && (tecla->modifiers() & Qt::ControlModifier)) {
        EtiquetasDaNota();
        return true;
    }
    return TelaNotaFiscal::tratarTecla(origem, tecla);
}

// Works only after an invoice has been booked on this screen. The labels are titled with its
// number, or "nota sem número" when FNotaLancada is 0 or below.
void TFormNFEntrada::EtiquetasDaNota()
{
    if (FLancado.empty()) {
        avisar(QStringLiteral("Lance a nota antes de emitir as etiquetas dela."));
        return;
    }
    try {
        etiquetas::AbrirEtiquetasDaNota(*FLogon, this,
                                        FNotaLancada > 0
                                            ? QStringLiteral("nota %1").arg(FNotaLancada)
                                            : QStringLiteral("nota sem número"),
                                        FLancado);
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(),
                                          QStringLiteral("Não foi possível abrir as etiquetas.\n") +
                                              e.mensagem());
    }
}

// Prints a voucher built from gradeVoucher's grid, which does not require the invoice to have been
// booked.
void TFormNFEntrada::ImprimirEntrada()
{
    const relatorios::GradeMemoria grade = gradeVoucher();
    relatorios::TFormEntSaiQui voucher(FLogon, grade);
    voucher.Visualizar(this);
}

// Matches the signature of GanchosMovimento's hooks, so it can be given as AbrirNFEntrada; the
// screen lives only while the modal dialog is open.
void AbrirTelaNFEntrada(data::TLogon &logon, QWidget *pai)
{
    TFormNFEntrada tela(&logon, pai);
    platform::Dialogos::atual().exibirModal(tela);
}

} // namespace estoque
