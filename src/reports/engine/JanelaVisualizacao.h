#pragma once

#include "reports/engine/Documento.h"
#include "reports/engine/ImpressaoDireta.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QPrinter;
class QProgressBar;
class QScrollArea;

namespace relatorio {

class FolhaVisualizacao;

// Everything the preview asks the user outside its own window. The defaults show the real
// Qt dialogs; tests give answers instead, so nothing ever blocks on a modal window.
struct InteracoesVisualizacao
{
    struct ArquivoEscolhido
    {
        QString caminho;
        Formato formato = Formato::Pdf;
    };

    // Save dialog over the offered formats; nullopt when cancelled.
    std::function<std::optional<ArquivoEscolhido>(
        QWidget *pai, const std::vector<Formato> &formatos, const QString &sugestao)>
        escolherArquivo;
    // Printer set-up over the preview's printer; false when cancelled.
    std::function<bool(QWidget *pai, QPrinter &impressora)> configurarImpressora;
    // A message box with one button; `erro` picks the icon.
    std::function<void(QWidget *pai, const QString &titulo, const QString &texto, bool erro)>
        mensagem;
    CriarImpressora criarImpressora;

    static InteracoesVisualizacao padrao();
};

// "Visualizar Impressao": the report on screen, opened maximised on the work area of its
// screen, with zoom, page navigation, search, printer set-up, printing and saving in the
// formats the report offers.
class JanelaVisualizacao : public QDialog
{
    Q_OBJECT

public:
    // Callbacks left empty take the real dialogs.
    explicit JanelaVisualizacao(Documento documento, QWidget *pai = nullptr,
                                InteracoesVisualizacao interacoes = {});
    ~JanelaVisualizacao() override;

    // Shows the preview modally; returns when it is closed.
    static void exibir(Documento documento, QWidget *pai = nullptr);

    const Documento &documento() const { return FDocumento; }
    int paginaAtual() const { return FPagina; } // from 0
    ModoZoom modoZoom() const { return FModo; }
    qreal pixelsPorMm() const { return FPixelsPorMm; }
    int percentual() const; // of the paper's real size on this screen
    QString textoPagina() const;
    QString textoStatus() const;
    // Paper area (mm) of the last text found, on the current page; empty when none.
    QRectF destaque() const;
    // The page as the preview shows it now (zoom applied).
    QImage imagemAtual() const { return FImagem; }

public slots:
    void irParaPagina(int indice);
    void primeiraPagina();
    void paginaAnterior();
    void proximaPagina();
    void ultimaPagina();
    void ampliar();
    void reduzir();
    void ajustarLargura();
    void ajustarPaginaInteira();
    void tamanhoReal();
    // Next occurrence after the last one found, going round to the first page.
    bool localizar(const QString &texto);
    bool configurarImpressora();
    bool imprimir();
    bool salvar();

protected:
    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void montarTela();
    void aplicarZoom(ModoZoom modo, qreal percentual = 100);
    void redesenhar();
    void atualizarEstado();
    QPrinter *impressora();
    void iniciarTrabalho(const QString &texto, int total);
    bool avancarTrabalho(const QString &texto, int feitas, int total);
    void terminarTrabalho(const QString &texto);
    void avisar(const QString &texto, bool erro);

    Documento FDocumento;
    InteracoesVisualizacao FInteracoes;
    int FPagina = 0;
    ModoZoom FModo = ModoZoom::LarguraPagina;
    qreal FPercentual = 100;
    qreal FPixelsPorMm = 1;
    QImage FImagem;
    QString FBusca;
    int FBuscaPagina = -1;
    int FBuscaItem = -1;
    std::unique_ptr<QPrinter> FImpressora;

    QScrollArea *FRolagem = nullptr;
    FolhaVisualizacao *FFolha = nullptr;
    QLabel *FRotuloPagina = nullptr;
    QLabel *FRotuloZoom = nullptr;
    QLineEdit *FTextoBusca = nullptr;
    QLabel *FStatus = nullptr;
    QProgressBar *FProgresso = nullptr;
    QAction *FAcaoPrimeira = nullptr;
    QAction *FAcaoAnterior = nullptr;
    QAction *FAcaoProxima = nullptr;
    QAction *FAcaoUltima = nullptr;
    QAction *FAcaoImprimir = nullptr;
    QAction *FAcaoSalvar = nullptr;
};

} // namespace relatorio
