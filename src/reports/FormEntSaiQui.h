#pragma once

#include "reports/engine/Relatorio.h"

#include <QStringList>

#include <vector>

class QWidget;

namespace data {
class TLogon;
}

namespace relatorios {

// The item grid of an invoice screen as the vouchers read it: cell (column, row), row 0
// holding the captions; columns "Codigo", "Produto", "Qtde", "Custo", "Venda", "Total".
class FonteGrade
{
public:
    enum Coluna { Codigo = 0, Produto, Qtde, Custo, Venda, Total };

    virtual ~FonteGrade() = default;
    virtual int totalLinhas() const = 0; // caption row included
    virtual QString celula(int coluna, int linha) const = 0;
};

// Rows kept in memory; the first row added is the caption row.
class GradeMemoria final : public FonteGrade
{
public:
    GradeMemoria();
    void adicionar(const QStringList &celulas) { FLinhas.push_back(celulas); }
    int totalLinhas() const override { return static_cast<int>(FLinhas.size()); }
    QString celula(int coluna, int linha) const override;

private:
    std::vector<QStringList> FLinhas;
};

// "ORDEM DE ENTRADA DE MERCADORIA": code, product and quantity of every item row of the
// incoming invoice, with the company header of the data module's company query.
class TFormEntSaiQui
{
public:
    TFormEntSaiQui(data::TLogon *logon, const FonteGrade &grade);
    TFormEntSaiQui(const TFormEntSaiQui &) = delete;
    TFormEntSaiQui &operator=(const TFormEntSaiQui &) = delete;

    relatorio::Documento Gerar();
    // Lays the voucher out and shows the preview; returns when it closes.
    void Visualizar(QWidget *pai = nullptr);

protected:
    TFormEntSaiQui(data::TLogon *logon, const FonteGrade &grade, const QString &titulo,
                   const QString &colunaQuantidade);
    void montarTitulo(const QString &titulo, const QString &colunaQuantidade);

    relatorio::Relatorio FRelatorio;
    relatorio::TabelaMemoria FEmpresa;
    relatorio::TabelaMemoria FItens;
    const FonteGrade &FGrade;
};

// "ORDEM DE SAIDA DE MERCADORIA": adds cost and line total, and the voucher's total under
// the "Total" column.
class TFormEntSaiqui2 : public TFormEntSaiQui
{
public:
    TFormEntSaiqui2(data::TLogon *logon, const FonteGrade &grade);

    // Total of the lines printed by the last generation (reset by the summary).
    double FTotal = 0;
    double FTotalImpresso = 0;
};

} // namespace relatorios
