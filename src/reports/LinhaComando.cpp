/*
 * Command-line front end that writes a report to a file without opening windows. Executar answers
 * --help, hands verificar-totais to its own routine, and otherwise calls interpretar. interpretar
 * turns the arguments into a Pedido (report, database, output file, format and option values) and
 * raises ErroUso before any connection is made. Executar then connects, prepares the monthly
 * totals, builds a Contexto, and either writes CSV or produces a document and exports it, mapping
 * each kind of failure to an exit code. The Opcao builders pair an option type with a default
 * generator; an option with no generator is required.
 */
#include "reports/LinhaComando.h"

#include "data/BancoInformado.h"
#include "data/Conexao.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/TotaisMensais.h"
#include "platform/Gravacao.h"
#include "platform/Relogio.h"
#include "reports/Producao.h"
#include "reports/engine/Exportacao.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <optional>

#include <cstdio>
#include <unistd.h>

namespace relatorios::cli {

namespace {

// The program name prefixes every error message and appears in the help text.
const QString programa = QStringLiteral("mirtelo-relatorio");

// Dates the database stores, less a day at each end: reports also read the day before a
// period and the day after it.
const QDate MenorData(1, 1, 2);
const QDate MaiorData(9999, 12, 30);

// A problem with what was typed: message and exit code, raised before the database opens.
struct ErroUso
{
    QString mensagem;
    // Every ErroUso raised in this file keeps this default code.
    int codigo = Uso;
};

QString nomeTipo(const Opcao &o)
{
    // This text is used both in the help lines and in the message for a missing required option. A
    // choice option shows its accepted values separated by "|".
    switch (o.tipo) {
    case TipoOpcao::Data:
        return QStringLiteral("DD/MM/AAAA");
    case TipoOpcao::Inteiro:
        return QStringLiteral("N");
    case TipoOpcao::Escolha:
        return o.escolhas.join(QLatin1Char('|'));
    case TipoOpcao::Texto:
        return QStringLiteral("TEXTO");
    }
    // Reached only if tipo holds a value outside the four enumerators.
    return {};
}

QVariant lerValor(const Opcao &o, const QString &texto)
{
    switch (o.tipo) {
    case TipoOpcao::Data: {
        const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw ErroUso{QStringLiteral("Data inválida em --%1: \"%2\" (use DD/MM/AAAA).")
                              .arg(o.nome, texto)};
        // The range check comes after parsing, so a well-formed date outside the stored range gets
        // its own message with both limits.
        if (d < MenorData || d > MaiorData)
            throw ErroUso{QStringLiteral("Data fora da faixa em --%1: \"%2\" (use de %3 a %4).")
                              .arg(o.nome, texto, MenorData.toString(QStringLiteral("dd/MM/yyyy")),
                                   MaiorData.toString(QStringLiteral("dd/MM/yyyy")))};
        return d;
    }
    case TipoOpcao::Inteiro: {
        // Digits only, so signs, blanks, decimal points and exponents are rejected before any
        // conversion.
        static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
        if (!digitos.match(texto).hasMatch())
            throw ErroUso{QStringLiteral("Número inválido em --%1: \"%2\" (use um inteiro de 0 "
                                         "em diante).")
                              .arg(o.nome, texto)};
        // Leading zeros say nothing; what is left must fit the column.
        QString numero = texto;
        // At least one character is kept, so "000" becomes "0" and "007" becomes "7".
        while (numero.size() > 1 && numero.startsWith(QLatin1Char('0')))
            numero.remove(0, 1);
        bool ok = false;
        // Nineteen or more significant digits count as a failed conversion, which reports out of
        // range instead of overflowing qint64. Eighteen digits always fit.
        const qint64 valor = numero.size() <= 18 ? numero.toLongLong(&ok) : 0;
        if (!ok || valor > o.maximo || valor < o.minimo)
            throw ErroUso{
                QStringLiteral("Número fora da faixa em --%1: \"%2\" (use de %3 a %4).")
                    .arg(o.nome, texto, QString::number(o.minimo), QString::number(o.maximo))};
        return static_cast<int>(valor);
    }
    case TipoOpcao::Escolha: {
        // The typed text is lowercased before the lookup, and the stored index is returned as the
        // value. For choices {"a","b"}, typing "B" gives 1.
        const int i = o.escolhas.indexOf(texto.toLower());
        if (i < 0)
            throw ErroUso{QStringLiteral("Valor inválido em --%1: \"%2\" (aceitos: %3).")
                              .arg(o.nome, texto, o.escolhas.join(QStringLiteral(", ")))};
        return i;
    }
    case TipoOpcao::Texto:
        // A limit of 0 or less means no limit. For list options, each comma-separated item is
        // measured after trimming: with limit 3, "ab, cde" passes, because " cde" trims to 3
        // characters.
        if (o.tamanhoMaximo > 0) {
            const QStringList itens = o.lista ? texto.split(QLatin1Char(',')) : QStringList{texto};
            for (const QString &item : itens)
                if (item.trimmed().size() > o.tamanhoMaximo)
                    throw ErroUso{QStringLiteral("Valor longo demais em --%1: \"%2\" tem %3 "
                                                 "caracteres (no máximo %4).")
                                      .arg(o.nome, item.trimmed())
                                      .arg(item.trimmed().size())
                                      .arg(o.tamanhoMaximo)};
        }
        return texto;
    }
    return {};
}

// Linear search with exact, case-sensitive names; the first match wins.
const Relatorio *procurar(const std::vector<Relatorio> &relatorios, const QString &nome)
{
    for (const Relatorio &r : relatorios)
        if (r.nome == nome)
            return &r;
    return nullptr;
}

const Opcao *opcaoDe(const Relatorio &r, const QString &nome)
{
    for (const Opcao &o : r.opcoes)
        if (o.nome == nome)
            return &o;
    return nullptr;
}

relatorio::Formato formatoDe(const QString &saida)
{
    // The suffix is lowercased, so "X.PDF" matches too. It is compared with relatorio::extensao of
    // the four formats, and anything else is a usage error.
    const QString sufixo = QFileInfo(saida).suffix().toLower();
    for (relatorio::Formato f : {relatorio::Formato::Pdf, relatorio::Formato::Texto,
                                 relatorio::Formato::Rtf, relatorio::Formato::Xlsx})
        if (sufixo == relatorio::extensao(f))
            return f;
    throw ErroUso{QStringLiteral("Extensão do arquivo de saída não reconhecida: \"%1\" (use .pdf, "
                                 ".txt, .rtf ou .xlsx).")
                      .arg(saida)};
}

// Everything interpretar collects before the database is touched; relatorio points into the list
// passed to Executar.
struct Pedido
{
    const Relatorio *relatorio = nullptr;
    QString banco;
    QString saida;
    relatorio::Formato formato = relatorio::Formato::Pdf;
    Valores valores;
};

// The first argument must name a report. Every later argument must be "--name value" or
// "--name=value", with no positionals, no repeats and no blank values; --banco and --saida are
// always required.
Pedido interpretar(const QStringList &argumentos, const std::vector<Relatorio> &relatorios)
{
    if (argumentos.isEmpty())
        throw ErroUso{QStringLiteral("Informe o relatório. Use --help para ver os relatórios e "
                                     "suas opções.")};
    Pedido p;
    const QString nome = argumentos.front();
    p.relatorio = procurar(relatorios, nome);
    if (!p.relatorio)
        throw ErroUso{QStringLiteral("Relatório desconhecido: \"%1\". Use --help para ver os "
                                     "relatórios.")
                          .arg(nome)};
    const Relatorio &r = *p.relatorio;

    std::map<QString, QString> digitados;
    for (int i = 1; i < argumentos.size(); ++i) {
        QString arg = argumentos[i];
        // Plain words and a bare "--" are rejected; a name needs at least one character after the
        // dashes.
        if (!arg.startsWith(QStringLiteral("--")) || arg.size() < 3)
            throw ErroUso{QStringLiteral("Argumento inesperado: \"%1\".").arg(arg)};
        arg = arg.mid(2);
        QString valor;
        // The split happens at the first "=", so "--x=a=b" gives value "a=b". "--grupo=" gives an
        // empty value, which is rejected below.
        const qsizetype igual = arg.indexOf(QLatin1Char('='));
        if (igual >= 0) {
            valor = arg.mid(igual + 1);
            arg = arg.left(igual);
        } else {
            // "--grupo --saida x.pdf" forgot the group; it does not mean group "--saida".
            if (i + 1 >= argumentos.size() || argumentos[i + 1].startsWith(QStringLiteral("--")))
                throw ErroUso{QStringLiteral("A opção --%1 precisa de um valor.").arg(arg)};
            valor = argumentos[++i];
        }
        // --banco and --saida are accepted for every report; any other name must be one of this
        // report's options.
        const bool conhecida = arg == QLatin1String("banco") || arg == QLatin1String("saida") ||
                               opcaoDe(r, arg) != nullptr;
        if (!conhecida)
            throw ErroUso{QStringLiteral("Opção desconhecida para o relatório %1: --%2. Use "
                                         "%3 %1 --help para ver as opções dele.")
                              .arg(r.nome, arg, programa)};
        // A second occurrence is rejected even when it repeats the same value, e.g. "--grupo 1
        // --grupo=1".
        if (digitados.count(arg))
            throw ErroUso{QStringLiteral("A opção --%1 foi informada mais de uma vez.").arg(arg)};
        if (valor.trimmed().isEmpty())
            throw ErroUso{QStringLiteral("A opção --%1 precisa de um valor.").arg(arg)};
        // Values are stored trimmed, so lerValor never sees surrounding blanks.
        digitados[arg] = valor.trimmed();
    }

    if (!digitados.count(QStringLiteral("banco")))
        throw ErroUso{QStringLiteral("Informe o banco de dados com --banco ARQUIVO.")};
    if (!digitados.count(QStringLiteral("saida")))
        throw ErroUso{QStringLiteral("Informe o arquivo a gravar com --saida "
                                     "ARQUIVO.pdf|.txt|.rtf|.xlsx.")};
    p.banco = digitados[QStringLiteral("banco")];
    p.saida = digitados[QStringLiteral("saida")];
    // Nothing is ever written over a database, least of all the one the report reads.
    QString recusa = platform::RecusaDestino(p.saida);
    const QFileInfo banco(p.banco);
    // Only a local database file is compared. isFile guards against a server:path database, and
    // canonical paths make different spellings of the same file compare equal.
    if (recusa.isEmpty() && banco.isFile() &&
        QFileInfo(platform::DestinoReal(p.saida)).canonicalFilePath() == banco.canonicalFilePath())
        recusa = QStringLiteral("\"%1\" é o banco de dados do relatório e não será substituído.")
                     .arg(p.saida);
    if (!recusa.isEmpty())
        throw ErroUso{recusa};
    // CSV reports skip formatoDe and keep the default Pdf format, which they never use.
    if (r.gravarCsv) {
        if (QFileInfo(p.saida).suffix().toLower() != QLatin1String("csv"))
            throw ErroUso{
                QStringLiteral("O relatório %1 grava somente arquivos .csv.").arg(r.nome)};
    } else {
        p.formato = formatoDe(p.saida);
    }

    // Every option of the report ends up with a value: typed values go through lerValor, defaults
    // come from padrao unchecked, and a missing required option stops here.
    for (const Opcao &o : r.opcoes) {
        const auto it = digitados.find(o.nome);
        if (it != digitados.end())
            p.valores.definir(o.nome, lerValor(o, it->second));
        else if (o.padrao)
            p.valores.definir(o.nome, o.padrao());
        else
            throw ErroUso{QStringLiteral("O relatório %1 precisa da opção --%2 %3.")
                              .arg(r.nome, o.nome, nomeTipo(o))};
    }
    // The period is checked before anything reaches the database.
    if (p.valores.tem(QStringLiteral("inicio")) && p.valores.tem(QStringLiteral("fim")) &&
        p.valores.data(QStringLiteral("inicio")) > p.valores.data(QStringLiteral("fim")))
        throw ErroUso{QStringLiteral("A data inicial nao pode ser maior que a data final.")};
    return p;
}

// One block per report: its name, its description, then one line per option with the usage padded
// to 34 columns.
QString textoAjudaRelatorio(const Relatorio &r)
{
    QString t;
    QTextStream s(&t);
    s << "  " << r.nome << "\n      " << r.descricao << "\n";
    if (r.gravarCsv)
        s << "      " << QStringLiteral("--saida ARQUIVO.csv").leftJustified(34)
          << " lista separada por \";\" (Windows-1252)\n";
    for (const Opcao &o : r.opcoes) {
        const QString uso = QStringLiteral("--%1 %2").arg(o.nome, nomeTipo(o)) +
                            (o.padrao ? QString() : QStringLiteral(" (obrigatória)"));
        s << "      " << uso.leftJustified(34) << ' ' << o.descricao << "\n";
    }
    return t;
}

} // namespace

// The default runs when interpretar fills the values, so it uses the clock of that run: either
// today, or day 1 of the current month.
Opcao OpcaoInicio(bool comecaHoje)
{
    return {QStringLiteral("inicio"),
            TipoOpcao::Data,
            comecaHoje ? QStringLiteral("início do período (padrão: hoje)")
                       : QStringLiteral("início do período (padrão: dia 1 do mês corrente)"),
            {},
            [comecaHoje] {
                const QDate hoje = platform::Relogio::hoje();
                return QVariant(comecaHoje ? hoje : QDate(hoje.year(), hoje.month(), 1));
            }};
}

Opcao OpcaoFim()
{
    return {QStringLiteral("fim"),
            TipoOpcao::Data,
            QStringLiteral("fim do período (padrão: hoje)"),
            {},
            [] { return QVariant(platform::Relogio::hoje()); }};
}

Opcao OpcaoGrupo()
{
    return OpcaoInteiro(QStringLiteral("grupo"),
                        QStringLiteral("código do grupo de produtos (padrão: 0, todos)"), 0,
                        MaiorCodigoGrupo);
}

Opcao OpcaoData(const QString &nome, const QString &descricao)
{
    return {
        nome, TipoOpcao::Data, descricao, {}, [] { return QVariant(platform::Relogio::hoje()); }};
}

// Only maximo is set here. minimo keeps the Opcao default, and the captured padrao becomes the
// default value.
Opcao OpcaoInteiro(const QString &nome, const QString &descricao, int padrao, qint64 maximo)
{
    Opcao o{nome, TipoOpcao::Inteiro, descricao, {}, [padrao] { return QVariant(padrao); }};
    o.maximo = maximo;
    return o;
}

Opcao OpcaoEscolha(const QString &nome, const QString &descricao, const QStringList &escolhas,
                   int padrao)
{
    return {nome, TipoOpcao::Escolha, descricao, escolhas, [padrao] { return QVariant(padrao); }};
}

Opcao OpcaoTexto(const QString &nome, const QString &descricao, const QString &padrao,
                 int tamanhoMaximo)
{
    Opcao o{nome, TipoOpcao::Texto, descricao, {}, [padrao] { return QVariant(padrao); }};
    o.tamanhoMaximo = tamanhoMaximo;
    return o;
}

// With no default generator, interpretar requires this option.
Opcao OpcaoTextoObrigatoria(const QString &nome, const QString &descricao, int tamanhoMaximo)
{
    Opcao o{nome, TipoOpcao::Texto, descricao, {}, {}};
    o.tamanhoMaximo = tamanhoMaximo;
    return o;
}

// Required, with no bounds set here, so lerValor checks against the Opcao defaults for minimo and
// maximo.
Opcao OpcaoInteiroObrigatoria(const QString &nome, const QString &descricao)
{
    return {nome, TipoOpcao::Inteiro, descricao, {}, {}};
}

// An unknown name gives an invalid QVariant.
QVariant Valores::valor(const QString &nome) const
{
    const auto it = FValores.find(nome);
    return it == FValores.end() ? QVariant() : it->second;
}

// The company query opens on first use and is then reused. If AbrirEmpresaExigida throws, FAberta
// stays false and the next call tries again.
const data::Consulta &Contexto::empresa()
{
    if (!FAberta) {
        AbrirEmpresaExigida(logon, FEmpresa);
        FAberta = true;
    }
    return FEmpresa;
}

namespace {

// "Preparando os totais mensais... 3/10" on standard error, rewritten in place, only when it
// is a terminal: a script's log gets nothing.
data::ProgressoTotais progressoNoTerminal(QTextStream &erros)
{
    if (!isatty(fileno(stderr)))
        return {};
    // The callable keeps a reference to erros, so it must not outlive that stream. "\r" rewrites
    // the same line, and the final call ends it with a newline.
    return [&erros](int feito, int total) {
        erros << "\rPreparando os totais mensais... " << feito << "/" << total;
        if (feito == total)
            erros << "\n";
        erros.flush();
    };
}

QString textoMes(int mes)
{
    // mes holds year*100+month, so 1207 prints as "07/12". A value of 0 means rows with no date.
    return mes == 0
               ? QStringLiteral("sem data")
               : QStringLiteral("%1/%2").arg(mes % 100, 2, 10, QLatin1Char('0')).arg(mes / 100);
}

// verificar-totais --banco ARQUIVO [--corrigir]
int verificarTotais(const QStringList &argumentos, QTextStream &saida, QTextStream &erros)
{
    const auto falhar = [&](const QString &mensagem, int codigo) {
        erros << programa << ": " << mensagem << "\n";
        erros.flush();
        return codigo;
    };
    QString banco;
    bool corrigir = false;
    // "--banco" as the last argument has no value, so it falls through to the unknown-option
    // error.
    for (int i = 1; i < argumentos.size(); ++i) {
        const QString &a = argumentos[i];
        if (a == QLatin1String("--corrigir"))
            corrigir = true;
        else if (a == QLatin1String("--banco") && i + 1 < argumentos.size())
            banco = argumentos[++i];
        else if (a.startsWith(QLatin1String("--banco=")))
            banco = a.mid(8);
        else
            return falhar(QStringLiteral("Opção desconhecida em verificar-totais: \"%1\".").arg(a),
                          Uso);
    }
    if (banco.isEmpty())
        return falhar(QStringLiteral("Informe o banco de dados com --banco ARQUIVO."), Uso);
    data::TLogon logon;
    QString erro;
    if (!data::ConectarBancoInformado(logon, banco, &erro))
        return falhar(erro, BancoFalhou);
    try {
        // A database without monthly totals is never verified. Without --corrigir this fails; with
        // it, the totals are built and the run ends there.
        if (!data::TotaisMensaisProntos(logon)) {
            if (!corrigir)
                return falhar(QStringLiteral("O banco ainda não tem os totais mensais; "
                                             "--corrigir os prepara."),
                              Falha);
            data::PrepararTotaisMensais(logon, progressoNoTerminal(erros));
            saida << "Totais mensais preparados.\n";
            saida.flush();
            return Ok;
        }
        const auto diferencas = data::VerificarTotaisMensais(logon);
        if (diferencas.empty()) {
            saida << "Os totais mensais conferem com o estoque.\n";
            saida.flush();
            return Ok;
        }
        // One tab-separated line per difference, in one of three layouts: maintained product
        // balance, accumulated month, or a plain month that also compares line counts.
        for (const auto &d : diferencas)
            if (d.SaldoMantido)
                saida << d.Codigo << "\tsaldo mantido\tmovimentos: saldo " << d.EntradaLedger
                      << "\tmantido: saldo " << d.EntradaTotais << "\n";
            else if (d.Acumulado)
                saida << d.Codigo << "\t" << textoMes(d.Mes) << "\tacumulado\tmovimentos: entradas "
                      << d.EntradaLedger << ", saidas " << d.SaidaLedger << "\ttotais: entradas "
                      << d.EntradaTotais << ", saidas " << d.SaidaTotais << "\n";
            else
                saida << d.Codigo << "\t" << textoMes(d.Mes) << "\tmovimentos: entradas "
                      << d.EntradaLedger << ", saidas " << d.SaidaLedger << ", linhas "
                      << d.LinhasLedger << "\ttotais: entradas " << d.EntradaTotais << ", saidas "
                      << d.SaidaTotais << ", linhas " << d.LinhasTotais << "\n";
        // Differences without --corrigir exit with Falha, which the help text describes as exit
        // code 1.
        if (!corrigir) {
            saida << diferencas.size() << " produto(s) e mes(es) diferem dos movimentos.\n";
            saida.flush();
            return Falha;
        }
        // Only reached with differences and --corrigir; the totals and the maintained balances are
        // rebuilt from the movements.
        data::RefazerTotaisMensais(logon, progressoNoTerminal(erros));
        saida << "Totais mensais refeitos a partir dos movimentos.\n";
        saida.flush();
        return Ok;
    } catch (const data::ErroDados &e) {
        return falhar(e.mensagem(), Falha);
    }
}

} // namespace

QString TextoAjuda(const std::vector<Relatorio> &relatorios)
{
    QString t;
    QTextStream s(&t);
    s << "Uso: " << programa
      << " RELATORIO --banco ARQUIVO [opções do relatório] --saida ARQUIVO.pdf|.txt|.rtf|.xlsx\n\n"
         "Gera um relatório do sistema sem abrir janelas, com as mesmas consultas e o mesmo\n"
         "leiaute das telas. A extensão de --saida escolhe o formato.\n\n"
         "  --banco ARQUIVO    arquivo do banco (.FDB) ou servidor:caminho; a senha do servidor\n"
         "                     vem da configuração da instalação, como no programa\n"
         "  --saida ARQUIVO    arquivo a gravar; só é gravado quando o relatório sai inteiro\n"
         "  RELATORIO --help   mostra só as opções daquele relatório\n\n"
         "Relatórios:\n";
    for (const Relatorio &r : relatorios)
        s << textoAjudaRelatorio(r);
    s << "\n"
      << programa
      << " verificar-totais --banco ARQUIVO [--corrigir]\n"
         "  soma de novo os movimentos por produto e mês e lista onde os totais mensais,\n"
         "  ou o saldo mantido por produto, diferem (saída 1); com --corrigir, refaz os\n"
         "  dois a partir dos movimentos.\n";
    s << "\nCódigos de saída: 0 gravado; 1 falha ao gerar; 2 relatório, opção, valor, período ou\n"
         "extensão inválidos, ou saída que é um banco de dados; 3 banco inexistente ou que não\n"
         "abre; 4 nada a imprimir para as opções escolhidas (nenhum arquivo é gravado); 5 o\n"
         "arquivo não pôde ser gravado (o arquivo anterior fica como estava).\n";
    return t;
}

int Executar(const QStringList &argumentos, const std::vector<Relatorio> &relatorios,
             QTextStream &saida, QTextStream &erros)
{
    const auto pedeAjuda = [&](int de) {
        for (int i = de; i < argumentos.size(); ++i)
            if (argumentos[i] == QLatin1String("--help") || argumentos[i] == QLatin1String("-h"))
                return true;
        return false;
    };
    // Help anywhere in the arguments wins over every other check. If the first argument names a
    // report, only that report's block is printed; otherwise, including "--help" as the first
    // argument, the full help is printed.
    if (!argumentos.isEmpty() && pedeAjuda(0)) {
        const Relatorio *r = procurar(relatorios, argumentos.front());
        saida << (r ? textoAjudaRelatorio(*r) : TextoAjuda(relatorios));
        saida.flush();
        return Ok;
    }

    const auto falhar = [&](const QString &mensagem, int codigo) {
        erros << programa << ": " << mensagem << "\n";
        erros.flush();
        return codigo;
    };

    // verificar-totais takes its own arguments and never goes through interpretar.
    if (!argumentos.isEmpty() && argumentos.front() == QLatin1String("verificar-totais"))
        return verificarTotais(argumentos, saida, erros);

    Pedido p;
    try {
        // Usage errors end the run with their own code before any connection is attempted.
        p = interpretar(argumentos, relatorios);
    } catch (const ErroUso &e) {
        return falhar(e.mensagem, e.codigo);
    }

    data::TLogon logon;
    QString erro;
    if (!data::ConectarBancoInformado(logon, p.banco, &erro))
        return falhar(erro, BancoFalhou);
    try {
        // A database of an older version gets its monthly totals first, as the program does.
        data::PrepararTotaisMensais(logon, progressoNoTerminal(erros));
        Contexto contexto(logon, p.valores);
        // A CSV report writes its own file, and no offered-format check applies to it.
        if (p.relatorio->gravarCsv) {
            p.relatorio->gravarCsv(contexto, p.saida);
            return Ok;
        }
        const relatorio::Documento documento = p.relatorio->produzir(contexto);
        // A document lists the formats it offers, and asking for any other one is treated as a
        // usage error.
        if (!relatorio::oferece(documento.formatos, p.formato))
            return falhar(QStringLiteral("O relatório %1 não é oferecido no formato .%2.")
                              .arg(p.relatorio->nome, relatorio::extensao(p.formato)),
                          Uso);
        // Written whole beside the destination and renamed over it: a failure leaves an
        // earlier file as it was.
        if (!relatorio::exportar(documento, p.formato, p.saida, &erro))
            return falhar(erro, Gravacao);
    } catch (const NadaParaImprimir &e) {
        // Exceptions from producing the report map to codes: nothing to print gives SemDados, a
        // write failure gives Gravacao, a refused value gives Uso, and data or other standard
        // errors give Falha with the report name.
        return falhar(e.mensagem(), SemDados);
    } catch (const FalhaGravacao &e) {
        return falhar(e.mensagem(), Gravacao);
    } catch (const ValorRecusado &e) {
        return falhar(e.mensagem(), Uso);
    } catch (const data::ErroDados &e) {
        return falhar(QStringLiteral("Não foi possível gerar o relatório %1.\n%2")
                          .arg(p.relatorio->nome, e.mensagem()),
                      Falha);
    } catch (const std::exception &e) {
        return falhar(QStringLiteral("Não foi possível gerar o relatório %1.\n%2")
                          .arg(p.relatorio->nome, QString::fromStdString(e.what())),
                      Falha);
    }
    return Ok;
}

} // namespace relatorios::cli
