#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <utility>
#include <vector>

namespace relatorio {

// What a report reads its rows from. The report layer adapts its query objects to this; the
// engine itself only ever sees rows of named fields. Field names ignore case, as the
// database's do.
class ConjuntoDados
{
public:
    virtual ~ConjuntoDados() = default;

    virtual int totalRegistros() const = 0;
    virtual bool temCampo(const QString &campo) const = 0;
    // An unknown field or a record out of range reads as an invalid QVariant.
    virtual QVariant valor(int registro, const QString &campo) const = 0;
};

// Rows kept in memory: label sheets, vouchers and tests fill one directly.
class TabelaMemoria final : public ConjuntoDados
{
public:
    explicit TabelaMemoria(QStringList campos = {});

    const QStringList &campos() const { return FCampos; }
    void adicionarCampo(const QString &campo);
    // Values in the order of the fields; missing trailing values are null.
    void adicionar(const QVariantList &valores);
    void adicionar(std::initializer_list<std::pair<QString, QVariant>> valores);
    void definir(int registro, const QString &campo, const QVariant &valor);
    void limpar() { FLinhas.clear(); }

    int totalRegistros() const override { return static_cast<int>(FLinhas.size()); }
    bool temCampo(const QString &campo) const override { return indice(campo) >= 0; }
    QVariant valor(int registro, const QString &campo) const override;

private:
    int indice(const QString &campo) const;

    QStringList FCampos;
    std::vector<QVariantList> FLinhas;
};

// One record of a dataset, as the group expressions and band events see it.
class Registro
{
public:
    Registro(const ConjuntoDados *dados, int indice) : FDados(dados), FIndice(indice) {}

    bool valido() const
    {
        return FDados != nullptr && FIndice >= 0 && FIndice < FDados->totalRegistros();
    }
    int indice() const { return FIndice; }
    QVariant valor(const QString &campo) const
    {
        return valido() ? FDados->valor(FIndice, campo) : QVariant();
    }

private:
    const ConjuntoDados *FDados;
    int FIndice;
};

} // namespace relatorio
