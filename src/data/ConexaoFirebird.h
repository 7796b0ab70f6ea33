#pragma once

#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

namespace data {

// What one statement gave back: the rows of a read, or the count of rows a change touched.
struct ResultadoComando
{
    QSqlRecord Cabecalho;
    std::vector<QSqlRecord> Linhas;
    int Afetadas = -1;
    bool Leitura = false;
};

// One attachment to a Firebird database through the client library itself. Qt's driver starts
// every transaction as a snapshot with an endless wait and has no setting for it; here every
// transaction is read committed (record versions) and waits for a row lock at most
// esperaBloqueio() seconds. A statement run outside an explicit transaction gets one of its
// own, committed as soon as it has run (auto-commit).
class ConexaoFirebird
{
public:
    // Seconds a transaction waits for a row another one holds (5; tests shorten it).
    static int esperaBloqueio();
    static void definirEsperaBloqueio(int segundos);

    ConexaoFirebird();
    ~ConexaoFirebird();
    ConexaoFirebird(const ConexaoFirebird &) = delete;
    ConexaoFirebird &operator=(const ConexaoFirebird &) = delete;

    // A file path opens the database embedded, "address:path" (or "address/port:path")
    // through the server. False when it could not be opened: ultimoErro() says why. When the
    // attachment later breaks (server gone, network down), the failing call raises one
    // ErroDados of kind ConexaoPerdida, an explicit transaction is gone with it, and the next
    // operation attaches again with these same arguments.
    bool abrir(const QString &banco, const QString &usuario, const QString &senha);
    void fechar();
    bool aberta() const;
    const QString &ultimoErro() const { return FUltimoErro; }
    // The engine's error codes of the last failed open, in the order it gave them.
    const std::vector<long> &ultimosCodigos() const { return FUltimosCodigos; }

    bool emTransacao() const;
    void iniciarTransacao();
    void confirmarTransacao();
    void desfazerTransacao();

    // Runs a statement with positional "?" parameters.
    ResultadoComando executar(const QString &texto, const std::vector<QVariant> &parametros);

    // Connections by the name the queries are attached with.
    static void registrar(const QString &nome, ConexaoFirebird *conexao);
    static void remover(const QString &nome);
    static ConexaoFirebird *porNome(const QString &nome);

    struct Estado;

private:
    ResultadoComando executarAnexado(const QString &texto, const std::vector<QVariant> &parametros);

    std::unique_ptr<Estado> F;
    QString FUltimoErro;
    std::vector<long> FUltimosCodigos;
};

// The statement with every ":NAME" placeholder outside quoted literals replaced by "?".
QString TextoPosicional(const QString &texto);

} // namespace data
