/*
 * Builds the first-start dialog that collects the company's identity and the master user's login,
 * and accepts it only once the input passes checks. The constructor lays out two form sections in
 * the body that TelaBase provides and connects the create button to Confirmar. dados() packs the
 * field texts into a data::DadosIniciais. Confirmar passes that, with the confirmation text, to
 * data::ValidarDadosIniciais, then asks about a doubtful CNPJ before accepting.
 */
#include "app/FormPrimeiroUso.h"

#include "app/Campos.h"
#include "app/Documentos.h"
#include "platform/Dialogos.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace app {

// Each edit belongs to the given parent, so Qt deletes it with the dialog; the length cap stops
// typing past tamanho characters.
static QLineEdit *campo(QWidget *pai, int tamanho)
{
    auto *e = new QLineEdit(pai);
    e->setMaxLength(tamanho);
    return e;
}

TFormPrimeiroUso::TFormPrimeiroUso(QWidget *pai)
    : TelaBase(pai, QStringLiteral("Primeiro acesso"),
               QStringLiteral("Um banco de dados novo será criado para esta instalação"))
{
    setObjectName(QStringLiteral("TFormPrimeiroUso"));
    resize(560, 560);
    definirEnterComoTab(true);
    definirDica(QStringLiteral("Enter avança  ·  Ctrl+Enter confirma  ·  Esc sai"));

    auto *l = new QVBoxLayout(corpo());
    l->setContentsMargins(24, 16, 24, 16);
    auto *empresa = new QLabel(QStringLiteral("Dados da empresa"), corpo());
    empresa->setStyleSheet(QStringLiteral("font-weight: 600;"));
    l->addWidget(empresa);
    auto *fe = new QFormLayout;
    EditEmpresa = campo(corpo(), 40);
    EditEndereco = campo(corpo(), 40);
    EditCidade = campo(corpo(), 20);
    EditUF = campo(corpo(), 2);
    // With the two-character limit, this validator refuses digits and punctuation as they are
    // typed, so the field can only hold up to two letters.
    EditUF->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z]{0,2}")), EditUF));
    // Every screen stores and shows the state in upper case.
    ForcarMaiusculas(EditUF);
    EditCNPJ = campo(corpo(), 20);
    fe->addRow(QStringLiteral("Empresa"), EditEmpresa);
    fe->addRow(QStringLiteral("Endereço"), EditEndereco);
    fe->addRow(QStringLiteral("Cidade"), EditCidade);
    fe->addRow(QStringLiteral("UF"), EditUF);
    fe->addRow(QStringLiteral("CNPJ"), EditCNPJ);
    l->addLayout(fe);

    l->addSpacing(12);
    auto *usuario = new QLabel(QStringLiteral("Usuário master"), corpo());
    usuario->setStyleSheet(QStringLiteral("font-weight: 600;"));
    l->addWidget(usuario);
    auto *fu = new QFormLayout;
    EditUsuario = campo(corpo(), 15);
    EditSenha = campo(corpo(), 10);
    // Both password fields hide their text; the confirmation is not part of dados() and reaches
    // validation only through Confirmar.
    EditSenha->setEchoMode(QLineEdit::Password);
    EditConfirmacao = campo(corpo(), 10);
    EditConfirmacao->setEchoMode(QLineEdit::Password);
    fu->addRow(QStringLiteral("Usuário"), EditUsuario);
    fu->addRow(QStringLiteral("Senha"), EditSenha);
    fu->addRow(QStringLiteral("Confirme a senha"), EditConfirmacao);
    l->addLayout(fu);
    auto *nota = new QLabel(
        QStringLiteral("Este usuário terá acesso a todas as funções do sistema."), corpo());
    nota->setWordWrap(true);
    l->addWidget(nota);
    l->addStretch(1);

    adicionarBotao(QStringLiteral("Sair"), false, true);
    BotaoCriar = adicionarBotao(QStringLiteral("Criar banco de dados"), true);
    connect(BotaoCriar, &QPushButton::clicked, this, &TFormPrimeiroUso::Confirmar);
}

data::DadosIniciais TFormPrimeiroUso::dados() const
{
    // The UF is upper-cased here as well, so dados() returns it in upper case whatever the edit
    // holds; the other fields go out exactly as typed, untrimmed.
    return {EditEmpresa->text(), EditEndereco->text(), EditCidade->text(), EditUF->text().toUpper(),
            EditCNPJ->text(),    EditUsuario->text(),  EditSenha->text()};
}

void TFormPrimeiroUso::Confirmar()
{
    // Validation comes first and blocks: a non-empty message is shown as a warning and the dialog
    // stays open with the fields untouched.
    const QString problema = data::ValidarDadosIniciais(dados(), EditConfirmacao->text());
    if (!problema.isEmpty()) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Aviso, windowTitle(), problema);
        return;
    }
    // A mistyped CNPJ is worth a question, not a refusal: the user may know better.
    const QString aviso = AvisoDocumento(EditCNPJ->text(), false);
    // Any answer other than Yes, including closing the question, sends focus back to the CNPJ with
    // its text selected for retyping.
    if (!aviso.isEmpty() &&
        platform::Dialogos::atual().pergunta(
            windowTitle(), aviso, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        EditCNPJ->setFocus();
        EditCNPJ->selectAll();
        return;
    }
    // The dialog closes as accepted only on this path.
    accept();
}

} // namespace app
