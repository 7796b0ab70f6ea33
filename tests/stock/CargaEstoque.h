#pragma once

// The operations each simulated workstation posts, shared by the posting process and the test
// that checks what it left: both compute them from the workstation and the operation number.

#include "data/Estoque.h"
#include "stock/NotaFiscal.h"

#include <QString>

#include <vector>

namespace carga {

inline QString codigo(int n)
{
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

// Single movement k of workstation e over `produtos` products: an entry, or every third an exit,
// of a quantity with three decimals at a cost with four.
struct Movimento
{
    QString Codigo;
    bool Entrada = false;
    double Quantidade = 0;
    double Custo = 0;
};

inline Movimento movimento(int e, int k, int produtos)
{
    return {codigo(k % produtos + 1), k % 3 != 0, (k % 7 + 1) + ((k * 37 + e * 11) % 1000) / 1000.0,
            1.0 + ((k + e) % 13) * 0.25 + ((k * 7 + e) % 10) * 0.0001};
}

// The mixed load: 10-line incoming and outgoing invoices whose lines come in no particular
// order (and may repeat a product), kit exits of 5 components, single movements.
enum class Tipo { NotaEntrada, NotaSaida, Kit, Movimento };

constexpr int Kits = 4;
constexpr int ComponentesPorKit = 5;

inline QString codigoKit(int j)
{
    return QStringLiteral("MIX%1").arg(j);
}

// Component c of kit j: product and quantity per kit.
inline std::pair<QString, double> componente(int j, int c, int produtos)
{
    return {codigo((j * 5 + c * 3) % produtos + 1), 0.5 + c * 0.125};
}

struct Operacao
{
    Tipo Qual = Tipo::Movimento;
    std::vector<estoque::LinhaNota> Linhas; // invoices
    int Kit = 0;                            // kit exits
    double Quantidade = 0;                  // kit exits
    Movimento Unico;                        // single movements
};

inline Operacao operacao(int e, int k, int produtos)
{
    Operacao o;
    o.Qual = static_cast<Tipo>((k + e) % 4);
    switch (o.Qual) {
    case Tipo::NotaEntrada:
    case Tipo::NotaSaida:
        for (int i = 0; i < 10; ++i) {
            const int p = (k * 7 + e * 5 + i * 13 + (i * i * 3)) % produtos + 1;
            o.Linhas.push_back({codigo(p), QString(),
                                1 + ((k + i * 3 + e) % 9) + ((k * 13 + i * 7) % 1000) / 1000.0,
                                1.5 + ((k + i + e) % 11) * 0.3 + ((k + i) % 10) * 0.0001, 5});
        }
        break;
    case Tipo::Kit:
        o.Kit = (k + e) % Kits;
        o.Quantidade = 1 + (k % 3) + ((k * 11 + e) % 1000) / 1000.0;
        break;
    case Tipo::Movimento:
        o.Unico = movimento(e, k, produtos);
        break;
    }
    return o;
}

// What operation o adds to each product's balance.
template <typename F> void efeito(const Operacao &o, int produtos, F &&somar)
{
    switch (o.Qual) {
    case Tipo::NotaEntrada:
        for (const auto &l : o.Linhas)
            somar(l.Codigo, data::QuantidadeExata(l.Quantidade));
        break;
    case Tipo::NotaSaida:
        for (const auto &l : o.Linhas)
            somar(l.Codigo, -data::QuantidadeExata(l.Quantidade));
        break;
    case Tipo::Kit:
        for (int c = 0; c < ComponentesPorKit; ++c) {
            const auto [produto, quant] = componente(o.Kit, c, produtos);
            somar(produto, -data::QuantidadeExata(o.Quantidade * quant));
        }
        break;
    case Tipo::Movimento:
        somar(o.Unico.Codigo,
              (o.Unico.Entrada ? 1 : -1) * data::QuantidadeExata(o.Unico.Quantidade));
        break;
    }
}

// Ledger rows operation o writes.
inline int linhas(const Operacao &o)
{
    switch (o.Qual) {
    case Tipo::NotaEntrada:
    case Tipo::NotaSaida:
        return static_cast<int>(o.Linhas.size());
    case Tipo::Kit:
        return ComponentesPorKit;
    case Tipo::Movimento:
        return 1;
    }
    return 0;
}

} // namespace carga
