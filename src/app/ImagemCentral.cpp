/*
 * Stores the path of the central picture in the TempLogo file, loads it back, and draws a picture
 * centred and scaled with its aspect ratio kept.
 */
#include "app/ImagemCentral.h"

#include "platform/Caminhos.h"
#include "platform/Gravacao.h"

#include <QFile>
#include <QPainter>
#include <QTextStream>

namespace app {

QPixmap CarregarImagemCentral()
{
    QFile arquivo(platform::caminho(platform::Arquivo::TempLogo));
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&arquivo);
    const QString nome = in.readLine().trimmed();
    if (nome.isEmpty())
        return {};
    // The stored name goes through resolverCaminhoWindows; a missing or unreadable image gives a
    // null pixmap, and paintEvent then draws nothing.
    return QPixmap(platform::resolverCaminhoWindows(nome));
}

bool GravarImagemCentral(const QString &caminhoImagem)
{
    return platform::GravarArquivo(platform::caminho(platform::Arquivo::TempLogo),
                                   (caminhoImagem + QStringLiteral("\r\n")).toUtf8());
}

void TImagemCentral::definirImagem(const QPixmap &imagem)
{
    FImagem = imagem;
    update();
}

void TImagemCentral::paintEvent(QPaintEvent *)
{
    if (FImagem.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scaling can enlarge as well as shrink: a 400x200 picture in a 300x300 widget becomes
    // 300x150, drawn at offset (0,75).
    const QSize tamanho = FImagem.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect alvo(QPoint((width() - tamanho.width()) / 2, (height() - tamanho.height()) / 2),
                     tamanho);
    p.drawPixmap(alvo, FImagem);
}

} // namespace app
