/*
 * Small builders and checks shared by the registry editors: length-capped edits, muted wrapped
 * notes, a digits-only validator, and the warning step of a failed validation.
 */
#include "registries/Campos.h"

#include "app/Campos.h"
#include "platform/Dialogos.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace registros {

QLineEdit *CriarCampo(QWidget *pai, int tamanho, bool maiusculas)
{
    auto *e = new QLineEdit(pai);
    e->setMaxLength(tamanho);
    if (maiusculas)
        app::ForcarMaiusculas(e);
    return e;
}

QLabel *CriarNota(QWidget *pai, const QString &texto)
{
    auto *n = new QLabel(texto, pai);
    n->setWordWrap(true);
    n->setStyleSheet(QStringLiteral("color: #5e626b;"));
    return n;
}

void SomenteDigitos(QLineEdit *campo)
{
    // The pattern also accepts an empty text.
    campo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), campo));
}

bool Recusar(QWidget *tela, QWidget *campo, const QString &mensagem)
{
    platform::Dialogos::atual().caixa(platform::TipoCaixa::Aviso, tela->windowTitle(), mensagem);
    if (campo)
        campo->setFocus();
    // Always false, so a validation can end with return Recusar(...).
    return false;
}

} // namespace registros
