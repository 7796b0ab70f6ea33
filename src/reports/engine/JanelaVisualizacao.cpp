/*
 * A print preview dialog that owns its copy of the document and shows one page at a time. Each
 * page is drawn to an image at FPixelsPorMm and handed to FolhaVisualizacao, which paints it on a
 * grey border with the current search match highlighted. Toolbar actions move between pages,
 * change the zoom, search text, print and save. File choice, printer setup, messages and printer
 * creation all go through the InteracoesVisualizacao hooks, so tests can replace them; any hook
 * left empty falls back to the Qt one. FPagina, FPixelsPorMm, FModo and the search position are
 * shared by redesenhar, destaque and atualizarEstado, so after any change to them redesenhar must
 * run to keep image, highlight and toolbar in step.
 */
#include "reports/engine/JanelaVisualizacao.h"

#include "reports/engine/Exportacao.h"
#include "reports/engine/Medidas.h"
#include "reports/engine/Pintura.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace relatorio {

namespace {

const QString tituloJanela = QStringLiteral("Visualizar Impressao");
constexpr int margemFolha = 12; // grey border around the page, in screen pixels
constexpr qreal percentualMinimo = 10;
constexpr qreal percentualMaximo = 400;

// The filter the user picks is mapped back to a format by its position in the list, so `filtros`
// and `formatos` must stay in the same order. An unknown filter (indexOf -1) falls back to the
// first format.
std::optional<InteracoesVisualizacao::ArquivoEscolhido>
escolherArquivoQt(QWidget *pai, const std::vector<Formato> &formatos, const QString &sugestao)
{
    QStringList filtros;
    for (Formato f : formatos)
        filtros.append(descricao(f));
    QString filtro = filtros.value(0);
    const QString caminho =
        QFileDialog::getSaveFileName(pai, QStringLiteral("Salvar relatório"), sugestao,
                                     filtros.join(QStringLiteral(";;")), &filtro);
    if (caminho.isEmpty())
        return std::nullopt;
    const int indice = std::max(0, static_cast<int>(filtros.indexOf(filtro)));
    InteracoesVisualizacao::ArquivoEscolhido escolha{caminho,
                                                     formatos[static_cast<size_t>(indice)]};
    // Adds the format's extension when the name lacks it, ignoring case: "vendas" saved as xlsx
    // becomes "vendas.xlsx", "vendas.XLSX" stays as it is, and "vendas.txt" becomes
    // "vendas.txt.xlsx".
    if (QFileInfo(caminho).suffix().compare(extensao(escolha.formato), Qt::CaseInsensitive) != 0)
        escolha.caminho += QLatin1Char('.') + extensao(escolha.formato);
    return escolha;
}

// The dialog edits the printer it is given; the answer is true only when the user accepts it.
bool configurarImpressoraQt(QWidget *pai, QPrinter &impressora)
{
    QPrintDialog dialogo(&impressora, pai);
    dialogo.setWindowTitle(QStringLiteral("Configurar impressora"));
    return dialogo.exec() == QDialog::Accepted;
}

void mensagemQt(QWidget *pai, const QString &titulo, const QString &texto, bool erro)
{
    if (erro)
        QMessageBox::critical(pai, titulo, texto);
    else
        QMessageBox::information(pai, titulo, texto);
}

} // namespace

InteracoesVisualizacao InteracoesVisualizacao::padrao()
{
    InteracoesVisualizacao i;
    i.escolherArquivo = escolherArquivoQt;
    i.configurarImpressora = configurarImpressoraQt;
    i.mensagem = mensagemQt;
    i.criarImpressora = impressoraPadrao;
    return i;
}

// The page picture with the search highlight on top.
class FolhaVisualizacao : public QWidget
{
public:
    explicit FolhaVisualizacao(QWidget *pai) : QWidget(pai) {}

    // Sizes the widget to the image plus the border on every side, so the scroll area can scroll
    // over the whole page. `destaque` is in image pixels, with the image's top-left corner as
    // origin.
    void mostrar(const QImage &imagem, const QRectF &destaque)
    {
        FImagem = imagem;
        FDestaque = destaque;
        setFixedSize(imagem.width() + 2 * margemFolha, imagem.height() + 2 * margemFolha);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        const QRect folha(margemFolha, margemFolha, FImagem.width(), FImagem.height());
        // A darker copy of the page rectangle, offset 3 px down and right, shows as a shadow
        // behind the image.
        p.fillRect(folha.translated(3, 3), QColor(70, 70, 70));
        p.drawImage(folha.topLeft(), FImagem);
        if (!FDestaque.isEmpty()) {
            // The highlight is moved into widget coordinates and widened by 2 px each side and 1
            // px top and bottom, so it does not cover the found text's edges.
            const QRectF r = FDestaque.translated(margemFolha, margemFolha).adjusted(-2, -1, 2, 1);
            p.fillRect(r, QColor(255, 230, 0, 90));
            p.setPen(QPen(QColor(230, 120, 0), 2));
            p.drawRect(r);
        }
    }

private:
    QImage FImagem;
    QRectF FDestaque;
};

// Hooks are filled one by one, so a caller may replace only some of them and keep the Qt defaults
// for the rest.
JanelaVisualizacao::JanelaVisualizacao(Documento documento, QWidget *pai,
                                       InteracoesVisualizacao interacoes)
    : QDialog(pai), FDocumento(std::move(documento)), FInteracoes(std::move(interacoes))
{
    const InteracoesVisualizacao reais = InteracoesVisualizacao::padrao();
    if (!FInteracoes.escolherArquivo)
        FInteracoes.escolherArquivo = reais.escolherArquivo;
    if (!FInteracoes.configurarImpressora)
        FInteracoes.configurarImpressora = reais.configurarImpressora;
    if (!FInteracoes.mensagem)
        FInteracoes.mensagem = reais.mensagem;
    if (!FInteracoes.criarImpressora)
        FInteracoes.criarImpressora = reais.criarImpressora;

    setWindowTitle(FDocumento.titulo.isEmpty()
                       ? tituloJanela
                       : tituloJanela + QStringLiteral(" - ") + FDocumento.titulo);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // The work area of the screen the preview opens on: its owner's, else the one under the
    // mouse. Sized to it before maximising, so leaving the maximised state keeps it readable.
    QScreen *tela = pai ? pai->screen() : QGuiApplication::screenAt(QCursor::pos());
    // Falls back to the primary screen when no screen is under the cursor; with no screen at all
    // the geometry is left alone.
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    if (tela)
        setGeometry(tela->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    // montarTela must come before any zoom, because aplicarZoom and redesenhar use the scroll
    // area, the labels and the actions it creates.
    montarTela();
    FModo = FDocumento.zoomInicial;
    // The viewport has no real size yet at this point; showEvent applies the zoom again once the
    // window shows.
    aplicarZoom(FModo);
}

JanelaVisualizacao::~JanelaVisualizacao() = default;

void JanelaVisualizacao::exibir(Documento documento, QWidget *pai)
{
    JanelaVisualizacao janela(std::move(documento), pai);
    // Runs modally and returns only when the window is closed.
    janela.exec();
}

void JanelaVisualizacao::montarTela()
{
    auto *barra = new QToolBar(this);
    barra->setIconSize(QSize(20, 20));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QStyle *estilo = style();
    // Creates a toolbar action with a standard icon and the given slot. When there is a shortcut,
    // it is added to the tooltip in the platform's own notation, for example "Imprimir (Ctrl+P)".
    auto acao = [&](const QString &nome, const QString &texto, QStyle::StandardPixmap icone,
                    const QKeySequence &atalho, auto slot) {
        QAction *a = barra->addAction(estilo->standardIcon(icone), texto);
        a->setObjectName(nome);
        a->setToolTip(atalho.isEmpty()
                          ? texto
                          : texto + QStringLiteral(" (") +
                                atalho.toString(QKeySequence::NativeText) + QLatin1Char(')'));
        if (!atalho.isEmpty())
            a->setShortcut(atalho);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };

    FAcaoImprimir = acao(QStringLiteral("imprimir"), QStringLiteral("Imprimir"),
                         QStyle::SP_DialogOkButton, QKeySequence::Print, [this] { imprimir(); });
    acao(QStringLiteral("configurar"), QStringLiteral("Configurar impressora"),
         QStyle::SP_FileDialogDetailedView, QKeySequence(), [this] { configurarImpressora(); });
    FAcaoSalvar = acao(QStringLiteral("salvar"), QStringLiteral("Salvar"),
                       QStyle::SP_DialogSaveButton, QKeySequence::Save, [this] { salvar(); });
    barra->addSeparator();
    FAcaoPrimeira =
        acao(QStringLiteral("primeira"), QStringLiteral("Primeira"), QStyle::SP_MediaSkipBackward,
             QKeySequence(Qt::CTRL | Qt::Key_Home), &JanelaVisualizacao::primeiraPagina);
    FAcaoAnterior =
        acao(QStringLiteral("anterior"), QStringLiteral("Anterior"), QStyle::SP_MediaSeekBackward,
             QKeySequence(Qt::Key_PageUp), &JanelaVisualizacao::paginaAnterior);
    FRotuloPagina = new QLabel(barra);
    FRotuloPagina->setObjectName(QStringLiteral("rotuloPagina"));
    FRotuloPagina->setContentsMargins(8, 0, 8, 0);
    barra->addWidget(FRotuloPagina);
    FAcaoProxima =
        acao(QStringLiteral("proxima"), QStringLiteral("Próxima"), QStyle::SP_MediaSeekForward,
             QKeySequence(Qt::Key_PageDown), &JanelaVisualizacao::proximaPagina);
    FAcaoUltima =
        acao(QStringLiteral("ultima"), QStringLiteral("Última"), QStyle::SP_MediaSkipForward,
             QKeySequence(Qt::CTRL | Qt::Key_End), &JanelaVisualizacao::ultimaPagina);
    barra->addSeparator();
    acao(QStringLiteral("reduzir"), QStringLiteral("Reduzir"), QStyle::SP_ArrowDown,
         QKeySequence::ZoomOut, &JanelaVisualizacao::reduzir);
    FRotuloZoom = new QLabel(barra);
    FRotuloZoom->setObjectName(QStringLiteral("rotuloZoom"));
    FRotuloZoom->setContentsMargins(6, 0, 6, 0);
    barra->addWidget(FRotuloZoom);
    acao(QStringLiteral("ampliar"), QStringLiteral("Ampliar"), QStyle::SP_ArrowUp,
         QKeySequence::ZoomIn, &JanelaVisualizacao::ampliar);
    acao(QStringLiteral("larguraPagina"), QStringLiteral("Largura da página"),
         QStyle::SP_TitleBarMaxButton, QKeySequence(), &JanelaVisualizacao::ajustarLargura);
    acao(QStringLiteral("paginaInteira"), QStringLiteral("Página inteira"),
         QStyle::SP_TitleBarNormalButton, QKeySequence(),
         &JanelaVisualizacao::ajustarPaginaInteira);
    acao(QStringLiteral("tamanhoReal"), QStringLiteral("100%"), QStyle::SP_FileIcon, QKeySequence(),
         &JanelaVisualizacao::tamanhoReal);
    barra->addSeparator();
    FTextoBusca = new QLineEdit(barra);
    FTextoBusca->setObjectName(QStringLiteral("textoBusca"));
    FTextoBusca->setPlaceholderText(QStringLiteral("Localizar texto"));
    FTextoBusca->setClearButtonEnabled(true);
    FTextoBusca->setMaximumWidth(220);
    barra->addWidget(FTextoBusca);
    QAction *buscar = acao(QStringLiteral("localizar"), QStringLiteral("Localizar"),
                           QStyle::SP_FileDialogContentsView, QKeySequence::FindNext,
                           [this] { localizar(FTextoBusca->text()); });
    // Enter in the search box runs the same action as the find-next shortcut, so both continue the
    // same search.
    connect(FTextoBusca, &QLineEdit::returnPressed, buscar, &QAction::trigger);
    // The Find shortcut lives on an action added to the dialog rather than the toolbar, so it has
    // no button and only moves focus into the search box and selects its text.
    auto *focoBusca = new QAction(this);
    focoBusca->setShortcut(QKeySequence::Find);
    connect(focoBusca, &QAction::triggered, this, [this] {
        FTextoBusca->setFocus();
        FTextoBusca->selectAll();
    });
    addAction(focoBusca);
    barra->addSeparator();
    acao(QStringLiteral("fechar"), QStringLiteral("Fechar"), QStyle::SP_DialogCloseButton,
         QKeySequence(), &QDialog::reject);
    // Arrows and zoom steps speak for themselves; their names stay in the tooltips, which
    // keeps the bar on one line on small screens.
    for (const char *nome : {"primeira", "anterior", "proxima", "ultima", "reduzir", "ampliar"}) {
        QAction *a = findChild<QAction *>(QString::fromLatin1(nome));
        if (auto *botao = qobject_cast<QToolButton *>(barra->widgetForAction(a)))
            botao->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }

    FRolagem = new QScrollArea(this);
    FRolagem->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FRolagem->setBackgroundRole(QPalette::Dark);
    FFolha = new FolhaVisualizacao(FRolagem);
    FRolagem->setWidget(FFolha);

    auto *rodape = new QHBoxLayout;
    rodape->setContentsMargins(8, 2, 8, 4);
    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("status"));
    FProgresso = new QProgressBar(this);
    FProgresso->setMaximumWidth(260);
    FProgresso->setVisible(false);
    rodape->addWidget(FStatus, 1);
    rodape->addWidget(FProgresso);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addWidget(FRolagem, 1);
    layout->addLayout(rodape);

    // Save is enabled only when the document offers at least one format; salvar also refuses an
    // empty document.
    FAcaoSalvar->setEnabled(!formatosOferecidos(FDocumento).empty());
}

// Zoom as a share of real size, where real size is the screen's pixels per mm at its logical DPI.
// When FPixelsPorMm is 1.5 times that value, the answer is 150.
int JanelaVisualizacao::percentual() const
{
    const qreal real = logicalDpiX() / mmPorPolegada;
    return qRound(FPixelsPorMm / real * 100);
}

QString JanelaVisualizacao::textoPagina() const
{
    if (FDocumento.vazio())
        return QStringLiteral("Nenhuma página");
    // Pages are counted from 1 on screen and from 0 in FPagina.
    return QStringLiteral("Página %1 de %2").arg(FPagina + 1).arg(FDocumento.totalPaginas());
}

QString JanelaVisualizacao::textoStatus() const
{
    return FStatus->text();
}

QRectF JanelaVisualizacao::destaque() const
{
    // The highlight is empty unless the last match is on the page being shown.
    if (FBuscaPagina != FPagina || FBuscaItem < 0)
        return QRectF();
    return FDocumento.paginas[static_cast<size_t>(FPagina)]
        .itens[static_cast<size_t>(FBuscaItem)]
        .area;
}

void JanelaVisualizacao::irParaPagina(int indice)
{
    if (FDocumento.vazio())
        return;
    // Clamping lets paginaAnterior on the first page and proximaPagina on the last page stay where
    // they are.
    indice = std::clamp(indice, 0, FDocumento.totalPaginas() - 1);
    // Skips redrawing the page already shown; an empty FImagem means nothing has been drawn yet,
    // so the first call always draws.
    if (indice == FPagina && !FImagem.isNull())
        return;
    FPagina = indice;
    redesenhar();
    // A newly shown page starts at its top.
    FRolagem->verticalScrollBar()->setValue(0);
}

void JanelaVisualizacao::primeiraPagina()
{
    irParaPagina(0);
}

void JanelaVisualizacao::paginaAnterior()
{
    irParaPagina(FPagina - 1);
}

void JanelaVisualizacao::proximaPagina()
{
    irParaPagina(FPagina + 1);
}

void JanelaVisualizacao::ultimaPagina()
{
    irParaPagina(FDocumento.totalPaginas() - 1);
}

void JanelaVisualizacao::ampliar()
{
    // Each step is 25% of the current rounded percentage, capped at 400: 100 gives 125, then 156
    // (156.25), and so on. Switching to ModoZoom::Cem stops resizes from fitting the page again.
    aplicarZoom(ModoZoom::Cem, std::min(percentualMaximo, percentual() * 1.25));
}

void JanelaVisualizacao::reduzir()
{
    // Divides by the same factor, with a floor of 10: 100 gives 80, then 64.
    aplicarZoom(ModoZoom::Cem, std::max(percentualMinimo, percentual() / 1.25));
}

void JanelaVisualizacao::ajustarLargura()
{
    aplicarZoom(ModoZoom::LarguraPagina);
}

void JanelaVisualizacao::ajustarPaginaInteira()
{
    aplicarZoom(ModoZoom::PaginaInteira);
}

void JanelaVisualizacao::tamanhoReal()
{
    aplicarZoom(ModoZoom::Cem, 100);
}

// FPercentual changes only in ModoZoom::Cem; the two fitting modes work out FPixelsPorMm from the
// viewport and leave the stored percentage alone.
void JanelaVisualizacao::aplicarZoom(ModoZoom modo, qreal percentual)
{
    FModo = modo;
    const QSizeF papel = FDocumento.tamanho();
    const qreal real = logicalDpiX() / mmPorPolegada;
    // The viewport's width already lost the vertical scroll bar when one shows; leave room
    // for it anyway so fitting the width does not make a horizontal one appear.
    const QSize vista = FRolagem->viewport()->size();
    // The 50 px floor keeps the scale positive when the viewport is tiny or not laid out yet. For
    // example, a viewport 1000 px wide, margins of 2*12 and a 17 px scroll bar give 959 px, so a
    // 210 mm wide page gets about 4.57 px/mm.
    const qreal largura = std::max(50, vista.width() - 2 * margemFolha -
                                           FRolagem->verticalScrollBar()->sizeHint().width());
    const qreal altura = std::max(50, vista.height() - 2 * margemFolha);
    switch (modo) {
    case ModoZoom::LarguraPagina:
        FPixelsPorMm = largura / papel.width();
        break;
    case ModoZoom::PaginaInteira:
        FPixelsPorMm = std::min(largura / papel.width(), altura / papel.height());
        break;
    case ModoZoom::Cem:
        FPercentual = std::clamp(percentual, percentualMinimo, percentualMaximo);
        FPixelsPorMm = real * FPercentual / 100;
        break;
    }
    // The fitting modes are held to the same 10%–400% range as manual zoom, so a very large or
    // very small window cannot push the scale past those limits.
    FPixelsPorMm =
        std::clamp(FPixelsPorMm, real * percentualMinimo / 100, real * percentualMaximo / 100);
    redesenhar();
}

void JanelaVisualizacao::redesenhar()
{
    if (FDocumento.vazio()) {
        FImagem = QImage();
        FFolha->mostrar(QImage(), QRectF());
    } else {
        FImagem = imagemPagina(FDocumento, FPagina, FPixelsPorMm);
        const QRectF mm = destaque();
        // The highlight is stored in millimetres and is scaled to pixels here, so it follows every
        // zoom change.
        const QRectF px(mm.left() * FPixelsPorMm, mm.top() * FPixelsPorMm,
                        mm.width() * FPixelsPorMm, mm.height() * FPixelsPorMm);
        FFolha->mostrar(FImagem, px);
    }
    atualizarEstado();
}

void JanelaVisualizacao::atualizarEstado()
{
    FRotuloPagina->setText(textoPagina());
    FRotuloZoom->setText(QStringLiteral("%1%").arg(percentual()));
    const bool temPaginas = !FDocumento.vazio();
    FAcaoPrimeira->setEnabled(temPaginas && FPagina > 0);
    FAcaoAnterior->setEnabled(temPaginas && FPagina > 0);
    // Next and last are disabled on the last page, and all four navigation actions are disabled
    // when there are no pages.
    FAcaoProxima->setEnabled(temPaginas && FPagina < FDocumento.totalPaginas() - 1);
    FAcaoUltima->setEnabled(temPaginas && FPagina < FDocumento.totalPaginas() - 1);
    FAcaoImprimir->setEnabled(temPaginas);
}

bool JanelaVisualizacao::localizar(const QString &texto)
{
    const QString procurado = texto.trimmed();
    if (procurado.isEmpty() || FDocumento.vazio())
        return false;
    // A text that differs from the last search, ignoring case, restarts from the page on screen.
    // The same text again continues after the previous match.
    if (procurado.compare(FBusca, Qt::CaseInsensitive) != 0) {
        // A new text is searched from the top of the page on screen.
        FBusca = procurado;
        FBuscaPagina = FPagina;
        FBuscaItem = -1;
    }
    const int total = FDocumento.totalPaginas();
    int pagina = FBuscaPagina < 0 ? FPagina : FBuscaPagina;
    int item = FBuscaItem + 1;
    // Runs total + 1 passes, so the starting page is visited twice: first from just after the last
    // match, then from its first item after wrapping. With 3 pages and a last match at page 1,
    // item 4, the order is page 1 from item 5, then pages 2, 0 and 1 from item 0. Only text items
    // are compared.
    for (int passo = 0; passo <= total; ++passo) {
        const auto &itens = FDocumento.paginas[static_cast<size_t>(pagina)].itens;
        for (; item < static_cast<int>(itens.size()); ++item) {
            const ItemPagina &candidato = itens[static_cast<size_t>(item)];
            if (candidato.tipo == ItemPagina::Tipo::Texto &&
                candidato.texto.contains(procurado, Qt::CaseInsensitive)) {
                FBuscaPagina = pagina;
                FBuscaItem = item;
                FPagina = pagina;
                redesenhar();
                const QRectF alvo = destaque();
                // Converts the match's centre from millimetres to widget pixels, adding the
                // border, and scrolls so that point is visible with 50 px and 80 px of room around
                // it.
                FRolagem->ensureVisible(qRound(alvo.center().x() * FPixelsPorMm) + margemFolha,
                                        qRound(alvo.center().y() * FPixelsPorMm) + margemFolha, 50,
                                        80);
                const QString achado = QStringLiteral("Texto encontrado na página %1.");
                FStatus->setText(achado.arg(pagina + 1));
                return true;
            }
        }
        pagina = (pagina + 1) % total;
        item = 0;
    }
    // With no match the highlight goes away, while FBusca and FBuscaPagina stay, so searching
    // again for the same text starts over at the top of that page.
    FBuscaItem = -1;
    redesenhar();
    FStatus->setText(QStringLiteral("Texto não encontrado: \"%1\".").arg(procurado));
    return false;
}

QPrinter *JanelaVisualizacao::impressora()
{
    // The printer is created once and kept. prepararImpressora runs only at creation, so choices
    // made in configurarImpressora survive later print runs. A failed creation caches nothing, so
    // the next call tries again.
    if (!FImpressora) {
        QString erro;
        FImpressora = FInteracoes.criarImpressora(erro);
        if (!FImpressora) {
            avisar(erro.isEmpty() ? QStringLiteral("Nenhuma impressora instalada.") : erro, true);
            return nullptr;
        }
        prepararImpressora(FDocumento, *FImpressora);
    }
    return FImpressora.get();
}

bool JanelaVisualizacao::configurarImpressora()
{
    QPrinter *destino = impressora();
    if (destino == nullptr)
        return false;
    return FInteracoes.configurarImpressora(this, *destino);
}

bool JanelaVisualizacao::imprimir()
{
    if (FDocumento.vazio())
        return false;
    QPrinter *destino = impressora();
    if (destino == nullptr)
        return false;
    const int total = FDocumento.totalPaginas();
    iniciarTrabalho(QStringLiteral("Imprimindo..."), total);
    QString erro;
    // The progress callback always answers true, so printing from this window runs to the end.
    const bool ok = imprimirDocumento(FDocumento, *destino, &erro, [this](int feitas, int t) {
        return avancarTrabalho(QStringLiteral("Imprimindo página %1 de %2..."), feitas, t);
    });
    terminarTrabalho(ok ? QStringLiteral("Relatório enviado para a impressora.") : erro);
    if (!ok)
        avisar(erro, true);
    return ok;
}

bool JanelaVisualizacao::salvar()
{
    const std::vector<Formato> formatos = formatosOferecidos(FDocumento);
    if (formatos.empty() || FDocumento.vazio())
        return false;
    // The suggested name is the title, with each character that file names cannot hold replaced by
    // '_', plus the first format's extension. For example, "Vendas 1/2" becomes "Vendas 1_2.pdf"
    // when pdf is offered first.
    QString sugestao =
        FDocumento.titulo.isEmpty() ? QStringLiteral("relatorio") : FDocumento.titulo;
    sugestao.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    sugestao += QLatin1Char('.') + extensao(formatos.front());
    const auto escolha = FInteracoes.escolherArquivo(this, formatos, sugestao);
    // A cancelled dialog, or an empty path, saves nothing and reports nothing.
    if (!escolha || escolha->caminho.isEmpty())
        return false;
    iniciarTrabalho(QStringLiteral("Salvando..."), FDocumento.totalPaginas());
    QString erro;
    const bool ok = exportar(
        FDocumento, escolha->formato, escolha->caminho, &erro, [this](int feitas, int total) {
            return avancarTrabalho(QStringLiteral("Salvando página %1 de %2..."), feitas, total);
        });
    terminarTrabalho(ok ? QStringLiteral("Relatório salvo em %1.").arg(escolha->caminho) : erro);
    if (!ok)
        avisar(erro, true);
    return ok;
}

// Sets the wait cursor, which terminarTrabalho restores. imprimir and salvar always call both, so
// the cursor overrides stay balanced.
void JanelaVisualizacao::iniciarTrabalho(const QString &texto, int total)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A maximum of at least 1 keeps a zero page count from giving the bar a 0..0 range, which Qt
    // draws as a busy indicator.
    FProgresso->setRange(0, std::max(1, total));
    FProgresso->setValue(0);
    FProgresso->setVisible(true);
    FStatus->setText(texto);
    FStatus->repaint();
}

bool JanelaVisualizacao::avancarTrabalho(const QString &texto, int feitas, int total)
{
    FStatus->setText(texto.arg(feitas).arg(total));
    FProgresso->setValue(feitas);
    // Repaint now: the work runs on this thread and the status must show while it runs.
    FStatus->repaint();
    FProgresso->repaint();
    return true;
}

void JanelaVisualizacao::terminarTrabalho(const QString &texto)
{
    FProgresso->setVisible(false);
    FStatus->setText(texto);
    QApplication::restoreOverrideCursor();
}

void JanelaVisualizacao::avisar(const QString &texto, bool erro)
{
    // Every message goes through the mensagem hook, so tests can catch it instead of showing a
    // box.
    FInteracoes.mensagem(this, tituloJanela, texto, erro);
}

void JanelaVisualizacao::resizeEvent(QResizeEvent *evento)
{
    QDialog::resizeEvent(evento);
    // Only the fitting modes follow the window size; a set percentage stays the same when the
    // window is resized.
    if (FModo != ModoZoom::Cem)
        aplicarZoom(FModo);
}

void JanelaVisualizacao::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Repeats the zoom now that the viewport has its real size, keeping the stored percentage for
    // ModoZoom::Cem.
    aplicarZoom(FModo, FPercentual);
}

} // namespace relatorio
