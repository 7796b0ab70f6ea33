/*
 * Adds a per-product quantity and a sample symbol to the range screen, and generates thermal
 * labels three per row. A key filter keeps the quantity field to digits. Each time montarDocumento
 * builds the report, quantidade() turns the field into a count of at least 1 and rewrites the
 * field.
 */
#include "labels/FormEtiqueta2.h"

#include "labels/Ean13.h"
#include "labels/RelatoriosEtiqueta.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace etiquetas {

namespace {

// Every typed character that is not a digit becomes a 0, so the field only ever holds digits.
class DigitosOuZero : public QObject
{
public:
    using QObject::QObject;

protected:
    // Only single printable non-digit characters typed without Ctrl or Alt are replaced, so typing
    // "1a2" gives "102". Backspace, arrows and shortcuts pass through unchanged.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const QString texto = tecla->text();
        if (texto.size() != 1 || !texto.at(0).isPrint() || texto.at(0).isDigit() ||
            tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        // Returning true swallows the original key, so only the 0 is entered.
        static_cast<QLineEdit *>(objeto)->insert(QStringLiteral("0"));
        return true;
    }
};

} // namespace

TFormEtiqueta2::TFormEtiqueta2(data::TLogon *logon, QWidget *pai)
    : TelaEtiquetaIntervalo(
          logon, pai,
          {QStringLiteral("Etiquetas Codigo de Barra / Impressora ARGOX"),
           QStringLiteral("Etiquetas código de barras"),
           QStringLiteral("Emissão de etiquetas para impressora Argox por intervalo"),
           QStringLiteral("Configure a emissão"),
           QStringLiteral(
               "Informe o intervalo de produtos e a quantidade de etiquetas por produto."),
           QStringLiteral("Esc para fechar  |  Ctrl+Enter para gerar")})
{
    setObjectName(QStringLiteral("TFormEtiqueta2"));
    adicionarBuscas();
    EditQuantidade = new QLineEdit(QStringLiteral("1"), corpo());
    EditQuantidade->setMaxLength(4);
    EditQuantidade->setAlignment(Qt::AlignRight);
    EditQuantidade->installEventFilter(new DigitosOuZero(EditQuantidade));
    formulario()->addRow(QStringLiteral("Quantidade por produto"), EditQuantidade);
    adicionarValorImpresso();
    adicionarARota(EditQuantidade);
    adicionarARota(caixaValor());

    // The 95 modules are drawn at x = 10 to 104 and y = 0 to 85, which fit inside 137 by 90
    // pixels.
    QImage amostra(137, 90, QImage::Format_RGB32);
    DesenharEan13(amostra, QStringLiteral("9123435456721"));
    Amostra = new QLabel(corpo());
    Amostra->setPixmap(QPixmap::fromImage(amostra));
    formulario()->addRow(Amostra);
}

int TFormEtiqueta2::quantidade()
{
    bool ok = false;
    int q = EditQuantidade->text().trimmed().toInt(&ok);
    // For example, an empty field or "0" becomes 1.
    if (!ok || q < 1)
        q = 1;
    EditQuantidade->setText(QString::number(q));
    return q;
}

relatorio::Documento TFormEtiqueta2::montarDocumento(const std::vector<ProdutoEtiqueta> &produtos)
{
    TFormArgQui relatorio(LinhasEtiquetaTermica(produtos, quantidade(), valorImpresso()));
    return relatorio.Gerar();
}

} // namespace etiquetas
