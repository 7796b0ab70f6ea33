/*
 * Shared helpers for the report screens: text formats for periods and choice entries, the common
 * set-up of a report form, and the way a finished document reaches the preview or the printer. The
 * state they share is one printer factory held in a function-local static. DefinirImpressora
 * replaces it, and both ImprimirDireto and InteracoesRelatorio read it through criarImpressora,
 * which falls back to relatorio::impressoraPadrao while it is empty. InteracoesRelatorio routes
 * the preview's messages through platform::Dialogos::atual(). With any dialogs other than
 * DialogosQt installed, it also routes the save-file choice that way.
 */
#include "reports/Producao.h"

#include "app/Mascara.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonRelatorios.h"
#include "platform/Dialogos.h"
#include "platform/Fontes.h"
#include "platform/Relogio.h"
#include "reports/engine/Exportacao.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPrinter>

namespace relatorios {

namespace {

relatorio::CriarImpressora &impressoraAtual()
{
    // A function-local static is built on first use, so the factory needs no global initialisation
    // order; it starts as an empty function.
    static relatorio::CriarImpressora criar;
    return criar;
}

relatorio::CriarImpressora criarImpressora()
{
    // An empty std::function tests false, so an unset or cleared factory yields impressoraPadrao.
    // The factory is copied at call time, so a later DefinirImpressora does not reach interactions
    // already built.
    return impressoraAtual() ? impressoraAtual()
                             : relatorio::CriarImpressora(relatorio::impressoraPadrao);
}

} // namespace

void AbrirEmpresaExigida(data::TLogon &logon, data::Consulta &empresa)
{
    data::AbrirEmpresaRelatorio(logon, &empresa);
    // Opening succeeds with no company row; the report cannot print without its header, so an
    // empty result becomes the same ErroDados the screens show.
    if (empresa.vazia())
        throw data::ErroDados(QStringLiteral("Os dados da empresa nao foram encontrados."));
}

QString TextoPeriodo(const QDate &inicio, const QDate &fim)
{
    const QString formato = QStringLiteral("dd/MM/yyyy");
    return inicio.toString(formato) + QStringLiteral(" a ") + fim.toString(formato);
}

QString TextoEntrada(int codigo, const QString &nome)
{
    // Code 7 with " BEBIDAS " gives "0007  -  BEBIDAS"; codes wider than four digits are written
    // in full, not cut.
    return QStringLiteral("%1  -  %2").arg(codigo, 4, 10, QLatin1Char('0')).arg(nome.trimmed());
}

QString TextoEntradaSeisDigitos(int codigo, const QString &nome)
{
    return QStringLiteral("%1 - %2").arg(codigo, 6, 10, QLatin1Char('0')).arg(nome.trimmed());
}

QString TextoEntradaCliente(int codigo, const QString &nome)
{
    return QStringLiteral("%1  -  %2").arg(codigo, 6, 10, QLatin1Char('0')).arg(nome.trimmed());
}

QString TextoBaseValor(int tipo)
{
    // Any index other than 1 or 2, negatives included, falls to "Valor de custo".
    return tipo == 1   ? QStringLiteral("Valor de venda")
           : tipo == 2 ? QStringLiteral("Custo medio")
                       : QStringLiteral("Valor de custo");
}

QFont FonteArial(int pixels, bool negrito)
{
    QFont fonte(platform::FonteRelatorio());
    fonte.setPixelSize(pixels);
    fonte.setBold(negrito);
    return fonte;
}

void PrepararRelatorio(relatorio::Relatorio &relatorio, const QString &titulo,
                       const relatorio::Papel &papel)
{
    relatorio.titulo = titulo;
    relatorio.papel = papel;
    relatorio.orientacao = relatorio::Orientacao::Retrato;
    relatorio.margens = {10, 10, 10, 10};
    relatorio.formatador = [](const QVariant &valor, const QString &mascara) {
        // Every masked field is read as a double before formatting, so a value that does not
        // convert becomes 0.
        return app::FormatarMascara(valor.toDouble(), mascara);
    };
    relatorio.relogio = [] { return platform::Relogio::agora(); };
    relatorio.definirFonte(FonteArial(9));
}

QString TextoDataHora(const QVariant &momento)
{
    return momento.toDateTime().toString(QStringLiteral("dd/MM/yy HH:mm:ss"));
}

relatorio::InteracoesVisualizacao InteracoesRelatorio()
{
    relatorio::InteracoesVisualizacao i;
    i.criarImpressora = criarImpressora();
    i.mensagem = [](QWidget *, const QString &titulo, const QString &texto, bool erro) {
        platform::Dialogos::atual().caixa(
            erro ? platform::TipoCaixa::Erro : platform::TipoCaixa::Informacao, titulo, texto);
    };
    // The real dialogs keep the preview's own save and printer dialogs; any other seam (the
    // scripted one of the tests) answers the file name, and the printer set-up is skipped.
    if (dynamic_cast<platform::DialogosQt *>(&platform::Dialogos::atual()) != nullptr)
        return i;
    i.escolherArquivo =
        [](QWidget *pai, const std::vector<relatorio::Formato> &formatos,
           const QString &) -> std::optional<relatorio::InteracoesVisualizacao::ArquivoEscolhido> {
        QStringList filtros;
        for (relatorio::Formato f : formatos)
            filtros << relatorio::descricao(f);
        const QString caminho = platform::Dialogos::atual().abrirArquivo(
            pai, QStringLiteral("Salvar relatório"), filtros.join(QStringLiteral(";;")));
        // An empty path (the dialog was cancelled) or an empty format list gives no choice, and
        // nothing is saved.
        if (caminho.isEmpty() || formatos.empty())
            return std::nullopt;
        // The first format is the fallback. The loop overrides it when the path's suffix matches a
        // format's extension, ignoring case, so an unknown suffix keeps the first format.
        relatorio::InteracoesVisualizacao::ArquivoEscolhido escolha{caminho, formatos.front()};
        const QString sufixo = QFileInfo(caminho).suffix();
        for (relatorio::Formato f : formatos) {
            if (sufixo.compare(relatorio::extensao(f), Qt::CaseInsensitive) == 0)
                escolha.formato = f;
        }
        return escolha;
    };
    i.configurarImpressora = [](QWidget *, QPrinter &) { return false; };
    return i;
}

void ExibirVisualizacao(relatorio::Documento documento, QWidget *pai)
{
    // The window owns the document from here; it lives on this stack frame, so it must be shown
    // modally or it would be destroyed at once.
    relatorio::JanelaVisualizacao janela(std::move(documento), pai, InteracoesRelatorio());
    janela.setObjectName(QStringLiteral("Visualizar Impressao"));
    janela.setWindowState(janela.windowState() | Qt::WindowMaximized);
    platform::Dialogos::atual().exibirModal(janela);
}

QString ImprimirDireto(const relatorio::Documento &documento, QWidget *pai)
{
    return relatorio::imprimirDireto(documento, pai, criarImpressora());
}

void DefinirImpressora(relatorio::CriarImpressora criar)
{
    // Handing in an empty function makes the next criarImpressora answer the default printer
    // again.
    impressoraAtual() = std::move(criar);
}

} // namespace relatorios
