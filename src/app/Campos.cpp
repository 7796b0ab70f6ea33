/*
 * Helpers for QLineEdit fields: upper-case typing, a comma in place of the point key, lengths
 * taken from column sizes, and checks for dates, numbers and integers. On a refusal, the checks
 * show a message, bring the field into view by switching any enclosing tabs, focus it, and return
 * false or nullopt. Accepted values are returned parsed.
 */
#include "app/Campos.h"

#include "app/Numeros.h"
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
        // Only a plain "." is replaced; Ctrl and Alt combinations pass through. The cast relies on
        // the filter being installed on a QLineEdit, which PontoViraVirgula does.
        if (tecla->text() != QLatin1String(".") ||
            (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        static_cast<QLineEdit *>(objeto)->insert(QStringLiteral(","));
        return true;
    }
};

} // namespace

void ForcarMaiusculas(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &texto) {
        const QString maiusculo = texto.toUpper();
        // Text that is already upper case is left alone. Otherwise setText would move the cursor
        // to the end, so its position is saved and restored.
        if (maiusculo == texto)
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(maiusculo);
        edit->setCursorPosition(cursor);
    });
}

void PontoViraVirgula(QLineEdit *edit)
{
    edit->installEventFilter(new FiltroPonto(edit));
}

void LimitarCampos(data::TLogon &logon, const QString &tabela,
                   std::initializer_list<std::pair<const char *, QLineEdit *>> campos)
{
    // Each listed column's maximum comes from TamanhoTexto for that table and column, which is
    // also passed the edit's current limit.
    for (const auto &[coluna, edit] : campos)
        edit->setMaxLength(
            data::TamanhoTexto(logon, tabela, QString::fromLatin1(coluna), edit->maxLength()));
}

void MostrarCampo(QWidget *campo)
{
    // Walks up from the field. Each widget whose parent is the stack inside a QTabWidget is that
    // tab's page and is made current, so nested tabs all switch.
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
    // A blank field passes only when vaziaAceita is set. Any other text passes only when LerData
    // parses it.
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

namespace {

void recusar(QLineEdit *campo, const QString &rotulo, const QString &motivo, const QString &dica)
{
    const QString valor = campo->text().trimmed();
    MostrarMensagem(
        QStringLiteral("Atenção"),
        QStringLiteral("Valor inválido em \"%1\": %2 %3.\n%4")
            .arg(rotulo, valor.isEmpty() ? QStringLiteral("(vazio)") : valor, motivo, dica),
        QStringLiteral("1"));
    MostrarCampo(campo);
    campo->selectAll();
}

} // namespace

std::optional<double> ConferirNumero(QLineEdit *campo, const QString &rotulo, RegraNumero regra,
                                     std::optional<double> vazio)
{
    const QString dica = regra == RegraNumero::Positivo
                             ? QStringLiteral("Digite um número maior que zero (ex.: 2,5).")
                         : regra == RegraNumero::NaoNegativo
                             ? QStringLiteral("Digite um número igual ou maior que zero "
                                              "(ex.: 3,1234).")
                             : QStringLiteral("Digite um número (ex.: 1.234,56).");
    // A blank field with vazio given returns that value without applying the rule. For example,
    // vazio 0 under Positivo returns 0.
    if (campo->text().trimmed().isEmpty() && vazio)
        return vazio;
    const std::optional<double> n = LerNumero(campo->text());
    if (!n) {
        recusar(campo, rotulo, QStringLiteral("não é um número"), dica);
        return std::nullopt;
    }
    // Positivo refuses 0. NaoNegativo accepts 0 and refuses only values below it.
    if (regra == RegraNumero::Positivo && *n <= 0) {
        recusar(campo, rotulo, QStringLiteral("não é maior que zero"), dica);
        return std::nullopt;
    }
    if (regra == RegraNumero::NaoNegativo && *n < 0) {
        recusar(campo, rotulo, QStringLiteral("é negativo"), dica);
        return std::nullopt;
    }
    return n;
}

std::optional<qint64> ConferirInteiro(QLineEdit *campo, const QString &rotulo,
                                      std::optional<qint64> vazio, qint64 maximo)
{
    const QString t = campo->text().trimmed();
    if (t.isEmpty() && vazio)
        return vazio;
    bool ok = false;
    // toLongLong accepts only an integer, so "1,5" and "1.000" fail. "-3" parses but is refused
    // with the same message.
    const qint64 n = t.toLongLong(&ok);
    if (!ok || n < 0) {
        recusar(campo, rotulo, QStringLiteral("não é um número inteiro"),
                QStringLiteral("Digite só algarismos."));
        return std::nullopt;
    }
    // The limit is inclusive: n equal to maximo is accepted.
    if (n > maximo) {
        recusar(campo, rotulo, QStringLiteral("é grande demais"),
                QStringLiteral("Digite um número até %1.").arg(maximo));
        return std::nullopt;
    }
    return n;
}

} // namespace app
