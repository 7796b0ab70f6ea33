/*
 * Reads the first row of EMPRESA into a TEmpresa and copies its identity part into the session.
 */
#include "data/Empresa.h"

#include "data/Logon.h"

#include <algorithm>

namespace data {

std::optional<TEmpresa> LerEmpresa(TLogon &logon)
{
    const Consulta c = logon.Consultar(QStringLiteral(
        "SELECT FIRST 1 EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL, VENDA, SCL1, SCL5, "
        "CORBORDA, CORFUNDO, CORTITULO, CORMENU, DIASVALIDADE FROM EMPRESA"));
    // Checked first, because on an empty result the field reads would give empty values rather
    // than tell the caller there is no company row.
    if (c.vazia())
        return std::nullopt;
    TEmpresa e;
    e.Dados.Nome = c.texto(QStringLiteral("EMPRESA"));
    e.Dados.Endereco = c.texto(QStringLiteral("ENDERECO"));
    e.Dados.Cidade = c.texto(QStringLiteral("CIDADE"));
    e.Dados.Estado = c.texto(QStringLiteral("ESTADO"));
    e.Dados.Cnpj = c.texto(QStringLiteral("CNPJ"));
    e.Dados.IEstadual = c.texto(QStringLiteral("IESTADUAL"));
    // A NULL DIASVALIDADE reads as 0, and a negative value is raised to 0.
    e.Dados.DiasValidade = std::max(0, c.campo(QStringLiteral("DIASVALIDADE")).toInt());
    e.Venda = c.campo(QStringLiteral("VENDA")).toInt();
    e.Scl1 = c.campo(QStringLiteral("SCL1")).toInt();
    e.Scl5 = c.campo(QStringLiteral("SCL5")).toInt();
    e.CorBorda = c.texto(QStringLiteral("CORBORDA"));
    e.CorFundo = c.texto(QStringLiteral("CORFUNDO"));
    e.CorTitulo = c.texto(QStringLiteral("CORTITULO"));
    e.CorMenu = c.texto(QStringLiteral("CORMENU"));
    return e;
}

void CarregarDadosEmpresa(TLogon &logon)
{
    const auto e = LerEmpresa(logon);
    // Without a row the session gets a default TDadosEmpresa, so data loaded earlier does not
    // remain.
    Sessao().DadosEmpresa = e ? e->Dados : TDadosEmpresa();
}

} // namespace data
