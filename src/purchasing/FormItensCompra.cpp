/*
 * Edits one purchase-order item in a dialog. The product code is normalized and looked up when the
 * field is left, picked from a list or confirmed, which fills in the product name, its previous
 * cost and, for a new item, the cost field. Numeric fields are read through lerCampo, which both
 * the Enter routes and Confirmar use, so the same limits apply when walking the fields and when
 * saving. Confirmar updates the item when it has an Id and inserts it into the order otherwise,
 * then closes the dialog. FTratando is shared by the focus-out filter and the lookup paths, so a
 * lookup that shows a message or moves focus does not start another one.
 */
#include "purchasing/FormItensCompra.h"

#include "app/Campos.h"
#include "app/Mascara.h"
#include "app/Numeros.h"
#include "app/Utilidades.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonCompras.h"
#include "data/Produtos.h"
#include "registries/FormLcPro.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace compras {

namespace {

// Title of the warning boxes for unknown products and refused data.
const QString titulo = QStringLiteral("ATENÇÃO");

// Quantities show at most three decimals; the optional digits of the mask drop trailing zeros.
QString textoNumero(double v)
{
    return app::FormatarMascara(v, QStringLiteral("0.###"));
}

// Unit costs show the four decimals they are kept with.
QString textoCusto(double v)
{
    return app::FormatarMascara(v, QStringLiteral("0.00##"));
}

} // namespace

TFormItemCompra::TFormItemCompra(data::TLogon *logon, QWidget *pai, const QString &tituloTela,
                                 int codigoPedido, const Item &item)
    : app::TelaBase(pai, tituloTela), FLogon(logon), FCodigoPedido(codigoPedido), FItem(item)
{
    // The lookups and saves below all dereference FLogon, so the logon is checked before any field
    // is built.
    data::TLogon::Exigir(FLogon);
    auto *v = new QVBoxLayout(corpo());
    v->setContentsMargins(20, 14, 20, 10);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Produto"), corpo()), 0, 0);
    EditProduto = new QLineEdit(corpo());
    // Product codes hold at most 14 characters and are upper-cased as they are typed.
    EditProduto->setMaxLength(14);
    app::ForcarMaiusculas(EditProduto);
    BotaoBuscaProduto = new QPushButton(QStringLiteral("..."), corpo());
    BotaoBuscaProduto->setFixedWidth(32);
    // The search button takes no focus, so clicking it does not pull focus off the product field
    // and run SairDoProduto on a half-typed code before the list opens.
    BotaoBuscaProduto->setFocusPolicy(Qt::NoFocus);
    auto *produto = new QHBoxLayout;
    produto->addWidget(EditProduto, 1);
    produto->addWidget(BotaoBuscaProduto);
    g->addLayout(produto, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nome do Produto"), corpo()), 0, 2);
    RotuloNome = new QLabel(corpo());
    RotuloNome->setStyleSheet(QStringLiteral("font-weight: 600;"));
    g->addWidget(RotuloNome, 1, 2, 1, 2);
    // Each numeric field puts its label at (linha, coluna) and a right-aligned edit in the next
    // column.
    const auto campo = [&](const QString &rotulo, int linha, int coluna) {
        g->addWidget(new QLabel(rotulo, corpo()), linha, coluna);
        auto *e = new QLineEdit(corpo());
        e->setAlignment(Qt::AlignRight);
        g->addWidget(e, linha, coluna + 1);
        return e;
    };
    EditQuantidade = campo(QStringLiteral("Quantidade"), 2, 0);
    EditCusto = campo(QStringLiteral("Custo"), 2, 2);
    EditICMS = campo(QStringLiteral("Aliq ICMS"), 3, 0);
    EditIPI = campo(QStringLiteral("Aliq IPI"), 3, 2);
    // A typed point is a comma in every amount here: "2.5" read as nothing would order nothing.
    for (QLineEdit *e : {EditQuantidade, EditCusto, EditICMS, EditIPI})
        app::PontoViraVirgula(e);
    v->addLayout(g);
    auto *obs = new QGroupBox(QStringLiteral("| Observação |"), corpo());
    auto *o = new QHBoxLayout(obs);
    o->addWidget(new QLabel(QStringLiteral("Custo Anterior"), obs));
    RotuloCustoAnterior = new QLabel(QStringLiteral("0,00"), obs);
    RotuloCustoAnterior->setStyleSheet(QStringLiteral("font-weight: 600;"));
    o->addWidget(RotuloCustoAnterior, 1);
    v->addWidget(obs);
    v->addStretch(1);
    BotaoConfirmar = adicionarBotao(QStringLiteral("Confirmar"), true);
    adicionarBotao(QStringLiteral("Retornar"), false, true);
    connect(BotaoConfirmar, &QPushButton::clicked, this, &TFormItemCompra::Confirmar);
    connect(BotaoBuscaProduto, &QPushButton::clicked, this, &TFormItemCompra::BuscarProduto);
    // The filter sees focus changes of all these fields, but only the product field's focus-out
    // acts in eventFilter.
    for (QLineEdit *e : {EditProduto, EditQuantidade, EditCusto, EditICMS, EditIPI})
        e->installEventFilter(this);
    // Enter walks the fields and ends on "Confirmar"; a field without a valid value keeps the
    // focus and says why. An unknown product stops at the product.
    const auto numero = [this](QLineEdit *e) {
        return [this, e] { return lerCampo(e).has_value(); };
    };
    definirRotasEnter({app::Avancar(EditProduto,
                                    [this] {
                                        // SairDoProduto reports an unknown product itself; the
                                        // route goes on only when the lookup left a name in the
                                        // label.
                                        SairDoProduto();
                                        return !RotuloNome->text().isEmpty();
                                    }),
                       app::Avancar(EditQuantidade, numero(EditQuantidade)),
                       app::Avancar(EditCusto, numero(EditCusto)),
                       app::Avancar(EditICMS, numero(EditICMS)),
                       app::AvancarPara(EditIPI, BotaoConfirmar, numero(EditIPI))});

    // An item with an Id, or with just a product code, opens filled in; the lookup gets false so
    // the item's own cost is not replaced by the product's.
    if (FItem.Id > 0 || !FItem.Codigo.isEmpty()) {
        EditProduto->setText(FItem.Codigo);
        EditQuantidade->setText(textoNumero(FItem.Quant));
        EditCusto->setText(textoCusto(FItem.Custo));
        EditICMS->setText(QString::number(FItem.Icm));
        EditIPI->setText(QString::number(FItem.Ipi));
        procurarProduto(false);
    }
}

bool TFormItemCompra::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut && !FTratando) {
        const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
        // Focus lost to another window or to a popup does not count as leaving the field, so it
        // does not trigger the lookup.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            if (objeto == EditProduto)
                SairDoProduto();
        }
    }
    // The event always goes on to TelaBase, so its own handling of these fields still runs.
    return TelaBase::eventFilter(objeto, evento);
}

bool TFormItemCompra::procurarProduto(bool usarCusto)
{
    QString nome;
    double custo = 0;
    const bool achou = data::ProdutoCompraExiste(*FLogon, EditProduto->text(), nome, custo);
    // Both labels are rewritten on every lookup, found or not, from the locals the call fills.
    RotuloNome->setText(nome);
    RotuloCustoAnterior->setText(app::FormatarMascara(custo, QStringLiteral("0.00")));
    // Only a found product with usarCusto replaces the cost typed in the field.
    if (achou && usarCusto)
        EditCusto->setText(textoCusto(custo));
    return achou;
}

void TFormItemCompra::SairDoProduto()
{
    // The message box and setFocus below can cause more focus events on the product field, so a
    // lookup already running is not entered again.
    if (FTratando)
        return;
    FTratando = true;
    // The guard clears the flag on both ways out, including after the message box.
    const auto liberar = qScopeGuard([this] { FTratando = false; });
    EditProduto->setText(data::NormalizarCodigoProduto(EditProduto->text()));
    // A new item takes the product's cost; an item being altered keeps the one it has.
    if (!procurarProduto(FItem.Id <= 0)) {
        app::MostrarMensagem(titulo, QStringLiteral("        Produto Nao Localizado          "),
                             QStringLiteral("1"));
        EditProduto->setFocus();
    }
}

void TFormItemCompra::BuscarProduto()
{
    const QString codigo = registros::TFormLcPro::Escolher(*FLogon, this);
    // An empty code means the list was closed without a choice, and the fields stay as they are.
    if (codigo.isEmpty())
        return;
    FTratando = true;
    EditProduto->setText(data::NormalizarCodigoProduto(codigo));
    FTratando = false;
    // A code picked from the list takes the product's cost even on an item being altered, unlike
    // leaving the field.
    if (!procurarProduto(true))
        app::MostrarMensagem(titulo, QStringLiteral("        Produto Nao Localizado          "),
                             QStringLiteral("1"));
    // Focus moves to the quantity whether or not the product was found; Confirmar still refuses an
    // unknown code.
    EditQuantidade->setFocus();
}

std::optional<double> TFormItemCompra::lerCampo(QLineEdit *campo)
{
    const bool taxa = campo == EditICMS || campo == EditIPI;
    const QString rotulo = campo == EditQuantidade ? QStringLiteral("Quantidade")
                           : campo == EditCusto    ? QStringLiteral("Custo")
                           : campo == EditICMS     ? QStringLiteral("Aliq ICMS")
                                                   : QStringLiteral("Aliq IPI");
    // An empty rate is no tax; a quantity or cost must be typed.
    const auto valor = app::ConferirNumero(
        campo, rotulo, taxa ? app::RegraNumero::NaoNegativo : app::RegraNumero::Positivo,
        taxa ? std::optional<double>(0.0) : std::nullopt);
    // A refusal comes back empty from ConferirNumero. Rates have no decimal limit here.
    if (!valor || taxa)
        return valor;
    // Quantities are kept with three decimals and unit costs with four: more would be lost.
    const int casas = campo == EditCusto ? 4 : 3;
    const QString t = campo->text().trimmed();
    const qsizetype virgula = t.indexOf(QLatin1Char(','));
    // Decimals are counted after the first comma of the trimmed text. For example, "2,12345" in
    // Custo has the comma at index 1, so 7 - 1 - 1 = 5 digits follow it, which is above 4 and is
    // refused, while "1,5" as a quantity has 1.
    if (virgula >= 0 && t.size() - virgula - 1 > casas) {
        app::MostrarMensagem(QStringLiteral("Atenção"),
                             QStringLiteral("Valor inválido em \"%1\": %2 tem mais de %3 casas "
                                            "decimais.\nUse no máximo %3 casas decimais.")
                                 .arg(rotulo, t)
                                 .arg(casas),
                             QStringLiteral("1"));
        // The field is shown and its text selected so the user can retype it at once.
        app::MostrarCampo(campo);
        campo->selectAll();
        return std::nullopt;
    }
    return valor;
}

void TFormItemCompra::Confirmar()
{
    // The flag stays up for the whole confirmation, so the message boxes and focus changes here do
    // not start SairDoProduto again.
    FTratando = true;
    const auto liberar = qScopeGuard([this] { FTratando = false; });
    const QString codigo = data::NormalizarCodigoProduto(EditProduto->text());
    // The normalized code is written back so the saved code matches what the field shows.
    EditProduto->setText(codigo);
    // The product is looked up again: an unknown code is never ordered.
    if (!procurarProduto(false)) {
        app::MostrarMensagem(titulo, QStringLiteral("        Produto Nao Localizado          "),
                             QStringLiteral("1"));
        EditProduto->setFocus();
        return;
    }
    data::ItemCompra item;
    item.CodigoProduto = codigo;
    // Fields are read in order, and the first refusal stops the save with its message already
    // shown, so nothing is written half-checked.
    for (const auto &[campo, destino] :
         {std::pair{EditQuantidade, &item.Quantidade}, std::pair{EditCusto, &item.Custo},
          std::pair{EditICMS, &item.Icm}, std::pair{EditIPI, &item.Ipi}}) {
        const auto v = lerCampo(campo);
        if (!v)
            return;
        *destino = *v;
    }
    try {
        // An Id above zero rewrites that item; otherwise the item is added to order FCodigoPedido.
        if (FItem.Id > 0)
            data::AtualizarItemCompra(*FLogon, FItem.Id, FCodigoPedido, item);
        else
            data::InserirItemCompra(*FLogon, FCodigoPedido, item);
    } catch (const data::ErroDados &e) {
        // A refusal from the data layer keeps the dialog open with its message and puts the focus
        // on the product.
        app::MostrarMensagem(titulo, QStringLiteral("Erro no preenchimento.\n") + e.mensagem(),
                             QStringLiteral("1"));
        EditProduto->setFocus();
        return;
    }
    // The dialog closes as accepted only after the save succeeded.
    accept();
}

TFormInsItens::TFormInsItens(data::TLogon *logon, int codigoPedido, QWidget *pai)
    : TFormItemCompra(logon, pai, QStringLiteral("Inserir Itens"), codigoPedido, {})
{
    setObjectName(QStringLiteral("TFormInsItens"));
    resize(557, 315);
}

TFormAltItens::TFormAltItens(data::TLogon *logon, int codigoPedido, const Item &item, QWidget *pai)
    : TFormItemCompra(logon, pai, QStringLiteral("Alterar Itens"), codigoPedido, item)
{
    setObjectName(QStringLiteral("TFormAltItens"));
    resize(578, 329);
}

} // namespace compras
