/*
 * Drives the manual stock-movement screen: it builds the form, reacts to the focus leaving the
 * product, date, lot and client fields, and books one entry or exit through ConfirmarMovimento.
 * Leaving the product field, or pressing Enter on it, runs procurarProduto, which normalises the
 * code, offers a kit when a bare code matches no product, and fills in the name, cost, hidden
 * supplier, location and balance. The FTratando flag is shared by every focus handler so that
 * message boxes and programmatic changes raised inside a lookup or a clear do not start another
 * one, and FProdutoConferido keeps the last code found so that it is not looked up twice.
 * Confirmar re-runs each field check in field order before writing, asks about a negative balance
 * on exits, and on success clears the product part of the form for the next movement.
 */
#include "stock/FormMovEst2.h"

#include "app/Campos.h"
#include "app/Mascara.h"
#include "app/Numeros.h"
#include "app/Utilidades.h"
#include "data/ErroDados.h"
#include "data/Estoque.h"
#include "data/Logon.h"
#include "data/LogonMovEst.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "registries/FormBusca.h"
#include "registries/FormLcPro.h"
#include "stock/ConferenciaCliente.h"
#include "stock/DadosKits.h"
#include "stock/Movimento.h"
#include "stock/RegrasEstoque.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace estoque {

namespace {

// Right-aligned line edit passed through app::PontoViraVirgula; the quantity and cost fields are
// both built with it.
QLineEdit *campoDecimal(QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setAlignment(Qt::AlignRight);
    app::PontoViraVirgula(e);
    return e;
}

// Only valid for FocusIn and FocusOut events, because it casts to QFocusEvent; eventFilter checks
// the event type before it calls this.
bool saidaReal(QEvent *evento)
{
    // A box opening (or closing) over the screen is not the user leaving (or entering) the
    // field.
    const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
    return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
}

} // namespace

// Requires a logon before anything is built. The date, type and balance labels are seeded only
// after montarTela, because the widgets do not exist before it. Index 0 of the type box is
// "Saida", so a fresh screen starts as an exit.
TFormMovEst2::TFormMovEst2(data::TLogon *logon, QWidget *pai, GanchosMovimento ganchos)
    : app::TelaBase(pai, QStringLiteral("Movimentacao de estoque"),
                    QStringLiteral("Entrada, saida, lote e custo com consultas diretas por query")),
      FLogon(logon), FGanchos(std::move(ganchos))
{
    data::TLogon::Exigir(FLogon);
    setObjectName(QStringLiteral("TFormMovEst2"));
    resize(820, 560);
    definirEnterComoTab(true);
    definirDica(QStringLiteral("Esc fecha  |  Ctrl+Enter confirma"));
    montarTela();
    EditData->setText(platform::Relogio::hoje().toString(QStringLiteral("dd/MM/yy")));
    ComboTipo->setCurrentIndex(0);
    RotuloEstoque->setText(QStringLiteral("0,0"));
    RotuloSaldoLote->setText(QStringLiteral("0,0"));
}

// Raising FTratando makes eventFilter ignore any focus events that arrive while the child widgets
// are torn down, so no lookup or message box runs on a screen that is being destroyed.
TFormMovEst2::~TFormMovEst2()
{
    FTratando = true;
}

// Lays out a grid of label and field rows, with linha counting the rows, then the balance strip
// and the bottom buttons. It wires the focus filters and Enter routes last, because the routes
// refer to every field and button built above.
void TFormMovEst2::montarTela()
{
    auto *l = new QVBoxLayout(corpo());
    l->setContentsMargins(20, 14, 20, 10);
    auto *secao = new QLabel(QStringLiteral("Dados da movimentacao"), corpo());
    secao->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 11pt;"));
    l->addWidget(secao);
    auto *instrucao = new QLabel(
        QStringLiteral(
            "Informe o produto ou kit, quantidade, tipo de movimento e dados complementares."),
        corpo());
    instrucao->setStyleSheet(QStringLiteral("color: #5e626b;"));
    l->addWidget(instrucao);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(10);
    int linha = 0;
    // Adds a plain caption at the given grid cell, parented to the body like every other widget.
    const auto rotulo = [this, g](const QString &texto, int r, int c) {
        g->addWidget(new QLabel(texto, corpo()), r, c);
    };
    rotulo(QStringLiteral("Produto"), linha, 0);
    EditProduto = new QLineEdit(corpo());
    // Product codes are at most 16 characters and are forced to upper case, which matches the
    // upper-cased text that procurarProduto compares against.
    EditProduto->setMaxLength(16);
    app::ForcarMaiusculas(EditProduto);
    BotaoBuscaProduto = new QPushButton(QStringLiteral("..."), corpo());
    BotaoBuscaProduto->setFixedWidth(32);
    BotaoBuscaProduto->setFocusPolicy(Qt::NoFocus);
    RotuloNome = new QLabel(corpo());
    RotuloNome->setStyleSheet(QStringLiteral("font-weight: 600;"));
    auto *produto = new QHBoxLayout;
    produto->addWidget(EditProduto, 1);
    produto->addWidget(BotaoBuscaProduto);
    g->addLayout(produto, linha, 1);
    g->addWidget(RotuloNome, linha++, 2, 1, 2);

    rotulo(QStringLiteral("Historico"), linha, 0);
    EditHistorico = new QLineEdit(corpo());
    EditHistorico->setMaxLength(30);
    g->addWidget(EditHistorico, linha++, 1, 1, 3);

    rotulo(QStringLiteral("Data"), linha, 0);
    EditData = new QLineEdit(corpo());
    EditData->setMaxLength(10);
    g->addWidget(EditData, linha, 1);
    rotulo(QStringLiteral("Tipo"), linha, 2);
    ComboTipo = new QComboBox(corpo());
    ComboTipo->addItems({QStringLiteral("Saida"), QStringLiteral("Entrada")});
    auto *tipo = new QHBoxLayout;
    tipo->addWidget(ComboTipo);
    auto *nota = new QLabel(QStringLiteral("Selecione entrada ou saida"), corpo());
    nota->setStyleSheet(QStringLiteral("color: #5e626b;"));
    tipo->addWidget(nota);
    g->addLayout(tipo, linha++, 3);

    rotulo(QStringLiteral("Quantidade"), linha, 0);
    EditQuantidade = campoDecimal(corpo());
    g->addWidget(EditQuantidade, linha, 1);
    rotulo(QStringLiteral("Custo"), linha, 2);
    EditCusto = campoDecimal(corpo());
    g->addWidget(EditCusto, linha++, 3);

    rotulo(QStringLiteral("Cliente/NF"), linha, 0);
    EditClienteNF = new QLineEdit(corpo());
    // Accepts only an optional leading minus followed by digits, so the field is either empty or
    // looks like an integer. A lone "-" still gets through, and SairDoCliente turns it into 0
    // because toInt fails on it.
    EditClienteNF->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9]*")), EditClienteNF));
    BotaoBuscaCliente = new QPushButton(QStringLiteral("..."), corpo());
    BotaoBuscaCliente->setFixedWidth(32);
    BotaoBuscaCliente->setFocusPolicy(Qt::NoFocus);
    // Hidden until the client field gains focus, when eventFilter shows it. EntrarNoProduto hides
    // it again.
    BotaoBuscaCliente->hide();
    auto *cliente = new QHBoxLayout;
    cliente->addWidget(EditClienteNF, 1);
    cliente->addWidget(BotaoBuscaCliente);
    g->addLayout(cliente, linha, 1);
    rotulo(QStringLiteral("Lote"), linha, 2);
    EditLote = new QLineEdit(corpo());
    g->addWidget(EditLote, linha++, 3);
    RotuloCliente = new QLabel(corpo());
    g->addWidget(RotuloCliente, linha, 1);
    rotulo(QStringLiteral("Saldo lote"), linha, 2);
    RotuloSaldoLote = new QLabel(corpo());
    g->addWidget(RotuloSaldoLote, linha++, 3);

    // Held but never shown: they still take part in the movement with what they hold.
    EditFornecedor = new QLineEdit(corpo());
    EditCentroCusto = new QLineEdit(corpo());
    EditPagamento = new QLineEdit(corpo());
    EditAplicacao = new QLineEdit(corpo());
    for (QLineEdit *oculto : {EditFornecedor, EditCentroCusto, EditPagamento, EditAplicacao})
        oculto->hide();
    l->addLayout(g);

    auto *info = new QHBoxLayout;
    auto *estoque = new QVBoxLayout;
    estoque->addWidget(new QLabel(QStringLiteral("Estoque atual"), corpo()));
    RotuloEstoque = new QLabel(corpo());
    RotuloEstoque->setStyleSheet(QStringLiteral("font-size: 22pt; font-weight: 700;"));
    estoque->addWidget(RotuloEstoque);
    info->addLayout(estoque);
    auto *local = new QVBoxLayout;
    local->addWidget(new QLabel(QStringLiteral("Localizacao"), corpo()));
    RotuloLocalizacao = new QLabel(corpo());
    RotuloLocalizacao->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: 600;"));
    local->addWidget(RotuloLocalizacao);
    info->addSpacing(24);
    info->addLayout(local);
    auto *fornecedor = new QVBoxLayout;
    fornecedor->addWidget(new QLabel(QStringLiteral("Nome fornec."), corpo()));
    RotuloNomeFornecedor = new QLabel(corpo());
    fornecedor->addWidget(RotuloNomeFornecedor);
    info->addSpacing(24);
    info->addLayout(fornecedor, 1);
    auto *notas = new QVBoxLayout;
    BotaoNFEntrada = new QPushButton(QStringLiteral("NF Entrada"), corpo());
    BotaoNFSaida = new QPushButton(QStringLiteral("NF Saida"), corpo());
    for (QPushButton *b : {BotaoNFEntrada, BotaoNFSaida}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        notas->addWidget(b);
    }
    // A std::function converts to true only when a target was assigned, so each invoice button
    // appears only when the caller supplied that screen.
    BotaoNFEntrada->setVisible(static_cast<bool>(FGanchos.AbrirNFEntrada));
    BotaoNFSaida->setVisible(static_cast<bool>(FGanchos.AbrirNFSaida));
    info->addLayout(notas);
    l->addSpacing(8);
    l->addLayout(info);
    l->addStretch(1);

    BotaoConfirmar = adicionarBotao(QStringLiteral("Confirmar"));
    BotaoLimpar = adicionarBotao(QStringLiteral("Limpar"));
    BotaoRetornar = adicionarBotao(QStringLiteral("Retornar"), false, true);
    for (QPushButton *b : {BotaoConfirmar, BotaoLimpar, BotaoRetornar})
        b->setFocusPolicy(Qt::NoFocus);
    connect(BotaoConfirmar, &QPushButton::clicked, this, &TFormMovEst2::Confirmar);
    connect(BotaoLimpar, &QPushButton::clicked, this, &TFormMovEst2::Limpar);
    connect(BotaoBuscaProduto, &QPushButton::clicked, this, &TFormMovEst2::BuscarProduto);
    connect(BotaoBuscaCliente, &QPushButton::clicked, this, &TFormMovEst2::BuscarCliente);
    // The hook receives the logon itself and this screen as the parent for whatever it opens.
    connect(BotaoNFEntrada, &QPushButton::clicked, this,
            [this] { FGanchos.AbrirNFEntrada(*FLogon, this); });
    connect(BotaoNFSaida, &QPushButton::clicked, this,
            [this] { FGanchos.AbrirNFSaida(*FLogon, this); });
    // Only these four fields are filtered. Which of their focus events matter is decided in
    // eventFilter.
    for (QWidget *w : {static_cast<QWidget *>(EditProduto), static_cast<QWidget *>(EditLote),
                       static_cast<QWidget *>(EditClienteNF), static_cast<QWidget *>(EditData)})
        w->installEventFilter(this);
    // What can be typed is what the ledger's columns hold.
    app::LimitarCampos(*FLogon, QStringLiteral("ESTFIC"),
                       {{"HISTORICO", EditHistorico}, {"SDATA", EditLote}});
    // Enter walks the fields in their order and the last one confirms: wrapping round to the
    // product would empty "Cliente/NF" before the movement is booked.
    definirRotasEnter(
        {app::Avancar(EditProduto, [this] { return conferirProduto(); }),
         app::Avancar(EditHistorico),
         app::Avancar(EditData,
                      [this] { return app::ConferirData(EditData, QStringLiteral("Data")); }),
         app::Avancar(ComboTipo),
         app::Avancar(EditQuantidade, [this] { return quantidadeDigitada().has_value(); }),
         app::Avancar(EditCusto, [this] { return custoDigitado().has_value(); }),
         app::Avancar(EditClienteNF, [this] { return conferirCliente(); }),
         app::Acionar(EditLote, BotaoConfirmar)});
}

// The product is the first field of every movement, so it takes the focus each time the screen is
// shown.
void TFormMovEst2::showEvent(QShowEvent *evento)
{
    TelaBase::showEvent(evento);
    EditProduto->setFocus();
}

// Index 1 is "Entrada" in the order montarTela adds the items, and any other index counts as an
// exit.
bool TFormMovEst2::entrada() const
{
    return ComboTipo->currentIndex() == 1;
}

void TFormMovEst2::avisar(const QString &texto)
{
    // Plain notices use style "1". Yes-or-no questions elsewhere in this screen use "2" and test
    // the answer for "S".
    app::MostrarMensagem(QStringLiteral("Atencao"), texto, QStringLiteral("1"));
}

// Sends the focus changes of the filtered fields to their handlers unless FTratando is set, which
// means a lookup or clear is running and the focus moves come from it. Showing the client search
// button reacts to any focus-in, while every other case requires saidaReal. The event is always
// passed on to TelaBase, so the base screen's handling still runs.
bool TFormMovEst2::eventFilter(QObject *objeto, QEvent *evento)
{
    if (!FTratando) {
        if (objeto == EditProduto && evento->type() == QEvent::FocusIn && saidaReal(evento))
            EntrarNoProduto();
        else if (objeto == EditProduto && evento->type() == QEvent::FocusOut && saidaReal(evento))
            SairDoProduto();
        else if (objeto == EditData && evento->type() == QEvent::FocusOut && saidaReal(evento))
            // Told once the focus has moved on; an empty date still means today.
            QTimer::singleShot(0, this,
                               [this] { app::ConferirData(EditData, QStringLiteral("Data")); });
        else if (objeto == EditLote && evento->type() == QEvent::FocusOut && saidaReal(evento))
            SairDoLote();
        else if (objeto == EditClienteNF && evento->type() == QEvent::FocusIn)
            BotaoBuscaCliente->show();
        else if (objeto == EditClienteNF && evento->type() == QEvent::FocusOut && saidaReal(evento))
            SairDoCliente();
    }
    return TelaBase::eventFilter(objeto, evento);
}

// Ctrl+Enter confirms from any field and is consumed here. Plain Enter and other keys go to
// TelaBase, which applies the Enter routes built in montarTela.
bool TFormMovEst2::tratarTecla(QWidget *origem, QKeyEvent *tecla)
{
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (enter && (tecla->modifiers() & Qt::ControlModifier)) {
        Confirmar();
        return true;
    }
    return TelaBase::tratarTecla(origem, tecla);
}

// Balance of a code over all lots (empty lot, last argument false), read through FSaldo. It feeds
// both the displayed stock and the negative-balance projection.
double TFormMovEst2::saldoDe(const QString &codigo)
{
    return data::SaldoProdutoMovEst(*FLogon, &FSaldo, codigo, QString(), false);
}

// Entering the product field drops everything that came from the previous product, including the
// client and the hidden supplier. Clearing FProdutoConferido forces the next exit from the field
// to look the code up again. Type and cost are re-enabled.
void TFormMovEst2::EntrarNoProduto()
{
    for (QLineEdit *oculto : {EditFornecedor, EditCentroCusto, EditPagamento, EditAplicacao})
        oculto->hide();
    BotaoBuscaCliente->hide();
    RotuloLocalizacao->clear();
    RotuloCliente->clear();
    RotuloNomeFornecedor->clear();
    EditFornecedor->clear();
    EditClienteNF->clear();
    FProdutoConferido.clear();
    RotuloEstoque->setText(QStringLiteral("0,0"));
    ComboTipo->setEnabled(true);
    EditCusto->setEnabled(true);
}

// Skips the lookup while another is running, or when the text still equals the code already
// checked, as happens when Enter ran conferirProduto and the focus then leaves the field. Only a
// successful lookup records the text, which procurarProduto has already normalised.
void TFormMovEst2::SairDoProduto()
{
    if (FTratando || (!FProdutoConferido.isEmpty() && EditProduto->text() == FProdutoConferido))
        return;
    if (procurarProduto())
        FProdutoConferido = EditProduto->text();
}

// An empty product stops Enter without any message and keeps the focus on the field.
bool TFormMovEst2::conferirProduto()
{
    if (EditProduto->text().trimmed().isEmpty())
        return false;
    if (!procurarProduto())
        return false;
    FProdutoConferido = EditProduto->text();
    return true;
}

// FTratando guards against re-entry: the message boxes, setText and setFocus calls inside would
// otherwise fire focus events back into SairDoProduto. The scope guard lowers the flag on every
// return path and when an exception leaves.
bool TFormMovEst2::procurarProduto()
{
    if (FTratando)
        return false;
    FTratando = true;
    const auto liberar = qScopeGuard([this] { FTratando = false; });
    try {
        // Called on every lookup, before the code is read. FProdutoConferido exists to avoid
        // repeating this call for a code already found.
        data::CorrigirSDataMovEst(*FLogon, &FGravacao);
        // digitado keeps the raw upper-cased text for the kit offer, while codigo is the
        // normalised form written back into the field. An empty normalised code ends the lookup
        // with no message.
        const QString digitado = EditProduto->text().trimmed().toUpper();
        QString codigo = data::NormalizarCodigoMovimento(EditProduto->text());
        EditProduto->setText(codigo);
        if (codigo.isEmpty())
            return false;
        // A plain code is tried as a product first. When no product has it, the typed text is
        // tried as a kit code, and only an "S" answer rewrites the field as "/" plus that text so
        // that the kit branch below takes over. For example, ABC with no product ABC but a kit ABC
        // becomes /ABC.
        if (!data::EReferenciaKit(codigo)) {
            data::AbrirProdutoMovEst(*FLogon, &FProduto, codigo);
            // A kit's code typed without its "/": when no product has that code, the kit is
            // offered instead of a bare refusal.
            if (FProduto.vazia() && !digitado.isEmpty()) {
                data::AbrirKitMasterMovEst(*FLogon, &FKit, digitado);
                if (!FKit.vazia() &&
                    app::MostrarMensagem(
                        QStringLiteral("Atencao"),
                        QStringLiteral("Nenhum produto tem o código %1, mas existe o kit %1 (%2)."
                                       "\nMovimentar o kit?")
                            .arg(digitado, FKit.texto(QStringLiteral("NOME")).trimmed()),
                        QStringLiteral("2")) == QLatin1String("S")) {
                    codigo = QStringLiteral("/") + digitado;
                    EditProduto->setText(codigo);
                }
            }
        }
        // For a kit, the name is marked "[KIT]", the cost comes from the kit's VALOT with four
        // decimals, and the stock label shows 0,0 in place of a balance. Supplier and location are
        // not filled.
        if (data::EReferenciaKit(codigo)) {
            data::AbrirKitMasterMovEst(*FLogon, &FKit, data::CodigoDoKit(codigo));
            if (FKit.vazia()) {
                avisar(QStringLiteral("Kit nao localizado"));
                EditProduto->setFocus();
                return false;
            }
            RotuloNome->setText(QStringLiteral("[KIT] ") +
                                FKit.texto(QStringLiteral("NOME")).trimmed());
            EditCusto->setText(app::FormatarMascara(FKit.numero(QStringLiteral("VALOT")),
                                                    QStringLiteral("0.0000")));
            RotuloEstoque->setText(QStringLiteral("0,0"));
            return true;
        }
        // Reached for a plain code whose product row is empty, including after the user declined
        // the kit offer.
        if (FProduto.vazia()) {
            avisar(QStringLiteral("Produto nao localizado"));
            EditProduto->setFocus();
            return false;
        }
        RotuloNome->setText(FProduto.texto(QStringLiteral("NOME")).trimmed());
        EditCusto->setText(app::FormatarMascara(FProduto.numero(QStringLiteral("CUSTO")),
                                                QStringLiteral("0.0000")));
        // A null FORNECEDOR leaves the hidden supplier field empty, and Confirmar then sends no
        // supplier. Otherwise the number is stored and its name is looked up; the name stays blank
        // when that supplier row is missing.
        const QVariant fornecedor = FProduto.campo(QStringLiteral("FORNECEDOR"));
        EditFornecedor->setText(fornecedor.isNull() ? QString()
                                                    : QString::number(fornecedor.toInt()));
        RotuloNomeFornecedor->clear();
        if (!fornecedor.isNull()) {
            data::AbrirFornecedorMovEst(*FLogon, &FFornecedor, fornecedor.toInt());
            if (!FFornecedor.vazia())
                RotuloNomeFornecedor->setText(FFornecedor.texto(QStringLiteral("NOME")).trimmed());
        }
        RotuloLocalizacao->setText(FProduto.texto(QStringLiteral("LOCACAO")).trimmed());
        RotuloEstoque->setText(SaldoMostrado(saldoDe(codigo)));
        return true;
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), e.mensagem());
        return false;
    }
}

// Shows the balance of the typed product restricted to the typed lot (last argument true). The
// only precondition is a non-empty product field; the lot is read as it stands.
void TFormMovEst2::SairDoLote()
{
    if (EditProduto->text().trimmed().isEmpty())
        return;
    try {
        const double saldo =
            data::SaldoProdutoMovEst(*FLogon, &FSaldo, EditProduto->text(), EditLote->text(), true);
        RotuloSaldoLote->setText(SaldoMostrado(saldo));
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), e.mensagem());
    }
}

// Text that toInt rejects is written back as "0" and looked up as client 0, so a lone "-" becomes
// 0. A missing client is reported and its name is cleared, but the typed code stays in the field.
void TFormMovEst2::SairDoCliente()
{
    // An empty field is no client (the row stores 0): nothing to look up or to complain about.
    if (FTratando || EditClienteNF->text().trimmed().isEmpty())
        return;
    FTratando = true;
    const auto liberar = qScopeGuard([this] { FTratando = false; });
    bool ok = false;
    const int codigo = EditClienteNF->text().trimmed().toInt(&ok);
    EditClienteNF->setText(QString::number(ok ? codigo : 0));
    try {
        data::AbrirClienteMovEst(*FLogon, &FCliente, ok ? codigo : 0);
        if (FCliente.vazia()) {
            avisar(QStringLiteral("Cliente nao localizado"));
            RotuloCliente->clear();
        } else {
            RotuloCliente->setText(FCliente.texto(QStringLiteral("NOME")).trimmed());
        }
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), e.mensagem());
    }
}

// Shared check used by Enter on the field and by Confirmar; it fills FCliente and RotuloCliente as
// it goes.
bool TFormMovEst2::conferirCliente()
{
    return ConferirClienteDigitado(*FLogon, FCliente, EditClienteNF, QStringLiteral("Cliente/NF"),
                                   RotuloCliente);
}

// Returns the quantity only when it is above zero. Text that LerNumero cannot read goes to
// ConferirNumero under the positive rule, and its result is returned. Empty text reads as 0, so it
// gets this screen's own request, as do 0 and -2.
std::optional<double> TFormMovEst2::quantidadeDigitada()
{
    const QString texto = EditQuantidade->text().trimmed();
    // Text that is no number is named as such; an empty, zero or negative quantity keeps the
    // screen's own request.
    if (!texto.isEmpty() && !app::LerNumero(texto))
        return app::ConferirNumero(EditQuantidade, QStringLiteral("Quantidade"),
                                   app::RegraNumero::Positivo);
    const double quantidade = app::LerNumero(texto).value_or(0.0);
    if (quantidade <= 0) {
        avisar(QStringLiteral("Informe a quantidade da movimentacao."));
        EditQuantidade->setFocus();
        return std::nullopt;
    }
    return quantidade;
}

// The outer optional means accepted or refused, and the inner one means a cost or none. An empty
// field gives an engaged outer holding an empty inner. A value that ConferirNumero accepts under
// the non-negative rule is wrapped in both. A refusal returns nullopt, and Confirmar stops.
std::optional<std::optional<double>> TFormMovEst2::custoDigitado()
{
    if (EditCusto->text().trimmed().isEmpty())
        return std::optional<double>();
    const auto custo =
        app::ConferirNumero(EditCusto, QStringLiteral("Custo"), app::RegraNumero::NaoNegativo);
    if (!custo)
        return std::nullopt;
    // The accepted optional<double> converts implicitly into the engaged outer optional.
    return custo;
}

// When the company blocks negative balances it returns true without asking, leaving the refusal to
// the booking. Otherwise it projects each balance after the exit: for a kit, each component's
// balance minus quantity times that component's Quant. For example, 3 kits taking 2 each of a
// product holding 5 gives 5 - 6 = -1. Empty warnings are dropped, and the user is asked only when
// some warning remains, with true only for "S".
bool TFormMovEst2::confirmarSaldoNegativo(const QString &codigo, double quantidade)
{
    if (data::EmpresaBloqueiaSaldoNegativo(*FLogon, &FEmpresa))
        return true; // the block refuses the exit itself
    QStringList avisos;
    if (data::EReferenciaKit(codigo)) {
        for (const ComponenteKit &c : LerComponentes(*FLogon, data::CodigoDoKit(codigo)))
            if (c.Custo) // a component whose product is gone moves nothing
                avisos << AvisoEstoqueNegativo(c.CodProd,
                                               saldoDe(c.CodProd) - quantidade * c.Quant);
    } else {
        avisos << AvisoEstoqueNegativo(codigo, saldoDe(codigo) - quantidade);
    }
    avisos.removeAll(QString());
    if (avisos.isEmpty())
        return true;
    return app::MostrarMensagem(QStringLiteral("Atencao"),
                                avisos.join(QLatin1Char('\n')) + QStringLiteral(" Confirma?"),
                                QStringLiteral("2")) == QLatin1String("S");
}

// The chosen code is looked up at once through SairDoProduto, which also records it as checked,
// before the focus goes back to the field.
void TFormMovEst2::BuscarProduto()
{
    // The movement takes kits too: the search lists them and answers "/" + the kit's code.
    const QString codigo = registros::TFormLcPro::Escolher(*FLogon, this, true);
    EditProduto->setText(codigo);
    SairDoProduto();
    EditProduto->setFocus();
}

// The search dialog is scoped so that it is destroyed before its choice is read from the session's
// CodigoSelecionado. The code is then looked up as if the field had been left.
void TFormMovEst2::BuscarCliente()
{
    {
        registros::TFormBusca busca(FLogon, this);
        platform::Dialogos::atual().exibirModal(busca);
    }
    EditClienteNF->setText(data::Sessao().CodigoSelecionado);
    SairDoCliente();
    EditClienteNF->setFocus();
}

// Validates in field order, stops at the first failure, and builds DadosMovimento only from values
// that passed. Nothing is written before the negative-balance question has been answered.
void TFormMovEst2::Confirmar()
{
    // Re-reads each displayed balance and writes it back in SaldoMostrado's form before any check
    // runs.
    RotuloEstoque->setText(SaldoMostrado(SaldoLidoDaTela(RotuloEstoque->text())));
    RotuloSaldoLote->setText(SaldoMostrado(SaldoLidoDaTela(RotuloSaldoLote->text())));
    if (EditProduto->text().trimmed().isEmpty()) {
        EditProduto->setFocus();
        return;
    }
    // Every field is checked in its order before anything is written; the first wrong one is
    // named and gets the focus.
    if (EditProduto->text() != FProdutoConferido && !conferirProduto())
        return;
    const QString codigo = EditProduto->text();
    if (!app::ConferirData(EditData, QStringLiteral("Data")))
        return;
    const auto quantidade = quantidadeDigitada();
    if (!quantidade)
        return;
    const auto custo = custoDigitado();
    if (!custo || !conferirCliente())
        return;
    // Only exits are projected. std::exception is caught because the projection reads components
    // and balances. Any error is shown and nothing is written.
    try {
        if (!entrada() && !confirmarSaldoNegativo(codigo, *quantidade)) {
            EditQuantidade->setFocus();
            return;
        }
    } catch (const std::exception &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(),
                                          QString::fromUtf8(e.what()));
        return;
    }
    DadosMovimento dados;
    dados.Entrada = entrada();
    dados.Codigo = codigo;
    dados.Quantidade = *quantidade;
    dados.Custo = *custo;
    dados.Historico = EditHistorico->text();
    // ConferirData has already accepted the text. A date that still does not convert, such as an
    // empty one, is booked as today.
    const QDate data = app::ConverterData(EditData->text());
    dados.Data = data.isValid() ? data : platform::Relogio::hoje();
    dados.ClienteNF = int(data::InteiroArredondadoPar(NumeroDigitado(EditClienteNF->text())));
    dados.Lote = EditLote->text();
    // The hidden supplier is sent only when it parses as an integer. Otherwise dados.Fornecedor
    // keeps its default, which is what a kit or a product without a supplier leaves.
    bool fornecedorValido = false;
    const int fornecedor = EditFornecedor->text().trimmed().toInt(&fornecedorValido);
    if (fornecedorValido)
        dados.Fornecedor = fornecedor;
    dados.CentroCusto = int(data::InteiroArredondadoPar(NumeroDigitado(EditCentroCusto->text())));
    dados.Pagamento = EditPagamento->text();
    dados.Aplicacao = EditAplicacao->text();

    QString resumo;
    try {
        // A refusal may still carry a balance, which is shown before the refusal message. The form
        // is then left as typed, with the focus on the product. On success each warning gets its
        // own box, and a summary built from the written lines becomes the status text.
        const ResultadoMovimento r = ConfirmarMovimento(*FLogon, dados);
        if (r.Saldo)
            RotuloEstoque->setText(SaldoMostrado(*r.Saldo));
        if (r.Motivo != Recusa::Nenhuma) {
            avisar(r.Motivo == Recusa::SaidaSuperiorAoEstoque
                       ? QStringLiteral("Erro... saida superior ao estoque")
                       : QStringLiteral("Produto nao localizado"));
            EditProduto->setFocus();
            return;
        }
        for (const QString &aviso : r.Avisos)
            avisar(aviso);
        resumo = ResumoMovimento(dados.Entrada, codigo, *quantidade, r.LinhasGravadas);
    } catch (const data::ErroDados &e) {
        // Nothing of this movement was written.
        platform::Dialogos::atual().caixa(
            platform::TipoCaixa::Erro, windowTitle(),
            QStringLiteral("Não foi possível gravar a movimentação.\n") + e.mensagem());
        return;
    }
    // Runs only after a booking that was neither refused nor thrown, because both of those paths
    // return earlier.
    limparDepoisDoMovimento();
    definirSituacao(resumo);
}

// History, date, type, lot and the hidden cost centre are kept for the next movement. The product,
// quantity, cost and hidden payment and application are cleared, and EntrarNoProduto then clears
// the client and supplier.
void TFormMovEst2::limparDepoisDoMovimento()
{
    for (QLineEdit *e : {EditPagamento, EditAplicacao, EditProduto, EditQuantidade, EditCusto})
        e->clear();
    RotuloNome->clear();
    RotuloLocalizacao->clear();
    RotuloEstoque->setText(QStringLiteral("0,0"));
    RotuloSaldoLote->setText(QStringLiteral("0,0"));
    // EntrarNoProduto is also called directly, because the focus may already be on the product
    // field, in which case no FocusIn arrives to run it.
    EditProduto->setFocus();
    EntrarNoProduto();
}

// FTratando is held while the fields are emptied so that the focus handlers stay quiet. It is
// lowered before setFocus, so the product field's focus-in can run EntrarNoProduto.
void TFormMovEst2::Limpar()
{
    FTratando = true;
    for (QLineEdit *e : {EditProduto, EditHistorico, EditQuantidade, EditCusto, EditClienteNF,
                         EditLote, EditFornecedor, EditCentroCusto, EditPagamento, EditAplicacao})
        e->clear();
    EditData->setText(platform::Relogio::hoje().toString(QStringLiteral("dd/MM/yy")));
    ComboTipo->setCurrentIndex(0);
    for (QLabel *r : {RotuloNome, RotuloCliente, RotuloLocalizacao, RotuloNomeFornecedor})
        r->clear();
    RotuloSaldoLote->setText(QStringLiteral("0,0"));
    definirSituacao(QString());
    FTratando = false;
    EditProduto->setFocus();
}

} // namespace estoque
