#include "app/Campos.h"

#include <QLineEdit>

namespace app {

void ForcarMaiusculas(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &texto) {
        const QString maiusculo = texto.toUpper();
        if (maiusculo == texto)
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(maiusculo);
        edit->setCursorPosition(cursor);
    });
}

void PontoViraVirgula(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &texto) {
        if (!texto.contains(QLatin1Char('.')))
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(QString(texto).replace(QLatin1Char('.'), QLatin1Char(',')));
        edit->setCursorPosition(cursor);
    });
}

} // namespace app
