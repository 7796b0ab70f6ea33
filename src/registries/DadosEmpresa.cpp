#include "registries/DadosEmpresa.h"

#include "data/Logon.h"
#include "data/Transacao.h"

namespace registros {

std::optional<data::TDadosEmpresa> LerEmpresa(data::TLogon &logon)
{
    const data::Consulta c = logon.Consultar(QStringLiteral("SELECT FIRST 1 * FROM EMPRESA"));
    if (c.vazia())
        return std::nullopt;
    data::TDadosEmpresa d;
    d.Nome = c.texto(QStringLiteral("EMPRESA"));
    d.Endereco = c.texto(QStringLiteral("ENDERECO"));
    d.Cidade = c.texto(QStringLiteral("CIDADE"));
    d.Estado = c.texto(QStringLiteral("ESTADO"));
    d.Cnpj = c.texto(QStringLiteral("CNPJ"));
    d.IEstadual = c.texto(QStringLiteral("IESTADUAL"));
    return d;
}

data::TDadosEmpresa SalvarEmpresa(data::TLogon &logon, const data::TDadosEmpresa &dados)
{
    data::TDadosEmpresa gravar;
    gravar.Nome = dados.Nome.trimmed();
    gravar.Endereco = dados.Endereco.trimmed();
    gravar.Cidade = dados.Cidade.trimmed();
    gravar.Estado = dados.Estado.trimmed().toUpper();
    gravar.Cnpj = dados.Cnpj.trimmed();
    gravar.IEstadual = dados.IEstadual.trimmed();
    const QVariantMap p{{QStringLiteral("EMPRESA"), gravar.Nome},
                        {QStringLiteral("ENDERECO"), gravar.Endereco},
                        {QStringLiteral("CIDADE"), gravar.Cidade},
                        {QStringLiteral("ESTADO"), gravar.Estado},
                        {QStringLiteral("CNPJ"), gravar.Cnpj},
                        {QStringLiteral("IESTADUAL"), gravar.IEstadual},
                        {QStringLiteral("FAX"), QVariant(QMetaType(QMetaType::QString))}};
    data::ExecutarEmTransacao(logon, [&] {
        // The table holds one row: the update needs no condition.
        if (logon.Consultar(QStringLiteral("SELECT FIRST 1 * FROM EMPRESA")).vazia())
            logon.Executar(QStringLiteral("INSERT INTO EMPRESA (EMPRESA, ENDERECO, CIDADE, "
                                          "ESTADO, CNPJ, IESTADUAL, FAX) VALUES (:EMPRESA, "
                                          ":ENDERECO, :CIDADE, :ESTADO, :CNPJ, :IESTADUAL, :FAX)"),
                           p);
        else
            logon.Executar(QStringLiteral("UPDATE EMPRESA SET EMPRESA = :EMPRESA, ENDERECO = "
                                          ":ENDERECO, CIDADE = :CIDADE, ESTADO = :ESTADO, CNPJ = "
                                          ":CNPJ, IESTADUAL = :IESTADUAL, FAX = :FAX"),
                           p);
    });
    data::Sessao().DadosEmpresa = gravar;
    return gravar;
}

} // namespace registros
