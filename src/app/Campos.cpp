#include "app/Campos.h"

#include "app/Utilidades.h"
#include "data/Colunas.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

namespace app {

namespace {

// Turns the point key into a comma before the edit sees it.
class FiltroPonto : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->text() != QLatin1String(".") ||
            (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        static_cast<QLineEdit *>(objeto)->insert(QStringLiteral(","));
        return true;
    }
};

} // namespace

QString Maiusculas(const QString &texto)
{
    return texto.toUpper();
}

void ForcarMaiusculas(QLineEdit *edit)
{
    const auto maiusculas = [edit] {
        const QString texto = edit->text();
        const QString maiusculo = Maiusculas(texto);
        if (maiusculo == texto)
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(maiusculo);
        edit->setCursorPosition(cursor);
    };
    QObject::connect(edit, &QLineEdit::textEdited, edit, maiusculas);
    // Text an input method commits (a dead key or compose sequence gives "ã" with no key event
    // of its own) changes the field while the user is in it.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, maiusculas] {
        if (edit->hasFocus())
            maiusculas();
    });
}

void PontoViraVirgula(QLineEdit *edit)
{
    edit->installEventFilter(new FiltroPonto(edit));
}

void LimitarCampos(data::TLogon &logon, const QString &tabela,
                   std::initializer_list<std::pair<const char *, QLineEdit *>> campos)
{
    for (const auto &[coluna, edit] : campos)
        edit->setMaxLength(
            data::TamanhoTexto(logon, tabela, QString::fromLatin1(coluna), edit->maxLength()));
}

void MostrarCampo(QWidget *campo)
{
    for (QWidget *w = campo; w && w->parentWidget(); w = w->parentWidget()) {
        auto *pilha = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (auto *abas = pilha ? qobject_cast<QTabWidget *>(pilha->parentWidget()) : nullptr)
            abas->setCurrentWidget(w);
    }
    campo->setFocus();
}

bool ConferirData(QLineEdit *campo, const QString &rotulo, bool vaziaAceita)
{
    // A date mask left blank reads as "//": that is an empty field too.
    const bool vazia = QString(campo->text()).remove(QLatin1Char('/')).trimmed().isEmpty();
    if (vazia ? vaziaAceita : LerData(campo->text()).has_value())
        return true;
    MostrarMensagem(QStringLiteral("Atenção"),
                    QStringLiteral("Data inválida em \"%1\": %2.\nDigite uma data que exista "
                                   "(dd/mm/aa)%3.")
                        .arg(rotulo, campo->displayText().trimmed(),
                             vaziaAceita ? QStringLiteral(" ou deixe o campo vazio") : QString()),
                    QStringLiteral("1"));
    MostrarCampo(campo);
    return false;
}

} // namespace app
