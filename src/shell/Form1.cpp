/*
 * Builds and runs the program's main window. The constructor only lays out widgets: the ribbon,
 * the central image with a hidden date warning over it, the hidden alerts panel and two status-bar
 * labels. Criar must then run to create or connect the database, upgrade it, load the theme and
 * run the login. Only a successful Criar installs the application-wide key filter and sets
 * FCriada, which the exit log, the user switch and Ctrl+L all depend on. Commands and alert lines
 * pass a gate and then executarTela, which counts open screens so a user switch can wait for the
 * last one to close.
 */
#include "shell/Form1.h"

#include "access/FormProtecao.h"
#include "access/Portoes.h"
#include "app/Calendario.h"
#include "platform/Teclado.h"
#include "shell/Comandos.h"
#include "shell/PainelAlertas.h"
#include "shell/Ribbon.h"
#include "stock/Alertas.h"

#include "app/Cores.h"
#include "app/FormErro.h"
#include "app/FormPrimeiroUso.h"
#include "app/ImagemCentral.h"
#include "app/Tema.h"
#include "app/Utilidades.h"
#include "data/Empresa.h"
#include "data/ErroDados.h"
#include "data/Esquema.h"
#include "data/Logon.h"
#include "data/Senhas.h"
#include "data/Sessao.h"
#include "data/TotaisMensais.h"
#include "platform/Calculadora.h"
#include "platform/Caminhos.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

// These lines are joined with newlines into the warning text that Criar shows when today's date,
// written in the short format, fails the shape check.
static const char *const TextoAvisoData[] = {
    "O formato da data em seu computador",
    "precisa ser corrigido.",
    "O formato correto é DD/MM/AA, ",
    "os passos para resolver esse problema ",
    "são os seguintes:",
    "Iniciar , Configurações , Painel de Controle",
    "selecionar \"opções regionais e de idioma\"",
    "selecionar pesonalizado.. Data.. e selecionar",
    "o formato DD/MM/AA.",
};

// The program's short date format; every date turned into text by default uses it.
static const QString FormatoDataCurta = QStringLiteral("dd/MM/yy");

// No database work happens here: FLogon stays null until Criar, so ExecutarComando,
// AtualizarAlertas and AbrirProdutoDoAlerta return early before it.
TForm1::TForm1()
{
    setWindowTitle(QStringLiteral(":: Controle de Gravelo 26 V1"));
    setObjectName(QStringLiteral("TForm1"));

    auto *central = new QWidget(this);
    auto *l = new QVBoxLayout(central);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // The ribbon gets the command table, a test for whether a command's screen has an opener (an
    // empty AbrirTela converts to false), and the callback that runs a command.
    FRibbon = new TRibbon(
        TabelaComandos(),
        [](const ComandoRibbon &c) { return static_cast<bool>(AbridorDe(c.Tela)); },
        [this](const ComandoRibbon &c) { ExecutarComando(c); }, central);
    l->addWidget(FRibbon);
    auto *area = new QHBoxLayout;
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    FImagem = new app::TImagemCentral(central);
    area->addWidget(FImagem, 1);
    FPainelAlertas = new TPainelAlertas(central);
    FPainelAlertas->hide();
    area->addWidget(FPainelAlertas);
    l->addLayout(area, 1);
    connect(FPainelAlertas, &TPainelAlertas::abrirProduto, this, &TForm1::AbrirProdutoDoAlerta);
    // A refresh from the panel passes true, so the panel stays shown and takes focus even when the
    // list comes back empty.
    connect(FPainelAlertas, &TPainelAlertas::atualizar, this, [this] { AtualizarAlertas(true); });
    // The warning is a child of the central image, placed at a fixed spot over it; Criar decides
    // whether it shows.
    FAviso = new QPlainTextEdit(FImagem);
    FAviso->setReadOnly(true);
    FAviso->setGeometry(20, 20, 380, 190);
    QStringList aviso;
    for (const char *linha : TextoAvisoData)
        aviso << QString::fromUtf8(linha);
    FAviso->setPlainText(aviso.join(QLatin1Char('\n')));
    FAviso->hide();
    setCentralWidget(central);

    FPainelTeclado = new QLabel(this);
    FPainelTeclado->setMinimumWidth(160);
    FPainelOperador = new QLabel(this);
    statusBar()->addWidget(FPainelTeclado);
    statusBar()->addWidget(FPainelOperador, 1);
    atualizarPainelTeclado();
}

TForm1::~TForm1()
{
    // Undoes the filter that a successful Criar installs, so the application stops routing events
    // to a window being destroyed.
    qApp->removeEventFilter(this);
}

// Checks only the shape after trimming: length 8 with slashes at positions 2 and 5. "25/12/24"
// passes, while "25/12/2024" (10 chars) and "25-12-24" fail. Digits are not checked.
bool TForm1::FormatoDataCurtaValido(const QString &dataFormatada)
{
    const QString t = dataFormatada.trimmed();
    return t.size() == 8 && t.at(2) == QLatin1Char('/') && t.at(5) == QLatin1Char('/');
}

// For company "Loja" and user "ANA" this gives "|  Loja   |   Operador: ANA   | ".
QString TForm1::TextoPainelOperador()
{
    const data::TSessao &s = data::Sessao();
    return QStringLiteral("|") + QStringLiteral("  ") + s.DadosEmpresa.Nome + QStringLiteral("  ") +
           QStringLiteral(" | ") + QStringLiteral("  Operador: ") + s.UsuarioLogado +
           QStringLiteral("  ") + QStringLiteral(" | ");
}

// Returns true with no dialog when the database is not embedded or the file already exists. It
// returns false only when the first-use dialog is not accepted, and Criar then ends the program.
bool TForm1::prepararBancoLocal()
{
    // Only a workstation on its own database file creates it; a server's file is the server's.
    const QString caminho = platform::caminho(platform::Arquivo::BancoDados);
    if (!data::TLogon::DecisaoAtual().Embutido || QFileInfo::exists(caminho))
        return true;
    app::TFormPrimeiroUso primeiro(this);
    if (platform::Dialogos::atual().exibirModal(primeiro) != QDialog::Accepted)
        return false;
    const data::DadosIniciais dados = primeiro.dados();
    data::CriarBancoInicial(caminho, dados);
    // The master user just chose this password: he starts logged in.
    data::TSessao &s = data::Sessao();
    s.UsuarioLogado = data::NormalizarNomeUsuario(dados.Usuario);
    s.UsuarioMaster = QStringLiteral("S");
    // 127 has the seven low bits set, so the new master starts with all of them in both masks.
    s.PermissoesUsuario = s.PermissoesAutorizadas = 127;
    return true;
}

// The monthly totals of a database of an older version are made on its first open, with a
// progress bar: on a large ledger that takes a while, and the ledger waits for it.
static void prepararTotaisMensais(data::TLogon &logon, QWidget *pai)
{
    // The dialog is created on the first progress call, so no dialog appears if no call comes. The
    // unique_ptr closes it when the function returns.
    std::unique_ptr<QProgressDialog> progresso;
    data::PrepararTotaisMensais(logon, [&](int feito, int total) {
        if (!progresso) {
            progresso = std::make_unique<QProgressDialog>(
                QStringLiteral("Preparando os totais mensais..."), QString(), 0, total, pai);
            progresso->setWindowTitle(QStringLiteral("Mirtelo"));
            progresso->setWindowModality(Qt::ApplicationModal);
            progresso->setMinimumDuration(0);
            progresso->setCancelButton(nullptr);
        }
        // Each call brings its own total, so the maximum is set again to follow it.
        progresso->setMaximum(total);
        progresso->setValue(feito);
    });
}

// These steps run in order, and each one needs the connection made just before them. Any exception
// stops the rest. EncerrarProcesso ends quietly, while other errors are shown in a box, and both
// return false.
bool TForm1::Criar()
{
    try {
        FRibbon->setCurrentIndex(0);
        if (!prepararBancoLocal())
            return false;
        FLogon = std::make_unique<data::TLogon>();
        FLogon->Conectar(&app::TFormErro::PerguntarConexaoLocal);
        data::ExcluirProdutosSemCodigo(*FLogon);
        data::AtualizarEsquema(*FLogon);
        prepararTotaisMensais(*FLogon, this);
        data::MigrarSenhasTextoClaro(*FLogon);
        FImagem->definirImagem(app::CarregarImagemCentral());
        FAviso->setVisible(
            !FormatoDataCurtaValido(platform::Relogio::hoje().toString(FormatoDataCurta)));
        app::CarregarTema(*FLogon);
        aplicarTema();
        // An empty user here means the first start did not log anyone in. A login set through
        // definirLogin replaces the protection form.
        if (data::Sessao().UsuarioLogado.isEmpty()) {
            if (FLogin)
                FLogin(*this);
            else
                acesso::TFormProtecao::Executar(*FLogon, this);
        } else {
            // Logged in by the first start: the login screen would have read the company.
            data::CarregarDadosEmpresa(*FLogon);
        }
        // An abandoned login leaves the user empty. A name made only of spaces counts as empty
        // too.
        if (data::Sessao().UsuarioLogado.trimmed().isEmpty())
            return false;
    } catch (const data::EncerrarProcesso &) {
        return false;
    } catch (const std::exception &e) {
        // A data error shows its own message. Any other exception shows its what() text, decoded
        // as local 8-bit.
        const auto *erro = dynamic_cast<const data::ErroDados *>(&e);
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, QStringLiteral("Erro"),
                                          erro ? erro->mensagem()
                                               : QString::fromLocal8Bit(e.what()));
        return false;
    }
    // Installed only now, so keys pressed before a successful creation trigger no shortcuts.
    qApp->installEventFilter(this);
    FCriada = true;
    aplicarAcessosRibbon();
    // Passing false shows the panel only when there are alerts.
    AtualizarAlertas(false);
    return true;
}

void TForm1::showEvent(QShowEvent *evento)
{
    // If the window is shown without a logged-in user, it closes instead of appearing.
    if (data::Sessao().UsuarioLogado.trimmed().isEmpty()) {
        close();
        return;
    }
    FPainelOperador->setText(TextoPainelOperador());
    QMainWindow::showEvent(evento);
}

void TForm1::closeEvent(QCloseEvent *evento)
{
    // The exit is logged once: clearing FCriada stops a second close from logging again.
    // executarTroca also clears it before closing, so an abandoned switch writes no exit entry.
    if (FCriada && FLogon) {
        try {
            FLogon->RegistrarLog(QStringLiteral("Saiu do sistema nessa data e hora"), true);
        } catch (const data::ErroDados &e) {
            platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, QStringLiteral("Erro"),
                                              e.mensagem());
        }
        FCriada = false;
    }
    // The close is always accepted, even when the log write fails.
    evento->accept();
}

void TForm1::atualizarPainelTeclado()
{
    // A lock whose state cannot be read counts as off. With Caps on, Num off and insert mode, the
    // label reads "CAPS  INS".
    const platform::EstadoTravas travas = platform::LerTravas();
    QStringList partes;
    if (travas.Caps.value_or(false))
        partes << QStringLiteral("CAPS");
    if (travas.Num.value_or(false))
        partes << QStringLiteral("NUM");
    if (travas.Scroll.value_or(false))
        partes << QStringLiteral("SCRL");
    partes << (FInsercao ? QStringLiteral("INS") : QStringLiteral("OVR"));
    FPainelTeclado->setText(partes.join(QStringLiteral("  ")));
}

void TForm1::aplicarTema()
{
    const QColor fundo = app::CorQt(data::Sessao().CorFundo);
    // The selector uses the object name set in the constructor, so only this window takes the
    // background.
    setStyleSheet(QStringLiteral("#TForm1 { background: %1; }").arg(fundo.name()));
    // Without auto-fill the widget would not paint the Window colour set on its palette.
    FImagem->setAutoFillBackground(true);
    QPalette paleta = FImagem->palette();
    paleta.setColor(QPalette::Window, fundo);
    FImagem->setPalette(paleta);
    aplicarDestaqueMenu();
}

void TForm1::aplicarDestaqueMenu()
{
    FRibbon->aplicarDestaque(app::CorDestaqueMenu(app::IndiceDestaqueMenu(data::Sessao().CorMenu)));
}

void TForm1::definirImagemCentral(const QPixmap &imagem)
{
    FImagem->definirImagem(imagem);
}

void TForm1::ExecutarComando(const ComandoRibbon &comando)
{
    // A command with no opener, or one run before Criar, does nothing. An empty Recusa falls back
    // to the usual refusal text.
    const AbrirTela abrir = AbridorDe(comando.Tela);
    if (!abrir || !FLogon)
        return;
    try {
        const QString recusa =
            comando.Recusa.isEmpty() ? QStringLiteral("Acesso não autorizado") : comando.Recusa;
        if (acesso::PassarPortao(*FLogon, comando.Portao, comando.Bit, recusa))
            executarTela([&] { abrir(*this); });
    } catch (const std::exception &e) {
        const auto *erro = dynamic_cast<const data::ErroDados *>(&e);
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, QStringLiteral("Erro"),
                                          erro ? erro->mensagem()
                                               : QString::fromLocal8Bit(e.what()));
    }
}

// The counter also drops when an exception escapes, and the exception is rethrown to the caller. A
// pending switch runs only when the outermost screen returns. With two nested screens open, the
// inner one returning leaves 1, and only the outer one brings it to 0.
void TForm1::executarTela(const std::function<void()> &abrir)
{
    ++FTelasAbertas;
    try {
        abrir();
    } catch (...) {
        --FTelasAbertas;
        throw;
    }
    --FTelasAbertas;
    if (FTelasAbertas == 0 && FTrocaPendente) {
        FTrocaPendente = false;
        executarTroca();
    }
}

void TForm1::AtualizarAlertas(bool mostrar)
{
    // A failure below leaves the panel and the ribbon count as they were.
    if (!FLogon)
        return;
    std::vector<estoque::AlertaProduto> alertas;
    const QDate hoje = platform::Relogio::hoje();
    int dias = data::DiasValidadePadrao;
    try {
        dias = estoque::DiasAvisoValidade(*FLogon);
        alertas = estoque::CalcularAlertas(*FLogon, hoje, dias);
    } catch (const data::ErroDados &e) {
        // The alerts are advice: a failure is told and the program goes on.
        platform::Dialogos::atual().caixa(
            platform::TipoCaixa::Aviso, QStringLiteral("Alertas"),
            QStringLiteral("Não foi possível calcular os alertas.\n") + e.mensagem());
        return;
    }
    FPainelAlertas->definir(alertas, hoje, dias);
    // If no button matches that tab and caption, only the count text is skipped.
    if (QToolButton *b = FRibbon->botao(QStringLiteral("Principal"), QStringLiteral("Alertas")))
        b->setText(QStringLiteral("Alertas (%1)").arg(alertas.size()));
    // The panel is never hidden here; only executarTroca hides it.
    if (mostrar || !alertas.empty())
        FPainelAlertas->show();
    if (mostrar)
        FPainelAlertas->lista()->setFocus();
}

void TForm1::AbrirProdutoDoAlerta(const QString &codigo)
{
    // An alert line with no code is ignored. The product screen is gated by bit 1.
    if (!FLogon || codigo.isEmpty())
        return;
    try {
        if (acesso::PassarPortao(*FLogon, acesso::Portao::Bit, 1))
            executarTela([&] { AbrirProduto(*this, codigo); });
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, QStringLiteral("Erro"),
                                          e.mensagem());
    }
}

void TForm1::aplicarAcessosRibbon()
{
    const int mascara = data::Sessao().PermissoesUsuario;
    for (const ComandoRibbon &c : TabelaComandos()) {
        QToolButton *b = FRibbon->botao(c.Aba, c.Legenda);
        if (!b)
            continue;
        // For example, with mask 5 a command with Bit 4 stays normal, while one with Bit 2 is
        // greyed and gets the tooltip. Any gate other than Livre or Bit is always marked. Buttons
        // stay enabled, because the gate asks again when the command runs.
        const bool livre = c.Portao == acesso::Portao::Livre ||
                           (c.Portao == acesso::Portao::Bit && (mascara & c.Bit) != 0);
        b->setProperty("requerAutorizacao", !livre);
        b->setToolTip(livre ? QString()
                            : QStringLiteral("Pede a autorização de um usuário com acesso"));
        b->setStyleSheet(livre ? QString() : QStringLiteral("QToolButton { color: #9aa0a6; }"));
    }
}

void TForm1::TrocarUsuario()
{
    // Ignored before creation and while a switch is already pending, so repeated Ctrl+L presses do
    // not stack.
    if (!FCriada || !FLogon || FTrocaPendente)
        return;
    // The open screens close from the innermost out; one that keeps typed data stops it all.
    for (QWidget *w = QApplication::activeModalWidget(); w;) {
        auto *tela = qobject_cast<QDialog *>(w);
        if (!tela)
            return;
        tela->reject();
        if (tela->isVisible())
            return;
        QWidget *proxima = QApplication::activeModalWidget();
        if (proxima == w)
            return;
        w = proxima;
    }
    // Rejected dialogs leave their exec loops only after control returns to the event loop. Their
    // executarTela calls are still counted, so the switch waits for them.
    if (FTelasAbertas > 0)
        FTrocaPendente = true; // their event loops end first; executarTela finishes the switch
    else
        executarTroca();
}

// The session is emptied, with permissions at 0 and the panel hidden, before the login runs. A
// failed or abandoned login therefore leaves nothing of the previous user.
void TForm1::executarTroca()
{
    data::TSessao &s = data::Sessao();
    const QString anterior = s.UsuarioLogado;
    try {
        FLogon->RegistrarLog(QStringLiteral("Trocou de usuario: saiu ") + anterior);
        s.UsuarioLogado.clear();
        s.UsuarioMaster = QStringLiteral("N");
        s.PermissoesUsuario = s.PermissoesAutorizadas = 0;
        FPainelOperador->setText(TextoPainelOperador());
        FPainelAlertas->hide();
        if (FLogin)
            FLogin(*this);
        else
            acesso::TFormProtecao::Executar(*FLogon, this);
    } catch (const data::EncerrarProcesso &) {
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, QStringLiteral("Erro"),
                                          e.mensagem());
    }
    // EncerrarProcesso from the login is swallowed above and ends up here, as an empty user.
    if (s.UsuarioLogado.trimmed().isEmpty()) {
        // Nobody logged in: the program ends as it does when the first login is abandoned.
        FCriada = false;
        close();
        return;
    }
    // A failure to log the entry is only shown; the new user stays logged in.
    try {
        FLogon->RegistrarLog(QStringLiteral("Trocou de usuario: entrou ") + s.UsuarioLogado +
                             QStringLiteral(" (antes ") + anterior + QLatin1Char(')'));
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, QStringLiteral("Erro"),
                                          e.mensagem());
    }
    FPainelOperador->setText(TextoPainelOperador());
    aplicarAcessosRibbon();
    AtualizarAlertas(false);
}

void TForm1::abrirCalculadora()
{
    // Without one the key would do nothing: say what the system looks for.
    if (!platform::abrirCalculadora())
        app::MostrarMensagem(QStringLiteral("Calculadora"), platform::AvisoSemCalculadora(),
                             QStringLiteral("1"));
}

void TForm1::abrirCalendario()
{
    app::TFormCalender::Abrir(this);
}

// The filter receives events for every object in the application.
bool TForm1::eventFilter(QObject *objeto, QEvent *evento)
{
    // Watches every key of the program and lets it pass on.
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType()) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // An unhandled key travels up the parent chain; act on it once.
        // Ctrl+L is taken where the key lands first, the focused field.
        if (tecla->key() == Qt::Key_L && (tecla->modifiers() & Qt::ControlModifier) && FCriada &&
            !tecla->isAutoRepeat() && objeto == QApplication::focusWidget())
            // Posted: the screens it closes are still handling this key.
            QMetaObject::invokeMethod(this, &TForm1::TrocarUsuario, Qt::QueuedConnection);
        // The same event pointer with the same timestamp means the key is being passed up to a
        // parent, so it is handled once. A later key that reuses the address gets a new timestamp.
        const bool novo = tecla != FUltimaTecla || tecla->timestamp() != FUltimoInstante;
        FUltimaTecla = tecla;
        FUltimoInstante = tecla->timestamp();
        if (novo && !tecla->isAutoRepeat()) {
            if (tecla->key() == Qt::Key_F2)
                QMetaObject::invokeMethod(this, &TForm1::abrirCalculadora, Qt::QueuedConnection);
            else if (tecla->key() == Qt::Key_F3)
                // Posted, so the key finishes its way before the calendar's own loop starts.
                QMetaObject::invokeMethod(this, &TForm1::abrirCalendario, Qt::QueuedConnection);
            else if (tecla->key() == Qt::Key_Insert)
                FInsercao = !FInsercao;
            // Refreshed on every new, non-repeated key, so Caps, Num and Scroll changes also show
            // up.
            atualizarPainelTeclado();
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

} // namespace shell
