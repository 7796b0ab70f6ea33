// Renders the program's screens into PNG files, on a demo database in a temporary installation
// folder, with scripted dialogs so nothing waits for a user:
//     QT_QPA_PLATFORM=offscreen build/tools/capturas <folder>
#include "access/FormAcessos.h"
#include "access/FormProtecao.h"
#include "app/Aguarde.h"
#include "app/Calendario.h"
#include "app/FormConfCor.h"
#include "app/FormErro.h"
#include "app/FormMensagem.h"
#include "app/FormPrimeiroUso.h"
#include "app/FormSetupRede.h"
#include "app/Tema.h"
#include "data/Esquema.h"
#include "data/Logon.h"
#include "data/Senhas.h"
#include "data/Sessao.h"
#include "platform/Caminhos.h"
#include "platform/Dialogos.h"
#include "platform/Localizador.h"
#include "shell/Form1.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

static QString pastaSaida;

static void salvarImagem(const QImage &imagem, const QString &nome)
{
    const QString arquivo = pastaSaida + QLatin1Char('/') + nome + QStringLiteral(".png");
    imagem.save(arquivo);
    std::printf("%s\n", qPrintable(arquivo));
}

static void salvar(QWidget &w, const QString &nome)
{
    w.show();
    QApplication::processEvents();
    salvarImagem(w.grab().toImage(), nome);
    w.hide();
}

// A central picture for the demo: the program's name on a soft gradient.
static QString imagemDemo(const QString &pasta)
{
    QImage img(900, 500, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 900, 500);
    g.setColorAt(0, QColor(0, 105, 148));
    g.setColorAt(1, QColor(204, 225, 234));
    p.fillRect(img.rect(), g);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(64);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("Controle de Estoque"));
    p.end();
    const QString arquivo = pasta + QStringLiteral("/logo.png");
    img.save(arquivo);
    return arquivo;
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

    data::CriarBancoInicial(platform::caminho(platform::Arquivo::BancoDados),
                            {QStringLiteral("Padaria Pão Quente"), QStringLiteral("Rua das Flores, 10"),
                             QStringLiteral("Salvador"), QStringLiteral("BA"), QStringLiteral("12.345.678/0001-90"),
                             QStringLiteral("GERENTE"), QStringLiteral("123")});
    QFile logo(platform::caminho(platform::Arquivo::TempLogo));
    if (logo.open(QIODevice::WriteOnly))
        logo.write(imagemDemo(instalacao.path()).toUtf8());
    logo.close();
    data::TLogon logon;
    logon.ConectarEm(platform::caminho(platform::Arquivo::BancoDados));
    app::CarregarTema(logon);
    data::Sessao().UsuarioLogado = QStringLiteral("GERENTE");

    {
        acesso::TFormProtecao f(&logon);
        f.EditNome->setText(QStringLiteral("GERENTE"));
        salvar(f, QStringLiteral("login"));
    }
    {
        acesso::TFormAcessos f(&logon);
        f.EditNome->setText(QStringLiteral("SUPERVISOR"));
        f.EditSenha->setText(QStringLiteral("X"));
        f.Autorizar();
        salvar(f, QStringLiteral("autorizacao-recusada"));
    }
    const struct {
        const char *arquivo, *titulo, *texto, *tipo;
    } mensagens[] = {
        {"mensagem-informacao", "Aviso", "Nenhum produto encontrado para o filtro informado.", "1"},
        {"mensagem-alerta", "Atenção", "Acesso não autorizado", "1"},
        {"mensagem-confirmacao", "Excluir", "Deseja excluir o produto 000012 - CAFÉ TORRADO 500G?", "2"},
        {"mensagem-sucesso", "Cadastro concluído", "O produto foi gravado com sucesso.", "1"},
    };
    for (const auto &m : mensagens) {
        app::TFormMensagem f(QString::fromUtf8(m.titulo), QString::fromUtf8(m.texto), QString::fromLatin1(m.tipo));
        salvar(f, QString::fromLatin1(m.arquivo));
    }
    {
        app::TFormConfCor f(&logon);
        salvar(f, QStringLiteral("aparencia"));
        f.escolherPaleta(4);
        f.listaDestaque()->setCurrentIndex(2);
        salvar(f, QStringLiteral("aparencia-laranja"));
    }
    {
        app::TFormCalender f;
        salvar(f, QStringLiteral("calendario"));
    }
    {
        QImage img(app::LarguraAguarde, app::AlturaAguarde, QImage::Format_RGB32);
        QPainter p(&img);
        app::PintarAguarde(p, 4, QStringLiteral("Gerando o pedido de compras..."));
        p.end();
        salvarImagem(img, QStringLiteral("aguarde"));
    }
    logon.Desconectar();
    {
        shell::TForm1 principal;
        principal.definirLogin([](shell::TForm1 &) {
            data::Sessao().UsuarioLogado = QStringLiteral("GERENTE");
            data::Sessao().DadosEmpresa.Nome = QStringLiteral("Padaria Pão Quente");
        });
        if (principal.Criar()) {
            principal.resize(1366, 768);
            salvar(principal, QStringLiteral("principal"));
            principal.close();
        }
    }
    return 0;
}
