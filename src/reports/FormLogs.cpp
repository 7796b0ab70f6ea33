/*
 * Produces the audit-log report and the screen that chooses how many rows to print.
 * GerarRelatorioLog gets the rows from the logon for the chosen option, builds a TFormLogQui over
 * them, writes the company name into its title band and lays it out. TFormLogs offers three radio
 * buttons with ids 0 to 2. On Confirmar it previews that report and shows database errors in a
 * message box. After a successful preview it enables the button again and closes the logon's
 * queries.
 */
#include "reports/FormLogs.h"

#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonRelatorios.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "reports/Producao.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace relatorios {

TFormLogQui::TFormLogQui(const data::Consulta &linhas) : FLinhas(&linhas)
{
    using namespace relatorio;
    Relatorio &r = FRelatorio;
    const QString titulo = QStringLiteral("Relatório de Controle de Acesso do Sistema");
    PrepararRelatorio(r, titulo, Papel::a4());
    r.zoomInicial = ModoZoom::LarguraPagina;
    r.formatos = todosFormatos;
    // Rows come from FLinhas, which wraps the query given to the constructor; that query has to
    // stay open until Gerar has run.
    r.dados = &FLinhas;

    // The column headers live in this Titulo band with the title, not in a separate column-header
    // band.
    Banda &faixa = r.banda(TipoBanda::Titulo, 24);
    faixa.rotulo(QStringLiteral("titulo"), QRectF(0, 0, 0, 0), titulo).fonte = FonteArial(17, true);
    // Placeholder text; definirEmpresa replaces the whole text with "Empresa.:" followed by the
    // name.
    faixa.rotulo(QStringLiteral("empresa"), QRectF(0, 8, 140, 5), QStringLiteral("Empresa.:"));
    Elemento &agora = faixa.sistema(QStringLiteral("data"), QRectF(r.larguraUtil(), 8, 0, 5),
                                    CampoSistema::DataHora);
    agora.formato = TextoDataHora;
    agora.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    const QFont negrito = FonteArial(9, true);
    faixa.rotulo(QStringLiteral("colData"), QRectF(0, 17, 38, 5), QStringLiteral("Data/Hora"))
        .fonte = negrito;
    faixa.rotulo(QStringLiteral("colUsuario"), QRectF(40, 17, 30, 5), QStringLiteral("Usuario"))
        .fonte = negrito;
    faixa
        .rotulo(QStringLiteral("colHistorico"), QRectF(72, 17, 118, 5), QStringLiteral("Historico"))
        .fonte = negrito;
    faixa.linhaHorizontal(QRectF(0, 23, r.larguraUtil(), 0));

    Banda &detalhe = r.banda(TipoBanda::Detalhe, 4.5);
    detalhe.campo(QStringLiteral("DATA"), QRectF(0, 0, 38, 4.5));
    detalhe.campo(QStringLiteral("USUARIO"), QRectF(40, 0, 30, 4.5));
    detalhe.campo(QStringLiteral("HISTORICO"), QRectF(72, 0, 118, 4.5));
}

void TFormLogQui::definirEmpresa(const QString &nome)
{
    // Finds the title band by type, so it depends on the constructor having added it. It must run
    // before Gerar for the name to appear.
    FRelatorio.banda(relatorio::TipoBanda::Titulo)
        .definirTexto(QStringLiteral("empresa"), QStringLiteral("Empresa.:") + nome);
}

relatorio::Documento TFormLogQui::Gerar()
{
    return FRelatorio.gerar();
}

relatorio::Documento GerarRelatorioLog(data::TLogon &logon, int opcao, const QString &empresa)
{
    // The rows come back by reference from the logon call. The form only wraps them, and they are
    // used only within this function.
    const data::Consulta &linhas = data::AbrirLogsRelatorio(logon, opcao);
    TFormLogQui relatorio(linhas);
    relatorio.definirEmpresa(empresa);
    return relatorio.Gerar();
}

TFormLogs::TFormLogs(data::TLogon *logon, QWidget *pai)
    : app::TelaBase(pai, QStringLiteral("Log do Sistema"),
                    QStringLiteral("Relatório de controle de acesso")),
      FLogon(logon)
{
    setObjectName(QStringLiteral("TFormLogs"));
    setWindowTitle(QStringLiteral(":: Relatorio de Log do Sistema"));
    definirDica(QStringLiteral("Esc retorna  ·  Ctrl+Enter confirma"));
    auto *layout = new QVBoxLayout(corpo());
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(new QLabel(QStringLiteral("Cadastro e alteração do sistema"), corpo()));

    auto *grupo = new QGroupBox(QStringLiteral("Registros a imprimir"), corpo());
    auto *colunas = new QGridLayout(grupo);
    // Owned by the screen. Button ids are the loop index, which is the option value
    // GerarRelatorioLog receives.
    FOpcoes = new QButtonGroup(this);
    const QStringList itens{QStringLiteral("Ultimos 100"), QStringLiteral("Ultimos 200"),
                            QStringLiteral("Todos")};
    for (int i = 0; i < itens.size(); ++i) {
        auto *b = new QRadioButton(itens[i], grupo);
        FOpcoes->addButton(b, i);
        colunas->addWidget(b, 0, i);
    }
    // Starting on "Ultimos 100" gives opcao() a valid id before the user picks anything.
    FOpcoes->button(0)->setChecked(true);
    layout->addWidget(grupo);
    layout->addStretch(1);

    FConfirmar = adicionarBotao(QStringLiteral("&Confirmar"), true);
    adicionarBotao(QStringLiteral("&Retornar"), false, true);
    connect(FConfirmar, &QPushButton::clicked, this, &TFormLogs::Confirmar);
    resize(520, 300);
}

int TFormLogs::opcao() const
{
    return FOpcoes->checkedId();
}

void TFormLogs::definirOpcao(int indice)
{
    // An index with no button, anything outside 0 to 2, is ignored and the current choice stays.
    if (FOpcoes->button(indice))
        FOpcoes->button(indice)->setChecked(true);
}

void TFormLogs::Confirmar()
{
    // Disabled while the report is generated and previewed, so a second click cannot start another
    // run.
    FConfirmar->setEnabled(false);
    try {
        // The company name is read from a new Sessao on each confirmation.
        ExibirVisualizacao(GerarRelatorioLog(*FLogon, opcao(), data::Sessao().DadosEmpresa.Nome),
                           this);
    } catch (const data::ErroDados &e) {
        // The database's own text, as the default error display shows it; the button stays
        // disabled until the screen is opened again.
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), e.mensagem());
        return;
    }
    // Reached only after ExibirVisualizacao returns without an error; the logon's queries are
    // closed after the preview.
    FConfirmar->setEnabled(true);
    FLogon->FecharConsultas();
}

} // namespace relatorios
