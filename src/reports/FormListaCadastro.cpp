/*
 * Builds one report form and one option screen that serve both the client and the supplier
 * listings, switching titles, header layout and query on Cadastro. TFormListaCadastroQui builds
 * its bands in the constructor from the campos table, opens its member queries qEmpresa and qLista
 * in AbrirDados, and lays out in Gerar; FLista and FEmpresa wrap those two queries.
 * TFormRelCadastro creates a fresh form in abrirDados and keeps it only when the list has rows.
 * montarRelatorio lays it out and then drops it, so each print opens new queries.
 */
#include "reports/FormListaCadastro.h"

#include "data/Logon.h"
#include "data/LogonRelatorios.h"
#include "reports/Cabecalhos.h"
#include "reports/Producao.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace relatorios {

namespace {

bool clientes(Cadastro c)
{
    return c == Cadastro::Clientes;
}

// One register column: the header text (nullptr for the name column, whose header depends on
// Cadastro), the field name, x and width in mm, and which of a row's three lines it sits on.
struct Campo
{
    const char *titulo;
    const char *campo;
    qreal x;
    qreal largura;
    int linha;
};

// A4, 190 mm between the margins; three lines per row.
const Campo campos[] = {
    {"CODIGO", "CODIGO", 0, 16, 0},      {nullptr, "NOME", 19, 76, 0},
    {"ENDEREÇO", "ENDERECO", 97, 93, 0}, {"CIDADE", "CIDADE", 19, 51, 1},
    {"ESTADO", "ESTADO", 72, 12, 1},     {"CEP", "CEP", 86, 20, 1},
    {"CNPJ", "CNPJ", 108, 38, 1},        {"I.ESTADUAL", "ESTADUAL", 148, 42, 1},
    {"TELEFONE", "FONE", 19, 41, 2},     {"FAX", "FAX", 62, 38, 2},
};
// Height of one text line in mm. A row is three lines plus a gap: 3 × 4.2 + 1.5 = 14.1 mm for both
// the header and the detail band.
constexpr qreal linha = 4.2;

} // namespace

TFormListaCadastroQui::TFormListaCadastroQui(Cadastro cadastro, data::TLogon &logon)
    : FCadastro(cadastro), FLogon(logon)
{
    using namespace relatorio;
    const bool cli = clientes(cadastro);
    Relatorio &r = FRelatorio;
    const QString titulo = cli ? QStringLiteral("Listegem de Clientes")
                               : QStringLiteral("Controle de Estoque - Listegem de Fornecedores");
    PrepararRelatorio(r, titulo, Papel::a4());
    r.zoomInicial = ModoZoom::LarguraPagina;
    r.formatos = todosFormatos;
    r.dados = &FLista;

    // Clients get only the company name in an 18 mm header; suppliers get the full company block
    // in 28 mm.
    Banda &cabecalho = r.banda(TipoBanda::CabecalhoPagina, cli ? 18 : 28);
    cabecalho.rotulo(QStringLiteral("titulo"), QRectF(0, 0, 0, 0), titulo).fonte =
        FonteArial(17, true);
    qreal yData = 8;
    if (cli) {
        cabecalho
            .rotulo(QStringLiteral("rotEMPRESA"), QRectF(0, 8, 22, linha),
                    QStringLiteral("EMPRESA"))
            .fonte = FonteArial(9, true);
        Elemento &nome = cabecalho.campo(QStringLiteral("EMPRESA"), QRectF(24, 8, 90, linha));
        // This element reads FEmpresa instead of the report's FLista, so the name comes from
        // qEmpresa while the rows come from qLista.
        nome.dados = &FEmpresa;
    } else {
        // The date goes on the last line of the company block. With a block height of 12 it sits
        // at 8 + 12 - 4.2 = 15.8 mm.
        yData = 8 + AdicionarCabecalhoEmpresa(cabecalho, &FEmpresa, 8) - linha;
    }
    cabecalho
        .rotulo(QStringLiteral("rotData"), QRectF(120, yData, 22, linha), QStringLiteral("DATA"))
        .fonte = FonteArial(9, true);
    Elemento &agora = cabecalho.sistema(QStringLiteral("data"), QRectF(144, yData, 46, linha),
                                        cli ? CampoSistema::Data : CampoSistema::DataHora);
    // Clients print only a dd/MM/yy date. The lambda converts to the std::function operand, so
    // both branches of the conditional have one type.
    agora.formato =
        cli ? [](const QVariant &v) { return v.toDate().toString(QStringLiteral("dd/MM/yy")); }
            : std::function<QString(const QVariant &)>(TextoDataHora);

    Banda &colunas = r.banda(TipoBanda::CabecalhoColunas, 3 * linha + 1.5);
    Banda &detalhe = r.banda(TipoBanda::Detalhe, 3 * linha + 1.5);
    // Each entry adds a bold header label named "col" plus the field name and a detail field in
    // the same rectangle, so titles and values line up. The y offset is the line index times 4.2;
    // CEP, for example, sits at 1 × 4.2 = 4.2 mm.
    for (const Campo &c : campos) {
        const QString texto = c.titulo ? QString::fromUtf8(c.titulo)
                                       : (cli ? QStringLiteral("NOME DO CLIENTE")
                                              : QStringLiteral("NOME DO FORNECEDOR"));
        colunas
            .rotulo(QStringLiteral("col") + QString::fromLatin1(c.campo),
                    QRectF(c.x, c.linha * linha, c.largura, linha), texto)
            .fonte = FonteArial(9, true);
        Elemento &e = detalhe.campo(QString::fromLatin1(c.campo),
                                    QRectF(c.x, c.linha * linha, c.largura, linha));
        if (QLatin1String(c.campo) == QLatin1String("CODIGO")) {
            e.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
            // colCODIGO exists at this point because its header label was added just above in the
            // same pass.
            colunas.elemento(QStringLiteral("colCODIGO"))->alinhamento =
                Qt::AlignRight | Qt::AlignVCenter;
        }
    }
    // The rule sits under the three header lines at 3 × 4.2 + 0.8 = 13.4 mm, inside the 14.1 mm
    // band.
    colunas.linhaHorizontal(QRectF(0, 3 * linha + 0.8, r.larguraUtil(), 0));
}

TFormListaCadastroQui::~TFormListaCadastroQui()
{
    qEmpresa.fechar();
    qLista.fechar();
}

bool TFormListaCadastroQui::AbrirDados(bool AOrdenarPorCodigo)
{
    data::AbrirEmpresaRelatorio(FLogon, &qEmpresa);
    if (clientes(FCadastro))
        data::AbrirClientesRelatorio(FLogon, &qLista, AOrdenarPorCodigo);
    else
        data::AbrirFornecedoresRelatorio(FLogon, &qLista, AOrdenarPorCodigo);
    // Only qLista decides the result; an empty company query still returns true.
    return !qLista.vazia();
}

relatorio::Documento TFormListaCadastroQui::Gerar()
{
    return FRelatorio.gerar();
}

TFormRelCadastro::TFormRelCadastro(Cadastro cadastro, data::TLogon *logon, QWidget *pai)
    : TelaRelatorioSimples(
          pai,
          clientes(cadastro) ? QStringLiteral("Listagem de clientes")
                             : QStringLiteral("Listagem de fornecedores"),
          clientes(cadastro)
              ? QStringLiteral("Relatório cadastral de clientes em ordem definida")
              : QStringLiteral("Relatório cadastral de fornecedores em ordem definida"),
          QStringLiteral(" Ordem de impressão "),
          {QStringLiteral("Código"), QStringLiteral("Alfabética")}),
      FCadastro(cadastro), FLogon(data::TLogon::Exigir(logon))
{
    adicionarOrientacao(QStringLiteral("Opções do relatório"),
                        clientes(cadastro)
                            ? QStringLiteral("Escolha a ordenação para emitir a listagem de "
                                             "clientes.")
                            : QStringLiteral("Escolha a ordenação para emitir a listagem de "
                                             "fornecedores."));
}

TFormRelCadastro::~TFormRelCadastro() = default;

QString TFormRelCadastro::MensagemVazia(Cadastro cadastro)
{
    return clientes(cadastro) ? QStringLiteral("Nenhum cliente foi encontrado.")
                              : QStringLiteral("Nenhum fornecedor foi encontrado.");
}

void TFormRelCadastro::showEvent(QShowEvent *evento)
{
    TelaRelatorioSimples::showEvent(evento);
    // Focus goes to the checked order button only after the base class has shown the screen.
    if (QAbstractButton *b = findChild<QButtonGroup *>()->checkedButton())
        b->setFocus();
}

bool TFormRelCadastro::abrirDados(int opcao, const QDate &)
{
    // Each attempt gets a new form. The assignment destroys any previous form, and its destructor
    // closes that form's queries.
    FRelatorio = std::make_unique<TFormListaCadastroQui>(FCadastro, FLogon);
    // Option 0 is "Código", so it orders by code; any other option orders by name.
    if (FRelatorio->AbrirDados(opcao == 0))
        return true;
    // An empty listing is dropped here. montarRelatorio dereferences FRelatorio, so it relies on
    // an abrirDados call that returned true.
    FRelatorio.reset();
    return false;
}

relatorio::Documento TFormRelCadastro::montarRelatorio()
{
    // The document is taken before reset, because the reset closes the queries it was laid out
    // from.
    relatorio::Documento documento = FRelatorio->Gerar();
    FRelatorio.reset();
    return documento;
}

} // namespace relatorios
