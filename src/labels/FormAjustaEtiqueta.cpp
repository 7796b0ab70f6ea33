/*
 * Edits a label layout file as a column of integer fields, one per setting, for the large
 * (Grandes) or the simple model. The constructor builds the captions with rotulos(), adds one
 * field per caption and fills the fields from the file. Confirmar() reads every field back in the
 * same order and hands the list to GravarAjustes, so field i, caption i and value i always mean
 * the same setting. RestaurarPadrao() only refills the fields from padrao(); nothing is written
 * until Confirmar succeeds.
 */
#include "labels/FormAjustaEtiqueta.h"

#include "labels/AjustesEtiqueta.h"
#include "platform/Caminhos.h"
#include "platform/Dialogos.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace etiquetas {

namespace {

// Builds the captions in file order. Grandes gives 8: two distances, three gaps between four
// positions, the top alignment and two font sizes. Simples gives 9: two distances, six gaps
// between seven positions and the top alignment, which matches the nine simple defaults below.
QStringList rotulos(TFormAjustaEtiqueta::Modelo modelo)
{
    QStringList r{QStringLiteral("Distância de uma etiqueta para outra (Vertical)"),
                  QStringLiteral("Distância da Etiqueta margem para 1 (Horizontal)")};
    const int posicoes = modelo == TFormAjustaEtiqueta::Modelo::Grandes ? 4 : 7;
    for (int p = 1; p < posicoes; ++p)
        r << QStringLiteral("Distância da Etiqueta %1 para a %2 (Horizontal)").arg(p).arg(p + 1);
    r << QStringLiteral("Alinhamento do top da Etiqueta (Vertical)");
    if (modelo == TFormAjustaEtiqueta::Modelo::Grandes)
        r << QStringLiteral("Tamanho da fonte Codigo de Barra")
          << QStringLiteral("Tamanho da fonte dos Caracteres");
    return r;
}

// These values are shown by "Restaurar Padrão", and for Simples they are also passed to LerAjustes
// when the file is read.
std::vector<int> padrao(TFormAjustaEtiqueta::Modelo modelo)
{
    if (modelo == TFormAjustaEtiqueta::Modelo::Grandes)
        return AjustesEtiqueta1::ValoresRestaurar();
    return {57, 4, 109, 213, 322, 428, 534, 640, 12};
}

} // namespace

TFormAjustaEtiqueta::TFormAjustaEtiqueta(Modelo modelo, QWidget *pai)
    : app::TelaBase(pai,
                    modelo == Modelo::Grandes ? QStringLiteral(".: Ajustar Etiqueta :.")
                                              : QStringLiteral(".: Ajusta Etiqueta :."),
                    QStringLiteral("Coordenadas informadas em Pixels")),
      FModelo(modelo),
      FArquivo(platform::caminho(modelo == Modelo::Grandes ? platform::Arquivo::Etiqueta1
                                                           : platform::Arquivo::Etiqueta2))
{
    setObjectName(QStringLiteral("TFormAjustaEtiqueta"));
    setWindowTitle(rotuloTitulo()->text());
    definirEnterComoTab(true);
    auto *layout = new QVBoxLayout(corpo());
    layout->setContentsMargins(18, 14, 18, 14);
    layout->addWidget(new QLabel(QStringLiteral("Somente informar numeros inteiros"), corpo()));
    auto *formulario = new QFormLayout;
    layout->addLayout(formulario);
    for (const QString &rotulo : rotulos(modelo)) {
        auto *campo = new QLineEdit(corpo());
        // The validator still accepts an empty field or a lone "-" while typing, so Confirmar has
        // to check every value again.
        campo->setValidator(new QIntValidator(-9999, 9999, campo));
        campo->setAlignment(Qt::AlignRight);
        formulario->addRow(rotulo, campo);
        FCampos.push_back(campo);
    }
    const std::vector<int> atuais = modelo == Modelo::Grandes
                                        ? AjustesEtiqueta1::Ler(FArquivo).valores()
                                        : LerAjustes(FArquivo, padrao(modelo), padrao(modelo));
    mostrar(atuais);

    definirDica(QStringLiteral("Esc para fechar"));
    auto *restaurar = adicionarBotao(QStringLiteral("Restaurar Padrão"));
    adicionarBotao(QStringLiteral("Retornar"), false, true);
    auto *confirmar = adicionarBotao(QStringLiteral("Confirmar"), true);
    connect(restaurar, &QPushButton::clicked, this, &TFormAjustaEtiqueta::RestaurarPadrao);
    connect(confirmar, &QPushButton::clicked, this, &TFormAjustaEtiqueta::Confirmar);
}

void TFormAjustaEtiqueta::mostrar(const std::vector<int> &valores)
{
    // Stops at the shorter list: fields beyond the values keep their current text, and extra
    // values are ignored.
    for (size_t i = 0; i < FCampos.size() && i < valores.size(); ++i)
        FCampos[i]->setText(QString::number(valores[i]));
}

void TFormAjustaEtiqueta::RestaurarPadrao()
{
    mostrar(padrao(FModelo));
}

void TFormAjustaEtiqueta::Confirmar()
{
    std::vector<int> valores;
    for (QLineEdit *campo : FCampos) {
        bool ok = false;
        // An empty field fails here too, so a blank setting is never written.
        const int v = campo->text().trimmed().toInt(&ok);
        if (!ok) {
            platform::Dialogos::atual().caixa(platform::TipoCaixa::Aviso, windowTitle(),
                                              QStringLiteral("Somente informar numeros inteiros"));
            campo->setFocus();
            campo->selectAll();
            // Returning on the first bad field leaves the file untouched, so no partial list is
            // saved.
            return;
        }
        valores.push_back(v);
    }
    // An empty string means success. Only then does the dialog close; otherwise it stays open with
    // the typed values.
    const QString erro = GravarAjustes(FArquivo, valores);
    if (!erro.isEmpty()) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(),
                                          QStringLiteral("Não foi possível gravar os ajustes.\n") +
                                              erro);
        return;
    }
    accept();
}

} // namespace etiquetas
