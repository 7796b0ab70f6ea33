/*
 * Tests password and login handling. GerarHashSenha yields salted argon2id strings that
 * VerificarSenha accepts only for the exact password. Separate normalizers shape user names, typed
 * passwords and stored passwords. MigrarSenhasTextoClaro moves MIRTELO's plain SENHA values to
 * hashes, AutenticarUsuario checks logins against them, and ValidarDadosIniciais and
 * GravarDadosIniciais check and save the company and its first master user.
 */
#include "data/Logon.h"
#include "data/Senhas.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>

using namespace data;

TEST(Senhas, HashVerificaSoASenhaCerta)
{
    const QString hash = GerarHashSenha(QStringLiteral("ABC123"));
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(hash.contains(QStringLiteral("ABC123")));
    EXPECT_TRUE(VerificarSenha(hash, QStringLiteral("ABC123")));
    EXPECT_FALSE(VerificarSenha(hash, QStringLiteral("abc123")));
    // A null hash never verifies, whatever password is given.
    EXPECT_FALSE(VerificarSenha(QString(), QStringLiteral("ABC123")));
    EXPECT_NE(GerarHashSenha(QStringLiteral("ABC123")), hash); // salted

    // Leading spaces are trimmed, then the name is cut to 15 characters and upper-cased. "maria da
    // silva " is exactly 15 characters, so the trailing space survives, which shows the cut comes
    // after the trim.
    EXPECT_EQ(NormalizarNomeUsuario(QStringLiteral("  maria da silva santos ")),
              QStringLiteral("MARIA DA SILVA "));
    EXPECT_EQ(NormalizarSenhaDigitada(QStringLiteral(" segredo ")), QStringLiteral("SEGREDO"));
    // A stored password is upper-cased and cut to 10 characters: 12 letters become "ABCDEFGHIJ".
    EXPECT_EQ(NormalizarSenhaGravada(QStringLiteral("abcdefghijkl")), QStringLiteral("ABCDEFGHIJ"));
}

TEST(Senhas, MigracaoDasSenhasEmTextoClaro)
{
    BancoTeste b;
    TLogon &l = b.logon();
    l.ExecutarSQL(QStringLiteral("atualiza"),
                  QStringLiteral("insert into mirtelo (id, nome, senha, master, codvend) values "
                                 "(1, 'ANA', 'XYZ', 'S', 127)"),
                  QStringLiteral("exec"));
    l.ExecutarSQL(QStringLiteral("atualiza"),
                  QStringLiteral("insert into mirtelo (id, nome, senha, master, codvend) values "
                                 "(2, 'BETO', 'minusc', 'N', 2)"),
                  QStringLiteral("exec"));
    // Each row with a plain SENHA is converted, leaving SENHA null and SENHAHASH filled. The
    // return value is the number converted, 2 here and 0 on a rerun.
    EXPECT_EQ(MigrarSenhasTextoClaro(l), 2);
    EXPECT_EQ(
        BancoTeste::contar(
            b.caminhoBanco(),
            QStringLiteral(
                "select count(*) from mirtelo where senha is null and senhahash is not null")),
        2);
    EXPECT_EQ(MigrarSenhasTextoClaro(l), 0); // a second start converts nothing

    // Login rules: name and password trimmed and upper-cased.
    const auto ana = AutenticarUsuario(l, QStringLiteral("  ana "), QStringLiteral(" xyz "));
    ASSERT_TRUE(ana.has_value());
    EXPECT_EQ(ana->Nome, QStringLiteral("ANA"));
    EXPECT_EQ(ana->Master, QStringLiteral("S"));
    EXPECT_EQ(ana->Permissoes, 127);
    EXPECT_FALSE(AutenticarUsuario(l, QStringLiteral("ana"), QStringLiteral("xy")).has_value());
    // A password stored in lower case never matched and still does not.
    EXPECT_FALSE(
        AutenticarUsuario(l, QStringLiteral("beto"), QStringLiteral("minusc")).has_value());
}

TEST(Senhas, DadosIniciaisCriamOPrimeiroMaster)
{
    BancoTeste b;
    TLogon &l = b.logon();
    DadosIniciais d{QStringLiteral("Padaria Pão Quente"),
                    QStringLiteral("Rua A, 1"),
                    QStringLiteral("Salvador"),
                    QStringLiteral("ba"),
                    QStringLiteral("00.000.000/0001-00"),
                    QStringLiteral(" gerente "),
                    QStringLiteral("Senha1")};
    // Validation returns an empty string when the data is valid, otherwise the first message that
    // applies.
    EXPECT_EQ(ValidarDadosIniciais(d, QStringLiteral("outra")),
              QStringLiteral("A confirmação não confere com a senha."));
    DadosIniciais semEmpresa = d;
    semEmpresa.Empresa = QStringLiteral("  ");
    EXPECT_EQ(ValidarDadosIniciais(semEmpresa, d.Senha),
              QStringLiteral("Informe o nome da empresa."));
    DadosIniciais ufRuim = d;
    ufRuim.Estado = QStringLiteral("B1");
    EXPECT_FALSE(ValidarDadosIniciais(ufRuim, d.Senha).isEmpty());
    // The confirmation is normalized before comparing, so " senha1 " is accepted for "Senha1".
    ASSERT_EQ(ValidarDadosIniciais(d, QStringLiteral(" senha1 ")), QString());

    GravarDadosIniciais(l, d);
    const Consulta &e =
        l.ExecutarSQL(QStringLiteral("pesquisa"), QStringLiteral("select * from empresa"),
                      QStringLiteral("open"));
    ASSERT_EQ(e.totalRegistros(), 1);
    EXPECT_EQ(e.texto(QStringLiteral("EMPRESA")), QStringLiteral("Padaria Pão Quente"));
    EXPECT_EQ(e.texto(QStringLiteral("ESTADO")), QStringLiteral("BA"));
    // The master user is saved as GERENTE from " gerente " with Master "S" and permissions 127.
    // Only its hash is stored, so SENHA is null on its one MIRTELO row.
    const auto u = AutenticarUsuario(l, QStringLiteral("GERENTE"), QStringLiteral("senha1"));
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(u->Master, QStringLiteral("S"));
    EXPECT_EQ(u->Permissoes, 127);
    EXPECT_EQ(
        BancoTeste::contar(b.caminhoBanco(),
                           QStringLiteral("select count(*) from mirtelo where senha is null")),
        1);
}
