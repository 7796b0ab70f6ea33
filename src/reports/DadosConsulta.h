#pragma once

#include "data/Consulta.h"
#include "reports/engine/Dados.h"

namespace relatorios {

// The rows of an open query as the report engine reads them. Holds the query, not a copy:
// the query must stay open while the report is laid out. Floating-point values come back
// rounded to their column's scale (quantities 3 decimals, other numbers 4), so that a sum that
// is zero in decimal reads as 0.
class DadosConsulta final : public relatorio::ConjuntoDados
{
public:
    explicit DadosConsulta(const data::Consulta *consulta = nullptr) : FConsulta(consulta) {}

    void definir(const data::Consulta *consulta) { FConsulta = consulta; }
    const data::Consulta *consulta() const { return FConsulta; }

    int totalRegistros() const override;
    bool temCampo(const QString &campo) const override;
    QVariant valor(int registro, const QString &campo) const override;

private:
    const data::Consulta *FConsulta;
};

} // namespace relatorios
