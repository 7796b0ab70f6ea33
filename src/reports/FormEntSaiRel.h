#pragma once

#include "reports/DadosConsulta.h"
#include "reports/TelaRelatorioGuiada.h"
#include "reports/engine/Relatorio.h"

class QLineEdit;

namespace relatorios {

// The entries and the exits reports are twins: one ledger row per line, one invoice or all.
enum class LadoMovimento { Entradas, Saidas };

// Report form of both twins: TFormEntQui lists entries with their value total, TFormSaiQui
// exits with sales, cost and quantity totals.
class TFormMovQui
{
public:
    explicit TFormMovQui(LadoMovimento lado);
    TFormMovQui(const TFormMovQui &) = delete;
    TFormMovQui &operator=(const TFormMovQui &) = delete;

    // Raises ErroDados when a dataset is missing; both must stay open until the report is
    // laid out.
    void Configurar(const data::Consulta *AMovimentos, const data::Consulta *AEmpresa,
                    const QString &APeriodo);
    relatorio::Documento Gerar();

    // Entries: value of the entries. Exits: sales value, cost value and quantity.
    double FTotal = 0;
    double FTotalVenda = 0;
    double FTotalSaida = 0;
    double FTotalQuantidade = 0;

private:
    void montar();

    LadoMovimento FLado;
    QString FPeriodo;
    relatorio::Relatorio FRelatorio;
    DadosConsulta FMovimentos;
    DadosConsulta FEmpresa;
};

class TFormEntQui : public TFormMovQui
{
public:
    TFormEntQui() : TFormMovQui(LadoMovimento::Entradas) {}
};

class TFormSaiQui : public TFormMovQui
{
public:
    TFormSaiQui() : TFormMovQui(LadoMovimento::Saidas) {}
};

// Opens the entries or the exits of a period, of one invoice when ANFiscal > 0.
void AbrirMovimentosDoLado(data::TLogon &logon, LadoMovimento lado, data::Consulta *AQuery,
                           const QDateTime &ADataInicial, const QDateTime &ADataFinal,
                           int ANFiscal);
// The empty message of the screen of each twin.
QString MensagemVaziaMovimentos(LadoMovimento lado);

// The invoice number typed: the trimmed text as an integer, 0 when empty or not a number.
int LerNotaFiscal(const QString &texto);

// The screen of both twins: invoice number, period and destination.
class TFormRelMov : public TelaRelatorioGuiada
{
    Q_OBJECT
public:
    TFormRelMov(LadoMovimento lado, data::TLogon *logon, QWidget *pai);
    ~TFormRelMov() override;

    QLineEdit *edNotaFiscal = nullptr;

protected:
    QStringList linhasResumo() const override;
    TextosGeracao textos() const override;
    bool abrirDados() override;
    relatorio::Documento montarRelatorio(const data::Consulta &empresa) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    LadoMovimento FLado;
    data::Consulta qMovimentos{QStringLiteral("qMovimentos")};
};

// "Relatorio de entradas no estoque".
class TFormEntrada : public TFormRelMov
{
    Q_OBJECT
public:
    explicit TFormEntrada(data::TLogon *logon, QWidget *pai = nullptr)
        : TFormRelMov(LadoMovimento::Entradas, logon, pai)
    {
    }
};

// "Relatorio de saidas do estoque".
class TFormRelSai : public TFormRelMov
{
    Q_OBJECT
public:
    explicit TFormRelSai(data::TLogon *logon, QWidget *pai = nullptr)
        : TFormRelMov(LadoMovimento::Saidas, logon, pai)
    {
    }
};

} // namespace relatorios
