#pragma once

#include "data/Consulta.h"
#include "reports/engine/Documento.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

class QTextStream;

namespace data {
class TLogon;
}

// Reports without a window: `mirtelo-relatorio REPORT --banco FILE [options] --saida FILE.ext`
// renders one report of the program into a file, with the same report operations and report
// forms the screens use. This is the machinery; the table of reports lives with the program.
namespace relatorios::cli {

// Exit codes scripts can rely on.
enum Saida : int {
    Ok = 0,
    Falha = 1,       // the report failed while it was produced or written
    Uso = 2,         // unknown report, bad option or value, inverted period, bad output name,
                     // an output that is a database
    BancoFalhou = 3, // the database is missing or cannot be opened
    SemDados = 4,    // nothing to print for these options; no file is written
    Gravacao = 5,    // the file could not be written (full disk, no permission); an earlier
                     // file of that name is left as it was
};

enum class TipoOpcao { Data, Inteiro, Escolha, Texto };

// One option of a report, typed `--nome VALOR` (or `--nome=VALOR`).
struct Opcao
{
    QString nome;
    TipoOpcao tipo = TipoOpcao::Texto;
    QString descricao;
    QStringList escolhas;             // Escolha: the accepted words; the value is the index
    std::function<QVariant()> padrao; // the value when the option is not given; empty: required
    // What the column the value meets can hold: Inteiro from `minimo` to `maximo`; Texto at most
    // `tamanhoMaximo` characters (0: any), each item of a comma-separated list when `lista`.
    qint64 maximo = 2147483647;
    qint64 minimo = 0;
    int tamanhoMaximo = 0;
    bool lista = false;
};

// Product codes are stored in 14 characters; group codes meet the product's 6-character
// group column.
constexpr int TamanhoCodigoProduto = 14;
constexpr qint64 MaiorCodigoGrupo = 999999;

// The options every report of the stock shares.
// --inicio, first day of the current month (today where the screen starts its period today)
Opcao OpcaoInicio(bool comecaHoje = false);
Opcao OpcaoFim();                                               // --fim, today
Opcao OpcaoGrupo();                                             // --grupo, 0 = every group
Opcao OpcaoData(const QString &nome, const QString &descricao); // today when absent
Opcao OpcaoInteiro(const QString &nome, const QString &descricao, int padrao,
                   qint64 maximo = 2147483647);
Opcao OpcaoEscolha(const QString &nome, const QString &descricao, const QStringList &escolhas,
                   int padrao = 0);
Opcao OpcaoTexto(const QString &nome, const QString &descricao, const QString &padrao = {},
                 int tamanhoMaximo = 0);
// A text option the report cannot do without.
Opcao OpcaoTextoObrigatoria(const QString &nome, const QString &descricao, int tamanhoMaximo = 0);
// A whole number the report cannot do without.
Opcao OpcaoInteiroObrigatoria(const QString &nome, const QString &descricao);

// The values of a report's options after checking, defaults filled in.
class Valores
{
public:
    void definir(const QString &nome, const QVariant &valor) { FValores[nome] = valor; }
    bool tem(const QString &nome) const { return FValores.count(nome) > 0; }
    QDate data(const QString &nome) const { return valor(nome).toDate(); }
    QDateTime dataHora(const QString &nome) const { return QDateTime(data(nome), QTime()); }
    int inteiro(const QString &nome) const { return valor(nome).toInt(); }
    int escolha(const QString &nome) const { return valor(nome).toInt(); }
    QString texto(const QString &nome) const { return valor(nome).toString(); }
    QVariant valor(const QString &nome) const;

private:
    std::map<QString, QVariant> FValores;
};

// What a producer gets: the connected data module, the options and the company header.
class Contexto
{
public:
    Contexto(data::TLogon &logon, const Valores &valores) : logon(logon), opcoes(valores) {}

    data::TLogon &logon;
    const Valores &opcoes;

    // The company header, opened on first use; raises "Os dados da empresa nao foram
    // encontrados." without a company row, as the report screens do.
    const data::Consulta &empresa();

private:
    data::Consulta FEmpresa{QStringLiteral("qEmpresa")};
    bool FAberta = false;
};

// Raised by a producer when the options select nothing: the screen's empty message.
class NadaParaImprimir : public std::runtime_error
{
public:
    explicit NadaParaImprimir(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), FMensagem(mensagem)
    {
    }
    const QString &mensagem() const { return FMensagem; }

private:
    QString FMensagem;
};

// Raised when the finished report or list could not be written to its file.
class FalhaGravacao : public std::runtime_error
{
public:
    explicit FalhaGravacao(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), FMensagem(mensagem)
    {
    }
    const QString &mensagem() const { return FMensagem; }

private:
    QString FMensagem;
};

// Raised by a producer when an option names something the database does not hold (a product
// code that matches no product): a refusal of what was typed.
class ValorRecusado : public std::runtime_error
{
public:
    explicit ValorRecusado(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), FMensagem(mensagem)
    {
    }
    const QString &mensagem() const { return FMensagem; }

private:
    QString FMensagem;
};

using Produtor = std::function<relatorio::Documento(Contexto &)>;

// One report of the program: its name on the command line (lower case), a line for --help,
// its options and the function that opens its data and lays it out.
struct Relatorio
{
    QString nome;
    QString descricao;
    std::vector<Opcao> opcoes;
    Produtor produzir;
    // Lists written as semicolon-separated files instead of laid out: set in place of
    // `produzir`; the output then must end in .csv and this writes it.
    std::function<void(Contexto &, const QString &arquivo)> gravarCsv = {};
};

// Runs the program over its arguments (without the program name): checks everything that
// can be checked before the database is opened, connects, produces the report and writes the
// file whose extension names the format. Messages go to `erros`, --help to `saida`. Nothing
// is written (and an existing file is left alone) unless the report was produced and saved.
int Executar(const QStringList &argumentos, const std::vector<Relatorio> &relatorios,
             QTextStream &saida, QTextStream &erros);

// The --help text: usage, every report with its options, exit codes.
QString TextoAjuda(const std::vector<Relatorio> &relatorios);

} // namespace relatorios::cli
