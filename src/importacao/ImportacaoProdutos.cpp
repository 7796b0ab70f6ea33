/*
 * Turns a read spreadsheet into checked import lines. SugerirMapeamento compares normalized column
 * titles with per-field synonym lists to propose which column feeds each field. AnalisarProdutos
 * walks every row, pulls cells through the mapping with celula, and checks and converts code, EAN,
 * name, group, unit, numbers and NCM against the registered codes and groups. It collects every
 * problem in the line's Erros rather than stopping at the first. Nothing here writes to the
 * database: the lines feed the grid and ImportarProdutos.
 */
#include "importacao/ImportacaoProdutos.h"

#include "app/Campos.h"
#include "app/Numeros.h"
#include "data/ErroDados.h"
#include "data/Produtos.h"
#include "registries/DadosProdutos.h"

#include <QRegularExpression>

namespace importacao {

namespace {

// Upper case, no accents, letters and digits only: how a title is compared.
QString chaveTitulo(const QString &titulo)
{
    QString r;
    // Only the letters and digits of ChaveBusca's result are kept, so spaces, dots, slashes and
    // hyphens in a title drop out.
    for (const QChar c : registros::ChaveBusca(titulo))
        if (c.isLetterOrNumber())
            r += c;
    return r;
}

const std::array<QStringList, TotalCampos> &sinonimos()
{
    // One list per field, in Campo's order, already written in chaveTitulo form. Within a list,
    // earlier synonyms are preferred.
    static const std::array<QStringList, TotalCampos> s = {
        QStringList{"CODIGO", "COD", "CODPRODUTO", "CODIGOPRODUTO", "SKU"},
        QStringList{"NOME", "PRODUTO", "DESCRICAO", "NOMEPRODUTO", "NOMEDOPRODUTO"},
        QStringList{"GRUPO", "CATEGORIA", "CLASSE"},
        QStringList{"UNIDADE", "UN", "UND", "UNID"},
        QStringList{"CUSTO", "PRECOCUSTO", "PRECODECUSTO", "VALORCUSTO", "CUSTOUNITARIO"},
        QStringList{"VENDA", "PRECOVENDA", "PRECODEVENDA", "VALORVENDA", "PRECO", "VALOR"},
        QStringList{"MINIMO", "ESTOQUEMINIMO", "ESTMINIMO", "MIN"},
        QStringList{"EAN", "GTIN", "EAN13", "CODIGOBARRAS", "CODIGODEBARRAS", "CODBARRAS"},
        QStringList{"NCM"},
        QStringList{"ESTOQUEINICIAL", "ESTOQUE", "SALDO", "QUANTIDADE", "QTD", "QTDE",
                    "ESTOQUEATUAL"}};
    return s;
}

QString celula(const Planilha &p, size_t linha, const Mapeamento &mapa, Campo campo)
{
    // An unmapped field and a row too short to reach the mapped column both read as an empty cell.
    const int coluna = mapa[static_cast<size_t>(campo)];
    if (coluna < 0 || coluna >= p.Linhas[linha].size())
        return {};
    return p.Linhas[linha][coluna].trimmed();
}

} // namespace

QString NomeCampo(Campo campo)
{
    // Field names in Campo's order, used for the combo labels and in error messages.
    static const std::array<QString, TotalCampos> nomes = {
        QStringLiteral("Código"),         QStringLiteral("Nome"),  QStringLiteral("Grupo"),
        QStringLiteral("Unidade"),        QStringLiteral("Custo"), QStringLiteral("Preço de venda"),
        QStringLiteral("Estoque mínimo"), QStringLiteral("EAN"),   QStringLiteral("NCM"),
        QStringLiteral("Estoque inicial")};
    return nomes[static_cast<size_t>(campo)];
}

Mapeamento SugerirMapeamento(const QStringList &titulos)
{
    Mapeamento mapa;
    mapa.fill(-1);
    // usada keeps one column from feeding two fields. Fields are served in Campo's order, so a
    // column titled "Classe" goes to Grupo. With titles "Preço" and "Venda", Venda takes "Venda"
    // because "VENDA" comes first in its list.
    std::vector<bool> usada(static_cast<size_t>(titulos.size()), false);
    // Synonyms in order of preference: "PRECO" goes to the sale price only when no column
    // says "VENDA".
    for (size_t campo = 0; campo < TotalCampos; ++campo) {
        for (const QString &s : sinonimos()[campo]) {
            // The scan stops as soon as the field has a column. With two columns of the same
            // title, the leftmost one is taken.
            for (qsizetype c = 0; c < titulos.size() && mapa[campo] < 0; ++c) {
                if (!usada[size_t(c)] && chaveTitulo(titulos[c]) == s) {
                    mapa[campo] = int(c);
                    usada[size_t(c)] = true;
                }
            }
            if (mapa[campo] >= 0)
                break;
        }
    }
    return mapa;
}

std::optional<double> LerNumeroPlanilha(const QString &texto)
{
    // The Brazilian form is tried first. The fallback accepts a single dot followed by digits, as
    // in "12.5", "-.5" or "+3.25", and rejects "12." and "1.2.3".
    if (const auto n = app::LerNumero(texto))
        return n;
    static const QRegularExpression ponto(QStringLiteral("^\\s*[+-]?\\d*\\.\\d+\\s*$"));
    if (ponto.match(texto).hasMatch())
        return texto.trimmed().toDouble();
    return std::nullopt;
}

bool EanValido(const QString &ean)
{
    const qsizetype n = ean.size();
    // Only lengths 8, 12, 13 and 14 are accepted. Anything else, including empty, fails before any
    // digit is read.
    if (n != 8 && n != 12 && n != 13 && n != 14)
        return false;
    int soma = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // isDigit alone accepts other Unicode digits. Their code points lie above '9', so the
        // second test keeps only '0' to '9'.
        if (!ean[i].isDigit() || ean[i].unicode() > u'9')
            return false;
        const int d = ean[i].unicode() - u'0';
        if (i < n - 1) {
            // Weights 3 and 1 alternate from the digit next to the check digit leftwards.
            soma += ((n - 1 - i) % 2 == 1) ? 3 * d : d;
        }
    }
    // For "96385074", the weighted sum of the first seven digits is 86, and (10 - 6) % 10 = 4
    // matches the last digit, so the code is valid. A sum ending in 0 requires a check digit of 0.
    return (10 - soma % 10) % 10 == ean[n - 1].unicode() - u'0';
}

std::vector<LinhaImportacao> AnalisarProdutos(const Planilha &planilha, const Mapeamento &mapa,
                                              const CadastroAtual &cadastro, bool atualizar)
{
    std::vector<LinhaImportacao> r;
    std::map<QString, int> vistos; // code -> file line of its first appearance
    for (size_t i = 0; i < planilha.Linhas.size(); ++i) {
        LinhaImportacao l;
        // LinhaArquivo gives each row's line in the file. Without it, the row index plus one is
        // used.
        l.Linha = i < planilha.LinhaArquivo.size() ? planilha.LinhaArquivo[i] : int(i) + 1;
        const auto valor = [&](Campo c) { return celula(planilha, i, mapa, c); };
        const auto erro = [&](const QString &texto) { l.Erros << texto; };

        QString codigo = valor(Campo::Codigo);
        const QString ean = valor(Campo::Ean);
        // The EAN is handled before the code. A valid EAN fills an empty code, and a filled code
        // must normalize to exactly the EAN. An invalid EAN is reported, but the code column is
        // still used.
        if (!ean.isEmpty()) {
            if (!EanValido(ean))
                erro(QStringLiteral("EAN inválido: %1.").arg(ean));
            else if (codigo.isEmpty())
                codigo = ean;
            else if (data::NormalizarCodigoProduto(codigo) != ean)
                erro(QStringLiteral("O EAN %1 difere do código %2.").arg(ean, codigo));
        }
        l.Codigo = data::NormalizarCodigoProduto(codigo);
        if (l.Codigo.isEmpty()) {
            erro(QStringLiteral("Sem código."));
        } else if (l.Codigo.size() > 14) {
            erro(QStringLiteral("Código com mais de 14 caracteres."));
        } else if (const auto v = vistos.find(l.Codigo); v != vistos.end()) {
            erro(QStringLiteral("Código repetido (linha %1).").arg(v->second));
        } else {
            vistos.emplace(l.Codigo, l.Linha);
            l.Existe = cadastro.Codigos.count(l.Codigo) > 0;
            if (l.Existe && !atualizar)
                erro(QStringLiteral("Código já cadastrado."));
        }

        // An empty name leaves NOME out of Campos, so an update keeps the registered name. Only a
        // line not marked Existe needs a name, and that includes lines whose code was rejected.
        const QString nome = app::Maiusculas(valor(Campo::Nome));
        if (nome.size() > 40)
            erro(QStringLiteral("Nome com mais de 40 caracteres."));
        else if (!nome.isEmpty())
            l.Campos.insert(QStringLiteral("NOME"), nome);
        else if (!l.Existe)
            erro(QStringLiteral("Sem nome."));

        // A number that is a registered group code wins. Otherwise, the names are compared through
        // ChaveBusca against the cell with its spaces simplified. Either way, CLASSE gets the
        // group's code as text: a cell "3" matching group 3 stores "3".
        if (const QString grupo = valor(Campo::Grupo); !grupo.isEmpty()) {
            std::optional<int> achado;
            bool ok = false;
            const int numero = grupo.toInt(&ok);
            if (ok && cadastro.Grupos.count(numero))
                achado = numero;
            for (const auto &[cod, nomeGrupo] : cadastro.Grupos)
                if (!achado &&
                    registros::ChaveBusca(nomeGrupo) == registros::ChaveBusca(grupo.simplified()))
                    achado = cod;
            if (achado)
                l.Campos.insert(QStringLiteral("CLASSE"), QString::number(*achado));
            else
                erro(QStringLiteral("Grupo desconhecido: %1.").arg(grupo));
        }

        // The unit is upper-cased before its length is checked. An empty unit leaves the field
        // alone.
        if (const QString unidade = app::Maiusculas(valor(Campo::Unidade)); unidade.size() > 2)
            erro(QStringLiteral("Unidade com mais de 2 caracteres."));
        else if (!unidade.isEmpty())
            l.Campos.insert(QStringLiteral("UNIDADE"), unidade);

        // An empty cell gives nothing, silently. An unreadable or negative value records an error
        // and also gives nothing, so the field stays out of Campos. Zero is accepted.
        const auto numero = [&](Campo c) -> std::optional<double> {
            const QString texto = valor(c);
            if (texto.isEmpty())
                return std::nullopt;
            const auto n = LerNumeroPlanilha(texto);
            if (!n) {
                erro(QStringLiteral("%1 inválido: %2.").arg(NomeCampo(c), texto));
                return std::nullopt;
            }
            if (*n < 0) {
                erro(QStringLiteral("%1 negativo: %2.").arg(NomeCampo(c), texto));
                return std::nullopt;
            }
            return n;
        };
        if (const auto custo = numero(Campo::Custo))
            l.Campos.insert(QStringLiteral("CUSTO"), *custo);
        if (const auto venda = numero(Campo::Venda))
            l.Campos.insert(QStringLiteral("VALOR"), *venda);
        if (const auto minimo = numero(Campo::Minimo))
            l.Campos.insert(QStringLiteral("MINIMO"), *minimo);
        // Kept even when zero. ImportarProdutos books only balances above zero.
        l.EstoqueInicial = numero(Campo::EstoqueInicial);

        if (const QString ncm = valor(Campo::Ncm); !ncm.isEmpty()) {
            // Dots are removed before the check, so "1234.56.78" passes as "12345678" and is
            // stored without them.
            static const QRegularExpression oito(QStringLiteral("^\\d{8}$"));
            QString digitos = ncm;
            digitos.remove(QLatin1Char('.'));
            if (!oito.match(digitos).hasMatch())
                erro(QStringLiteral("NCM inválido: %1 (são 8 dígitos).").arg(ncm));
            else
                l.Campos.insert(QStringLiteral("NCM"), digitos);
        }
        // Every row produces a line, errors included, so the grid can show all of them.
        r.push_back(std::move(l));
    }
    return r;
}

} // namespace importacao
