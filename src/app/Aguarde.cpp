/*
 * Runs the wait indicator in a helper process and drives it from the main program. MostrarAguarde
 * starts the helper with the message and the owner's geometry as arguments, then waits for its
 * "pronto" line. The running process is kept in a mutex-guarded static slot, which FecharAguarde
 * empties and AguardeAtual reads. Inside the helper, ExecutarJanelaAguarde builds JanelaAguarde,
 * animated by a timer and drawn by PintarAguarde. Closing the helper's standard input quits it.
 */
#include "app/Aguarde.h"

#include "platform/Auxiliares.h"
#include "platform/Fontes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace app {

QRect RetanguloAguarde(const QRect &dono)
{
    // Centres the window on the owner. For an owner of (0,0,800,600), center() is (399,299), so x
    // = 399−205+1 = 195, y = 299−78+1 = 222, and the result is 410×156.
    return QRect(dono.center().x() - LarguraAguarde / 2 + 1,
                 dono.center().y() - AlturaAguarde / 2 + 1, LarguraAguarde, AlturaAguarde);
}

void PintarAguarde(QPainter &p, int posicao, const QString &mensagem)
{
    p.fillRect(QRect(0, 0, LarguraAguarde, AlturaAguarde), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 9; ++i) {
        // A 3×3 grid of 19-pixel squares spaced 26 pixels apart from (34,41), with i%3 as the
        // column and i/3 as the row. Square 4, for example, sits at (60,67).
        const QRectF quadrado(34 + (i % 3) * 26, 41 + (i / 3) * 26, 19, 19);
        p.setPen(QPen(QColor(202, 202, 202), 2));
        // Only the square equal to posicao is red. A value outside 0 to 8 highlights none.
        p.setBrush(i == posicao ? QColor(230, 35, 35) : QColor(246, 246, 246));
        p.drawRoundedRect(quadrado, 2, 2);
    }
    QFont titulo(platform::FonteTela());
    titulo.setPixelSize(21);
    titulo.setBold(true);
    p.setFont(titulo);
    p.setPen(QColor(55, 55, 55));
    p.drawText(QRect(142, 42, 244, 30), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QStringLiteral("AGUARDE"));
    QFont texto(platform::FonteTela());
    texto.setPixelSize(16);
    p.setFont(texto);
    p.setPen(QColor(100, 100, 100));
    p.drawText(QRect(142, 75, 244, 59), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, mensagem);
}

namespace {

QMutex &trava()
{
    // Both statics are shared by MostrarAguarde, FecharAguarde and AguardeAtual, so every access
    // to the slot takes this mutex.
    static QMutex m;
    return m;
}

std::unique_ptr<QProcess> &atual()
{
    static std::unique_ptr<QProcess> p;
    return p;
}

void encerrar(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    // Closing its input is the request to close; it ends even before its window exists.
    p.closeWriteChannel();
    // The helper gets three seconds to quit by itself. After that it is killed and waited for
    // without a limit.
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished();
    }
}

// The indicator's window, in its own process.
class JanelaAguarde : public QWidget
{
public:
    explicit JanelaAguarde(const QString &mensagem) : FMensagem(mensagem)
    {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                       Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(LarguraAguarde, AlturaAguarde);
        QPainterPath contorno;
        contorno.addRoundedRect(QRectF(0, 0, LarguraAguarde + 1, AlturaAguarde + 1), 10, 10);
        // The mask is one pixel wider and taller so the rounded outline also covers the right and
        // bottom edges.
        setMask(QRegion(contorno.toFillPolygon().toPolygon()));
        auto *relogio = new QTimer(this);
        connect(relogio, &QTimer::timeout, this, [this] {
            // The highlight steps 0, 1 … 8, 0 every 130 ms. repaint draws at once rather than
            // queuing an update.
            FPosicao = (FPosicao + 1) % 9;
            repaint();
        });
        relogio->start(130);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        PintarAguarde(p, FPosicao, FMensagem);
    }

private:
    QString FMensagem;
    int FPosicao = 0;
};

} // namespace

void MostrarAguarde(const QString &AMensagem)
{
    QMutexLocker bloqueio(&trava());
    // While an indicator is stored, later calls do nothing, even if the message differs.
    if (atual())
        return;
    // The owner is the active window's frame, otherwise the primary screen's available area,
    // otherwise a null rectangle that is sent as zeros.
    QRect dono;
    if (QWidget *ativa = QApplication::activeWindow())
        dono = ativa->frameGeometry();
    else if (QScreen *tela = QGuiApplication::primaryScreen())
        dono = tela->availableGeometry();
    auto processo = std::make_unique<QProcess>();
    processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo->start(platform::CaminhoAuxiliar(QStringLiteral("mirtelo-aguarde")),
                    {AMensagem, QString::number(dono.x()), QString::number(dono.y()),
                     QString::number(dono.width()), QString::number(dono.height())});
    // If the helper does not start within two seconds, this throws std::runtime_error and the slot
    // stays empty.
    if (!processo->waitForStarted(2000)) {
        const QString erro = processo->errorString();
        processo->kill();
        throw std::runtime_error(
            ("Não foi possível mostrar o indicador de espera: " + erro).toStdString());
    }
    // Waits for the "pronto" line the helper prints after showing its window. The result is not
    // checked, so after two seconds the call returns regardless.
    processo->waitForReadyRead(2000); // the window is up (or two seconds passed)
    atual() = std::move(processo);
}

void FecharAguarde()
{
    std::unique_ptr<QProcess> processo;
    {
        QMutexLocker bloqueio(&trava());
        // The process is moved out under the lock, so the wait of up to three seconds in encerrar
        // happens without holding the mutex.
        processo = std::move(atual());
    }
    if (processo)
        encerrar(*processo);
}

qint64 AguardeAtual()
{
    QMutexLocker bloqueio(&trava());
    // Returns 0 as well when the stored process has already ended by itself.
    return atual() && atual()->state() != QProcess::NotRunning ? atual()->processId() : 0;
}

int ExecutarJanelaAguarde(int argc, char **argv)
{
    QApplication aplicacao(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Missing arguments give an empty message and zeros for the geometry.
    const QString mensagem = args.value(1);
    const QRect dono(args.value(2).toInt(), args.value(3).toInt(), args.value(4).toInt(),
                     args.value(5).toInt());
    JanelaAguarde janela(mensagem);
    janela.setGeometry(RetanguloAguarde(dono));
    // The program that showed us closes its end of the pipe to close us (or by dying).
    platform::AoFecharEntradaPadrao(&aplicacao, [] { QCoreApplication::quit(); });
    janela.show();
    // This is the line MostrarAguarde waits for. The flush sends it even though stdout is a pipe.
    std::fputs("pronto\n", stdout);
    std::fflush(stdout);
    return QApplication::exec();
}

} // namespace app
