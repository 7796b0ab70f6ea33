/*
 * Builds the product movement sheet screen. The code row takes a typed or searched product code;
 * LocalizarProduto normalises it, checks it against qProduto and shows the name in a read-only
 * edit. Two digit-only edits give optional supplier and client filters, where 0 means all.
 * validarAntesDoPeriodo requires the product to be found. abrirDados opens the movements and the
 * opening balance for the code, period and filters. montarRelatorio passes them, with the balance
 * from SaldoInicialFicha, to a TFormFicQui.
 */
#include "reports/FormFicMov2.h"

#include "data/Logon.h"
#include "data/LogonRelatorios.h"
#include "data/Produtos.h"
#include "platform/Dialogos.h"
#include "registries/FormLcPro.h"
#include "reports/FormFicQui.h"

#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace relatorios {

int LerFiltroFicha(const QString &texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    // E.g. " 12 " gives 12, while "-3", "abc", "" or a number too large for int all give 0.
    return ok && valor > 0 ? valor : 0;
}

TFormFicMov2::TFormFicMov2(data::TLogon *logon, QWidget *pai)
    : TelaRelatorioGuiada(logon, pai, QStringLiteral("Ficha de movimento do produto"),
                          QStringLiteral("Entradas, saidas e saldo cronologico de um produto em "
                                         "estoque"),
                          QStringLiteral("Configure a ficha de movimento"),
                          QStringLiteral("Selecione o produto, informe o periodo e use os filtros "
                                         "opcionais quando necessario."))
{
    auto *linhaProduto = new QWidget(corpo());
    auto *layout = new QHBoxLayout(linhaProduto);
    layout->setContentsMargins(0, 0, 0, 0);
    edCodigo = new QLineEdit(linhaProduto);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setMaxLength(14);
    edCodigo->setFixedWidth(120);
    btLocalizar = new QPushButton(QStringLiteral("Localizar"), linhaProduto);
    btLocalizar->setAutoDefault(false);
    edProduto = new QLineEdit(linhaProduto);
    edProduto->setObjectName(QStringLiteral("edProduto"));
    edProduto->setReadOnly(true);
    // The name edit is read-only and skipped by Tab; only LocalizarProduto fills it.
    edProduto->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(edCodigo);
    layout->addWidget(btLocalizar);
    layout->addWidget(edProduto, 1);
    adicionarLinha(QStringLiteral("Produto"), linhaProduto);
    // The filter sees Enter in the code edit before the edit's own handling.
    edCodigo->installEventFilter(this);
    connect(btLocalizar, &QPushButton::clicked, this, &TFormFicMov2::Localizar);
    aoSairDoCampo(edCodigo, [this] {
        // Leaving the field (not the Enter that already looked it up) checks a typed code.
        if (!edCodigo->text().trimmed().isEmpty() && !edCodigo->hasFocus())
            LocalizarProduto(true);
    });

    adicionarPeriodoDoMes(QStringLiteral("Periodo de analise"), QStringLiteral("ate"));

    // Each filter starts at "0"; the validator admits only digits, so no sign can be typed, and
    // each edit counts as an option change.
    const auto filtro = [this](const QString &nome) {
        auto *edit = new QLineEdit(QStringLiteral("0"), corpo());
        edit->setObjectName(nome);
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        edit->setFixedWidth(120);
        connect(edit, &QLineEdit::textEdited, this, &TFormFicMov2::opcoesAlteradas);
        return edit;
    };
    edFornecedor = filtro(QStringLiteral("edFornecedor"));
    adicionarLinha(QStringLiteral("Fornecedor (0 para todos)"), edFornecedor);
    edCliente = filtro(QStringLiteral("edCliente"));
    adicionarLinha(QStringLiteral("Cliente (0 para todos)"), edCliente);

    definirFocoInicial(edCodigo);
    Grafia grafia;
    grafia.destino = QStringLiteral("  Destino do relatorio  ");
    grafia.resumo = QStringLiteral("Resumo da selecao");
    concluirMontagem(QStringLiteral("Selecione o produto e pressione Ctrl+Enter para gerar."),
                     grafia);
}

TFormFicMov2::~TFormFicMov2()
{
    qMovimentos.fechar();
    qSaldo.fechar();
    qProduto.fechar();
}

bool TFormFicMov2::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only a plain Enter or Return is taken here; Ctrl+Enter and every other key go on to
    // TelaRelatorioGuiada::eventFilter.
    if (objeto == edCodigo && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (enter && !(tecla->modifiers() & Qt::ControlModifier)) {
            if (LocalizarProduto(true))
                dtInicio->setFocus();
            // The key is consumed whether or not the product was found; on success the focus moves
            // to the period start.
            return true;
        }
    }
    return TelaRelatorioGuiada::eventFilter(objeto, evento);
}

bool TFormFicMov2::LocalizarProduto(bool avisar)
{
    // The name is cleared first, so a code that matches nothing leaves no old name on screen.
    edProduto->clear();
    const QString codigo = data::NormalizarCodigoProduto(edCodigo->text());
    // The normalised code is written back before the lookup, so the edit shows what is searched.
    edCodigo->setText(codigo);
    bool achou = false;
    if (!codigo.isEmpty()) {
        data::AbrirProdutoFicha(*FLogon, &qProduto, codigo);
        if (!qProduto.vazia()) {
            achou = true;
            // On a match both the code and the name come from the record, trimmed.
            edCodigo->setText(qProduto.texto(QStringLiteral("CODIGO")).trimmed());
            edProduto->setText(qProduto.texto(QStringLiteral("NOME")).trimmed());
        } else if (avisar) {
            platform::Dialogos::atual().caixa(platform::TipoCaixa::Aviso, windowTitle(),
                                              QStringLiteral("Produto nao localizado."));
            edCodigo->setFocus();
        }
        // qProduto serves only this lookup and is closed on both outcomes.
        qProduto.fechar();
    }
    // Runs even for a blank code, so the summary follows every lookup.
    opcoesAlteradas();
    return achou;
}

void TFormFicMov2::Localizar()
{
    // A blank choice from the search dialog leaves the code edit untouched.
    const QString codigo = registros::TFormLcPro::Escolher(*FLogon, this);
    if (codigo.trimmed().isEmpty())
        return;
    edCodigo->setText(codigo);
    if (LocalizarProduto(true))
        dtInicio->setFocus();
}

int TFormFicMov2::lerFiltro(QLineEdit *edit) const
{
    const int valor = LerFiltroFicha(edit->text());
    // The edit is rewritten with the value read, e.g. "007" becomes "7" and a blank becomes "0".
    edit->setText(QString::number(valor));
    return valor;
}

QStringList TFormFicMov2::linhasResumo() const
{
    const QString codigo = edCodigo->text().trimmed();
    QString produto = QStringLiteral("nenhum produto selecionado");
    if (!codigo.isEmpty()) {
        produto = codigo;
        if (!edProduto->text().isEmpty())
            produto += QStringLiteral(" - ") + edProduto->text().trimmed();
    }
    // Reading the filters here also rewrites their edits, even from this const method, since only
    // the pointers are const.
    return {QStringLiteral("Produto: ") + produto, QStringLiteral("Periodo: ") + textoPeriodo(),
            QStringLiteral("Filtros: fornecedor %1 | cliente %2")
                .arg(lerFiltro(edFornecedor))
                .arg(lerFiltro(edCliente))};
}

TextosGeracao TFormFicMov2::textos() const
{
    return {QStringLiteral("Consultando a ficha de movimento..."),
            QStringLiteral("Nenhum movimento foi encontrado para o periodo."),
            QStringLiteral("Nao existem movimentos para os filtros selecionados."),
            QStringLiteral("Preparando o relatorio..."),
            QStringLiteral("Ficha de movimento concluida."),
            QStringLiteral("Nao foi possivel gerar a ficha."),
            QStringLiteral("Nao foi possivel gerar a ficha de movimento.")};
}

bool TFormFicMov2::validarAntesDoPeriodo()
{
    // Warns when a code matches nothing; a blank code returns false without a warning.
    return LocalizarProduto(true);
}

bool TFormFicMov2::abrirDados()
{
    // The code text was already normalised by LocalizarProduto in validarAntesDoPeriodo.
    data::AbrirFichaMovimento(*FLogon, &qMovimentos, &qSaldo, edCodigo->text(),
                              dtInicio->dateTime(), dtFim->dateTime(), lerFiltro(edFornecedor),
                              lerFiltro(edCliente));
    return !qMovimentos.vazia();
}

relatorio::Documento TFormFicMov2::montarRelatorio(const data::Consulta &empresa)
{
    TFormFicQui relatorio;
    // The product line joins the code and name as the edits show them, e.g. "123 - name".
    relatorio.Configurar(&qMovimentos, &empresa, SaldoInicialFicha(qSaldo),
                         edCodigo->text() + QStringLiteral(" - ") + edProduto->text(),
                         textoPeriodo());
    return relatorio.Gerar();
}

} // namespace relatorios
