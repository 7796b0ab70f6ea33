#pragma once

#include <QColor>
#include <QTabWidget>

#include <functional>
#include <vector>

class QToolButton;

namespace shell {

struct ComandoRibbon;

// Tabs of large command buttons grouped under captions, in the accent colour of the theme.
class TRibbon : public QTabWidget
{
    Q_OBJECT
public:
    using Disparo = std::function<void(const ComandoRibbon &)>;

    // Builds the tabs from the commands that `visivel` accepts; a click calls `aoDisparar`.
    TRibbon(const std::vector<ComandoRibbon> &comandos,
            const std::function<bool(const ComandoRibbon &)> &visivel, Disparo aoDisparar,
            QWidget *pai = nullptr);

    void aplicarDestaque(const QColor &cor);
    // The button of a caption in a tab (nullptr when not shown).
    QToolButton *botao(const QString &aba, const QString &legenda) const;
    QStringList legendas(const QString &aba) const;
    QStringList grupos(const QString &aba) const;

private:
    struct Entrada
    {
        QString aba;
        QString grupo;
        QString legenda;
        QString glifo;
        QToolButton *botao;
    };
    std::vector<Entrada> FEntradas;
    Disparo FDisparar;
};

} // namespace shell
