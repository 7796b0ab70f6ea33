/*
 * Tests the access gates: PassarPortao allows an action directly when the logged-in user's mask
 * has the bit, or otherwise opens the TFormAcessos authorization dialog, whose user must have the
 * right bit or be master. The Portaria fixture creates three users with different masks and logs
 * in CAIXA with mask 6. Instead of showing the dialog, the scripted dialogs call the autorizador
 * hook, which types the given credentials, calls Autorizar and returns the form's result, counting
 * each dialog in telas. Refusals are checked through the recorded warning box.
 */
#include "access/FormAcessos.h"
#include "access/Portoes.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "support/BancoTeste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using acesso::Portao;
using acesso::TFormAcessos;

namespace {

struct Portaria
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    // Number of authorization dialogs opened so far.
    int telas = 0;
    Portaria()
    {
        data::Sessao() = data::TSessao();
        banco.criarUsuario(QStringLiteral("CAIXA"), QStringLiteral("c1"), QStringLiteral("N"), 6);
        banco.criarUsuario(QStringLiteral("FISCAL"), QStringLiteral("f1"), QStringLiteral("N"), 8);
        banco.criarUsuario(QStringLiteral("DONO"), QStringLiteral("d1"), QStringLiteral("S"), 1);
        data::Sessao().UsuarioLogado = QStringLiteral("CAIXA");
        data::Sessao().PermissoesUsuario = 6;
    }
    ~Portaria() { data::Sessao() = data::TSessao(); }
    // The supervisor who types his credentials into the authorization dialog (empty: cancels).
    void autorizador(const char *nome, const char *senha)
    {
        const QString n = QString::fromLatin1(nome);
        const QString s = QString::fromLatin1(senha);
        dialogos.aoExibirTela = [this, n, s](QDialog &tela) {
            ++telas;
            auto *f = qobject_cast<TFormAcessos *>(&tela);
            EXPECT_NE(f, nullptr);
            // An empty name stands for a supervisor who cancels the dialog.
            if (!f || n.isEmpty()) {
                f->Cancelar();
                return int(QDialog::Rejected);
            }
            f->EditNome->setText(n);
            f->EditSenha->setText(s);
            f->Autorizar();
            return f->result();
        };
    }
    // Exact text match on a message box titled "Atenção".
    bool recusou(const QString &texto) const
    {
        for (const auto &r : dialogos.registros)
            if (r.tipo == QLatin1String("mensagem") && r.titulo == QStringLiteral("Atenção") &&
                r.texto == texto)
                return true;
        return false;
    }
};

} // namespace

TEST(Portoes, BitDoUsuarioAbreDiretoOutroBitPedeAutorizacao)
{
    Portaria p;
    p.autorizador("fiscal", "f1");
    // Mask 6 includes bit 2, so the gate opens with no dialog; bit 8 is not in 6, so FISCAL (mask
    // 8) must authorize, and the granted mask becomes 8.
    EXPECT_TRUE(acesso::PassarPortao(p.banco.logon(), Portao::Bit, 2)); // "Relatorio de Entrada"
    EXPECT_EQ(p.telas, 0);
    EXPECT_TRUE(acesso::PassarPortao(p.banco.logon(), Portao::Bit, 8)); // "Ficha do Produto"
    EXPECT_EQ(p.telas, 1);
    EXPECT_EQ(data::Sessao().PermissoesAutorizadas, 8);
    // The free gate never asks.
    EXPECT_TRUE(acesso::PassarPortao(p.banco.logon(), Portao::Livre));
    EXPECT_EQ(p.telas, 1);
}

TEST(Portoes, AutorizadorSemOBitERecusado)
{
    Portaria p;
    p.autorizador("DONO", "d1"); // master, but mask 1
    // DONO is master but has mask 1, which lacks bit 32, so the bit gate refuses him.
    EXPECT_FALSE(acesso::PassarPortao(p.banco.logon(), Portao::Bit, 32));
    EXPECT_TRUE(p.recusou(QStringLiteral("Acesso não autorizado")));
    EXPECT_TRUE(acesso::PassarPortao(p.banco.logon(), Portao::Autorizador, 1));
    EXPECT_EQ(p.telas, 2);
    // The authorizer gate asks even when the logged-in user has the bit.
    data::Sessao().PermissoesUsuario = 255;
    p.autorizador("CAIXA", "c1");
    // The authorizer gate checks the authorizer's mask, not the session's: CAIXA's mask 6 lacks
    // bit 1 even with the session at 255.
    EXPECT_FALSE(acesso::PassarPortao(p.banco.logon(), Portao::Autorizador, 1));
    EXPECT_EQ(p.telas, 3);
}

TEST(Portoes, MasterPedeCredenciaisMesmoComMasterLogado)
{
    Portaria p;
    data::Sessao().UsuarioLogado = QStringLiteral("DONO");
    data::Sessao().UsuarioMaster = QStringLiteral("S");
    p.autorizador("DONO", "d1");
    // The master gate always opens the dialog, and only a master user passes it.
    EXPECT_TRUE(acesso::PassarPortao(p.banco.logon(), Portao::Master));
    EXPECT_EQ(p.telas, 1);
    p.autorizador("CAIXA", "c1");
    EXPECT_FALSE(acesso::PassarPortao(p.banco.logon(), Portao::Master));
    EXPECT_TRUE(p.recusou(QStringLiteral("Acesso não autorizado")));
    p.autorizador("", "");
    // A cancelled dialog shows the caller's own refusal text, and the session is left non-master.
    EXPECT_FALSE(acesso::PassarPortao(p.banco.logon(), Portao::Master, 0,
                                      QStringLiteral("Acesso não autorizado ")));
    EXPECT_TRUE(p.recusou(QStringLiteral("Acesso não autorizado ")));
    EXPECT_EQ(data::Sessao().UsuarioMaster, QStringLiteral("N"));
}

TEST(Portoes, DialogoDeAutorizacaoFicaAbertoComSenhasErradas)
{
    Portaria p;
    TFormAcessos f(&p.banco.logon());
    EXPECT_EQ(f.LinhaSessao->text(), QStringLiteral("Sessão atual: CAIXA"));
    EXPECT_TRUE(f.LinhaValidacao->isHidden());
    f.EditNome->setText(QStringLiteral("fiscal"));
    // Six wrong passwords keep the dialog open: nothing here ends it after repeated failures.
    for (int i = 0; i < 6; ++i) {
        f.EditSenha->setText(QStringLiteral("errada"));
        f.Autorizar();
    }
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.LinhaValidacao->isHidden());
    EXPECT_EQ(f.LinhaValidacao->text(),
              QStringLiteral("Usuário ou senha incorretos. Verifique os dados e tente novamente."));
    // Each failure clears the password and grants nothing.
    EXPECT_TRUE(f.EditSenha->text().isEmpty());
    EXPECT_EQ(data::Sessao().PermissoesAutorizadas, 0);
    f.EditNome->clear();
    f.Autorizar();
    EXPECT_EQ(f.LinhaValidacao->text(), QStringLiteral("Informe o nome do usuário."));
    f.EditNome->setText(QStringLiteral("fiscal"));
    f.EditSenha->setText(QStringLiteral("f1"));
    f.Autorizar();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.Autorizado());
    // The granted mask is FISCAL's 8, and FISCAL being non-master leaves the session non-master.
    EXPECT_EQ(data::Sessao().PermissoesAutorizadas, 8);
    EXPECT_EQ(data::Sessao().UsuarioMaster, QStringLiteral("N"));
}
