#pragma once

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <vector>

namespace data {

// A named query in the manner of the data module: statement text, named parameters, and, once
// opened, the rows it returned with a cursor over them. Statements are prepared at the moment
// they run, so they always join the connection's current transaction.
class Consulta
{
public:
    using Calculo = std::function<QVariant(const Consulta &)>;
    // Observes every statement run by any query (tests count statements with it).
    using Rastreio = std::function<void(const QString &texto)>;

    explicit Consulta(QString nome = QString());

    const QString &nome() const { return FNome; }

    void anexar(const QString &nomeConexao);
    const QString &conexao() const { return FConexao; }

    void limparTexto();
    void adicionarLinha(const QString &linha);
    void definirTexto(const QString &texto);
    const QString &texto() const { return FTexto; }

    void definirParametro(const QString &nome, const QVariant &valor);
    void limparParametros();

    void definirSomenteLeitura(bool somenteLeitura) { FSomenteLeitura = somenteLeitura; }
    bool somenteLeitura() const { return FSomenteLeitura; }

    // Columns a statement given to this query must return (table datasets).
    void declararColunas(const QStringList &colunas) { FColunasDeclaradas = colunas; }
    // A field computed on the client from the current row.
    void adicionarCalculado(const QString &campo, Calculo calculo);
    // A field taken from the loaded rows of another query whose key matches.
    void adicionarBusca(const QString &campo, const Consulta &referencia, const QString &chaveLocal,
                        const QString &chaveReferencia, const QString &campoResultado);

    void abrir();
    void executar();
    void fechar();
    bool ativa() const { return FAtiva; }

    int totalRegistros() const { return static_cast<int>(FLinhas.size()); }
    bool vazia() const { return FLinhas.empty(); }
    bool fim() const { return FPosicao >= totalRegistros(); }
    void primeiro() { FPosicao = 0; }
    void proximo()
    {
        if (!fim())
            ++FPosicao;
    }
    int linhasAfetadas() const { return FLinhasAfetadas; }

    bool temCampo(const QString &campo) const;
    // Value of a column or derived field of the current row; an unknown field is an error.
    QVariant campo(const QString &campo) const;
    QString texto(const QString &campo) const { return this->campo(campo).toString(); }
    int inteiro(const QString &campo) const { return this->campo(campo).toInt(); }
    double numero(const QString &campo) const { return this->campo(campo).toDouble(); }
    QDate data(const QString &campo) const { return this->campo(campo).toDate(); }

    const std::vector<QSqlRecord> &linhas() const { return FLinhas; }
    // Replaces column `campo` of every loaded row by `valor(row)`, for values worked out on the
    // client; an unknown column is an error.
    void alterarColuna(const QString &campo,
                       const std::function<QVariant(const QSqlRecord &)> &valor);
    // Changes whenever the rows or their columns may have changed (the query was closed or run
    // again) and is never given twice in the process: readers keep what they worked out about
    // the columns while it stays the same.
    quint64 geracao() const { return FGeracao; }

    static void definirRastreio(Rastreio rastreio);

    // Names of the ":PARAM" placeholders of a statement, outside quoted literals, in order.
    static QStringList nomesParametros(const QString &texto);

private:
    void rodar(bool buscarLinhas);

    QString FNome;
    QString FConexao;
    QString FTexto;
    std::map<QString, QVariant> FParametros;
    bool FSomenteLeitura = false;
    bool FAtiva = false;
    QStringList FColunasDeclaradas;
    std::map<QString, Calculo> FDerivados;
    QSqlRecord FCabecalho;
    std::vector<QSqlRecord> FLinhas;
    int FPosicao = 0;
    int FLinhasAfetadas = -1;
    quint64 FGeracao = 0;
};

} // namespace data
