/*
 * Lets the user compute what to buy, edit the suggested quantities and turn them into purchase
 * orders. Calcular validates the three option fields, stamps today's date and reads the suggestion
 * lines into FLinhas. mostrarLinhas then lays them out with a bold header row each time the
 * supplier changes. FIndices maps every grid row back to FLinhas (-1 for a header), and
 * linhaDaGrade, linhaEscolhida and GerarPedido all depend on it matching the grid row for row.
 * Saving a delivery time or generating orders ends by calling Calcular again, which rebuilds the
 * grid.
 */
#include "purchasing/FormSugestao.h"

#include "app/Campos.h"
#include "app/Mascara.h"
#include "app/Utilidades.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "purchasing/FormSugestaoQui.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace compras {

namespace {

// There are nine titles. Their order must match the widths in the constructor and the texts built
// in mostrarLinhas, because all three are indexed by the same column number.
const QStringList titulos{
    QStringLiteral("Código"),    QStringLiteral("Produto"),   QStringLiteral("Un"),
    QStringLiteral("Saldo"),     QStringLiteral("Saída/dia"), QStringLiteral("Mínimo"),
    QStringLiteral("Em pedido"), QStringLiteral("Embalagem"), QStringLiteral("Sugerido")};
// This is the index of "Sugerido", the only column whose cells stay editable.
constexpr int colunaSugerida = 8;

QString quantidade(double v)
{
    return app::FormatarMascara(v, QStringLiteral("#,##0.###"));
}

} // namespace

TFormSugestao::TFormSugestao(data::TLogon *logon, QWidget *pai)
    : app::TelaBase(pai, QStringLiteral("Sugestão de Compra"),
                    QStringLiteral("O que comprar de cada fornecedor pelas saídas, prazos e "
                                   "pedidos em aberto")),
      FLogon(&data::TLogon::Exigir(logon))
{
    setObjectName(QStringLiteral("TFormSugestao"));
    resize(980, 620);
    definirEnterComoTab(true);
    definirDica(QStringLiteral("Enter calcula  |  digite sobre \"Sugerido\"  |  Ctrl+Enter gera "
                               "os pedidos  |  Esc fecha"));
    auto *v = new QVBoxLayout(corpo());
    v->setContentsMargins(20, 12, 20, 8);
    auto *filtros = new QHBoxLayout;
    // Adds a label and then a narrow right-aligned edit to the filter row, in call order, and
    // returns the edit so it can be stored.
    const auto campo = [&](const QString &rotulo, const QString &texto) {
        filtros->addWidget(new QLabel(rotulo, corpo()));
        auto *e = new QLineEdit(texto, corpo());
        e->setMaximumWidth(80);
        e->setAlignment(Qt::AlignRight);
        filtros->addWidget(e);
        return e;
    };
    EditDias = campo(QStringLiteral("Dias de saídas"), QStringLiteral("90"));
    EditCobertura = campo(QStringLiteral("Cobertura (dias)"), QStringLiteral("30"));
    EditFornecedor = campo(QStringLiteral("Fornecedor (0 todos)"), QStringLiteral("0"));
    BotaoCalcular = new QPushButton(QStringLiteral("Calcular"), corpo());
    filtros->addWidget(BotaoCalcular);
    filtros->addStretch(1);
    v->addLayout(filtros);

    Grade = new QTableWidget(0, titulos.size(), corpo());
    Grade->setHorizontalHeaderLabels(titulos);
    // One width per title. The loop reads this array with the title count, so both lists must stay
    // the same length.
    const int larguras[] = {110, 260, 36, 80, 80, 80, 80, 80, 90};
    for (int c = 0; c < titulos.size(); ++c)
        Grade->setColumnWidth(c, larguras[c]);
    Grade->verticalHeader()->hide();
    Grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Any key starts editing. Only "Sugerido" actually edits, because mostrarLinhas strips the
    // editable flag from every other cell.
    Grade->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Grade->setTabKeyNavigation(false);
    v->addWidget(Grade, 1);

    auto *prazo = new QHBoxLayout;
    prazo->addWidget(new QLabel(QStringLiteral("Prazo de entrega do fornecedor (dias)"), corpo()));
    EditPrazo = new QLineEdit(corpo());
    EditPrazo->setMaximumWidth(80);
    EditPrazo->setAlignment(Qt::AlignRight);
    prazo->addWidget(EditPrazo);
    BotaoPrazo = new QPushButton(QStringLiteral("Gravar prazo"), corpo());
    prazo->addWidget(BotaoPrazo);
    prazo->addStretch(1);
    v->addLayout(prazo);

    adicionarBotao(QStringLiteral("Retornar"), false, true);
    BotaoGerar = adicionarBotao(QStringLiteral("Gerar pedido"), true);
    // Turning off autoDefault and focus on these buttons keeps Enter and the focus with the edits
    // and the grid, where the Enter routes decide what happens.
    for (QPushButton *b : {BotaoCalcular, BotaoPrazo, BotaoGerar}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    // Enter walks the options and calculates on the last; in the grid it keeps what was typed
    // over a quantity; in the delivery time it keeps it for the row's supplier.
    definirRotasEnter({app::Avancar(EditDias), app::Avancar(EditCobertura),
                       app::Acionar(EditFornecedor, BotaoCalcular), app::AvancarPara(Grade, Grade),
                       app::Acionar(EditPrazo, BotaoPrazo)});
    connect(BotaoCalcular, &QPushButton::clicked, this, &TFormSugestao::Calcular);
    connect(BotaoPrazo, &QPushButton::clicked, this, &TFormSugestao::GravarPrazo);
    connect(BotaoGerar, &QPushButton::clicked, this, &TFormSugestao::GerarPedido);
    // Keeps the delivery-time box in step with the supplier of whichever row becomes current.
    connect(Grade, &QTableWidget::currentCellChanged, this, &TFormSugestao::linhaEscolhida);
    EditDias->setFocus();
}

void TFormSugestao::avisar(const QString &texto)
{
    app::MostrarMensagem(QStringLiteral("Atencao"), texto, QStringLiteral("1"));
}

void TFormSugestao::Calcular()
{
    const auto dias = app::ConferirInteiro(EditDias, QStringLiteral("Dias de saídas"), 90, 3650);
    if (!dias)
        return;
    // A value below 1 is refused here with its own message naming the 1 to 3650 range.
    if (*dias < 1) {
        avisar(
            QStringLiteral("\"Dias de saídas\" deve ser de 1 a 3650 (informado: %1).").arg(*dias));
        EditDias->setFocus();
        return;
    }
    const auto cobertura =
        app::ConferirInteiro(EditCobertura, QStringLiteral("Cobertura (dias)"), 30, 3650);
    if (!cobertura)
        return;
    const auto fornecedor = app::ConferirInteiro(EditFornecedor, QStringLiteral("Fornecedor"), 0);
    if (!fornecedor)
        return;
    FOpcoes.Dias = int(*dias);
    FOpcoes.Cobertura = int(*cobertura);
    FOpcoes.Fornecedor = int(*fornecedor);
    // The options are stored in the member together with today's date from the platform clock, so
    // they describe the last successful calculation.
    FOpcoes.Hoje = platform::Relogio::hoje();
    try {
        // If the read throws, the assignment never happens, so FLinhas and the grid keep the
        // previous result.
        FLinhas = LerSugestaoCompra(*FLogon, FOpcoes);
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(
            platform::TipoCaixa::Erro, windowTitle(),
            QStringLiteral("Não foi possível calcular a sugestão de compra.\n") + e.mensagem());
        return;
    }
    mostrarLinhas();
    definirSituacao(FLinhas.empty()
                        ? QStringLiteral("Nenhum produto precisa ser comprado.")
                        : QStringLiteral("%1 produto(s) a comprar.").arg(FLinhas.size()));
    Grade->setFocus();
}

// Example: suppliers of FLinhas [7, 7, 3] give FIndices [-1, 0, 1, -1, 2], which is five grid
// rows. A header is inserted whenever the supplier differs from the previous line, so a supplier
// that reappears after another gets a second header.
void TFormSugestao::mostrarLinhas()
{
    Grade->clearContents();
    // Old spans must be cleared, or a former header span would merge product cells on the rebuilt
    // grid.
    Grade->clearSpans();
    FIndices.clear();
    int anterior = -1;
    for (int i = 0; i < int(FLinhas.size()); ++i) {
        if (FIndices.empty() || FLinhas[size_t(i)].Fornecedor != anterior)
            FIndices.push_back(-1);
        anterior = FLinhas[size_t(i)].Fornecedor;
        FIndices.push_back(i);
    }
    Grade->setRowCount(int(FIndices.size()));
    int primeira = -1;
    for (int r = 0; r < int(FIndices.size()); ++r) {
        if (FIndices[size_t(r)] < 0) {
            // A header is always followed by its first product, so r + 1 is in range. "Fornecedor
            // " is prefixed only for a real supplier; a supplier of 0 or less prints "Sem
            // fornecedor".
            const LinhaSugestao &primeiro = FLinhas[size_t(FIndices[size_t(r) + 1])];
            auto *item = new QTableWidgetItem(
                (primeiro.Fornecedor > 0 ? QStringLiteral("Fornecedor ") : QString()) +
                TextoFornecedorSugestao(primeiro));
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
            // Header cells are only enabled, so they can be neither selected nor edited. The span
            // then covers all nine columns.
            item->setFlags(Qt::ItemIsEnabled);
            Grade->setItem(r, 0, item);
            Grade->setSpan(r, 0, 1, titulos.size());
            continue;
        }
        const LinhaSugestao &l = FLinhas[size_t(FIndices[size_t(r)])];
        const QString textos[] = {l.Codigo,
                                  l.Nome,
                                  l.Unidade,
                                  quantidade(l.Saldo),
                                  quantidade(l.SaidaDiaria),
                                  quantidade(l.Minimo),
                                  quantidade(l.EmPedido),
                                  l.Embalagem > 0 ? quantidade(l.Embalagem) : QString(),
                                  quantidade(l.Sugerida)};
        for (int c = 0; c < titulos.size(); ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            // Every cell except "Sugerido" loses the editable flag. "Sugerido" keeps the item's
            // default flags, so it stays editable.
            if (c != colunaSugerida)
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (c >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grade->setItem(r, c, item);
        }
        if (primeira < 0)
            primeira = r;
    }
    // The cursor starts on the first product's "Sugerido", so typing replaces that quantity at
    // once.
    if (primeira >= 0)
        Grade->setCurrentCell(primeira, colunaSugerida);
    // Called directly because, when there are no products, no current cell is set, and the
    // delivery-time box must still be cleared and disabled.
    linhaEscolhida();
}

// On a header row this returns the row's first product, whose Fornecedor and Prazo stand for the
// supplier. It returns nullptr outside the grid and on a trailing header with nothing below it.
const LinhaSugestao *TFormSugestao::linhaDaGrade(int linha) const
{
    if (linha < 0 || linha >= int(FIndices.size()))
        return nullptr;
    // A supplier row stands for the products below it.
    const int i = FIndices[size_t(linha)] >= 0
                      ? FIndices[size_t(linha)]
                      : (linha + 1 < int(FIndices.size()) ? FIndices[size_t(linha) + 1] : -1);
    return i >= 0 ? &FLinhas[size_t(i)] : nullptr;
}

void TFormSugestao::linhaEscolhida()
{
    const LinhaSugestao *l = linhaDaGrade(Grade->currentRow());
    // The delivery time is editable only for a real supplier (code above 0); for "Sem fornecedor"
    // or no row, the box is empty and disabled.
    EditPrazo->setText(l && l->Fornecedor > 0 ? QString::number(l->Prazo) : QString());
    EditPrazo->setEnabled(l && l->Fornecedor > 0);
}

void TFormSugestao::GravarPrazo()
{
    const LinhaSugestao *l = linhaDaGrade(Grade->currentRow());
    if (!l || l->Fornecedor <= 0)
        return;
    const auto dias = app::ConferirInteiro(EditPrazo, QStringLiteral("Prazo de entrega"), {}, 365);
    if (!dias)
        return;
    try {
        // After the save, Calcular re-reads everything, so the supplier headers show the new time.
        // It also rebuilds the grid, which drops any quantities typed over "Sugerido".
        GravarPrazoFornecedor(*FLogon, l->Fornecedor, int(*dias));
    } catch (const data::ErroDados &e) {
        avisar(e.mensagem());
        EditPrazo->setFocus();
        return;
    }
    Calcular();
}

void TFormSugestao::GerarPedido()
{
    std::vector<ItemSugerido> itens;
    for (int r = 0; r < Grade->rowCount(); ++r) {
        const int i = FIndices[size_t(r)];
        if (i < 0)
            continue;
        const LinhaSugestao &l = FLinhas[size_t(i)];
        QString texto = Grade->item(r, colunaSugerida)->text().trimmed();
        // Reads the Brazilian number format: thousands dots are removed and the decimal comma
        // becomes a dot. For example, "1.234,5" becomes "1234.5", which is 1234.5.
        texto.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double q = texto.isEmpty() ? 0.0 : texto.toDouble(&ok);
        // An empty cell counts as 0. Text that does not parse, or a negative value, moves the
        // cursor to that cell and stops before anything is sent.
        if ((!texto.isEmpty() && !ok) || q < 0) {
            Grade->setCurrentCell(r, colunaSugerida);
            Grade->setFocus();
            avisar(QStringLiteral("Valor inválido em \"Sugerido\" do produto %1: %2.")
                       .arg(l.Codigo, Grade->item(r, colunaSugerida)->text()));
            return;
        }
        // Lines with quantity 0 are sent as well; the result below tells whether any order came
        // out of them.
        itens.push_back({l.Fornecedor, l.Codigo, q, l.Custo});
    }
    std::vector<int> pedidos;
    try {
        pedidos = GerarPedidosSugeridos(*FLogon, itens, platform::Relogio::hoje());
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(
            platform::TipoCaixa::Erro, windowTitle(),
            QStringLiteral("Não foi possível gerar os pedidos; nenhum foi gravado.\n") +
                e.mensagem());
        return;
    }
    if (pedidos.empty()) {
        avisar(QStringLiteral("Nenhuma quantidade a pedir."));
        return;
    }
    QStringList numeros;
    for (const int p : pedidos)
        numeros << QString::number(p);
    // The status is set after Calcular so the list of order numbers replaces the product count
    // that Calcular just wrote.
    Calcular();
    definirSituacao(
        QStringLiteral("Pedido(s) gerado(s): %1.").arg(numeros.join(QStringLiteral(", "))));
}

} // namespace compras
