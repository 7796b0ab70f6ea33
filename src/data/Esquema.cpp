/*
 * Creates new Firebird databases from the creation script in the program's resources and brings
 * older databases up to that script. The script is read once and split into statements by
 * ComandosDoScript. ComandoDoScript and ColunasDaTabela search it, so a table or trigger added to
 * an old database is the same statement a new one gets. CriarBancoDados creates the file through
 * the client library, optionally turns forced writes off, and runs the whole script through
 * TLogon. AtualizarEsquema adds missing columns, tables and triggers in that order, and
 * CriarBancoInicial builds a database under a temporary name, renaming it only when complete.
 */
#include "data/Esquema.h"

#include "data/ErroDados.h"
#include "data/Logon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <ibase.h>

// Q_INIT_RESOURCE cannot be used inside a namespace, hence this helper at global scope, called
// before the resource is read.
static void iniciarRecursoDados()
{
    Q_INIT_RESOURCE(data);
}

namespace data {

QString ScriptCriacao()
{
    // Loaded once per process on first call; if the resource cannot be opened, the empty text is
    // what every later call returns.
    static const QString script = [] {
        iniciarRecursoDados();
        QFile f(QStringLiteral(":/data/criacao.sql"));
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(f.readAll());
    }();
    return script;
}

QStringList ComandosDoScript(const QString &script)
{
    QString semComentarios = script;
    semComentarios.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"),
                                             QRegularExpression::DotMatchesEverythingOption));
    QStringList comandos;
    QString terminador = QStringLiteral(";");
    QString atual;
    static const QRegularExpression setTerm(
        QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*(\\S+)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &linha : semComentarios.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = setTerm.match(linha);
        // SET TERM is honoured only between statements. With ";" as terminator, "SET TERM ^ ;"
        // makes "^" end statements, and later "SET TERM ; ^" switches back; neither line becomes a
        // statement.
        if (m.hasMatch() && atual.trimmed().isEmpty()) {
            terminador = m.captured(1);
            atual.clear();
            continue;
        }
        // Only lines beginning with "--" are dropped; a "--" after code stays in the statement.
        if (linha.trimmed().startsWith(QLatin1String("--")))
            continue;
        atual += linha + QLatin1Char('\n');
        const QString t = atual.trimmed();
        // A statement ends on the line whose trimmed text ends with the terminator, which is cut
        // off; a terminator in the middle of a line does not split it.
        if (t.endsWith(terminador)) {
            comandos << t.left(t.size() - terminador.size()).trimmed();
            atual.clear();
        }
    }
    // Text after the last terminator still counts as a statement.
    if (!atual.trimmed().isEmpty())
        comandos << atual.trimmed();
    // Drops the empty statements that a lone terminator leaves behind.
    comandos.removeAll(QString());
    return comandos;
}

QString ComandoDoScript(const QString &tipo, const QString &nome)
{
    // tipo goes into the pattern as a regular expression. Only statements starting with CREATE,
    // the type, and the name followed by a space or "(" match; the script is split again on every
    // call, and the first statement with that name wins.
    const QRegularExpression criar(QStringLiteral("^CREATE\\s+%1\\s+(\\w+)[\\s(]").arg(tipo),
                                   QRegularExpression::CaseInsensitiveOption);
    for (const QString &comando : ComandosDoScript(ScriptCriacao())) {
        const QRegularExpressionMatch m = criar.match(comando);
        if (m.hasMatch() && m.captured(1).compare(nome, Qt::CaseInsensitive) == 0)
            return comando;
    }
    return {};
}

QStringList ColunasDaTabela(const QString &tabela)
{
    static const QRegularExpression criar(
        QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+)\\s*\\((.*)\\)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    for (const QString &comando : ComandosDoScript(ScriptCriacao())) {
        const QRegularExpressionMatch m = criar.match(comando);
        if (!m.hasMatch() || m.captured(1).compare(tabela, Qt::CaseInsensitive) != 0)
            continue;
        QStringList colunas;
        for (const QString &linha : m.captured(2).split(QLatin1Char('\n'))) {
            // One column per line is assumed: the first word of each line is taken as a column
            // name and upper-cased, and blank and CONSTRAINT lines are skipped. A table not in the
            // script gives an empty list.
            const QString nome = linha.trimmed().section(QLatin1Char(' '), 0, 0);
            if (nome.isEmpty() ||
                nome.compare(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive) == 0)
                continue;
            colunas << nome.toUpper();
        }
        return colunas;
    }
    return {};
}

static QString mensagemFirebird(const ISC_STATUS *status)
{
    QString texto;
    char buffer[512];
    const ISC_STATUS *p = status;
    // fb_interpret advances p along the status vector and writes one message per call, returning 0
    // after the last; the messages are joined by newlines.
    while (fb_interpret(buffer, sizeof buffer, &p)) {
        if (!texto.isEmpty())
            texto += QLatin1Char('\n');
        texto += QString::fromLocal8Bit(buffer);
    }
    return texto;
}

// Every slot of the product change counter exists before the first product is saved: two
// workstations inserting the same missing slot at once would have one of them refused.
static void preencherAlteracoesProdutos(TLogon &logon)
{
    // Called by CriarBancoDados after the script and by AtualizarEsquema only when it has just
    // created PRODALTERA.
    for (int slot = 0; slot < 16; ++slot)
        logon.ExecutarSQL(
            QStringLiteral("atualiza2"),
            QStringLiteral("INSERT INTO PRODALTERA (SLOT, N) VALUES (%1, 0)").arg(slot),
            QStringLiteral("exec"));
}

void CriarBancoDados(const QString &caminho, bool gravacaoSincrona)
{
    // An existing file is never overwritten.
    if (QFileInfo::exists(caminho))
        throw ErroDados(QStringLiteral("O banco de dados %1 já existe.").arg(caminho));
    const QString pasta = QFileInfo(caminho).absolutePath();
    if (!QDir().mkpath(pasta))
        throw ErroDados(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));

    // CREATE DATABASE takes no parameters; the path is the program's own, quotes doubled.
    QString nome = QDir::toNativeSeparators(caminho);
    // A path such as D'x.fdb goes into the statement as 'D''x.fdb'.
    nome.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QByteArray sql = QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA' PAGE_SIZE 8192 "
                                          "DEFAULT CHARACTER SET UTF8")
                               .arg(nome)
                               .toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // With zero handles and dialect 3, execute_immediate creates the database and attaches to it,
    // filling db; it is detached at once, since the schema is written through TLogon below.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), 3, nullptr)) {
        throw ErroDados(QStringLiteral("Não foi possível criar o banco de dados %1.\n%2")
                            .arg(caminho, mensagemFirebird(status)));
    }
    isc_detach_database(status, &db);

    // The database is attached once more with isc_dpb_force_write set to 0, turning forced writes
    // off for the file; a failed attach throws with the engine's message.
    if (!gravacaoSincrona) {
        const QByteArray arquivo = QDir::toNativeSeparators(caminho).toLocal8Bit();
        const char dpb[] = {isc_dpb_version1,
                            isc_dpb_user_name,
                            6,
                            'S',
                            'Y',
                            'S',
                            'D',
                            'B',
                            'A',
                            isc_dpb_force_write,
                            1,
                            0};
        isc_db_handle conexao = 0;
        if (isc_attach_database(status, 0, arquivo.constData(), &conexao, sizeof dpb, dpb))
            throw ErroDados(mensagemFirebird(status));
        isc_detach_database(status, &conexao);
    }

    TLogon logon;
    // A failed connection throws with the reason TLogon gives.
    if (!logon.ConectarEm(caminho))
        throw ErroDados(logon.ErroConexao());
    logon.ExecutarScript(ScriptCriacao());
    preencherAlteracoesProdutos(logon);
    logon.Desconectar();
}

const std::vector<EntradaEsquema> &EntradasAtualizacaoEsquema()
{
    // Applied in this order by AtualizarEsquema; each column is added with its type only when the
    // table lacks it, so running the update again adds nothing.
    static const std::vector<EntradaEsquema> entradas = {
        {QStringLiteral("MIRTELO"), QStringLiteral("CODVEND"), QStringLiteral("INTEGER")},
        {QStringLiteral("PRODUTOS"), QStringLiteral("NCM"), QStringLiteral("VARCHAR(8)")},
        {QStringLiteral("PRODUTOS"), QStringLiteral("EXTENDIDA"), QStringLiteral("VARCHAR(60)")},
        {QStringLiteral("ESTFIC"), QStringLiteral("APLICACAO"), QStringLiteral("VARCHAR(15)")},
        {QStringLiteral("ESTFIC"), QStringLiteral("PAGAMENTO"), QStringLiteral("VARCHAR(15)")},
        {QStringLiteral("COMPRAS"), QStringLiteral("APLICACAO"), QStringLiteral("VARCHAR(15)")},
        {QStringLiteral("COMPRAS"), QStringLiteral("PAGAMENTO"), QStringLiteral("VARCHAR(15)")},
        {QStringLiteral("ESTFIC"), QStringLiteral("FORNECEDOR"), QStringLiteral("INTEGER")},
        {QStringLiteral("EMPRESA"), QStringLiteral("UID"), QStringLiteral("VARCHAR(100)")},
        {QStringLiteral("PRODUTOS"), QStringLiteral("ESTOQUEATUAL"), QStringLiteral("float")},
        {QStringLiteral("EMPRESA"), QStringLiteral("CORBORDA"), QStringLiteral("VARCHAR(12)")},
        {QStringLiteral("EMPRESA"), QStringLiteral("CORFUNDO"), QStringLiteral("VARCHAR(12)")},
        {QStringLiteral("EMPRESA"), QStringLiteral("CORTITULO"), QStringLiteral("VARCHAR(12)")},
        {QStringLiteral("EMPRESA"), QStringLiteral("CORMENU"), QStringLiteral("VARCHAR(12)")},
        {QStringLiteral("EMPRESA"), QStringLiteral("DIGITAL"), QStringLiteral("VARCHAR(200)")},
        // Password hashes replace the plain-text passwords of older databases.
        {QStringLiteral("MIRTELO"), QStringLiteral("SENHAHASH"), QStringLiteral("VARCHAR(128)")},
        // Days ahead the alerts warn of an expiry date.
        {QStringLiteral("EMPRESA"), QStringLiteral("DIASVALIDADE"), QStringLiteral("INTEGER")},
    };
    return entradas;
}

// Doubles single quotes and wraps the text in quotes: O'X becomes 'O''X'.
static QString entreAspas(const QString &texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QStringList AtualizarEsquema(TLogon &logon)
{
    QStringList alteracoes;
    // Every statement that runs is listed in the result: a column as its full ALTER TABLE, a table
    // or trigger by the first line of its CREATE.
    for (const EntradaEsquema &e : EntradasAtualizacaoEsquema()) {
        // Table and column names are the program's constants, never typed by anyone.
        const Consulta &c =
            logon.ExecutarSQL(QStringLiteral("atualiza"),
                              QStringLiteral("select * from rdb$relation_fields  where "
                                             "RDB$RELATION_FIELDS.rdb$relation_name = %1 AND  "
                                             "RDB$RELATION_FIELDS.RDB$FIELD_NAME = %2")
                                  .arg(entreAspas(e.Tabela), entreAspas(e.Coluna)),
                              QStringLiteral("open"));
        if (c.vazia()) {
            const QString alter =
                QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(e.Tabela, e.Coluna, e.Tipo);
            logon.ExecutarSQL(QStringLiteral("atualiza2"), alter, QStringLiteral("exec"));
            alteracoes << alter;
        }
    }
    for (const QString &tabela : TabelasAtualizacaoEsquema()) {
        const Consulta &c = logon.ExecutarSQL(
            QStringLiteral("atualiza"),
            QStringLiteral("select 1 from rdb$relations where rdb$relation_name = %1")
                .arg(entreAspas(tabela)),
            QStringLiteral("open"));
        if (!c.vazia())
            continue;
        // The table as a new database has it: one statement in one place.
        const QString comando = ComandoDoScript(QStringLiteral("TABLE"), tabela);
        // A table with no CREATE TABLE in the script is skipped without error.
        if (comando.isEmpty())
            continue;
        logon.ExecutarSQL(QStringLiteral("atualiza2"), comando, QStringLiteral("exec"));
        alteracoes << comando.section(QLatin1Char('\n'), 0, 0).trimmed();
        // A table kept by triggers starts from what the ledger already holds.
        if (tabela == QLatin1String("ESTSALDO"))
            logon.ExecutarSQL(QStringLiteral("atualiza2"),
                              QStringLiteral("INSERT INTO ESTSALDO (CODIGO, SALDO) SELECT CODIGO, "
                                             "SUM(COALESCE(ENTRADA, 0) - COALESCE(SAIDA, 0)) "
                                             "FROM ESTFIC WHERE CODIGO IS NOT NULL GROUP BY "
                                             "CODIGO"),
                              QStringLiteral("exec"));
        if (tabela == QLatin1String("PRODALTERA"))
            preencherAlteracoesProdutos(logon);
    }
    for (const QString &gatilho : GatilhosAtualizacaoEsquema()) {
        const Consulta &c = logon.ExecutarSQL(
            QStringLiteral("atualiza"),
            QStringLiteral("select 1 from rdb$triggers where rdb$trigger_name = %1")
                .arg(entreAspas(gatilho)),
            QStringLiteral("open"));
        if (!c.vazia())
            continue;
        const QString comando = ComandoDoScript(QStringLiteral("TRIGGER"), gatilho);
        if (comando.isEmpty())
            continue;
        logon.ExecutarSQL(QStringLiteral("atualiza2"), comando, QStringLiteral("exec"));
        alteracoes << comando.section(QLatin1Char('\n'), 0, 0).trimmed();
    }
    // Leaves Atualiza closed with no rows loaded, whatever the last lookup returned.
    logon.Atualiza.fechar();
    return alteracoes;
}

const QStringList &TabelasAtualizacaoEsquema()
{
    // ESTMES is created empty here; PrepararTotaisMensais (TotaisMensais.h) fills it.
    static const QStringList tabelas{QStringLiteral("NFEENTRADA"), QStringLiteral("NFEPROD"),
                                     QStringLiteral("PEDIDONF"),   QStringLiteral("PEDIDOREC"),
                                     QStringLiteral("PRAZOFORNE"), QStringLiteral("ESTMES"),
                                     QStringLiteral("CONTAGEM"),   QStringLiteral("CONTAGEMITEM"),
                                     QStringLiteral("ESTSALDO"),   QStringLiteral("PRODALTERA")};
    return tabelas;
}

const QStringList &GatilhosAtualizacaoEsquema()
{
    static const QStringList gatilhos{QStringLiteral("ESTFIC_SALDO"),
                                      QStringLiteral("PRODUTOS_ALTERA")};
    return gatilhos;
}

void ExcluirProdutosSemCodigo(TLogon &logon)
{
    // Two statements, because CODIGO = '' never matches a NULL code.
    logon.ExecutarSQL(QStringLiteral("atualiza"),
                      QStringLiteral("delete from produtos where codigo = '' "),
                      QStringLiteral("exec"));
    logon.ExecutarSQL(QStringLiteral("atualiza"),
                      QStringLiteral("delete from produtos where codigo is null "),
                      QStringLiteral("exec"));
}

} // namespace data

#include "data/Senhas.h"

namespace data {

void CriarBancoInicial(const QString &caminho, const DadosIniciais &dados)
{
    // Built under caminho plus ".criando"; a leftover from an earlier attempt is removed first,
    // since CriarBancoDados refuses an existing file.
    const QString provisorio = caminho + QStringLiteral(".criando");
    QFile::remove(provisorio);
    try {
        CriarBancoDados(provisorio);
        TLogon logon;
        if (!logon.ConectarEm(provisorio))
            throw ErroDados(logon.ErroConexao());
        GravarDadosIniciais(logon, dados);
        logon.Desconectar();
    } catch (...) {
        QFile::remove(provisorio);
        throw;
    }
    // QFile::rename does not overwrite, so an existing file at caminho makes this fail, and the
    // built copy is then removed.
    if (!QFile::rename(provisorio, caminho)) {
        QFile::remove(provisorio);
        throw ErroDados(
            QStringLiteral("Não foi possível gravar o banco de dados %1.").arg(caminho));
    }
}

} // namespace data
