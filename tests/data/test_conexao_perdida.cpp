// The server going away under the program: the test server on 127.0.0.1 is reached through a
// relay inside this process, and the relay is cut between the statements of an operation.
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Transacao.h"
#include "support/BancoTeste.h"

#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

using namespace data;

namespace {

// Forwards every connection made to it to the Firebird server on 127.0.0.1:3050. Lives in a
// thread of its own, since the data layer blocks the test's thread while it waits for answers.
class Repetidor : public QObject
{
public:
    Repetidor()
    {
        FThread.start();
        moveToThread(&FThread);
        emThread([this] {
            FServidor = new QTcpServer(this);
            connect(FServidor, &QTcpServer::newConnection, this, &Repetidor::aceitar);
            FServidor->listen(QHostAddress::LocalHost, 0);
            FPorta = FServidor->serverPort();
        });
    }
    ~Repetidor() override
    {
        emThread([this] {
            derrubarAqui();
            qDeleteAll(children());
        });
        FThread.quit();
        FThread.wait();
    }

    quint16 porta() const { return FPorta; }
    // Every connection broken at once and no new one accepted: the server is gone.
    void derrubar()
    {
        emThread([this] { derrubarAqui(); });
    }
    // Listening again on the same port: the server is back.
    void religar()
    {
        emThread([this] { FServidor->listen(QHostAddress::LocalHost, FPorta); });
    }

private:
    template <typename F> void emThread(F &&f)
    {
        QMetaObject::invokeMethod(this, std::forward<F>(f), Qt::BlockingQueuedConnection);
    }

    void derrubarAqui()
    {
        FServidor->close();
        for (const QPointer<QTcpSocket> &s : std::as_const(FSockets))
            if (s)
                s->abort();
        FSockets.clear();
    }

    void aceitar()
    {
        while (QTcpSocket *cliente = FServidor->nextPendingConnection()) {
            auto *servidor = new QTcpSocket(this);
            cliente->setParent(this);
            FSockets << cliente << servidor;
            connect(cliente, &QTcpSocket::readyRead, servidor, [cliente, servidor] {
                if (servidor->state() == QAbstractSocket::ConnectedState)
                    servidor->write(cliente->readAll());
            });
            connect(servidor, &QTcpSocket::connected, cliente,
                    [cliente, servidor] { servidor->write(cliente->readAll()); });
            connect(servidor, &QTcpSocket::readyRead, cliente,
                    [cliente, servidor] { cliente->write(servidor->readAll()); });
            connect(cliente, &QTcpSocket::disconnected, servidor, &QTcpSocket::abort);
            connect(servidor, &QTcpSocket::disconnected, cliente, &QTcpSocket::abort);
            servidor->connectToHost(QHostAddress::LocalHost, 3050);
        }
    }

    QThread FThread;
    QTcpServer *FServidor = nullptr;
    quint16 FPorta = 0;
    QList<QPointer<QTcpSocket>> FSockets;
};

// Two groups written by one operation, with the relay cut between its two statements when
// `cortar` is set.
void gravarDoisGrupos(TLogon &logon, Repetidor *cortar)
{
    ExecutarEmTransacao(logon, [&] {
        logon.Executar(
            QStringLiteral("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (1, 1, 'BEBIDAS')"));
        if (cortar)
            cortar->derrubar();
        logon.Executar(
            QStringLiteral("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (2, 2, 'CARNES')"));
    });
}

// The one message a failed action carries while the server is away.
template <typename F> void esperarPerda(F &&acao)
{
    try {
        acao();
        ADD_FAILURE() << "a operação não falhou";
    } catch (const ErroDados &e) {
        EXPECT_TRUE(e.conexaoPerdida());
        EXPECT_EQ(e.mensagem().toStdString(), MensagemConexaoPerdida().toStdString());
    }
}

} // namespace

// Cut mid-operation: one Portuguese message, nothing of the operation written, the same
// answer while the server stays away, and once it is back the same data module carries on.
TEST(ConexaoPerdida, OperacaoInterrompidaNaoGravaEReconectaNaProxima)
{
    const auto servidor = ServidorTeste::ler();
    if (!servidor)
        GTEST_SKIP() << "sem servidor Firebird de teste (rode com make test)";
    const BancoNoServidor banco = servidor->criarBanco(QStringLiteral("perda"));
    const QString arquivo = banco.stringBanco.mid(banco.stringBanco.indexOf(QLatin1Char(':')) + 1);
    Repetidor repetidor;
    TLogon logon;
    ASSERT_TRUE(logon.ConectarEm(
        QStringLiteral("127.0.0.1/%1:%2").arg(repetidor.porta()).arg(arquivo), servidor->senha))
        << logon.ErroConexao().toStdString();
    TLogon direto; // another workstation, straight to the server
    ASSERT_TRUE(direto.ConectarEm(banco.stringBanco, servidor->senha));
    const auto grupos = [&] {
        return direto.Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM TIPOS"))
            .inteiro(QStringLiteral("N"));
    };

    esperarPerda([&] { gravarDoisGrupos(logon, &repetidor); });
    EXPECT_EQ(grupos(), 0);
    EXPECT_FALSE(logon.EmTransacao());
    EXPECT_TRUE(logon.Conectado());

    // Still away: the attempt to connect again fails with the same words.
    esperarPerda([&] { logon.Consultar(QStringLiteral("SELECT COUNT(*) FROM TIPOS")); });
    esperarPerda([&] { gravarDoisGrupos(logon, nullptr); });
    EXPECT_EQ(grupos(), 0);

    repetidor.religar();
    gravarDoisGrupos(logon, nullptr);
    EXPECT_EQ(grupos(), 2);

    // A single statement of its own (auto-commit) tells the same, and recovers the same way.
    repetidor.derrubar();
    esperarPerda([&] {
        logon.Executar(QStringLiteral("UPDATE TIPOS SET NOME = 'VINHOS' WHERE CODIGO = 1"));
    });
    repetidor.religar();
    EXPECT_EQ(logon.Executar(QStringLiteral("UPDATE TIPOS SET NOME = 'VINHOS' WHERE CODIGO = 1")),
              1);
    EXPECT_EQ(direto.Consultar(QStringLiteral("SELECT NOME FROM TIPOS WHERE CODIGO = 1"))
                  .texto(QStringLiteral("NOME")),
              QStringLiteral("VINHOS"));
}
