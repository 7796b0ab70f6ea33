/*
 * Saves the company's single EMPRESA row. The values are normalized first, then written by insert
 * or update inside ExecutarEmTransacao. Finally they are copied into the session, so later reads
 * of DadosEmpresa see them; the normalized values are also returned.
 */
#include "registries/DadosEmpresa.h"

#include "app/Campos.h"
#include "data/Empresa.h"
#include "data/Logon.h"
#include "data/Transacao.h"

#include <algorithm>

namespace registros {

data::TDadosEmpresa SalvarEmpresa(data::TLogon &logon, const data::TDadosEmpresa &dados)
{
    data::TDadosEmpresa gravar;
    gravar.Nome = dados.Nome.trimmed();
    gravar.Endereco = dados.Endereco.trimmed();
    gravar.Cidade = dados.Cidade.trimmed();
    // The UF is upper-cased after trimming; the other texts are only trimmed.
    gravar.Estado = app::Maiusculas(dados.Estado.trimmed());
    gravar.Cnpj = dados.Cnpj.trimmed();
    gravar.IEstadual = dados.IEstadual.trimmed();
    // A negative validity becomes 0, and 0 is written as a null DIASVALIDADE.
    gravar.DiasValidade = std::max(0, dados.DiasValidade);
    // FAX is always written as a typed null string.
    const QVariantMap p{{QStringLiteral("EMPRESA"), gravar.Nome},
                        {QStringLiteral("ENDERECO"), gravar.Endereco},
                        {QStringLiteral("CIDADE"), gravar.Cidade},
                        {QStringLiteral("ESTADO"), gravar.Estado},
                        {QStringLiteral("CNPJ"), gravar.Cnpj},
                        {QStringLiteral("IESTADUAL"), gravar.IEstadual},
                        {QStringLiteral("FAX"), QVariant(QMetaType(QMetaType::QString))},
                        {QStringLiteral("DIASVALIDADE"),
                         gravar.DiasValidade > 0 ? QVariant(gravar.DiasValidade)
                                                 : QVariant(QMetaType(QMetaType::Int))}};
    data::ExecutarEmTransacao(logon, [&] {
        // The table holds one row: the update needs no condition.
        if (!data::LerEmpresa(logon))
            logon.Executar(QStringLiteral("INSERT INTO EMPRESA (EMPRESA, ENDERECO, CIDADE, "
                                          "ESTADO, CNPJ, IESTADUAL, FAX, DIASVALIDADE) VALUES "
                                          "(:EMPRESA, :ENDERECO, :CIDADE, :ESTADO, :CNPJ, "
                                          ":IESTADUAL, :FAX, :DIASVALIDADE)"),
                           p);
        else
            logon.Executar(QStringLiteral("UPDATE EMPRESA SET EMPRESA = :EMPRESA, ENDERECO = "
                                          ":ENDERECO, CIDADE = :CIDADE, ESTADO = :ESTADO, CNPJ = "
                                          ":CNPJ, IESTADUAL = :IESTADUAL, FAX = :FAX, "
                                          "DIASVALIDADE = :DIASVALIDADE"),
                           p);
    });
    // Reached only if the transaction call returns without throwing, so a failed save leaves the
    // session's company data unchanged.
    data::Sessao().DadosEmpresa = gravar;
    return gravar;
}

} // namespace registros
