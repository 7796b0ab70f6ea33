#include "access/CopiaSeguranca.h"
#include "access/FormBackup.h"
#include "access/Limpeza.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "platform/Dialogos.h"
#include "platform/Localizador.h"
#include "platform/Relogio.h"
#include "support/BancoTeste.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

const QFileDevice::Permissions Outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                        QFileDevice::ReadOther | QFileDevice::WriteOther;

// A database with one product and a master and a common user; gbak needs the file free, so
// the test's own connection is closed.
struct Backup
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    Backup()
    {
        banco.logon().Executar(
            QStringLiteral("insert into produtos (id, codigo, nome) values (1, '000001', 'CAFE')"));
        banco.criarUsuario(QStringLiteral("DONO"), QStringLiteral("d1"), QStringLiteral("S"), 127);
        banco.criarUsuario(QStringLiteral("CAIXA"), QStringLiteral("c1"), QStringLiteral("N"), 127);
        banco.logon().Desconectar();
        platform::Localizador::injetar([](int) { return QStringLiteral("nil"); });
        platform::Relogio::fixar(QDateTime(QDate(2025, 3, 14), QTime(9, 30, 5)));
    }
    ~Backup()
    {
        platform::Relogio::restaurar();
        platform::Localizador::restaurar();
    }
    QString arquivo(const QString &nome) const { return banco.pasta() + QLatin1Char('/') + nome; }
    QString copias() const { return arquivo(QStringLiteral("copias")); }
    int contar(const QString &sql) const { return BancoTeste::contar(banco.caminhoBanco(), sql); }
    // A backup of the database as it is now.
    QString copiar(const QString &nome)
    {
        const QString destino = arquivo(nome);
        acesso::CopiarBanco(banco.caminhoBanco(), destino, platform::ProgramaGbak());
        return destino;
    }
    void executar(const char *sql)
    {
        data::TLogon l;
        ASSERT_TRUE(l.ConectarEm(banco.caminhoBanco()));
        l.Executar(QString::fromLatin1(sql));
    }
};

} // namespace

// The backup comes back: the current database is kept first, then replaced by the restored
// copy, which keeps the file's permissions. Every copy is for its owner's eyes only.
TEST(Backup, RestauracaoGuardaOAtualESubstituiPelaCopia)
{
    Backup b;
    QFile::setPermissions(b.banco.caminhoBanco(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ReadGroup |
                                                      QFileDevice::WriteGroup);
    QStringList linhas;
    const QString copia = b.arquivo(QStringLiteral("loja.fbk"));
    acesso::CopiarBanco(b.banco.caminhoBanco(), copia, platform::ProgramaGbak(),
                        [&](const QString &l) { linhas << l; });
    EXPECT_FALSE(linhas.isEmpty()); // progress while gbak works
    EXPECT_EQ(QFileInfo(copia).permissions() & Outros, QFileDevice::Permissions());

    b.executar("delete from produtos");
    b.executar("insert into produtos (id, codigo, nome) values (2, '000002', 'LEITE')");
    const auto r =
        acesso::RestaurarBanco(copia, b.banco.caminhoBanco(), b.copias(), QStringLiteral("dono"),
                               QStringLiteral("d1"), platform::ProgramaGbak());
    EXPECT_EQ(b.contar(QStringLiteral("select count(*) from produtos where nome = 'CAFE'")), 1);
    EXPECT_EQ(b.contar(QStringLiteral("select count(*) from produtos where nome = 'LEITE'")), 0);
    EXPECT_EQ(QFileInfo(b.banco.caminhoBanco()).permissions() & Outros,
              QFileDevice::ReadGroup | QFileDevice::WriteGroup);
    EXPECT_FALSE(QFile::exists(b.banco.caminhoBanco() + QStringLiteral(".restaurando")));

    // What was replaced is kept, and comes back in turn.
    ASSERT_TRUE(QFileInfo(r.CopiaAnterior).isFile()) << r.CopiaAnterior.toStdString();
    EXPECT_TRUE(r.CopiaAnterior.startsWith(b.copias()));
    EXPECT_EQ(QFileInfo(r.CopiaAnterior).permissions() & Outros, QFileDevice::Permissions());
    acesso::RestaurarBanco(r.CopiaAnterior, b.banco.caminhoBanco(), b.copias(),
                           QStringLiteral("DONO"), QStringLiteral("D1"), platform::ProgramaGbak());
    EXPECT_EQ(b.contar(QStringLiteral("select count(*) from produtos where nome = 'LEITE'")), 1);
}

// The restore checks the monthly totals of the copy against its ledger: a copy made while
// they were wrong comes back with them rebuilt.
TEST(Backup, RestauracaoConfereOsTotaisMensais)
{
    Backup b;
    b.executar("insert into estfic (id, codigo, data, entrada) values (1, '000001', "
               "'2025-03-01', 4)");
    b.executar("insert into estfic (id, codigo, data, saida) values (2, '000001', "
               "'2025-03-02', 1.5)");
    b.executar("update estmes set entrada = 40");
    const QString copia = b.copiar(QStringLiteral("errada.fbk"));
    acesso::RestaurarBanco(copia, b.banco.caminhoBanco(), b.copias(), QStringLiteral("DONO"),
                           QStringLiteral("d1"), platform::ProgramaGbak());
    EXPECT_EQ(b.contar(QStringLiteral("select count(*) from estmes where codigo = '000001' and "
                                      "mes = 202503 and entrada = 4 and saida = 1.5")),
              1);
}

// A copy that cannot be restored, or whose check fails, never touches the current database.
TEST(Backup, RestauracaoRecusadaDeixaOBancoComoEstava)
{
    Backup b;
    const QString boa = b.copiar(QStringLiteral("boa.fbk"));
    const QString lixo = b.arquivo(QStringLiteral("lixo.fbk"));
    {
        QFile f(lixo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(50000, 'x'));
    }
    const struct
    {
        const char *nome;
        QString copia;
        const char *usuario;
        const char *senha;
        const char *motivo;
    } casos[] = {
        {"arquivo que nao e copia", lixo, "DONO", "d1", "A restauração não foi feita"},
        {"usuario comum", boa, "CAIXA", "c1", "não é um usuário master"},
        {"senha errada", boa, "DONO", "errada", "não é um usuário master"},
        {"copia inexistente", b.arquivo(QStringLiteral("nada.fbk")), "DONO", "d1",
         "Arquivo não encontrado"},
    };
    b.executar("insert into produtos (id, codigo, nome) values (2, '000002', 'LEITE')");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            acesso::RestaurarBanco(c.copia, b.banco.caminhoBanco(), b.copias(),
                                   QString::fromLatin1(c.usuario), QString::fromLatin1(c.senha),
                                   platform::ProgramaGbak());
            ADD_FAILURE() << "restored";
        } catch (const data::ErroDados &e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.motivo)))
                << e.mensagem().toStdString();
        }
        // The row written after the good backup is still there.
        EXPECT_EQ(b.contar(QStringLiteral("select count(*) from produtos where nome = 'LEITE'")),
                  1);
        EXPECT_FALSE(QFile::exists(b.banco.caminhoBanco() + QStringLiteral(".restaurando")));
    }
}

// The way out of a damaged database file: it is kept as it was, and the backup takes its place.
TEST(Backup, BancoDanificadoEGuardadoESubstituido)
{
    Backup b;
    const QString copia = b.copiar(QStringLiteral("boa.fbk"));
    ASSERT_TRUE(QFile::resize(b.banco.caminhoBanco(), 0));
    const auto r =
        acesso::RestaurarBanco(copia, b.banco.caminhoBanco(), b.copias(), QStringLiteral("DONO"),
                               QStringLiteral("d1"), platform::ProgramaGbak());
    EXPECT_EQ(QFileInfo(r.CopiaAnterior).size(), 0);
    EXPECT_EQ(b.contar(QStringLiteral("select count(*) from produtos")), 1);
}

// The application's screen: only a master user backs up, to the file he chooses, with the
// progress shown; a restore asks first.
TEST(Backup, TelaSoParaMasterGravaNoArquivoEscolhido)
{
    Backup b;
    acesso::TFormBackup tela;
    tela.show();
    tela.EditNome->setText(QStringLiteral("caixa"));
    tela.EditSenha->setText(QStringLiteral("c1"));
    int escolhas = 0;
    tela.EscolherDestino = [&](QWidget *, const QString &, const QString &) {
        ++escolhas;
        return b.arquivo(QStringLiteral("escolhido"));
    };
    tela.FazerBackup();
    EXPECT_EQ(escolhas, 0);
    ASSERT_EQ(b.dialogos.registros.size(), 1u);
    EXPECT_TRUE(
        b.dialogos.registros[0].texto.startsWith(QStringLiteral("Somente um usuário master")));
    EXPECT_FALSE(QFile::exists(b.arquivo(QStringLiteral("escolhido.fbk"))));

    tela.EditNome->setText(QStringLiteral("dono"));
    tela.EditSenha->setText(QStringLiteral("d1"));
    tela.FazerBackup();
    EXPECT_EQ(escolhas, 1);
    const QString gravado = b.arquivo(QStringLiteral("escolhido.fbk"));
    ASSERT_TRUE(QFileInfo(gravado).size() > 0);
    EXPECT_EQ(QFileInfo(gravado).permissions() & Outros, QFileDevice::Permissions());
    EXPECT_TRUE(b.dialogos.registros.back().texto.contains(QDir::toNativeSeparators(gravado)));
    EXPECT_TRUE(tela.Andamento->toPlainText().contains(QStringLiteral("Concluído.")));

    // Restoring asks before anything is replaced; "Não" leaves everything as it was.
    b.dialogos.arquivos = {gravado};
    const size_t antes = b.dialogos.registros.size();
    tela.Restaurar();
    ASSERT_EQ(b.dialogos.registros.size(), antes + 2); // file, question
    EXPECT_EQ(b.dialogos.registros.back().titulo, QStringLiteral("Restaurar"));
    EXPECT_TRUE(QDir(b.copias()).isEmpty());
}

namespace {

QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A backup is written beside its name and renamed only when whole and read back: a failed one
// (gbak cannot read the database; the destination is a database) leaves the earlier backup and
// its check file as they were, and nothing else in the folder. A good one carries its SHA-256
// in the layout sha256sum reads.
TEST(Backup, CopiaQueFalhaDeixaAAnterior)
{
    Backup b;
    const QString copia = b.copiar(QStringLiteral("loja.fbk"));
    const QByteArray anterior = conteudo(copia);
    const QByteArray verificacao = conteudo(acesso::ArquivoVerificacao(copia));
    ASSERT_FALSE(anterior.isEmpty());
    EXPECT_EQ(verificacao, QCryptographicHash::hash(anterior, QCryptographicHash::Sha256).toHex() +
                               "  loja.fbk\n");

    const QString outroBanco = b.arquivo(QStringLiteral("outro.fdb"));
    ASSERT_TRUE(QFile::copy(b.banco.caminhoBanco(), outroBanco));
    const QByteArray bancoAntes = conteudo(outroBanco);
    const QStringList pasta = QDir(b.banco.pasta()).entryList(QDir::Files | QDir::Hidden);
    const struct
    {
        const char *caso;
        QString origem;
        QString destino;
        const char *motivo;
    } casos[] = {
        {"banco que nao existe", b.arquivo(QStringLiteral("nada.fdb")), copia,
         "Não foi possível gravar a cópia de segurança."},
        {"destino que e um banco", b.banco.caminhoBanco(), outroBanco, "é um banco de dados"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        try {
            acesso::CopiarBanco(c.origem, c.destino, platform::ProgramaGbak());
            ADD_FAILURE() << "copied";
        } catch (const data::ErroDados &e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.motivo)))
                << e.mensagem().toStdString();
        }
        EXPECT_EQ(conteudo(copia), anterior);
        EXPECT_EQ(conteudo(acesso::ArquivoVerificacao(copia)), verificacao);
        EXPECT_EQ(conteudo(outroBanco), bancoAntes);
        EXPECT_EQ(QDir(b.banco.pasta()).entryList(QDir::Files | QDir::Hidden), pasta);
    }
}

// A backup changed after it was written (three bytes flipped, or its check file missing) is
// refused before anything is touched: the database, and the folder of kept copies, stay as
// they were.
TEST(Backup, CopiaAlteradaERecusadaAntesDeTudo)
{
    Backup b;
    const QString copia = b.copiar(QStringLiteral("loja.fbk"));
    b.executar("insert into produtos (id, codigo, nome) values (2, '000002', 'LEITE')");
    const QByteArray banco = conteudo(b.banco.caminhoBanco());

    const QString alterada = b.arquivo(QStringLiteral("alterada.fbk"));
    QByteArray bytes = conteudo(copia);
    for (const qsizetype i : {bytes.size() / 3, bytes.size() / 2, bytes.size() - 100})
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    {
        QFile f(alterada);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    ASSERT_TRUE(
        QFile::copy(acesso::ArquivoVerificacao(copia), acesso::ArquivoVerificacao(alterada)));
    const QString semVerificacao = b.arquivo(QStringLiteral("sem.fbk"));
    ASSERT_TRUE(QFile::copy(copia, semVerificacao));

    const struct
    {
        const char *caso;
        QString copia;
        const char *motivo;
    } casos[] = {
        {"tres bytes trocados", alterada, "está danificada ou foi alterada"},
        {"sem arquivo de verificacao", semVerificacao, "não tem o arquivo de verificação"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        try {
            acesso::RestaurarBanco(c.copia, b.banco.caminhoBanco(), b.copias(),
                                   QStringLiteral("DONO"), QStringLiteral("d1"),
                                   platform::ProgramaGbak());
            ADD_FAILURE() << "restored";
        } catch (const data::ErroDados &e) {
            EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("A restauração não foi feita")));
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.motivo)))
                << e.mensagem().toStdString();
        }
        EXPECT_EQ(conteudo(b.banco.caminhoBanco()), banco);
        EXPECT_FALSE(QFileInfo::exists(b.copias()));
    }
    // The untouched backup still restores.
    acesso::RestaurarBanco(copia, b.banco.caminhoBanco(), b.copias(), QStringLiteral("DONO"),
                           QStringLiteral("d1"), platform::ProgramaGbak());
    EXPECT_EQ(b.contar(QStringLiteral("select count(*) from produtos where nome = 'LEITE'")), 0);
}
