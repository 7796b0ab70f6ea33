/*
 * Implements the composition dialog of one kit: a grid of its components (code, name, quantity,
 * value) read by LerComponentes, the total cost from CustoComposicao, and an entry row for adding
 * one product. Adding runs in order: NovoProduto shows the code and quantity fields and sets
 * FNovo; leaving the code, or Enter in it, runs SairDoCodigo, which normalizes the code and looks
 * the product up for its name; Enter on a valid positive quantity presses Confirma, which inserts
 * through InserirComponente. FTratando keeps the lookup from running again inside itself, through
 * the focus changes its message boxes or the product search cause. Excluir deletes the selected
 * component by its Id, and each change ends in recarregar, so the grid and the cost show what was
 * read back.
 */
#include "stock/FormKitItens.h"

#include "app/Campos.h"
#include "app/Mascara.h"
#include "app/Numeros.h"
#include "app/Utilidades.h"
#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonMovEst.h"
#include "data/Produtos.h"
#include "registries/FormLcPro.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

namespace estoque {

namespace {

const QString atencao = QStringLiteral("ATENÇÃO");

QString mensagemDe(const std::exception &e)
{
    if (const auto *d = dynamic_cast<const data::ErroDados *>(&e))
        return d->mensagem();
    return QString::fromStdString(e.what());
}

bool saidaReal(QEvent *evento)
{
    const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
    return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
}

// Formats a value with the given mask and right-aligns it in a new grid cell.
QTableWidgetItem *numero(double valor, const QString &mascara)
{
    auto *item = new QTableWidgetItem(app::FormatarMascara(valor, mascara));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

// The kit code is trimmed once here and used as is for every read and insert.
TFormKitItens::TFormKitItens(data::TLogon *logon, const QString &codigoKit, const QString &nomeKit,
                             QWidget *pai)
    : app::TelaBase(pai, QStringLiteral("Itens da Composição")), FLogon(logon),
      FCodigoKit(codigoKit.trimmed())
{
    data::TLogon::Exigir(FLogon);
    setObjectName(QStringLiteral("TFormKitItens"));
    resize(567, 479);
    definirEnterComoTab(true);
    definirDica(QStringLiteral("Esc fecha"));
    montarTela();
    RotuloCodigoKit->setText(FCodigoKit);
    RotuloNomeKit->setText(nomeKit.trimmed());
    // The entry row starts hidden; only NovoProduto shows it.
    limparEntrada();
    mostrarEntrada(false);
    recarregar();
}

void TFormKitItens::montarTela()
{
    auto *l = new QVBoxLayout(corpo());
    l->setContentsMargins(14, 10, 14, 8);

    auto *cabecalho = new QHBoxLayout;
    const auto destaque = [this](QLabel *r) {
        r->setStyleSheet(QStringLiteral("font-weight: 600;"));
        return r;
    };
    cabecalho->addWidget(new QLabel(QStringLiteral("Codigo"), corpo()));
    RotuloCodigoKit = destaque(new QLabel(corpo()));
    cabecalho->addWidget(RotuloCodigoKit);
    cabecalho->addSpacing(12);
    cabecalho->addWidget(new QLabel(QStringLiteral("Nome"), corpo()));
    RotuloNomeKit = destaque(new QLabel(corpo()));
    cabecalho->addWidget(RotuloNomeKit, 1);
    cabecalho->addWidget(new QLabel(QStringLiteral("Venda"), corpo()));
    RotuloVenda = destaque(new QLabel(corpo()));
    RotuloVenda->setMinimumWidth(60);
    cabecalho->addWidget(RotuloVenda);
    l->addLayout(cabecalho);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Cod Produto"), corpo()), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Nome do Produto"), corpo()), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Quantidade"), corpo()), 0, 3);
    EditCodProduto = new QLineEdit(corpo());
    EditCodProduto->setMaxLength(14);
    app::ForcarMaiusculas(EditCodProduto);
    BotaoBusca = new QPushButton(QStringLiteral("..."), corpo());
    BotaoBusca->setFixedWidth(32);
    BotaoBusca->setToolTip(QStringLiteral("Localiza Produto"));
    EditNomeProduto = new QLineEdit(corpo());
    // Filled only by the product lookup; with no focus, Tab and Enter pass over it.
    EditNomeProduto->setReadOnly(true);
    EditNomeProduto->setFocusPolicy(Qt::NoFocus);
    EditQuantidade = new QLineEdit(corpo());
    EditQuantidade->setAlignment(Qt::AlignRight);
    app::ForcarMaiusculas(EditQuantidade);
    app::PontoViraVirgula(EditQuantidade);
    g->addWidget(EditCodProduto, 1, 0);
    g->addWidget(BotaoBusca, 1, 1);
    g->addWidget(EditNomeProduto, 1, 2);
    g->addWidget(EditQuantidade, 1, 3);
    g->setColumnStretch(2, 1);
    l->addLayout(g);

    Grade = new QTableWidget(0, 4, corpo());
    Grade->setHorizontalHeaderLabels({QStringLiteral("Cod Produto"), QStringLiteral("NOME"),
                                      QStringLiteral("QUANT"), QStringLiteral("VALOR")});
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->verticalHeader()->hide();
    Grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    l->addWidget(Grade, 1);

    auto *custo = new QHBoxLayout;
    custo->addStretch(1);
    custo->addWidget(new QLabel(QStringLiteral("Custo"), corpo()));
    RotuloCusto = new QLabel(QStringLiteral("0,00"), corpo());
    RotuloCusto->setObjectName(QStringLiteral("RotuloCusto"));
    RotuloCusto->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: 700;"));
    custo->addWidget(RotuloCusto);
    BotaoCalcular = new QPushButton(QStringLiteral("↻"), corpo());
    BotaoCalcular->setFixedWidth(32);
    BotaoCalcular->setToolTip(QStringLiteral("Recalcular o custo"));
    custo->addWidget(BotaoCalcular);
    l->addLayout(custo);

    BotaoNovo = adicionarBotao(QStringLiteral("Novo Prod"));
    BotaoExcluir = adicionarBotao(QStringLiteral("Excluir"));
    BotaoConfirma = adicionarBotao(QStringLiteral("Confirma"));
    BotaoRetorno = adicionarBotao(QStringLiteral("Retorno"), false, true);
    // No button takes focus, so clicking Confirma or the search does not pull focus off the code
    // field and trigger its lookup, and no button acts as default on Enter.
    for (QPushButton *b :
         {BotaoNovo, BotaoExcluir, BotaoConfirma, BotaoRetorno, BotaoBusca, BotaoCalcular}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(BotaoNovo, &QPushButton::clicked, this, &TFormKitItens::NovoProduto);
    connect(BotaoExcluir, &QPushButton::clicked, this, &TFormKitItens::Excluir);
    connect(BotaoConfirma, &QPushButton::clicked, this, &TFormKitItens::Confirmar);
    connect(BotaoBusca, &QPushButton::clicked, this, &TFormKitItens::BuscarProduto);
    connect(BotaoCalcular, &QPushButton::clicked, this, &TFormKitItens::CalcularCusto);
    EditCodProduto->installEventFilter(this);
    // Enter on the code moves on only when the lookup succeeds; Enter on the quantity presses
    // Confirma only when the quantity is a valid positive number.
    definirRotasEnter(
        {app::Avancar(EditCodProduto, [this] { return SairDoCodigo(); }),
         app::Acionar(EditQuantidade, BotaoConfirma, [this] { return quantidadeValida(); })});
}

// ConferirNumero gives an empty optional when the text fails the positive rule.
bool TFormKitItens::quantidadeValida()
{
    return app::ConferirNumero(EditQuantidade, QStringLiteral("Quantidade"),
                               app::RegraNumero::Positivo)
        .has_value();
}

void TFormKitItens::showEvent(QShowEvent *evento)
{
    TelaBase::showEvent(evento);
    // On first show the entry row is hidden, so focus is left where it is.
    if (EditCodProduto->isVisible())
        EditCodProduto->setFocus();
}

void TFormKitItens::avisar(const QString &texto)
{
    app::MostrarMensagem(atencao, texto, QStringLiteral("1"));
}

void TFormKitItens::limparEntrada()
{
    EditCodProduto->clear();
    EditNomeProduto->clear();
    EditQuantidade->clear();
}

void TFormKitItens::mostrarEntrada(bool visivel)
{
    EditCodProduto->setVisible(visivel);
    EditQuantidade->setVisible(visivel);
}

// If reading fails, FComponentes keeps its earlier contents and the grid and cost are redrawn from
// them.
void TFormKitItens::recarregar()
{
    try {
        FComponentes = LerComponentes(*FLogon, FCodigoKit);
    } catch (const std::exception &e) {
        avisar(QStringLiteral("Não foi possível ler os itens da composição.\n") + mensagemDe(e));
    }
    Grade->setRowCount(static_cast<int>(FComponentes.size()));
    for (int i = 0; i < Grade->rowCount(); ++i) {
        const ComponenteKit &c = FComponentes[i];
        Grade->setItem(i, 0, new QTableWidgetItem(c.CodProd));
        Grade->setItem(i, 1, new QTableWidgetItem(c.Nome));
        Grade->setItem(i, 2, numero(c.Quant, QStringLiteral("0.########")));
        Grade->setItem(i, 3,
                       c.Valor ? numero(*c.Valor, QStringLiteral("0.00")) : new QTableWidgetItem);
    }
    RotuloCusto->setText(
        app::FormatarMascara(CustoComposicao(FComponentes), QStringLiteral("0.00")));
    // The cost walk ends on the last component.
    if (Grade->rowCount() > 0)
        Grade->selectRow(Grade->rowCount() - 1);
}

void TFormKitItens::CalcularCusto()
{
    recarregar();
}

void TFormKitItens::NovoProduto()
{
    // A dialog opened without a kit code has nothing to add components to.
    if (FCodigoKit.isEmpty())
        return;
    FNovo = true;
    limparEntrada();
    mostrarEntrada(true);
    EditCodProduto->setFocus();
}

// Entering the code field clears the code, the name and the quantity, so each entry starts over.
void TFormKitItens::EntrarNoCodigo()
{
    limparEntrada();
}

// Only real focus changes count, and none while a lookup is running; the event is always passed
// on.
bool TFormKitItens::eventFilter(QObject *objeto, QEvent *evento)
{
    if (!FTratando && objeto == EditCodProduto) {
        if (evento->type() == QEvent::FocusIn && saidaReal(evento))
            EntrarNoCodigo();
        else if (evento->type() == QEvent::FocusOut && saidaReal(evento))
            SairDoCodigo();
    }
    return TelaBase::eventFilter(objeto, evento);
}

// Normalizes the code and writes it back to the field, then looks it up: an empty code returns
// false with no message; an unknown code clears the name, shows a message and keeps focus on the
// code; a known code sets the name and returns true.
bool TFormKitItens::SairDoCodigo()
{
    if (FTratando)
        return false;
    FTratando = true;
    const auto liberar = qScopeGuard([this] { FTratando = false; });
    const QString codigo = data::NormalizarCodigoProduto(EditCodProduto->text());
    EditCodProduto->setText(codigo);
    if (codigo.isEmpty())
        return false;
    try {
        data::Consulta produto;
        data::AbrirProdutoMovEst(*FLogon, &produto, codigo);
        if (produto.vazia()) {
            EditNomeProduto->clear();
            avisar(QStringLiteral("         Produto não localizado          "));
            EditCodProduto->setFocus();
            return false;
        }
        EditNomeProduto->setText(produto.texto(QStringLiteral("NOME")).trimmed());
        return true;
    } catch (const std::exception &e) {
        avisar(QStringLiteral("Não foi possível localizar o produto.\n") + mensagemDe(e));
        return false;
    }
}

// The flag is held only while the chosen code is written and is cleared before SairDoCodigo, which
// would return at once while it is set.
void TFormKitItens::BuscarProduto()
{
    const QString escolhido = registros::TFormLcPro::Escolher(*FLogon, this);
    if (escolhido.isEmpty())
        return;
    FTratando = true;
    EditCodProduto->setText(escolhido);
    FTratando = false;
    if (SairDoCodigo())
        EditQuantidade->setFocus();
}

void TFormKitItens::Confirmar()
{
    // Outside new mode Confirma only reloads the grid and clears the entry fields.
    if (FNovo) {
        const QString codigo = EditCodProduto->text().trimmed();
        // A typed code whose name is still empty has not been looked up, so the lookup runs now;
        // if it fails, the entry stays as typed.
        if (!codigo.isEmpty() && EditNomeProduto->text().isEmpty() && !SairDoCodigo())
            return; // the code was never looked up and is unknown: the user fixes it
        // A quantity of zero or below would make a component that consumes nothing, or
        // gives stock back on every exit of the kit.
        std::optional<double> quant;
        if (codigo.isEmpty()) {
            // Nothing was chosen: the new line is simply dropped.
            FNovo = false;
            mostrarEntrada(false);
        } else if (!(quant = app::ConferirNumero(EditQuantidade, QStringLiteral("Quantidade"),
                                                 app::RegraNumero::Positivo))) {
            return;
        } else {
            try {
                // The code is the one the lookup normalized, and the name is the one it found.
                InserirComponente(*FLogon, FCodigoKit, EditCodProduto->text(),
                                  EditNomeProduto->text(), *quant);
            } catch (const std::exception &e) {
                // What was typed stays in the fields, to be confirmed again.
                avisar(QStringLiteral("Não foi possível salvar o item da composição.\n") +
                       mensagemDe(e));
                return;
            }
            FNovo = false;
            mostrarEntrada(false);
        }
    }
    recarregar();
    limparEntrada();
}

void TFormKitItens::Excluir()
{
    // The row maps to FComponentes because recarregar fills the grid from that list in the same
    // order.
    const int linha = Grade->currentRow();
    if (linha < 0 || linha >= static_cast<int>(FComponentes.size()))
        return;
    if (app::MostrarMensagem(atencao, QStringLiteral("Deseja Excluir Este Registro ?"),
                             QStringLiteral("2")) != QLatin1String("S"))
        return;
    try {
        ExcluirComponente(*FLogon, FComponentes[linha].Id);
    } catch (const std::exception &e) {
        avisar(QStringLiteral("Não foi possível excluir o item da composição.\n") + mensagemDe(e));
    }
    // The grid is reloaded even after a failed delete, so it shows what the database holds.
    recarregar();
}

} // namespace estoque
