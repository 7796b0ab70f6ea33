// The main window's alerts panel and the switch of user, driven from the keyboard and the
// ribbon, then what the session, the ribbon and the audit log hold.
#include "data/Logon.h"
#include "data/Sessao.h"
#include "platform/Caminhos.h"
#include "platform/Dialogos.h"
#include "platform/Localizador.h"
#include "platform/Relogio.h"
#include "registries/FormProd.h"
#include "shell/Form1.h"
#include "shell/PainelAlertas.h"
#include "shell/Ribbon.h"
#include "stock/FormContagem.h"
#include "support/BancoTeste.h"
#include "support/Teclado.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A main window logged in as ANA (every bit) on a fresh database holding 000001 CAFE, expired on
// 01/05/2025 with 4 in stock, and 000002 ACUCAR, 1 in stock against a minimum of 5. Today is
// 10/06/2025.
struct Janela
{
    QTemporaryDir pasta;
    platform::DialogosRoteirizados dialogos;
    std::unique_ptr<shell::TForm1> janela;
    Janela()
    {
        platform::Relogio::fixar(QDateTime(QDate(2025, 6, 10), QTime(9, 0)));
        qputenv("MIRTELO_DIR", pasta.path().toUtf8());
        platform::Localizador::injetar([](int) { return QStringLiteral("nil"); });
        data::Sessao() = data::TSessao();
        QDir().mkpath(pasta.path() + QStringLiteral("/Estoque"));
        BancoTeste::copiarModelo(platform::caminho(platform::Arquivo::BancoDados));
        janela = std::make_unique<shell::TForm1>();
        janela->definirLogin(login(QStringLiteral("ANA"), 127));
        EXPECT_TRUE(janela->Criar());
        for (const char *sql :
             {"insert into produtos (id, codigo, nome, validade, minimo) values "
              "(1, '000001', 'CAFE', '2025-05-01', 0)",
              "insert into produtos (id, codigo, nome, minimo) values (2, '000002', 'ACUCAR', 5)",
              "insert into estfic (id, codigo, data, entrada) values (1, '000001', '2025-01-01', "
              "4)",
              "insert into estfic (id, codigo, data, entrada) values (2, '000002', '2025-01-01', "
              "1)"})
            janela->Logon()->Executar(QString::fromLatin1(sql));
    }
    ~Janela()
    {
        janela.reset();
        platform::Localizador::restaurar();
        platform::Relogio::restaurar();
        qunsetenv("MIRTELO_DIR");
        data::Sessao() = data::TSessao();
    }
    static shell::TForm1::Login login(const QString &nome, int mascara)
    {
        return [nome, mascara](shell::TForm1 &) {
            data::Sessao().UsuarioLogado = nome;
            data::Sessao().PermissoesUsuario = mascara;
        };
    }
    QToolButton *botao(const QString &aba, const QString &legenda)
    {
        return janela->ribbon()->botao(aba, legenda);
    }
    int logs(const char *historico)
    {
        return BancoTeste::contar(platform::caminho(platform::Arquivo::BancoDados),
                                  QStringLiteral("select count(*) from logs where historico = '%1'")
                                      .arg(QString::fromUtf8(historico)));
    }
};

} // namespace

TEST(PainelAlertas, SobDemandaContaNoRibbonEEnterAbreOProduto)
{
    Janela j;
    QToolButton *alertas = j.botao(QStringLiteral("Principal"), QStringLiteral("Alertas"));
    ASSERT_NE(alertas, nullptr);
    EXPECT_EQ(alertas->text(), QStringLiteral("Alertas (0)")); // computed before the rows
    alertas->click();
    shell::TPainelAlertas *painel = j.janela->painelAlertas();
    EXPECT_TRUE(painel->isVisibleTo(j.janela.get()));
    EXPECT_EQ(alertas->text(), QStringLiteral("Alertas (2)"));
    EXPECT_EQ(painel->titulo()->text(), QStringLiteral("Alertas do estoque (2)"));
    ASSERT_EQ(painel->lista()->count(), 2);
    EXPECT_EQ(painel->lista()->item(0)->text(),
              QStringLiteral("VENCIDO em 01/05/2025  ·  000001  CAFE\nsaldo 4"));
    EXPECT_EQ(painel->lista()->item(1)->text(),
              QStringLiteral("Abaixo do mínimo  ·  000002  ACUCAR\nsaldo 1, mínimo 5"));

    // Down to the second line and Enter: the product screen opens on ACUCAR.
    QString aberto;
    j.dialogos.aoExibirTela = [&](QDialog &d) {
        if (auto *prod = qobject_cast<registros::TFormProd *>(&d))
            aberto = prod->EditCodigo->text() + QLatin1Char(' ') + prod->EditNome->text();
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(MostrarAtiva(j.janela.get()));
    painel->lista()->setFocus();
    ASSERT_TRUE(Teclar(QStringLiteral("{Down}{Enter}")));
    EXPECT_EQ(aberto, QStringLiteral("000002 ACUCAR"));
}

TEST(TrocaDeUsuario, FechaAsTelasPerguntandoERibbonSegueOsNovosAcessos)
{
    Janela j;
    QToolButton *movimento =
        j.botao(QStringLiteral("Principal"), QStringLiteral("Movimenta Estoque (Ent/Sai)"));
    ASSERT_NE(movimento, nullptr);
    EXPECT_FALSE(movimento->property("requerAutorizacao").toBool());
    ASSERT_TRUE(MostrarAtiva(j.janela.get()));
    // BETO has the products bit only: the movement asks for an authorization once he is in.
    j.janela->definirLogin(Janela::login(QStringLiteral("BETO"), 1));

    // A count with a reading not saved is open when Ctrl+L is pressed in it: the first time the
    // user keeps it ("No"), the second time he drops it and the login runs.
    bool fechadaNaPrimeira = true;
    QString usuarioDurante;
    j.dialogos.aoExibirTela = [&](QDialog &d) {
        auto *contagem = qobject_cast<estoque::TFormContagem *>(&d);
        if (!contagem)
            return int(QDialog::Rejected);
        d.setModal(true);
        EXPECT_TRUE(MostrarAtiva(&d));
        // The screen is a child of the main window: offscreen, showing it does not move the
        // keyboard there by itself.
        QApplication::setActiveWindow(&d);
        contagem->cbContagem->setFocus();
        EXPECT_TRUE(Teclar(QStringLiteral("{Enter}{Enter}{Enter}{Enter}000001{Enter}")));
        EXPECT_TRUE(contagem->alterado());
        j.dialogos.respostasPergunta.push_back(QMessageBox::No);
        EXPECT_TRUE(Teclar(QStringLiteral("{Ctrl+L}")));
        QCoreApplication::processEvents();
        fechadaNaPrimeira = !d.isVisible();
        usuarioDurante = data::Sessao().UsuarioLogado;
        EXPECT_TRUE(j.dialogos.contem(
            QStringLiteral("pergunta"),
            QStringLiteral("Existem alterações ainda não salvas. Deseja descartá-las?")));
        j.dialogos.respostasPergunta.push_back(QMessageBox::Yes);
        EXPECT_TRUE(Teclar(QStringLiteral("{Ctrl+L}")));
        QCoreApplication::processEvents();
        EXPECT_FALSE(d.isVisible());
        return d.result();
    };
    j.botao(QStringLiteral("Rel Estoque"), QStringLiteral("Contagem de estoque"))->click();
    EXPECT_FALSE(fechadaNaPrimeira);
    EXPECT_EQ(usuarioDurante, QStringLiteral("ANA"));
    EXPECT_EQ(data::Sessao().UsuarioLogado, QStringLiteral("BETO"));
    EXPECT_EQ(data::Sessao().PermissoesUsuario, 1);
    EXPECT_TRUE(j.janela->painelOperador()->text().contains(QStringLiteral("Operador: BETO")));
    EXPECT_EQ(j.logs("Trocou de usuario: saiu ANA"), 1);
    EXPECT_EQ(j.logs("Trocou de usuario: entrou BETO (antes ANA)"), 1);
    // The login shows the alerts of the new session.
    EXPECT_TRUE(j.janela->painelAlertas()->isVisibleTo(j.janela.get()));

    // The ribbon follows BETO's bits: the movement is greyed and asks for an authorization.
    EXPECT_TRUE(movimento->property("requerAutorizacao").toBool());
    EXPECT_FALSE(j.botao(QStringLiteral("Principal"), QStringLiteral("Cadastro Produtos"))
                     ->property("requerAutorizacao")
                     .toBool());
    j.dialogos.registros.clear();
    j.dialogos.aoExibirTela = {};
    movimento->click();
    ASSERT_FALSE(j.dialogos.registros.empty());
    EXPECT_EQ(j.dialogos.registros.front().titulo, QStringLiteral("Autorização de acesso"));
}

TEST(TrocaDeUsuario, LoginAbandonadoEncerraOPrograma)
{
    Janela j;
    ASSERT_TRUE(MostrarAtiva(j.janela.get()));
    j.janela->definirLogin([](shell::TForm1 &) {}); // nobody logs in
    ASSERT_TRUE(Teclar(QStringLiteral("{Ctrl+L}")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(j.janela->isVisible());
    EXPECT_TRUE(data::Sessao().UsuarioLogado.isEmpty());
}
