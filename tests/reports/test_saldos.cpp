// The screens and report forms of the balances by supplier, by cost centre and by client.
#include "FixtureSaldos.h"

#include "data/ErroDados.h"
#include "data/LogonRelatorios.h"
#include "reports/FormBal.h"
#include "reports/FormBalCen.h"
#include "reports/FormEstFor.h"
#include "reports/engine/JanelaVisualizacao.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using relatorios::TelaRelatorioGuiada;
using relatorios::teste::Estoque;

namespace {

// Item texts of the combo box in index order.
QStringList entradas(const QComboBox *lista)
{
    QStringList t;
    for (int i = 0; i < lista->count(); ++i)
        t << lista->itemText(i);
    return t;
}

// One screen case: a name for the trace, a factory building the screen on a logon, the expected
// grand total, and the screen's failure sentence.
struct Tela
{
    const char *nome;
    std::function<std::unique_ptr<TelaRelatorioGuiada>(data::TLogon &)> criar;
    QString totalGeral;
    QString falha;
};

} // namespace

// Each screen's list, summary and hint, and how an option change shows in the summary.
TEST(TelasSaldos, ListasEResumos)
{
    Estoque e;
    relatorios::teste::LedgerSaldos(e);

    relatorios::TFormEstFor fornecedor(&e.l());
    EXPECT_EQ(fornecedor.windowTitle(), QStringLiteral("Balancete por fornecedor"));
    // The supplier list opens with an "all" entry, then four-digit codes joined to names by two
    // spaces, a dash and two spaces.
    EXPECT_EQ(entradas(fornecedor.cbFornecedor),
              (QStringList{QStringLiteral("Todos os fornecedores"),
                           QStringLiteral("0012  -  DISTRIBUIDORA SUL")}));
    EXPECT_EQ(fornecedor.resumo(),
              (QStringList{QStringLiteral("Periodo: 01/03/2024 a 20/03/2024"),
                           QStringLiteral("Fornecedor: Todos os fornecedores"),
                           QStringLiteral("Destino: visualizar antes de imprimir")}));
    EXPECT_EQ(fornecedor.textoStatus(),
              QStringLiteral("Selecione o periodo e pressione Ctrl+Enter para gerar."));
    // Choosing an entry changes only the second summary line.
    fornecedor.cbFornecedor->setCurrentIndex(1);
    EXPECT_EQ(fornecedor.resumo()[1], QStringLiteral("Fornecedor: 0012  -  DISTRIBUIDORA SUL"));

    relatorios::TFormBalCen centro(&e.l());
    EXPECT_EQ(centro.windowTitle(), QStringLiteral("Saidas por centro de custo"));
    // Centres are listed by name, so BAR (5) comes before COZINHA (3).
    EXPECT_EQ(entradas(centro.cbCentroCusto),
              (QStringList{QStringLiteral("Todos os centros de custo"),
                           QStringLiteral("0005  -  BAR"), QStringLiteral("0003  -  COZINHA")}));
    // Value basis 0, shown as "Valor de custo", is the default.
    EXPECT_EQ(centro.rgValor->checkedId(), 0);
    EXPECT_EQ(centro.resumo(),
              (QStringList{QStringLiteral("Periodo: 01/03/2024 a 20/03/2024"),
                           QStringLiteral("Centro de custo: Todos os centros de custo"),
                           QStringLiteral("Base de valor: Valor de custo"),
                           QStringLiteral("Destino: visualizar antes de imprimir")}));
    centro.cbCentroCusto->setCurrentIndex(2);
    // Button 2 selects "Custo medio", and any option change swaps the hint for the updated-options
    // text.
    centro.rgValor->button(2)->click();
    // mid(1, 2) takes the second and third summary lines.
    EXPECT_EQ(centro.resumo().mid(1, 2),
              (QStringList{QStringLiteral("Centro de custo: 0003  -  COZINHA"),
                           QStringLiteral("Base de valor: Custo medio")}));
    EXPECT_EQ(centro.textoStatus(),
              QStringLiteral("Opcoes atualizadas. Pressione Ctrl+Enter para gerar."));

    // No "all" entry, six-digit codes, the first client chosen.
    relatorios::TFormBalCli cliente(&e.l());
    EXPECT_EQ(cliente.windowTitle(), QStringLiteral("Movimentacao por cliente"));
    EXPECT_EQ(entradas(cliente.cbCliente),
              (QStringList{QStringLiteral("000007  -  PADARIA CENTRAL"),
                           QStringLiteral("000008  -  RESTAURANTE SABOR")}));
    // Button 1 shows as "Valor de venda".
    cliente.rgValor->button(1)->click();
    EXPECT_EQ(cliente.resumo(),
              (QStringList{QStringLiteral("Periodo: 01/03/2024 a 20/03/2024"),
                           QStringLiteral("Cliente: 000007  -  PADARIA CENTRAL"),
                           QStringLiteral("Base de valor: Valor de venda"),
                           QStringLiteral("Destino: visualizar antes de imprimir")}));
}

// Without clients nothing can be chosen: Generate stops at the warning before anything else,
// even with an inverted period, and reaches no database.
TEST(TelasSaldos, MovimentoSemClienteAvisaAntesDoPeriodo)
{
    // This ledger has no clients, so the client list is empty and the summary line has nothing
    // after "Cliente: ".
    Estoque e;
    e.ledgerBalancete();
    relatorios::TFormBalCli tela(&e.l());
    // Shown so the widget given focus by Gerar can be checked.
    tela.show();
    EXPECT_EQ(tela.cbCliente->count(), 0);
    EXPECT_EQ(tela.resumo()[1], QStringLiteral("Cliente: "));
    // A start after the end makes the period inverted, yet the client warning must still come
    // first.
    tela.dtInicio->setDate(QDate(2024, 3, 21));
    QStringList consultas;
    // The hook is cleared right after Gerar so it does not outlive this test.
    data::Consulta::definirRastreio([&](const QString &t) { consultas << t; });
    tela.Gerar();
    data::Consulta::definirRastreio({});
    EXPECT_TRUE(consultas.isEmpty());
    // Exactly one dialog of type "aviso" is recorded, and focus moves to the empty client list.
    ASSERT_EQ(e.dialogos.registros.size(), 1u);
    EXPECT_EQ(e.dialogos.registros[0].tipo, QStringLiteral("aviso"));
    EXPECT_EQ(e.dialogos.registros[0].texto,
              QStringLiteral("Selecione um cliente para gerar o relatorio."));
    EXPECT_EQ(tela.focusWidget(), tela.cbCliente);
}

// Generate through each screen: the preview with the report's grand total, the completion
// line; without a company row, the screen's own failure sentence.
TEST(TelasSaldos, GerarMostraOTotalEAFalhaDeCadaTela)
{
    const Tela telas[] = {
        {"fornecedor",
         [](data::TLogon &l) { return std::make_unique<relatorios::TFormEstFor>(&l); },
         QStringLiteral("7,25"),
         QStringLiteral("Nao foi possivel gerar o balancete por fornecedor.")},
        {"centro", [](data::TLogon &l) { return std::make_unique<relatorios::TFormBalCen>(&l); },
         QStringLiteral("99,55"),
         QStringLiteral("Nao foi possivel gerar o relatorio por centro de custo.")},
        {"cliente", [](data::TLogon &l) { return std::make_unique<relatorios::TFormBalCli>(&l); },
         QStringLiteral("10,00"),
         QStringLiteral("Nao foi possivel gerar a movimentacao por cliente.")},
    };
    // Each screen gets a fresh fixture and ledger, so semEmpresa in one case does not affect the
    // next.
    for (const Tela &t : telas) {
        SCOPED_TRACE(t.nome);
        Estoque e;
        relatorios::teste::LedgerSaldos(e);
        std::unique_ptr<TelaRelatorioGuiada> tela = t.criar(e.l());
        QString total;
        // Scans every item on every page for the one named totalGeral. If several exist, the last
        // one read wins.
        e.dialogos.aoExibirTela = [&](QDialog &d) {
            if (auto *j = qobject_cast<relatorio::JanelaVisualizacao *>(&d))
                for (const relatorio::Pagina &p : j->documento().paginas)
                    for (const relatorio::ItemPagina &i : p.itens)
                        if (i.nome == QLatin1String("totalGeral"))
                            total = i.texto;
            return QDialog::Accepted;
        };
        tela->Gerar();
        EXPECT_EQ(total, t.totalGeral);
        // The status text must mention completion; on failure it is printed.
        EXPECT_NE(tela->textoStatus().indexOf(QStringLiteral("concluido")), -1)
            << tela->textoStatus().toStdString();

        // Earlier dialog records are cleared so only the failure dialog is counted.
        e.dialogos.registros.clear();
        e.semEmpresa();
        tela->Gerar();
        ASSERT_EQ(e.dialogos.registros.size(), 1u);
        EXPECT_EQ(e.dialogos.registros[0].tipo, QStringLiteral("erro"));
        // The error shows the screen's sentence, a blank line, then the data layer's message.
        EXPECT_EQ(e.dialogos.registros[0].texto,
                  t.falha + QStringLiteral("\n\nOs dados da empresa nao foram encontrados."));
    }
}

// The report forms refuse a closed report query and a company query that is closed or empty.
TEST(FormulariosSaldos, ConfigurarRecusaConsultasFechadasOuEmpresaVazia)
{
    Estoque e;
    e.ledgerBalancete();
    // Opened while the company row exists, so it is open with one row. It stands in as both report
    // query and company query below.
    data::Consulta aberta;
    data::AbrirEmpresaRelatorio(e.l(), &aberta);
    // Never opened, so it is closed.
    data::Consulta fechada;
    data::Consulta empresaVazia;
    e.semEmpresa();
    // Opened after semEmpresa, so it is open but has no row; the forms refuse it with the same
    // "nao esta aberta" message.
    data::AbrirEmpresaRelatorio(e.l(), &empresaVazia);
    const auto erro = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const data::ErroDados &x) {
            return x.mensagem();
        }
        return QString();
    };
    relatorios::TFormBalFor fornecedor;
    relatorios::TFormBalCenQui centro;
    relatorios::TFormBalCliQui cliente;
    const QString p = QStringLiteral("01/03/2024 a 20/03/2024");
    EXPECT_EQ(erro([&] { fornecedor.Configurar(&fechada, &aberta, p); }),
              QStringLiteral("A consulta do balancete nao esta aberta."));
    EXPECT_EQ(erro([&] { fornecedor.Configurar(&aberta, &empresaVazia, p); }),
              QStringLiteral("A consulta da empresa nao esta aberta."));
    // A null report query gets the same "not open" message as a closed one.
    EXPECT_EQ(erro([&] { centro.Configurar(nullptr, &aberta, p, {}, {}); }),
              QStringLiteral("A consulta de saidas nao esta aberta."));
    EXPECT_EQ(erro([&] { centro.Configurar(&aberta, &fechada, p, {}, {}); }),
              QStringLiteral("A consulta da empresa nao esta aberta."));
    EXPECT_EQ(erro([&] { cliente.Configurar(&fechada, &aberta, p, {}, {}); }),
              QStringLiteral("A consulta de movimentos nao esta aberta."));
    EXPECT_EQ(erro([&] { cliente.Configurar(&aberta, &empresaVazia, p, {}, {}); }),
              QStringLiteral("A consulta da empresa nao esta aberta."));
}
