/*
 * A window that lets a master user back up and restore the database. Each action first calls
 * autorizar, which opens a fresh connection under the current connection decision and requires a
 * master user. FazerBackup asks for a destination through EscolherDestino and calls CopiarBanco.
 * Restaurar works only for an embedded database: it asks for a backup file, asks for confirmation,
 * and calls RestaurarBanco. comecar and terminar bracket each run, disabling the buttons and
 * making the progress bar busy, while gbak's lines reach Andamento through the progress callback.
 */
#include "access/FormBackup.h"

#include "access/CopiaSeguranca.h"
#include "access/Limpeza.h"
#include "app/Campos.h"
#include "app/Utilidades.h"
#include "data/BancoDanificado.h"
#include "data/Conexao.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Senhas.h"
#include "platform/Caminhos.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>

namespace acesso {

namespace {

const QString Titulo = QStringLiteral("Backup do Sistema");
const QString Filtro = QStringLiteral("Cópias de segurança (*.fbk);;Todos os arquivos (*)");

void avisar(const QString &texto)
{
    app::MostrarMensagem(Titulo, texto, QStringLiteral("1"));
}

} // namespace

// The gbak path is resolved once, at construction, and is used by both backup and restore.
TFormBackup::TFormBackup(QWidget *pai)
    : app::TelaBase(pai, QStringLiteral("Backup e Restauração"),
                    QStringLiteral("Cópia de segurança do banco de dados")),
      ProgramaCopia(platform::ProgramaGbak()),
      EscolherDestino([](QWidget *pai, const QString &titulo, const QString &sugestao) {
          return QFileDialog::getSaveFileName(pai, titulo, sugestao, Filtro);
      })
{
    setObjectName(QStringLiteral("TFormBackup"));
    setWindowTitle(QStringLiteral("Mirtelo Backup"));
    definirDica(QStringLiteral("Somente usuário master  ·  Esc sai"));
    resize(620, 460);

    auto *g = new QGridLayout(corpo());
    g->setContentsMargins(24, 18, 24, 18);
    auto *explicacao = new QLabel(
        QStringLiteral("Feche o sistema em todos os computadores antes de começar. A cópia "
                       "guarda todo o banco de dados; a restauração guarda antes o banco atual "
                       "e só o substitui depois de abrir e conferir a cópia restaurada."),
        corpo());
    explicacao->setWordWrap(true);
    g->addWidget(explicacao, 0, 0, 1, 2);
    EditNome = new QLineEdit(corpo());
    EditNome->setMaxLength(15);
    app::ForcarMaiusculas(EditNome);
    EditSenha = new QLineEdit(corpo());
    EditSenha->setEchoMode(QLineEdit::Password);
    app::ForcarMaiusculas(EditSenha);
    g->addWidget(new QLabel(QStringLiteral("Usuário master"), corpo()), 1, 0);
    g->addWidget(EditNome, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Senha"), corpo()), 2, 0);
    g->addWidget(EditSenha, 2, 1);
    Progresso = new QProgressBar(corpo());
    // A range of 0 to 1 at 0 shows an empty idle bar; comecar switches it to busy, and terminar
    // fills it.
    Progresso->setRange(0, 1);
    Progresso->setValue(0);
    Progresso->setTextVisible(false);
    g->addWidget(Progresso, 3, 0, 1, 2);
    Andamento = new QPlainTextEdit(corpo());
    Andamento->setReadOnly(true);
    g->addWidget(Andamento, 4, 0, 1, 2);
    g->setRowStretch(4, 1);
    g->setColumnStretch(1, 1);
    // Enter moves between fields like Tab.
    definirEnterComoTab(true);

    adicionarBotao(QStringLiteral("Sair"), false, true);
    BotaoRestaurar = adicionarBotao(QStringLiteral("Restaurar backup..."));
    BotaoBackup = adicionarBotao(QStringLiteral("Fazer backup..."), true);
    connect(BotaoBackup, &QPushButton::clicked, this, &TFormBackup::FazerBackup);
    connect(BotaoRestaurar, &QPushButton::clicked, this, &TFormBackup::Restaurar);
}

void TFormBackup::anotar(const QString &linha)
{
    Andamento->appendPlainText(linha);
}

void TFormBackup::comecar(const QString &texto)
{
    BotaoBackup->setEnabled(false);
    BotaoRestaurar->setEnabled(false);
    Progresso->setRange(0, 0); // busy: gbak does not say how far it is
    Andamento->clear();
    anotar(texto);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TFormBackup::terminar()
{
    QApplication::restoreOverrideCursor();
    // The bar ends full after a failure as well, because error paths also call terminar.
    Progresso->setRange(0, 1);
    Progresso->setValue(1);
    BotaoBackup->setEnabled(true);
    BotaoRestaurar->setEnabled(true);
}

// permitirIlegivel lets a restore go ahead without a login when the database cannot be opened
// because it is damaged, or when an embedded database file does not exist; there is then nothing
// to authenticate against. A backup passes false, so it always needs a master login.
bool TFormBackup::autorizar(bool permitirIlegivel)
{
    if (EditNome->text().trimmed().isEmpty() || EditSenha->text().trimmed().isEmpty()) {
        avisar(QStringLiteral("Informe o nome e a senha de um usuário master."));
        (EditNome->text().trimmed().isEmpty() ? EditNome : EditSenha)->setFocus();
        return false;
    }
    const data::DecisaoConexao d = data::TLogon::DecisaoAtual();
    data::TLogon logon;
    // An embedded database connects with an empty password, and a server database with the server
    // password.
    if (!logon.ConectarEm(d.StringBanco, d.Embutido ? QString() : data::SenhaServidor())) {
        const QString erro = logon.ErroConexao();
        if (logon.BancoDanificado()) {
            if (permitirIlegivel)
                return true;
            avisar(data::MensagemBancoDanificado(d.StringBanco));
            return false;
        }
        // The missing-file case applies only to an embedded database, whose string is a local
        // path.
        if (permitirIlegivel && d.Embutido && !QFileInfo::exists(d.StringBanco))
            return true;
        avisar(QStringLiteral("Não foi possível abrir o banco de dados. Feche o sistema e "
                              "tente de novo.\r\n") +
               erro);
        return false;
    }
    try {
        const auto u = data::AutenticarUsuario(logon, EditNome->text(), EditSenha->text());
        // Only Master exactly "S" passes; a wrong password and a non-master user get the same
        // message.
        if (u && u->Master == QLatin1String("S"))
            return true;
    } catch (const data::ErroDados &e) {
        avisar(e.mensagem());
        return false;
    }
    // A refused login clears the password and returns focus to the name.
    EditSenha->clear();
    avisar(QStringLiteral("Somente um usuário master pode fazer backup e restauração.\r\n"
                          "Usuário ou senha incorretos, ou o usuário não é master."));
    EditNome->setFocus();
    return false;
}

void TFormBackup::FazerBackup()
{
    if (!autorizar(false))
        return;
    const data::DecisaoConexao d = data::TLogon::DecisaoAtual();
    // The suggested name uses the current time and the user's Documents folder.
    const QString sugestao =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(NomeCopiaSeguranca(d.StringBanco, platform::Relogio::agora()));
    QString destino = EscolherDestino(this, QStringLiteral("Salvar cópia de segurança"), sugestao);
    if (destino.isEmpty())
        return;
    // ".fbk" is added only when there is no suffix: "copia" becomes "copia.fbk", while "copia.bak"
    // is kept as typed.
    if (QFileInfo(destino).suffix().isEmpty())
        destino += QStringLiteral(".fbk");
    comecar(QStringLiteral("Gravando a cópia em ") + QDir::toNativeSeparators(destino));
    try {
        CopiarBanco(d.StringBanco, destino, ProgramaCopia, [this](const QString &l) { anotar(l); });
    } catch (const data::ErroDados &e) {
        // terminar runs before the message, so the cursor and the buttons are back while the error
        // is shown.
        terminar();
        app::MostrarMensagem(QStringLiteral("Erro"), e.mensagem(), QStringLiteral("1"));
        return;
    }
    terminar();
    anotar(QStringLiteral("Concluído."));
    avisar(QStringLiteral("Cópia de segurança gravada em:\r\n") +
           QDir::toNativeSeparators(destino));
}

void TFormBackup::Restaurar()
{
    const data::DecisaoConexao d = data::TLogon::DecisaoAtual();
    // Server databases are refused here, before any credentials are checked.
    if (!d.Embutido) {
        avisar(QStringLiteral("Este computador usa o banco de dados do servidor. A restauração "
                              "é feita no computador servidor, com o servidor do banco de "
                              "dados parado."));
        return;
    }
    if (!autorizar(true))
        return;
    const QString copia = platform::Dialogos::atual().abrirArquivo(
        this, QStringLiteral("Escolher cópia de segurança"), Filtro);
    if (copia.isEmpty())
        return;
    // The restore goes on only when the answer is "S".
    if (app::MostrarMensagem(QStringLiteral("Restaurar"),
                             QStringLiteral("O banco de dados atual será substituído pela cópia ") +
                                 QDir::toNativeSeparators(copia) +
                                 QStringLiteral(".\r\nO banco atual será guardado antes. "
                                                "Continuar?"),
                             QStringLiteral("2")) != QLatin1String("S"))
        return;
    comecar(QStringLiteral("Restaurando ") + QDir::toNativeSeparators(copia));
    ResultadoRestauracao r;
    try {
        // Copies of the replaced database are kept in a backup folder under PastaEstoque.
        r = RestaurarBanco(copia, d.StringBanco,
                           platform::caminho(platform::Arquivo::PastaEstoque) +
                               QStringLiteral("/backup"),
                           EditNome->text(), EditSenha->text(), ProgramaCopia,
                           [this](const QString &l) { anotar(l); });
    } catch (const data::ErroDados &e) {
        terminar();
        app::MostrarMensagem(QStringLiteral("Erro"), e.mensagem(), QStringLiteral("1"));
        return;
    }
    terminar();
    anotar(QStringLiteral("Concluído."));
    QString texto = QStringLiteral("Banco de dados restaurado com sucesso.");
    // CopiaAnterior is empty when no current database existed to keep, and then no path is shown.
    if (!r.CopiaAnterior.isEmpty())
        texto += QStringLiteral("\r\nO banco anterior foi guardado em:\r\n") +
                 QDir::toNativeSeparators(r.CopiaAnterior);
    avisar(texto);
}

} // namespace acesso
