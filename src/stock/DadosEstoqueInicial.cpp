#include "stock/DadosEstoqueInicial.h"

#include "data/Logon.h"

#include <cmath>

namespace estoque {

void InserirEstoqueInicial(data::TLogon &logon, const QString &codigo, const QDate &data,
                           double quantidade)
{
    logon.Executar(
        QStringLiteral("insert into estfic (id,codigo,data,historico,entrada) values "
                       "(GEN_ID(ESTFIC,1), :CODIGO, :DATA, 'Estoque Inicial', :ENTRADA)"),
        {{QStringLiteral("CODIGO"), codigo.trimmed()},
         {QStringLiteral("DATA"), data},
         {QStringLiteral("ENTRADA"), std::round(quantidade * 1000.0) / 1000.0}});
}

} // namespace estoque
