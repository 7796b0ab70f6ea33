/*
 * Login dialog that shows a picture beside name and password fields and checks the pair through
 * data::AutenticarUsuario. Executar builds the screen on the stack and shows it modally through
 * Dialogos. Only when the dialog was accepted with Login "S" does Executar copy the name and
 * master flag into the session. Entrar fills FLogin, FNome, FMaster and the session's two
 * permission fields. Sair, Esc, a window closed without login, or the fourth wrong password set
 * FEncerrar, which the caller reads through EncerrarPrograma.
 */
#include "access/FormProtecao.h"

#include "app/Campos.h"
#include "app/ImagemCentral.h"
#include "data/Empresa.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Senhas.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace acesso {

using platform::Dialogos;
using platform::TipoCaixa;

TFormProtecao::TFormProtecao(data::TLogon *logon, QWidget *pai)
    : app::TelaBase(pai, QStringLiteral("Acesso sistema"),
                    QStringLiteral("Escolha o usuario e digite a senha Controle de Estoque")),
      FLogon(logon)
{
    setObjectName(QStringLiteral("TFormProtecao"));
    setWindowTitle(QStringLiteral("Acesso ao sistema"));
    definirFecharVisivel(false);
    definirDica(QStringLiteral("Enter avança  ·  Esc sai"));
    // Checked before any use of FLogon. A null data module throws, so the screen is never built
    // and Executar never gets a screen without a connection.
    if (!FLogon)
        throw data::ErroDados(QStringLiteral("Módulo de conexão não foi inicializado."));
    // This size fits the picture column plus the fields. It is shrunk to 420×340 further down when
    // no central image is loaded.
    resize(640, 400);

    auto *g = new QGridLayout(corpo());
    g->setContentsMargins(20, 20, 24, 20);
    g->setHorizontalSpacing(20);
    FImagem = new app::TImagemCentral(corpo());
    FImagem->setObjectName(QStringLiteral("imagemLogin"));
    FImagem->setMinimumSize(260, 220);
    FImagem->setStyleSheet(
        QStringLiteral("#imagemLogin { background: white; border-radius: 12px; }"));
    FImagem->setAttribute(Qt::WA_StyledBackground);
    // The picture spans rows 0 to 5 of column 0. The labels and edits take rows 1 to 4 of column
    // 1, and the stretched rows 0 and 5 keep them vertically centred.
    g->addWidget(FImagem, 0, 0, 6, 1);

    auto *rotuloNome = new QLabel(QStringLiteral("👤 Usuário"), corpo());
    EditNome = new QLineEdit(corpo());
    // Both edits are forced to upper case as the user types. The name and password that reach
    // AutenticarUsuario therefore carry capitals for whatever was typed in lower case.
    EditNome->setMaxLength(15);
    app::ForcarMaiusculas(EditNome);
    auto *rotuloSenha = new QLabel(QStringLiteral("🔒 Senha"), corpo());
    EditSenha = new QLineEdit(corpo());
    EditSenha->setMaxLength(10);
    EditSenha->setEchoMode(QLineEdit::Password);
    app::ForcarMaiusculas(EditSenha);
    g->addWidget(rotuloNome, 1, 1);
    g->addWidget(EditNome, 2, 1);
    g->addWidget(rotuloSenha, 3, 1);
    g->addWidget(EditSenha, 4, 1);
    g->setRowStretch(0, 1);
    g->setRowStretch(5, 1);
    g->setColumnStretch(1, 1);

    BotaoSair = adicionarBotao(QStringLiteral("Sair"));
    BotaoEntrar = adicionarBotao(QStringLiteral("Entrar"), true);
    connect(BotaoEntrar, &QPushButton::clicked, this, &TFormProtecao::Entrar);
    connect(BotaoSair, &QPushButton::clicked, this, &TFormProtecao::Sair);

    data::CarregarDadosEmpresa(*FLogon);
    FImagem->definirImagem(app::CarregarImagemCentral());
    // Without a picture the box would be an empty white frame: the fields take the room.
    if (FImagem->imagem().isNull()) {
        FImagem->hide();
        resize(420, 340);
    }
}

void TFormProtecao::showEvent(QShowEvent *evento)
{
    TelaBase::showEvent(evento);
    // Focus is given here, once the window is being shown. selectAll lets a freshly typed name
    // replace any text already in the field.
    EditNome->setFocus();
    EditNome->selectAll();
}

bool TFormProtecao::tratarTecla(QWidget *origem, QKeyEvent *tecla)
{
    // Esc leaves from any widget. Enter moves from the name to the password and, from the
    // password, runs Entrar. Any other key, or Enter from another widget, goes to TelaBase.
    // Returning true marks the key as handled.
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (tecla->key() == Qt::Key_Escape) {
        Sair();
        return true;
    }
    if (enter && origem == EditNome) {
        EditSenha->setFocus();
        return true;
    }
    if (enter && origem == EditSenha) {
        Entrar();
        return true;
    }
    return TelaBase::tratarTecla(origem, tecla);
}

void TFormProtecao::Entrar()
{
    // A call made while an attempt is still running returns at once. FOcupado is set just before
    // authentication and cleared at the very end.
    if (FOcupado)
        return;
    // A blank or space-only name or password is refused here. It does not count as a failed
    // attempt and does not reach the database.
    if (EditNome->text().trimmed().isEmpty()) {
        Dialogos::atual().caixa(TipoCaixa::Informacao, windowTitle(),
                                QStringLiteral("Informe o nome do usuário."));
        EditNome->setFocus();
        return;
    }
    if (EditSenha->text().trimmed().isEmpty()) {
        Dialogos::atual().caixa(TipoCaixa::Informacao, windowTitle(),
                                QStringLiteral("Informe a senha."));
        EditSenha->setFocus();
        return;
    }
    FOcupado = true;
    BotaoEntrar->setEnabled(false);
    // The wait cursor and the disabled Entrar button are undone after the try block. That happens
    // on success, on failure and on ErroDados alike, since no branch returns early.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const auto usuario = data::AutenticarUsuario(*FLogon, EditNome->text(), EditSenha->text());
        if (usuario) {
            FLogin = QStringLiteral("S");
            FNome = usuario->Nome;
            FMaster = usuario->Master;
            // Both permission fields receive the user's permissions. PassarPortao tests
            // PermissoesUsuario first and zeroes PermissoesAutorizadas before asking for an
            // authorization.
            data::Sessao().PermissoesUsuario = usuario->Permissoes;
            data::Sessao().PermissoesAutorizadas = usuario->Permissoes;
            FFalhas = 0;
            accept();
        } else {
            ++FFalhas;
            FLogin = QStringLiteral("N");
            EditSenha->clear();
            Dialogos::atual().caixa(TipoCaixa::Aviso, windowTitle(),
                                    QStringLiteral("Usuário ou senha incorretos."));
            // Attempts one to three go back to the name field. The fourth gives FFalhas 4, which
            // beeps, reports, sets FEncerrar and rejects the dialog. For example, a third wrong
            // password leaves FFalhas at 3 and the user can retry.
            if (FFalhas < 4) {
                EditNome->setFocus();
                EditNome->selectAll();
            } else {
                QApplication::beep();
                Dialogos::atual().caixa(TipoCaixa::Erro, windowTitle(),
                                        QStringLiteral("Número de tentativas esgotado."));
                FEncerrar = true;
                done(QDialog::Rejected);
            }
        }
    } catch (const data::ErroDados &e) {
        // A database error is shown with its message but is not counted toward the four attempts,
        // and the dialog stays open.
        FLogin = QStringLiteral("N");
        Dialogos::atual().caixa(TipoCaixa::Erro, windowTitle(),
                                QStringLiteral("Erro ao entrar no sistema: ") + e.mensagem());
    }
    QApplication::restoreOverrideCursor();
    BotaoEntrar->setEnabled(true);
    FOcupado = false;
}

void TFormProtecao::Sair()
{
    FLogin = QStringLiteral("N");
    FEncerrar = true;
    done(QDialog::Rejected);
}

void TFormProtecao::closeEvent(QCloseEvent *evento)
{
    // Closing the window by its frame without a successful login also ends the program. After
    // accept, FLogin is "S" and the flag stays false.
    if (FLogin != QLatin1String("S") && result() != QDialog::Accepted)
        FEncerrar = true;
    TelaBase::closeEvent(evento);
}

bool TFormProtecao::Executar(data::TLogon &logon, QWidget *pai)
{
    TFormProtecao tela(&logon, pai);
    const int resultado = Dialogos::atual().exibirModal(tela);
    // Both conditions are checked: only a success in Entrar both accepts the dialog and sets Login
    // to "S". Any other ending leaves the session untouched.
    if (resultado != QDialog::Accepted || tela.Login() != QLatin1String("S"))
        return false;
    data::Sessao().UsuarioLogado = tela.NomeUsuario();
    data::Sessao().UsuarioMaster = tela.MasterUsuario();
    return true;
}

} // namespace acesso
