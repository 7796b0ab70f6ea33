/*
 * Dialog that empties groups of stock tables. The constructor creates one single-letter S/N edit
 * per entry of GruposLimpeza, and key handling plus a focus filter keep each edit holding one
 * answer that is selected when entered. Confirmar runs processar, which walks the edits in order,
 * asks for confirmation of each marked group, writes one database backup with ProgramaCopia before
 * the first deletion, then calls ExecutarLimpezaArquivo with the group's 1-based number. An
 * ErroDados stops the run, leaves the remaining groups unprocessed and is shown in a message box,
 * with the dialog still open.
 */
#include "access/FormLimpa.h"

#include "access/Limpeza.h"
#include "app/Campos.h"
#include "app/Utilidades.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "platform/Caminhos.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace acesso {

// Keeps the hourglass up for the length of a long step.
namespace {
// The destructor restores the cursor when the guard leaves scope, including when the guarded step
// throws.
struct CursorEspera
{
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};
} // namespace

// What is left in an edit when it is left: "S" stays, anything else reads "N".
static void normalizar(QLineEdit *edit)
{
    // Trimmed and uppercased, so "s" becomes "S", while an empty field or "N" becomes "N".
    if (edit->text().trimmed().toUpper() != QLatin1String("S"))
        edit->setText(QStringLiteral("N"));
    else
        edit->setText(QStringLiteral("S"));
}

TFormLimpa::TFormLimpa(data::TLogon *logon, QWidget *pai)
    : app::TelaBase(pai, QStringLiteral("Inicializa Arquivos"),
                    QStringLiteral("Limpeza controlada dos cadastros e movimentos do estoque")),
      ProgramaCopia(platform::ProgramaGbak()), FLogon(logon)
{
    data::TLogon::Exigir(FLogon);
    setObjectName(QStringLiteral("TFormLimpa"));
    resize(760, 430);

    auto *l = new QVBoxLayout(corpo());
    l->setContentsMargins(24, 18, 24, 18);
    auto *titulo = new QLabel(QStringLiteral("Arquivos para zerar"), corpo());
    titulo->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 11pt;"));
    auto *ajuda = new QLabel(QStringLiteral("Digite S nos arquivos que deseja limpar. Cada item "
                                            "sera confirmado antes da exclusao."),
                             corpo());
    ajuda->setWordWrap(true);
    ajuda->setStyleSheet(QStringLiteral("color: #5e626b;"));
    l->addWidget(titulo);
    l->addWidget(ajuda);
    auto *quadro =
        new QGroupBox(QStringLiteral("Marque S para os arquivos que deseja zerar"), corpo());
    auto *grade = new QGridLayout(quadro);
    grade->setColumnStretch(0, 1);
    const auto &grupos = GruposLimpeza();
    // The loop writes campos[i] for each group, and edits() returns five pointers, so
    // GruposLimpeza is expected to hold exactly five entries.
    std::array<QLineEdit **, 5> campos{&Edit2, &Edit3, &Edit4, &Edit5, &Edit6};
    for (size_t i = 0; i < grupos.size(); ++i) {
        auto *e = new QLineEdit(QStringLiteral("N"), quadro);
        // The names follow i + 2, matching the members Edit2 to Edit6.
        e->setObjectName(QStringLiteral("Edit%1").arg(i + 2));
        e->setMaxLength(1);
        e->setFixedWidth(40);
        e->setAlignment(Qt::AlignCenter);
        // An empty value is accepted so the field can be cleared while typing; normalizar turns it
        // into "N" when editing ends.
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[SNsn]?")), e));
        app::ForcarMaiusculas(e);
        connect(e, &QLineEdit::editingFinished, e, [e] { normalizar(e); });
        const int linha = static_cast<int>(i);
        grade->addWidget(new QLabel(grupos[i].Rotulo, quadro), linha, 0);
        grade->addWidget(e, linha, 1);
        *campos[i] = e;
    }
    l->addWidget(quadro);
    l->addStretch(1);

    definirDica(QStringLiteral("Esc fecha | Ctrl+Enter confirma"));
    BotaoConfirmar = adicionarBotao(QStringLiteral("Confirmar"), true);
    BotaoRetornar = adicionarBotao(QStringLiteral("Retornar"), false, true);
    connect(BotaoConfirmar, &QPushButton::clicked, this, &TFormLimpa::Confirmar);
}

void TFormLimpa::showEvent(QShowEvent *evento)
{
    TelaBase::showEvent(evento);
    Edit2->setFocus();
    Edit2->selectAll();
}

bool TFormLimpa::eventFilter(QObject *objeto, QEvent *evento)
{
    // Reached by Enter, Tab or a click, a field shows its answer selected: the next letter
    // replaces it.
    const auto e = edits();
    const auto it = std::find(e.begin(), e.end(), objeto);
    if (evento->type() == QEvent::FocusIn && it != e.end())
        QTimer::singleShot(0, *it, [edit = *it] { edit->selectAll(); });
    return TelaBase::eventFilter(objeto, evento);
}

bool TFormLimpa::tratarTecla(QWidget *origem, QKeyEvent *tecla)
{
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    const auto e = edits();
    const auto it = std::find(e.begin(), e.end(), origem);
    const bool letra = tecla->key() == Qt::Key_S || tecla->key() == Qt::Key_N;
    // Shift and keypad are allowed, so both s and S count; keys with Ctrl or Alt fall through to
    // TelaBase.
    if (letra && it != e.end() &&
        !(tecla->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        // The field holds one answer: S or N typed anywhere in it becomes that answer.
        (*it)->setText(tecla->key() == Qt::Key_S ? QStringLiteral("S") : QStringLiteral("N"));
        (*it)->selectAll();
        return true;
    }
    // Ctrl+Enter is left to TelaBase (the hint says it confirms); plain Enter moves to the next
    // edit, and from Edit6 to the Confirmar button.
    if (enter && !(tecla->modifiers() & Qt::ControlModifier) && it != e.end()) {
        if (std::next(it) == e.end())
            BotaoConfirmar->setFocus();
        else
            (*std::next(it))->setFocus();
        return true;
    }
    return TelaBase::tratarTecla(origem, tecla);
}

void TFormLimpa::Confirmar()
{
    // processar opens modal message boxes, during which events keep running; the disabled button
    // keeps a second run from starting inside the first.
    BotaoConfirmar->setEnabled(false);
    try {
        processar();
    } catch (const data::ErroDados &e) {
        app::MostrarMensagem(QStringLiteral("Erro"), e.mensagem(), QStringLiteral("1"));
    }
    BotaoConfirmar->setEnabled(true);
}

void TFormLimpa::processar()
{
    const auto &grupos = GruposLimpeza();
    const auto e = edits();
    // Makes the backup happen at most once per run and only when a group is both marked and
    // confirmed; if none is confirmed, no backup is written and the run still ends with "Processo
    // concluido".
    bool copiaGravada = false;
    for (size_t i = 0; i < e.size(); ++i) {
        normalizar(e[i]);
        if (e[i]->text() != QLatin1String("S"))
            continue;
        // Only an "S" answer goes on; any other answer skips this group without touching the
        // backup flag.
        if (app::MostrarMensagem(QStringLiteral("Excluir"), grupos[i].Confirmacao,
                                 QStringLiteral("2")) != QLatin1String("S"))
            continue;
        if (!copiaGravada) {
            // Nothing is deleted without a copy to go back to.
            QString copia;
            {
                CursorEspera espera;
                // If this throws, copiaGravada stays false and nothing of this group is deleted;
                // the error reaches Confirmar.
                copia = GravarCopiaSeguranca(
                    *FLogon, platform::caminho(platform::Arquivo::PastaEstoque), ProgramaCopia);
            }
            copiaGravada = true;
            app::MostrarMensagem(QStringLiteral("Atencao"),
                                 QStringLiteral("Cópia de segurança do banco de dados gravada "
                                                "em:\r\n") +
                                     QDir::toNativeSeparators(copia),
                                 QStringLiteral("1"));
        }
        CursorEspera espera;
        // Groups are numbered from 1: Edit2 is group 1 and Edit6 is group 5.
        ExecutarLimpezaArquivo(*FLogon, static_cast<int>(i) + 1);
    }
    app::MostrarMensagem(QStringLiteral("Atencao"), QStringLiteral("Processo concluido"),
                         QStringLiteral("1"));
    // Reached only when the whole loop finished without an exception.
    accept();
}

} // namespace acesso
