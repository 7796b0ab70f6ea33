/*
 * Product registry data for the product screen: pick lists, lookup by code or ID, the next code,
 * creating, saving, deleting and cloning, the stock balance from ESTFIC, the margin text and photo
 * scaling. The product search works on one static in-memory index (indiceBusca). conferirIndice
 * rebuilds it when the database string or the PRODALTERA total changes, and PesquisarProdutos
 * scans its folded text with a ChaveBusca key. Kits are searched directly in KITMASTER.
 * CriarProduto inserts only the ID and code, then lets SalvarProduto write the other columns
 * inside the same transaction. ClonarProduto also writes through SalvarProduto, using the column
 * list from ColunasEditaveisProduto.
 */
#include "registries/DadosProdutos.h"

#include "app/Mascara.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Transacao.h"

#include <QPainter>

#include <QSqlField>

#include <algorithm>
#include <cmath>

namespace registros {

std::vector<OpcaoProduto> GruposDoProduto(data::TLogon &logon)
{
    std::vector<OpcaoProduto> grupos;
    // Group codes are turned into text (3 becomes "3") because CLASSE stores text.
    const data::Consulta &tipos = logon.ExecutarSQL(
        QStringLiteral("Tipos"), QStringLiteral("select * from tipos order by codigo"),
        QStringLiteral("open"));
    for (const QSqlRecord &r : tipos.linhas())
        grupos.push_back({r.value(QStringLiteral("NOME")).toString().trimmed(),
                          QString::number(r.value(QStringLiteral("CODIGO")).toInt())});
    return grupos;
}

std::vector<OpcaoProduto> FornecedoresDoProduto(data::TLogon &logon)
{
    std::vector<OpcaoProduto> fornecedores;
    const data::Consulta &f = logon.ExecutarSQL(
        QStringLiteral("fornecedor"), QStringLiteral("select * from fornecedor order by codigo"),
        QStringLiteral("open"));
    // The supplier code stays an integer, as FORNECEDOR stores it.
    for (const QSqlRecord &r : f.linhas())
        fornecedores.push_back({r.value(QStringLiteral("NOME")).toString().trimmed(),
                                r.value(QStringLiteral("CODIGO")).toInt()});
    return fornecedores;
}

namespace {

// One product as read for the search. NomeNulo keeps a NULL name apart from an empty one, both for
// sorting and when the row is rebuilt for the dialog.
struct ItemBusca
{
    QString Codigo;
    QString Nome;
    QVariant Valor;
    bool NomeNulo = false;
};

// The folded names (or codes) of every product one after another in one text, in the order the
// search lists them, each closed by a character no typed text holds: a keystroke's scan is one
// forward search over contiguous memory, and the first matches are the first rows to show.
struct TextoBusca
{
    // The terminator is the null character. PesquisarProdutos refuses any key that contains it, so
    // a match can never run from one entry into the next.
    static constexpr QChar Fim = QChar(0);
    QString Texto;
    // Inicio has one more element than there are entries. Entry e spans Inicio[e] up to Inicio[e +
    // 1], and its last character is Fim.
    std::vector<qsizetype> Inicio; // where each entry starts, then the end of the text
    std::vector<int> Item;         // the product of each entry

    void montar(const std::vector<ItemBusca> &itens, std::vector<int> ordem,
                QString ItemBusca::*campo)
    {
        // ChaveBusca gives one character for each character of its input, so field length + 1 per
        // item is the exact final size of Texto.
        qsizetype tamanho = 0;
        for (const ItemBusca &i : itens)
            tamanho += (i.*campo).size() + 1;
        Texto.reserve(tamanho);
        Inicio.reserve(ordem.size() + 1);
        // Entries are written in the sort order, so a forward scan meets matches in the order the
        // dialog lists them.
        for (const int k : ordem) {
            Inicio.push_back(Texto.size());
            Texto += ChaveBusca(itens[static_cast<size_t>(k)].*campo);
            Texto += Fim;
        }
        Inicio.push_back(Texto.size());
        // After the move, Item[e] is the index in Itens of entry e's product.
        Item = std::move(ordem);
    }
};

// Every product of one database, in name order and in code order.
struct IndiceBusca
{
    // The database string and the PRODALTERA total this index was built from. Alteracoes starts at
    // -1 before any reading.
    QString Banco;
    qlonglong Alteracoes = -1;
    std::vector<ItemBusca> Itens;
    TextoBusca PorNome;
    TextoBusca PorCodigo;
};

IndiceBusca &indiceBusca()
{
    // A function-local static: one index for the whole process, built on first use and replaced
    // whole by conferirIndice.
    static IndiceBusca indice;
    return indice;
}

// Text order as the database sorts a column: trailing blanks do not count.
QStringView semBrancosFinais(const QString &t)
{
    // Only spaces are dropped, so "AB  " compares as "AB".
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    return QStringView(t).left(n);
}

// Reads the products again when their codes, names or prices changed since the last reading:
// the counter is read before the products, so a change committed in between is read again next
// time rather than missed.
void conferirIndice(data::TLogon &logon)
{
    IndiceBusca &ind = indiceBusca();
    const qlonglong alteracoes =
        logon.Consultar(QStringLiteral("SELECT COALESCE(SUM(N), 0) AS N FROM PRODALTERA"))
            .campo(QStringLiteral("N"))
            .toLongLong();
    // The index is reused only when both the database and the change total match what it was built
    // from.
    if (ind.Banco == logon.StringBanco() && ind.Alteracoes == alteracoes)
        return;
    // The products are read in no particular order; both orders are sorted in memory below.
    const data::Consulta c =
        logon.Consultar(QStringLiteral("SELECT CODIGO, NOME, VALOR FROM PRODUTOS"));
    IndiceBusca novo;
    novo.Banco = logon.StringBanco();
    novo.Alteracoes = alteracoes;
    novo.Itens.reserve(c.linhas().size());
    for (const QSqlRecord &r : c.linhas()) {
        ItemBusca i;
        i.Codigo = r.value(0).toString();
        // The NULL test comes before toString, which would turn NULL into an empty text and lose
        // the difference.
        i.NomeNulo = r.isNull(1);
        i.Nome = r.value(1).toString();
        i.Valor = r.value(2);
        novo.Itens.push_back(std::move(i));
    }
    const auto &itens = novo.Itens;
    std::vector<int> porNome(itens.size());
    for (size_t k = 0; k < itens.size(); ++k)
        porNome[k] = static_cast<int>(k);
    // Both orders start as 0, 1, 2…; stable_sort keeps the read order among rows with equal keys.
    std::vector<int> porCodigo = porNome;
    // Empty values come first, as the database orders them.
    std::stable_sort(porNome.begin(), porNome.end(), [&](int a, int b) {
        if (itens[a].NomeNulo != itens[b].NomeNulo)
            return itens[a].NomeNulo;
        // Names are compared by UTF-16 code units without their trailing blanks, and ties are
        // broken by code.
        const int c = semBrancosFinais(itens[a].Nome).compare(semBrancosFinais(itens[b].Nome));
        return c != 0 ? c < 0
                      : semBrancosFinais(itens[a].Codigo) < semBrancosFinais(itens[b].Codigo);
    });
    std::stable_sort(porCodigo.begin(), porCodigo.end(), [&](int a, int b) {
        // Codes are compared as text, so "10" sorts before "9".
        return semBrancosFinais(itens[a].Codigo) < semBrancosFinais(itens[b].Codigo);
    });
    // Name entries hold the folded name and code entries hold the folded code.
    novo.PorNome.montar(itens, std::move(porNome), &ItemBusca::Nome);
    novo.PorCodigo.montar(itens, std::move(porCodigo), &ItemBusca::Codigo);
    // The shared index is replaced only after the new one is fully built, so if a step above
    // raises, the previous index stays.
    ind = std::move(novo);
}

// The rebuilt row has the same three columns as a database row. A NULL name becomes a null string
// variant rather than an empty text.
QSqlRecord registroBusca(const ItemBusca &i)
{
    QSqlRecord r;
    r.append(QSqlField(QStringLiteral("CODIGO"), QMetaType(QMetaType::QString)));
    r.append(QSqlField(QStringLiteral("NOME"), QMetaType(QMetaType::QString)));
    r.append(QSqlField(QStringLiteral("VALOR"), QMetaType(QMetaType::Double)));
    r.setValue(0, i.Codigo);
    r.setValue(1, i.NomeNulo ? QVariant(QMetaType(QMetaType::QString)) : QVariant(i.Nome));
    r.setValue(2, i.Valor);
    return r;
}

} // namespace

QString ChaveBusca(const QString &texto)
{
    // The output has exactly one character for each input character. Qt::Uninitialized is enough
    // because the loop writes every slot.
    QString chave(texto.size(), Qt::Uninitialized);
    QChar *saida = chave.data();
    for (const QChar c : texto) {
        QChar base = c;
        // "ǖ" decomposes to "ü" and a macron, "ü" to "u" and a diaeresis.
        while (base.unicode() >= 0x80 && base.decompositionTag() == QChar::Canonical) {
            const QString partes = base.decomposition();
            if (partes.isEmpty())
                break;
            base = partes.at(0);
        }
        *saida++ = base.toUpper();
    }
    return chave;
}

std::vector<QSqlRecord> PesquisarProdutos(data::TLogon &logon, const QString &filtro,
                                          bool porCodigo, int limite)
{
    conferirIndice(logon);
    const IndiceBusca &ind = indiceBusca();
    const TextoBusca &texto = porCodigo ? ind.PorCodigo : ind.PorNome;
    // The filter is trimmed and folded the same way as the entries, so "água" becomes "AGUA".
    const QString chave = ChaveBusca(filtro.trimmed());
    const size_t maximo = static_cast<size_t>(limite > 0 ? limite : 25);
    std::vector<QSqlRecord> linhas;
    const auto incluir = [&](size_t entrada) {
        linhas.push_back(registroBusca(ind.Itens[static_cast<size_t>(texto.Item[entrada])]));
    };
    // With no text, the first `maximo` entries are listed in order.
    if (chave.isEmpty()) {
        for (size_t e = 0; e < texto.Item.size() && linhas.size() < maximo; ++e)
            incluir(e);
        return linhas;
    }
    if (chave.contains(TextoBusca::Fim))
        return linhas;
    const QStringView todos(texto.Texto);
    qsizetype de = 0;
    while (linhas.size() < maximo) {
        // indexOf finds the next occurrence at or after `de`.
        const qsizetype achado = todos.indexOf(chave, de);
        if (achado < 0)
            break;
        // The entry holding the match; the search goes on from the next entry.
        const auto fim = std::upper_bound(texto.Inicio.begin(), texto.Inicio.end(), achado);
        const size_t entrada = static_cast<size_t>(fim - texto.Inicio.begin()) - 1;
        incluir(entrada);
        de = *fim;
    }
    return linhas;
}

std::vector<QSqlRecord> PesquisarKits(data::TLogon &logon, const QString &filtro, bool porCodigo,
                                      int limite)
{
    // Only one of two constant names ever goes into the statement text.
    const QString coluna = porCodigo ? QStringLiteral("CODIGO") : QStringLiteral("NOME");
    // A kit typed as the movement names it ("/CESTA") is the same kit; CONTAINING takes the
    // text literally, in any case.
    QString texto = filtro.trimmed();
    if (texto.startsWith(QLatin1Char('/')))
        texto.remove(0, 1);
    // %1 is the limit and %2 is the column. COALESCE lets a NULL code or name be compared as an
    // empty text.
    const data::Consulta c =
        logon.Consultar(QStringLiteral("SELECT FIRST %1 CODIGO, NOME, VALOT FROM KITMASTER "
                                       "WHERE COALESCE(%2, '') CONTAINING :FILTRO ORDER BY %2")
                            .arg(limite > 0 ? limite : 25)
                            .arg(coluna),
                        {{QStringLiteral("FILTRO"), texto}});
    std::vector<QSqlRecord> linhas;
    for (const QSqlRecord &k : c.linhas()) {
        QSqlRecord r;
        r.append(QSqlField(QStringLiteral("CODIGO"), QMetaType(QMetaType::QString)));
        r.append(QSqlField(QStringLiteral("NOME"), QMetaType(QMetaType::QString)));
        r.append(QSqlField(QStringLiteral("VALOR"), QMetaType(QMetaType::Double)));
        r.append(QSqlField(QStringLiteral("TIPO"), QMetaType(QMetaType::QString)));
        // The kit's code is trimmed and prefixed, so "CESTA" becomes "/CESTA". The TIPO "KIT" sets
        // these rows apart from product rows, which have no TIPO column.
        r.setValue(0, QStringLiteral("/") + k.value(0).toString().trimmed());
        r.setValue(1, k.value(1).toString().trimmed());
        r.setValue(2, k.value(2).toDouble());
        r.setValue(3, QStringLiteral("KIT"));
        linhas.push_back(r);
    }
    return linhas;
}

std::vector<QSqlRecord> ListarProdutos(data::TLogon &logon)
{
    return logon.Consultar(QStringLiteral("SELECT FIRST 500 * FROM PRODUTOS ORDER BY CODIGO"))
        .linhas();
}

int TotalProdutos(data::TLogon &logon)
{
    return logon.Consultar(QStringLiteral("select Count(*) as tg from produtos"))
        .inteiro(QStringLiteral("TG"));
}

std::optional<QSqlRecord> ProdutoPorCodigo(data::TLogon &logon, const QString &codigo)
{
    const data::Consulta c =
        logon.Consultar(QStringLiteral("SELECT FIRST 1 * FROM PRODUTOS WHERE CODIGO = :CODIGO"),
                        {{QStringLiteral("CODIGO"), codigo}});
    if (c.vazia())
        return std::nullopt;
    return c.linhas().front();
}

std::optional<QSqlRecord> ProdutoPorId(data::TLogon &logon, int id)
{
    const data::Consulta c = logon.Consultar(
        QStringLiteral("SELECT * FROM PRODUTOS WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
    if (c.vazia())
        return std::nullopt;
    return c.linhas().front();
}

std::optional<qint64> ProximoCodigoProduto(data::TLogon &logon)
{
    // Codes come in descending text order. For "7891000100103", "57" and "56", the 13-digit code
    // is skipped and the answer is 58. A first non-barcode code that is not a number answers
    // nullopt, and a table with only barcode codes answers 1. Codes are trimmed before their
    // length is checked.
    const data::Consulta c = logon.Consultar(QStringLiteral(
        "SELECT CODIGO FROM PRODUTOS WHERE CODIGO IS NOT NULL ORDER BY CODIGO DESC"));
    for (const QSqlRecord &r : c.linhas()) {
        const QString codigo = r.value(0).toString().trimmed();
        bool ok = false;
        const qint64 n = codigo.toLongLong(&ok);
        if (ok && (codigo.size() == 13 || codigo.size() == 14))
            continue;
        return ok ? std::optional<qint64>(n + 1) : std::nullopt;
    }
    return 1;
}

int CriarProduto(data::TLogon &logon, const QString &codigo, const QVariantMap &campos)
{
    int id = 0;
    data::ExecutarEmTransacao(logon, [&] {
        // Another workstation may have taken the code while this one was typing.
        if (ProdutoPorCodigo(logon, codigo))
            throw data::ErroDados(
                QStringLiteral("O código %1 já está cadastrado em outro produto.").arg(codigo));
        // GEN_ID(PRODUTO, 1) advances the generator and reads its new value. RDB$DATABASE has
        // exactly one row, so exactly one value comes back.
        id = logon.Consultar(QStringLiteral("SELECT GEN_ID(PRODUTO, 1) AS ID FROM RDB$DATABASE"))
                 .inteiro(QStringLiteral("ID"));
        // A minimal row is inserted first, so that SalvarProduto's UPDATE on this ID has a row to
        // write the other columns into.
        logon.Executar(QStringLiteral("INSERT INTO Produtos (id,Codigo) values (:ID, :CODIGO)"),
                       {{QStringLiteral("ID"), id}, {QStringLiteral("CODIGO"), codigo}});
        SalvarProduto(logon, id, campos);
    });
    return id;
}

QString ProblemaProduto(const QVariantMap &campos)
{
    // Only NOME is checked, and a name of blanks counts as missing.
    if (campos.value(QStringLiteral("NOME")).toString().trimmed().isEmpty())
        return QStringLiteral("Informe o nome do produto no campo \"Produto *\".");
    return {};
}

const QStringList &ColunasEditaveisProduto()
{
    // These names are the only ones, besides CODIGO, that SalvarProduto puts into the statement.
    // ClonarProduto copies exactly these, so a clone never takes the source's code.
    static const QStringList colunas = {
        QStringLiteral("REFERENCIA"), QStringLiteral("CLASSE"),   QStringLiteral("NOME"),
        QStringLiteral("EXTENDIDA"),  QStringLiteral("MEMO"),     QStringLiteral("UNIDADE"),
        QStringLiteral("MINIMO"),     QStringLiteral("MAXIMO"),   QStringLiteral("FORNECEDOR"),
        QStringLiteral("CUSTO"),      QStringLiteral("VALOR"),    QStringLiteral("IMPFISCAL"),
        QStringLiteral("LOCACAO"),    QStringLiteral("COR"),      QStringLiteral("NCM"),
        QStringLiteral("IPI"),        QStringLiteral("GARANTIA"), QStringLiteral("NUMERO"),
        QStringLiteral("VALIDADE")};
    return colunas;
}

void SalvarProduto(data::TLogon &logon, int id, const QVariantMap &campos)
{
    QStringList atribuicoes;
    QVariantMap parametros{{QStringLiteral("ID"), id}};
    // Only the program's own column names go into the statement text.
    for (const QString &coluna : ColunasEditaveisProduto()) {
        // A column missing from `campos` is left untouched, and keys outside the list are ignored.
        if (!campos.contains(coluna))
            continue;
        atribuicoes << coluna + QStringLiteral(" = :") + coluna;
        parametros.insert(coluna, campos.value(coluna));
    }
    // CODIGO is handled apart from the list, so a save may change it while a clone, which copies
    // only the list, does not.
    if (campos.contains(QStringLiteral("CODIGO"))) {
        atribuicoes << QStringLiteral("CODIGO = :CODIGO");
        parametros.insert(QStringLiteral("CODIGO"), campos.value(QStringLiteral("CODIGO")));
    }
    // With nothing to write, no statement runs.
    if (atribuicoes.isEmpty())
        return;
    // Two workstations saving the same product: the second waits for the first and then
    // writes over what it committed, as if it had saved a moment later.
    data::RepetirEmConflito([&] {
        logon.Executar(QStringLiteral("UPDATE PRODUTOS SET ") +
                           atribuicoes.join(QStringLiteral(", ")) +
                           QStringLiteral(" WHERE ID = :ID"),
                       parametros);
    });
}

void ExcluirProduto(data::TLogon &logon, int id, const QString &codigo)
{
    data::ExecutarEmTransacao(logon, [&] {
        // The row goes by ID and its ledger rows by code, both in the same transaction.
        logon.Executar(QStringLiteral("delete from Produtos where id = :ID"),
                       {{QStringLiteral("ID"), id}});
        logon.Executar(QStringLiteral("delete from estfic where codigo = :CODIGO"),
                       {{QStringLiteral("CODIGO"), codigo}});
    });
}

double SaldoProduto(data::TLogon &logon, const QString &codigo)
{
    const data::Consulta c = logon.Consultar(
        QStringLiteral(
            "Select sum(saida) as tsai, sum(entrada) as tent from estfic where codigo = :CODIGO"),
        {{QStringLiteral("CODIGO"), codigo}});
    // The balance is entries minus exits: 10 in and 3 out gives 7.
    return c.numero(QStringLiteral("TENT")) - c.numero(QStringLiteral("TSAI"));
}

int LancamentosDoProduto(data::TLogon &logon, const QString &codigo)
{
    return logon
        .Consultar(QStringLiteral("select count(*) as tg from estfic where codigo = :CODIGO"),
                   {{QStringLiteral("CODIGO"), codigo}})
        .inteiro(QStringLiteral("TG"));
}

bool ClonarProduto(data::TLogon &logon, int idDestino, const QString &origem)
{
    const auto fonte = ProdutoPorCodigo(logon, origem);
    // A source code that no product holds writes nothing.
    if (!fonte)
        return false;
    QVariantMap campos;
    // Every editable column is copied, including empty ones, so the destination's values are
    // overwritten.
    for (const QString &coluna : ColunasEditaveisProduto())
        campos.insert(coluna, fonte->value(coluna));
    SalvarProduto(logon, idDestino, campos);
    return true;
}

QString MargemProduto(double valor, double custo)
{
    const QString nenhuma = app::FormatarMascara(0, QStringLiteral("0.0%"));
    // A zero cost would divide by zero, and NaN in either value would print as garbage, so all
    // three cases show the zero margin.
    if (custo == 0.0 || std::isnan(valor) || std::isnan(custo))
        return nenhuma;
    // For example, a value of 15 and a cost of 10 give 50.0, and a value of 0 gives -100.0.
    const double margem = valor / custo * 100.0 - 100.0;
    if (!std::isfinite(margem))
        return nenhuma;
    return app::FormatarMascara(margem, QStringLiteral("0.0%"));
}

QImage EscalarFotoProduto(const QImage &imagem)
{
    if (imagem.isNull())
        return {};
    const double largura = imagem.width();
    const double altura = imagem.height();
    int w = 268;
    int h = 0;
    // For example, 1072 × 800 gives k 4 and h 200. Since 200 is 199 or more, m is round(800 / 198)
    // = 4, so the result is 268 × 198. A width under 134 rounds k to 0.
    const long k = std::lround(largura / 268.0);
    if (k >= 1) {
        h = static_cast<int>(std::lround(altura / static_cast<double>(k)));
        if (h >= 199) {
            const long m = std::lround(altura / 198.0);
            w = static_cast<int>(std::lround(largura / static_cast<double>(m)));
            h = 198;
        }
    } else {
        // Narrow pictures: the divisor would be zero. Keep the proportion inside the box and
        // never enlarge.
        w = imagem.width();
        h = imagem.height();
        const double fator = std::min(268.0 / largura, 198.0 / altura);
        if (fator < 1.0) {
            w = static_cast<int>(std::lround(largura * fator));
            h = static_cast<int>(std::lround(altura * fator));
        }
    }
    // qMax keeps the size at least 1 × 1. The white fill shows behind transparent parts, since
    // RGB32 has no alpha. drawImage stretches the picture over the whole result.
    QImage resultado(qMax(1, w), qMax(1, h), QImage::Format_RGB32);
    resultado.fill(Qt::white);
    QPainter p(&resultado);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(resultado.rect(), imagem);
    return resultado;
}

} // namespace registros
