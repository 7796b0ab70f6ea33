/*
 * The data module: each TLogon takes a process-unique connection name, registers its Firebird
 * connection under it and attaches its named queries to that name, so they all share one
 * connection. Conectar chooses the embedded file or the server, with a fallback to the local file.
 * ExecutarSQL routes a statement to a named query picked by name, while Consultar and Executar run
 * on fresh queries. NovoId reads generators, RegistrarLog and RegistrarLogMovEst write audit rows,
 * and destruction disconnects before unregistering the name.
 */
#include "data/Logon.h"

#include "data/BancoDanificado.h"
#include "data/Conexao.h"
#include "data/ErroDados.h"
#include "data/Esquema.h"
#include "data/Sessao.h"
#include "platform/Caminhos.h"
#include "platform/Localizador.h"
#include "platform/Relogio.h"

#include "data/ConexaoFirebird.h"

#include <atomic>

namespace data {

static QString novoNomeConexao()
{
    // The atomic pre-increment gives each instance a distinct name ("mirtelo-1", "mirtelo-2",
    // ...), because the connection registry is keyed by that name.
    static std::atomic<int> contador{0};
    return QStringLiteral("mirtelo-%1").arg(++contador);
}

TLogon::TLogon() : FNomeConexao(novoNomeConexao()), FConexao(std::make_unique<ConexaoFirebird>())
{
    // Registration must come before anexarConsultas, since the queries attach by this same name.
    ConexaoFirebird::registrar(FNomeConexao, FConexao.get());
    anexarConsultas();
    declararConjuntos();
}

TLogon::~TLogon()
{
    // Queries and the connection are closed while the name is still registered.
    Desconectar();
    ConexaoFirebird::remover(FNomeConexao);
}

void TLogon::anexarConsultas()
{
    // A named query left out of this list is never attached to the connection by this class.
    for (Consulta *c : {&QGeraId,   &TabLogs,   &Atualiza, &Atualiza2,  &Atualiza3, &Pesquisa,
                        &PesqBusca, &Pesquisa2, &Clientes, &Fornecedor, &Produtos,  &Tipos,
                        &Empresa,   &MIRTELO,   &EstFic,   &ForneProd,  &COMPPED,   &COMPRAS,
                        &KitProd,   &KitMaster, &Navegar,  &Genero})
        c->anexar(FNomeConexao);
}

void TLogon::declararConjuntos()
{
    // Table datasets declare their columns: a statement that misses one fails to open.
    Clientes.declararColunas(ColunasDaTabela(QStringLiteral("CLIENTES")));
    Fornecedor.declararColunas(ColunasDaTabela(QStringLiteral("FORNECEDOR")));
    QStringList colunasProdutos = ColunasDaTabela(QStringLiteral("PRODUTOS"));
    // Dropping ESTOQUEATUAL lets statements on Produtos that do not select it still open.
    colunasProdutos.removeAll(QStringLiteral("ESTOQUEATUAL"));
    Produtos.declararColunas(colunasProdutos);
    Tipos.declararColunas(ColunasDaTabela(QStringLiteral("TIPOS")));
    Empresa.declararColunas(ColunasDaTabela(QStringLiteral("EMPRESA")));
    MIRTELO.declararColunas(ColunasDaTabela(QStringLiteral("MIRTELO")));
    EstFic.declararColunas(ColunasDaTabela(QStringLiteral("ESTFIC")));
    ForneProd.declararColunas(ColunasDaTabela(QStringLiteral("FORNEPROD")));
    COMPPED.declararColunas(ColunasDaTabela(QStringLiteral("COMPPED")));
    COMPRAS.declararColunas(ColunasDaTabela(QStringLiteral("COMPRAS")));
    KitProd.declararColunas(ColunasDaTabela(QStringLiteral("KITPROD")));
    KitMaster.declararColunas(ColunasDaTabela(QStringLiteral("KITMASTER")));
    Genero.declararColunas(ColunasDaTabela(QStringLiteral("GENERO")));
    TabLogs.declararColunas(ColunasDaTabela(QStringLiteral("LOGS")));

    Produtos.adicionarBusca(QStringLiteral("NomeForne"), Fornecedor, QStringLiteral("FORNECEDOR"),
                            QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    COMPPED.adicionarBusca(QStringLiteral("Nome"), Produtos, QStringLiteral("CODIGO"),
                           QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    // Total is QUANT × CUSTO, so QUANT 2 and CUSTO 3,5 give 7. If either value fails to convert to
    // a number, for example when it is NULL, the total is 0,0 rather than an error.
    COMPPED.adicionarCalculado(QStringLiteral("Total"), [](const Consulta &c) -> QVariant {
        bool okQuant = false;
        bool okCusto = false;
        const double quant = c.campo(QStringLiteral("QUANT")).toDouble(&okQuant);
        const double custo = c.campo(QStringLiteral("CUSTO")).toDouble(&okCusto);
        return okQuant && okCusto ? quant * custo : 0.0;
    });
    COMPRAS.adicionarBusca(QStringLiteral("NomeForne"), Fornecedor, QStringLiteral("FORNE"),
                           QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    KitProd.adicionarBusca(QStringLiteral("Valor"), Produtos, QStringLiteral("CODPROD"),
                           QStringLiteral("CODIGO"), QStringLiteral("VALOR"));
}

bool TLogon::ConectarEm(const QString &stringBanco, const QString &senha)
{
    // Disconnecting first closes the shared queries and releases the old connection. FStringBanco
    // records the new string even when the open then fails.
    Desconectar();
    FStringBanco = stringBanco;
    // The user is always SYSDBA; the default empty password is the one the embedded path uses.
    return FConexao->abrir(stringBanco, QStringLiteral("SYSDBA"), senha);
}

DecisaoConexao TLogon::DecisaoAtual()
{
    // The settings file only counts when the locator says a server is in use.
    return DecidirConexao(platform::Localizador::pln(6),
                          LerLinhasArquivo(platform::caminho(platform::Arquivo::SetupRede)),
                          platform::caminho(platform::Arquivo::BancoDados));
}

void TLogon::Conectar(const AoFalharServidor &aoFalhar)
{
    const QString caminhoBanco = platform::caminho(platform::Arquivo::BancoDados);
    const DecisaoConexao d = DecisaoAtual();
    // The server is recorded in the session before connecting, so it stays set even when the
    // connection falls back to the local file.
    Sessao().ServidorBanco = d.ServidorBanco;
    if (d.Embutido) {
        // A local file that cannot be opened is reported by the first statement of start-up,
        // unless the file itself is damaged: then the user is told so in his own words.
        if (!ConectarEm(d.StringBanco) && BancoDanificado())
            throw ErroDados(MensagemBancoDanificado(d.StringBanco));
        return;
    }
    if (ConectarEm(d.StringBanco, SenhaServidor()))
        return;
    // Without a callback the code goes straight to the local file; a callback answering false ends
    // the process through EncerrarProcesso.
    if (aoFalhar && !aoFalhar(d.ServidorBanco))
        throw EncerrarProcesso();
    // The fallback opens the local database path, not the server string from the decision.
    if (!ConectarEm(caminhoBanco))
        throw ErroDados(ErroConexao());
}

void TLogon::Desconectar()
{
    FecharConsultas();
    FConexao->fechar();
}

TLogon &TLogon::Exigir(TLogon *logon, const QString &mensagem)
{
    // A null pointer and a closed connection both raise the caller's message.
    if (!logon || !logon->Conectado())
        throw ErroDados(mensagem);
    return *logon;
}

bool TLogon::Conectado() const
{
    return FConexao->aberta();
}

QString TLogon::ErroConexao() const
{
    return FConexao->ultimoErro();
}

bool TLogon::BancoDanificado() const
{
    // This reads the codes of the connection's last operation, so it only describes a ConectarEm
    // that was called just before it, as Conectar does.
    return CodigosDeArquivoDanificado(FConexao->ultimosCodigos());
}

Consulta &TLogon::ConsultaPorNome(const QString &nome)
{
    // Matching is done on upper case. QGeraId, TabLogs, PesqBusca and Pesquisa2 cannot be reached
    // by name, and "ATUALIZA" or any unknown name falls through to Atualiza.
    const QString n = nome.toUpper();
    if (n == QLatin1String("ATUALIZA2"))
        return Atualiza2;
    if (n == QLatin1String("ATUALIZA3"))
        return Atualiza3;
    if (n == QLatin1String("PESQUISA"))
        return Pesquisa;
    if (n == QLatin1String("EMPRESA"))
        return Empresa;
    if (n == QLatin1String("PRODUTOS"))
        return Produtos;
    if (n == QLatin1String("TIPOS"))
        return Tipos;
    if (n == QLatin1String("CLIENTES"))
        return Clientes;
    if (n == QLatin1String("ESTFIC"))
        return EstFic;
    if (n == QLatin1String("FORNECEDOR"))
        return Fornecedor;
    if (n == QLatin1String("FORNEPROD"))
        return ForneProd;
    if (n == QLatin1String("MIRTELO"))
        return MIRTELO;
    if (n == QLatin1String("COMPRAS"))
        return COMPRAS;
    if (n == QLatin1String("COMPPED"))
        return COMPPED;
    if (n == QLatin1String("KITPROD"))
        return KitProd;
    if (n == QLatin1String("KITMASTER"))
        return KitMaster;
    if (n == QLatin1String("NAVEGAR"))
        return Navegar;
    if (n == QLatin1String("GENERO"))
        return Genero;
    return Atualiza;
}

Consulta &TLogon::ExecutarSQL(const QString &nome, const QString &texto, const QString &modo)
{
    return ExecutarSQL(nome, texto, modo, {});
}

Consulta &TLogon::ExecutarSQL(const QString &nome, const QString &texto, const QString &modo,
                              const QVariantMap &parametros)
{
    Consulta &c = ConsultaPorNome(nome);
    // The query is closed and its parameters cleared before the new text is set, so nothing from
    // the previous statement gets bound.
    c.fechar();
    c.limparParametros();
    c.definirTexto(texto);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        c.definirParametro(it.key(), it.value());
    if (modo.compare(QLatin1String("open"), Qt::CaseInsensitive) == 0)
        c.abrir();
    else if (modo.compare(QLatin1String("exec"), Qt::CaseInsensitive) == 0)
        c.executar();
    return c;
}

Consulta TLogon::Consultar(const QString &texto, const QVariantMap &parametros)
{
    // A fresh query on each call leaves the shared named queries untouched; the open result is
    // returned by value.
    Consulta c(QStringLiteral("Consulta"));
    c.anexar(FNomeConexao);
    c.definirTexto(texto);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        c.definirParametro(it.key(), it.value());
    c.abrir();
    return c;
}

int TLogon::Executar(const QString &texto, const QVariantMap &parametros)
{
    Consulta c(QStringLiteral("Comando"));
    c.anexar(FNomeConexao);
    c.definirTexto(texto);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        c.definirParametro(it.key(), it.value());
    c.executar();
    return c.linhasAfetadas();
}

void TLogon::FecharConsultas()
{
    // Only these nine named queries are closed; the others, such as Tipos or COMPRAS, stay as they
    // are.
    for (Consulta *c : {&Pesquisa, &Atualiza, &Atualiza3, &Atualiza2, &Produtos, &Clientes,
                        &Fornecedor, &EstFic, &MIRTELO})
        c->fechar();
}

bool TLogon::EmTransacao() const
{
    return FConexao->emTransacao();
}

void TLogon::IniciarTransacao()
{
    FConexao->iniciarTransacao();
}

void TLogon::ConfirmarTransacao()
{
    FConexao->confirmarTransacao();
}

void TLogon::DesfazerTransacao()
{
    FConexao->desfazerTransacao();
}

int TLogon::NovoId(Gerador gerador)
{
    // Each table reads its generator its own way; the texts are the program's constants.
    QString texto;
    QString campo = QStringLiteral("NOVO_ID");
    switch (gerador) {
    case Gerador::Tipos:
        texto = QStringLiteral("SELECT GEN_ID(TIPOS, 1) AS NOVO_ID FROM GERAID");
        break;
    case Gerador::Clientes:
        texto = QStringLiteral("SELECT GEN_ID(CLIENTES, 1) AS NOVO_ID FROM GERAID");
        break;
    case Gerador::Fornecedor:
        texto = QStringLiteral("SELECT GEN_ID(FORNECEDOR, 1) AS NOVO_ID FROM GERAID");
        break;
    case Gerador::ForProd:
        // The alias teste is unquoted and comes back as TESTE, which is the name the value is read
        // from.
        texto = QStringLiteral("SELECT GEN_ID(ForProd,1) AS teste FROM GeraID");
        campo = QStringLiteral("TESTE");
        break;
    case Gerador::Genero:
        // GENERO and SENHA read from RDB$DATABASE, which has one row; the other generators read
        // from GERAID, so an empty GERAID returns no row, and the check below catches that.
        texto = QStringLiteral("SELECT GEN_ID(GENERO, 1) AS NOVO_ID FROM RDB$DATABASE");
        break;
    case Gerador::Senha:
        texto = QStringLiteral("SELECT GEN_ID(SENHA, 1) AS NOVO_ID FROM RDB$DATABASE");
        break;
    }
    QGeraId.fechar();
    QGeraId.limparParametros();
    QGeraId.definirTexto(texto);
    QGeraId.abrir();
    if (QGeraId.vazia())
        throw ErroDados(
            QStringLiteral("Não foi possível gerar o identificador: a tabela GERAID está vazia."));
    const int id = QGeraId.inteiro(campo);
    QGeraId.fechar();
    return id;
}

QString TLogon::TextoDataHoraLog()
{
    const QDateTime agora = platform::Relogio::agora();
    // Both parts come from one instant, so date and time always agree. The text has 17 characters,
    // so the left(18) calls below never cut it.
    return agora.toString(QStringLiteral("dd/MM/yy")) + QLatin1Char(' ') +
           agora.toString(QStringLiteral("HH:mm:ss"));
}

void TLogon::RegistrarLog(const QString &historico, bool duasBrancos)
{
    Atualiza.fechar();
    Atualiza.limparParametros();
    Atualiza.limparTexto();
    // The two texts differ only by a double space after "into"; the columns and the values bound
    // are the same.
    Atualiza.adicionarLinha(
        duasBrancos ? QStringLiteral("insert into  LOGS (id,DATA,HISTORICO,USUARIO) values (")
                    : QStringLiteral("insert into LOGS (id,DATA,HISTORICO,USUARIO) values ("));
    Atualiza.adicionarLinha(QStringLiteral("GEN_ID(LOGS,1),"));
    Atualiza.adicionarLinha(QStringLiteral(":DATA,"));
    Atualiza.adicionarLinha(QStringLiteral(":HISTORICO,"));
    Atualiza.adicionarLinha(QStringLiteral(":USUARIO)"));
    Atualiza.definirParametro(QStringLiteral("DATA"), TextoDataHoraLog().left(18));
    // The history is cut to 60 characters and the user to 15 before binding.
    Atualiza.definirParametro(QStringLiteral("HISTORICO"), historico.left(60));
    Atualiza.definirParametro(QStringLiteral("USUARIO"), Sessao().UsuarioLogado.left(15));
    Atualiza.executar();
}

void TLogon::RegistrarLogMovEst(Consulta *AQuery, const QString &AHistorico,
                                const QString &AUsuario)
{
    // A null query is refused with an error instead of being dereferenced.
    if (!AQuery)
        throw ErroDados(QStringLiteral("A consulta de log nao foi informada."));
    // Attaching first puts the caller's query on this connection, whatever connection it had
    // before.
    AQuery->anexar(FNomeConexao);
    AQuery->fechar();
    AQuery->limparParametros();
    AQuery->definirTexto(QStringLiteral("INSERT INTO LOGS (ID, DATA, HISTORICO, USUARIO) VALUES "
                                        "(GEN_ID(LOGS, 1), :DATA, :HISTORICO, :USUARIO)"));
    AQuery->definirParametro(QStringLiteral("DATA"), TextoDataHoraLog().left(18));
    AQuery->definirParametro(QStringLiteral("HISTORICO"), AHistorico.left(60));
    AQuery->definirParametro(QStringLiteral("USUARIO"), AUsuario.left(15));
    AQuery->executar();
}

void TLogon::ExecutarScript(const QString &script)
{
    // Each statement runs on Atualiza in exec mode, in order; an exception from one stops the
    // loop, so the later statements do not run.
    for (const QString &comando : ComandosDoScript(script))
        ExecutarSQL(QStringLiteral("atualiza"), comando, QStringLiteral("exec"));
    // Atualiza is left closed after the last statement.
    Atualiza.fechar();
}

} // namespace data
