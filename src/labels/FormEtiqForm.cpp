/*
 * Lets the user type up to 15 product codes and prints one page of large labels from them. The
 * constructor lays the 15 fields out in a grid and routes Enter through them to the print button.
 * Imprimir() normalizes and looks up each code and turns the results into page rows with
 * LinhasEtiquetaPagina. It then builds the report with the company name and the Etiqueta1
 * settings, and opens the preview. The dialog is accepted only after a document was generated and
 * previewed.
 */
#include "labels/FormEtiqForm.h"

#include "app/Campos.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Produtos.h"
#include "data/Sessao.h"
#include "labels/DadosEtiquetas.h"
#include "labels/RelatoriosEtiqueta.h"
#include "platform/Caminhos.h"
#include "platform/Dialogos.h"
#include "reports/Producao.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace etiquetas {

TFormEtiqForm::TFormEtiqForm(data::TLogon *logon, QWidget *pai)
    : app::TelaBase(pai, QStringLiteral("Informar códigos"),
                    QStringLiteral("Monte uma página de etiquetas a partir de códigos avulsos")),
      FLogon(&data::TLogon::Exigir(logon))
{
    setObjectName(QStringLiteral("TFormEtiqForm"));
    setWindowTitle(QStringLiteral(".: Imprmir Pagina :."));
    auto *layout = new QVBoxLayout(corpo());
    layout->setContentsMargins(18, 14, 18, 14);
    auto *secao = new QLabel(QStringLiteral("Códigos para impressão"), corpo());
    QFont negrito = secao->font();
    negrito.setBold(true);
    secao->setFont(negrito);
    layout->addWidget(secao);
    layout->addWidget(new QLabel(
        QStringLiteral("Digite até 15 códigos. Cada linha gera quatro etiquetas do produto."),
        corpo()));
    auto *grade = new QGridLayout;
    layout->addLayout(grade);
    // Field i sits in grid row i % 5 and in column pair i / 5. For example, i = 7 goes to row 2,
    // with caption "Linha 08" in column 2 and the field in column 3.
    for (int i = 0; i < 15; ++i) {
        Linhas[i] = new QLineEdit(corpo());
        Linhas[i]->setMaxLength(14);
        app::ForcarMaiusculas(Linhas[i]);
        // Three columns of five keep the window low enough for small screens.
        const int coluna = i / 5;
        grade->addWidget(
            new QLabel(QStringLiteral("Linha %1").arg(i + 1, 2, 10, QLatin1Char('0')), corpo()),
            i % 5, coluna * 2);
        grade->addWidget(Linhas[i], i % 5, coluna * 2 + 1);
    }
    definirDica(QStringLiteral("Esc para fechar  |  Ctrl+Enter para gerar"));
    FImprimir = adicionarBotao(QStringLiteral("Imprimir"), true);
    connect(FImprimir, &QPushButton::clicked, this, &TFormEtiqForm::Imprimir);
    // Enter walks the lines and ends on "Imprimir"; it never prints by itself.
    definirRotasEnter(
        app::RotaEmOrdem(std::vector<QWidget *>(Linhas.begin(), Linhas.end()), FImprimir));
    Linhas[0]->setFocus();
}

void TFormEtiqForm::Imprimir()
{
    FImprimir->setEnabled(false);
    // The guard re-enables the button on every exit, the error return included, so a failed
    // attempt can be retried.
    const auto reativar = qScopeGuard([this] { FImprimir->setEnabled(true); });
    std::vector<std::optional<ProdutoEtiqueta>> produtos;
    relatorio::Documento documento;
    try {
        for (QLineEdit *linha : Linhas) {
            // The normalized code is written back to the field, so the user sees the code as it
            // was looked up.
            linha->setText(data::NormalizarCodigoProduto(linha->text()));
            // A blank or unknown code yields an empty optional. The page still gets a row for it,
            // without labels.
            produtos.push_back(LerProdutoEtiqueta(*FLogon, linha->text()));
        }
        TFormEtiqBar3 relatorio(
            LinhasEtiquetaPagina(produtos), data::Sessao().DadosEmpresa.Nome,
            AjustesEtiqueta1::Ler(platform::caminho(platform::Arquivo::Etiqueta1)));
        documento = relatorio.Gerar();
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(),
                                          QStringLiteral("Não foi possível gerar as etiquetas.\n") +
                                              e.mensagem());
        return;
    }
    relatorios::ExibirVisualizacao(std::move(documento), this);
    accept();
}

} // namespace etiquetas
