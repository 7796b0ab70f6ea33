#pragma once

#include <QString>

#include <optional>

namespace data {

class TLogon;

// User names are kept trimmed, upper case, at most 15 characters.
QString NormalizarNomeUsuario(const QString &nome);
// A typed password is compared trimmed and upper case.
QString NormalizarSenhaDigitada(const QString &senha);
// What user maintenance stores: the typed password normalised and cut to 10 characters.
QString NormalizarSenhaGravada(const QString &senha);

// Argon2id hash in libsodium's self-describing text form.
QString GerarHashSenha(const QString &senha);
// Hashes from here on use libsodium's smallest cost. Only the tests call it: they hash many
// passwords, and a verification reads the cost from the hash itself.
void UsarCustoMinimoDeSenha();
bool VerificarSenha(const QString &hash, const QString &senha);

// Replaces every plain-text password still stored by its hash, clearing the plain column.
// Answers how many users were converted.
int MigrarSenhasTextoClaro(TLogon &logon);

struct UsuarioAutenticado
{
    int Id = 0;
    QString Nome;
    QString Master;
    int Permissoes = 0;
};

// The user whose name and password match what was typed (normalised here).
std::optional<UsuarioAutenticado> AutenticarUsuario(TLogon &logon, const QString &nomeDigitado,
                                                    const QString &senhaDigitada);

struct DadosIniciais
{
    QString Empresa;
    QString Endereco;
    QString Cidade;
    QString Estado;
    QString Cnpj;
    QString Usuario;
    QString Senha;
};

// Problem with the first-start data, or an empty text when they can be saved.
QString ValidarDadosIniciais(const DadosIniciais &dados, const QString &confirmacaoSenha);
// Company identity and the first master user (all seven access bits), in one transaction.
void GravarDadosIniciais(TLogon &logon, const DadosIniciais &dados);

} // namespace data
