/*
 * Builds the fixed inputs the engine tests share: a clock pinned to 15/03/2024 14:30, a formatter
 * that shows which mask reached it, and Balancete, a grouped product balance fed from an in-memory
 * table. Balancete's constructor fills the table, points the report at it and installs band
 * handlers that keep two running totals in its own fields. The report start clears both, each
 * group header that is not a reprint clears the group total, and each detail adds its VALOR to
 * both. The group footer and the summary then write those totals as text into their empty labels.
 */
#pragma once

#include "reports/engine/Relatorio.h"

#include <QLocale>

namespace relatorio::teste {

// A fixed time, so DataHora fields render the same text on every run; the XLSX test looks for
// "DATA 15/03/2024 14:30:00".
inline QDateTime agoraFixo()
{
    return QDateTime(QDate(2024, 3, 15), QTime(14, 30, 0));
}

// Stands in for the system's mask formatter: Brazilian separators for "#,##0.00" and the
// mask itself otherwise, so a test sees which mask travelled.
inline QString formatadorTeste(const QVariant &valor, const QString &mascara)
{
    // Example: 1234567.5 under "#,##0.00" gives "1.234.567,50"; the value 5 under any other mask,
    // say "0", gives "<0:5>".
    if (mascara == QLatin1String("#,##0.00"))
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor.toDouble(), 'f', 2);
    return QStringLiteral("<%1:%2>").arg(mascara, valor.toString());
}

// A small grouped balance on a 100 x 100 mm page with 10 mm margins: 60 mm of body per page
// under a 10 mm page header, a 5 mm column header and over a 5 mm page footer. Group
// headers and footers are 6 mm, details 5 mm, the summary 6 mm.
struct Balancete
{
    TabelaMemoria tabela{{QStringLiteral("CLASSE"), QStringLiteral("CODIGO"),
                          QStringLiteral("NOME"), QStringLiteral("VALOR")}};
    Relatorio relatorio;
    // Running totals written by the band handlers below and read back by the group footer and the
    // summary.
    double totalGrupo = 0;
    double totalGeral = 0;

    // itens[g] records in group g (codes "0g"); values 10, 20, 30 ... over the report.
    explicit Balancete(const std::vector<int> &itens = {5, 4})
    {
        // n runs across groups, so codes and values keep growing: the default {5, 4} gives 000001
        // to 000005 in class "01" (10 to 50, total 150) and 000006 to 000009 in class "02" (60 to
        // 90, total 300), 450 overall.
        int n = 0;
        for (size_t g = 0; g < itens.size(); ++g) {
            for (int i = 0; i < itens[g]; ++i) {
                ++n;
                tabela.adicionar({QStringLiteral("%1").arg(g + 1, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')),
                                  QStringLiteral("PRODUTO %1").arg(n), 10.0 * n});
            }
        }
        // With the default data the bands need 2 x 6 + 9 x 5 + 2 x 6 + 6 = 75 mm against 60 mm of
        // body, so the report spills onto a second page.
        Relatorio &r = relatorio;
        r.titulo = QStringLiteral("Balancete de teste");
        r.papel = Papel::personalizado(100, 100);
        r.margens = {10, 10, 10, 10};
        // The report keeps a pointer to this object's table and the handlers below capture this,
        // so a Balancete must stay where it was built while its report is used.
        r.dados = &tabela;
        r.relogio = agoraFixo;
        r.formatador = formatadorTeste;
        // Clearing both totals before printing keeps a second generation from adding onto the
        // first.
        r.antesImprimir = [this](Evento &) { totalGrupo = totalGeral = 0; };

        Banda &cabecalho = r.banda(TipoBanda::CabecalhoPagina, 10);
        QFont negrito = r.fonte();
        negrito.setBold(true);
        // A zero-size box, which the layout sizes to the text; the zoom test checks the drawn ink
        // against that measured box.
        cabecalho
            .rotulo(QStringLiteral("titulo"), QRectF(0, 0, 0, 0),
                    QStringLiteral("Balancete de teste"))
            .fonte = negrito;
        // The element's texto goes before the system value, giving "DATA " followed by the date
        // and time.
        Elemento &data =
            cabecalho.sistema(QStringLiteral("data"), QRectF(80, 0, 0, 0), CampoSistema::DataHora);
        data.texto = QStringLiteral("DATA ");
        data.alinhamento = Qt::AlignRight | Qt::AlignVCenter;

        Banda &colunas = r.banda(TipoBanda::CabecalhoColunas, 5);
        colunas.rotulo(QStringLiteral("c1"), QRectF(0, 0, 14, 5), QStringLiteral("CODIGO"));
        colunas.rotulo(QStringLiteral("c2"), QRectF(15, 0, 35, 5), QStringLiteral("PRODUTO"));
        colunas.rotulo(QStringLiteral("c3"), QRectF(50, 0, 30, 5), QStringLiteral("VALOR"))
            .alinhamento = Qt::AlignRight | Qt::AlignVCenter;

        Grupo &grupo = r.adicionarGrupo(QStringLiteral("CLASSE"));
        grupo.cabecalho.altura = 6;
        grupo.cabecalho.campo(QStringLiteral("CLASSE"), QRectF(0, 1, 40, 5)).texto =
            QStringLiteral("GRUPO ");
        // A reprinted header, repeated on a new page, must not clear the total of the group still
        // running.
        grupo.cabecalho.antesImprimir = [this](Evento &ev) {
            if (!ev.reimpressao)
                totalGrupo = 0;
        };
        grupo.rodape.altura = 6;
        grupo.rodape.linhaHorizontal(QRectF(50, 0.5, 30, 0));
        grupo.rodape.rotulo(QStringLiteral("rotuloTotal"), QRectF(15, 1, 30, 5),
                            QStringLiteral("TOTAL"));
        grupo.rodape.rotulo(QStringLiteral("totalGrupo"), QRectF(50, 1, 30, 5), QString())
            .alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        grupo.rodape.antesImprimir = [this](Evento &ev) {
            ev.banda->definirTexto(QStringLiteral("totalGrupo"),
                                   formatadorTeste(totalGrupo, QStringLiteral("#,##0.00")));
        };

        Banda &detalhe = r.banda(TipoBanda::Detalhe, 5);
        detalhe.campo(QStringLiteral("CODIGO"), QRectF(0, 0, 14, 5));
        detalhe.campo(QStringLiteral("NOME"), QRectF(15, 0, 35, 5));
        detalhe.campo(QStringLiteral("VALOR"), QRectF(50, 0, 30, 5), QStringLiteral("#,##0.00"))
            .alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        // Handlers run in print order, so each group footer sees only the details added since its
        // group's last non-reprinted header.
        detalhe.antesImprimir = [this](Evento &ev) {
            totalGrupo += ev.valor(QStringLiteral("VALOR")).toDouble();
            totalGeral += ev.valor(QStringLiteral("VALOR")).toDouble();
        };

        Banda &resumo = r.banda(TipoBanda::Resumo, 6);
        resumo.linhaHorizontal(QRectF(50, 0.5, 30, 0));
        resumo.rotulo(QStringLiteral("rotuloGeral"), QRectF(15, 1, 30, 5),
                      QStringLiteral("TOTAL GERAL"));
        resumo.rotulo(QStringLiteral("totalGeral"), QRectF(50, 1, 30, 5), QString()).alinhamento =
            Qt::AlignRight | Qt::AlignVCenter;
        resumo.antesImprimir = [this](Evento &ev) {
            ev.banda->definirTexto(QStringLiteral("totalGeral"),
                                   formatadorTeste(totalGeral, QStringLiteral("#,##0.00")));
        };

        Banda &rodape = r.banda(TipoBanda::RodapePagina, 5);
        rodape.sistema(QStringLiteral("pagina"), QRectF(0, 0, 0, 0), CampoSistema::Pagina).texto =
            QStringLiteral("Pagina ");
        rodape.sistema(QStringLiteral("total"), QRectF(20, 0, 0, 0), CampoSistema::TotalPaginas)
            .texto = QStringLiteral("de ");
    }

    Grupo &grupo() { return *relatorio.grupos().front(); }
};

} // namespace relatorio::teste
