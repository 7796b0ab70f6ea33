#include "app/Mascara.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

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

// A report formats every number of a column with the same few masks: each is read once per
// thread.
const Padrao &padraoDe(const QString &mascara)
{
    thread_local std::vector<std::pair<QString, Padrao>> lidos;
    for (const auto &[texto, padrao] : lidos)
        if (texto == mascara)
            return padrao;
    if (lidos.size() >= 32)
        lidos.clear();
    lidos.emplace_back(mascara, analisar(mascara));
    return lidos.back().second;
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

// The digits of |valor| rounded as arredondar() rounds them, without building texts: integer
// part in `inteira`, exactly `decimais` fraction digits in `fracao`. False where the answer is
// not certain this way (more decimals than the buffers hold, a number too large or too small
// for Qt's 15 significant digits to be written without an exponent, or a 16th significant
// digit that sits exactly on a half): arredondar() decides those.
constexpr int maxDecimais = 24;
struct Digitos
{
    char inteira[24];
    int tamanhoInteira = 0;
    char fracao[maxDecimais];
};

bool digitosRapidos(double valor, int decimais, Digitos &d)
{
    if (decimais < 0 || decimais > maxDecimais)
        return false;
    const double a = std::fabs(valor);
    // The 15 significant digits of |valor|, trailing zeros dropped, and where the point goes:
    // the number is 0.<digitos> x 10^ponto.
    char digitos[20];
    int n = 0;
    int ponto = 0;
    if (a == 0 || (a < 1e15 && a == std::trunc(a))) {
        // A whole number: every way of writing it gives its digits and no fraction.
        char texto[20];
        const auto r = std::to_chars(texto, texto + sizeof texto, static_cast<long long>(a));
        n = static_cast<int>(r.ptr - texto);
        std::memcpy(digitos, texto, static_cast<size_t>(n));
        ponto = n;
    } else {
        // 17 significant digits, then rounded to 15 here: only a tail of exactly "50" could
        // hide a tie of the exact binary value.
        char texto[40];
        const auto r =
            std::to_chars(texto, texto + sizeof texto, a, std::chars_format::scientific, 16);
        if (r.ec != std::errc() || texto[1] != '.' || texto[18] != 'e')
            return false;
        int expoente = 0;
        std::from_chars(texto[19] == '+' ? texto + 20 : texto + 19, r.ptr, expoente);
        digitos[0] = texto[0];
        std::memcpy(digitos + 1, texto + 2, 16);
        if (digitos[15] == '5' && digitos[16] == '0')
            return false;
        n = 15;
        if (digitos[15] >= '5') {
            int i = 14;
            while (i >= 0 && digitos[i] == '9')
                digitos[i--] = '0';
            if (i < 0) {
                digitos[0] = '1';
                ++expoente;
            } else {
                ++digitos[i];
            }
        }
        while (n > 1 && digitos[n - 1] == '0')
            --n;
        ponto = expoente + 1;
        // Qt writes these without an exponent; below 0.01 or as a whole number with trailing
        // zeros it may not, and arredondar() takes another road there.
        if (ponto < -1 || ponto > n)
            return false;
    }
    // The text arredondar() reads: integer part, fraction.
    char inteira[24];
    int ti = 0;
    char fracao[24];
    int tf = 0;
    if (ponto <= 0) {
        inteira[ti++] = '0';
        for (int k = 0; k < -ponto; ++k)
            fracao[tf++] = '0';
        for (int k = 0; k < n; ++k)
            fracao[tf++] = digitos[k];
    } else {
        for (int k = 0; k < ponto; ++k)
            inteira[ti++] = digitos[k];
        for (int k = ponto; k < n; ++k)
            fracao[tf++] = digitos[k];
    }
    if (tf <= decimais) {
        std::memcpy(d.inteira, inteira, static_cast<size_t>(ti));
        d.tamanhoInteira = ti;
        std::memcpy(d.fracao, fracao, static_cast<size_t>(tf));
        std::memset(d.fracao + tf, '0', static_cast<size_t>(decimais - tf));
        return true;
    }
    // Half away from zero on the first dropped digit, carried to the left.
    const bool sobe = fracao[decimais] >= '5';
    char numero[1 + 24 + maxDecimais];
    int tn = 1;
    numero[0] = '0';
    std::memcpy(numero + tn, inteira, static_cast<size_t>(ti));
    tn += ti;
    std::memcpy(numero + tn, fracao, static_cast<size_t>(decimais));
    tn += decimais;
    if (sobe) {
        int i = tn - 1;
        while (numero[i] == '9')
            numero[i--] = '0';
        ++numero[i];
    }
    const int inicio = numero[0] == '0' ? 1 : 0;
    d.tamanhoInteira = tn - decimais - inicio;
    std::memcpy(d.inteira, numero + inicio, static_cast<size_t>(d.tamanhoInteira));
    std::memcpy(d.fracao, numero + tn - decimais, static_cast<size_t>(decimais));
    return true;
}

// FormatarMascara on the digits of digitosRapidos(), written in one go.
QString montar(double valor, const Padrao &p, const Digitos &d)
{
    int fim = p.decimaisMaximos;
    // Optional decimals are dropped from the right while they are zeros.
    while (fim > p.decimaisMinimos && d.fracao[fim - 1] == '0')
        --fim;
    int inicio = 0;
    while (inicio < d.tamanhoInteira && d.inteira[inicio] == '0')
        ++inicio;
    const int significativos = d.tamanhoInteira - inicio;
    const int zerosEsquerda = std::max(0, p.inteirosMinimos - significativos);
    const int inteiros = significativos + zerosEsquerda;
    bool zero = true;
    for (int k = inicio; k < d.tamanhoInteira; ++k)
        zero = zero && d.inteira[k] == '0';
    for (int k = 0; k < fim; ++k)
        zero = zero && d.fracao[k] == '0';
    // Sign, at most 24 digits with their thousands dots, decimal comma and at most 24 decimals.
    char texto[64];
    int t = 0;
    if (valor < 0 && !zero)
        texto[t++] = '-';
    for (int k = 0; k < inteiros; ++k) {
        if (p.agrupar && k > 0 && (inteiros - k) % 3 == 0)
            texto[t++] = '.';
        texto[t++] = k < zerosEsquerda ? '0' : d.inteira[inicio + k - zerosEsquerda];
    }
    if (fim > 0) {
        texto[t++] = ',';
        std::memcpy(texto + t, d.fracao, static_cast<size_t>(fim));
        t += fim;
    }
    QString resultado;
    resultado.reserve(p.prefixo.size() + t + p.sufixo.size());
    resultado += p.prefixo;
    resultado += QLatin1String(texto, t);
    resultado += p.sufixo;
    return resultado;
}

} // namespace

QString FormatarMascara(double valor, const QString &mascara)
{
    const Padrao &p = padraoDe(mascara);
    if (std::isnan(valor) || std::isinf(valor))
        return QString::number(valor);
    Digitos digitos;
    if (p.inteirosMinimos <= 24 && digitosRapidos(valor, p.decimaisMaximos, digitos))
        return montar(valor, p, digitos);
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
