/*
 * Stock count screen. The user chooses a new count or an open one, together with the date, groups
 * and local. Carregar then fills ModeloContagem with the selected products and the quantities
 * already saved for that count. Quantities come from the grid's cell editor or from code readings,
 * and each reading adds 1 to its product. The model works out, for each row, the difference from
 * the balance and its value at average cost, plus the totals. Salvar stores the counted
 * quantities. Ajustar posts the adjustment, resets the screen and shows the TFormAjusteQui report.
 * FCarregada (products loaded) enables the controls, FAlterado marks unsaved counts, and
 * FCarregando keeps programmatic refills from acting as user changes.
 */
#include "stock/FormContagem.h"

#include "app/Campos.h"
#include "app/Mascara.h"
#include "app/Numeros.h"
#include "app/Utilidades.h"
#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "data/Estoque.h"
#include "data/Logon.h"
#include "data/LogonRelatorios.h"
#include "data/Produtos.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "reports/Producao.h"
#include "stock/FormAjusteQui.h"
#include "stock/FormInve.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace estoque {

namespace {

const QString titulo = QStringLiteral("Contagem de estoque");
const QString mascaraQuantidade = QStringLiteral("#,##0.000");
const QString mascaraValor = QStringLiteral("#,##0.00");

// Displayed quantities use three decimals with thousands grouping.
QString quantidade(double q)
{
    return app::FormatarMascara(q, mascaraQuantidade);
}

// The figure editor: right-aligned, a typed point becomes the decimal comma.
class EditorContado : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao,
                          const QModelIndex &indice) const override
    {
        // If the base delegate returns an editor that is not a QLineEdit, it is returned as it is.
        auto *e = qobject_cast<QLineEdit *>(QStyledItemDelegate::createEditor(pai, opcao, indice));
        if (e) {
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            app::PontoViraVirgula(e);
        }
        return e;
    }
    // The editor starts from the EditRole text ("0.###") rather than the "#,##0.000" display text,
    // so the thousands grouping does not get in the way of editing.
    void setEditorData(QWidget *editor, const QModelIndex &indice) const override
    {
        if (auto *e = qobject_cast<QLineEdit *>(editor))
            e->setText(indice.data(Qt::EditRole).toString());
    }
};

QString textoContagem(const CabecalhoContagem &c)
{
    QString texto = QStringLiteral("Nº %1 de %2")
                        .arg(c.Id)
                        .arg(c.Opcoes.Data.toString(QStringLiteral("dd/MM/yyyy")));
    texto += c.Opcoes.Grupos.empty() ? QStringLiteral(" - todos os grupos")
                                     : QStringLiteral(" - grupos ") + TextoGrupos(c.Opcoes.Grupos);
    if (!c.Opcoes.Local.isEmpty())
        texto += QStringLiteral(" - local ") + c.Opcoes.Local;
    if (!c.Usuario.isEmpty())
        texto += QStringLiteral(" (") + c.Usuario + QLatin1Char(')');
    return texto;
}

} // namespace

// A reset does not emit contadoAlterado, so callers refresh the totals themselves, as Carregar and
// Ajustar do.
void ModeloContagem::definir(std::vector<Linha> linhas)
{
    beginResetModel();
    FLinhas = std::move(linhas);
    endResetModel();
}

// Linear search on an exact code match, so the code must already be normalized; -1 when the
// product is not in the count.
int ModeloContagem::linhaDe(const QString &codigo) const
{
    for (size_t i = 0; i < FLinhas.size(); ++i)
        if (FLinhas[i].Produto.Codigo == codigo)
            return static_cast<int>(i);
    return -1;
}

// Rows out of range are ignored. A value goes through QuantidadeExata before it is stored, and
// nullopt marks the product as not counted, which is not the same as a count of 0.
void ModeloContagem::definirContado(int linha, std::optional<double> contado)
{
    if (linha < 0 || linha >= rowCount())
        return;
    FLinhas[size_t(linha)].Contado =
        contado ? std::optional<double>(data::QuantidadeExata(*contado)) : std::nullopt;
    // The changed range runs from Contado to Valor, because the difference and the value are
    // derived from the count.
    emit dataChanged(index(linha, Contado), index(linha, Valor));
    emit contadoAlterado(linha);
}

// Only counted rows are returned, keyed by product code. Uncounted products are absent rather than
// 0, and Ajustar's zerar flag decides what happens to them.
QuantidadesContadas ModeloContagem::contados() const
{
    QuantidadesContadas c;
    for (const Linha &l : FLinhas)
        if (l.Contado)
            c[l.Produto.Codigo] = *l.Contado;
    return c;
}

int ModeloContagem::totalContados() const
{
    int n = 0;
    for (const Linha &l : FLinhas)
        n += l.Contado ? 1 : 0;
    return n;
}

// Each counted row's value is added without rounding, and the sum is rounded once at EscalaValor.
double ModeloContagem::totalValor() const
{
    double total = 0;
    for (const Linha &l : FLinhas)
        if (l.Contado)
            total +=
                ValorDiferenca(DiferencaContagem(l.Produto.Saldo, *l.Contado), l.Produto.Medio);
    return data::ArredondarEscala(total, data::EscalaValor);
}

int ModeloContagem::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(FLinhas.size());
}

int ModeloContagem::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : Colunas;
}

// The difference is computed once for all roles; uncounted rows get 0, so they have no color and
// show empty derived cells.
QVariant ModeloContagem::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    const Linha &l = FLinhas[size_t(indice.row())];
    const int c = indice.column();
    const bool contada = l.Contado.has_value();
    const double diferenca = contada ? DiferencaContagem(l.Produto.Saldo, *l.Contado) : 0.0;
    // Columns from Saldo onward are numeric and right-aligned.
    if (papel == Qt::TextAlignmentRole)
        return c >= Saldo ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                          : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // Shortages show in red and surpluses in blue; a zero difference keeps the default color.
    if (papel == Qt::ForegroundRole && (c == Diferenca || c == Valor) && diferenca != 0)
        return diferenca < 0 ? QColor(183, 28, 28) : QColor(21, 101, 192);
    // The tinted background marks the only editable column.
    if (papel == Qt::BackgroundRole && c == Contado)
        return QColor(255, 253, 231);
    if (papel == Qt::EditRole && c == Contado)
        return l.Contado ? app::FormatarMascara(*l.Contado, QStringLiteral("0.###")) : QString();
    if (papel != Qt::DisplayRole)
        return {};
    switch (c) {
    case Codigo:
        return l.Produto.Codigo;
    case Produto:
        return l.Produto.Nome;
    case Unidade:
        return l.Produto.Unidade;
    case Local:
        return l.Produto.Local;
    case Saldo:
        return quantidade(l.Produto.Saldo);
    case Contado:
        return l.Contado ? quantidade(*l.Contado) : QString();
    case Diferenca:
        return contada ? quantidade(diferenca) : QString();
    case Valor:
        return contada
                   ? app::FormatarMascara(ValorDiferenca(diferenca, l.Produto.Medio), mascaraValor)
                   : QString();
    default:
        return {};
    }
}

QVariant ModeloContagem::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    static const QStringList titulos{
        QStringLiteral("Código"),    QStringLiteral("Produto"),        QStringLiteral("Und"),
        QStringLiteral("Local"),     QStringLiteral("Saldo"),          QStringLiteral("Contado"),
        QStringLiteral("Diferença"), QStringLiteral("Valor (C.Médio)")};
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao < titulos.size())
        return titulos.at(secao);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

// Only Contado can be edited; every other column is derived or comes from the product.
Qt::ItemFlags ModeloContagem::flags(const QModelIndex &indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.column() == Contado)
        f |= Qt::ItemIsEditable;
    return f;
}

// Empty text clears the count instead of setting it to 0. A non-empty value must parse to a number
// of 0 or more; otherwise valorRecusado fires and the cell keeps its previous figure.
bool ModeloContagem::setData(const QModelIndex &indice, const QVariant &valor, int papel)
{
    if (papel != Qt::EditRole || indice.column() != Contado)
        return false;
    const QString texto = valor.toString().trimmed();
    if (texto.isEmpty()) {
        definirContado(indice.row(), std::nullopt);
        return true;
    }
    // A scanner that fires while a figure is being typed leaves a product code here, not a
    // quantity: a long run of digits that names a product of the count is read as one.
    if (LeituraCodigo && texto.size() >= 6 && !texto.contains(QLatin1Char(',')) &&
        LeituraCodigo(texto))
        return false;
    const std::optional<double> q = app::LerNumero(texto);
    if (!q || *q < 0) {
        emit valorRecusado(texto);
        return false;
    }
    definirContado(indice.row(), *q);
    return true;
}

// commitData runs setData. Reading currentIndex afterwards matters: after a scan it points at the
// scanned product, so the move goes to the row below that product.
void GradeContagem::confirmarEAvancar()
{
    QWidget *editor = QApplication::focusWidget();
    if (editando() && editor && viewport()->isAncestorOf(editor)) {
        commitData(editor);
        // A figure read as a scanned code has already moved the grid to that product.
        if (editando())
            closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    const QModelIndex atual = currentIndex();
    if (!model() || model()->rowCount() == 0)
        return;
    // Moves one row down and stays on the last row; for example, with 10 rows, row 9 stays at 9.
    // With no current row it goes to row 0.
    const int linha = atual.isValid() ? qMin(atual.row() + 1, model()->rowCount() - 1) : 0;
    setCurrentIndex(model()->index(linha, ModeloContagem::Contado));
    setFocus();
}

// RevertModelCache drops the typed text, so the model keeps its previous figure.
void GradeContagem::cancelarEdicao()
{
    QWidget *editor = QApplication::focusWidget();
    if (editando() && editor && viewport()->isAncestorOf(editor))
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    setFocus();
}

TFormContagem::TFormContagem(data::TLogon *logon, QWidget *pai)
    : app::TelaBase(pai, titulo,
                    QStringLiteral("Conte os produtos, confira as diferenças e ajuste o estoque")),
      FLogon(logon)
{
    setObjectName(QStringLiteral("TFormContagem"));
    definirDica(QStringLiteral("Enter avança  |  Ctrl+S salva  |  Esc fecha"));
    resize(1100, 700);
    // A new count is attributed to the logged-in user until Carregar reads a saved header.
    FCabecalho.Usuario = data::Sessao().UsuarioLogado;

    auto *l = new QVBoxLayout(corpo());
    l->setContentsMargins(18, 12, 18, 12);
    auto *opcoes = new QGridLayout;
    opcoes->setHorizontalSpacing(12);
    cbContagem = new QComboBox(corpo());
    cbContagem->setObjectName(QStringLiteral("cbContagem"));
    dtContagem = new QDateEdit(platform::Relogio::hoje(), corpo());
    dtContagem->setObjectName(QStringLiteral("dtContagem"));
    dtContagem->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtContagem->setCalendarPopup(true);
    lstGrupos = new QListWidget(corpo());
    lstGrupos->setObjectName(QStringLiteral("lstGrupos"));
    lstGrupos->setMaximumHeight(92);
    lstGrupos->setToolTip(QStringLiteral("Espaço marca o grupo; nenhum marcado: todos os grupos"));
    EditLocal = new QLineEdit(corpo());
    EditLocal->setObjectName(QStringLiteral("EditLocal"));
    EditLocal->setMaxLength(5);
    EditLocal->setPlaceholderText(QStringLiteral("todos"));
    app::ForcarMaiusculas(EditLocal);
    BotaoCarregar = new QPushButton(QStringLiteral("Carregar produtos"), corpo());
    BotaoCarregar->setAutoDefault(false);
    opcoes->addWidget(new QLabel(QStringLiteral("Contagem"), corpo()), 0, 0);
    opcoes->addWidget(cbContagem, 1, 0);
    opcoes->addWidget(new QLabel(QStringLiteral("Data da contagem"), corpo()), 0, 1);
    opcoes->addWidget(dtContagem, 1, 1);
    opcoes->addWidget(new QLabel(QStringLiteral("Grupos (nenhum marcado: todos)"), corpo()), 0, 2);
    opcoes->addWidget(lstGrupos, 1, 2, 2, 1);
    opcoes->addWidget(new QLabel(QStringLiteral("Local"), corpo()), 0, 3);
    opcoes->addWidget(EditLocal, 1, 3);
    opcoes->addWidget(BotaoCarregar, 1, 4);
    opcoes->setColumnStretch(0, 3);
    opcoes->setColumnStretch(2, 3);
    l->addLayout(opcoes);

    auto *leitura = new QHBoxLayout;
    EditCodigo = new QLineEdit(corpo());
    EditCodigo->setObjectName(QStringLiteral("EditCodigo"));
    EditCodigo->setMaxLength(14);
    EditCodigo->setPlaceholderText(QStringLiteral("código ou leitor: cada leitura soma 1"));
    leitura->addWidget(new QLabel(QStringLiteral("Código"), corpo()));
    leitura->addWidget(EditCodigo, 1);
    chkZerar = new QCheckBox(QStringLiteral("zerar não contados"), corpo());
    chkZerar->setObjectName(QStringLiteral("chkZerar"));
    leitura->addWidget(chkZerar);
    l->addLayout(leitura);

    Modelo = new ModeloContagem(this);
    Grade = new GradeContagem(corpo());
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setModel(Modelo);
    Grade->setItemDelegateForColumn(ModeloContagem::Contado, new EditorContado(Grade));
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key starts editing, so digits typed on a row go straight into Contado.
    Grade->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
    Grade->verticalHeader()->setVisible(false);
    Grade->verticalHeader()->setDefaultSectionSize(24);
    Grade->horizontalHeader()->setSectionResizeMode(ModeloContagem::Produto, QHeaderView::Stretch);
    Grade->setColumnWidth(ModeloContagem::Codigo, 110);
    Grade->setColumnWidth(ModeloContagem::Unidade, 50);
    Grade->setColumnWidth(ModeloContagem::Local, 60);
    for (int c : {ModeloContagem::Saldo, ModeloContagem::Contado, ModeloContagem::Diferenca,
                  ModeloContagem::Valor})
        Grade->setColumnWidth(c, 115);
    l->addWidget(Grade, 1);
    LabelTotais = new QLabel(corpo());
    LabelTotais->setObjectName(QStringLiteral("LabelTotais"));
    l->addWidget(LabelTotais);

    BotaoFolha = adicionarBotao(QStringLiteral("Imprimir folha"));
    BotaoSalvar = adicionarBotao(QStringLiteral("Salvar"));
    BotaoAjustar = adicionarBotao(QStringLiteral("Ajustar estoque"));
    adicionarBotao(QStringLiteral("Fechar"), false, true);
    connect(BotaoCarregar, &QPushButton::clicked, this, &TFormContagem::Carregar);
    connect(BotaoFolha, &QPushButton::clicked, this, &TFormContagem::ImprimirFolha);
    connect(BotaoSalvar, &QPushButton::clicked, this, &TFormContagem::Salvar);
    connect(BotaoAjustar, &QPushButton::clicked, this, &TFormContagem::Ajustar);
    // listarContagens sets FCarregando, so rebuilding the list does not fire contagemEscolhida.
    connect(cbContagem, &QComboBox::currentIndexChanged, this, &TFormContagem::contagemEscolhida);
    // Only changes outside a programmatic refill mark the count as unsaved; the totals are
    // refreshed in every case.
    connect(Modelo, &ModeloContagem::contadoAlterado, this, [this] {
        if (!FCarregando)
            FAlterado = true;
        atualizarTotais();
    });
    connect(Modelo, &ModeloContagem::valorRecusado, this, [](const QString &texto) {
        app::MostrarMensagem(QStringLiteral("Atenção"),
                             QStringLiteral("Valor inválido em \"Contado\": ") + texto +
                                 QStringLiteral(" não é uma quantidade."),
                             QStringLiteral("1"));
    });
    // The reading is silent here, so a code typed in a cell that matches no product is not warned
    // about and is read as a number.
    Modelo->LeituraCodigo = [this](const QString &texto) { return somarLeitura(texto, false); };

    data::Consulta grupos(QStringLiteral("qGrupos"));
    data::AbrirGruposListagemGeral(*FLogon, &grupos);
    for (grupos.primeiro(); !grupos.fim(); grupos.proximo()) {
        const int codigo = grupos.inteiro(QStringLiteral("CODIGO"));
        // The group code is shown with six digits, so 42 reads "000042 - NAME". UserRole keeps the
        // integer code that opcoesDigitadas and contagemEscolhida compare.
        auto *item = new QListWidgetItem(QStringLiteral("%1 - %2")
                                             .arg(codigo, 6, 10, QLatin1Char('0'))
                                             .arg(grupos.texto(QStringLiteral("NOME")).trimmed()),
                                         lstGrupos);
        item->setData(Qt::UserRole, codigo);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    if (lstGrupos->count() > 0)
        lstGrupos->setCurrentRow(0);
    // Opens with "Nova contagem" selected.
    listarContagens(0);

    // Enter walks the options and loads; in the code field it reads (a scanner's Enter); in the
    // grid it keeps the figure and goes down a row.
    definirRotasEnter(
        {app::Avancar(cbContagem),
         app::Avancar(dtContagem),
         app::Avancar(lstGrupos),
         app::Acionar(EditLocal, BotaoCarregar),
         {EditCodigo, app::RotaEnter::Acao::Nada, nullptr, [this] { return lerCodigo(); }},
         {Grade, app::RotaEnter::Acao::Nada, nullptr, [this] {
              Grade->confirmarEAvancar();
              return true;
          }}});
    cbContagem->setFocus();
    // Nothing is loaded yet, so the code field, grid, Salvar, Ajustar and chkZerar start disabled.
    habilitar();
    atualizarTotais();
}

// Entry 0 is "Nova contagem"; a `selecionar` id that is not listed falls back to it. FCarregando
// silences the combo's signals during the rebuild.
void TFormContagem::listarContagens(int selecionar)
{
    FCarregando = true;
    cbContagem->clear();
    cbContagem->addItem(QStringLiteral("Nova contagem"), 0);
    for (const CabecalhoContagem &c : ContagensEmAberto(*FLogon))
        cbContagem->addItem(textoContagem(c), c.Id);
    const int i = cbContagem->findData(selecionar);
    cbContagem->setCurrentIndex(i < 0 ? 0 : i);
    FCarregando = false;
}

// Choosing a saved count only copies its date, groups and local into the options; its products
// load only when Carregar is pressed. "Nova contagem", or a header that cannot be read, leaves the
// options as they are.
void TFormContagem::contagemEscolhida()
{
    if (FCarregando)
        return;
    const int id = cbContagem->currentData().toInt();
    if (id <= 0)
        return;
    if (const auto c = LerContagem(*FLogon, id)) {
        dtContagem->setDate(c->Opcoes.Data);
        for (int i = 0; i < lstGrupos->count(); ++i) {
            QListWidgetItem *item = lstGrupos->item(i);
            const int g = item->data(Qt::UserRole).toInt();
            const bool marcado = std::find(c->Opcoes.Grupos.begin(), c->Opcoes.Grupos.end(), g) !=
                                 c->Opcoes.Grupos.end();
            item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
        }
        EditLocal->setText(c->Opcoes.Local);
    }
}

// A future date stops the action with a warning. Checked groups are sorted ascending; none checked
// means all groups, and an empty local means every local.
std::optional<OpcoesContagem> TFormContagem::opcoesDigitadas()
{
    OpcoesContagem o;
    o.Data = dtContagem->date();
    if (o.Data > platform::Relogio::hoje()) {
        app::MostrarMensagem(QStringLiteral("Atenção"),
                             QStringLiteral("A data da contagem não pode ser posterior a hoje."),
                             QStringLiteral("1"));
        dtContagem->setFocus();
        return std::nullopt;
    }
    for (int i = 0; i < lstGrupos->count(); ++i)
        if (lstGrupos->item(i)->checkState() == Qt::Checked)
            o.Grupos.push_back(lstGrupos->item(i)->data(Qt::UserRole).toInt());
    std::sort(o.Grupos.begin(), o.Grupos.end());
    o.Local = EditLocal->text().trimmed();
    return o;
}

// For an open count the saved header and quantities are read, but the options on screen replace
// the saved ones. Saved quantities of products outside the new selection are therefore put in no
// row and will not be saved again.
void TFormContagem::Carregar()
{
    if (FAlterado && !app::DescartarAlteracoes(titulo))
        return;
    const auto opcoes = opcoesDigitadas();
    if (!opcoes)
        return;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const int id = cbContagem->currentData().toInt();
        CabecalhoContagem cabecalho;
        cabecalho.Usuario = data::Sessao().UsuarioLogado;
        QuantidadesContadas contados;
        if (id > 0) {
            if (const auto c = LerContagem(*FLogon, id))
                cabecalho = *c;
            contados = ItensDaContagem(*FLogon, id);
        }
        cabecalho.Opcoes = *opcoes;
        std::vector<ModeloContagem::Linha> linhas;
        for (ProdutoContagem &p : ProdutosDaContagem(*FLogon, *opcoes)) {
            const auto c = contados.find(p.Codigo);
            linhas.push_back({std::move(p), c == contados.end()
                                                ? std::nullopt
                                                : std::optional<double>(c->second)});
        }
        QApplication::restoreOverrideCursor();
        // FCarregando covers the model reset so it does not mark the screen as changed.
        FCarregando = true;
        Modelo->definir(std::move(linhas));
        FCarregando = false;
        // The header and the flags change only after a successful load, so a failure keeps the
        // previous rows and header.
        FCabecalho = cabecalho;
        FCarregada = true;
        FAlterado = false;
        definirSituacao(Modelo->rowCount() == 0
                            ? QStringLiteral("Nenhum produto nos grupos e local escolhidos.")
                            : QStringLiteral("%1 produtos para contar.").arg(Modelo->rowCount()));
        if (Modelo->rowCount() > 0)
            Grade->setCurrentIndex(Modelo->index(0, ModeloContagem::Contado));
        habilitar();
        atualizarTotais();
        EditCodigo->setFocus();
    } catch (const data::ErroDados &e) {
        QApplication::restoreOverrideCursor();
        app::MostrarMensagem(QStringLiteral("Atenção"),
                             QStringLiteral("Não foi possível carregar a contagem.\r\n") +
                                 e.mensagem(),
                             QStringLiteral("1"));
    }
}

// Each reading adds one unit: an uncounted product goes to 1 and a count of 3 goes to 4. With
// `avisar` set, a code not in the count is checked against the whole catalogue, to tell "outside
// these groups or local" apart from "not found".
bool TFormContagem::somarLeitura(const QString &texto, bool avisar)
{
    const QString codigo = data::NormalizarCodigoProduto(texto);
    const int linha = Modelo->linhaDe(codigo);
    if (linha < 0) {
        if (!avisar)
            return false;
        const bool existe =
            ProdutoParaContagem(*FLogon, codigo, FCabecalho.Opcoes.Data).has_value();
        app::MostrarMensagem(QStringLiteral("Atencao"),
                             existe ? QStringLiteral("O produto %1 não pertence aos grupos e ao "
                                                     "local desta contagem.")
                                          .arg(codigo)
                                    : QStringLiteral("Produto nao localizado"),
                             QStringLiteral("1"));
        return false;
    }
    const auto &l = Modelo->linhas()[size_t(linha)];
    const double novo = l.Contado.value_or(0) + 1;
    Modelo->definirContado(linha, novo);
    Grade->setCurrentIndex(Modelo->index(linha, ModeloContagem::Contado));
    Grade->scrollTo(Grade->currentIndex());
    definirSituacao(QStringLiteral("%1 %2: %3").arg(codigo, l.Produto.Nome, quantidade(novo)));
    return true;
}

// The field is cleared after every reading, found or not, so the next scan starts empty.
bool TFormContagem::lerCodigo()
{
    const QString texto = EditCodigo->text().trimmed();
    if (texto.isEmpty()) {
        // Enter on an empty code goes to the grid, to type figures.
        if (Modelo->rowCount() > 0)
            Grade->setFocus();
        return true;
    }
    somarLeitura(texto, true);
    EditCodigo->clear();
    EditCodigo->setFocus();
    return true;
}

bool TFormContagem::Salvar()
{
    if (!FCarregada)
        return false;
    // A figure still open in the editor is committed first so it is part of what is saved.
    if (Grade->editando())
        Grade->confirmarEAvancar();
    try {
        SalvarContagem(*FLogon, FCabecalho, Modelo->contados());
    } catch (const data::ErroDados &e) {
        app::MostrarMensagem(QStringLiteral("Atenção"),
                             QStringLiteral("Não foi possível salvar a contagem.\r\n") +
                                 e.mensagem(),
                             QStringLiteral("1"));
        return false;
    }
    FAlterado = false;
    // The list is rebuilt with the saved count selected by its Id.
    listarContagens(FCabecalho.Id);
    definirSituacao(QStringLiteral("Contagem %1 salva: %2 produtos contados.")
                        .arg(FCabecalho.Id)
                        .arg(Modelo->totalContados()));
    habilitar();
    EditCodigo->setFocus();
    return true;
}

void TFormContagem::Ajustar()
{
    if (!FCarregada)
        return;
    if (Grade->editando())
        Grade->confirmarEAvancar();
    const bool zerar = chkZerar->isChecked();
    // With zerar checked, an adjustment with no product counted is allowed, since it zeroes every
    // uncounted product.
    if (Modelo->totalContados() == 0 && !zerar) {
        app::MostrarMensagem(QStringLiteral("Atenção"),
                             QStringLiteral("Nenhum produto foi contado."), QStringLiteral("1"));
        return;
    }
    const QString pergunta =
        QStringLiteral("Ajustar o estoque em %1 pela contagem?\r\n%2 produtos contados%3.")
            .arg(FCabecalho.Opcoes.Data.toString(QStringLiteral("dd/MM/yyyy")))
            .arg(Modelo->totalContados())
            .arg(zerar ? QStringLiteral("; os não contados serão zerados") : QString());
    if (app::MostrarMensagem(titulo, pergunta, QStringLiteral("2")) != QLatin1String("S"))
        return;
    ResultadoAjuste r;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        r = AjustarEstoqueContagem(*FLogon, FCabecalho, Modelo->contados(), zerar);
        QApplication::restoreOverrideCursor();
    } catch (const data::ErroDados &e) {
        QApplication::restoreOverrideCursor();
        app::MostrarMensagem(QStringLiteral("Atenção"),
                             QStringLiteral("Não foi possível ajustar o estoque.\r\n") +
                                 e.mensagem(),
                             QStringLiteral("1"));
        return;
    }
    // After a successful adjustment the screen returns to the unloaded state, so the posted count
    // cannot be edited or adjusted again here.
    FAlterado = false;
    FCarregada = false;
    FCarregando = true;
    Modelo->definir({});
    FCarregando = false;
    listarContagens(0);
    habilitar();
    atualizarTotais();
    definirSituacao(QStringLiteral("Contagem %1 ajustada: %2 lançamentos, R$ %3.")
                        .arg(r.Contagem)
                        .arg(r.LinhasGravadas)
                        .arg(app::FormatarMascara(r.TotalValor, mascaraValor)));
    // The report still reads FCabecalho, so it must run before the header is reset below. A report
    // failure does not undo the adjustment already posted.
    try {
        data::Consulta empresa(QStringLiteral("qEmpresa"));
        relatorios::AbrirEmpresaExigida(*FLogon, empresa);
        TFormAjusteQui relatorio;
        relatorio.Configurar(r, FCabecalho, &empresa);
        relatorios::ExibirVisualizacao(relatorio.Gerar(), this);
    } catch (const data::ErroDados &e) {
        app::MostrarMensagem(QStringLiteral("Atenção"),
                             QStringLiteral("O estoque foi ajustado, mas não foi possível "
                                            "imprimir o relatório.\r\n") +
                                 e.mensagem(),
                             QStringLiteral("1"));
    }
    FCabecalho = CabecalhoContagem();
    FCabecalho.Usuario = data::Sessao().UsuarioLogado;
    cbContagem->setFocus();
}

// A loaded count uses its stored options. Otherwise the typed ones are used, and a refused date
// falls back to default options with no group.
void TFormContagem::ImprimirFolha()
{
    TFormContar folha(FLogon, this);
    // The sheet lists one group, or all of them.
    const auto opcoes =
        FCarregada ? FCabecalho.Opcoes : opcoesDigitadas().value_or(OpcoesContagem());
    // Only a single group is preselected on the sheet; none or several leave its default choice.
    if (opcoes.Grupos.size() == 1) {
        const int i = folha.cbGrupo->findData(opcoes.Grupos.front());
        if (i >= 0)
            folha.cbGrupo->setCurrentIndex(i);
    }
    platform::Dialogos::atual().exibirModal(folha);
}

void TFormContagem::atualizarTotais()
{
    if (!FCarregada) {
        LabelTotais->setText(QStringLiteral("Escolha a data, os grupos e o local e carregue os "
                                            "produtos."));
        return;
    }
    // A count not yet saved (Id 0) is shown as "nova".
    LabelTotais->setText(
        QStringLiteral("Contagem %1  |  %2 de %3 produtos contados  |  Valor das "
                       "diferenças: R$ %4")
            .arg(FCabecalho.Id > 0 ? QString::number(FCabecalho.Id) : QStringLiteral("nova"))
            .arg(Modelo->totalContados())
            .arg(Modelo->rowCount())
            .arg(app::FormatarMascara(Modelo->totalValor(), mascaraValor)));
}

void TFormContagem::habilitar()
{
    EditCodigo->setEnabled(FCarregada);
    Grade->setEnabled(FCarregada);
    BotaoSalvar->setEnabled(FCarregada);
    BotaoAjustar->setEnabled(FCarregada);
    chkZerar->setEnabled(FCarregada);
}

// Closing with unsaved counts asks before discarding them.
bool TFormContagem::podeFechar()
{
    return !FAlterado || app::DescartarAlteracoes(titulo);
}

bool TFormContagem::tratarTecla(QWidget *origem, QKeyEvent *tecla)
{
    // Esc while a cell is being edited only cancels that edit instead of closing the screen.
    if (tecla->key() == Qt::Key_Escape && Grade->editando()) {
        Grade->cancelarEdicao();
        return true;
    }
    if (tecla->key() == Qt::Key_S && (tecla->modifiers() & Qt::ControlModifier)) {
        Salvar();
        return true;
    }
    return TelaBase::tratarTecla(origem, tecla);
}

} // namespace estoque
