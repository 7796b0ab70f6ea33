#include "importacao/Planilha.h"

#include <QStringDecoder>

namespace importacao {

namespace {

// What Windows-1252 puts at 0x80-0x9F, where Latin-1 has control characters no spreadsheet
// writes; the five holes stay as they are.
constexpr char16_t Windows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString deLatin1(const QByteArray &bytes)
{
    QString texto;
    texto.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        texto.append(b >= 0x80 && b < 0xA0 ? QChar(Windows1252[b - 0x80]) : QChar(b));
    }
    return texto;
}

std::vector<QStringList> dividir(const QString &texto, QChar separador, std::vector<int> &inicio)
{
    std::vector<QStringList> linhas;
    QStringList linha;
    QString celula;
    bool aspas = false;
    bool tinhaAspas = false;
    int numero = 1;
    int comeco = 1;
    const auto fecharCelula = [&] {
        linha << (tinhaAspas ? celula : celula.trimmed());
        celula.clear();
        tinhaAspas = false;
    };
    const auto fecharLinha = [&] {
        fecharCelula();
        const bool vazia = linha.size() == 1 && linha.front().isEmpty();
        if (!vazia) {
            linhas.push_back(linha);
            inicio.push_back(comeco);
        }
        linha.clear();
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (aspas) {
            if (c == u'"') {
                if (i + 1 < texto.size() && texto[i + 1] == u'"') {
                    celula += u'"';
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                if (c == u'\n')
                    ++numero;
                celula += c;
            }
        } else if (c == u'"' && celula.trimmed().isEmpty()) {
            aspas = true;
            tinhaAspas = true;
            celula.clear();
        } else if (c == separador) {
            fecharCelula();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n')
                ++i;
            fecharLinha();
            comeco = ++numero;
        } else {
            celula += c;
        }
    }
    if (!celula.isEmpty() || !linha.isEmpty() || tinhaAspas)
        fecharLinha();
    return linhas;
}

} // namespace

QString DecodificarTexto(const QByteArray &bytes, Codificacao codificacao, Codificacao *lida)
{
    Codificacao usada = codificacao;
    QString texto;
    if (codificacao != Codificacao::Latin1) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        texto = utf8.decode(bytes);
        if (utf8.hasError() && codificacao == Codificacao::Automatica)
            usada = Codificacao::Latin1;
        else
            usada = Codificacao::Utf8;
    }
    if (usada == Codificacao::Latin1)
        texto = deLatin1(bytes);
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    if (lida)
        *lida = usada;
    return texto;
}

QChar DetectarSeparador(const QString &texto)
{
    int pontoEVirgula = 0;
    int virgula = 0;
    bool aspas = false;
    for (const QChar c : texto) {
        if (c == u'"')
            aspas = !aspas;
        else if (!aspas && (c == u'\n' || c == u'\r'))
            break;
        else if (!aspas && c == u';')
            ++pontoEVirgula;
        else if (!aspas && c == u',')
            ++virgula;
    }
    return virgula > pontoEVirgula ? QChar(u',') : QChar(u';');
}

Planilha LerCsv(const QByteArray &bytes, QChar separador, Codificacao codificacao, bool comTitulos)
{
    Planilha p;
    const QString texto = DecodificarTexto(bytes, codificacao, &p.Lida);
    p.Separador = separador.isNull() ? DetectarSeparador(texto) : separador;
    std::vector<int> inicio;
    std::vector<QStringList> linhas = dividir(texto, p.Separador, inicio);
    qsizetype colunas = 0;
    for (const QStringList &l : linhas)
        colunas = std::max(colunas, l.size());
    size_t primeira = 0;
    if (comTitulos && !linhas.empty()) {
        p.Titulos = linhas.front();
        primeira = 1;
    }
    for (qsizetype c = 0; c < colunas; ++c) {
        if (c >= p.Titulos.size())
            p.Titulos << QString();
        if (p.Titulos[c].isEmpty())
            p.Titulos[c] = QStringLiteral("Coluna %1").arg(c + 1);
    }
    for (size_t i = primeira; i < linhas.size(); ++i) {
        QStringList &l = linhas[i];
        while (l.size() < colunas)
            l << QString();
        p.Linhas.push_back(std::move(l));
        p.LinhaArquivo.push_back(inicio[i]);
    }
    return p;
}

} // namespace importacao
