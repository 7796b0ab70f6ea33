#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>

class QWidget;

namespace app {

class BordaArredondada;

// Gives a window or panel rounded corners (a mask kept on every resize) and an optional thin
// border painted above its contents.
class TArredondadorControle : public QObject
{
    Q_OBJECT
public:
    explicit TArredondadorControle(QWidget *controle);

    void Configurar(int ARaio, bool AComBorda, const QColor &ACorBorda, int AEspessuraBorda);
    int raio() const { return FRaio; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void aplicarRegiao();

    QWidget *FControle;
    QPointer<BordaArredondada> FBorda;
    int FRaio = 1;
    bool FComBorda = false;
    QColor FCorBorda;
    int FEspessuraBorda = 1;
};

// Attaches (or reuses) the rounding of `controle` and configures it.
TArredondadorControle *ArredondarControle(QWidget *controle, int raio, bool comBorda = true,
                                          const QColor &corBorda = Qt::black, int espessura = 1);

} // namespace app
