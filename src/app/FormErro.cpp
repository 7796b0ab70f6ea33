/*
 * Connection-failure dialog: it shows the server address that was tried, fixed lines on what to
 * check, and a help panel on setting the server address, with Abortar and Conectar buttons. Only
 * Conectar is wired here, and it accepts the dialog. PerguntarConexaoLocal runs a fresh instance
 * modally and reports whether it was accepted.
 */
#include "app/FormErro.h"

#include "platform/Dialogos.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

TFormErro::TFormErro(const QString &servidor, QWidget *pai)
    : TelaBase(pai, QStringLiteral(".: Problema da Conexão :."))
{
    setObjectName(QStringLiteral("TFormErro"));
    definirFecharVisivel(false);
    auto *l = new QVBoxLayout(corpo());
    l->setContentsMargins(24, 18, 24, 18);
    // One label per line; the second line carries the server address exactly as passed.
    for (const QString &linha :
         {QStringLiteral("Erro ao Conectar com o servidor"),
          QStringLiteral("IP do servidor : ") + servidor,
          QStringLiteral("Verificar se o computador esta conectado a rede local "),
          QStringLiteral("Se esse computador for o servidor click em Conectar"),
          QStringLiteral(
              "Se for um terminal aborte e verifique as conexão /hub e tente novamente")}) {
        auto *r = new QLabel(linha, corpo());
        l->addWidget(r);
    }
    auto *ajuda = new QLabel(corpo());
    ajuda->setObjectName(QStringLiteral("ajuda"));
    ajuda->setFrameShape(QFrame::StyledPanel);
    ajuda->setStyleSheet(QStringLiteral("#ajuda { background: white; padding: 10px; }"));
    // The help lines are joined with newlines into one label inside a white framed panel.
    ajuda->setText(QStringList{QStringLiteral("Para configurar a sua Rede"),
                               QStringLiteral("No menu superior, na tela principal do programa,  "),
                               QStringLiteral("Acesse o menu Setup"),
                               QStringLiteral("Acesso IP do Servidor"),
                               QStringLiteral("e digite o IP fixo do Servidor"),
                               QStringLiteral("faça isso em todos os computadores da rede,"),
                               QStringLiteral("para colocar o sistema em rede")}
                       .join(QLatin1Char('\n')));
    l->addSpacing(8);
    l->addWidget(ajuda);

    FAbortar = adicionarBotao(QStringLiteral("Abortar"), false, true);
    FConectar = adicionarBotao(QStringLiteral("Conectar"), true);
    connect(FConectar, &QPushButton::clicked, this, &QDialog::accept);
}

bool TFormErro::PerguntarConexaoLocal(const QString &servidor)
{
    TFormErro tela(servidor);
    // Goes through the current Dialogos object rather than calling exec() itself. Any result other
    // than Accepted, including Abortar, gives false.
    return platform::Dialogos::atual().exibirModal(tela) == QDialog::Accepted;
}

} // namespace app
