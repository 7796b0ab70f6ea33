#pragma once

#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace app {

// Month calendar opened with F3 from anywhere: a look-up aid that returns nothing.
class TFormCalender : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCalender(QWidget *pai = nullptr);

    QCalendarWidget *calendario() const { return FCalendario; }
    QLabel *rotuloTitulo() const { return FTitulo; }
    QPushButton *botaoAnterior() const { return FAnterior; }
    QPushButton *botaoProximo() const { return FProximo; }
    QPushButton *botaoOk() const { return FOk; }

    // "MMMM, YYYY" in Portuguese: "dezembro, 2026".
    static QString TituloMes(int ano, int mes);

    // Opens the calendar unless one is already open (the session's calendar flag).
    static void Abrir(QWidget *pai = nullptr);

private:
    void atualizarTitulo();

    QCalendarWidget *FCalendario;
    QLabel *FTitulo;
    QPushButton *FAnterior;
    QPushButton *FProximo;
    QPushButton *FOk;
};

} // namespace app
