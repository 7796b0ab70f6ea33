#include "data/Empresa.h"

#include "data/Logon.h"
#include "data/Sessao.h"

namespace data {

void CarregarDadosEmpresa(TLogon &logon)
{
    Consulta c(QStringLiteral("Empresa"));
    c.anexar(logon.NomeConexao());
    c.definirTexto(QStringLiteral("SELECT FIRST 1 * FROM EMPRESA"));
    c.abrir();
    TDadosEmpresa &d = Sessao().DadosEmpresa;
    d = TDadosEmpresa();
    if (c.vazia())
        return;
    d.Nome = c.texto(QStringLiteral("EMPRESA"));
    d.Endereco = c.texto(QStringLiteral("ENDERECO"));
    d.Cidade = c.texto(QStringLiteral("CIDADE"));
    d.Estado = c.texto(QStringLiteral("ESTADO"));
    d.Cnpj = c.texto(QStringLiteral("CNPJ"));
    d.IEstadual = c.texto(QStringLiteral("IESTADUAL"));
}

} // namespace data
