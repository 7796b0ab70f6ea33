#include "labels/FormEtiqueta.h"

#include "app/Campos.h"
#include "data/Sessao.h"
#include "labels/FormAjustaEtiqueta.h"
#include "labels/FormEtiqForm.h"
#include "labels/RelatoriosEtiqueta.h"
#include "platform/Caminhos.h"
#include "platform/Dialogos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace etiquetas {

namespace {

QButtonGroup *grupoRadios(QWidget *pai, const QString &titulo, const QStringList &opcoes,
                          int primeiroId, int marcado, QFormLayout *formulario)
{
    auto *caixa = new QGroupBox(titulo, pai);
    auto *linha = new QHBoxLayout(caixa);
    auto *grupo = new QButtonGroup(caixa);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *b = new QRadioButton(opcoes[i], caixa);
        grupo->addButton(b, primeiroId + i);
        linha->addWidget(b);
    }
    grupo->button(marcado)->setChecked(true);
    formulario->addRow(caixa);
    return grupo;
}

} // namespace

TFormEtiqueta::TFormEtiqueta(data::TLogon *logon, QWidget *pai)
    : TelaEtiquetaIntervalo(
          logon, pai,
          {QStringLiteral("Etiquetas Codigo de Barra"),
           QStringLiteral("Etiquetas código de barras"),
           QStringLiteral("Emissão de etiquetas grandes com modelos e formato de papel"),
           QStringLiteral("Configure a emissão"),
           QStringLiteral("Informe o intervalo, quantidade, layout por linha e opções de papel."),
           QStringLiteral("Esc para fechar  |  Ctrl+Enter para gerar")})
{
    setObjectName(QStringLiteral("TFormEtiqueta"));
    ComboOpcao = new QComboBox(corpo());
    for (int k = 0; k < 16; ++k)
        ComboOpcao->addItem(
            QStringLiteral("%1 de cada").arg(QuantidadeDaOpcao(k), 2, 10, QLatin1Char('0')));
    formulario()->addRow(QStringLiteral("Opção de impressão"), ComboOpcao);
    PorLinha = grupoRadios(corpo(), QStringLiteral("| Etiqueta por linha |"),
                           {QStringLiteral("1 p/linha"), QStringLiteral("2 p/linha"),
                            QStringLiteral("3 p/linha"), QStringLiteral("4 p/linha")},
                           1, 4, formulario());
    Papel = grupoRadios(corpo(), QStringLiteral("| Tipo de Papel |"),
                        {QStringLiteral("Folha Carta"), QStringLiteral("Folha A4")}, 0, 0,
                        formulario());
    EditEmpresa = new QLineEdit(app::Maiusculas(data::Sessao().DadosEmpresa.Nome), corpo());
    app::ForcarMaiusculas(EditEmpresa);
    formulario()->addRow(QStringLiteral("Empresa"), EditEmpresa);
    adicionarValorImpresso();
    SemPreco = new QCheckBox(QStringLiteral("Não imprimir com o preço de venda /Marca"), corpo());
    formulario()->addRow(SemPreco);
    adicionarARota(ComboOpcao);
    adicionarARota(static_cast<QWidget *>(PorLinha->parent()));
    adicionarARota(static_cast<QWidget *>(Papel->parent()));
    adicionarARota(EditEmpresa);
    adicionarARota(caixaValor());
    adicionarARota(SemPreco);

    auto *botoes = new QHBoxLayout;
    auto *formatar = new QPushButton(QStringLiteral("Formatar página"), corpo());
    auto *ajustar = new QPushButton(QStringLiteral("Ajustar etiqueta"), corpo());
    for (QPushButton *b : {formatar, ajustar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    formulario()->addRow(botoes);
    connect(formatar, &QPushButton::clicked, this, [this] {
        TFormEtiqForm tela(FLogon, this);
        platform::Dialogos::atual().exibirModal(tela);
    });
    connect(ajustar, &QPushButton::clicked, this, [this] {
        TFormAjustaEtiqueta tela(TFormAjustaEtiqueta::Modelo::Grandes, this);
        platform::Dialogos::atual().exibirModal(tela);
    });
}

relatorio::Documento TFormEtiqueta::montarDocumento(const std::vector<ProdutoEtiqueta> &produtos)
{
    const int porLinha = PorLinha->checkedId();
    const std::vector<LinhaEtiqueta> linhas =
        LinhasEtiquetaGrande(produtos, QuantidadeDaOpcao(ComboOpcao->currentIndex()), porLinha,
                             SemPreco->isChecked(), valorImpresso());
    TFormEtiqBar relatorio(linhas,
                           Papel->checkedId() == 1 ? PapelEtiqueta::A4 : PapelEtiqueta::Carta,
                           porLinha, EditEmpresa->text(),
                           AjustesEtiqueta1::Ler(platform::caminho(platform::Arquivo::Etiqueta1)));
    return relatorio.Gerar();
}

} // namespace etiquetas
