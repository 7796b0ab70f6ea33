/*
 * Adds the simple-label options to the range screen: the paper choice, the printed value and a
 * button that opens the simple layout adjustment. montarDocumento turns the chosen products into
 * rows of five labels. It builds the report with the selected paper and with settings read from
 * the Etiqueta2 file at that moment, so values saved in the adjustment screen apply to the next
 * generation.
 */
#include "labels/FormEtiqsimples.h"

#include "labels/FormAjustaEtiqueta.h"
#include "labels/RelatoriosEtiqueta.h"
#include "platform/Caminhos.h"
#include "platform/Dialogos.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace etiquetas {

TFormEtiqsimples::TFormEtiqsimples(data::TLogon *logon, QWidget *pai)
    : TelaEtiquetaIntervalo(
          logon, pai,
          {QStringLiteral("Etiquetas simples"), QStringLiteral("Etiquetas simples"),
           QStringLiteral("Impressão de etiquetas pequenas por intervalo de produtos"),
           QStringLiteral("Intervalo de produtos"),
           QStringLiteral("Informe o código inicial e final para gerar as etiquetas simples."),
           QStringLiteral("Esc fecha | Ctrl+Enter confirma")})
{
    setObjectName(QStringLiteral("TFormEtiqsimples"));
    formulario()->addRow(new QLabel(QStringLiteral("Pimaco A4251 tamanho 21,2 X 38,2"), corpo()));
    auto *caixa = new QGroupBox(QStringLiteral(" Tipo de papel "), corpo());
    auto *linha = new QHBoxLayout(caixa);
    Papel = new QButtonGroup(caixa);
    const QStringList opcoes{QStringLiteral("Folha Carta"), QStringLiteral("Folha A4")};
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *b = new QRadioButton(opcoes[i], caixa);
        Papel->addButton(b, i);
        linha->addWidget(b);
    }
    // Carta (id 0) starts checked, and in this exclusive group one option stays checked.
    Papel->button(0)->setChecked(true);
    formulario()->addRow(caixa);
    adicionarValorImpresso();
    adicionarARota(caixa);
    adicionarARota(caixaValor());
    auto *ajustar = new QPushButton(QStringLiteral("Ajustar etiqueta"), corpo());
    // Keeps this button from becoming the dialog's default when it is focused, so Enter is not
    // taken by it.
    ajustar->setAutoDefault(false);
    formulario()->addRow(ajustar);
    connect(ajustar, &QPushButton::clicked, this, [this] {
        TFormAjustaEtiqueta tela(TFormAjustaEtiqueta::Modelo::Simples, this);
        platform::Dialogos::atual().exibirModal(tela);
    });
}

relatorio::Documento TFormEtiqsimples::montarDocumento(const std::vector<ProdutoEtiqueta> &produtos)
{
    TFormEtiqSimpQui relatorio(
        LinhasEtiquetaSimples(produtos, valorImpresso()),
        Papel->checkedId() == 1 ? PapelEtiqueta::A4 : PapelEtiqueta::Carta,
        AjustesEtiqueta2::Ler(platform::caminho(platform::Arquivo::Etiqueta2)));
    return relatorio.Gerar();
}

} // namespace etiquetas
