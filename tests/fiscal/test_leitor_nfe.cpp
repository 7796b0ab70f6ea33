/*
 * Tests the NF-e side of fiscal: exact decimal parsing and arithmetic, the check digits of access
 * keys and CNPJs, reading invoice XML into fiscal::NFe, and ConferirNFe's checks of status,
 * protocol and addressee. Invoices come from files under DIR_NOTAS, and the refusal tests edit a
 * good invoice's bytes so each case breaks one thing. The reader throws fiscal::ErroLeituraNFe
 * carrying a message. ConferirNFe returns one message per problem, and an empty list for an
 * acceptable invoice.
 */
#include "fiscal/ConferenciaNFe.h"
#include "fiscal/Decimal.h"
#include "fiscal/Documento.h"
#include "fiscal/LeitorNFe.h"

#include <QFile>

#include <gtest/gtest.h>

using fiscal::Decimal;

namespace {

// The company's CNPJ with punctuation, which must be stripped before it is compared with the
// invoice's addressee.
const QString Empresa = QStringLiteral("41.826.593/0001-27");

QString nota(const char *arquivo)
{
    return QStringLiteral(DIR_NOTAS "/") + QString::fromLatin1(arquivo);
}

// A file that fails to open records a test failure but still returns, with empty content.
QByteArray conteudo(const char *arquivo)
{
    QFile f(nota(arquivo));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Dereferences without checking, so it is used only for literals that parse.
Decimal dec(const char *texto)
{
    return *Decimal::ler(QString::fromLatin1(texto));
}

// Empty when the XML was read without error, otherwise the refusal's message.
QString recusa(const QByteArray &xml)
{
    try {
        fiscal::LerNFe(xml);
    } catch (const fiscal::ErroLeituraNFe &e) {
        return e.mensagem();
    }
    return QString();
}

} // namespace

TEST(Decimal, LeExatoSemLocalidadeERecusaOQueNaoEDoLeiaute)
{
    struct Caso
    {
        const char *texto;
        bool aceito;
        long long mantissa;
        int casas;
    };
    // Mantissa and places are kept as written: "0.10" is 10 with 2 places, and trailing zeros
    // stay. Surrounding blanks are allowed; a comma, an exponent, a point at either end, two
    // points or 19 digits are refused.
    const Caso casos[] = {{"123.4567", true, 1234567, 4},
                          {"0.10", true, 10, 2},
                          {"12", true, 12, 0},
                          {"18.5000000000", true, 185000000000, 10},
                          {" 7.50 ", true, 750, 2},
                          {"1,50", false, 0, 0},
                          {"1e3", false, 0, 0},
                          {"", false, 0, 0},
                          {"5.", false, 0, 0},
                          {".5", false, 0, 0},
                          {"1.2.3", false, 0, 0},
                          {"1234567890123456789", false, 0, 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        const auto d = Decimal::ler(QString::fromLatin1(c.texto));
        ASSERT_EQ(d.has_value(), c.aceito);
        if (c.aceito) {
            EXPECT_EQ(d->mantissa(), c.mantissa);
            EXPECT_EQ(d->casas(), c.casas);
        }
    }
    // 0.1 + 0.2 is 0.3 here, which binary floating point does not give.
    EXPECT_EQ(dec("0.1") + dec("0.2"), dec("0.30"));
    // 10.30 / 3 is 3.43333…, which to 4 places gives 3.4333.
    EXPECT_EQ(Decimal::dividir(dec("10.30"), dec("3"), 4).texto(4), QStringLiteral("3.4333"));
    // 37.00 / 24 is 1.541666…, which rounds up in the fourth place to 1.5417; the true flag writes
    // a decimal comma.
    EXPECT_EQ(Decimal::dividir(dec("37.00"), dec("2") * dec("12"), 4).texto(4, true),
              QStringLiteral("1,5417"));
    // A trailing 5 exactly halfway rounds up, so 2.00005 gives 2.0001 and not the even 2.0000.
    EXPECT_EQ(dec("2.00005").arredondado(4).texto(), QStringLiteral("2.0001"));
    EXPECT_DOUBLE_EQ(dec("1.5417").paraDouble(), 1.5417);
}

TEST(Documento, ChaveDeAcessoEDigitoModulo11)
{
    // Keys of the test invoices: right, and with the check digit changed.
    EXPECT_EQ(
        fiscal::ProblemaChaveAcesso(QStringLiteral("35250652781346000178550010000012341100012340")),
        QString());
    EXPECT_NE(
        fiscal::ProblemaChaveAcesso(QStringLiteral("35250652781346000178550010000012361100012363")),
        QString());
    // The message names the digit the key should end in.
    EXPECT_TRUE(
        fiscal::ProblemaChaveAcesso(QStringLiteral("35250652781346000178550010000012361100012363"))
            .contains(QStringLiteral("deveria ser 0")));
    // An alphanumeric CNPJ in the key: letters count their code minus 48.
    EXPECT_EQ(
        fiscal::ProblemaChaveAcesso(QStringLiteral("35260212ABC345000188550020000000771100000770")),
        QString());
    // Letters outside the CNPJ's place, a short key.
    EXPECT_NE(
        fiscal::ProblemaChaveAcesso(QStringLiteral("3526021234534500018855002000000077110000077A")),
        QString());
    EXPECT_NE(fiscal::ProblemaChaveAcesso(QStringLiteral("352606")), QString());
    // The CNPJ's own check digits follow the same rule.
    EXPECT_EQ(fiscal::DigitoModulo11(u"527813460001"), 7);
    // A, B and C count 17, 18 and 19, giving a sum of 355, remainder 3 and digit 8.
    EXPECT_EQ(fiscal::DigitoModulo11(u"12ABC3450001"), 8);
    // Punctuation is dropped and letters are upper-cased.
    EXPECT_EQ(fiscal::DocumentoSemPontuacao(QStringLiteral("12.abc.345/0001-88")),
              QStringLiteral("12ABC345000188"));
}

TEST(LeitorNFe, NotaProcessadaComValoresExatos)
{
    // This invoice comes with its protocol, so status and protocol key are filled as well as the
    // invoice's own fields.
    const fiscal::NFe n = fiscal::LerArquivoNFe(nota("nfe_autorizada.xml"));
    EXPECT_EQ(n.Chave, QStringLiteral("35250652781346000178550010000012341100012340"));
    EXPECT_EQ(n.Numero, QStringLiteral("1234"));
    EXPECT_EQ(n.Serie, QStringLiteral("1"));
    EXPECT_EQ(fiscal::NomeNFe(n), QStringLiteral("NF-e 1234 série 1"));
    EXPECT_EQ(n.Emissao.date(), QDate(2025, 6, 9));
    EXPECT_EQ(n.Emitente.Cnpj, QStringLiteral("52781346000178"));
    EXPECT_EQ(n.Emitente.Nome, QStringLiteral("DISTRIBUIDORA EXEMPLO LTDA"));
    EXPECT_EQ(n.Emitente.Endereco.Municipio, QStringLiteral("SAO PAULO"));
    EXPECT_EQ(n.DestinatarioCnpj, QStringLiteral("41826593000127"));
    EXPECT_TRUE(n.TemProtocolo);
    EXPECT_EQ(n.Status, 100);
    EXPECT_EQ(n.ChaveProtocolo, n.Chave);
    // Values compare as Decimal, exact to the cent, not as doubles.
    EXPECT_EQ(n.ValorNota, dec("70.55"));
    ASSERT_EQ(n.Itens.size(), 3u);
    const fiscal::ItemNFe &cafe = n.Itens[0];
    EXPECT_EQ(cafe.CodigoFornecedor, QStringLiteral("CF-500"));
    EXPECT_EQ(cafe.gtin(), QStringLiteral("7891000100103"));
    EXPECT_EQ(cafe.Quantidade, dec("5"));
    // vICMSST of the ICMS10 group, vIPI of IPITrib; the ICMS group's own vBC/vICMS are not it.
    EXPECT_EQ(cafe.IcmsSt, dec("0.75"));
    EXPECT_EQ(cafe.Ipi, dec("1.50"));
    EXPECT_EQ(cafe.custoTotal(), dec("23.25"));
    // "SEM GTIN" in cEAN: the taxable unit's GTIN is the line's.
    EXPECT_EQ(n.Itens[1].gtin(), QStringLiteral("7891000200200"));
    EXPECT_EQ(n.Itens[1].custoTotal(), dec("10.30"));
    EXPECT_EQ(n.Itens[2].gtin(), QString());
    EXPECT_EQ(n.Itens[2].Unidade, QStringLiteral("CX"));
}

TEST(LeitorNFe, GruposDaReformaTributariaECamposNovosSaoPulados)
{
    const fiscal::NFe n = fiscal::LerArquivoNFe(nota("nfe_ibscbs_2026.xml"));
    // The issuer's alphanumeric CNPJ keeps its letters.
    EXPECT_EQ(n.Emitente.Cnpj, QStringLiteral("12ABC345000188"));
    ASSERT_EQ(n.Itens.size(), 2u);
    EXPECT_EQ(n.Itens[0].custoTotal(), dec("30.00"));
    EXPECT_EQ(n.ValorNota, dec("34.00"));
    // An invoice with these groups passes every check for the company.
    EXPECT_TRUE(fiscal::ConferirNFe(n, Empresa).isEmpty());

    // A field a future technical note adds, inside prod and at the top: passed over.
    QByteArray xml = conteudo("nfe_autorizada.xml");
    xml.replace("<indTot>1</indTot>", "<indTot>1</indTot><gFuturo><vNovo>9.99</vNovo></gFuturo>");
    // The unknown group holds a vProd, which must neither replace the item's value nor change the
    // invoice total.
    xml.replace("<transp>", "<grupoNovo><vProd>999.00</vProd></grupoNovo><transp>");
    const fiscal::NFe m = fiscal::LerNFe(xml);
    EXPECT_EQ(m.Itens[0].ValorProdutos, dec("20.00"));
    EXPECT_EQ(m.ValorNota, dec("70.55"));
}

TEST(LeitorNFe, ArquivoQueNaoENFeOuEstaDanificadoERecusadoComOMotivo)
{
    const QByteArray boa = conteudo("nfe_autorizada.xml");
    struct Caso
    {
        const char *nome;
        QByteArray xml;
        const char *trecho;
    };
    // Each case is the good invoice with one edit, so the refusal can only come from that edit.
    QByteArray semNamespace = boa;
    semNamespace.replace(" xmlns=\"http://www.portalfiscal.inf.br/nfe\"", "");
    QByteArray versao = boa;
    versao.replace("versao=\"4.00\" Id=", "versao=\"3.10\" Id=");
    QByteArray valor = boa;
    valor.replace("<vProd>20.00</vProd>", "<vProd>20,00</vProd>");
    QByteArray semItens = boa;
    // Renaming det hides every item while the XML stays well-formed.
    semItens.replace("<det nItem", "<xdet nItem").replace("</det>", "</xdet>");
    const Caso casos[] = {
        {"vazio", QByteArray(), "vazio"},
        {"texto", "isto não é xml", "não é um XML"},
        {"cortado", boa.left(boa.size() / 2), "danificado"},
        {"outro documento",
         "<?xml version=\"1.0\"?><cteProc xmlns=\"http://www.portalfiscal."
         "inf.br/cte\"/>",
         "não é uma NF-e"},
        {"sem namespace", semNamespace, "não é uma NF-e"},
        {"leiaute antigo", versao, "leiaute 3.10"},
        {"valor com virgula", valor, "\"20,00\" de vProd do item 1"},
        {"sem itens", semItens, "nenhum item"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString motivo = recusa(c.xml);
        // Only a fragment of the message is checked, so the wording around it may change.
        EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.trecho))) << motivo.toStdString();
    }
}

TEST(ConferenciaNFe, StatusChaveEDestinatarioRecusadosComOMotivo)
{
    struct Caso
    {
        const char *arquivo;
        const char *trecho; // empty: accepted
    };
    const Caso casos[] = {
        {"nfe_autorizada.xml", ""},
        {"nfe_cancelada.xml", "foi cancelada (cStat 101"},
        {"nfe_digito_errado.xml", "dígito verificador da chave de acesso"},
        {"nfe_outro_destinatario.xml", "destinada a outro CNPJ/CPF (63904172000100)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QStringList p = fiscal::ConferirNFe(fiscal::LerArquivoNFe(nota(c.arquivo)), Empresa);
        if (!*c.trecho) {
            EXPECT_TRUE(p.isEmpty()) << p.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        // Each bad file has exactly one problem, so its single message can be matched.
        ASSERT_EQ(p.size(), 1) << p.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(p[0].contains(QString::fromUtf8(c.trecho))) << p[0].toStdString();
    }

    // Denied, another status, a protocol of another key, no protocol at all, no company CNPJ.
    fiscal::NFe n = fiscal::LerArquivoNFe(nota("nfe_autorizada.xml"));
    // The accepted invoice is edited one field at a time, so each step brings out one problem.
    n.Status = 110;
    EXPECT_TRUE(fiscal::ConferirNFe(n, Empresa)
                    .join(QString())
                    .contains(QStringLiteral("uso denegado (cStat 110")));
    n.Status = 204;
    EXPECT_TRUE(fiscal::ConferirNFe(n, Empresa)
                    .join(QString())
                    .contains(QStringLiteral("não está autorizada (cStat 204")));
    n.Status = 150;
    // Status 150 passes like 100.
    EXPECT_TRUE(fiscal::ConferirNFe(n, Empresa).isEmpty());
    // Changing one character of the protocol's key makes it differ from the invoice key.
    n.ChaveProtocolo[10] = QLatin1Char('9');
    EXPECT_TRUE(fiscal::ConferirNFe(n, Empresa)
                    .join(QString())
                    .contains(QStringLiteral("chave do protocolo")));
    n.TemProtocolo = false;
    EXPECT_TRUE(fiscal::ConferirNFe(n, Empresa)
                    .join(QString())
                    .contains(QStringLiteral("protocolo de autorização")));
    // Protocol put back, so only the missing company CNPJ is wrong.
    n.TemProtocolo = true;
    n.ChaveProtocolo = n.Chave;
    // An empty company CNPJ is reported as not registered rather than as a mismatch.
    EXPECT_TRUE(fiscal::ConferirNFe(n, QString())
                    .join(QString())
                    .contains(QStringLiteral("CNPJ da empresa não está cadastrado")));
    // The company's CNPJ typed without punctuation, lower-case letters of an alphanumeric one.
    EXPECT_TRUE(fiscal::ConferirNFe(n, QStringLiteral("41826593000127")).isEmpty());
    n.DestinatarioCnpj = QStringLiteral("12ABC345000188");
    EXPECT_TRUE(fiscal::ConferirNFe(n, QStringLiteral("12.abc.345/0001-88")).isEmpty());
}
