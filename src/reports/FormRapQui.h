#pragma once

#include "reports/DadosConsulta.h"
#include "reports/ValorFixo.h"
#include "reports/engine/Relatorio.h"

namespace data {
class Consulta;
}

namespace relatorios {

// The company lines of the current stock header, each trimmed: name, address, "city - state"
// (or whichever is present), "CNPJ: x" and "IE: y" joined by three blanks when both exist.
struct EmpresaEstoque
{
    QString nome;
    QString endereco;
    QString cidadeEstado;
    QString documento;
};
EmpresaEstoque TextosEmpresaEstoque(const data::Consulta &empresa);

// Report form of the current stock: products with a non-zero balance by group, with the value
// of each at the chosen basis, a subtotal per group and the value of the whole stock.
class TFormRapQui
{
public:
    TFormRapQui();
    TFormRapQui(const TFormRapQui &) = delete;
    TFormRapQui &operator=(const TFormRapQui &) = delete;

    // Raises ErroDados when the products query is missing or closed; it must stay open until
    // the report is laid out.
    void Configurar(const data::Consulta *AProdutos, const QString &AEmpresa,
                    const QString &AEndereco, const QString &ACidadeEstado,
                    const QString &ADocumento, const QString &ATipoValor,
                    const QString &AFiltroGrupo);
    relatorio::Documento Gerar();

    ValorFixo FTotalGrupo;
    ValorFixo FTotalGeral;
    int FGrupoAtual = -1;
    bool FLinhaAlternada = false;

private:
    void montar();

    relatorio::Relatorio FRelatorio;
    DadosConsulta FProdutos;
};

} // namespace relatorios
