/*
 * The product registry, with a list of products on the left and a tabbed editor on the right. The
 * product being edited is held in FAtual, an optional record in which ID 0 marks a draft that is
 * not yet in the database. The code field is the entry point: leaving it (seen through
 * eventFilter) finds the product in the list or the table, or offers to start a draft. Salvar
 * writes, in one transaction with a log row, only the fields changed since preencherCampos took
 * its snapshot in FCarregado; a draft writes every field. The flags FCarregando, FAlterado,
 * FSaindoDoCodigo and FFechando are shared by all methods. They keep programmatic grid moves,
 * focus events raised by dialogs, and the closing of the screen from being taken as user actions.
 */
#include "registries/FormProd.h"

#include "app/Campos.h"
#include "app/Mascara.h"
#include "app/Numeros.h"
#include "app/Utilidades.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Produtos.h"
#include "data/Sessao.h"
#include "data/Transacao.h"
#include "platform/Caminhos.h"
#include "platform/Dialogos.h"
#include "platform/Gravacao.h"
#include "registries/DadosProdutos.h"
#include "registries/FormLcPro.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QSplitter>
#include <QSqlField>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace registros {

using platform::Dialogos;

namespace {

// A text field with a maximum length, turned to upper case when `maiusculas` is set.
QLineEdit *campo(QWidget *pai, int tamanho, bool maiusculas)
{
    auto *e = new QLineEdit(pai);
    e->setMaxLength(tamanho);
    if (maiusculas)
        app::ForcarMaiusculas(e);
    return e;
}

// The validator lets through an optional minus, digits and dots, at most one comma, then digits:
// "1.234,5" passes, while "1,2,3" cannot be typed.
QLineEdit *campoNumero(QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setAlignment(Qt::AlignRight);
    // Digits, thousands dots and one decimal comma; LerNumero decides what is a number.
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9.]*,?[0-9]*")), e));
    app::PontoViraVirgula(e);
    return e;
}

// An empty field, or text LerNumero cannot read (such as a lone "-", which the validator allows),
// becomes a null double, so the column is written as NULL rather than 0.
QVariant numeroDe(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return QVariant(QMetaType(QMetaType::Double));
    const auto v = app::LerNumero(t);
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
}

// A null value shows as an empty field. Without a mask, up to 15 significant digits are shown with
// a decimal comma: 2.5 shows as "2,5" and 10 as "10".
QString textoNumero(const QVariant &v, const QString &mascara)
{
    if (v.isNull())
        return {};
    if (!mascara.isEmpty())
        return app::FormatarMascara(v.toDouble(), mascara);
    return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Marks a pick-list entry added for a stored code the list does not hold.
constexpr int PapelAvulso = Qt::UserRole + 1;

// Selects the entry of a stored code. A code the list does not hold (a deleted group or
// supplier, a code written by another program) gets an entry of its own, so that it is shown
// and kept as it is stored.
void escolher(QComboBox *c, const QVariant &codigo)
{
    // Entries added for an earlier record are removed first; the loop runs backwards so a removal
    // does not shift the indices still to be visited.
    for (int i = c->count() - 1; i >= 0; --i) {
        if (c->itemData(i, PapelAvulso).toBool())
            c->removeItem(i);
    }
    const QString texto = codigo.toString().trimmed();
    // A null or blank code selects index 0, the empty entry carregarListas puts first in each
    // list.
    if (codigo.isNull() || texto.isEmpty()) {
        c->setCurrentIndex(0);
        return;
    }
    bool numero = false;
    const int n = texto.toInt(&numero);
    // When the exact value is not found, a numeric text is tried in the list's other form: a
    // stored text "007" is retried as "7".
    int i = c->findData(codigo);
    if (i < 0 && numero)
        i = c->findData(codigo.typeId() == QMetaType::Int ? QVariant(n)
                                                          : QVariant(QString::number(n)));
    if (i < 0) {
        // The added entry keeps the stored value as its data, so writing it back gives the column
        // the value it already held.
        c->addItem(texto + QStringLiteral(" (não cadastrado)"), codigo);
        i = c->count() - 1;
        c->setItemData(i, true, PapelAvulso);
    }
    c->setCurrentIndex(i);
}

// A product typed but not yet written: ID 0 and its code. Nothing reaches the database until
// "Salvar", so answering "Cadastra?" and then leaving the screen leaves no nameless product.
QSqlRecord produtoNovo(const QString &codigo)
{
    // Only ID and CODIGO exist in this record; rascunho() tells a draft from a stored product by
    // the ID of 0.
    QSqlRecord r;
    r.append(QSqlField(QStringLiteral("ID"), QMetaType(QMetaType::Int)));
    r.append(QSqlField(QStringLiteral("CODIGO"), QMetaType(QMetaType::QString)));
    r.setValue(QStringLiteral("ID"), 0);
    r.setValue(QStringLiteral("CODIGO"), codigo);
    return r;
}

// A blank field becomes a null string, so a cleared field is stored as NULL rather than as an
// empty text.
QVariant textoOuNulo(const QLineEdit *e, bool maiusculas)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return QVariant(QMetaType(QMetaType::QString));
    return maiusculas ? app::Maiusculas(t) : t;
}

} // namespace

// The order of the steps matters. The AoAbrir hook runs before anything is built. The fields must
// exist before LimitarCampos and the Enter routes take their pointers. The combo lists must be
// filled before the first product is shown, because preencherCampos picks entries from them.
TFormProd::TFormProd(data::TLogon *logon, QWidget *pai, GanchosProduto ganchos)
    : app::TelaBase(
          pai, QStringLiteral("Cadastro de produtos"),
          QStringLiteral("Produtos, estoque, preços e informações fiscais em um só lugar")),
      FLogon(logon), FGanchos(std::move(ganchos))
{
    data::TLogon::Exigir(FLogon,
                         QStringLiteral("A conexao principal do sistema nao esta disponivel."));
    setObjectName(QStringLiteral("TFormProd"));
    resize(1100, 660);
    definirEnterComoTab(true);
    definirBandaAcoesVisivel(false);
    if (FGanchos.AoAbrir)
        FGanchos.AoAbrir();
    montarTela();
    app::LimitarCampos(*FLogon, QStringLiteral("PRODUTOS"),
                       {{"CODIGO", EditCodigo},
                        {"REFERENCIA", EditReferencia},
                        {"NOME", EditNome},
                        {"EXTENDIDA", EditExtendida},
                        {"MEMO", EditMemo},
                        {"UNIDADE", EditUnidade},
                        {"IMPFISCAL", EditImpFiscal},
                        {"LOCACAO", EditLocacao},
                        {"COR", EditCor},
                        {"NCM", EditNcm},
                        {"GARANTIA", EditGarantia},
                        {"NUMERO", EditNumero}});
    // Enter walks every field, tab after tab, and ends on "Salvar", which the user presses.
    definirRotasEnter(
        app::RotaEmOrdem({EditCodigo, EditReferencia, ComboGrupo,    EditNome,    EditExtendida,
                          EditMemo,   EditUnidade,    EditMinimo,    EditMaximo,  ComboFornecedor,
                          EditCusto,  EditValor,      EditImpFiscal, EditLocacao, EditCor,
                          EditNcm,    EditIpi,        EditGarantia,  EditNumero,  EditValidade},
                         BotaoSalvar));
    carregarListas();
    recarregar();
    // With an empty table FAtual stays empty, and mostrarAtual then disables the editor.
    if (FModelo->rowCount() > 0)
        tornarAtual(FModelo->linha(0));
    mostrarAtual(false);
}

TFormProd::~TFormProd()
{
    // The flag goes up first, so focus events raised while the screen is torn down do not run the
    // code or date checks in eventFilter.
    FFechando = true;
    FLogon->FecharConsultas();
}

void TFormProd::montarTela()
{
    auto *l = new QVBoxLayout(corpo());
    l->setContentsMargins(12, 12, 12, 8);
    auto *divisor = new QSplitter(Qt::Horizontal, corpo());
    l->addWidget(divisor, 1);

    auto *lista = new QFrame(divisor);
    lista->setObjectName(QStringLiteral("painelLista"));
    auto *ll = new QVBoxLayout(lista);
    auto *titulo = new QLabel(QStringLiteral("Produtos cadastrados"), lista);
    titulo->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 11pt;"));
    ll->addWidget(titulo);
    auto *nav = new QHBoxLayout;
    BotaoPesquisar = new QPushButton(QStringLiteral("Pesquisar por nome"), lista);
    auto *anterior = new QPushButton(QStringLiteral("◀"), lista);
    auto *proximo = new QPushButton(QStringLiteral("▶"), lista);
    // Buttons take no focus from a click: pressing "Novo" with the code field empty must not
    // count as leaving that field, which closes the screen.
    for (QPushButton *b : {BotaoPesquisar, anterior, proximo}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
    }
    nav->addWidget(BotaoPesquisar, 1);
    nav->addWidget(anterior);
    nav->addWidget(proximo);
    ll->addLayout(nav);
    FModelo = new app::ModeloLinhas({{QStringLiteral("CODIGO"), QStringLiteral("CÓD.")},
                                     {QStringLiteral("NOME"), QStringLiteral("PRODUTO")}},
                                    this);
    Grade = new QTableView(lista);
    Grade->setModel(FModelo);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->verticalHeader()->hide();
    Grade->verticalHeader()->setDefaultSectionSize(24);
    Grade->horizontalHeader()->setStretchLastSection(true);
    ll->addWidget(Grade, 1);
    RotuloTotal = new QLabel(QStringLiteral("Nenhum produto carregado."), lista);
    ll->addWidget(RotuloTotal);
    // The arrows only move the grid's current row; loading the product, and saving pending edits,
    // happen in aoMudarLinha through the row-change signal.
    connect(anterior, &QPushButton::clicked, this, [this] {
        if (Grade->currentIndex().row() > 0)
            Grade->setCurrentIndex(FModelo->index(Grade->currentIndex().row() - 1, 0));
    });
    connect(proximo, &QPushButton::clicked, this, [this] {
        if (Grade->currentIndex().row() + 1 < FModelo->rowCount())
            Grade->setCurrentIndex(FModelo->index(Grade->currentIndex().row() + 1, 0));
    });

    auto *editor = new QFrame(divisor);
    editor->setObjectName(QStringLiteral("painelEditor"));
    auto *el = new QVBoxLayout(editor);
    auto *barra = new QHBoxLayout;
    barra->addStretch(1);
    BotaoNovo = new QPushButton(QStringLiteral("Novo"), editor);
    BotaoNovoManual = new QPushButton(QStringLiteral("Novo manual"), editor);
    BotaoSalvar = new QPushButton(QStringLiteral("Salvar"), editor);
    BotaoExcluir = new QPushButton(QStringLiteral("Excluir"), editor);
    BotaoClonar = new QPushButton(QStringLiteral("Clonar"), editor);
    for (QPushButton *b : {BotaoNovo, BotaoNovoManual, BotaoSalvar, BotaoExcluir, BotaoClonar}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        b->setMinimumHeight(30);
        barra->addWidget(b);
    }
    // Cloning stays off until SairDoCodigo starts a draft; entering the code field, a save or a
    // search turns it off again.
    BotaoClonar->setEnabled(false);
    BotaoClonar->setToolTip(
        QStringLiteral("Esse comando e utilizado para clonar\nos dados de outro registro\n"
                       "evitando a necessidade de redigita-lo"));
    el->addLayout(barra);

    Abas = new QTabWidget(editor);
    auto *principais = new QWidget(Abas);
    auto *f1 = new QFormLayout(principais);
    EditCodigo = campo(principais, 14, true);
    EditCodigo->setToolTip(QStringLiteral(
        "Digitar o codigo do produto e teclar ENTER\npara CADASTRAR novo produto utilize a tecla "
        "novo\n"
        "o sistema criara sequencialmente o proximo codigo\nse nao sabe o codigo do produto "
        "pode-se usar o "
        "botao\nLocalizar, a busca sera feita atraves do nome do produto\nou parte do nome"));
    EditReferencia = campo(principais, 15, true);
    ComboGrupo = new QComboBox(principais);
    EditNome = campo(principais, 40, true);
    EditExtendida = campo(principais, 80, false);
    EditMemo = campo(principais, 60, true);
    f1->addRow(QStringLiteral("Código *"), EditCodigo);
    f1->addRow(QStringLiteral("Referência"), EditReferencia);
    f1->addRow(QStringLiteral("Grupo / família"), ComboGrupo);
    f1->addRow(QStringLiteral("Produto *"), EditNome);
    f1->addRow(QStringLiteral("Descrição estendida"), EditExtendida);
    f1->addRow(QStringLiteral("Observação"), EditMemo);
    Abas->addTab(principais, QStringLiteral("Dados principais"));

    auto *estoque = new QWidget(Abas);
    auto *f2 = new QFormLayout(estoque);
    EditUnidade = campo(estoque, 2, true);
    EditMinimo = campoNumero(estoque);
    EditMinimo->setToolTip(
        QStringLiteral("Informar a quantidade minima que\ndeve haver no estoque deste produto\n"
                       "informacao necessaria para que o sistema \npossa atraves de relatorio "
                       "solicitar reposicao"));
    EditMaximo = campoNumero(estoque);
    ComboFornecedor = new QComboBox(estoque);
    EditCusto = campoNumero(estoque);
    EditValor = campoNumero(estoque);
    EditImpFiscal = campo(estoque, 4, false);
    EditLocacao = campo(estoque, 5, true);
    EditLocacao->setToolTip(QStringLiteral("Informe aqui a localizacao\ndo produto no seu estoque\n"
                                           "Ex: A-001 (Estante A Prateleira 001)"));
    f2->addRow(QStringLiteral("Unidade"), EditUnidade);
    f2->addRow(QStringLiteral("Est. mín."), EditMinimo);
    f2->addRow(QStringLiteral("Est. máx."), EditMaximo);
    f2->addRow(QStringLiteral("Fornecedor"), ComboFornecedor);
    f2->addRow(QStringLiteral("Custo"), EditCusto);
    f2->addRow(QStringLiteral("Venda"), EditValor);
    f2->addRow(QStringLiteral("ICMS fiscal"), EditImpFiscal);
    f2->addRow(QStringLiteral("Localização"), EditLocacao);
    auto *cabecalhoSaldo = new QLabel(QStringLiteral("Estoque disponível neste produto"), estoque);
    cabecalhoSaldo->setStyleSheet(QStringLiteral("font-weight: 600;"));
    RotuloSaldo = new QLabel(QStringLiteral("0"), estoque);
    RotuloSaldo->setStyleSheet(
        QStringLiteral("font-size: 26pt; font-weight: 700; color: #2b2e34;"));
    f2->addRow(cabecalhoSaldo);
    f2->addRow(RotuloSaldo);
    Abas->addTab(estoque, QStringLiteral("Estoque e preços"));

    auto *detalhes = new QWidget(Abas);
    auto *g3 = new QGridLayout(detalhes);
    auto *f3 = new QFormLayout;
    EditCor = campo(detalhes, 10, true);
    EditNcm = campo(detalhes, 10, false);
    EditIpi = campoNumero(detalhes);
    EditGarantia = campo(detalhes, 15, true);
    EditNumero = campo(detalhes, 5, true);
    EditValidade = campo(detalhes, 10, false);
    EditValidade->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    f3->addRow(QStringLiteral("Cor"), EditCor);
    f3->addRow(QStringLiteral("NCM"), EditNcm);
    f3->addRow(QStringLiteral("IPI %"), EditIpi);
    f3->addRow(QStringLiteral("Garantia"), EditGarantia);
    f3->addRow(QStringLiteral("Número / tamanho"), EditNumero);
    f3->addRow(QStringLiteral("Validade"), EditValidade);
    g3->addLayout(f3, 0, 0);
    Foto = new QLabel(detalhes);
    Foto->setFixedSize(268, 198);
    Foto->setAlignment(Qt::AlignCenter);
    Foto->setStyleSheet(QStringLiteral("background: white; border: 1px solid #c8ccd2;"));
    BotaoFoto = new QPushButton(QStringLiteral("Selecionar foto"), detalhes);
    BotaoFoto->setAutoDefault(false);
    BotaoFoto->setFocusPolicy(Qt::TabFocus);
    g3->addWidget(Foto, 0, 1, Qt::AlignTop);
    g3->addWidget(BotaoFoto, 1, 1);
    g3->setRowStretch(2, 1);
    Abas->addTab(detalhes, QStringLiteral("Detalhes e foto"));
    el->addWidget(Abas, 1);

    auto *rodape = new QHBoxLayout;
    auto *medio = new QLabel(QStringLiteral("CUSTO MÉDIO"), editor);
    RotuloMedio = new QLabel(QStringLiteral("0"), editor);
    auto *margem = new QLabel(QStringLiteral("MARGEM"), editor);
    RotuloMargem = new QLabel(MargemProduto(0, 0), editor);
    for (QLabel *r : {medio, margem})
        r->setStyleSheet(QStringLiteral("color: #5e626b; font-weight: 600;"));
    for (QLabel *r : {RotuloMedio, RotuloMargem})
        r->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: 700;"));
    rodape->addWidget(medio);
    rodape->addWidget(RotuloMedio);
    rodape->addSpacing(24);
    rodape->addWidget(margem);
    rodape->addWidget(RotuloMargem);
    rodape->addStretch(1);
    el->addLayout(rodape);
    divisor->addWidget(lista);
    divisor->addWidget(editor);
    divisor->setSizes({330, 770});

    // Only the code and date fields are filtered; eventFilter acts on their focus changes.
    EditCodigo->installEventFilter(this);
    EditValidade->installEventFilter(this);
    connect(BotaoNovo, &QPushButton::clicked, this, &TFormProd::Novo);
    connect(BotaoNovoManual, &QPushButton::clicked, this, &TFormProd::NovoManual);
    connect(BotaoSalvar, &QPushButton::clicked, this, &TFormProd::Salvar);
    connect(BotaoExcluir, &QPushButton::clicked, this, &TFormProd::Excluir);
    connect(BotaoClonar, &QPushButton::clicked, this, &TFormProd::Clonar);
    connect(BotaoPesquisar, &QPushButton::clicked, this, &TFormProd::PesquisarPorNome);
    connect(BotaoFoto, &QPushButton::clicked, this, &TFormProd::SelecionarFoto);
    connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFormProd::aoMudarLinha);

    // textEdited fires only for typing, not for setText, and FAlterado is not cleared by this
    // expression once set. The code field is not in the list: typing a code is not an edit.
    for (QLineEdit *e : {EditReferencia, EditNome, EditExtendida, EditMemo, EditUnidade, EditMinimo,
                         EditMaximo, EditCusto, EditValor, EditImpFiscal, EditLocacao, EditCor,
                         EditNcm, EditIpi, EditGarantia, EditNumero, EditValidade})
        connect(e, &QLineEdit::textEdited, this, [this] { FAlterado = !FCarregando || FAlterado; });
    // activated fires only for a choice made by the user, not for the setCurrentIndex calls in
    // escolher.
    for (QComboBox *c : {ComboGrupo, ComboFornecedor})
        connect(c, &QComboBox::activated, this, [this] { FAlterado = true; });
}

void TFormProd::carregarListas()
{
    // The leading entry has invalid data, which camposEditados turns into a NULL of the column's
    // type.
    ComboGrupo->clear();
    ComboGrupo->addItem(QString(), QVariant());
    for (const OpcaoProduto &g : GruposDoProduto(*FLogon))
        ComboGrupo->addItem(g.Nome, g.Codigo);
    ComboFornecedor->clear();
    ComboFornecedor->addItem(QString(), QVariant());
    for (const OpcaoProduto &f : FornecedoresDoProduto(*FLogon))
        ComboFornecedor->addItem(f.Nome, f.Codigo);
}

void TFormProd::recarregar()
{
    // The footer shows the table's total count, not the number of rows loaded in the list.
    FModelo->definirLinhas(ListarProdutos(*FLogon));
    RotuloTotal->setText(QStringLiteral("Prod Cadastrado.:") +
                         app::FormatarMascara(TotalProdutos(*FLogon), QStringLiteral("#000")));
}

// FCarregando is up while the grid moves to the record's row, so aoMudarLinha ignores the move it
// causes itself. FAlterado is cleared because the fields now match the record.
void TFormProd::tornarAtual(const QSqlRecord &r)
{
    FAtual = r;
    // A draft with ID 0 is found in no row, so the grid keeps its place.
    const int linha = FModelo->procurar(QStringLiteral("ID"), r.value(QStringLiteral("ID")));
    FCarregando = true;
    if (linha >= 0 && Grade->currentIndex().row() != linha)
        Grade->setCurrentIndex(FModelo->index(linha, 0));
    preencherCampos(r);
    FCarregando = false;
    FAlterado = false;
}

void TFormProd::preencherCampos(const QSqlRecord &r)
{
    const auto texto = [&r](const char *c) {
        return r.value(QLatin1String(c)).toString().trimmed();
    };
    EditReferencia->setText(texto("REFERENCIA"));
    escolher(ComboGrupo, r.value(QStringLiteral("CLASSE")));
    EditNome->setText(texto("NOME"));
    EditExtendida->setText(texto("EXTENDIDA"));
    EditMemo->setText(texto("MEMO"));
    EditUnidade->setText(texto("UNIDADE"));
    EditMinimo->setText(textoNumero(r.value(QStringLiteral("MINIMO")), QString()));
    EditMaximo->setText(textoNumero(r.value(QStringLiteral("MAXIMO")), QString()));
    const QVariant fornecedor = r.value(QStringLiteral("FORNECEDOR"));
    // The supplier is converted to an int before it is matched, while the group code is matched as
    // stored.
    escolher(ComboFornecedor, fornecedor.isNull() ? QVariant() : QVariant(fornecedor.toInt()));
    EditCusto->setText(textoNumero(r.value(QStringLiteral("CUSTO")), QStringLiteral("0.00")));
    EditValor->setText(textoNumero(r.value(QStringLiteral("VALOR")), QStringLiteral("0.00")));
    EditImpFiscal->setText(texto("IMPFISCAL"));
    EditLocacao->setText(texto("LOCACAO"));
    EditCor->setText(texto("COR"));
    EditNcm->setText(texto("NCM"));
    EditIpi->setText(textoNumero(r.value(QStringLiteral("IPI")), QString()));
    EditGarantia->setText(texto("GARANTIA"));
    EditNumero->setText(texto("NUMERO"));
    // A null or invalid date shows as an empty field rather than as a default date.
    const QDate validade = r.value(QStringLiteral("VALIDADE")).toDate();
    EditValidade->setText(validade.isValid() ? validade.toString(QStringLiteral("dd/MM/yyyy"))
                                             : QString());
    // What the fields show now is what is stored; only what the user changes is written.
    FCarregado.clear();
    // The snapshot holds each field's text and each combo's index as text; mudou compares against
    // it.
    for (QLineEdit *e : camposDeTexto())
        FCarregado.insert(e, e->text());
    for (QComboBox *c : {ComboGrupo, ComboFornecedor})
        FCarregado.insert(c, QString::number(c->currentIndex()));
}

QList<QLineEdit *> TFormProd::camposDeTexto() const
{
    return {EditReferencia, EditNome,  EditExtendida, EditMemo,      EditUnidade, EditMinimo,
            EditMaximo,     EditCusto, EditValor,     EditImpFiscal, EditLocacao, EditCor,
            EditNcm,        EditIpi,   EditGarantia,  EditNumero,    EditValidade};
}

// A combo is compared by its index and a line edit by its text. A field missing from the snapshot
// compares against an empty string, so it counts as changed once it holds text.
bool TFormProd::mudou(const QObject *campo) const
{
    const QString agora =
        qobject_cast<const QComboBox *>(campo)
            ? QString::number(static_cast<const QComboBox *>(campo)->currentIndex())
            : static_cast<const QLineEdit *>(campo)->text();
    return FCarregado.value(campo) != agora;
}

QVariantMap TFormProd::camposEditados() const
{
    // Fields the user left alone are not written: a cost of 0,0049 shown as "0,00" keeps its
    // decimals, and a group code the list does not hold stays as stored.
    QVariantMap c;
    // A product not yet written takes every field.
    const bool novo = rascunho();
    // `novo` is computed once, so all fields of a draft are written, even those left empty.
    const auto alterado = [&](const QObject *campo) { return novo || mudou(campo); };
    const auto texto = [&](const char *coluna, const QLineEdit *e, bool maiusculas) {
        if (alterado(e))
            c.insert(QLatin1String(coluna), textoOuNulo(e, maiusculas));
    };
    const auto numero = [&](const char *coluna, const QLineEdit *e) {
        if (alterado(e))
            c.insert(QLatin1String(coluna), numeroDe(e));
    };
    // The blank entry writes a NULL of the column's type: a null string for CLASSE and a null int
    // for FORNECEDOR.
    const auto lista = [&](const char *coluna, const QComboBox *combo, QMetaType::Type tipo) {
        if (alterado(combo))
            c.insert(QLatin1String(coluna), combo->currentData().isValid()
                                                ? combo->currentData()
                                                : QVariant(QMetaType(tipo)));
    };
    texto("REFERENCIA", EditReferencia, true);
    lista("CLASSE", ComboGrupo, QMetaType::QString);
    texto("NOME", EditNome, true);
    texto("EXTENDIDA", EditExtendida, false);
    texto("MEMO", EditMemo, true);
    texto("UNIDADE", EditUnidade, true);
    numero("MINIMO", EditMinimo);
    numero("MAXIMO", EditMaximo);
    lista("FORNECEDOR", ComboFornecedor, QMetaType::Int);
    numero("CUSTO", EditCusto);
    numero("VALOR", EditValor);
    texto("IMPFISCAL", EditImpFiscal, false);
    texto("LOCACAO", EditLocacao, true);
    texto("COR", EditCor, true);
    texto("NCM", EditNcm, false);
    numero("IPI", EditIpi);
    texto("GARANTIA", EditGarantia, true);
    texto("NUMERO", EditNumero, true);
    // An unreadable or invalid date is written as a null date; conferirValidade runs before
    // escrever in both save paths.
    if (alterado(EditValidade)) {
        const auto validade = app::LerData(EditValidade->text());
        c.insert(QStringLiteral("VALIDADE"), validade && validade->isValid()
                                                 ? QVariant(*validade)
                                                 : QVariant(QMetaType(QMetaType::QDate)));
    }
    return c;
}

bool TFormProd::conferirValidade()
{
    // The counter lets a check that is already queued from eventFilter see that a check ran in the
    // meantime.
    ++FConferencias;
    return app::ConferirData(EditValidade, QStringLiteral("Validade"));
}

bool TFormProd::conferirNome()
{
    // Only the name goes through ProblemaProduto; an empty answer means the name is accepted.
    const QString problema = ProblemaProduto({{QStringLiteral("NOME"), EditNome->text()}});
    if (problema.isEmpty())
        return true;
    app::MostrarMensagem(QStringLiteral("Atenção"), problema, QStringLiteral("1"));
    app::MostrarCampo(EditNome);
    return false;
}

// A draft exists only while FAtual holds a record with ID 0; no product at all is not a draft.
bool TFormProd::rascunho() const
{
    return FAtual && FAtual->value(QStringLiteral("ID")).toInt() == 0;
}

// A draft is created from its code and answers the new ID. A stored product is updated in place
// and keeps its ID.
int TFormProd::escrever()
{
    const QVariantMap campos = camposEditados();
    if (rascunho())
        return CriarProduto(*FLogon, FAtual->value(QStringLiteral("CODIGO")).toString().trimmed(),
                            campos);
    const int id = FAtual->value(QStringLiteral("ID")).toInt();
    SalvarProduto(*FLogon, id, campos);
    return id;
}

// With no product there is nothing to save, so this succeeds. On a failed check or a failed write
// it returns false and FAlterado stays set, so the edits are still pending.
bool TFormProd::gravarPendente(bool avisar)
{
    if (!FAtual)
        return true;
    // An impossible date or a missing name is refused before anything is written.
    if (!conferirValidade() || !conferirNome())
        return false;
    try {
        // Storing the new ID turns a draft into a stored product, so the next write updates it
        // instead of creating another row.
        FAtual->setValue(QStringLiteral("ID"), escrever());
    } catch (const data::ErroDados &e) {
        if (avisar)
            app::MostrarMensagem(QStringLiteral("Atenção"),
                                 QStringLiteral("Nao foi possivel salvar o produto: ") +
                                     e.mensagem(),
                                 QStringLiteral("1"));
        return false;
    }
    FAlterado = false;
    return true;
}

void TFormProd::aoMudarLinha()
{
    // Moves the screen makes itself, through tornarAtual or selecionarAtual, are ignored here.
    if (FCarregando)
        return;
    const QModelIndex i = Grade->currentIndex();
    if (!i.isValid())
        return;
    // The chosen row is copied before anything is written, because the deferred reload below may
    // replace the list's rows.
    const QSqlRecord escolhida = FModelo->linha(i.row());
    // Moving to another product writes what was typed, as the list's data set did.
    if (FAlterado) {
        if (!gravarPendente(true)) {
            // Nothing written, nothing lost: the list goes back to the product being edited.
            selecionarAtual();
            return;
        }
        // The list shows what was just written once the move is over.
        QTimer::singleShot(0, this, [this] {
            recarregar();
            selecionarAtual();
        });
    }
    // The row as stored now, not as the list read it.
    std::optional<QSqlRecord> r;
    try {
        r = ProdutoPorId(*FLogon, escolhida.value(QStringLiteral("ID")).toInt());
    } catch (const data::ErroDados &) {
        r.reset();
    }
    tornarAtual(r ? *r : escolhida);
    mostrarAtual(false);
}

void TFormProd::selecionarAtual()
{
    if (!FAtual)
        return;
    // FCarregando is raised so that moving the grid back does not re-enter aoMudarLinha and load
    // the row being left.
    const int linha = FModelo->procurar(QStringLiteral("ID"), FAtual->value(QStringLiteral("ID")));
    FCarregando = true;
    if (linha >= 0)
        Grade->setCurrentIndex(FModelo->index(linha, 0));
    FCarregando = false;
}

// Without a record, both labels show zero. A draft has no MEDIO, VALOR or CUSTO columns; these
// read as invalid values, which become 0 here.
void TFormProd::mostrarCustos(const QSqlRecord *r)
{
    if (!r) {
        RotuloMedio->setText(QStringLiteral("0"));
        RotuloMargem->setText(MargemProduto(0, 0));
        return;
    }
    RotuloMedio->setText(app::FormatarMascara(r->value(QStringLiteral("MEDIO")).toDouble(),
                                              QStringLiteral("##0.00")));
    RotuloMargem->setText(MargemProduto(r->value(QStringLiteral("VALOR")).toDouble(),
                                        r->value(QStringLiteral("CUSTO")).toDouble()));
}

// The photo of code "123" is "123.jpg" in the images folder.
QString TFormProd::caminhoFoto(const QString &codigo) const
{
    return platform::caminho(platform::Arquivo::PastaImagens) + QLatin1Char('/') + codigo +
           QStringLiteral(".jpg");
}

// The editor is enabled only while a product is current. The code field is written back in its
// normalised form, and the photo and the stock balance follow from that code.
void TFormProd::mostrarAtual(bool focarReferencia)
{
    // Without a product there is nothing to edit: typing there would be lost.
    for (QLineEdit *e : camposDeTexto())
        e->setEnabled(FAtual.has_value());
    for (QWidget *w : {static_cast<QWidget *>(ComboGrupo), static_cast<QWidget *>(ComboFornecedor),
                       static_cast<QWidget *>(BotaoFoto)})
        w->setEnabled(FAtual.has_value());
    if (!FAtual) {
        EditCodigo->clear();
        mostrarCustos(nullptr);
    } else {
        EditCodigo->setText(FAtual->value(QStringLiteral("CODIGO")).toString().trimmed());
        mostrarCustos(&*FAtual);
    }
    Foto->clear();
    const QString codigo = data::NormalizarCodigoProduto(EditCodigo->text());
    EditCodigo->setText(codigo);
    if (!codigo.isEmpty()) {
        QImageReader leitor(caminhoFoto(codigo));
        const QImage foto = leitor.read();
        // A missing or unreadable file leaves the photo area empty, without any message.
        if (!foto.isNull())
            Foto->setPixmap(QPixmap::fromImage(foto));
    }
    double saldo = 0.0;
    try {
        // With no code, or when the balance query fails, the balance shows as 0 instead of an
        // error.
        saldo = codigo.isEmpty() ? 0.0 : SaldoProduto(*FLogon, codigo);
    } catch (const data::ErroDados &) {
        saldo = 0.0;
    }
    RotuloSaldo->setText(app::FormatarMascara(saldo, QStringLiteral("0.0##")));
    if (focarReferencia)
        EditReferencia->setFocus();
}

void TFormProd::showEvent(QShowEvent *evento)
{
    app::TelaBase::showEvent(evento);
    // A shown product is edited from its reference; without products the code comes first.
    FSaindoDoCodigo = true;
    if (FAtual)
        EditReferencia->setFocus();
    else
        EditCodigo->setFocus();
    FSaindoDoCodigo = false;
}

bool TFormProd::eventFilter(QObject *objeto, QEvent *evento)
{
    // The date is checked on focus out, but not while the screen is closing.
    if (objeto == EditValidade && evento->type() == QEvent::FocusOut && !FFechando) {
        const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
        // Checked once the move is over; a save or a list move that checks it meanwhile has
        // already told the user.
        const int conferencias = FConferencias;
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, [this, conferencias] {
                if (conferencias == FConferencias && !FFechando)
                    conferirValidade();
            });
    }
    // Entering the code field refreshes the total, and leaving it settles the code.
    if (objeto == EditCodigo && !FFechando) {
        if (evento->type() == QEvent::FocusIn)
            EntrarNoCodigo();
        else if (evento->type() == QEvent::FocusOut && !FSaindoDoCodigo) {
            // A box opening over the screen is not the user leaving the field.
            const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
                SairDoCodigo();
        }
    }
    return app::TelaBase::eventFilter(objeto, evento);
}

// The total is read again from the table, so it counts products other users added since the last
// reload.
void TFormProd::EntrarNoCodigo()
{
    RotuloTotal->setText(QStringLiteral("Prod Cadastrado.:") +
                         app::FormatarMascara(TotalProdutos(*FLogon), QStringLiteral("#000")));
    BotaoClonar->setEnabled(false);
}

void TFormProd::SairDoCodigo()
{
    // Dialogs opened below move the focus and raise focus-out again; this flag stops that from
    // re-entering, and the scope guard lowers it on every return.
    if (FSaindoDoCodigo)
        return;
    FSaindoDoCodigo = true;
    const auto liberar = qScopeGuard([this] { FSaindoDoCodigo = false; });

    const QString digitado = EditCodigo->text().trimmed();
    // An empty code closes the screen. With pending edits the user is asked first, and a refusal
    // puts the current product's code back in the field.
    if (digitado.isEmpty()) {
        if (FAlterado && !app::DescartarAlteracoes(windowTitle())) {
            EditCodigo->setText(codigoAtual());
            return;
        }
        // FFechando goes up before closing, so focus events raised while the dialog goes away are
        // ignored.
        FFechando = true;
        QDialog::reject();
        return;
    }
    const QString codigo = data::NormalizarCodigoProduto(digitado);
    EditCodigo->setText(codigo);
    // FCriadoAgora is set only when a draft is started below, so it is cleared on every other
    // path.
    FCriadoAgora = false;
    try {
        // Leaving the field with the same code only refreshes what is shown.
        if (FAtual && FAtual->value(QStringLiteral("CODIGO")).toString().trimmed() == codigo) {
            mostrarAtual();
            return;
        }
        // The whole table is searched, not only the loaded list: an existing code is never
        // offered for creation again.
        const int linha = FModelo->procurar(QStringLiteral("CODIGO"), codigo);
        std::optional<QSqlRecord> achado;
        if (linha >= 0)
            achado = FModelo->linha(linha);
        else
            achado = ProdutoPorCodigo(*FLogon, codigo);
        if (achado) {
            // Pending edits of the product being left are written before switching. If writing
            // fails, its code goes back in the field and the screen stays on it.
            if (FAlterado && !gravarPendente(true)) {
                EditCodigo->setText(codigoAtual());
                return;
            }
            tornarAtual(*achado);
            mostrarCustos(&*achado);
        } else if (app::MostrarMensagem(QStringLiteral("Atenção"),
                                        QStringLiteral("Produto nao Localizado, Cadastra?"),
                                        QStringLiteral("2")) == QLatin1String("S")) {
            if (FAlterado && !gravarPendente(true)) {
                EditCodigo->setText(codigoAtual());
                return;
            }
            // FCriadoAgora tells Salvar to offer the initial stock entry once the draft has been
            // written.
            FCriadoAgora = true;
            tornarAtual(produtoNovo(codigo));
            BotaoClonar->setEnabled(true);
        }
        // After a refusal of "Cadastra?" this also puts the current product's code back in the
        // field, since mostrarAtual rewrites it from FAtual.
        mostrarAtual();
    } catch (const data::ErroDados &e) {
        Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), e.mensagem());
    }
}

QString TFormProd::codigoAtual() const
{
    // The code is normalised the same way as typed codes, so the comparison in assentarCodigo
    // matches equal codes written differently.
    return FAtual
               ? data::NormalizarCodigoProduto(FAtual->value(QStringLiteral("CODIGO")).toString())
               : QString();
}

void TFormProd::assentarCodigo()
{
    // The buttons take no focus, so a code typed and not yet left is settled as leaving the
    // field would settle it.
    const QString codigo = data::NormalizarCodigoProduto(EditCodigo->text());
    // A blank field, or the current product's own code, needs no settling.
    if (!codigo.isEmpty() && codigo != codigoAtual())
        SairDoCodigo();
}

bool TFormProd::tratarTecla(QWidget *origem, QKeyEvent *tecla)
{
    if (tecla->key() == Qt::Key_S && (tecla->modifiers() & Qt::ControlModifier)) {
        // The field being left settles first, as a click on "Salvar" would have it.
        Salvar();
        return true;
    }
    return app::TelaBase::tratarTecla(origem, tecla);
}

// Closing is allowed when nothing is pending, or when the user agrees to discard the pending
// edits.
bool TFormProd::podeFechar()
{
    return !FAlterado || app::DescartarAlteracoes(windowTitle());
}

void TFormProd::Novo()
{
    if (FAlterado && !app::DescartarAlteracoes(windowTitle()))
        return;
    FAlterado = false;
    // The code is on the first tab, whichever tab was open.
    Abas->setCurrentIndex(0);
    RotuloMedio->clear();
    // The last list row is made current first, so a proposal the user declines leaves that product
    // on screen.
    if (FModelo->rowCount() > 0)
        tornarAtual(FModelo->linha(FModelo->rowCount() - 1));
    const auto proximo = ProximoCodigoProduto(*FLogon);
    // Without a numeric proposal the field is left empty for the user to type a code.
    if (!proximo) {
        app::MostrarMensagem(QStringLiteral("Atenção"),
                             QStringLiteral("|       Ultimo codigo não numerico...        |"),
                             QStringLiteral("1"));
        EditCodigo->clear();
        EditCodigo->setFocus();
        return;
    }
    EditCodigo->setText(QString::number(*proximo));
    EditCodigo->setFocus();
    // The proposal is left at once: normalised, not found, offered for creation.
    SairDoCodigo();
}

// Like Novo, but without proposing a code. FSaindoDoCodigo is up while the empty field takes
// focus, so no focus-out of the code field in between counts as leaving it empty, which would
// close the screen.
void TFormProd::NovoManual()
{
    if (FAlterado && !app::DescartarAlteracoes(windowTitle()))
        return;
    FAlterado = false;
    Abas->setCurrentIndex(0);
    RotuloMedio->clear();
    if (FModelo->rowCount() > 0)
        tornarAtual(FModelo->linha(FModelo->rowCount() - 1));
    FSaindoDoCodigo = true;
    EditCodigo->clear();
    EditCodigo->setFocus();
    FSaindoDoCodigo = false;
}

void TFormProd::Salvar()
{
    const QString codigo = data::NormalizarCodigoProduto(EditCodigo->text());
    // The check uses the normalised code; a field that normalises to empty stops here before
    // anything else runs.
    if (codigo.isEmpty()) {
        app::MostrarMensagem(QStringLiteral("Atenção"),
                             QStringLiteral("|      Falta informar o codigo do produto.        |"),
                             QStringLiteral("1"));
        return;
    }
    assentarCodigo();
    // assentarCodigo may have switched products or started a draft; the checks run on whatever is
    // current after it.
    if (!FAtual || !conferirValidade() || !conferirNome())
        return;
    // The edits and their audit row are written together.
    int id = 0;
    try {
        data::ExecutarEmTransacao(*FLogon, [&] {
            id = escrever();
            FLogon->RegistrarLog(QStringLiteral("Alt/Cad Produto"));
        });
    } catch (const data::ErroDados &e) {
        app::MostrarMensagem(QStringLiteral("Atenção"),
                             QStringLiteral("Nao foi possivel salvar o produto: ") + e.mensagem(),
                             QStringLiteral("1"));
        return;
    }
    FAtual->setValue(QStringLiteral("ID"), id);
    FAlterado = false;
    BotaoClonar->setEnabled(false);
    // The hook gets the code through the session's CodigoSelecionado, which is set just before the
    // call.
    const auto estoqueInicial = [this, &codigo] {
        if (!FGanchos.AbrirEstoqueInicial)
            return;
        data::Sessao().CodigoSelecionado = codigo;
        FGanchos.AbrirEstoqueInicial(*FLogon, this);
    };
    if (FCriadoAgora)
        estoqueInicial();
    else
        EditCodigo->setFocus();
    try {
        // A product whose code has no ledger rows also gets the initial stock hook.
        if (LancamentosDoProduto(*FLogon, codigo) == 0)
            estoqueInicial();
        FCriadoAgora = false;
        // The list is reloaded and the row read again by code, so the editor shows the stored
        // values, including a draft's new ID and its average cost.
        recarregar();
        if (const auto r = ProdutoPorCodigo(*FLogon, codigo))
            tornarAtual(*r);
        mostrarAtual(false);
    } catch (const data::ErroDados &e) {
        Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), e.mensagem());
    }
}

void TFormProd::Excluir()
{
    assentarCodigo();
    if (rascunho()) {
        // Nothing was written: the typed product is dropped, and the ledger rows that may carry
        // its code (another product's, deleted long ago) stay where they are.
        if (app::MostrarMensagem(QStringLiteral("Excluir"),
                                 QStringLiteral("Deseja Excluir Este Registro ?"),
                                 QStringLiteral("2")) == QLatin1String("S")) {
            FAtual.reset();
            FCriadoAgora = false;
            // The grid's current row, or row 0 when there is none, becomes current again after the
            // draft is dropped.
            if (FModelo->rowCount() > 0)
                tornarAtual(FModelo->linha(qMax(0, Grade->currentIndex().row())));
        }
    } else if (FAtual && app::MostrarMensagem(QStringLiteral("Excluir"),
                                              QStringLiteral("Deseja Excluir Este Registro ?"),
                                              QStringLiteral("2")) == QLatin1String("S")) {
        try {
            // The position is taken before deleting and clamped afterwards: deleting row 9 of 10
            // leaves 9 rows, and row qMin(9, 8) = 8 becomes current.
            const int linha = qMax(0, Grade->currentIndex().row());
            ExcluirProduto(*FLogon, FAtual->value(QStringLiteral("ID")).toInt(),
                           FAtual->value(QStringLiteral("CODIGO")).toString().trimmed());
            FAtual.reset();
            recarregar();
            if (FModelo->rowCount() > 0)
                tornarAtual(FModelo->linha(qMin(linha, FModelo->rowCount() - 1)));
        } catch (const data::ErroDados &e) {
            Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), e.mensagem());
        }
    }
    mostrarAtual(false);
    // Focus returns to the code field without that move counting as leaving the field empty.
    FSaindoDoCodigo = true;
    EditCodigo->setFocus();
    FSaindoDoCodigo = false;
}

void TFormProd::PesquisarPorNome()
{
    // After any discard, the fields are refilled from FAtual below, even when nothing is chosen,
    // so the unsaved typing is replaced by the stored values.
    if (FAlterado && !app::DescartarAlteracoes(windowTitle()))
        return;
    FAlterado = false;
    BotaoClonar->setEnabled(false);
    // The finder is opened without kits; an empty answer keeps the current product.
    const QString codigo = TFormLcPro::Escolher(*FLogon, this);
    if (!codigo.isEmpty()) {
        // The loaded list is tried first, and the table only when the code is not in it.
        const int linha = FModelo->procurar(QStringLiteral("CODIGO"), codigo);
        if (linha >= 0)
            tornarAtual(FModelo->linha(linha));
        else if (const auto r = ProdutoPorCodigo(*FLogon, codigo))
            tornarAtual(*r);
    }
    if (FAtual)
        preencherCampos(*FAtual);
    mostrarAtual(false);
}

void TFormProd::SelecionarFoto()
{
    const QString arquivo = Dialogos::atual().abrirArquivo(
        this, QStringLiteral("Selecionar foto"),
        QStringLiteral("All (*.jpg *.jpeg);;JPEG Image File (*.jpg)"));
    const QString codigo = data::NormalizarCodigoProduto(EditCodigo->text());
    // A photo is stored only under a code, so without a code or a chosen file nothing happens.
    if (arquivo.isEmpty() || codigo.isEmpty())
        return;
    const QString destino = caminhoFoto(codigo);
    const QImage foto = EscalarFotoProduto(QImage(arquivo));
    if (foto.isNull())
        return;
    // The images folder is created when it does not exist yet.
    QDir().mkpath(platform::caminho(platform::Arquivo::PastaImagens));
    // The earlier photo stays until the new one is whole on disk.
    QByteArray jpeg;
    QBuffer memoria(&jpeg);
    memoria.open(QIODevice::WriteOnly);
    QString erro;
    // The image is encoded as JPEG into memory first; GravarArquivo then writes the finished bytes
    // to the destination.
    if (!foto.save(&memoria, "JPG") || !platform::GravarArquivo(destino, jpeg, &erro)) {
        Dialogos::atual().caixa(
            platform::TipoCaixa::Erro, windowTitle(),
            erro.isEmpty() ? QStringLiteral("Não foi possível gravar a foto em ") + destino : erro);
        return;
    }
    Foto->setPixmap(QPixmap::fromImage(foto));
}

void TFormProd::Clonar()
{
    const auto digitado =
        Dialogos::atual().pedirTexto(this, QStringLiteral("Clonar Codigo"),
                                     QStringLiteral("Digiteo Codigo a ser clonado.."), QString());
    if (!digitado || digitado->trimmed().isEmpty() || !FAtual)
        return;
    const QString origem = data::NormalizarCodigoProduto(*digitado);
    try {
        // A draft takes a copy on screen only. A stored product is copied over by ClonarProduto in
        // the database and then read again.
        if (rascunho()) {
            const auto fonte = ProdutoPorCodigo(*FLogon, origem);
            if (!fonte) {
                app::MostrarMensagem(QStringLiteral("Atenção"),
                                     QStringLiteral("Produto ") + origem +
                                         QStringLiteral(" não localizado."),
                                     QStringLiteral("1"));
                return;
            }
            // The copy is shown and written by "Salvar", like everything typed.
            QSqlRecord copia = produtoNovo(FAtual->value(QStringLiteral("CODIGO")).toString());
            for (const QString &coluna : ColunasEditaveisProduto()) {
                copia.append(fonte->field(coluna));
                copia.setValue(coluna, fonte->value(coluna));
            }
            tornarAtual(copia);
            // tornarAtual cleared FAlterado, so it is set again here to make leaving the screen
            // ask before the copy is lost.
            FAlterado = true;
            EditReferencia->setFocus();
            return;
        }
        if (!ClonarProduto(*FLogon, FAtual->value(QStringLiteral("ID")).toInt(), origem)) {
            app::MostrarMensagem(QStringLiteral("Atenção"),
                                 QStringLiteral("Produto ") + origem +
                                     QStringLiteral(" não localizado."),
                                 QStringLiteral("1"));
            return;
        }
        const QString codigo = FAtual->value(QStringLiteral("CODIGO")).toString().trimmed();
        recarregar();
        if (const auto r = ProdutoPorCodigo(*FLogon, codigo))
            tornarAtual(*r);
        mostrarAtual();
    } catch (const data::ErroDados &e) {
        Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), e.mensagem());
    }
}

} // namespace registros
