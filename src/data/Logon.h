#pragma once

// Where data access lives:
// - TLogon (here) holds the connection, the named queries, running statements, transactions,
//   generators and the audit log.
// - The data operations the system names (AbrirBalanceteMensal, SaldoProdutoMovEst, ...) are free
//   functions taking the TLogon, one header and one source per subsystem (LogonMovEst.h,
//   LogonRelatorios.h, LogonEstoque.h, LogonCompras.h, LogonNotas.h, LogonGeneros.h, ...), so a
//   screen includes only what it uses.
// - Everything else a subsystem reads or writes is a free function in <subsystem>/Dados*.cpp
//   that returns a plain struct.
// Statement text comes only from the program's own constants; every value is bound. Screens
// (Form*.cpp, Tela*.cpp) hold no SQL.

#include "data/Conexao.h"
#include "data/Consulta.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace data {

class ConexaoFirebird;

// Generators whose next value is read before the insert that uses it.
enum class Gerador { Tipos, Clientes, Fornecedor, ForProd, Genero, Senha };

// The data module: owns the process's one database connection, the named queries every screen
// shares and the data operations. Only the user-interface thread uses it.
class TLogon
{
public:
    // Asked when the server cannot be reached; true = "Conectar" (use the local file),
    // false = "Abortar" (end the program).
    using AoFalharServidor = std::function<bool(const QString &servidor)>;

    TLogon();
    ~TLogon();
    TLogon(const TLogon &) = delete;
    TLogon &operator=(const TLogon &) = delete;

    // Chooses the local file or the server (locator, SetupRede.ini) and connects. A failed
    // server connection asks `aoFalhar` and falls back to the local file.
    void Conectar(const AoFalharServidor &aoFalhar);
    // What Conectar would open now (locator answer and settings file).
    static DecisaoConexao DecisaoAtual();
    // Opens a database string directly: a file path (embedded) or "address:path".
    bool ConectarEm(const QString &stringBanco, const QString &senha = QString());
    void Desconectar();
    bool Conectado() const;
    // The data module a screen needs; raises the screen's refusal without a connection.
    static TLogon &Exigir(TLogon *logon,
                          const QString &mensagem = QStringLiteral(
                              "A conexão principal do sistema não está disponível."));
    QString ErroConexao() const;
    // The last ConectarEm failed because the database file itself is damaged or unreadable.
    bool BancoDanificado() const;
    const QString &NomeConexao() const { return FNomeConexao; }
    const QString &StringBanco() const { return FStringBanco; }

    // Named queries.
    Consulta QGeraId{QStringLiteral("QGeraId")};
    Consulta TabLogs{QStringLiteral("TabLogs")};
    Consulta Atualiza{QStringLiteral("Atualiza")};
    Consulta Atualiza2{QStringLiteral("Atualiza2")};
    Consulta Atualiza3{QStringLiteral("Atualiza3")};
    Consulta Pesquisa{QStringLiteral("Pesquisa")};
    Consulta PesqBusca{QStringLiteral("PesqBusca")};
    Consulta Pesquisa2{QStringLiteral("Pesquisa2")};
    Consulta Clientes{QStringLiteral("Clientes")};
    Consulta Fornecedor{QStringLiteral("Fornecedor")};
    Consulta Produtos{QStringLiteral("Produtos")};
    Consulta Tipos{QStringLiteral("Tipos")};
    Consulta Empresa{QStringLiteral("Empresa")};
    Consulta MIRTELO{QStringLiteral("MIRTELO")};
    Consulta EstFic{QStringLiteral("EstFic")};
    Consulta ForneProd{QStringLiteral("ForneProd")};
    Consulta COMPPED{QStringLiteral("COMPPED")};
    Consulta COMPRAS{QStringLiteral("COMPRAS")};
    Consulta KitProd{QStringLiteral("KitProd")};
    Consulta KitMaster{QStringLiteral("KitMaster")};
    Consulta Navegar{QStringLiteral("Navegar")};
    Consulta Genero{QStringLiteral("Genero")};

    // The query a name selects, compared without regard to case; unknown names -> Atualiza.
    Consulta &ConsultaPorNome(const QString &nome);

    // Runs one statement on a named query: mode "open" opens, "exec" executes (any case),
    // anything else only sets the text. Database errors reach the caller.
    Consulta &ExecutarSQL(const QString &nome, const QString &texto, const QString &modo);
    // The same with bound parameters, for every statement that carries typed values.
    Consulta &ExecutarSQL(const QString &nome, const QString &texto, const QString &modo,
                          const QVariantMap &parametros);

    void FecharConsultas();

    // A statement on a query of the caller's own (the screens' queries), values bound.
    Consulta Consultar(const QString &texto, const QVariantMap &parametros = {});
    int Executar(const QString &texto, const QVariantMap &parametros = {});

    // Transaction state; the rule itself lives in TransacaoSegura. Every transaction is read
    // committed and waits a few seconds for a row another workstation holds.
    bool EmTransacao() const;
    void IniciarTransacao();
    void ConfirmarTransacao();
    void DesfazerTransacao();

    // Reads the next value of a generator the way its table does it.
    int NovoId(Gerador gerador);

    // Audit row written with the row layout of the text-built insert ("insert into LOGS ...")
    // on Atualiza; the values travel as parameters. `duasBrancos` is the main window's exit row.
    void RegistrarLog(const QString &historico, bool duasBrancos = false);
    // Parametrised audit row on the caller's query.
    void RegistrarLogMovEst(Consulta *AQuery, const QString &AHistorico, const QString &AUsuario);
    // "dd/mm/yy hh:mm:ss" from the program's clock.
    static QString TextoDataHoraLog();

    // Executes every statement of a script (";" terminated, SET TERM understood).
    void ExecutarScript(const QString &script);

private:
    void anexarConsultas();
    void declararConjuntos();

    QString FNomeConexao;
    QString FStringBanco;
    std::unique_ptr<ConexaoFirebird> FConexao;
};

} // namespace data
