/*
 * Lets a workstation be set as server or terminal and saves that choice with the server's IPv4
 * address. The constructor builds the form, reads the settings file (address on the first line,
 * "1" on the second for server) and shows that mode. Toggling the server button runs aoTrocarModo,
 * which swaps the address between the loopback and the remembered terminal address and then calls
 * aplicarModo to refresh the enabled state and help texts. Salvar validates through
 * data::ValidarConfiguracaoRede, writes the file with data::GravarSetupRede and sets FEncerrar
 * before accepting.
 */
#include "app/FormSetupRede.h"

#include "data/Conexao.h"
#include "data/ErroDados.h"
#include "platform/Caminhos.h"
#include "platform/Dialogos.h"

#include <QButtonGroup>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace app {

namespace {
// Loopback address shown in server mode; comparisons against it ignore case.
const QString Local = QStringLiteral("127.0.0.1");
}

TFormSetupRede::TFormSetupRede(QWidget *pai) : TelaBase(pai, QStringLiteral("CONFIGURACAO DE REDE"))
{
    setObjectName(QStringLiteral("TFormSetupRede"));
    setWindowTitle(QStringLiteral("Configuração de rede"));
    definirFecharVisivel(false);
    resize(520, 470);

    auto *l = new QVBoxLayout(corpo());
    l->setContentsMargins(24, 16, 24, 16);
    auto *intro =
        new QLabel(QStringLiteral("Escolha como este computador será usado. Em um terminal, "
                                  "informe o endereço do computador servidor."),
                   corpo());
    intro->setWordWrap(true);
    l->addWidget(intro);

    auto *grupo = new QGroupBox(QStringLiteral("Este computador é:"), corpo());
    auto *gl = new QHBoxLayout(grupo);
    FTerminal = new QRadioButton(QStringLiteral("Terminal"), grupo);
    FServidor = new QRadioButton(QStringLiteral("Servidor"), grupo);
    gl->addWidget(FTerminal);
    gl->addWidget(FServidor);
    l->addWidget(grupo);

    l->addWidget(new QLabel(QStringLiteral("IPv4 do computador servidor"), corpo()));
    FEndereco = new QLineEdit(corpo());
    // Fifteen characters fit the longest dotted IPv4 text, such as 255.255.255.255.
    FEndereco->setMaxLength(15);
    // Only digits and dots can be typed; anything else is dropped.
    FEndereco->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9.]{0,15}")), FEndereco));
    l->addWidget(FEndereco);
    FDicaEndereco = new QLabel(corpo());
    l->addWidget(FDicaEndereco);

    auto *info = new QFrame(corpo());
    info->setObjectName(QStringLiteral("info"));
    info->setStyleSheet(QStringLiteral("#info { background: white; border-radius: 8px; }"));
    auto *il = new QVBoxLayout(info);
    FInfoTitulo = new QLabel(info);
    FInfoTitulo->setStyleSheet(QStringLiteral("font-weight: 600;"));
    FInfoTexto = new QLabel(info);
    FInfoTexto->setWordWrap(true);
    il->addWidget(FInfoTitulo);
    il->addWidget(FInfoTexto);
    l->addWidget(info);
    l->addStretch(1);

    adicionarBotao(QStringLiteral("VOLTAR"), false, true);
    FSalvar = adicionarBotao(QStringLiteral("SALVAR CONFIGURAÇÃO"), true);
    connect(FSalvar, &QPushButton::clicked, this, &TFormSetupRede::Salvar);

    // Mode and address come from the settings file; without it this is the server.
    bool servidor = true;
    // A missing file silently keeps server mode; a file that exists but cannot be opened brings a
    // warning and also falls back to server, with FEnderecoTerminal left empty.
    QFile arquivo(platform::caminho(platform::Arquivo::SetupRede));
    if (arquivo.exists()) {
        if (arquivo.open(QIODevice::ReadOnly | QIODevice::Text)) {
            const QStringList linhas =
                QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));
            FEnderecoTerminal = linhas.value(0).trimmed();
            servidor = linhas.size() >= 2 && linhas.at(1).trimmed() == QLatin1String("1");
        } else {
            platform::Dialogos::atual().caixa(
                platform::TipoCaixa::Aviso, windowTitle(),
                QStringLiteral("Não foi possível ler a configuração de rede.\r\n\r\n") +
                    arquivo.errorString() +
                    QStringLiteral("\r\n\r\nA configuração padrão de servidor será exibida."));
        }
    }
    // The initial state is set before the toggled signal is connected, so it does not run
    // aoTrocarModo and overwrite the address read from the file.
    FServidor->setChecked(servidor);
    FTerminal->setChecked(!servidor);
    // In server mode the address from the file stays in FEnderecoTerminal, so switching to
    // terminal brings it back.
    FEndereco->setText(servidor ? Local : FEnderecoTerminal);
    aplicarModo();
    connect(FServidor, &QRadioButton::toggled, this, &TFormSetupRede::aoTrocarModo);
}

bool TFormSetupRede::modoServidor() const
{
    return FServidor->isChecked();
}

// Checking one button unchecks the other, because both are auto-exclusive radio buttons in the
// same group box; if the state changes, toggled runs aoTrocarModo.
void TFormSetupRede::definirModo(bool servidor)
{
    (servidor ? FServidor : FTerminal)->setChecked(true);
}

void TFormSetupRede::aoTrocarModo(bool servidor)
{
    // Before switching to server, the typed address is kept in FEnderecoTerminal unless it already
    // is the loopback, so switching back restores it.
    if (servidor) {
        if (FEndereco->text().trimmed().compare(Local, Qt::CaseInsensitive) != 0)
            FEnderecoTerminal = FEndereco->text().trimmed();
        FEndereco->setText(Local);
    } else if (FEndereco->text().compare(Local, Qt::CaseInsensitive) == 0) {
        FEndereco->setText(FEnderecoTerminal);
    }
    aplicarModo();
    // The visibility check keeps focus from moving while the dialog is hidden, for example when
    // definirModo runs before it is shown; showEvent sets focus then.
    if (FEndereco->isEnabled() && isVisible()) {
        FEndereco->setFocus();
        FEndereco->selectAll();
    }
}

void TFormSetupRede::aplicarModo()
{
    const bool servidor = modoServidor();
    FEndereco->setEnabled(!servidor);
    FEndereco->setStyleSheet(servidor ? QStringLiteral("background: palette(button);")
                                      : QStringLiteral("background: palette(base);"));
    if (servidor) {
        FInfoTitulo->setText(QStringLiteral("Computador servidor"));
        FInfoTexto->setText(QStringLiteral(
            "O endereço local será usado automaticamente. Verifique se o Firebird está instalado e "
            "se a porta TCP 3050 está liberada no Firewall do Windows."));
        FDicaEndereco->setText(QStringLiteral("Endereço local definido automaticamente."));
    } else {
        FInfoTitulo->setText(QStringLiteral("Computador terminal"));
        FInfoTexto->setText(
            QStringLiteral("Informe o IPv4 do computador servidor na rede local. O "
                           "servidor deve estar ligado e acessível por este terminal."));
        FDicaEndereco->setText(QStringLiteral("Exemplo: 192.168.1.10"));
    }
}

void TFormSetupRede::showEvent(QShowEvent *evento)
{
    TelaBase::showEvent(evento);
    // In terminal mode the address is selected so it can be typed over at once; in server mode the
    // field is disabled, so the save button takes focus.
    if (FEndereco->isEnabled()) {
        FEndereco->setFocus();
        FEndereco->selectAll();
    } else {
        FSalvar->setFocus();
    }
}

void TFormSetupRede::Salvar()
{
    const data::ConfiguracaoRede config =
        data::ValidarConfiguracaoRede(modoServidor(), FEndereco->text());
    // A non-empty Aviso means the configuration was rejected; nothing is written and the address
    // gets focus again.
    if (!config.Aviso.isEmpty()) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Aviso, windowTitle(), config.Aviso);
        FEndereco->setFocus();
        FEndereco->selectAll();
        return;
    }
    // In terminal mode both the field and the remembered address take the validated
    // config.Endereco, so the screen shows what is written.
    if (!modoServidor()) {
        FEndereco->setText(config.Endereco);
        FEnderecoTerminal = config.Endereco;
    }
    try {
        data::GravarSetupRede(platform::caminho(platform::Arquivo::SetupRede), config);
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(
            platform::TipoCaixa::Erro, windowTitle(),
            QStringLiteral("Não foi possível salvar a configuração de rede.\r\n\r\n") +
                e.mensagem());
        return;
    }
    platform::Dialogos::atual().caixa(platform::TipoCaixa::Informacao, windowTitle(),
                                      QStringLiteral("Configuração de rede salva com sucesso.\r\nO "
                                                     "sistema será encerrado para aplicar a nova "
                                                     "configuração."));
    // Set before accept() so that encerrarPrograma() reports true once the dialog has closed.
    FEncerrar = true;
    accept();
}

} // namespace app
