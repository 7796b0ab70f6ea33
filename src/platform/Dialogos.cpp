/*
 * Routes every dialog the program shows through one replaceable object. Dialogos::atual returns
 * the object installed with instalar, or else a function-static DialogosQt that opens the real Qt
 * dialogs. DialogosRoteirizados installs itself when built and removes itself when destroyed, if
 * it is still current. While it lives, each call is appended to registros, passed to aoRegistrar,
 * and answered from queues filled beforehand, with a negative or empty answer once a queue runs
 * out.
 */
#include "platform/Dialogos.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>

namespace platform {

static Dialogos *&instalado()
{
    static Dialogos *d = nullptr;
    return d;
}

Dialogos &Dialogos::atual()
{
    static DialogosQt real;
    // The real implementation is created on first use and kept for the program's life. Installing
    // nullptr brings it back.
    return instalado() ? *instalado() : real;
}

void Dialogos::instalar(Dialogos *dialogos)
{
    instalado() = dialogos;
}

void DialogosQt::caixa(TipoCaixa tipo, const QString &titulo, const QString &texto)
{
    switch (tipo) {
    case TipoCaixa::Informacao:
        QMessageBox::information(nullptr, titulo, texto);
        break;
    case TipoCaixa::Aviso:
        QMessageBox::warning(nullptr, titulo, texto);
        break;
    case TipoCaixa::Erro:
        QMessageBox::critical(nullptr, titulo, texto);
        break;
    }
}

QMessageBox::StandardButton DialogosQt::pergunta(const QString &titulo, const QString &texto,
                                                 QMessageBox::StandardButtons botoes)
{
    return QMessageBox::question(nullptr, titulo, texto, botoes);
}

QString DialogosQt::mostrarMensagem(const QString &titulo, const QString &texto,
                                    const QString &tipo, const QString &)
{
    // Type "2" asks yes or no and answers "S" or "N". Any other type only informs and answers "S",
    // and the fourth argument is ignored.
    if (tipo == QLatin1String("2")) {
        return QMessageBox::question(nullptr, titulo, texto, QMessageBox::Yes | QMessageBox::No) ==
                       QMessageBox::Yes
                   ? QStringLiteral("S")
                   : QStringLiteral("N");
    }
    QMessageBox::information(nullptr, titulo, texto);
    return QStringLiteral("S");
}

int DialogosQt::exibirModal(QDialog &tela)
{
    // The screen that opened this one gets the keyboard back when it closes.
    QWidget *anterior = QApplication::activeWindow();
    const int resultado = tela.exec();
    // Only a window that is still visible is reactivated; one closed in the meantime is left
    // alone.
    if (anterior && anterior->isVisible())
        anterior->activateWindow();
    return resultado;
}

QString DialogosQt::abrirArquivo(QWidget *pai, const QString &titulo, const QString &filtro)
{
    return QFileDialog::getOpenFileName(pai, titulo, QString(), filtro);
}

QString DialogosQt::salvarArquivo(QWidget *pai, const QString &titulo, const QString &filtro)
{
    return QFileDialog::getSaveFileName(pai, titulo, QString(), filtro);
}

std::optional<QColor> DialogosQt::escolherCor(QWidget *pai, const QColor &inicial)
{
    const QColor cor = QColorDialog::getColor(inicial, pai);
    // The dialog returns an invalid colour on cancel, and that becomes nullopt.
    return cor.isValid() ? std::optional<QColor>(cor) : std::nullopt;
}

std::optional<QString> DialogosQt::pedirTexto(QWidget *pai, const QString &titulo,
                                              const QString &rotulo, const QString &padrao)
{
    bool ok = false;
    const QString texto =
        QInputDialog::getText(pai, titulo, rotulo, QLineEdit::Normal, padrao, &ok);
    // ok is false on cancel, which gives nullopt even if text was typed.
    return ok ? std::optional<QString>(texto) : std::nullopt;
}

DialogosRoteirizados::DialogosRoteirizados()
{
    Dialogos::instalar(this);
}

DialogosRoteirizados::~DialogosRoteirizados()
{
    // It uninstalls only when still current, so destroying an older instance does not remove a
    // newer one installed after it.
    if (&Dialogos::atual() == this)
        Dialogos::instalar(nullptr);
}

void DialogosRoteirizados::caixa(TipoCaixa tipo, const QString &titulo, const QString &texto)
{
    static const char *nomes[] = {"informacao", "aviso", "erro"};
    // The record type is the name found at the enum value's position in nomes.
    registrar(QString::fromLatin1(nomes[static_cast<int>(tipo)]), titulo, texto);
}

QMessageBox::StandardButton DialogosRoteirizados::pergunta(const QString &titulo,
                                                           const QString &texto,
                                                           QMessageBox::StandardButtons)
{
    registrar(QStringLiteral("pergunta"), titulo, texto);
    // With no answer queued, the question answers No.
    if (respostasPergunta.empty())
        return QMessageBox::No;
    const auto r = respostasPergunta.front();
    respostasPergunta.pop_front();
    return r;
}

QString DialogosRoteirizados::mostrarMensagem(const QString &titulo, const QString &texto,
                                              const QString &, const QString &)
{
    registrar(QStringLiteral("mensagem"), titulo, texto);
    // With no answer queued, the message answers "N".
    if (respostasMensagem.empty())
        return QStringLiteral("N");
    const QString r = respostasMensagem.front();
    respostasMensagem.pop_front();
    return r;
}

int DialogosRoteirizados::exibirModal(QDialog &tela)
{
    registrar(QStringLiteral("tela"), tela.windowTitle(), tela.objectName());
    // The record keeps the screen's window title and object name. When aoExibirTela is set it
    // drives the screen and its result is returned; otherwise the screen is never shown and counts
    // as rejected.
    return aoExibirTela ? aoExibirTela(tela) : QDialog::Rejected;
}

QString DialogosRoteirizados::abrirArquivo(QWidget *, const QString &titulo, const QString &)
{
    registrar(QStringLiteral("arquivo"), titulo, QString());
    if (arquivos.empty())
        return {};
    const QString r = arquivos.front();
    arquivos.pop_front();
    return r;
}

QString DialogosRoteirizados::salvarArquivo(QWidget *, const QString &titulo, const QString &)
{
    // Answers from the same queue as the open dialog: a test gives the file names in order.
    registrar(QStringLiteral("salvar"), titulo, QString());
    // Once the queue runs out this returns an empty name, which callers such as
    // TFormPainel::salvarComo treat as a cancel.
    if (arquivos.empty())
        return {};
    const QString r = arquivos.front();
    arquivos.pop_front();
    return r;
}

void DialogosRoteirizados::registrar(const QString &tipo, const QString &titulo,
                                     const QString &texto)
{
    // The callback gets the record as stored, after it is added, so registros already includes
    // this entry.
    registros.push_back({tipo, titulo, texto});
    if (aoRegistrar)
        aoRegistrar(registros.back());
}

std::optional<QColor> DialogosRoteirizados::escolherCor(QWidget *, const QColor &inicial)
{
    registrar(QStringLiteral("cor"), inicial.name(), QString());
    // With no colour queued, the answer is nullopt, as for a cancelled dialog.
    if (cores.empty())
        return std::nullopt;
    const QColor c = cores.front();
    cores.pop_front();
    return c;
}

std::optional<QString> DialogosRoteirizados::pedirTexto(QWidget *, const QString &titulo,
                                                        const QString &rotulo, const QString &)
{
    registrar(QStringLiteral("texto"), titulo, rotulo);
    if (textos.empty())
        return std::nullopt;
    const auto t = textos.front();
    textos.pop_front();
    return t;
}

bool DialogosRoteirizados::contem(const QString &tipo, const QString &texto) const
{
    // Matches on type and text only, not on the title. For a "tela" record the text is the object
    // name, so contem("tela", "TFormPainel") tells whether the panel was shown through
    // exibirModal.
    for (const Registro &r : registros)
        if (r.tipo == tipo && r.texto == texto)
            return true;
    return false;
}

} // namespace platform
