/*
 * Two guided report screens over stock: a valued inventory at a chosen date and a list for
 * counting stock by hand. Each constructor adds its option controls to the TelaRelatorioGuiada
 * frame and finishes with concluirMontagem. The overrides supply the summary lines, the progress
 * and error texts, the data query and the report itself. abrirDados fills qProdutos, which
 * montarRelatorio then hands to the report object, so the data must be opened before the report is
 * built.
 */
#include "stock/FormInve.h"

#include "data/Logon.h"
#include "data/LogonEstoque.h"
#include "data/LogonRelatorios.h"
#include "platform/Relogio.h"
#include "reports/FormInvQui.h"
#include "reports/Producao.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>

namespace estoque {

namespace {

// Used both as the first entry of the group lists and as the text shown when that entry is chosen.
const QString todosOsGrupos = QStringLiteral("Todos os grupos");

// The stock-take screens write their frame texts without accents.
relatorios::Grafia grafiaSemAcentos()
{
    relatorios::Grafia g;
    g.destino = QStringLiteral("  Destino do relatorio  ");
    g.resumo = QStringLiteral("Resumo da selecao");
    g.gerar = QStringLiteral("Gerar relatorio");
    return g;
}

QString grupoEscolhido(const QComboBox *lista)
{
    // A current item whose data is 0 reads as all groups; any other item gives its own text.
    return lista->currentData().toInt() == 0 ? todosOsGrupos : lista->currentText();
}

} // namespace

TFormInve::TFormInve(data::TLogon *logon, QWidget *pai)
    : TelaRelatorioGuiada(logon, pai, QStringLiteral("Inventario de estoque"),
                          QStringLiteral("Saldo de produtos por grupo com escolha da base de "
                                         "valor"),
                          QStringLiteral("Configure a emissao do relatorio"),
                          QStringLiteral("Escolha o grupo, a data base e o valor utilizado para "
                                         "totalizar o estoque."))
{
    setObjectName(QStringLiteral("TFormInve"));
    definirDica(QStringLiteral("Esc fecha  |  Ctrl+Enter gera o relatorio"));
    resize(760, 495);
    // The group query must be open before adicionarLista reads it to fill the list.
    data::AbrirGruposListagemGeral(*FLogon, &qGrupos);
    cbGrupo = adicionarLista(QStringLiteral("Grupo de produtos"), todosOsGrupos, qGrupos,
                             relatorios::TextoEntradaSeisDigitos);
    cbGrupo->setObjectName(QStringLiteral("cbGrupo"));
    dtBase = new QDateEdit(platform::Relogio::hoje(), corpo());
    dtBase->setObjectName(QStringLiteral("dtBase"));
    dtBase->setCalendarPopup(true);
    dtBase->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Date edits are reported through opcoesAlteradas.
    connect(dtBase, &QDateEdit::dateChanged, this, &TFormInve::opcoesAlteradas);
    adicionarLinha(QStringLiteral("Data base"), dtBase);
    // checkedId of this group goes straight into CampoValor and NomeValor, so the button order
    // must match their numbering: 0 average, 1 cost, 2 sale.
    rgValor = adicionarEscolha(QStringLiteral("  Base de valor  "),
                               {NomeValor(0), NomeValor(1), NomeValor(2)}, 0);
    definirFocoInicial(cbGrupo);
    concluirMontagem(QStringLiteral("Selecione as opcoes e pressione Ctrl+Enter para gerar."),
                     grafiaSemAcentos());
}

TFormInve::~TFormInve()
{
    // Both queries are closed here, whether or not a report was generated.
    qProdutos.fechar();
    qGrupos.fechar();
}

QString TFormInve::CampoValor(int base)
{
    // Any base other than 1 or 2 falls to MEDIO; for example, -1 from a group with no checked
    // button also prints the average.
    return base == 1   ? QStringLiteral("CUSTO")
           : base == 2 ? QStringLiteral("VALOR")
                       : QStringLiteral("MEDIO");
}

QString TFormInve::NomeValor(int base)
{
    return base == 1   ? QStringLiteral("Custo")
           : base == 2 ? QStringLiteral("Venda")
                       : QStringLiteral("C.Medio");
}

QString TFormInve::textoGrupo() const
{
    return grupoEscolhido(cbGrupo);
}

QStringList TFormInve::linhasResumo() const
{
    // Until rgValor exists the summary is empty, because the lines read it.
    if (!rgValor)
        return {};
    return {QStringLiteral("Grupo: ") + textoGrupo(),
            QStringLiteral("Data base: ") + dtBase->date().toString(QStringLiteral("dd/MM/yyyy")),
            QStringLiteral("Valor: ") + NomeValor(rgValor->checkedId())};
}

relatorios::TextosGeracao TFormInve::textos() const
{
    return {QStringLiteral("Consultando inventario..."),
            QStringLiteral("Nenhum produto foi encontrado."),
            QStringLiteral("Nao existem produtos para as opcoes selecionadas."),
            QStringLiteral("Preparando o relatorio..."),
            QStringLiteral("Relatorio concluido."),
            QStringLiteral("Nao foi possivel gerar o relatorio."),
            QStringLiteral("Nao foi possivel gerar o inventario.")};
}

bool TFormInve::abrirDados()
{
    // The base date is passed as a date-time, along with the chosen group's code; an empty result
    // makes the method answer false.
    data::AbrirInventarioEstoque(*FLogon, &qProdutos, dtBase->dateTime(),
                                 codigoSelecionado(cbGrupo));
    return !qProdutos.vazia();
}

relatorio::Documento TFormInve::montarRelatorio(const data::Consulta &empresa)
{
    relatorios::TFormInvQui relatorio;
    // The same base picks both the value column and its caption, so the printed heading matches
    // the figures.
    const int base = rgValor->checkedId();
    relatorio.Configurar(&qProdutos, &empresa, textoGrupo(), CampoValor(base), NomeValor(base),
                         dtBase->date());
    return relatorio.Gerar();
}

TFormContar::TFormContar(data::TLogon *logon, QWidget *pai)
    : TelaRelatorioGuiada(logon, pai, QStringLiteral("Listagem para contar estoque"),
                          QStringLiteral("Relação de produtos para conferência física do "
                                         "estoque"),
                          QStringLiteral("Configure a emissao do relatorio"),
                          QStringLiteral("Escolha o grupo, o filtro de saldo e a ordem para "
                                         "imprimir a contagem."))
{
    setObjectName(QStringLiteral("TFormContar"));
    definirDica(QStringLiteral("Esc fecha  |  Ctrl+Enter gera o relatorio"));
    resize(760, 495);
    data::AbrirGruposListagemGeral(*FLogon, &qGrupos);
    cbGrupo = adicionarLista(QStringLiteral("Grupo de produtos"), todosOsGrupos, qGrupos,
                             relatorios::TextoEntradaSeisDigitos);
    cbGrupo->setObjectName(QStringLiteral("cbGrupo"));
    rgFiltro = adicionarEscolha(QStringLiteral("  Filtro  "), {NomeFiltro(0), NomeFiltro(1)}, 1);
    // Default 0 selects "Codigo".
    rgOrdem =
        adicionarEscolha(QStringLiteral("  Ordem de impressao  "), {NomeOrdem(0), NomeOrdem(1)}, 0);
    definirFocoInicial(cbGrupo);
    concluirMontagem(QStringLiteral("Selecione as opcoes e pressione Ctrl+Enter para gerar."),
                     grafiaSemAcentos());
}

TFormContar::~TFormContar()
{
    qProdutos.fechar();
    qGrupos.fechar();
}

QString TFormContar::NomeFiltro(int filtro)
{
    return filtro == 0 ? QStringLiteral("Somente com saldos") : QStringLiteral("Todos");
}

QString TFormContar::NomeOrdem(int ordem)
{
    return ordem == 1 ? QStringLiteral("Alfabetica") : QStringLiteral("Codigo");
}

QString TFormContar::textoGrupo() const
{
    return grupoEscolhido(cbGrupo);
}

QStringList TFormContar::linhasResumo() const
{
    // rgOrdem is created last, so its presence shows both choice groups exist before they are
    // read.
    if (!rgOrdem)
        return {};
    return {QStringLiteral("Grupo: ") + textoGrupo(),
            QStringLiteral("Filtro: ") + NomeFiltro(rgFiltro->checkedId()),
            QStringLiteral("Ordem: ") + NomeOrdem(rgOrdem->checkedId())};
}

relatorios::TextosGeracao TFormContar::textos() const
{
    return {QStringLiteral("Consultando produtos para contagem..."),
            QStringLiteral("Nenhum produto foi encontrado."),
            QStringLiteral("Nao existem produtos para as opcoes selecionadas."),
            QStringLiteral("Preparando o relatorio..."),
            QStringLiteral("Relatorio concluido."),
            QStringLiteral("Nao foi possivel gerar o relatorio."),
            QStringLiteral("Nao foi possivel gerar a listagem para contagem.")};
}

bool TFormContar::abrirDados()
{
    // The flags follow the button ids: the first is true for "Somente com saldos" (0), the second
    // true for ordering by code (0), so "Alfabetica" (1) passes false.
    data::AbrirProdutosContagemEstoque(*FLogon, &qProdutos, codigoSelecionado(cbGrupo),
                                       rgFiltro->checkedId() == 0, rgOrdem->checkedId() == 0);
    return !qProdutos.vazia();
}

relatorio::Documento TFormContar::montarRelatorio(const data::Consulta &empresa)
{
    relatorios::TFormConQui relatorio;
    // The report receives the captions rather than the ids, and it reads the same qProdutos that
    // abrirDados just filled.
    relatorio.Configurar(&qProdutos, &empresa, textoGrupo(), NomeFiltro(rgFiltro->checkedId()),
                         NomeOrdem(rgOrdem->checkedId()));
    return relatorio.Gerar();
}

} // namespace estoque
