#pragma once

#include "data/Consulta.h"
#include "reports/engine/Dados.h"

#include <vector>

namespace relatorios {

// The rows of an open query as the report engine reads them. Holds the query, not a copy:
// the query must stay open while the report is laid out. Floating-point values come back
// rounded to their column's scale (quantities 3 decimals, other numbers 4), so that a sum that
// is zero in decimal reads as 0.
class DadosConsulta final : public relatorio::ConjuntoDados
{
public:
    explicit DadosConsulta(const data::Consulta *consulta = nullptr) : FConsulta(consulta) {}

    void definir(const data::Consulta *consulta)
    {
        FConsulta = consulta;
        FColunas.clear();
    }
    const data::Consulta *consulta() const { return FConsulta; }

    int totalRegistros() const override;
    bool temCampo(const QString &campo) const override;
    QVariant valor(int registro, const QString &campo) const override;

private:
    // Where a field name is among the query's columns, and its scale, worked out once per name
    // while the query keeps its rows: a long report reads every field of every row by name.
    struct Coluna
    {
        QString campo;
        int indice;
        int escala;
    };
    const Coluna &coluna(const QString &campo) const;

    const data::Consulta *FConsulta;
    mutable std::vector<Coluna> FColunas;
    mutable quint64 FGeracao = 0;
};

} // namespace relatorios
