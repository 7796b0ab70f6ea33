// The inventory on a generated ledger of 20,000 products and 1,000,000 rows: the statement as
// it was first written (a LEFT JOIN of every product to its ledger rows, grouped) beside the
// inventory operation, and the whole report as the screen produces it - query, layout and PDF.
#include "ProgramaBench.h"

#include "data/Esquema.h"
#include "data/Logon.h"
#include "data/LogonEstoque.h"
#include "data/LogonRelatorios.h"
#include "reports/FormInvQui.h"
#include "reports/Producao.h"
#include "reports/engine/Exportacao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

bench::BaseGerada *base = nullptr;

const QDateTime dataBase(QDate(2024, 6, 30), QTime());

// The inventory statement as first written, all groups.
const QString inventarioComoEscrito = QStringLiteral(
    "SELECT P.CODIGO, P.NOME, P.UNIDADE, P.CLASSE, P.MEDIO, P.CUSTO, P.VALOR, "
    "COALESCE(SUM(CASE WHEN E.ENTRADA IS NULL THEN 0 ELSE E.ENTRADA END - "
    "CASE WHEN E.SAIDA IS NULL THEN 0 ELSE E.SAIDA END), 0) AS ESTGERAL "
    "FROM PRODUTOS P LEFT JOIN ESTFIC E ON E.CODIGO = P.CODIGO AND E.DATA <= :DATA_REFERENCIA "
    "GROUP BY P.CODIGO, P.NOME, P.UNIDADE, P.CLASSE, P.MEDIO, P.CUSTO, P.VALOR "
    "ORDER BY P.CLASSE, P.NOME, P.CODIGO");

void BM_InventarioComoEscrito(benchmark::State &estado)
{
    data::Consulta q;
    for (auto _ : estado) {
        q.fechar();
        q.anexar(base->logon->NomeConexao());
        q.definirSomenteLeitura(true);
        q.definirTexto(inventarioComoEscrito);
        q.definirParametro(QStringLiteral("DATA_REFERENCIA"), dataBase.date());
        q.abrir();
        benchmark::DoNotOptimize(q.totalRegistros());
    }
    estado.counters["produtos"] = q.totalRegistros();
}

void BM_InventarioConsulta(benchmark::State &estado)
{
    data::Consulta q;
    for (auto _ : estado) {
        data::AbrirInventarioEstoque(*base->logon, &q, dataBase, 0);
        benchmark::DoNotOptimize(q.totalRegistros());
    }
    estado.counters["produtos"] = q.totalRegistros();
}
BENCHMARK(BM_InventarioConsulta)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the user waits for: company header, query, layout into pages and the PDF file.
void BM_InventarioCompletoPdf(benchmark::State &estado)
{
    const QString pdf = base->pasta.path() + QStringLiteral("/inventario.pdf");
    int paginas = 0;
    for (auto _ : estado) {
        data::Consulta empresa;
        data::Consulta q;
        data::AbrirEmpresaRelatorio(*base->logon, &empresa);
        data::AbrirInventarioEstoque(*base->logon, &q, dataBase, 0);
        relatorios::TFormInvQui form;
        form.Configurar(&q, &empresa, QStringLiteral("Todos os grupos"), QStringLiteral("MEDIO"),
                        QStringLiteral("C.Medio"), dataBase.date());
        const relatorio::Documento documento = form.Gerar();
        paginas = documento.totalPaginas();
        QString erro;
        if (!relatorio::exportar(documento, relatorio::Formato::Pdf, pdf, &erro))
            estado.SkipWithError(qPrintable(erro));
    }
    estado.counters["paginas"] = paginas;
}
BENCHMARK(BM_InventarioCompletoPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
// Last and once: the statement as first written walks the ledger once per product and takes
// minutes.
BENCHMARK(BM_InventarioComoEscrito)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    bench::Volume volume;
    volume.produtos = 20000;
    volume.movimentos = 1000000;
    return bench::RodarComBaseGerada(argc, argv, volume, base);
}
