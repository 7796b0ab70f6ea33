/*
 * Prints the purchase suggestion from lines already computed on screen. The constructor copies
 * each line into an in-memory table, with a GRUPO column holding the supplier text. It groups the
 * report on that column, so each supplier's products sit under one header. The title states the
 * company and the basis of the calculation: days of exits, reference date and coverage. Gerar then
 * lays the document out.
 */
#include "purchasing/FormSugestaoQui.h"

#include "app/Mascara.h"
#include "reports/Producao.h"

namespace compras {

namespace {

struct Coluna
{
    const char *nome;
    const char *titulo;
    qreal x;
    qreal largura;
    // A non-null mask makes the column numeric: the title and the value are right-aligned and the
    // value is formatted with it.
    const char *mascara; // numbers right-aligned with it; nullptr: text
};

// Landscape A4: 277 mm inside the margins.
const Coluna colunas[] = {
    {"CODIGO", "CÓDIGO", 0, 30, nullptr},
    {"NOME", "PRODUTO", 31, 80, nullptr},
    {"UNIDADE", "UN", 112, 10, nullptr},
    {"SALDO", "SALDO", 123, 22, "#,##0.###"},
    {"DIARIA", "SAÍDA/DIA", 146, 22, "#,##0.###"},
    {"MINIMO", "MÍNIMO", 169, 22, "#,##0.###"},
    {"EMPEDIDO", "EM PEDIDO", 192, 24, "#,##0.###"},
    {"EMBALAGEM", "EMBALAGEM", 217, 24, "#,##0.###"},
    {"SUGERIDA", "SUGERIDO", 242, 35, "#,##0.###"},
};

} // namespace

// Example: supplier 12 named "X" with prazo 5 gives "12 - X (prazo 5 dias)". Any code of 0 or less
// gives "Sem fornecedor", so all such lines share one group.
QString TextoFornecedorSugestao(const LinhaSugestao &l)
{
    if (l.Fornecedor <= 0)
        return QStringLiteral("Sem fornecedor");
    return QStringLiteral("%1 - %2 (prazo %3 dias)")
        .arg(l.Fornecedor)
        .arg(l.NomeFornecedor)
        .arg(l.Prazo);
}

TFormSugestaoQui::TFormSugestaoQui(const std::vector<LinhaSugestao> &linhas,
                                   const OpcoesSugestao &opcoes, const QString &empresa)
    : FDados({QStringLiteral("GRUPO"), QStringLiteral("CODIGO"), QStringLiteral("NOME"),
              QStringLiteral("UNIDADE"), QStringLiteral("SALDO"), QStringLiteral("DIARIA"),
              QStringLiteral("MINIMO"), QStringLiteral("EMPEDIDO"), QStringLiteral("EMBALAGEM"),
              QStringLiteral("SUGERIDA")})
{
    for (const LinhaSugestao &l : linhas)
        FDados.adicionar({TextoFornecedorSugestao(l), l.Codigo, l.Nome, l.Unidade, l.Saldo,
                          l.SaidaDiaria, l.Minimo, l.EmPedido,
                          l.Embalagem > 0 ? QVariant(l.Embalagem) : QVariant(), l.Sugerida});
    using namespace relatorio;
    Relatorio &r = FRelatorio;
    relatorios::PrepararRelatorio(r, QStringLiteral("SUGESTÃO DE COMPRA"), Papel::a4());
    r.orientacao = Orientacao::Paisagem;
    r.dados = &FDados;
    const qreal largura = r.larguraUtil();
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;

    Banda &titulo = r.banda(TipoBanda::Titulo, 20);
    Elemento &t = titulo.rotulo(QStringLiteral("titulo"), QRectF(0, 0, largura, 8),
                                QStringLiteral("SUGESTÃO DE COMPRA"));
    t.fonte = relatorios::FonteArial(17, true);
    t.alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
    titulo
        .rotulo(QStringLiteral("empresa"), QRectF(0, 9, largura, 5),
                empresa.trimmed().isEmpty() ? QStringLiteral("Empresa nao informada")
                                            : empresa.trimmed())
        .fonte = relatorios::FonteArial(11, true);
    // Reports the days of exits and the coverage used, with the date of the calculation as
    // dd/MM/yyyy.
    titulo.rotulo(QStringLiteral("base"), QRectF(0, 14, largura, 5),
                  QStringLiteral("Saídas dos últimos %1 dias até %2, cobertura de %3 dias")
                      .arg(opcoes.Dias)
                      .arg(opcoes.Hoje.toString(QStringLiteral("dd/MM/yyyy")))
                      .arg(opcoes.Cobertura));

    Banda &cab = r.banda(TipoBanda::CabecalhoColunas, 6);
    Banda &det = r.banda(TipoBanda::Detalhe, 4.5);
    for (const Coluna &c : colunas) {
        const QString nome = QLatin1String(c.nome);
        Elemento &rot = cab.rotulo(QStringLiteral("col") + nome, QRectF(c.x, 0.5, c.largura, 5),
                                   QString::fromUtf8(c.titulo));
        rot.fonte = relatorios::FonteArial(9, true);
        // Every detail column is bound to the table column of the same name; no value is computed
        // at print time here.
        Elemento &v = det.campo(nome, QRectF(c.x, 0, c.largura, 4.5));
        if (c.mascara) {
            rot.alinhamento = v.alinhamento = direita;
            v.mascara = QString::fromLatin1(c.mascara);
        }
    }
    cab.linhaHorizontal(QRectF(0, 5.8, largura, 0));

    // The group key is the full supplier text, including the delivery time.
    Grupo &fornecedor = r.adicionarGrupo(QStringLiteral("GRUPO"));
    fornecedor.cabecalho.altura = 6;
    fornecedor.cabecalho.rotulo(QStringLiteral("fornecedor"), QRectF(0, 1, largura, 4.5), QString())
        .fonte = relatorios::FonteArial(9, true);
    fornecedor.cabecalho.antesImprimir = [](Evento &ev) {
        ev.banda->definirTexto(QStringLiteral("fornecedor"),
                               QStringLiteral("FORNECEDOR: ") +
                                   ev.valor(QStringLiteral("GRUPO")).toString());
    };
}

relatorio::Documento TFormSugestaoQui::Gerar()
{
    return FRelatorio.gerar();
}

} // namespace compras
