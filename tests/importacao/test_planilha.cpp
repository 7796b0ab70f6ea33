// Spreadsheet files as shops have them: read into cells, numbers and barcodes checked.
#include "importacao/ImportacaoProdutos.h"
#include "importacao/Planilha.h"

#include <gtest/gtest.h>

using namespace importacao;

TEST(Planilha, LeComoAsPlanilhasGravam)
{
    struct Caso
    {
        const char *nome;
        QByteArray bytes;
        Codificacao codificacao;
        QChar separador;                  // expected
        Codificacao lida;                 // expected
        std::vector<QStringList> celulas; // titles first
    };
    const Caso casos[] = {
        {"UTF-8 com BOM, ponto e vírgula, CR LF",
         QByteArray("\xEF\xBB\xBF"
                    "C\xC3\xB3"
                    "digo;Nome\r\n1;A\xC3\x87\xC3\x9A"
                    "CAR\r\n"),
         Codificacao::Automatica,
         u';',
         Codificacao::Utf8,
         {{QStringLiteral("Código"), QStringLiteral("Nome")},
          {QStringLiteral("1"), QStringLiteral("AÇÚCAR")}}},
        {"Latin-1 do Windows, vírgula, aspas com separador, quebra e aspas dobradas",
         QByteArray("Nome,Pre\xE7o\n\"CAF\xC9, 500G\",\"12,5\"\n\"DIZ \"\"OI\"\"\nAQUI\",\x80"
                    "1\n\n"),
         Codificacao::Automatica,
         u',',
         Codificacao::Latin1,
         {{QStringLiteral("Nome"), QStringLiteral("Preço")},
          {QStringLiteral("CAFÉ, 500G"), QStringLiteral("12,5")},
          {QStringLiteral("DIZ \"OI\"\nAQUI"), QStringLiteral("€1")}}},
        {"linha curta completada, linha longa ganha título",
         QByteArray("a;b\n1\n2;3;4\n"),
         Codificacao::Automatica,
         u';',
         Codificacao::Utf8,
         {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Coluna 3")},
          {QStringLiteral("1"), QString(), QString()},
          {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}}},
        {"Latin-1 pedido para bytes que também seriam UTF-8",
         QByteArray("N\xC3\xA3o;x\n"),
         Codificacao::Latin1,
         u';',
         Codificacao::Latin1,
         {{QStringLiteral("NÃ£o"), QStringLiteral("x")}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const Planilha p = LerCsv(c.bytes, QChar(), c.codificacao, true);
        EXPECT_EQ(p.Separador, c.separador);
        EXPECT_EQ(p.Lida, c.lida);
        EXPECT_EQ(p.Titulos, c.celulas.front());
        ASSERT_EQ(p.Linhas.size() + 1, c.celulas.size());
        for (size_t i = 0; i < p.Linhas.size(); ++i)
            EXPECT_EQ(p.Linhas[i], c.celulas[i + 1]) << i;
    }
    // The line of the file each data line started on, past a quoted line break.
    const Planilha p = LerCsv("n\n\"a\nb\"\nc\n");
    EXPECT_EQ(p.LinhaArquivo, (std::vector<int>{2, 4}));
    // Without titles the first line is data and the columns are numbered.
    const Planilha semTitulos = LerCsv("1;A\n", QChar(), Codificacao::Automatica, false);
    EXPECT_EQ(semTitulos.Titulos, (QStringList{"Coluna 1", "Coluna 2"}));
    EXPECT_EQ(semTitulos.Linhas.size(), 1u);
}

TEST(Planilha, NumerosEEan)
{
    const std::pair<const char *, std::optional<double>> numeros[] = {
        {"1.234,56", 1234.56},    {"12,5", 12.5},
        {"12.5", 12.5},           {" 3 ", 3.0},
        {"-2,25", -2.25},         {"1.000", 1000.0},
        {"12,3,4", std::nullopt}, {"R$ 5", std::nullopt},
        {"1e3", std::nullopt},    {"abc", std::nullopt}};
    for (const auto &[texto, esperado] : numeros) {
        const auto n = LerNumeroPlanilha(QString::fromUtf8(texto));
        EXPECT_EQ(n.has_value(), esperado.has_value()) << texto;
        if (n && esperado) {
            EXPECT_DOUBLE_EQ(*n, *esperado) << texto;
        }
    }
    const std::pair<const char *, bool> eans[] = {
        {"7891234567895", true}, {"7891234567890", false}, {"96385074", true},
        {"96385075", false},     {"036000291452", true},   {"17891234567892", true},
        {"789123456789", false}, {"78912345678A5", false}, {"", false}};
    for (const auto &[ean, valido] : eans)
        EXPECT_EQ(EanValido(QString::fromLatin1(ean)), valido) << ean;
}

TEST(Planilha, MapeamentoPelosTitulos)
{
    const Mapeamento m = SugerirMapeamento({"Cód.", "Descrição", "Preço", "Preço de custo",
                                            "Categoria", "UN", "Qtde", "GTIN", "ncm", "Obs"});
    EXPECT_EQ(m[size_t(Campo::Codigo)], 0);
    EXPECT_EQ(m[size_t(Campo::Nome)], 1);
    EXPECT_EQ(m[size_t(Campo::Venda)], 2);
    EXPECT_EQ(m[size_t(Campo::Custo)], 3);
    EXPECT_EQ(m[size_t(Campo::Grupo)], 4);
    EXPECT_EQ(m[size_t(Campo::Unidade)], 5);
    EXPECT_EQ(m[size_t(Campo::EstoqueInicial)], 6);
    EXPECT_EQ(m[size_t(Campo::Ean)], 7);
    EXPECT_EQ(m[size_t(Campo::Ncm)], 8);
    EXPECT_EQ(m[size_t(Campo::Minimo)], -1);
}
