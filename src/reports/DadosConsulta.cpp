#include "reports/DadosConsulta.h"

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
    return i >= 0 ? linha.value(i) : QVariant();
}

} // namespace relatorios
