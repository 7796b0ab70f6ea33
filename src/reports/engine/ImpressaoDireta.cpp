/*
 * Prints a whole document once on a printer chosen by a replaceable factory, by default the
 * system's default printer, with a window-modal progress dialog. impressoraPadrao checks that a
 * printer exists and one is marked as default; imprimirDireto asks the factory for a printer,
 * feeds page progress into the dialog and turns the outcome into an error text, empty on success.
 */
#include "reports/engine/ImpressaoDireta.h"

#include "reports/engine/Pintura.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>

namespace relatorio {

std::unique_ptr<QPrinter> impressoraPadrao(QString &erro)
{
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        erro = QStringLiteral("Nenhuma impressora instalada.");
        return nullptr;
    }
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    if (padrao.isNull()) {
        erro = QStringLiteral("Nenhuma impressora padrao foi definida.");
        return nullptr;
    }
    // HighResolution makes the printer use its device resolution rather than screen resolution.
    return std::make_unique<QPrinter>(padrao, QPrinter::HighResolution);
}

QString imprimirDireto(const Documento &documento, QWidget *pai, const CriarImpressora &criar)
{
    if (documento.vazio())
        return QStringLiteral("O relatorio nao tem paginas para imprimir.");
    QString erro;
    // An empty factory counts the same as a factory that found no printer. If either leaves `erro`
    // empty, the generic no-printer message is returned.
    std::unique_ptr<QPrinter> impressora = criar ? criar(erro) : nullptr;
    if (!impressora)
        return erro.isEmpty() ? QStringLiteral("Nenhuma impressora instalada.") : erro;
    impressora->setCopyCount(1);

    const int total = documento.totalPaginas();
    const QString cancelar = QStringLiteral("Cancelar");
    QProgressDialog progresso(QStringLiteral("Imprimindo..."), cancelar, 0, total, pai);
    progresso.setWindowTitle(documento.titulo.isEmpty() ? QStringLiteral("Impressao")
                                                        : documento.titulo);
    progresso.setWindowModality(Qt::WindowModal);
    // The dialog appears only when printing lasts longer than half a second.
    progresso.setMinimumDuration(500);
    const bool ok =
        imprimirDocumento(documento, *impressora, &erro, [&progresso](int feitas, int total) {
            progresso.setLabelText(
                QStringLiteral("Imprimindo pagina %1 de %2...").arg(feitas).arg(total));
            progresso.setValue(feitas);
            // Answers false once Cancelar has been pressed, which is how the dialog reports a
            // cancel to imprimirDocumento.
            return !progresso.wasCanceled();
        });
    return ok ? QString() : erro;
}

} // namespace relatorio
