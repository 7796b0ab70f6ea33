// An NF-e of 500 lines read, matched and booked on a database holding 1,000,000 ledger rows:
// the XML parsed, the supplier found by CNPJ, half the lines matched by GTIN and half by the
// supplier's remembered codes, then the key, the ledger rows and the products' costs written
// in one transaction. Prints the parse time and the median and slowest of a few invoices, at
// 20,000 products (~50 ledger rows each) and at 1,000 (~1,000 each).
#include "GeradorDados.h"

#include "data/Esquema.h"
#include "data/Logon.h"
#include "fiscal/Documento.h"
#include "fiscal/LeitorNFe.h"
#include "stock/ImportacaoNFe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Ledger rows per database, lines per invoice, and invoices measured per database.
constexpr int Linhas = 1000000;
constexpr int LinhasNota = 500;
constexpr int Notas = 5;
// Both CNPJs are kept as bare digits. The FORNECEDOR row inserted below stores the supplier's
// number with punctuation.
const QString Fornecedor = QStringLiteral("52781346000178");
const QString Empresa = QStringLiteral("41826593000127");

// A made-up authorised invoice of `LinhasNota` lines, number `numero`.
QByteArray gerarNota(int numero, int produtos)
{
    // cUF, AAMM, CNPJ, model, series, number, emission type, numeric code.
    QString chave = QStringLiteral("352506") + Fornecedor + QStringLiteral("55001") +
                    QString::number(numero).rightJustified(9, QLatin1Char('0')) +
                    QStringLiteral("100000001");
    // The check digit is computed over the 43 digits built above (6 + 14 + 5 + 9 + 9), making the
    // 44-digit key.
    chave += QString::number(fiscal::DigitoModulo11(chave));
    QString x =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www."
                       "portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe versao=\"4.00\" "
                       "Id=\"NFe%1\"><ide><mod>55</mod><serie>1</serie><nNF>%2</nNF><dhEmi>2025-06-"
                       "09T10:00:00-03:00</dhEmi></ide><emit><CNPJ>%3</CNPJ><xNome>FORNECEDOR DE "
                       "TESTE</xNome></emit><dest><CNPJ>%4</CNPJ></dest>")
            .arg(chave)
            .arg(numero)
            .arg(Fornecedor, Empresa);
    for (int k = 0; k < LinhasNota; ++k) {
        // Line k of invoice n uses product ((n × 500 + k) × 37) % produtos + 1. For n = 1, k = 0
        // and 20,000 products: 18500 + 1 gives "018501". Even lines carry that code as GTIN. Odd
        // lines say "SEM GTIN" and can only match through the "F-" codes in NFEPROD.
        const QString codigo = bench::CodigoProduto((numero * LinhasNota + k) * 37 % produtos + 1);
        const bool porGtin = k % 2 == 0;
        x += QStringLiteral("<det nItem=\"%1\"><prod><cProd>F-%2</cProd><cEAN>%3</cEAN><xProd>"
                            "ITEM %2</xProd><NCM>09012100</NCM><CFOP>5102</CFOP><uCom>UN</uCom>"
                            "<qCom>3.0000</qCom><vUnCom>2.7500000000</vUnCom><vProd>8.25</vProd>"
                            "<cEANTrib>%3</cEANTrib><uTrib>UN</uTrib><qTrib>3.0000</qTrib>"
                            "<vFrete>0.30</vFrete></prod><imposto><ICMS><ICMS10><vICMSST>0.12"
                            "</vICMSST></ICMS10></ICMS><IPI><IPITrib><vIPI>0.41</vIPI></IPITrib>"
                            "</IPI><IBSCBS><CST>000</CST></IBSCBS></imposto></det>")
                 .arg(k + 1)
                 .arg(codigo, porGtin ? codigo : QStringLiteral("SEM GTIN"));
    }
    // Each line adds 8.25 + 0.30 freight + 0.12 ST + 0.41 IPI = 9.08, so vNF is 500 × 9.08 =
    // 4540.00.
    x += QStringLiteral("<total><ICMSTot><vNF>%1</vNF></ICMSTot></total></infNFe></NFe><protNFe "
                        "versao=\"4.00\"><infProt><chNFe>%2</chNFe><cStat>100</cStat></infProt>"
                        "</protNFe></nfeProc>")
             .arg(QString::number(LinhasNota * 9.08, 'f', 2), chave);
    return x.toUtf8();
}

int medir(int produtos)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + QStringLiteral("/bench.fdb");
    data::CriarBancoDados(arquivo, false);
    data::TLogon logon;
    if (!logon.ConectarEm(arquivo)) {
        std::fprintf(stderr, "%s\n", qPrintable(logon.ErroConexao()));
        return 1;
    }
    QElapsedTimer relogio;
    // The printed load time covers the ledger, the totals, the company, the supplier and the
    // remembered codes.
    relogio.start();
    bench::CarregarLedgerUniforme(logon, produtos, Linhas);
    bench::PrepararTotais(logon);
    logon.Executar(QStringLiteral("UPDATE EMPRESA SET CNPJ = :C"),
                   {{QStringLiteral("C"), Empresa}});
    // Supplier code 7 is the one the NFEPROD rows and the final ledger count refer to.
    logon.Executar(QStringLiteral("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, CNPJ) VALUES (1, 7, "
                                  "'FORNECEDOR DE TESTE', '52.781.346/0001-78')"));
    // Every product gets the remembered supplier code "F-" plus its own code, with factor 1, so
    // the odd invoice lines resolve through it.
    bench::InserirEmLote(logon,
                         QStringLiteral("INSERT INTO NFEPROD (FORNECEDOR, CPROD, PRODUTO, FATOR) "
                                        "VALUES (7, :F, :P, 1)"),
                         produtos, [](int i) {
                             const QString c = bench::CodigoProduto(i + 1);
                             return QVariantMap{{QStringLiteral("F"), QStringLiteral("F-") + c},
                                                {QStringLiteral("P"), c}};
                         });
    std::printf("dados: %d produtos, %d linhas no ledger em %.1f s\n", produtos, Linhas,
                relogio.elapsed() / 1000.0);

    std::vector<double> tempos;
    std::vector<double> lancamentos;
    double leitura = 0;
    // Invoices 1 to 5 get distinct keys and product picks. All are booked into the same database,
    // so each later invoice meets the rows of the earlier ones.
    for (int n = 1; n <= Notas; ++n) {
        const QByteArray xml = gerarNota(n, produtos);
        relogio.restart();
        const fiscal::NFe nota = fiscal::LerNFe(xml);
        // leitura keeps only the last invoice's parse time. relogio keeps running, so preparada
        // and each total are measured from before the parse.
        leitura = relogio.nsecsElapsed() / 1e6;
        const estoque::ImportacaoNFe imp = estoque::PrepararImportacaoNFe(logon, nota);
        if (!imp.pronta()) {
            std::fprintf(stderr, "nota %d nao pronta: %s %s\n", n,
                         qPrintable(imp.Recusas.join(QLatin1Char(' '))),
                         qPrintable(imp.ProblemaFornecedor));
            return 1;
        }
        const double preparada = relogio.nsecsElapsed() / 1e6;
        estoque::LancarImportacaoNFe(logon, imp, QDate::currentDate());
        tempos.push_back(relogio.nsecsElapsed() / 1e6);
        // The booking alone is the total minus the time up to the end of preparation.
        lancamentos.push_back(tempos.back() - preparada);
    }
    // Counts the ledger rows booked for supplier 7, over all invoices of this database.
    const int gravadas = logon
                             .Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM ESTFIC WHERE "
                                                       "FORNECEDOR = 7"))
                             .inteiro(QStringLiteral("N"));
    // With 5 values the median is index 5 / 2 = 2, the third after sorting.
    std::sort(tempos.begin(), tempos.end());
    std::sort(lancamentos.begin(), lancamentos.end());
    std::printf("NF-e de %d linhas lida, casada e lancada numa transacao, %d produtos: mediana "
                "%.1f ms, pior %.1f ms (leitura do XML %.1f ms; lancamento, mediana %.1f ms; %d "
                "notas, %d linhas gravadas)\n",
                LinhasNota, produtos, tempos[tempos.size() / 2], tempos.back(), leitura,
                lancamentos[lancamentos.size() / 2], Notas, gravadas);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Measures 20,000 products first, then 1,000, each in its own temporary database. The first
    // nonzero result ends the program with that code.
    for (const int produtos : {20000, 1000})
        if (const int erro = medir(produtos))
            return erro;
    return 0;
}
