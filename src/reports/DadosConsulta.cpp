#include "reports/DadosConsulta.h"

#include "data/LeituraRelatorio.h"

namespace relatorios {

int DadosConsulta::totalRegistros() const
{
    return FConsulta && FConsulta->ativa() ? FConsulta->totalRegistros() : 0;
}

bool DadosConsulta::temCampo(const QString &campo) const
{
    if (!FConsulta || !FConsulta->ativa() || FConsulta->linhas().empty())
        return FConsulta && FConsulta->temCampo(campo);
    return coluna(campo).indice >= 0;
}

const DadosConsulta::Coluna &DadosConsulta::coluna(const QString &campo) const
{
    if (FGeracao != FConsulta->geracao()) {
        FColunas.clear();
        FGeracao = FConsulta->geracao();
    }
    for (const Coluna &c : FColunas)
        if (c.campo == campo)
            return c;
    // Every row is a copy of the query's header: the first one answers for all.
    FColunas.push_back(
        {campo, FConsulta->linhas().front().indexOf(campo), data::EscalaColuna(campo)});
    return FColunas.back();
}

QVariant DadosConsulta::valor(int registro, const QString &campo) const
{
    if (registro < 0 || registro >= totalRegistros())
        return {};
    const Coluna &c = coluna(campo);
    // Every number a report reads is brought to its column's scale here, once for all reports.
    return c.indice >= 0
               ? data::ValorNaEscala(
                     FConsulta->linhas()[static_cast<size_t>(registro)].value(c.indice), c.escala)
               : QVariant();
}

} // namespace relatorios
