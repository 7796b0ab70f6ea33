/*
 * Reads and writes label layout settings stored as text files of one integer per line, and the
 * printed-value choice stored as a single line naming it. LerAjustes returns the defaults when the
 * file cannot be opened, and otherwise takes each line in order, keeping a fall-back for any line
 * that is missing or not an integer. The Ler functions of the two layouts map those positions onto
 * their fields. Writing first creates the folder, then passes the bytes to
 * platform::GravarArquivo, whose error text becomes the answer.
 */
#include "labels/AjustesEtiqueta.h"

#include "platform/Gravacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace etiquetas {

std::vector<int> LerAjustes(const QString &arquivo, const std::vector<int> &padrao,
                            const std::vector<int> &seIlegivel)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return padrao;
    std::vector<int> valores = seIlegivel;
    QTextStream leitor(&f);
    // Reads at most as many lines as there are values, and extra lines are ignored. A file holding
    // "70" and then "x", with fall-backs 64, 30..., gives 70, 30, and so on.
    for (size_t i = 0; i < valores.size() && !leitor.atEnd(); ++i) {
        bool ok = false;
        const int v = leitor.readLine().trimmed().toInt(&ok);
        if (ok)
            valores[i] = v;
    }
    return valores;
}

QString GravarAjustes(const QString &arquivo, const std::vector<int> &valores)
{
    // If the folder cannot be created, the answer is returned before anything is written.
    if (!QDir().mkpath(QFileInfo(arquivo).absolutePath()))
        return QStringLiteral("Nao foi possivel criar a pasta ") +
               QFileInfo(arquivo).absolutePath();
    QByteArray texto;
    for (const int v : valores)
        texto += QByteArray::number(v) + '\n';
    QString erro;
    platform::GravarArquivo(arquivo, texto, &erro);
    return erro;
}

ValorImpresso LerValorImpresso(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return ValorImpresso::Custo;
    // Only the first line is read, and ValorImpressoDe interprets it.
    return ValorImpressoDe(QString::fromUtf8(f.readLine()));
}

QString GravarValorImpresso(const QString &arquivo, ValorImpresso valor)
{
    if (!QDir().mkpath(QFileInfo(arquivo).absolutePath()))
        return QStringLiteral("Nao foi possivel criar a pasta ") +
               QFileInfo(arquivo).absolutePath();
    QString erro;
    platform::GravarArquivo(arquivo, NomeValorImpresso(valor).toUtf8() + '\n', &erro);
    return erro;
}

AjustesEtiqueta1 AjustesEtiqueta1::Ler(const QString &arquivo)
{
    const AjustesEtiqueta1 padrao;
    // An unopenable file gives the struct defaults, 71, 8, 184, 360, 536, 7, 16, 7. A readable but
    // short or garbled file takes this other list for each bad line.
    const std::vector<int> v =
        LerAjustes(arquivo, padrao.valores(), {64, 30, 213, 385, 565, 11, 22, 6});
    AjustesEtiqueta1 a;
    a.alturaBanda = v[0];
    a.esquerda = {v[1], v[2], v[3], v[4]};
    a.topo = v[5];
    a.tamanhoCodigo = v[6];
    a.tamanhoFonte = v[7];
    return a;
}

std::vector<int> AjustesEtiqueta1::valores() const
{
    // The order must match the indices Ler reads, because these are the values written back to the
    // same file.
    return {alturaBanda, esquerda[0], esquerda[1],   esquerda[2],
            esquerda[3], topo,        tamanhoCodigo, tamanhoFonte};
}

std::vector<int> AjustesEtiqueta1::ValoresRestaurar()
{
    return {69, 10, 180, 360, 536, 7, 20, 6};
}

AjustesEtiqueta2 AjustesEtiqueta2::Ler(const QString &arquivo)
{
    // Lines 7 and 8 belong to layouts of other screens; this report skips them.
    const std::vector<int> faltando{80, 1, 150, 300, 450, 600, 0, 0, 12};
    // Both cases use the same list. v[6] and v[7] are read but left unused, and topo comes from
    // v[8].
    const std::vector<int> v = LerAjustes(arquivo, faltando, faltando);
    AjustesEtiqueta2 a;
    a.alturaBanda = v[0];
    a.esquerda = {v[1], v[2], v[3], v[4], v[5]};
    a.topo = v[8];
    return a;
}

double MmDePixels(double pixels)
{
    // 96 pixels are 25.4 mm, so a band 71 pixels high is about 18.8 mm.
    return pixels * 25.4 / 96.0;
}

} // namespace etiquetas
