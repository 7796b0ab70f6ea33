/*
 * Tests the label rules without any screen: EAN-13 encoding and drawing, the choice of barcode
 * symbology, how products are packed into rows of five positions for each sheet kind, label counts
 * from quantities, and reading and writing the adjustment files. Two helpers build a product named
 * "PRODUTO " plus its code and list the codes of a row's positions. Each test feeds values
 * straight into one function and compares its result with fixed numbers.
 */
#include "labels/AjustesEtiqueta.h"
#include "labels/CodigoBarras.h"
#include "labels/Ean13.h"
#include "labels/LinhasEtiqueta.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace etiquetas;

namespace {

ProdutoEtiqueta produto(const QString &codigo, double custo = 1.5, double valor = 3.0)
{
    // The aggregate takes the sale price before the cost, so the arguments are placed in swapped
    // order.
    return {codigo, QStringLiteral("PRODUTO ") + codigo, valor, custo};
}

QStringList codigos(const LinhaEtiqueta &linha)
{
    QStringList r;
    // Empty positions give "" so the list always shows every position of the row.
    for (const PosicaoEtiqueta &p : linha.posicoes)
        r << p.codigo;
    return r;
}

} // namespace

TEST(Ean13, AmostraTemOsNoventaECincoModulosDoPadrao)
{
    const auto modulos = ModulosEan13(QStringLiteral("9123435456721"));
    ASSERT_TRUE(modulos.has_value());
    // The 95 modules: guard 101, six left digits of 7, centre 01010 at 45, six right digits from
    // 50, guard 101.
    ASSERT_EQ(modulos->size(), 95);
    EXPECT_EQ(modulos->left(3), QStringLiteral("101"));
    EXPECT_EQ(modulos->mid(45, 5), QStringLiteral("01010"));
    EXPECT_EQ(modulos->right(3), QStringLiteral("101"));
    // First digit 9: the left digits 1 2 3 4 3 5 take the parities A B B A B A.
    const QStringList esquerda{QStringLiteral("0011001"), QStringLiteral("0011011"),
                               QStringLiteral("0100001"), QStringLiteral("0100011"),
                               QStringLiteral("0100001"), QStringLiteral("0110001")};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(modulos->mid(3 + 7 * i, 7), esquerda[i]) << "digito " << i + 2;
    // Right digits 4 5 6 7 2 1 in the C set.
    EXPECT_EQ(modulos->mid(50, 42), QStringLiteral("101110010011101010000100010011011001100110"));
    // Check digit worked: 9+2+4+5+5+7 = 32, plus 3×(1+3+3+4+6+2) = 57, total 89, and 10 − 9 = 1.
    EXPECT_EQ(DigitoVerificadorEan13(QStringLiteral("912343545672")), 1);
}

TEST(Ean13, SoTrezeDigitos)
{
    // Twelve digits, fourteen digits, a letter and the empty string are all refused.
    for (const QString &t : {QStringLiteral("912343545672"), QStringLiteral("91234354567210"),
                             QStringLiteral("91234354567A1"), QString()})
        EXPECT_FALSE(ModulosEan13(t).has_value()) << t.toStdString();
}

TEST(Ean13, DesenhoUmPixelPorModuloDeXDezAteYOitentaECinco)
{
    QImage imagem(137, 90, QImage::Format_RGB32);
    DesenharEan13(imagem, QStringLiteral("9123435456721"));
    const QString modulos = *ModulosEan13(QStringLiteral("9123435456721"));
    // Module n is column 10+n, bars run from row 0 through 85, and row 86 is white.
    for (int n = 0; n < 95; ++n) {
        const QRgb esperado =
            modulos.at(n) == QLatin1Char('1') ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        ASSERT_EQ(imagem.pixel(10 + n, 0), esperado) << n;
        ASSERT_EQ(imagem.pixel(10 + n, 85), esperado) << n;
        ASSERT_EQ(imagem.pixel(10 + n, 86), qRgb(255, 255, 255)) << n;
    }
    // Columns 9 and 105, just outside the 95 modules, stay white.
    EXPECT_EQ(imagem.pixel(9, 40), qRgb(255, 255, 255));
    EXPECT_EQ(imagem.pixel(105, 40), qRgb(255, 255, 255));
}

TEST(CodigoBarras, EscolhaDaSimbologia)
{
    struct Caso
    {
        const char *codigo;
        Simbologia alternativa;
        Simbologia esperada;
    };
    // EAN-13 is chosen only for 13 digits with a right check digit, surrounding spaces ignored;
    // any other code takes the given alternative, and one that cannot be encoded gets Nenhuma,
    // still with an image.
    const Caso casos[] = {
        {"7891234567895", Simbologia::Code39, Simbologia::Ean13}, // 13 digits, right check digit
        {" 7891234567895 ", Simbologia::Code39, Simbologia::Ean13},
        {"7891234567890", Simbologia::Code39, Simbologia::Code39}, // wrong check digit
        {"789123456789", Simbologia::Code39, Simbologia::Code39},  // 12 digits
        {"000012", Simbologia::Code39, Simbologia::Code39},
        {"ABC-12", Simbologia::Code93, Simbologia::Code93},
        {"7891234567895", Simbologia::Code93, Simbologia::Ean13},
        {"AÇÃO", Simbologia::Code39, Simbologia::Nenhuma},
        {"", Simbologia::Code39, Simbologia::Nenhuma},
    };
    for (const Caso &c : casos) {
        const CodigoDesenhado d =
            DesenharCodigoEtiqueta(QString::fromUtf8(c.codigo), c.alternativa);
        EXPECT_EQ(d.simbologia, c.esperada) << c.codigo;
        EXPECT_FALSE(d.imagem.isNull()) << c.codigo;
    }
    // An EAN-13 symbol: 95 modules of one pixel, plus its quiet zones of 11 and 7.
    EXPECT_EQ(DesenharCodigo(QStringLiteral("7891234567895"), Simbologia::Ean13).imagem.width(),
              113);
}

TEST(LinhasEtiqueta, UmDeCadaEmpacotadoPorLinha)
{
    const std::vector<ProdutoEtiqueta> tres{produto(QStringLiteral("000010")),
                                            produto(QStringLiteral("000011")),
                                            produto(QStringLiteral("000012"))};
    auto linhas = LinhasEtiquetaGrande(tres, 1, 3, false);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(codigos(linhas[0]), (QStringList{"000010", "000011", "000012", "", ""}));
    // The row index is its first code padded to 14 digits.
    EXPECT_EQ(linhas[0].indice, QStringLiteral("00000000000010"));

    linhas = LinhasEtiquetaGrande(tres, 1, 2, false);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(codigos(linhas[1]), (QStringList{"000012", "", "", "", ""}));
    EXPECT_TRUE(linhas[1].posicoes[1].vazia());
}

TEST(LinhasEtiqueta, QuantidadeEscolhidaExataDeCadaProduto)
{
    struct Caso
    {
        int opcao, porLinha;
        size_t linhas;
        int etiquetas;
    };
    // "04 de cada" prints four labels, not eight; "60 de cada" sixty.
    const Caso casos[] = {{1, 4, 1, 4}, {1, 1, 4, 4}, {1, 3, 2, 4}, {2, 4, 2, 8}, {15, 4, 15, 60}};
    for (const Caso &c : casos) {
        const auto linhas = LinhasEtiquetaGrande({produto(QStringLiteral("000010"))},
                                                 QuantidadeDaOpcao(c.opcao), c.porLinha, false);
        int total = 0;
        for (const LinhaEtiqueta &l : linhas)
            for (const PosicaoEtiqueta &p : l.posicoes)
                total += p.vazia() ? 0 : 1;
        EXPECT_EQ(linhas.size(), c.linhas) << c.opcao << "/" << c.porLinha;
        EXPECT_EQ(total, c.etiquetas) << c.opcao << "/" << c.porLinha;
    }
}

TEST(LinhasEtiqueta, EtiquetasDaQuantidadeRecebida)
{
    const struct
    {
        double quantidade;
        int etiquetas;
    } casos[] = {{3, 3}, {24, 24}, {2.5, 1}, {0.25, 1}, {0, 0}, {-2, 0}, {3.0000001, 3}};
    for (const auto &c : casos)
        EXPECT_EQ(EtiquetasDaQuantidade(c.quantidade), c.etiquetas) << c.quantidade;
}

TEST(LinhasEtiqueta, QuantidadePropriaDeCadaProdutoEmSequencia)
{
    const auto linhas =
        LinhasEtiquetaGrande({produto(QStringLiteral("000010")), produto(QStringLiteral("000011")),
                              produto(QStringLiteral("000012"))},
                             std::vector<int>{3, 0, 2}, 4, false);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(codigos(linhas[0]), (QStringList{"000010", "000010", "000010", "000012", ""}));
    EXPECT_EQ(codigos(linhas[1]), (QStringList{"000012", "", "", "", ""}));
}

TEST(LinhasEtiqueta, PrecoDoCustoOuNenhum)
{
    ProdutoEtiqueta p = produto(QStringLiteral("ABC"), 1234.5, 99.0);
    p.nome = QStringLiteral("NOME COM MAIS DE VINTE E CINCO LETRAS");
    auto linhas = LinhasEtiquetaGrande({p}, 1, 4, false);
    // The cost is written with a comma and two decimals, and the name is cut to 25 characters.
    EXPECT_EQ(linhas[0].posicoes[0].preco, QStringLiteral("1234,50"));
    EXPECT_EQ(linhas[0].posicoes[0].nome, QStringLiteral("NOME COM MAIS DE VINTE E "));
    // A code that is not a number keys the row by its running number.
    EXPECT_EQ(linhas[0].indice, QStringLiteral("00000000000001"));
    linhas = LinhasEtiquetaGrande({p}, 1, 4, true);
    // With the last argument true, no price is written.
    EXPECT_EQ(linhas[0].posicoes[0].preco, QString());
}

TEST(LinhasEtiqueta, SimplesCincoPorLinhaSemCustoSemPreco)
{
    std::vector<ProdutoEtiqueta> sete;
    for (int i = 1; i <= 7; ++i)
        sete.push_back(produto(QStringLiteral("00000%1").arg(i)));
    // A product with no cost gets an empty price.
    sete[6].custo = QVariant();
    const auto linhas = LinhasEtiquetaSimples(sete);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_FALSE(linhas[0].posicoes[4].vazia());
    EXPECT_EQ(codigos(linhas[1]), (QStringList{"000006", "000007", "", "", ""}));
    EXPECT_EQ(linhas[1].posicoes[1].preco, QString());
}

TEST(LinhasEtiqueta, TermicaCorreNaMesmaLinha)
{
    const auto linhas =
        LinhasEtiquetaTermica({produto(QStringLiteral("A")), produto(QStringLiteral("B"))}, 2);
    ASSERT_EQ(linhas.size(), 2u);
    // Two labels each run on from A to B, three labels to a row.
    EXPECT_EQ(codigos(linhas[0]), (QStringList{"A", "A", "B", "", ""}));
    EXPECT_EQ(codigos(linhas[1]), (QStringList{"B", "", "", "", ""}));
    // A count of 0 still yields one row.
    EXPECT_EQ(LinhasEtiquetaTermica({produto(QStringLiteral("A"))}, 0).size(), 1u);
}

TEST(LinhasEtiqueta, PaginaUmaLinhaPorCodigoDigitado)
{
    std::vector<std::optional<ProdutoEtiqueta>> linhas(15);
    linhas[1] = produto(QStringLiteral("000002"), 1.0, 12.5);
    linhas[4] = produto(QStringLiteral("000005"));
    const auto r = LinhasEtiquetaPagina(linhas);
    // One row per input line, 15 in all; an empty line gives an empty row.
    ASSERT_EQ(r.size(), 15u);
    EXPECT_TRUE(r[0].posicoes[0].vazia());
    // A typed product fills four positions of its row with the sale price; the index here is 13
    // digits long.
    EXPECT_EQ(codigos(r[1]), (QStringList{"000002", "000002", "000002", "000002", ""}));
    EXPECT_EQ(r[1].posicoes[3].preco, QStringLiteral("12,50")); // the sale price
    EXPECT_EQ(r[1].indice, QStringLiteral("0000000000002"));
    EXPECT_TRUE(r[2].posicoes[0].vazia());
    EXPECT_FALSE(r[4].posicoes[0].vazia());
}

TEST(AjustesEtiqueta, ArquivoAusenteIlegivelEGravado)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("fqiro/etiqueta1.ini"));
    // With no file, the first defaults are returned.
    EXPECT_EQ(AjustesEtiqueta1::Ler(arquivo).valores(),
              (std::vector<int>{71, 8, 184, 360, 536, 7, 16, 7}));

    // GravarAjustes returns an empty string on success, here into a subfolder the test never
    // created.
    ASSERT_EQ(GravarAjustes(arquivo, {70, 9}), QString());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::Append | QIODevice::Text));
    f.write("abc\n");
    f.close();
    // Lines 1 and 2 read; line 3 unreadable and 4 to 8 missing take the fall-back column.
    EXPECT_EQ(AjustesEtiqueta1::Ler(arquivo).valores(),
              (std::vector<int>{70, 9, 213, 385, 565, 11, 22, 6}));

    const QString simples = pasta.filePath(QStringLiteral("fqiro/etiqueta2.ini"));
    ASSERT_EQ(GravarAjustes(simples, {57, 4, 109, 213, 322, 428, 534, 640, 12}), QString());
    const AjustesEtiqueta2 a = AjustesEtiqueta2::Ler(simples);
    // In the nine-value file, the band height is first, esquerda starts at the third value and
    // topo is last.
    EXPECT_EQ(a.alturaBanda, 57);
    EXPECT_EQ(a.esquerda[4], 428);
    EXPECT_EQ(a.topo, 12);
}
