/*
 * Tests the kit report forms: the technical sheet of one kit, with eight-decimal quantities and a
 * cost total, and the general kits listing. It also tests their refusal of missing queries and the
 * kit screen's menu commands that open previews. The Fichas fixture loads the kit data and opens
 * the company query once. ficha() reopens the PIZZA items, configures the given form and exports
 * its document as text. linhaCom picks one line out of that text with its spacing collapsed.
 */
#include "FixtureInventario.h"

#include "data/ErroDados.h"
#include "data/LogonRelatorios.h"
#include "reports/FormKitQui.h"
#include "reports/engine/Exportacao.h"
#include "reports/engine/JanelaVisualizacao.h"
#include "stock/DadosKits.h"
#include "stock/FormKit.h"

#include <gtest/gtest.h>

using relatorios::teste::Estoque;

namespace {

struct Fichas
{
    Estoque e;
    data::Consulta itens;
    data::Consulta empresa;

    // KitsFicha must fill the data first, because the company query opened next reads the
    // fixture's data.
    Fichas()
    {
        relatorios::teste::KitsFicha(e);
        data::AbrirEmpresaRelatorio(e.l(), &empresa);
    }
    // Reopens the items on every call, configures the form with items, company, kit code and
    // description, and exports the generated document as plain text.
    QString ficha(relatorios::TFormFichaTecnicaQui &form)
    {
        estoque::AbrirFichaTecnica(e.l(), itens, QStringLiteral("PIZZA"));
        form.Configurar(&itens, &empresa, QStringLiteral("PIZZA"),
                        QStringLiteral("PIZZA MUSSARELA"));
        return relatorio::exportarTexto(form.Gerar());
    }
};

// simplified() collapses column padding into single spaces, so expected lines do not depend on
// column widths. Only the first matching line is returned; with no match the test is marked failed
// and an empty string comes back.
QString linhaCom(const QString &texto, const QString &trecho)
{
    for (const QString &l : texto.split(QLatin1Char('\n')))
        if (l.simplified().contains(trecho))
            return l.simplified();
    ADD_FAILURE() << "no line with " << trecho.toStdString();
    return {};
}

} // namespace

TEST(FichaTecnica, QuantidadesComOitoDecimaisEProdutoExcluidoZerado)
{
    Fichas f;
    relatorios::TFormFichaTecnicaQui form;
    const QString texto = f.ficha(form);

    // The quantity prints with eight decimals: 0,0125 × 48,00 = 0,60.
    EXPECT_EQ(linhaCom(texto, QStringLiteral("000002")),
              QStringLiteral("000002 MUSSARELA 0,01250000 48,00 0,60"));
    // The deleted product counts nothing and prints zeros.
    EXPECT_EQ(linhaCom(texto, QStringLiteral("000009")),
              QStringLiteral("000009 MOLHO ESPECIAL 0 0,00 0,00"));
    // The printed total rounds the unrounded 0.975 held in FTotal to 0,98.
    EXPECT_EQ(linhaCom(texto, QStringLiteral("TOTAL GERAL")), QStringLiteral("TOTAL GERAL 0,98"));
    EXPECT_EQ(linhaCom(texto, QStringLiteral("Custo da Composição")),
              QStringLiteral("Custo da Composição 0,98"));
    EXPECT_EQ(linhaCom(texto, QStringLiteral("Produto")),
              QStringLiteral("Produto PIZZA / PIZZA MUSSARELA"));
    EXPECT_DOUBLE_EQ(form.FTotal, 0.975);
    // A second generation starts from zero again.
    relatorio::exportarTexto(form.Gerar());
    EXPECT_DOUBLE_EQ(form.FTotal, 0.975);
}

TEST(ListagemKits, CadaKitComSeusComponentes)
{
    Fichas f;
    data::Consulta kits;
    estoque::AbrirListagemKits(f.e.l(), kits);
    relatorios::TFormKitQui form;
    form.Configurar(&kits, &f.empresa);
    const QString texto = relatorio::exportarTexto(form.Gerar());

    const QStringList linhas = texto.split(QLatin1Char('\n'));
    // Index of the first line containing t, or −1 when no line contains it.
    const auto posicao = [&](const QString &t) {
        for (int i = 0; i < linhas.size(); ++i)
            if (linhas[i].contains(t))
                return i;
        return -1;
    };
    EXPECT_EQ(linhaCom(texto, QStringLiteral("PIZZA MUSSARELA")),
              QStringLiteral("PIZZA PIZZA MUSSARELA 39,90"));
    // The listing prints quantities with four decimals, where the sheet uses eight.
    EXPECT_EQ(linhaCom(texto, QStringLiteral("000002")), QStringLiteral("000002 MUSSARELA 0,0125"));
    // A kit without components is listed with its captions only.
    EXPECT_LT(posicao(QStringLiteral("000009")), posicao(QStringLiteral("SUCO DE LARANJA")));
    EXPECT_EQ(linhaCom(texto, QStringLiteral("SUCO DE LARANJA")),
              QStringLiteral("SUCO SUCO DE LARANJA 0,00"));
}

TEST(ListagemKits, ConfigurarRecusaConsultaAusente)
{
    Fichas f;
    relatorios::TFormKitQui listagem;
    relatorios::TFormFichaTecnicaQui ficha;
    const auto erro = [](const std::function<void()> &acao) {
        try {
            acao();
        } catch (const data::ErroDados &x) {
            return x.mensagem();
        }
        return QString();
    };
    EXPECT_EQ(erro([&] { listagem.Configurar(nullptr, &f.empresa); }),
              QStringLiteral("A consulta de kits nao foi informada."));
    // The first argument is the items query and is given here; the null company query raises the
    // company message.
    EXPECT_EQ(erro([&] { ficha.Configurar(&f.empresa, nullptr, {}, {}); }),
              QStringLiteral("A consulta da empresa nao foi informada."));
}

// The kit screen's menu commands reach the preview with the current kit's sheet.
TEST(ListagemKits, MenuDaTelaDeKitsAbreAsVisualizacoes)
{
    Fichas f;
    QStringList primeiraPagina;
    // Keeps the texts of the first page of the latest preview only, so each command below
    // overwrites it.
    f.e.dialogos.aoExibirTela = [&](QDialog &d) {
        if (auto *j = qobject_cast<relatorio::JanelaVisualizacao *>(&d))
            primeiraPagina = j->documento().paginas.front().textos();
        return QDialog::Accepted;
    };
    estoque::TFormKit tela(&f.e.l());
    tela.ImprimirComposicao();
    EXPECT_TRUE(primeiraPagina.contains(QStringLiteral("FICHA TÉCNICA")));
    EXPECT_TRUE(primeiraPagina.contains(QStringLiteral("PIZZA / PIZZA MUSSARELA")));
    EXPECT_TRUE(primeiraPagina.contains(QStringLiteral("0,25000000")));
    // The second command replaces primeiraPagina with the listing's first page.
    tela.RelatorioKits();
    EXPECT_TRUE(
        primeiraPagina.contains(QStringLiteral("RELATÓRIO DE KITS - LISTAGEM GERAL DOS KITS")));
    EXPECT_TRUE(primeiraPagina.contains(QStringLiteral("SUCO DE LARANJA")));
}
