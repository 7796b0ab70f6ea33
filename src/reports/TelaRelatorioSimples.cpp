/*
 * Builds a report dialog whose body holds a box of radio options, numbered from 0 in list order,
 * with optional guidance labels above it and an optional date field below it. Imprimir is the only
 * path to output. It checks the date when a field was added, asks the subclass to open data for
 * the checked option, then builds the document and either prints it directly or shows the preview.
 * An empty result or an ErroDados leaves the dialog open; only a finished print or preview accepts
 * it.
 */
#include "reports/TelaRelatorioSimples.h"

#include "app/Utilidades.h"
#include "data/ErroDados.h"
#include "platform/Dialogos.h"
#include "reports/Producao.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace relatorios {

TelaRelatorioSimples::TelaRelatorioSimples(QWidget *pai, const QString &titulo,
                                           const QString &subtitulo, const QString &grupo,
                                           const QStringList &opcoes)
    : app::TelaBase(pai, titulo, subtitulo)
{
    FLayout = new QVBoxLayout(corpo());
    FLayout->setContentsMargins(18, 14, 18, 14);
    auto *caixa = new QGroupBox(grupo, corpo());
    auto *linhas = new QVBoxLayout(caixa);
    FCaixa = linhas;
    FOpcoes = new QButtonGroup(this);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *b = new QRadioButton(opcoes[i], caixa);
        // The id is the option's position in the list, so opcao() and abrirDados receive 0 for the
        // first option, 1 for the second, and so on.
        FOpcoes->addButton(b, i);
        linhas->addWidget(b);
    }
    if (!opcoes.isEmpty())
        FOpcoes->button(0)->setChecked(true);
    FLayout->addWidget(caixa);

    definirDica(QStringLiteral("Esc fecha | Ctrl+Enter confirma"));
    adicionarBotao(QStringLiteral("Cancelar"), false, true);
    FImprimir = adicionarBotao(QStringLiteral("Imprimir"), true);
    connect(FImprimir, &QPushButton::clicked, this, &TelaRelatorioSimples::Imprimir);
}

int TelaRelatorioSimples::opcao() const
{
    // checkedId gives -1 when no button is checked, which happens only when the option list was
    // empty.
    return FOpcoes->checkedId();
}

void TelaRelatorioSimples::definirOpcao(int indice)
{
    // An index with no button is ignored and the current choice stays.
    if (FOpcoes->button(indice))
        FOpcoes->button(indice)->setChecked(true);
}

void TelaRelatorioSimples::adicionarOrientacao(const QString &secao, const QString &orientacao)
{
    auto *rotuloSecao = new QLabel(secao, corpo());
    QFont negrito = rotuloSecao->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() + 2);
    rotuloSecao->setFont(negrito);
    auto *rotuloOrientacao = new QLabel(orientacao, corpo());
    rotuloOrientacao->setWordWrap(true);
    // Positions 0 and 1 put the heading and guidance above the option box whenever this is called.
    FLayout->insertWidget(0, rotuloSecao);
    FLayout->insertWidget(1, rotuloOrientacao);
}

QLineEdit *TelaRelatorioSimples::adicionarCampoData(const QString &rotulo, const QDate &inicial)
{
    auto *linha = new QFormLayout;
    FData = new QLineEdit(inicial.toString(QStringLiteral("dd/MM/yy")), corpo());
    // The field starts in the two-digit-year form, but the 10-character limit leaves room for a
    // four-digit year as well.
    FData->setMaxLength(10);
    linha->addRow(rotulo, FData);
    FLayout->addLayout(linha);
    return FData;
}

void TelaRelatorioSimples::Imprimir()
{
    QDate data;
    // Without a date field the date stays a default, invalid QDate and reaches abrirDados that
    // way.
    if (FData) {
        data = app::ConverterData(FData->text());
        if (!data.isValid()) {
            platform::Dialogos::atual().caixa(
                platform::TipoCaixa::Aviso, windowTitle(),
                QStringLiteral("Informe uma data valida para verificacao."));
            FData->setFocus();
            return;
        }
    }
    // The button stays disabled while the work runs so a second click cannot start another run;
    // every path that reaches the end enables it again.
    FImprimir->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool fechar = false;
    try {
        if (!abrirDados(opcao(), data)) {
            // The wait cursor is removed before the message box opens, so the box doesn't show it.
            QApplication::restoreOverrideCursor();
            platform::Dialogos::atual().caixa(platform::TipoCaixa::Informacao, windowTitle(),
                                              mensagemVazia());
        } else {
            relatorio::Documento documento = montarRelatorio();
            QApplication::restoreOverrideCursor();
            if (imprimirDireto()) {
                const QString erro = ImprimirDireto(documento, this);
                // A non-empty message from ImprimirDireto is turned into ErroDados so it takes the
                // same error path as data errors.
                if (!erro.isEmpty())
                    throw data::ErroDados(erro);
            } else {
                ExibirVisualizacao(std::move(documento), this);
            }
            // Set only after output succeeded; an ErroDados thrown above skips it and keeps the
            // dialog open.
            fechar = true;
        }
    } catch (const data::ErroDados &e) {
        // When the error comes after montarRelatorio the cursor is already restored, so it is
        // restored here only while an override is still set.
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), e.mensagem());
    }
    FImprimir->setEnabled(true);
    if (fechar)
        accept();
}

} // namespace relatorios
