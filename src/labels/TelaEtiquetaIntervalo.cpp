/*
 * Provides the base screen for label sheets over a product code range. The constructor builds the
 * start and end code fields, fills them with the first and last product codes, and sets Enter to
 * walk through them to "Gerar etiquetas". Subclasses may add search buttons, the printed-value
 * choice, extra Enter stops or hide the range, and they must supply montarDocumento. Gerar calls
 * produtosAGerar and then montarDocumento, and previews the result. FRota holds the Enter order
 * and has to be reapplied with definirRotasEnter after every change.
 */
#include "labels/TelaEtiquetaIntervalo.h"

#include "app/Campos.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Produtos.h"
#include "data/Sessao.h"
#include "labels/AjustesEtiqueta.h"
#include "labels/DadosEtiquetas.h"
#include "platform/Caminhos.h"
#include "platform/Dialogos.h"
#include "registries/FormLcPro.h"
#include "reports/Producao.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace etiquetas {

TelaEtiquetaIntervalo::TelaEtiquetaIntervalo(data::TLogon *logon, QWidget *pai,
                                             const Textos &textos)
    : app::TelaBase(pai, textos.titulo, textos.subtitulo), FLogon(&data::TLogon::Exigir(logon))
{
    setWindowTitle(textos.janela);
    auto *layout = new QVBoxLayout(corpo());
    layout->setContentsMargins(18, 14, 18, 14);
    auto *secao = new QLabel(textos.secao, corpo());
    QFont negrito = secao->font();
    negrito.setBold(true);
    secao->setFont(negrito);
    layout->addWidget(secao);
    layout->addWidget(new QLabel(textos.instrucao, corpo()));
    // The form is kept so later helpers can find rows by index. Row 0 is the start code and row 1
    // the end code; fields added through formulario() come after them.
    FFormulario = new QFormLayout;
    layout->addLayout(FFormulario);
    layout->addStretch(1);

    FInicial = new QLineEdit(corpo());
    FFinal = new QLineEdit(corpo());
    const std::pair<QString, QLineEdit *> campos[] = {{QStringLiteral("Código inicial"), FInicial},
                                                      {QStringLiteral("Código final"), FFinal}};
    for (const auto &[rotulo, campo] : campos) {
        campo->setMaxLength(14);
        // Codes are normalised when the focus leaves a field, so the user sees the stored form
        // before generating.
        aoSairDoCampo(campo, [this, c = campo] { normalizar(c); });
        // The row's own layout leaves room for a search button.
        auto *linha = new QHBoxLayout;
        linha->addWidget(campo);
        FFormulario->addRow(rotulo, linha);
    }
    // By default the range spans every product, from the first code to the last.
    const auto [primeiro, ultimo] = PrimeiroEUltimoCodigo(*FLogon);
    FInicial->setText(primeiro);
    FFinal->setText(ultimo);
    FRota = {FInicial, FFinal};

    definirDica(textos.dica);
    adicionarBotao(QStringLiteral("Cancelar"), false, true);
    FGerar = adicionarBotao(QStringLiteral("Gerar etiquetas"), true);
    connect(FGerar, &QPushButton::clicked, this, &TelaEtiquetaIntervalo::Gerar);
    // The initial Enter route covers just the two fields and then the button; adicionarARota
    // extends it.
    definirRotasEnter(app::RotaEmOrdem(FRota, FGerar));
    FInicial->setFocus();
}

void TelaEtiquetaIntervalo::adicionarBuscas()
{
    for (QLineEdit *campo : {FInicial, FFinal}) {
        auto *botao = new QPushButton(QStringLiteral("..."), corpo());
        botao->setAutoDefault(false);
        botao->setFixedWidth(32);
        botao->setToolTip(QStringLiteral("Pesquisar produto"));
        // This relies on the range fields being rows 0 and 1 of the form.
        const int linha = campo == FInicial ? 0 : 1;
        auto *caixa = static_cast<QHBoxLayout *>(
            FFormulario->itemAt(linha, QFormLayout::FieldRole)->layout());
        caixa->addWidget(botao);
        connect(botao, &QPushButton::clicked, this, [this, campo] { buscar(campo); });
    }
}

void TelaEtiquetaIntervalo::adicionarValorImpresso()
{
    auto *caixa = new QGroupBox(QStringLiteral("Valor impresso"), corpo());
    FCaixaValor = caixa;
    auto *linha = new QHBoxLayout(caixa);
    // Button ids 0 and 1 stand for cost and sale price; valorImpresso reads the checked id.
    FValor = new QButtonGroup(caixa);
    const QStringList opcoes{QStringLiteral("Custo"), QStringLiteral("Preço de venda")};
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *b = new QRadioButton(opcoes[i], caixa);
        FValor->addButton(b, i);
        linha->addWidget(b);
    }
    const ValorImpresso lido =
        LerValorImpresso(platform::caminho(platform::Arquivo::ValorEtiqueta));
    // Any stored value other than Venda checks "Custo". The check is made before the signal is
    // connected, so showing the screen does not rewrite the file.
    FValor->button(lido == ValorImpresso::Venda ? 1 : 0)->setChecked(true);
    formulario()->addRow(caixa);
    // The choice stays with this workstation for the next labels.
    connect(FValor, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        // idToggled also fires for the button being unchecked; only the newly checked one saves.
        if (!marcado)
            return;
        const QString falha = GravarValorImpresso(
            platform::caminho(platform::Arquivo::ValorEtiqueta), valorImpresso());
        // A failed save only warns the user; the choice still applies to labels made in this
        // session.
        if (!falha.isEmpty())
            platform::Dialogos::atual().caixa(
                platform::TipoCaixa::Aviso, windowTitle(),
                QStringLiteral("Não foi possível guardar a escolha do valor impresso.\n") + falha);
    });
}

ValorImpresso TelaEtiquetaIntervalo::valorImpresso() const
{
    // Without the choice on the screen (FValor null) or with nothing checked, the cost is used.
    return FValor && FValor->checkedId() == 1 ? ValorImpresso::Venda : ValorImpresso::Custo;
}

void TelaEtiquetaIntervalo::adicionarARota(QWidget *widget, bool primeiro)
{
    if (primeiro)
        FRota.insert(FRota.begin(), widget);
    else
        FRota.push_back(widget);
    // The route is rebuilt from FRota each time, so the insertion order above is the Enter order.
    definirRotasEnter(app::RotaEmOrdem(FRota, FGerar));
}

void TelaEtiquetaIntervalo::ocultarIntervalo()
{
    // Hides rows 0 and 1 only; the fields still exist and keep their codes.
    for (QLineEdit *campo : {FInicial, FFinal})
        FFormulario->setRowVisible(campo == FInicial ? 0 : 1, false);
}

std::vector<ProdutoEtiqueta> TelaEtiquetaIntervalo::produtosAGerar()
{
    // Normalised again because Gerar can run while a field still has the focus, before its leave
    // handler runs.
    normalizar(FInicial);
    normalizar(FFinal);
    return LerProdutosEtiqueta(*FLogon, FInicial->text(), FFinal->text());
}

void TelaEtiquetaIntervalo::normalizar(QLineEdit *campo)
{
    campo->setText(data::NormalizarCodigoProduto(campo->text()));
}

void TelaEtiquetaIntervalo::buscar(QLineEdit *campo)
{
    // Cleared first so a search closed without a choice leaves no earlier code behind.
    data::Sessao().CodigoSelecionado.clear();
    {
        registros::TFormLcPro busca(FLogon, this);
        platform::Dialogos::atual().exibirModal(busca);
    }
    const QString codigo = data::Sessao().CodigoSelecionado.trimmed();
    // Only a code that exists as a product replaces the field; otherwise the field keeps its text.
    if (!codigo.isEmpty() && LerProdutoEtiqueta(*FLogon, codigo))
        campo->setText(data::NormalizarCodigoProduto(codigo));
    campo->setFocus();
}

void TelaEtiquetaIntervalo::Gerar()
{
    // The button is disabled while generating and re-enabled by the guard on every exit, including
    // the error and empty-range returns.
    FGerar->setEnabled(false);
    const auto reativar = qScopeGuard([this] { FGerar->setEnabled(true); });
    std::optional<relatorio::Documento> documento;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The cursor is restored when the try block ends, so it is back to normal before any
        // message box appears.
        const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        const std::vector<ProdutoEtiqueta> produtos = produtosAGerar();
        // An empty range leaves documento empty, which leads to the message below, and the screen
        // stays open.
        if (!produtos.empty())
            documento = montarDocumento(produtos);
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(),
                                          QStringLiteral("Não foi possível gerar as etiquetas.\n") +
                                              e.mensagem());
        return;
    }
    if (!documento) {
        platform::Dialogos::atual().caixa(
            platform::TipoCaixa::Informacao, windowTitle(),
            QStringLiteral("Nenhum produto foi encontrado para o intervalo informado."));
        FInicial->setFocus();
        return;
    }
    // The preview takes ownership of the document, and the screen then closes.
    relatorios::ExibirVisualizacao(std::move(*documento), this);
    accept();
}

} // namespace etiquetas
