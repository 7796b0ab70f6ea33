/*
 * Keeps an in-memory table as a list of field names plus rows of values matched to those names by
 * position. Fields can be added at any time, so older rows may be shorter than the field list; a
 * read past a row's end returns an invalid QVariant instead of failing.
 */
#include "reports/engine/Dados.h"

namespace relatorio {

TabelaMemoria::TabelaMemoria(QStringList campos) : FCampos(std::move(campos)) {}

void TabelaMemoria::adicionarCampo(const QString &campo)
{
    // A name already present, compared ignoring case, is not added again.
    if (indice(campo) < 0)
        FCampos.append(campo);
}

void TabelaMemoria::adicionar(const QVariantList &valores)
{
    // Values beyond the known fields are dropped, and missing ones are padded with null.
    QVariantList linha = valores.mid(0, FCampos.size());
    while (linha.size() < FCampos.size())
        linha.append(QVariant());
    FLinhas.push_back(std::move(linha));
}

void TabelaMemoria::adicionar(std::initializer_list<std::pair<QString, QVariant>> valores)
{
    // Every named field is added first, so each value has a slot in the new row.
    for (const auto &par : valores)
        adicionarCampo(par.first);
    QVariantList linha;
    linha.resize(FCampos.size());
    for (const auto &par : valores)
        linha[indice(par.first)] = par.second;
    FLinhas.push_back(std::move(linha));
}

void TabelaMemoria::definir(int registro, const QString &campo, const QVariant &valor)
{
    if (registro < 0 || registro >= totalRegistros())
        return;
    adicionarCampo(campo);
    QVariantList &linha = FLinhas[static_cast<size_t>(registro)];
    while (linha.size() < FCampos.size())
        linha.append(QVariant());
    linha[indice(campo)] = valor;
}

QVariant TabelaMemoria::valor(int registro, const QString &campo) const
{
    const int i = indice(campo);
    if (i < 0 || registro < 0 || registro >= totalRegistros())
        return QVariant();
    const QVariantList &linha = FLinhas[static_cast<size_t>(registro)];
    return i < linha.size() ? linha.at(i) : QVariant();
}

int TabelaMemoria::indice(const QString &campo) const
{
    for (int i = 0; i < FCampos.size(); ++i) {
        if (FCampos.at(i).compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace relatorio
