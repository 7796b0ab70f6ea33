/*
 * Normalizes user names and passwords for the MIRTELO table by trimming and upper-casing them,
 * cutting names to 15 characters and stored passwords to 10, and hashes passwords with libsodium's
 * crypto_pwhash string format. AutenticarUsuario finds a user by name and checks the typed
 * password against SENHAHASH. MigrarSenhasTextoClaro replaces plain-text SENHA values with hashes.
 * ValidarDadosIniciais checks the first-run form, and GravarDadosIniciais then writes the company
 * row and the first master user in one transaction. Every GerarHashSenha call reads the shared
 * hash cost.
 */
#include "data/Senhas.h"

#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Transacao.h"

#include <sodium.h>

namespace data {

QString NormalizarNomeUsuario(const QString &nome)
{
    return nome.trimmed().toUpper().left(15);
}

QString NormalizarSenhaDigitada(const QString &senha)
{
    return senha.trimmed().toUpper();
}

QString NormalizarSenhaGravada(const QString &senha)
{
    return NormalizarSenhaDigitada(senha).left(10);
}

static void iniciarSodium()
{
    // The function-local static runs sodium_init once per process; if it failed, every later call
    // throws again rather than retrying.
    static const bool pronto = sodium_init() >= 0;
    if (!pronto)
        throw ErroDados(QStringLiteral("Não foi possível iniciar a biblioteca de criptografia."));
}

namespace {
struct CustoSenha
{
    unsigned long long operacoes = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    size_t memoria = crypto_pwhash_MEMLIMIT_INTERACTIVE;
};
// Shared cost read by every GerarHashSenha call; UsarCustoMinimoDeSenha lowers it for all later
// hashes. Hashes already stored still verify, since the string format carries its own parameters.
CustoSenha custo;
} // namespace

void UsarCustoMinimoDeSenha()
{
    custo.operacoes = crypto_pwhash_OPSLIMIT_MIN;
    custo.memoria = crypto_pwhash_MEMLIMIT_MIN;
}

QString GerarHashSenha(const QString &senha)
{
    iniciarSodium();
    const QByteArray bytes = senha.toUtf8();
    // crypto_pwhash_STRBYTES covers the longest hash string the library writes, including its
    // terminating zero.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          custo.operacoes, custo.memoria) != 0)
        throw ErroDados(QStringLiteral("Memória insuficiente para proteger a senha."));
    // The hash string is plain ASCII, so the Latin-1 round trip in VerificarSenha returns the same
    // bytes.
    return QString::fromLatin1(hash);
}

bool VerificarSenha(const QString &hash, const QString &senha)
{
    // An empty SENHAHASH, as on a row never given a hash, always fails without calling the
    // library.
    if (hash.isEmpty())
        return false;
    iniciarSodium();
    const QByteArray h = hash.toLatin1();
    const QByteArray bytes = senha.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

// Returns the number of rows converted. Each converted row gets SENHA set to NULL, so a second run
// skips it.
int MigrarSenhasTextoClaro(TLogon &logon)
{
    Consulta leitura(QStringLiteral("MigrarSenhas"));
    leitura.anexar(logon.NomeConexao());
    leitura.definirTexto(QStringLiteral("SELECT ID, SENHA FROM MIRTELO WHERE SENHA IS NOT NULL"));
    leitura.abrir();
    int convertidos = 0;
    Consulta gravacao(QStringLiteral("GravarHash"));
    gravacao.anexar(logon.NomeConexao());
    gravacao.definirTexto(
        QStringLiteral("UPDATE MIRTELO SET SENHAHASH = :HASH, SENHA = NULL WHERE ID = :ID"));
    for (leitura.primeiro(); !leitura.fim(); leitura.proximo()) {
        // The stored text is hashed as it is: a value that could never match before (lower
        // case, say) must not start matching now.
        gravacao.definirParametro(QStringLiteral("HASH"),
                                  GerarHashSenha(leitura.texto(QStringLiteral("SENHA"))));
        gravacao.definirParametro(QStringLiteral("ID"), leitura.inteiro(QStringLiteral("ID")));
        gravacao.executar();
        ++convertidos;
    }
    return convertidos;
}

std::optional<UsuarioAutenticado> AutenticarUsuario(TLogon &logon, const QString &nomeDigitado,
                                                    const QString &senhaDigitada)
{
    Consulta c(QStringLiteral("Usuario"));
    c.anexar(logon.NomeConexao());
    c.definirTexto(QStringLiteral(
        "SELECT ID, NOME, SENHAHASH, MASTER, CODVEND FROM MIRTELO WHERE NOME = :NOME"));
    c.definirParametro(QStringLiteral("NOME"), nomeDigitado.trimmed().toUpper());
    c.abrir();
    // Normalized the same way as a stored password, so a user's casing and surrounding spaces do
    // not matter.
    const QString senha = NormalizarSenhaDigitada(senhaDigitada);
    // Several users may share a name; the first row whose hash matches the password wins.
    for (c.primeiro(); !c.fim(); c.proximo()) {
        if (VerificarSenha(c.texto(QStringLiteral("SENHAHASH")), senha)) {
            UsuarioAutenticado u;
            u.Id = c.inteiro(QStringLiteral("ID"));
            u.Nome = c.texto(QStringLiteral("NOME"));
            u.Master = c.texto(QStringLiteral("MASTER"));
            u.Permissoes = c.inteiro(QStringLiteral("CODVEND"));
            return u;
        }
    }
    return std::nullopt;
}

QString ValidarDadosIniciais(const DadosIniciais &dados, const QString &confirmacaoSenha)
{
    if (dados.Empresa.trimmed().isEmpty())
        return QStringLiteral("Informe o nome da empresa.");
    const QString uf = dados.Estado.trimmed();
    // An empty UF is accepted; otherwise it must be exactly two letters.
    if (!uf.isEmpty() && (uf.size() != 2 || !uf.at(0).isLetter() || !uf.at(1).isLetter()))
        return QStringLiteral("Informe a UF com duas letras.");
    if (NormalizarNomeUsuario(dados.Usuario).isEmpty())
        return QStringLiteral("Informe o nome do usuário.");
    if (NormalizarSenhaDigitada(dados.Senha).isEmpty())
        return QStringLiteral("Informe a senha.");
    // Rejected here because GravarDadosIniciais stores only the first 10 characters of the
    // password.
    if (NormalizarSenhaDigitada(dados.Senha).size() > 10)
        return QStringLiteral("A senha deve ter no máximo 10 caracteres.");
    if (NormalizarSenhaDigitada(dados.Senha) != NormalizarSenhaDigitada(confirmacaoSenha))
        return QStringLiteral("A confirmação não confere com a senha.");
    // An empty string means the data passed every check.
    return {};
}

void GravarDadosIniciais(TLogon &logon, const DadosIniciais &dados)
{
    // Both statements run inside ExecutarEmTransacao, including the hash computed for the insert.
    ExecutarEmTransacao(logon, [&] {
        logon.ExecutarSQL(
            QStringLiteral("atualiza"),
            QStringLiteral("UPDATE EMPRESA SET EMPRESA = :EMPRESA, ENDERECO = :ENDERECO, "
                           "CIDADE = :CIDADE, ESTADO = :ESTADO, CNPJ = :CNPJ"),
            QStringLiteral("exec"),
            {{QStringLiteral("EMPRESA"), dados.Empresa.trimmed().left(40)},
             {QStringLiteral("ENDERECO"), dados.Endereco.trimmed().left(40)},
             {QStringLiteral("CIDADE"), dados.Cidade.trimmed().left(20)},
             {QStringLiteral("ESTADO"), dados.Estado.trimmed().toUpper().left(2)},
             {QStringLiteral("CNPJ"), dados.Cnpj.trimmed().left(20)}});
        const int id = logon.NovoId(Gerador::Senha);
        logon.ExecutarSQL(
            QStringLiteral("atualiza"),
            QStringLiteral("INSERT INTO MIRTELO (ID, NOME, SENHA, MASTER, CODVEND, SENHAHASH) "
                           "VALUES (:ID, :NOME, NULL, 'S', 127, :HASH)"),
            QStringLiteral("exec"),
            {{QStringLiteral("ID"), id},
             {QStringLiteral("NOME"), NormalizarNomeUsuario(dados.Usuario)},
             {QStringLiteral("HASH"), GerarHashSenha(NormalizarSenhaGravada(dados.Senha))}});
    });
}

} // namespace data
