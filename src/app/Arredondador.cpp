/*
 * Rounds a widget's corners by masking it with a rounded polygon, and can draw a border through
 * BordaArredondada, a transparent child kept above the contents. TArredondadorControle is a child
 * of the widget with a fixed object name, so ArredondarControle finds and reuses it instead of
 * stacking a second one. As the widget's event filter, it remasks on every resize and raises the
 * border when children are added or the widget is shown. Nothing is rounded until Configurar runs.
 */
#include "app/Arredondador.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

namespace app {

// Transparent child on top of the control that only paints the border.
class BordaArredondada : public QWidget
{
public:
    explicit BordaArredondada(QWidget *pai) : QWidget(pai)
    {
        // Clicks pass through to the control underneath, and the child takes no focus.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    int raio = 1;
    QColor cor = Qt::black;
    int espessura = 1;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(cor, espessura));
        // The outline is inset by half the pen width. With espessura 3, d is 2 and the rectangle
        // shrinks by 1.5 on each side, so the 3-pixel stroke runs from the edge inward.
        const int d = (espessura + 1) / 2;
        p.drawRoundedRect(QRectF(rect()).adjusted(d - 0.5, d - 0.5, -d + 0.5, -d + 0.5), raio / 2.0,
                          raio / 2.0);
    }
};

TArredondadorControle::TArredondadorControle(QWidget *controle)
    : QObject(controle), FControle(controle)
{
    setObjectName(QStringLiteral("TArredondadorControle"));
    controle->installEventFilter(this);
}

void TArredondadorControle::Configurar(int ARaio, bool AComBorda, const QColor &ACorBorda,
                                       int AEspessuraBorda)
{
    // Radius and width are clamped to at least 1. FRaio acts as a diameter, since the corners are
    // drawn with radius FRaio/2.
    FRaio = qMax(1, ARaio);
    FComBorda = AComBorda;
    FCorBorda = ACorBorda;
    FEspessuraBorda = qMax(1, AEspessuraBorda);
    aplicarRegiao();
    if (FComBorda) {
        // The border child is created once and reused. Turning the border off only hides it.
        if (!FBorda)
            FBorda = new BordaArredondada(FControle);
        FBorda->raio = FRaio;
        FBorda->cor = FCorBorda;
        FBorda->espessura = FEspessuraBorda;
        FBorda->setGeometry(FControle->rect());
        FBorda->show();
        FBorda->raise();
    } else if (FBorda) {
        FBorda->hide();
    }
    FControle->update();
}

void TArredondadorControle::aplicarRegiao()
{
    QPainterPath caminho;
    // The mask is one pixel larger than the widget so the rounded shape also reaches the right and
    // bottom edges.
    caminho.addRoundedRect(QRectF(0, 0, FControle->width() + 1, FControle->height() + 1),
                           FRaio / 2.0, FRaio / 2.0);
    FControle->setMask(QRegion(caminho.toFillPolygon().toPolygon()));
}

bool TArredondadorControle::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == FControle) {
        switch (evento->type()) {
        case QEvent::Resize:
            aplicarRegiao();
            if (FBorda)
                FBorda->setGeometry(FControle->rect());
            break;
        case QEvent::ChildAdded:
        case QEvent::Show:
            // Widgets added later must not cover the border.
            if (FBorda && FComBorda)
                FBorda->raise();
            break;
        default:
            break;
        }
    }
    // No event is consumed, so the control still gets its resize and show events.
    return QObject::eventFilter(objeto, evento);
}

TArredondadorControle *ArredondarControle(QWidget *controle, int raio, bool comBorda,
                                          const QColor &corBorda, int espessura)
{
    // Looks only among direct children, by the object name set in the constructor.
    auto *a = controle->findChild<TArredondadorControle *>(QStringLiteral("TArredondadorControle"),
                                                           Qt::FindDirectChildrenOnly);
    if (!a)
        a = new TArredondadorControle(controle);
    a->Configurar(raio, comBorda, corBorda, espessura);
    return a;
}

} // namespace app
