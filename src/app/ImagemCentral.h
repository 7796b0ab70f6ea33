#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace app {

// The picture named on the first line of templogo.ini; a null pixmap when anything is missing.
QPixmap CarregarImagemCentral();
// Remembers the chosen picture for the next starts.
bool GravarImagemCentral(const QString &caminhoImagem);

// Shows a picture centred and scaled proportionally to fill the widget.
class TImagemCentral : public QWidget
{
public:
    explicit TImagemCentral(QWidget *pai = nullptr) : QWidget(pai) {}
    void definirImagem(const QPixmap &imagem);
    const QPixmap &imagem() const { return FImagem; }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    QPixmap FImagem;
};

} // namespace app
