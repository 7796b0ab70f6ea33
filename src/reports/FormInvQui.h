#pragma once

#include "reports/DadosConsulta.h"
#include "reports/ValorFixo.h"
#include "reports/engine/Relatorio.h"

#include <QDate>

namespace data {
class Consulta;
}

namespace relatorios {

// Inventory: every product's balance on a day valued at its average cost, last cost or sale
// price, with totals per group and a grand total.
class TFormInvQui
{
public:
    TFormInvQui();
    TFormInvQui(const TFormInvQui &) = delete;
    TFormInvQui &operator=(const TFormInvQui &) = delete;

    // ACampoValor: MEDIO, CUSTO or VALOR; ATipoValor: its name as the user chose it.
    void Configurar(const data::Consulta *AProdutos, const data::Consulta *AEmpresa,
                    const QString &AGrupo, const QString &ACampoValor, const QString &ATipoValor,
                    const QDate &ADataReferencia);
    relatorio::Documento Gerar();

    ValorFixo FTotalGrupo;
    ValorFixo FTotalGeral;

private:
    relatorio::Relatorio FRelatorio;
    DadosConsulta FProdutos;
    DadosConsulta FEmpresa;
    QString FCampoValor = QStringLiteral("MEDIO");
};

// Count sheet: the products of a group with supplier, balance, minimum, unit and location,
// and a box to write the counted quantity in.
class TFormConQui
{
public:
    TFormConQui();
    TFormConQui(const TFormConQui &) = delete;
    TFormConQui &operator=(const TFormConQui &) = delete;

    void Configurar(const data::Consulta *AProdutos, const data::Consulta *AEmpresa,
                    const QString &AGrupo, const QString &AFiltro, const QString &AOrdem);
    relatorio::Documento Gerar();

private:
    relatorio::Relatorio FRelatorio;
    DadosConsulta FProdutos;
    DadosConsulta FEmpresa;
};

} // namespace relatorios
