#include "app/Mascara.h"

#include <cmath>

namespace app {

namespace {

struct Padrao
{
    QString prefixo;
    QString sufixo;
    int inteirosMinimos = 0;
    bool agrupar = false;
    int decimaisMinimos = 0;
    int decimaisMaximos = 0;
};

Padrao analisar(const QString &mascara)
{
    Padrao p;
    int inicio = -1;
    int fim = -1;
    for (int i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara.at(i);
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') ||
            c == QLatin1Char('.')) {
            if (inicio < 0)
                inicio = i;
            fim = i;
        }
    }
    if (inicio < 0) {
        p.prefixo = mascara;
        return p;
    }
    p.prefixo = mascara.left(inicio);
    p.sufixo = mascara.mid(fim + 1);
    const QString numero = mascara.mid(inicio, fim - inicio + 1);
    const int ponto = numero.indexOf(QLatin1Char('.'));
    const QString inteira = ponto < 0 ? numero : numero.left(ponto);
    const QString decimal = ponto < 0 ? QString() : numero.mid(ponto + 1);
    p.agrupar = inteira.contains(QLatin1Char(','));
    const int primeiroZero = inteira.indexOf(QLatin1Char('0'));
    if (primeiroZero >= 0)
        p.inteirosMinimos = static_cast<int>(inteira.mid(primeiroZero).count(QLatin1Char('0'))) +
                            static_cast<int>(inteira.mid(primeiroZero).count(QLatin1Char('#')));
    p.decimaisMinimos = static_cast<int>(decimal.count(QLatin1Char('0')));
    p.decimaisMaximos = p.decimaisMinimos + static_cast<int>(decimal.count(QLatin1Char('#')));
    return p;
}

// Decimal digits of |valor| rounded to `decimais` places, half away from zero, computed on the
// shortest decimal text of the double so that binary noise does not decide the rounding.
QString arredondar(double valor, int decimais)
{
    // 15 significant digits: the precision a double really has.
    QString texto = QString::number(std::fabs(valor), 'g', 15);
    if (texto.contains(QLatin1Char('e')))
        texto = QString::number(std::fabs(valor), 'f', decimais + 2);
    const int ponto = static_cast<int>(texto.indexOf(QLatin1Char('.')));
    QString inteira = ponto < 0 ? texto : texto.left(ponto);
    QString fracao = ponto < 0 ? QString() : texto.mid(ponto + 1);
    if (fracao.size() <= decimais)
        return inteira + QLatin1Char('.') + fracao.leftJustified(decimais, QLatin1Char('0'));
    const bool sobe = fracao.at(decimais) >= QLatin1Char('5');
    QString numero = inteira + fracao.left(decimais);
    if (sobe) {
        int i = static_cast<int>(numero.size()) - 1;
        while (i >= 0) {
            if (numero.at(i) == QLatin1Char('9')) {
                numero[i] = QLatin1Char('0');
                --i;
            } else {
                numero[i] = QChar(numero.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0)
            numero.prepend(QLatin1Char('1'));
    }
    const int tamanhoInteira = static_cast<int>(numero.size()) - decimais;
    return numero.left(tamanhoInteira) + QLatin1Char('.') + numero.mid(tamanhoInteira);
}

} // namespace

QString FormatarMascara(double valor, const QString &mascara)
{
    const Padrao p = analisar(mascara);
    if (std::isnan(valor) || std::isinf(valor))
        return QString::number(valor);
    const QString arredondado = arredondar(valor, p.decimaisMaximos);
    const int ponto = static_cast<int>(arredondado.indexOf(QLatin1Char('.')));
    QString inteira = arredondado.left(ponto);
    QString fracao = arredondado.mid(ponto + 1);
    // Optional decimals are dropped from the right while they are zeros.
    while (fracao.size() > p.decimaisMinimos && fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    while (inteira.startsWith(QLatin1Char('0')))
        inteira.remove(0, 1);
    inteira = inteira.rightJustified(p.inteirosMinimos, QLatin1Char('0'));
    if (p.agrupar) {
        for (int i = static_cast<int>(inteira.size()) - 3; i > 0; i -= 3)
            inteira.insert(i, QLatin1Char('.'));
    }
    QString resultado = inteira;
    if (!fracao.isEmpty())
        resultado += QLatin1Char(',') + fracao;
    bool zero = true;
    for (const QChar c : resultado)
        zero = zero && !(c >= QLatin1Char('1') && c <= QLatin1Char('9'));
    if (valor < 0 && !zero)
        resultado.prepend(QLatin1Char('-'));
    return p.prefixo + resultado + p.sufixo;
}

} // namespace app
