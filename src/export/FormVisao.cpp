/*
 * Viewer for exported lines. It shows them read-only in a fixed font, prints them through the
 * report engine to a screen preview or a chosen printer, and saves them as a Windows-1252 file
 * ending in ".doc". DocumentoDeLinhas makes each line one detail row of a one-column memory table,
 * and only Imprimir uses it. Salvar writes the lines straight to the file, with the same CR LF
 * endings and encoding as the export.
 */
#include "export/FormVisao.h"

#include "export/Csv.h"
#include "platform/Dialogos.h"
#include "platform/Gravacao.h"
#include "reports/Producao.h"
#include "reports/engine/Relatorio.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace exportacao {

namespace {

// This is the first combo entry, and Imprimir compares the chosen text with it to pick the preview
// over a printer, so both places use this constant.
const QString video = QStringLiteral("VI - Video (Visualiza)");

// The same font is used on screen and in the printed document.
QFont fonteFixa()
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(7);
    return f;
}

} // namespace

relatorio::Documento DocumentoDeLinhas(const QStringList &linhas, const QString &titulo)
{
    using namespace relatorio;
    // The report points at this local table, so the document must be generated before the function
    // returns, as it is.
    TabelaMemoria tabela({QStringLiteral("LINHA")});
    for (const QString &l : linhas)
        tabela.adicionar(QVariantList{l});
    Relatorio r;
    relatorios::PrepararRelatorio(r, titulo, Papel::a4());
    r.formatos = static_cast<int>(Formato::Texto);
    r.dados = &tabela;
    r.definirFonte(fonteFixa());
    // One detail band with one field as wide as the usable width, so each table row prints as one
    // line.
    r.banda(TipoBanda::Detalhe, 3.2)
        .campo(QStringLiteral("LINHA"), QRectF(0, 0, r.larguraUtil(), 3.2));
    return r.gerar();
}

QString NomeComDoc(const QString &nome)
{
    // The check ignores case, so "LISTA.DOC" is kept as it is and "lista" becomes "lista.doc".
    return nome.endsWith(QStringLiteral(".doc"), Qt::CaseInsensitive)
               ? nome
               : nome + QStringLiteral(".doc");
}

TFormVisao::TFormVisao(const QStringList &linhas, QWidget *pai)
    : app::TelaBase(pai, QStringLiteral("Visualizador Relatório ")), FLinhas(linhas)
{
    setObjectName(QStringLiteral("TFormVisao"));
    setWindowTitle(QStringLiteral("Visualizador Relatório"));
    resize(900, 600);
    auto *layout = new QVBoxLayout(corpo());
    auto *barra = new QHBoxLayout;
    Impressoras = new QComboBox(corpo());
    Impressoras->addItem(video);
    Impressoras->addItems(QPrinterInfo::availablePrinterNames());
    Impressoras->setMinimumWidth(260);
    auto *imprimir = new QPushButton(QStringLiteral("Imprimir"), corpo());
    auto *salvar = new QPushButton(QStringLiteral("Salvar"), corpo());
    for (QPushButton *b : {imprimir, salvar})
        b->setAutoDefault(false);
    barra->addWidget(Impressoras);
    barra->addWidget(imprimir);
    barra->addWidget(salvar);
    barra->addStretch(1);
    layout->addLayout(barra);
    Texto = new QPlainTextEdit(corpo());
    Texto->setReadOnly(true);
    Texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    Texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Texto->setFont(fonteFixa());
    // Lines are joined with LF for display, while the saved file uses CR LF.
    Texto->setPlainText(linhas.join(QLatin1Char('\n')));
    layout->addWidget(Texto, 1);
    definirDica(QStringLiteral("Esc fecha"));
    adicionarBotao(QStringLiteral("Fechar"), false, true);
    connect(imprimir, &QPushButton::clicked, this, &TFormVisao::Imprimir);
    connect(salvar, &QPushButton::clicked, this, &TFormVisao::Salvar);
}

void TFormVisao::Imprimir()
{
    relatorio::Documento documento = DocumentoDeLinhas(FLinhas, windowTitle());
    const QString escolhida = Impressoras->currentText();
    if (escolhida == video) {
        // On screen first; the preview has the printer set-up and prints from there.
        relatorios::ExibirVisualizacao(std::move(documento), this);
        return;
    }
    // The factory builds a printer named after the chosen entry, which the lambda captures by
    // value. An empty string means printing succeeded.
    const QString erro = relatorio::imprimirDireto(documento, this, [escolhida](QString &) {
        auto impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impressora->setPrinterName(escolhida);
        return impressora;
    });
    if (!erro.isEmpty())
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), erro);
}

void TFormVisao::Salvar()
{
    const QString nome = platform::Dialogos::atual().salvarArquivo(
        this, QStringLiteral("Salvar"), QStringLiteral("Arquivo Word (*.Doc *.doc)"));
    if (nome.isEmpty())
        return;
    const QString caminho = NomeComDoc(nome);
    const QByteArray bytes =
        ParaWindows1252(FLinhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    QString erro;
    // Only a failure is shown, and a successful save gives no message.
    if (!platform::GravarArquivo(caminho, bytes, &erro))
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), erro);
}

} // namespace exportacao
