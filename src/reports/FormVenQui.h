#pragma once

#include "data/Consulta.h"
#include "reports/DadosConsulta.h"
#include "reports/engine/Relatorio.h"

namespace data {
class TLogon;
}

namespace relatorios {

// Sales price table: the products of every group, or of one, with their sale price.
class TFormVenQui
{
public:
    explicit TFormVenQui(data::TLogon *logon);
    TFormVenQui(const TFormVenQui &) = delete;
    TFormVenQui &operator=(const TFormVenQui &) = delete;
    ~TFormVenQui();

    // Opens the company header and the products of the group (0: all groups).
    void AbrirDados(int ACodigoGrupo);
    bool vazio() const { return qProdutos.vazia(); }
    relatorio::Documento Gerar();

private:
    data::TLogon *FLogon;
    data::Consulta qProdutos{QStringLiteral("qProdutos")};
    data::Consulta qEmpresa{QStringLiteral("qEmpresa")};
    relatorio::Relatorio FRelatorio;
    DadosConsulta FProdutos{&qProdutos};
    DadosConsulta FEmpresa{&qEmpresa};
};

} // namespace relatorios
