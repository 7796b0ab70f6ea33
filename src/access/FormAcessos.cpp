/*
 * A dialog that asks for a user's name and password, checks them with data::AutenticarUsuario
 * through the given TLogon, and records the outcome in the shared data::Sessao. On a match it
 * stores that user's master flag and permission bits; otherwise it stores "N" and 0. The
 * constructor clears those values, Autorizar sets them only on a match, and negar, Cancelar and
 * closeEvent reset them. A dialog closed without a match therefore leaves nothing granted.
 * FAutenticando blocks re-entry, cancel and close while a check is running.
 */
#include "access/FormAcessos.h"

#include "app/Campos.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Senhas.h"
#include "data/Sessao.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace acesso {

TFormAcessos::TFormAcessos(data::TLogon *logon, QWidget *pai)
    : app::TelaBase(
          pai, QStringLiteral("Autorização necessária"),
          QStringLiteral("Confirme as credenciais de um usuário autorizado para continuar.")),
      FLogon(logon)
{
    // Checked first, so a missing connection fails before any widget is built.
    data::TLogon::Exigir(FLogon);
    setObjectName(QStringLiteral("TFormAcessos"));
    setWindowTitle(QStringLiteral("Autorização de acesso"));
    // No close button; leaving goes through Cancel or Esc.
    definirFecharVisivel(false);
    definirDica(QStringLiteral("Enter avança  ·  Esc cancela"));
    setMinimumSize(500, 300);
    resize(540, 420);

    auto *l = new QVBoxLayout(corpo());
    l->setContentsMargins(24, 18, 24, 18);
    auto *titulo = new QLabel(QStringLiteral("Identifique o responsável"), corpo());
    titulo->setStyleSheet(
        QStringLiteral("font-weight: 600; font-size: 11pt; color: rgb(43,46,52);"));
    auto *ajuda = new QLabel(
        QStringLiteral("A permissão será verificada diretamente no cadastro de usuários."),
        corpo());
    ajuda->setStyleSheet(QStringLiteral("color: rgb(94,98,107);"));
    ajuda->setWordWrap(true);
    LinhaSessao = new QLabel(corpo());
    l->addWidget(titulo);
    l->addWidget(ajuda);
    l->addWidget(LinhaSessao);
    l->addSpacing(6);
    l->addWidget(new QLabel(QStringLiteral("Nome do usuário"), corpo()));
    EditNome = new QLineEdit(corpo());
    EditNome->setMaxLength(40);
    app::ForcarMaiusculas(EditNome);
    l->addWidget(EditNome);
    l->addWidget(new QLabel(QStringLiteral("Senha"), corpo()));
    EditSenha = new QLineEdit(corpo());
    EditSenha->setMaxLength(40);
    app::ForcarMaiusculas(EditSenha);
    l->addWidget(EditSenha);
    CheckMostrar = new QCheckBox(QStringLiteral("Mostrar senha"), corpo());
    l->addWidget(CheckMostrar);
    LinhaValidacao = new QLabel(corpo());
    LinhaValidacao->setObjectName(QStringLiteral("validacao"));
    LinhaValidacao->setStyleSheet(
        QStringLiteral("#validacao { color: rgb(183,28,28); font-weight: 600; }"));
    LinhaValidacao->setWordWrap(true);
    l->addWidget(LinhaValidacao);
    l->addStretch(1);

    BotaoCancelar = adicionarBotao(QStringLiteral("Cancelar"));
    BotaoAutorizar = adicionarBotao(QStringLiteral("Autorizar"), true);
    connect(BotaoAutorizar, &QPushButton::clicked, this, &TFormAcessos::Autorizar);
    connect(BotaoCancelar, &QPushButton::clicked, this, &TFormAcessos::Cancelar);
    // After the echo mode changes, focus returns to the password with the cursor at the end, so
    // typing continues where it stopped.
    connect(CheckMostrar, &QCheckBox::toggled, this, [this](bool mostrar) {
        EditSenha->setEchoMode(mostrar ? QLineEdit::Normal : QLineEdit::Password);
        EditSenha->setFocus();
        EditSenha->end(false);
    });

    // Every use starts from nothing authorized.
    data::Sessao().UsuarioMaster = QStringLiteral("N");
    // The permissions are cleared together with the master flag above, so grants from an earlier
    // use of the dialog never carry over.
    data::Sessao().PermissoesAutorizadas = 0;
    EditSenha->setEchoMode(QLineEdit::Password);
    const QString atual = data::Sessao().UsuarioLogado.trimmed();
    // Shows who is logged in, which may differ from the user who authorizes.
    LinhaSessao->setText(atual.isEmpty() ? QStringLiteral("Sessão atual não identificada")
                                         : QStringLiteral("Sessão atual: ") + atual);
    LinhaValidacao->hide();
}

// Centers on the parent's top-level window: a 540x420 dialog over an 800x600 window at (0,0) moves
// to (129,89), because QRect::center rounds down.
void TFormAcessos::showEvent(QShowEvent *evento)
{
    TelaBase::showEvent(evento);
    if (QWidget *principal = parentWidget() ? parentWidget()->window() : nullptr)
        move(principal->geometry().center() - QPoint(width() / 2, height() / 2));
    EditNome->setFocus();
}

// Enter in the name field moves to the password, and Enter in the password runs Autorizar; any
// other key goes to TelaBase.
bool TFormAcessos::tratarTecla(QWidget *origem, QKeyEvent *tecla)
{
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (enter && origem == EditNome) {
        EditSenha->setFocus();
        return true;
    }
    if (enter && origem == EditSenha) {
        Autorizar();
        return true;
    }
    return TelaBase::tratarTecla(origem, tecla);
}

void TFormAcessos::validacao(const QString &texto)
{
    LinhaValidacao->setText(texto);
    LinhaValidacao->show();
}

void TFormAcessos::negar()
{
    FMasterAutorizador = QStringLiteral("N");
    data::Sessao().PermissoesAutorizadas = 0;
}

void TFormAcessos::Autorizar()
{
    // Reset even before the re-entry guard, so every new attempt starts as non-master.
    data::Sessao().UsuarioMaster = QStringLiteral("N");
    if (FAutenticando)
        return;
    LinhaValidacao->hide();
    // The empty checks use trimmed text, but the raw field text is what goes to AutenticarUsuario.
    if (EditNome->text().trimmed().isEmpty()) {
        validacao(QStringLiteral("Informe o nome do usuário."));
        EditNome->setFocus();
        return;
    }
    if (EditSenha->text().trimmed().isEmpty()) {
        validacao(QStringLiteral("Informe a senha."));
        EditSenha->setFocus();
        return;
    }
    // While the check runs, both buttons are off and podeFechar refuses closing.
    FAutenticando = true;
    BotaoAutorizar->setEnabled(false);
    BotaoCancelar->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const auto usuario = data::AutenticarUsuario(*FLogon, EditNome->text(), EditSenha->text());
        if (usuario) {
            // The stored master flag is trimmed and uppercased before it reaches the session.
            FMasterAutorizador = usuario->Master.trimmed().toUpper();
            data::Sessao().PermissoesAutorizadas = usuario->Permissoes;
            data::Sessao().UsuarioMaster = FMasterAutorizador;
            FAutorizado = true;
            accept();
        } else {
            negar();
            validacao(QStringLiteral(
                "Usuário ou senha incorretos. Verifique os dados e tente novamente."));
            // After a wrong name or password the password field is cleared and focused for a new
            // try.
            EditSenha->clear();
            EditSenha->setFocus();
        }
    } catch (const data::ErroDados &e) {
        negar();
        validacao(QStringLiteral("Não foi possível validar o acesso.\r\n") + e.mensagem());
        EditSenha->selectAll();
        EditSenha->setFocus();
    }
    // The cursor, the buttons and the flag are restored after a match, a refusal and an ErroDados
    // alike.
    QApplication::restoreOverrideCursor();
    BotaoAutorizar->setEnabled(true);
    BotaoCancelar->setEnabled(true);
    FAutenticando = false;
}

bool TFormAcessos::podeFechar()
{
    return !FAutenticando;
}

void TFormAcessos::Cancelar()
{
    if (FAutenticando)
        return;
    // Ignored while a check runs; otherwise grants are cleared and the dialog ends as rejected.
    FAutorizado = false;
    negar();
    done(QDialog::Rejected);
}

void TFormAcessos::closeEvent(QCloseEvent *evento)
{
    // Closing without a successful match clears the grants again, whatever path led here.
    if (!FAutorizado)
        negar();
    TelaBase::closeEvent(evento);
}

} // namespace acesso
