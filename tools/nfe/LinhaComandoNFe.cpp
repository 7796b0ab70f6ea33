/*
 * Implements the importar command of mirtelo-nfe: the arguments are checked first, then the given
 * database is opened, and each NF-e XML is prepared and either refused, held for a decision,
 * booked, or with --simular only counted. One line per note goes to the output stream and one line
 * per problem to the error stream, each prefixed with the program name and the file name. Every
 * file is handled on its own, so a failing note does not stop the next one, and the returned code
 * is the most serious of all the notes' results, combined by pior.
 */
#include "nfe/LinhaComandoNFe.h"

#include "data/BancoInformado.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "platform/Relogio.h"
#include "stock/ImportacaoNFe.h"

#include <QFileInfo>
#include <QTextStream>

namespace nfe::cli {

namespace {

const QString programa = QStringLiteral("mirtelo-nfe");

// The parsed command: the database as typed, whether to only simulate, and the XML files in the
// order given.
struct Pedido
{
    QString banco;
    bool simular = false;
    QStringList arquivos;
};

// What was typed, checked before the database is opened; an empty text when it is right.
QString interpretar(const QStringList &argumentos, Pedido &p)
{
    // The command must be the first argument; options and files may follow in any order.
    if (argumentos.isEmpty())
        return QStringLiteral("Informe o comando (importar). Use --help para ver como usar.");
    if (argumentos.front() != QLatin1String("importar"))
        return QStringLiteral("Comando desconhecido: \"%1\" (o comando é importar).")
            .arg(argumentos.front());
    for (int i = 1; i < argumentos.size(); ++i) {
        const QString &a = argumentos[i];
        if (a == QLatin1String("--simular")) {
            p.simular = true;
        } else if (a == QLatin1String("--banco") || a.startsWith(QLatin1String("--banco="))) {
            if (!p.banco.isEmpty())
                return QStringLiteral("A opção --banco foi informada mais de uma vez.");
            if (a.contains(QLatin1Char('=')))
                p.banco = a.section(QLatin1Char('='), 1);
            else if (i + 1 < argumentos.size() &&
                     !argumentos[i + 1].startsWith(QLatin1String("--")))
                p.banco = argumentos[++i];
            if (p.banco.isEmpty())
                return QStringLiteral("A opção --banco precisa de um valor.");
        } else if (a.startsWith(QLatin1String("--"))) {
            return QStringLiteral("Opção desconhecida: %1. Use --help para ver como usar.").arg(a);
        } else {
            // Anything not starting with "--" is a file; files are checked only after the whole
            // list is read.
            p.arquivos << a;
        }
    }
    // Checks run in this order, so a missing database is reported before missing or nonexistent
    // files, and only the first nonexistent file is named.
    if (p.banco.isEmpty())
        return QStringLiteral("Informe o banco de dados com --banco ARQUIVO.");
    if (p.arquivos.isEmpty())
        return QStringLiteral("Informe um ou mais arquivos XML de NF-e.");
    for (const QString &a : p.arquivos)
        if (!QFileInfo(a).isFile())
            return QStringLiteral("O arquivo não foi encontrado: \"%1\".").arg(a);
    return QString();
}

QString valor(const fiscal::Decimal &d)
{
    return d.texto(2, true);
}

// The most serious of two exit codes: failure, refusal, decision, booked.
int pior(int a, int b)
{
    // Weights 3, 2, 1 and 0 rank the codes; when both weigh the same, a is kept. For example
    // pior(Decidir, Recusada) gives Recusada, and pior(Ok, Decidir) gives Decidir.
    const auto peso = [](int c) {
        return c == Falha ? 3 : c == Recusada ? 2 : c == Decidir ? 1 : 0;
    };
    return peso(b) > peso(a) ? b : a;
}

} // namespace

QString TextoAjuda()
{
    return QStringLiteral(
        "Uso: mirtelo-nfe importar --banco ARQUIVO.FDB [--simular] NOTA.xml...\n\n"
        "Lança no estoque cada NF-e (XML autorizado do fornecedor) que não precisa de decisão,\n"
        "como a tela Importar NF-e: cada nota numa transação, tudo ou nada.\n\n"
        "  --banco ARQUIVO  arquivo do banco (.FDB) ou servidor:caminho\n"
        "  --simular        confere e mostra o que seria lançado, sem gravar nada\n\n"
        "Uma linha por nota na saída padrão; uma linha por problema na saída de erros.\n"
        "Códigos de saída: 0 lançadas (ou, com --simular, seriam lançadas); 1 falha do banco;\n"
        "2 uso incorreto; 3 recusada (não é NF-e, cancelada ou denegada, chave inválida, outra\n"
        "empresa, já lançada, fornecedor não cadastrado); 4 item sem produto decidido (nada\n"
        "lançado; decida na tela Importar NF-e). Com várias notas vale o mais grave: 1, 3, 4.\n");
}

int Executar(const QStringList &argumentos, QTextStream &saida, QTextStream &erros)
{
    // Help is looked for anywhere in the arguments, before any parsing, so "importar --banco x
    // --help" prints help and returns Ok.
    if (argumentos.contains(QStringLiteral("--help")) ||
        argumentos.contains(QStringLiteral("-h"))) {
        saida << TextoAjuda();
        saida.flush();
        return Ok;
    }
    // Each problem is one line, with the file name after the program name when there is one.
    const auto problema = [&](const QString &arquivo, const QString &texto) {
        erros << programa << ": "
              << (arquivo.isEmpty() ? QString() : arquivo + QStringLiteral(": ")) << texto << "\n";
    };
    Pedido p;
    if (const QString erro = interpretar(argumentos, p); !erro.isEmpty()) {
        problema(QString(), erro);
        erros.flush();
        return Uso;
    }
    data::TLogon logon;
    QString erro;
    // A database that cannot be opened fails the whole run before any file is read.
    if (!data::ConectarBancoInformado(logon, p.banco, &erro)) {
        problema(QString(), erro);
        erros.flush();
        return Falha;
    }

    int codigo = Ok;
    for (const QString &arquivo : p.arquivos) {
        const QString nomeArquivo = QFileInfo(arquivo).fileName();
        int resultado = Ok;
        try {
            const estoque::ImportacaoNFe imp = estoque::PrepararImportacaoNFe(logon, arquivo);
            const QString titulo = QStringLiteral("%1 (%2)").arg(imp.nome(), nomeArquivo);
            // A note with no supplier found counts as refused; the supplier problem is printed
            // only when the file could be read, so an unreadable file reports its refusal reasons
            // alone.
            if (imp.recusada() || imp.Fornecedor == 0) {
                for (const QString &r : imp.Recusas)
                    problema(nomeArquivo, r);
                if (imp.Lida && imp.Fornecedor == 0)
                    problema(nomeArquivo, imp.ProblemaFornecedor);
                saida << titulo << ": recusada.\n";
                resultado = Recusada;
            } else if (const std::vector<int> faltam = imp.linhasADecidir(); !faltam.empty()) {
                for (const int i : faltam) {
                    const fiscal::ItemNFe &item = imp.Linhas[size_t(i)].Item;
                    problema(nomeArquivo,
                             QStringLiteral("o item %1 (%2 %3) não tem produto: decida na tela "
                                            "Importar NF-e.")
                                 .arg(item.Numero)
                                 .arg(item.CodigoFornecedor, item.Descricao));
                }
                saida << titulo
                      << QStringLiteral(": não lançada, %1 item(ns) sem produto decidido.\n")
                             .arg(faltam.size());
                resultado = Decidir;
            } else {
                int linhas = 0;
                // Booking returns the number of lines written; a simulation counts the lines not
                // marked Ignorar instead, so both summaries report the same count for the same
                // note.
                if (!p.simular)
                    linhas =
                        estoque::LancarImportacaoNFe(logon, imp, platform::Relogio::hoje()).Linhas;
                else
                    for (const estoque::LinhaNFe &l : imp.Linhas)
                        linhas += l.Ignorar ? 0 : 1;
                QString resumo = QStringLiteral("%1: %2 - fornecedor %3 %4, %5 item(ns), total %6")
                                     .arg(titulo, p.simular ? QStringLiteral("seria lançada")
                                                            : QStringLiteral("lançada"))
                                     .arg(imp.Fornecedor)
                                     .arg(imp.NomeFornecedor)
                                     .arg(linhas)
                                     .arg(valor(imp.totalLinhas()));
                // When the lines' total differs from the note's value, both the note's value and
                // the difference are appended.
                if (!imp.diferencaTotal().zero())
                    resumo += QStringLiteral(" (a nota soma %1: diferença de %2)")
                                  .arg(valor(imp.Nota.ValorNota), valor(imp.diferencaTotal()));
                saida << resumo << ".\n";
            }
        } catch (const data::ErroDados &e) {
            for (const QString &linha : e.mensagem().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                problema(nomeArquivo, linha);
            saida << nomeArquivo << ": não lançada.\n";
            // A refusal raised as RecusaNFe gives Recusada; any other data error gives Falha, and
            // the error text is reported one non-empty line at a time.
            resultado = dynamic_cast<const estoque::RecusaNFe *>(&e) ? Recusada : Falha;
        }
        // Results are combined as the loop goes, so the returned code is the most serious one
        // among all the notes.
        codigo = pior(codigo, resultado);
    }
    saida.flush();
    erros.flush();
    return codigo;
}

} // namespace nfe::cli
