/*
 * Configures and generates large barcode labels, either for the inherited product range or for the
 * products of one invoice. In range mode every product gets the same count from "Opção de
 * impressão". After definirItensNota, the range and that combo are hidden and a grid gives each
 * invoice product its own count. produtosAGerar() reads the grid, skips zero rows and stores the
 * counts in FQuantidadesNota, which montarDocumento() pairs index by index with the products it
 * receives. Both modes end in the same report, built with labels per row, paper, company name and
 * the Etiqueta1 settings.
 */
#include "labels/FormEtiqueta.h"

#include "app/Campos.h"
#include "app/Mascara.h"
#include "data/ErroDados.h"
#include "data/Sessao.h"
#include "labels/DadosEtiquetas.h"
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
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace etiquetas {

namespace {

// Builds a titled group box of radio buttons with ids primeiroId, primeiroId + 1 and so on, and
// checks the button whose id is marcado. marcado is an id, not a position, so it must lie in that
// range.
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
    // Index k shows QuantidadeDaOpcao(k): 0 gives 1, 1 gives 4, and so on up to 15 giving 60.
    for (int k = 0; k < 16; ++k)
        ComboOpcao->addItem(
            QStringLiteral("%1 de cada").arg(QuantidadeDaOpcao(k), 2, 10, QLatin1Char('0')));
    formulario()->addRow(QStringLiteral("Opção de impressão"), ComboOpcao);
    // Ids 1 to 4 equal the labels per row, and id 4 starts checked.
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
    // The button group's parent is the group box made in grupoRadios, and that box is the widget
    // that joins the Enter route.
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
    // Each dialog lives on the stack only for the duration of the modal call.
    connect(formatar, &QPushButton::clicked, this, [this] {
        TFormEtiqForm tela(FLogon, this);
        platform::Dialogos::atual().exibirModal(tela);
    });
    connect(ajustar, &QPushButton::clicked, this, [this] {
        TFormAjustaEtiqueta tela(TFormAjustaEtiqueta::Modelo::Grandes, this);
        platform::Dialogos::atual().exibirModal(tela);
    });
}

void TFormEtiqueta::definirItensNota(const QString &nota,
                                     const std::vector<ItemNotaEtiqueta> &itens)
{
    // Cleared first so that grid rows and FProdutosNota stay aligned index by index.
    FProdutosNota.clear();
    std::vector<std::pair<ProdutoEtiqueta, double>> achados;
    for (const ItemNotaEtiqueta &i : itens)
        if (const auto p = LerProdutoEtiqueta(*FLogon, i.Codigo))
            achados.emplace_back(*p, i.Quantidade);
    GradeNota = new QTableWidget(int(achados.size()), 4, corpo());
    GradeNota->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Produto"),
                                          QStringLiteral("Recebido"), QStringLiteral("Etiquetas")});
    GradeNota->verticalHeader()->hide();
    GradeNota->setSelectionBehavior(QAbstractItemView::SelectItems);
    GradeNota->setEditTriggers(QAbstractItemView::AllEditTriggers);
    GradeNota->setTabKeyNavigation(false);
    const int larguras[] = {110, 220, 80, 70};
    for (int c = 0; c < 4; ++c)
        GradeNota->setColumnWidth(c, larguras[c]);
    for (int r = 0; r < int(achados.size()); ++r) {
        const auto &[p, quantidade] = achados[size_t(r)];
        FProdutosNota.push_back(p);
        // The suggested count is EtiquetasDaQuantidade: 12 received gives 12 labels, 2.5 gives 1,
        // and 0 gives 0.
        const QString textos[] = {p.codigo, p.nome,
                                  app::FormatarMascara(quantidade, QStringLiteral("#,##0.###")),
                                  QString::number(EtiquetasDaQuantidade(quantidade))};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            // Only column 3 (Etiquetas) stays editable. Columns 2 and 3 hold numbers and are
            // right-aligned.
            if (c < 3)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GradeNota->setItem(r, c, item);
        }
    }
    // The cursor starts on the first row's Etiquetas cell, so typing edits a count directly.
    if (!achados.empty())
        GradeNota->setCurrentCell(0, 3);
    // The range fields and the option combo are hidden, since the counts now come from the grid.
    ocultarIntervalo();
    formulario()->setRowVisible(ComboOpcao, false);
    formulario()->insertRow(
        0, new QLabel(QStringLiteral("Etiquetas desta nota (%1)").arg(nota), corpo()));
    formulario()->insertRow(1, GradeNota);
    adicionarARota(GradeNota, true);
}

std::vector<ProdutoEtiqueta> TFormEtiqueta::produtosAGerar()
{
    // Without a grid, the inherited range lookup applies and FQuantidadesNota is left as it is.
    if (!GradeNota)
        return TelaEtiquetaIntervalo::produtosAGerar();
    std::vector<ProdutoEtiqueta> produtos;
    FQuantidadesNota.clear();
    for (int r = 0; r < GradeNota->rowCount(); ++r) {
        const QString texto = GradeNota->item(r, 3)->text().trimmed();
        bool ok = false;
        const int n = texto.toInt(&ok);
        // Each cell must be a whole number from 0 to 9999. The first bad cell gets focus, and the
        // exception stops generation without returning any products.
        if (!ok || n < 0 || n > 9999) {
            GradeNota->setCurrentCell(r, 3);
            GradeNota->setFocus();
            throw data::ErroDados(QStringLiteral("Valor inválido em \"Etiquetas\" do produto %1: "
                                                 "\"%2\". Use um número inteiro de 0 a 9999.")
                                      .arg(FProdutosNota[size_t(r)].codigo, texto));
        }
        // A zero leaves the product out entirely, which keeps FQuantidadesNota the same length as
        // the returned list.
        if (n == 0)
            continue;
        produtos.push_back(FProdutosNota[size_t(r)]);
        FQuantidadesNota.push_back(n);
    }
    return produtos;
}

void TFormEtiqueta::showEvent(QShowEvent *evento)
{
    TelaEtiquetaIntervalo::showEvent(evento);
    // This runs after the base handling, so the grid holds focus when an invoice screen opens.
    if (GradeNota)
        GradeNota->setFocus();
}

relatorio::Documento TFormEtiqueta::montarDocumento(const std::vector<ProdutoEtiqueta> &produtos)
{
    const int porLinha = PorLinha->checkedId();
    // In invoice mode each product uses its own count; otherwise every product uses the combo's
    // quantity.
    const std::vector<LinhaEtiqueta> linhas =
        GradeNota ? LinhasEtiquetaGrande(produtos, FQuantidadesNota, porLinha,
                                         SemPreco->isChecked(), valorImpresso())
                  : LinhasEtiquetaGrande(produtos, QuantidadeDaOpcao(ComboOpcao->currentIndex()),
                                         porLinha, SemPreco->isChecked(), valorImpresso());
    TFormEtiqBar relatorio(linhas,
                           Papel->checkedId() == 1 ? PapelEtiqueta::A4 : PapelEtiqueta::Carta,
                           porLinha, EditEmpresa->text(),
                           AjustesEtiqueta1::Ler(platform::caminho(platform::Arquivo::Etiqueta1)));
    return relatorio.Gerar();
}

void AbrirEtiquetasDaNota(data::TLogon &logon, QWidget *pai, const QString &nota,
                          const std::map<QString, double> &recebidos)
{
    std::vector<ItemNotaEtiqueta> itens;
    // The map is ordered by code, so the grid lists each code once, in ascending order.
    for (const auto &[codigo, quantidade] : recebidos)
        itens.push_back({codigo, quantidade});
    TFormEtiqueta tela(&logon, pai);
    tela.definirItensNota(nota, itens);
    platform::Dialogos::atual().exibirModal(tela);
}

} // namespace etiquetas
