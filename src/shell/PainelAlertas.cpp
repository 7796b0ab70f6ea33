/*
 * Builds the stock alerts side panel: a title with the alert count, refresh and hide buttons, a
 * wrapped summary line, the alert list and a hint. `definir` is handed alerts already computed and
 * rebuilds the list from them, taking each line's text from `TextoAlerta` and storing the product
 * code on the item under Qt::UserRole. Activating a line emits `abrirProduto` with that stored
 * code. The refresh button only emits `atualizar`: the owner must recompute the alerts and call
 * `definir` again. The X button hides the panel without destroying it, so `definir` still works
 * while it is hidden.
 */
#include "shell/PainelAlertas.h"

#include "app/Mascara.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {

// Thousands separator and at most three decimals, the precision quantities are stored with; the
// mask itself is applied by app::FormatarMascara.
QString quantidade(double q)
{
    return app::FormatarMascara(q, QStringLiteral("#,##0.###"));
}

// Two-digit day and month, four-digit year.
QString dia(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TPainelAlertas::TPainelAlertas(QWidget *pai) : QFrame(pai)
{
    setObjectName(QStringLiteral("painelAlertas"));
    setMinimumWidth(440);
    setMaximumWidth(520);
    // The ids in this sheet match the object names set below, so the rules reach only this panel's
    // widgets; the hint label reuses "resumoAlertas" to look like the summary.
    setStyleSheet(
        QStringLiteral("#painelAlertas { background: white; border-left: 1px solid #c8ccd2; }"
                       "#tituloAlertas { font-size: 13pt; font-weight: 600; color: #2b2e34; }"
                       "#resumoAlertas { color: #5e626b; }"
                       "QListWidget { border: none; font-size: 10pt; }"
                       "QListWidget::item { padding: 5px 2px; border-bottom: 1px solid #eceef1; }"
                       // The marked line, dark on a light background.
                       "QListWidget::item:selected { background: #e3ecf6; color: #1b1f24; }"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(14, 12, 14, 12);
    auto *topo = new QHBoxLayout;
    FTitulo = new QLabel(QStringLiteral("Alertas do estoque"), this);
    FTitulo->setObjectName(QStringLiteral("tituloAlertas"));
    topo->addWidget(FTitulo, 1);
    FAtualizar = new QPushButton(QStringLiteral("Atualizar"), this);
    FAtualizar->setAutoDefault(false);
    FFechar = new QPushButton(QStringLiteral("X"), this);
    FFechar->setFixedWidth(30);
    FFechar->setAutoDefault(false);
    FFechar->setToolTip(QStringLiteral("Esconder os alertas"));
    topo->addWidget(FAtualizar);
    topo->addWidget(FFechar);
    l->addLayout(topo);
    FResumo = new QLabel(this);
    FResumo->setObjectName(QStringLiteral("resumoAlertas"));
    FResumo->setWordWrap(true);
    l->addWidget(FResumo);
    FLista = new QListWidget(this);
    FLista->setObjectName(QStringLiteral("listaAlertas"));
    FLista->setWordWrap(true);
    l->addWidget(FLista, 1);
    auto *dica = new QLabel(QStringLiteral("Enter ou duplo clique abre o produto"), this);
    dica->setObjectName(QStringLiteral("resumoAlertas"));
    l->addWidget(dica);
    // itemActivated covers Enter and double click; the code is read from the item's data, not
    // parsed from its text.
    connect(FLista, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        emit abrirProduto(item->data(Qt::UserRole).toString());
    });
    connect(FAtualizar, &QPushButton::clicked, this, &TPainelAlertas::atualizar);
    // Only hides the panel: the list and FTotal are kept.
    connect(FFechar, &QPushButton::clicked, this, &QWidget::hide);
}

// The first line gives the kind, the date and the product, and the second gives the balance. For
// Vencendo, the number of days from `hoje` picks the wording. If the expiry date is two days after
// `hoje`, dias is 2 and the line reads "Vence em 2 dias (…)". A difference of 0 reads "hoje" and 1
// reads "amanhã".
QString TPainelAlertas::TextoAlerta(const estoque::AlertaProduto &a, const QDate &hoje)
{
    const QString produto = a.Codigo + QStringLiteral("  ") + a.Nome;
    switch (a.Qual) {
    case estoque::AlertaProduto::Tipo::Vencido:
        return QStringLiteral("VENCIDO em %1  ·  %2\nsaldo %3")
            .arg(dia(a.Validade), produto, quantidade(a.Saldo));
    case estoque::AlertaProduto::Tipo::Vencendo: {
        const qint64 dias = hoje.daysTo(a.Validade);
        const QString quando = dias == 0   ? QStringLiteral("hoje")
                               : dias == 1 ? QStringLiteral("amanhã")
                                           : QStringLiteral("em %1 dias").arg(dias);
        return QStringLiteral("Vence %1 (%2)  ·  %3\nsaldo %4")
            .arg(quando, dia(a.Validade), produto, quantidade(a.Saldo));
    }
    case estoque::AlertaProduto::Tipo::AbaixoDoMinimo:
        return QStringLiteral("Abaixo do mínimo  ·  %1\nsaldo %2, mínimo %3")
            .arg(produto, quantidade(a.Saldo), quantidade(a.Minimo));
    }
    // Reached only for a Qual value outside the three enumerators, which the switch above all
    // return for.
    return produto;
}

// Rebuilds the list in the order given, colouring each line by kind and counting the kinds. `dias`
// is used only in the summary text.
void TPainelAlertas::definir(const std::vector<estoque::AlertaProduto> &alertas, const QDate &hoje,
                             int dias)
{
    FLista->clear();
    int vencidos = 0;
    int vencendo = 0;
    int minimo = 0;
    for (const estoque::AlertaProduto &a : alertas) {
        auto *item = new QListWidgetItem(TextoAlerta(a, hoje), FLista);
        item->setData(Qt::UserRole, a.Codigo);
        switch (a.Qual) {
        case estoque::AlertaProduto::Tipo::Vencido:
            item->setForeground(QColor(183, 28, 28));
            ++vencidos;
            break;
        case estoque::AlertaProduto::Tipo::Vencendo:
            item->setForeground(QColor(170, 95, 0));
            ++vencendo;
            break;
        case estoque::AlertaProduto::Tipo::AbaixoDoMinimo:
            item->setForeground(QColor(21, 101, 192));
            ++minimo;
            break;
        }
    }
    // Counts alerts, not products: a product listed both as expiring and below its minimum adds 2.
    FTotal = static_cast<int>(alertas.size());
    FTitulo->setText(QStringLiteral("Alertas do estoque (%1)").arg(FTotal));
    // Example: 2 expired, 1 expiring, dias 30 and 3 below the minimum give "2 vencidos, 1 vencendo
    // em até 30 dias, 3 abaixo do mínimo."
    FResumo->setText(FTotal == 0 ? QStringLiteral("Nenhum produto vencido, vencendo em %1 dias "
                                                  "ou abaixo do mínimo.")
                                       .arg(dias)
                                 : QStringLiteral("%1 vencidos, %2 vencendo em até %3 dias, %4 "
                                                  "abaixo do mínimo.")
                                       .arg(vencidos)
                                       .arg(vencendo)
                                       .arg(dias)
                                       .arg(minimo));
    // A current row lets Enter open a product at once, without a click first; an empty list has
    // none.
    if (FLista->count() > 0)
        FLista->setCurrentRow(0);
}

} // namespace shell
