/*
 * Tests of the connection choice and of IPv4 normalization. DecidirConexao takes the pln text, the
 * lines of the setup file when given, and the database path. An empty ServidorBanco means the path
 * is opened embedded; otherwise StringBanco is the server, a colon and the path.
 */
#include "data/Conexao.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct CasoConexao
{
    const char *nome;
    const char *pln;
    // nullopt means no file lines are given.
    std::optional<QStringList> arquivo;
    // Empty text means the embedded choice is expected.
    const char *servidorEsperado;
};

const QString caminho = QStringLiteral("/m/Estoque/ESTFBMIRT26.FDB");

class DecisaoConexao : public ::testing::TestWithParam<CasoConexao>
{
};

} // namespace

// As the table shows, a pln of nil or a short pln leaves the file unread. A valid first line of
// the file overrides pln after trimming, and a blank one keeps pln. A first line that is not
// accepted gives the embedded choice.
TEST_P(DecisaoConexao, EscolheArquivoOuServidor)
{
    const CasoConexao &c = GetParam();
    const data::DecisaoConexao d =
        data::DecidirConexao(QString::fromLatin1(c.pln), c.arquivo, caminho);
    const QString esperado = QString::fromLatin1(c.servidorEsperado);
    EXPECT_EQ(d.ServidorBanco, esperado);
    EXPECT_EQ(d.Embutido, esperado.isEmpty());
    EXPECT_EQ(d.StringBanco, esperado.isEmpty() ? caminho : esperado + QLatin1Char(':') + caminho);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, DecisaoConexao,
    ::testing::Values(
        CasoConexao{"nilIgnoraArquivo", "nil",
                    QStringList{QStringLiteral("10.0.0.2"), QStringLiteral("0")}, ""},
        CasoConexao{"enderecoSemArquivo", "192.168.0.5", std::nullopt, "192.168.0.5"},
        CasoConexao{"arquivoVence", "192.168.0.5",
                    QStringList{QStringLiteral("10.0.0.2"), QStringLiteral("0")}, "10.0.0.2"},
        CasoConexao{"linhaVaziaMantemPln", "192.168.0.5", QStringList{QStringLiteral("  ")},
                    "192.168.0.5"},
        CasoConexao{"linhaComLetra", "192.168.0.5", QStringList{QStringLiteral("servidor1")}, ""},
        CasoConexao{"enderecoCurto", "192.168.0.5", QStringList{QStringLiteral("1.2.3.4")}, ""},
        CasoConexao{"plnCurtoNaoLeArquivo", "abc", QStringList{QStringLiteral("10.0.0.2")}, ""},
        CasoConexao{"plnComLetras", "servidor", std::nullopt, ""},
        CasoConexao{"arquivoComBrancos", "127.0.0.1", QStringList{QStringLiteral(" 10.0.0.22 ")},
                    "10.0.0.22"}),
    [](const auto &info) { return std::string(info.param.nome); });

// Blanks are trimmed and leading zeros dropped per octet. Exactly four parts from 0 to 255 are
// needed, with no sign, no empty part and no inner blank.
TEST(IPv4, ValidacaoENormalizacao)
{
    const struct
    {
        const char *texto;
        const char *esperado; // nullptr: invalid
    } casos[] = {
        {"192.168.1.10", "192.168.1.10"},
        {" 010.001.002.003 ", "10.1.2.3"},
        {"192.168.001.010", "192.168.1.10"},
        {"0.0.0.0", "0.0.0.0"},
        {"192.168.1.300", nullptr},
        {"192.168.1", nullptr},
        {"192.168.1.1.1", nullptr},
        {"192.168..1", nullptr},
        {"a.b.c.d", nullptr},
        {"", nullptr},
        {"1.2.3.-4", nullptr},
        {"1.2.3.4 5", nullptr},
    };
    for (const auto &c : casos) {
        const auto r = data::NormalizarIPv4(QString::fromLatin1(c.texto));
        if (c.esperado)
            EXPECT_EQ(r.value_or(QStringLiteral("<invalido>")), QString::fromLatin1(c.esperado))
                << c.texto;
        else
            EXPECT_FALSE(r.has_value()) << c.texto;
    }
}
