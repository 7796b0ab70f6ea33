#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "stock/DadosNFe.h"
#include "stock/FormImpNFe.h"
#include "stock/ImportacaoNFe.h"
#include "support/BancoTeste.h"
#include "support/Teclado.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace estoque;
using fiscal::Decimal;

namespace {

QString nota(const char *arquivo)
{
    return QStringLiteral(DIR_NOTAS "/") + QString::fromLatin1(arquivo);
}

Decimal dec(const char *texto)
{
    return *Decimal::ler(QString::fromLatin1(texto));
}

// The shop of the test invoices: its CNPJ, the two suppliers that issue them, a product with a
// positive balance, one at zero and one below zero, and the link that says the supplier's
// "LT-01" is a box of 12 of the shop's 000050.
struct Loja
{
    BancoTeste banco;
    Loja()
    {
        platform::Relogio::fixar(QDateTime(QDate(2025, 6, 10), QTime(9, 30)));
        data::Sessao().UsuarioLogado = QStringLiteral("ANA");
        l().Executar(QStringLiteral("UPDATE EMPRESA SET CNPJ = '41.826.593/0001-27'"));
        fornecedor(7, "DISTRIBUIDORA EXEMPLO", "52.781.346/0001-78");
        fornecedor(9, "ARMARINHO FICTICIO", "12abc345000188");
        produto("7891000100103", "CAFE", 2.0, 3.0, 9.0);
        saldo("7891000100103", 10);
        produto("7891000200200", "ACUCAR", 0, 0, 5.0);
        produto("000050", "LEITE", 1.5, 1.5, 2.0);
        saldo("000050", -4);
        GravarVinculoNFe(l(), 7, QStringLiteral("LT-01"), {QStringLiteral("000050"), 12, false});
    }
    ~Loja()
    {
        platform::Relogio::restaurar();
        data::Sessao() = data::TSessao();
    }
    data::TLogon &l() { return banco.logon(); }
    void fornecedor(int codigo, const char *nome, const char *cnpj)
    {
        l().Executar(QStringLiteral("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, CNPJ) VALUES "
                                    "(:C, :C, :N, :D)"),
                     {{QStringLiteral("C"), codigo},
                      {QStringLiteral("N"), QString::fromLatin1(nome)},
                      {QStringLiteral("D"), QString::fromLatin1(cnpj)}});
    }
    void produto(const char *codigo, const char *nome, double medio, double custo, double valor)
    {
        banco.produto(codigo, nome, medio, custo, valor);
    }
    void saldo(const char *codigo, double quantidade) { banco.saldo(codigo, quantidade); }
    QSqlRecord linha(const QString &sql)
    {
        const data::Consulta c = l().Consultar(sql);
        EXPECT_FALSE(c.vazia()) << sql.toStdString();
        return c.vazia() ? QSqlRecord() : c.linhas().front();
    }
    // Every row a booking may write, as text, to compare before and after a refusal.
    QString fotografia()
    {
        QString r;
        for (const char *sql :
             {"select * from estfic order by id", "select * from produtos order by id",
              "select * from nfeentrada order by chave",
              "select * from nfeprod order by fornecedor, cprod",
              "select * from fornecedor order by id"}) {
            const data::Consulta c = l().Consultar(QString::fromLatin1(sql));
            for (const QSqlRecord &linha : c.linhas()) {
                for (int i = 0; i < linha.count(); ++i)
                    r += linha.value(i).toString() + QLatin1Char('|');
                r += QLatin1Char('\n');
            }
        }
        return r;
    }
};

} // namespace

TEST(ImportacaoNFe, AutorizadaLancadaComCustosEMediosExatos)
{
    Loja loja;
    const ImportacaoNFe imp = PrepararImportacaoNFe(loja.l(), nota("nfe_autorizada.xml"));
    ASSERT_TRUE(imp.Recusas.isEmpty()) << imp.Recusas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(imp.Fornecedor, 7);
    ASSERT_EQ(imp.Linhas.size(), 3u);
    // How each line found its product: GTIN in cEAN, GTIN in cEANTrib, the remembered box.
    EXPECT_EQ(imp.Linhas[0].Origem, OrigemLinha::Gtin);
    EXPECT_EQ(imp.Linhas[1].Origem, OrigemLinha::Gtin);
    EXPECT_EQ(imp.Linhas[1].Produto, QStringLiteral("7891000200200"));
    EXPECT_EQ(imp.Linhas[2].Origem, OrigemLinha::Vinculo);
    EXPECT_EQ(TextoOrigem(imp.Linhas[2].Origem), QStringLiteral("vínculo"));
    EXPECT_TRUE(imp.pronta());
    // Discount, freight, IPI and ST in the cost: (20 - 1 + 2 + 1,50 + 0,75) / 5.
    EXPECT_EQ(imp.Linhas[0].custoUnitario().texto(4), QStringLiteral("4.6500"));
    // Insurance and other expenses: (10 + 0,10 + 0,20) / 3, four places.
    EXPECT_EQ(imp.Linhas[1].custoUnitario().texto(4), QStringLiteral("3.4333"));
    // 2 boxes of 12: 24 units at 37 / 24.
    EXPECT_EQ(imp.Linhas[2].quantidade(), dec("24"));
    EXPECT_EQ(imp.Linhas[2].custoUnitario().texto(4), QStringLiteral("1.5417"));
    EXPECT_EQ(imp.totalLinhas(), dec("70.55"));
    EXPECT_TRUE(imp.diferencaTotal().zero());

    const LancamentoNFe r = LancarImportacaoNFe(loja.l(), imp, QDate(2025, 6, 10));
    EXPECT_EQ(r.Linhas, 3);

    struct Esperado
    {
        const char *codigo;
        double entrada;
        double custo;
        double medio;
    };
    const Esperado esperados[] = {
        // Balance 10 at 2,00: (10 x 2 + 5 x 4,65) / 15.
        {"7891000100103", 5, 4.65, (10 * 2.0 + 5 * 4.65) / 15},
        // Balance 0: the entry's cost.
        {"7891000200200", 3, 3.4333, 3.4333},
        // Balance -4: the old average weighs nothing, the entry's cost is the average.
        {"000050", 24, 1.5417, 1.5417},
    };
    for (const Esperado &e : esperados) {
        SCOPED_TRACE(e.codigo);
        const QSqlRecord mov = loja.linha(
            QStringLiteral("select entrada, valor, nfiscal, fornecedor, pedido, data, historico "
                           "from estfic where codigo = '%1' and nfiscal > 0")
                .arg(QLatin1String(e.codigo)));
        EXPECT_DOUBLE_EQ(mov.value(0).toDouble(), e.entrada);
        EXPECT_DOUBLE_EQ(mov.value(1).toDouble(), e.custo);
        EXPECT_EQ(mov.value(2).toInt(), 1234);
        EXPECT_EQ(mov.value(3).toInt(), 7);
        EXPECT_EQ(mov.value(4).toInt(), 7);
        EXPECT_EQ(mov.value(5).toDate(), QDate(2025, 6, 10));
        EXPECT_EQ(mov.value(6).toString(), QStringLiteral("NF:1234 OBS:NF-e série 1"));
        const QSqlRecord p =
            loja.linha(QStringLiteral("select custo, medio from produtos where codigo = '%1'")
                           .arg(QLatin1String(e.codigo)));
        EXPECT_DOUBLE_EQ(p.value(0).toDouble(), e.custo);
        EXPECT_NEAR(p.value(1).toDouble(), e.medio, 1e-9);
    }
    const QSqlRecord chave = loja.linha(QStringLiteral("select fornecedor, nfiscal, usuario, "
                                                       "data from nfeentrada"));
    EXPECT_EQ(chave.value(0).toInt(), 7);
    EXPECT_EQ(chave.value(1).toInt(), 1234);
    EXPECT_EQ(chave.value(2).toString(), QStringLiteral("ANA"));
}

TEST(ImportacaoNFe, RecusadasNaoGravamNada)
{
    struct Caso
    {
        const char *arquivo;
        const char *trecho;
    };
    const Caso casos[] = {
        {"nfe_cancelada.xml", "foi cancelada (cStat 101"},
        {"nfe_digito_errado.xml", "dígito verificador"},
        {"nfe_outro_destinatario.xml", "destinada a outro CNPJ/CPF"},
        {"nfe_autorizada.xml", "já foi lançada em 10/06/2025 às 09:30 por ANA"},
    };
    Loja loja;
    LancarImportacaoNFe(loja.l(), PrepararImportacaoNFe(loja.l(), nota("nfe_autorizada.xml")),
                        QDate(2025, 6, 10));
    const QString antes = loja.fotografia();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.arquivo);
        const ImportacaoNFe imp = PrepararImportacaoNFe(loja.l(), nota(c.arquivo));
        ASSERT_TRUE(imp.recusada());
        EXPECT_TRUE(imp.Recusas.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.trecho)))
            << imp.Recusas.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(imp.pronta());
        EXPECT_THROW(LancarImportacaoNFe(loja.l(), imp, QDate(2025, 6, 10)), data::ErroDados);
        EXPECT_EQ(loja.fotografia(), antes);
    }
}

// Another workstation books the same invoice between reading and confirming: the key is
// asked again inside the transaction, and nothing of the second booking stays.
TEST(ImportacaoNFe, ChaveLancadaPorOutraEstacaoNoMeioTempo)
{
    Loja loja;
    const ImportacaoNFe imp = PrepararImportacaoNFe(loja.l(), nota("nfe_autorizada.xml"));
    ASSERT_TRUE(imp.pronta());
    RegistrarNotaLancada(loja.l(), imp.Nota.Chave, 7, 1234, 1, QDate(2025, 6, 9),
                         QDate(2025, 6, 10), 70.55);
    const QString antes = loja.fotografia();
    try {
        LancarImportacaoNFe(loja.l(), imp, QDate(2025, 6, 10));
        FAIL() << "lançou duas vezes";
    } catch (const data::ErroDados &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("já foi lançada")))
            << e.mensagem().toStdString();
    }
    EXPECT_EQ(loja.fotografia(), antes);
}

// The 2026 invoice carries the tax reform's groups; its first line has no GTIN and a supplier
// code that happens to be one of this shop's product codes, which must not match by itself.
// Once decided, the next invoice of that supplier books the line without asking; a skipped
// line is remembered as skipped.
TEST(ImportacaoNFe, DecisaoLembradaPeloFornecedorNaProximaNota)
{
    Loja loja;
    loja.produto("XP-9", "OUTRO PRODUTO DA LOJA", 0, 0, 0);
    loja.produto("000060", "PANO DE PRATO", 0, 0, 0);
    ImportacaoNFe imp = PrepararImportacaoNFe(loja.l(), nota("nfe_ibscbs_2026.xml"));
    ASSERT_FALSE(imp.recusada()) << imp.Recusas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(imp.Fornecedor, 9); // typed "12abc345000188", the invoice says 12ABC345000188
    ASSERT_EQ(imp.Linhas.size(), 2u);
    EXPECT_EQ(imp.Linhas[0].Origem, OrigemLinha::Decidir);
    EXPECT_EQ(imp.linhasADecidir(), std::vector<int>{0});
    EXPECT_FALSE(imp.pronta());
    const QString antes = loja.fotografia();
    EXPECT_THROW(LancarImportacaoNFe(loja.l(), imp, QDate(2025, 6, 10)), data::ErroDados);
    EXPECT_EQ(loja.fotografia(), antes);

    // A pack of 4 bought as 1 PCT: 4 x 4 = 16 units at 30 / 16.
    DecidirLinhaNFe(imp.Linhas[0], QStringLiteral("000060"), QStringLiteral("PANO DE PRATO"),
                    dec("4"));
    IgnorarLinhaNFe(imp.Linhas[1]);
    ASSERT_TRUE(imp.pronta());
    const LancamentoNFe r = LancarImportacaoNFe(loja.l(), imp, QDate(2025, 6, 10));
    EXPECT_EQ(r.Linhas, 1);
    EXPECT_EQ(r.Ignoradas, 1);
    EXPECT_DOUBLE_EQ(
        loja.linha(QStringLiteral("select entrada from estfic where codigo = '000060'"))
            .value(0)
            .toDouble(),
        16);
    EXPECT_DOUBLE_EQ(loja.linha(QStringLiteral("select custo from produtos where codigo = "
                                               "'000060'"))
                         .value(0)
                         .toDouble(),
                     1.875);
    EXPECT_EQ(loja.linha(QStringLiteral("select count(*) from estfic where codigo = "
                                        "'7891000100103' and nfiscal = 77"))
                  .value(0)
                  .toInt(),
              0);

    const ImportacaoNFe seguinte =
        PrepararImportacaoNFe(loja.l(), nota("nfe_ibscbs_2026_seguinte.xml"));
    ASSERT_TRUE(seguinte.pronta()) << seguinte.Recusas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(seguinte.Linhas[0].Origem, OrigemLinha::Vinculo);
    EXPECT_EQ(seguinte.Linhas[0].Produto, QStringLiteral("000060"));
    EXPECT_EQ(seguinte.Linhas[0].quantidade(), dec("8"));
    LancarImportacaoNFe(loja.l(), seguinte, QDate(2025, 6, 11));
    EXPECT_EQ(loja.linha(QStringLiteral("select sum(entrada) from estfic where codigo = "
                                        "'000060'"))
                  .value(0)
                  .toDouble(),
              24);
    // The skip is remembered too.
    EXPECT_TRUE(VinculosDoFornecedor(loja.l(), 9).at(QStringLiteral("CF-500")).Ignorar);
}

// No supplier with the emitter's CNPJ: nothing can be booked until one is created from the
// invoice's emitter (or chosen); two with the same CNPJ are not guessed between.
TEST(ImportacaoNFe, FornecedorCriadoDoEmitenteOuEscolhido)
{
    Loja loja;
    loja.l().Executar(QStringLiteral("DELETE FROM FORNECEDOR WHERE CODIGO = 7"));
    ImportacaoNFe imp = PrepararImportacaoNFe(loja.l(), nota("nfe_autorizada.xml"));
    EXPECT_EQ(imp.Fornecedor, 0);
    EXPECT_TRUE(imp.ProblemaFornecedor.contains(QStringLiteral("não está cadastrado")));
    EXPECT_FALSE(imp.pronta());
    // Without a supplier the remembered box is unknown: that line waits for a decision.
    EXPECT_EQ(imp.Linhas[2].Origem, OrigemLinha::Decidir);

    const int codigo = CriarFornecedorDoEmitente(loja.l(), imp.Nota.Emitente);
    EXPECT_EQ(codigo, 10);
    const QSqlRecord f = loja.linha(
        QStringLiteral("select nome, cnpj, cidade, estado from fornecedor where codigo = 10"));
    EXPECT_EQ(f.value(0).toString(), QStringLiteral("DISTRIBUIDORA EXEMPLO LTDA"));
    EXPECT_EQ(f.value(1).toString(), QStringLiteral("52781346000178"));
    EXPECT_EQ(f.value(3).toString(), QStringLiteral("SP"));
    DefinirFornecedorNFe(loja.l(), imp, codigo);
    EXPECT_EQ(imp.NomeFornecedor, QStringLiteral("DISTRIBUIDORA EXEMPLO LTDA"));

    loja.fornecedor(11, "OUTRO CADASTRO", "52781346000178");
    const ImportacaoNFe duplo = PrepararImportacaoNFe(loja.l(), nota("nfe_autorizada.xml"));
    EXPECT_EQ(duplo.Fornecedor, 0);
    EXPECT_TRUE(duplo.ProblemaFornecedor.contains(QStringLiteral("códigos 10, 11")))
        << duplo.ProblemaFornecedor.toStdString();
}

// The screen driven by keys: Ctrl+O opens the 2026 invoice, the grid stands on the line to
// decide, Enter goes to its product, the code and the factor are typed, Enter applies; Del
// skips the next line; Ctrl+Enter books; the status line says what was booked. The next
// invoice of that supplier is then ready without a decision.
TEST(ImportacaoNFe, TelaConduzidaPeloTeclado)
{
    Loja loja;
    loja.produto("000060", "PANO DE PRATO", 0, 0, 0);
    platform::DialogosRoteirizados dialogos;
    dialogos.arquivos = {nota("nfe_ibscbs_2026.xml"), nota("nfe_ibscbs_2026_seguinte.xml")};
    TFormImpNFe f(&loja.l());
    ASSERT_TRUE(MostrarAtiva(&f));
    EXPECT_EQ(QApplication::focusWidget(), f.Grade);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(f.notas().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), f.Grade);
    EXPECT_EQ(f.Grade->currentRow(), 0);
    EXPECT_EQ(f.Grade->item(0, 8)->text(), QStringLiteral("decidir"));
    EXPECT_EQ(f.Grade->item(1, 8)->text(), QStringLiteral("GTIN"));
    EXPECT_TRUE(f.RotuloFornecedor->text().contains(QStringLiteral("9 ARMARINHO")));
    EXPECT_TRUE(f.RotuloChave->text().contains(
        QStringLiteral("35260212ABC345000188550020000000771100000770")));

    // Confirming now is refused: a line has no product.
    ASSERT_TRUE(Teclar(QStringLiteral("{Ctrl+Enter}")));
    EXPECT_TRUE(dialogos.registros.back().texto.contains(QStringLiteral("Decida o produto")));
    EXPECT_EQ(loja.linha(QStringLiteral("select count(*) from estfic")).value(0).toInt(), 2);

    ASSERT_TRUE(Teclar(QStringLiteral("{Enter}")));
    EXPECT_EQ(QApplication::focusWidget(), f.EditProduto);
    ASSERT_TRUE(Teclar(QStringLiteral("60{Enter}")));
    EXPECT_EQ(QApplication::focusWidget(), f.EditFator);
    f.EditFator->selectAll();
    ASSERT_TRUE(Teclar(QStringLiteral("4{Enter}")));
    EXPECT_EQ(QApplication::focusWidget(), f.Grade);
    EXPECT_EQ(f.Grade->item(0, 7)->text(), QStringLiteral("000060"));
    EXPECT_EQ(f.Grade->item(0, 6)->text(), QStringLiteral("1,8750"));
    EXPECT_EQ(f.Grade->item(0, 8)->text(), QStringLiteral("decisão"));

    ASSERT_TRUE(Teclar(QStringLiteral("{Down}")));
    EXPECT_EQ(f.Grade->currentRow(), 1);
    ASSERT_TRUE(Teclar(QStringLiteral("{Del}")));
    EXPECT_EQ(f.Grade->item(1, 8)->text(), QStringLiteral("ignorar"));

    // The skipped line leaves the items 4,00 short of the invoice's total: asked first.
    dialogos.respostasMensagem = {QStringLiteral("S")};
    ASSERT_TRUE(Teclar(QStringLiteral("{Ctrl+Enter}")));
    EXPECT_TRUE(dialogos.registros.back().texto.contains(
        QStringLiteral("O total dos itens (30,00) difere do total da nota (34,00) em 4,00.")))
        << dialogos.registros.back().texto.toStdString();
    EXPECT_EQ(f.situacao(),
              QStringLiteral("Lançada a NF-e 77 série 2 do fornecedor 9: 1 item(ns) no estoque, "
                             "total 30,00 (1 ignorado(s))."));
    EXPECT_TRUE(f.notas().empty());
    EXPECT_DOUBLE_EQ(
        loja.linha(QStringLiteral("select entrada from estfic where codigo = '000060'"))
            .value(0)
            .toDouble(),
        16);

    // The next invoice: the remembered decision books it at once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(f.notas().size(), 1u);
    EXPECT_EQ(f.Grade->item(0, 8)->text(), QStringLiteral("vínculo"));
    ASSERT_TRUE(Teclar(QStringLiteral("{Ctrl+Enter}")));
    EXPECT_TRUE(f.situacao().startsWith(QStringLiteral("Lançada a NF-e 78 série 2")));
    EXPECT_DOUBLE_EQ(
        loja.linha(QStringLiteral("select sum(entrada) from estfic where codigo = '000060'"))
            .value(0)
            .toDouble(),
        24);
    for (const auto &r : dialogos.registros)
        EXPECT_NE(r.tipo, QStringLiteral("erro")) << r.texto.toStdString();
}
