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
    return FConsulta->linhas().front().indexOf(campo) >= 0;
}

QVariant DadosConsulta::valor(int registro, const QString &campo) const
{
    if (registro < 0 || registro >= totalRegistros())
        return {};
    const QSqlRecord &linha = FConsulta->linhas()[static_cast<size_t>(registro)];
    const int i = linha.indexOf(campo);
    // Every number a report reads is brought to its column's scale here, once for all reports.
    return i >= 0 ? data::ValorNaEscala(linha.value(i), campo) : QVariant();
}

} // namespace relatorios
