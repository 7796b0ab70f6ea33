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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace compras {

namespace {

const QString titulo = QStringLiteral("ATENÇÃO");

QString textoNumero(double v)
{
    return app::FormatarMascara(v, QStringLiteral("0.###"));
}

// Unit costs show the four decimals they are kept with.
QString textoCusto(double v)
{
    return app::FormatarMascara(v, QStringLiteral("0.00##"));
}

const char *rotuloDe(CampoItemCompra campo)
{
    switch (campo) {
    case CampoItemCompra::Quantidade:
        return "Quantidade";
    case CampoItemCompra::Custo:
        return "Custo";
    case CampoItemCompra::Icms:
        return "Aliq ICMS";
    case CampoItemCompra::Ipi:
        return "Aliq IPI";
    }
    return "";
}

} // namespace

LeituraCampoCompra LerCampoCompra(CampoItemCompra campo, const QString &texto)
{
    const QString rotulo = QLatin1String(rotuloDe(campo));
    const QString t = texto.trimmed();
    const bool taxa = campo == CampoItemCompra::Icms || campo == CampoItemCompra::Ipi;
    if (t.isEmpty() && taxa)
        return {0.0, {}};
    const auto v = app::LerNumero(t);
    if (!v)
        return {std::nullopt, QStringLiteral("\"%1\" não é um número: \"%2\".").arg(rotulo, t)};
    if (*v < 0 || (!taxa && *v == 0))
        return {std::nullopt,
                QStringLiteral("\"%1\" deve ser %2 (informado: %3).")
                    .arg(rotulo,
                         taxa ? QStringLiteral("zero ou maior") : QStringLiteral("maior que zero"),
                         t)};
    const int casas = campo == CampoItemCompra::Custo ? 4 : 3;
    const int virgula = static_cast<int>(t.indexOf(QLatin1Char(',')));
    if (!taxa && virgula >= 0 && t.size() - virgula - 1 > casas)
        return {std::nullopt, QStringLiteral("\"%1\" aceita no máximo %2 casas decimais "
                                             "(informado: %3).")
                                  .arg(rotulo)
                                  .arg(casas)
                                  .arg(t)};
    return {*v, {}};
}

TFormItemCompra::TFormItemCompra(data::TLogon *logon, QWidget *pai, const QString &tituloTela,
                                 int codigoPedido, const Item &item)
    : app::TelaBase(pai, tituloTela), FLogon(logon), FCodigoPedido(codigoPedido), FItem(item)
{
    data::TLogon::Exigir(FLogon);
    auto *v = new QVBoxLayout(corpo());
    v->setContentsMargins(20, 14, 20, 10);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Produto"), corpo()), 0, 0);
    EditProduto = new QLineEdit(corpo());
    EditProduto->setMaxLength(14);
    app::ForcarMaiusculas(EditProduto);
    BotaoBuscaProduto = new QPushButton(QStringLiteral("..."), corpo());
    BotaoBuscaProduto->setFixedWidth(32);
    BotaoBuscaProduto->setFocusPolicy(Qt::NoFocus);
    auto *produto = new QHBoxLayout;
    produto->addWidget(EditProduto, 1);
    produto->addWidget(BotaoBuscaProduto);
    g->addLayout(produto, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nome do Produto"), corpo()), 0, 2);
    RotuloNome = new QLabel(corpo());
    RotuloNome->setStyleSheet(QStringLiteral("font-weight: 600;"));
    g->addWidget(RotuloNome, 1, 2, 1, 2);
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
    for (QLineEdit *e : {EditProduto, EditQuantidade, EditCusto, EditICMS, EditIPI})
        e->installEventFilter(this);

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
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            if (objeto == EditProduto)
                SairDoProduto();
        }
    }
    return TelaBase::eventFilter(objeto, evento);
}

bool TFormItemCompra::procurarProduto(bool usarCusto)
{
    QString nome;
    double custo = 0;
    const bool achou = data::ProdutoCompraExiste(*FLogon, EditProduto->text(), nome, custo);
    RotuloNome->setText(nome);
    RotuloCustoAnterior->setText(app::FormatarMascara(custo, QStringLiteral("0.00")));
    if (achou && usarCusto)
        EditCusto->setText(textoCusto(custo));
    return achou;
}

void TFormItemCompra::SairDoProduto()
{
    if (FTratando)
        return;
    FTratando = true;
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
    if (codigo.isEmpty())
        return;
    FTratando = true;
    EditProduto->setText(data::NormalizarCodigoProduto(codigo));
    FTratando = false;
    if (!procurarProduto(true))
        app::MostrarMensagem(titulo, QStringLiteral("        Produto Nao Localizado          "),
                             QStringLiteral("1"));
    EditQuantidade->setFocus();
}

std::optional<double> TFormItemCompra::lerCampo(QLineEdit *campo)
{
    const CampoItemCompra qual = campo == EditQuantidade ? CampoItemCompra::Quantidade
                                 : campo == EditCusto    ? CampoItemCompra::Custo
                                 : campo == EditICMS     ? CampoItemCompra::Icms
                                                         : CampoItemCompra::Ipi;
    const LeituraCampoCompra lido = LerCampoCompra(qual, campo->text());
    if (!lido.valor) {
        app::MostrarMensagem(titulo, lido.recusa, QStringLiteral("1"));
        campo->setFocus();
        campo->selectAll();
    }
    return lido.valor;
}

bool TFormItemCompra::tratarTecla(QWidget *origem, QKeyEvent *tecla)
{
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (!enter || (tecla->modifiers() & Qt::ControlModifier))
        return TelaBase::tratarTecla(origem, tecla);
    const QList<QLineEdit *> rota{EditProduto, EditQuantidade, EditCusto, EditICMS, EditIPI};
    const qsizetype i = rota.indexOf(qobject_cast<QLineEdit *>(origem));
    if (i < 0)
        return TelaBase::tratarTecla(origem, tecla);
    if (origem == EditProduto) {
        // Leaving the product looks it up; an unknown code keeps the focus there.
        SairDoProduto();
        if (RotuloNome->text().isEmpty())
            return true;
    } else if (!lerCampo(rota[i])) {
        return true;
    }
    if (i + 1 < rota.size()) {
        rota[i + 1]->setFocus();
        rota[i + 1]->selectAll();
    } else {
        BotaoConfirmar->setFocus();
    }
    return true;
}

void TFormItemCompra::Confirmar()
{
    FTratando = true;
    const auto liberar = qScopeGuard([this] { FTratando = false; });
    const QString codigo = data::NormalizarCodigoProduto(EditProduto->text());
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
    for (const auto &[campo, destino] :
         {std::pair{EditQuantidade, &item.Quantidade}, std::pair{EditCusto, &item.Custo},
          std::pair{EditICMS, &item.Icm}, std::pair{EditIPI, &item.Ipi}}) {
        const auto v = lerCampo(campo);
        if (!v)
            return;
        *destino = *v;
    }
    try {
        if (FItem.Id > 0)
            data::AtualizarItemCompra(*FLogon, FItem.Id, FCodigoPedido, item);
        else
            data::InserirItemCompra(*FLogon, FCodigoPedido, item);
    } catch (const data::ErroDados &e) {
        app::MostrarMensagem(titulo, QStringLiteral("Erro no preenchimento.\n") + e.mensagem(),
                             QStringLiteral("1"));
        EditProduto->setFocus();
        return;
    }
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
