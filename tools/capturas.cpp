// Renders the program's screens into PNG files, each on a fresh database in a temporary
// installation folder, with scripted dialogs so nothing waits for a user.
#include "app/FormErro.h"
#include "app/FormPrimeiroUso.h"
#include "app/FormSetupRede.h"
#include "data/Esquema.h"
#include "data/Senhas.h"
#include "data/Sessao.h"
#include "platform/Caminhos.h"
#include "platform/Dialogos.h"
#include "platform/Localizador.h"
#include "shell/Form1.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

static QString pastaSaida;

static void salvar(QWidget &w, const QString &nome)
{
    w.show();
    QApplication::processEvents();
    const QString arquivo = pastaSaida + QLatin1Char('/') + nome + QStringLiteral(".png");
    w.grab().save(arquivo);
    std::printf("%s\n", qPrintable(arquivo));
    w.hide();
}

int main(int argc, char **argv)
{
    QApplication aplicacao(argc, argv);
    pastaSaida = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("capturas");
    QDir().mkpath(pastaSaida);
    QTemporaryDir instalacao;
    qputenv("MIRTELO_DIR", instalacao.path().toUtf8());
    platform::Localizador::injetar([](int) { return QStringLiteral("nil"); });
    platform::DialogosRoteirizados dialogos;

    {
        app::TFormPrimeiroUso f;
        f.EditEmpresa->setText(QStringLiteral("Padaria Pão Quente"));
        f.EditCidade->setText(QStringLiteral("Salvador"));
        f.EditUF->setText(QStringLiteral("BA"));
        salvar(f, QStringLiteral("primeiro-uso"));
    }
    {
        app::TFormErro f(QStringLiteral("192.168.0.5"));
        salvar(f, QStringLiteral("erro-conexao"));
    }
    {
        app::TFormSetupRede f;
        salvar(f, QStringLiteral("setup-rede-servidor"));
        f.definirModo(false);
        f.editEndereco()->setText(QStringLiteral("192.168.1.10"));
        salvar(f, QStringLiteral("setup-rede-terminal"));
    }
    {
        data::CriarBancoInicial(platform::caminho(platform::Arquivo::BancoDados),
                                {QStringLiteral("Padaria Pão Quente"), QStringLiteral("Rua A, 1"),
                                 QStringLiteral("Salvador"), QStringLiteral("BA"), QString(),
                                 QStringLiteral("GERENTE"), QStringLiteral("123")});
        data::Sessao().UsuarioLogado = QStringLiteral("GERENTE");
        data::Sessao().DadosEmpresa.Nome = QStringLiteral("Padaria Pão Quente");
        shell::TForm1 principal;
        if (principal.Criar()) {
            principal.resize(1280, 800);
            salvar(principal, QStringLiteral("principal"));
            principal.close();
        }
    }
    return 0;
}
