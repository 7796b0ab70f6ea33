/*
 * Runs a named query against the connection registered under its attached name, and keeps what a
 * read returned as rows with a cursor over them. rodar is the one path to the server. It closes
 * the query, looks up the connection by name at that moment, and turns the ":NAME" parameters into
 * positional values in the order nomesParametros finds them. It loads rows only for abrir on a
 * read. Derived fields, kept under upper-cased names, are checked before loaded columns, and every
 * close or load takes a fresh generation number from one process-wide counter.
 */
#include "data/Consulta.h"

#include "data/ErroDados.h"

#include "data/ConexaoFirebird.h"

#include <atomic>

namespace data {

// One tracer for the whole process, shared by all queries; an empty function means nothing is
// traced, which rodar checks before calling it.
static Consulta::Rastreio &rastreio()
{
    static Consulta::Rastreio r;
    return r;
}

void Consulta::definirRastreio(Rastreio r)
{
    rastreio() = std::move(r);
}

namespace {

quint64 novaGeracao()
{
    // Atomic, so queries on different threads never get the same number; the first value handed
    // out is 1.
    static std::atomic<quint64> ultima{0};
    return ++ultima;
}

} // namespace

Consulta::Consulta(QString nome) : FNome(std::move(nome)), FGeracao(novaGeracao()) {}

// Only the name is kept; rodar looks the connection up on every run, so whatever is registered
// under that name at run time is used.
void Consulta::anexar(const QString &nomeConexao)
{
    FConexao = nomeConexao;
}

void Consulta::limparTexto()
{
    FTexto.clear();
}

void Consulta::adicionarLinha(const QString &linha)
{
    // Lines are joined by a newline with none before the first: adding "SELECT *" and then "FROM
    // X" gives those two lines.
    if (!FTexto.isEmpty())
        FTexto += QLatin1Char('\n');
    FTexto += linha;
}

void Consulta::definirTexto(const QString &texto)
{
    FTexto = texto;
}

void Consulta::definirParametro(const QString &nome, const QVariant &valor)
{
    // Keys are upper-cased, as nomesParametros upper-cases placeholders, so ":cod" in the text
    // finds a value set as "cod" or "COD"; setting a name again replaces its value.
    FParametros[nome.toUpper()] = valor;
}

void Consulta::limparParametros()
{
    FParametros.clear();
}

void Consulta::alterarColuna(const QString &campo,
                             const std::function<QVariant(const QSqlRecord &)> &valor)
{
    // FCabecalho is empty while the query is closed, so on a closed query every column is reported
    // as not found.
    const int coluna = FCabecalho.indexOf(campo);
    if (coluna < 0)
        throw ErroDados(QStringLiteral("%1: campo '%2' não encontrado.").arg(FNome, campo));
    for (QSqlRecord &linha : FLinhas)
        linha.setValue(coluna, valor(linha));
}

void Consulta::adicionarCalculado(const QString &campo, Calculo calculo)
{
    FDerivados[campo.toUpper()] = std::move(calculo);
}

void Consulta::adicionarBusca(const QString &campo, const Consulta &referencia,
                              const QString &chaveLocal, const QString &chaveReferencia,
                              const QString &campoResultado)
{
    // Only a pointer to the reference query is captured: it must outlive this query, and each read
    // sees whatever rows it holds at that moment.
    const Consulta *ref = &referencia;
    adicionarCalculado(campo, [=](const Consulta &c) -> QVariant {
        if (!ref->ativa())
            return {};
        const QString chave = c.campo(chaveLocal).toString();
        // A NULL key matches nothing and a closed reference gives NULL; keys compare as text, so
        // an integer 5 equals "5", and the first matching reference row wins.
        if (c.campo(chaveLocal).isNull())
            return {};
        for (const QSqlRecord &r : ref->linhas()) {
            const QVariant v = r.value(chaveReferencia);
            if (!v.isNull() && v.toString() == chave)
                return r.value(campoResultado);
        }
        return {};
    });
}

QStringList Consulta::nomesParametros(const QString &texto)
{
    QStringList nomes;
    QChar aspas;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // Inside a literal everything up to the same quote character is skipped; a doubled quote
        // closes and reopens it, so 'it''s' stays one literal.
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
        } else if (c == QLatin1Char(':') && i + 1 < texto.size() &&
                   (texto.at(i + 1).isLetter() || texto.at(i + 1) == QLatin1Char('_'))) {
            // A placeholder is ':' then a letter or '_', then letters, digits and '_'. "WHERE A =
            // :cod AND B = ':x'" gives ["COD"]; a name used twice is listed twice, as values go by
            // position.
            qsizetype j = i + 1;
            while (j < texto.size() &&
                   (texto.at(j).isLetterOrNumber() || texto.at(j) == QLatin1Char('_')))
                ++j;
            nomes << texto.mid(i + 1, j - i - 1).toUpper();
            i = j - 1;
        }
    }
    return nomes;
}

void Consulta::abrir()
{
    rodar(true);
}

void Consulta::executar()
{
    rodar(false);
}

void Consulta::rodar(bool buscarLinhas)
{
    // Closed first, so any failure below leaves the query closed with no rows, and executar on a
    // read discards what was loaded before.
    fechar();
    ConexaoFirebird *conexao = ConexaoFirebird::porNome(FConexao);
    if (!conexao)
        throw ErroDados(QStringLiteral("A consulta %1 não está ligada a uma conexão.").arg(FNome));
    // An earlier failed open leaves its reason in ultimoErro, which is reported instead of the
    // generic text.
    if (!conexao->aberta())
        throw ErroDados(conexao->ultimoErro().isEmpty()
                            ? QStringLiteral("O banco de dados não está aberto.")
                            : conexao->ultimoErro());
    if (rastreio())
        rastreio()(FTexto);

    std::vector<QVariant> valores;
    for (const QString &p : nomesParametros(FTexto)) {
        const auto it = FParametros.find(p);
        // A parameter never set travels as NULL, as an unassigned parameter does.
        valores.push_back(it != FParametros.end() ? it->second
                                                  : QVariant(QMetaType(QMetaType::QString)));
    }
    ResultadoComando r = conexao->executar(TextoPosicional(FTexto), valores);
    FLinhasAfetadas = r.Afetadas;
    // Rows are kept only for abrir on a read; for a change or for executar only the affected-row
    // count remains.
    if (buscarLinhas && r.Leitura) {
        // Every declared column must be in the result; a missing one throws with the query still
        // closed.
        for (const QString &coluna : FColunasDeclaradas) {
            if (r.Cabecalho.indexOf(coluna) < 0)
                throw ErroDados(
                    QStringLiteral("%1: campo '%2' não encontrado.").arg(FNome, coluna));
        }
        FCabecalho = std::move(r.Cabecalho);
        FLinhas = std::move(r.Linhas);
        FAtiva = true;
        FPosicao = 0;
        FGeracao = novaGeracao();
    }
}

void Consulta::fechar()
{
    FAtiva = false;
    FLinhas.clear();
    FCabecalho.clear();
    FPosicao = 0;
    FGeracao = novaGeracao();
}

bool Consulta::temCampo(const QString &nomeCampo) const
{
    // A derived field exists even while closed, a column only while open; derived names match
    // upper-cased.
    if (FDerivados.count(nomeCampo.toUpper()))
        return true;
    return FAtiva && FCabecalho.indexOf(nomeCampo) >= 0;
}

QVariant Consulta::campo(const QString &nomeCampo) const
{
    const auto derivado = FDerivados.find(nomeCampo.toUpper());
    if (derivado != FDerivados.end())
        return FAtiva && !fim() ? derivado->second(*this) : QVariant();
    if (!FAtiva)
        throw ErroDados(QStringLiteral("%1: a consulta está fechada.").arg(FNome));
    const int i = FCabecalho.indexOf(nomeCampo);
    if (i < 0)
        throw ErroDados(QStringLiteral("%1: campo '%2' não encontrado.").arg(FNome, nomeCampo));
    // Past the last row, which includes an empty result, a known column reads as NULL.
    if (fim())
        return {};
    return FLinhas[static_cast<size_t>(FPosicao)].value(i);
}

} // namespace data
