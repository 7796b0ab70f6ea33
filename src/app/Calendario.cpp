/*
 * A month calendar dialog with its own navigation bar. The QCalendarWidget's bar is hidden, ◀ and
 * ▶ page through months, and a label shows the Portuguese month and year. The label is refreshed
 * whenever the page or the selection changes. Abrir uses the session's FlagCalendario so only one
 * calendar is open through it at a time.
 */
#include "app/Calendario.h"

#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace app {

QString TFormCalender::TituloMes(int ano, int mes)
{
    const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    // The standalone month name, lower-cased: TituloMes(2026, 12) gives "dezembro, 2026".
    return pt.standaloneMonthName(mes, QLocale::LongFormat).toLower() + QStringLiteral(", ") +
           QString::number(ano);
}

TFormCalender::TFormCalender(QWidget *pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TFormCalender"));
    setWindowTitle(QStringLiteral("Calendario Mirtelo"));
    auto *l = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    FAnterior = new QPushButton(QStringLiteral("◀"), this);
    FProximo = new QPushButton(QStringLiteral("▶"), this);
    // With autoDefault off, Enter reaches the default OK button instead of paging months.
    FAnterior->setAutoDefault(false);
    FProximo->setAutoDefault(false);
    FTitulo = new QLabel(this);
    FTitulo->setAlignment(Qt::AlignCenter);
    FTitulo->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: 600;"));
    topo->addWidget(FAnterior);
    topo->addWidget(FTitulo, 1);
    topo->addWidget(FProximo);
    l->addLayout(topo);

    FCalendario = new QCalendarWidget(this);
    FCalendario->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    FCalendario->setFirstDayOfWeek(Qt::Sunday);
    FCalendario->setNavigationBarVisible(false);
    FCalendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The calendar starts on today's date from platform::Relogio.
    FCalendario->setSelectedDate(platform::Relogio::hoje());
    l->addWidget(FCalendario);

    FOk = new QPushButton(QStringLiteral("&OK"), this);
    FOk->setDefault(true);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(FOk);
    l->addLayout(rodape);

    connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FAnterior, &QPushButton::clicked, FCalendario, &QCalendarWidget::showPreviousMonth);
    connect(FProximo, &QPushButton::clicked, FCalendario, &QCalendarWidget::showNextMonth);
    connect(FCalendario, &QCalendarWidget::currentPageChanged, this, [this] { atualizarTitulo(); });
    connect(FCalendario, &QCalendarWidget::selectionChanged, this, [this] { atualizarTitulo(); });
    // Called once here because the signals only fire on a later change.
    atualizarTitulo();
}

void TFormCalender::atualizarTitulo()
{
    FTitulo->setText(TituloMes(FCalendario->yearShown(), FCalendario->monthShown()));
}

void TFormCalender::Abrir(QWidget *pai)
{
    data::TSessao &s = data::Sessao();
    if (s.FlagCalendario == QLatin1String("S"))
        return;
    // The flag is cleared however the calendar ends.
    s.FlagCalendario = QStringLiteral("S");
    // The scope guard clears the flag when Abrir returns or when exibirModal throws.
    const auto limpar = qScopeGuard([&s] { s.FlagCalendario.clear(); });
    TFormCalender calendario(pai);
    platform::Dialogos::atual().exibirModal(calendario);
}

} // namespace app
