/*
 * Read-only table model that shows a list of SQL records through a fixed set of column
 * descriptions. Each ColunaLista gives the field name, title, alignment and an optional mask.
 * definirLinhas replaces all rows inside a model reset, and data() formats each cell for display.
 */
#include "app/ModeloLinhas.h"

#include "app/Mascara.h"

#include <QDate>

namespace app {

ModeloLinhas::ModeloLinhas(std::vector<ColunaLista> colunas, QObject *pai)
    : QAbstractTableModel(pai), FColunas(std::move(colunas))
{
}

void ModeloLinhas::definirLinhas(std::vector<QSqlRecord> linhas)
{
    beginResetModel();
    FLinhas = std::move(linhas);
    endResetModel();
}

int ModeloLinhas::procurar(const QString &campo, const QVariant &valor) const
{
    // Linear scan using QVariant equality; it returns the first matching row, so among duplicates
    // the earliest wins, and -1 when none match.
    for (size_t i = 0; i < FLinhas.size(); ++i)
        if (FLinhas[i].value(campo) == valor)
            return static_cast<int>(i);
    return -1;
}

int ModeloLinhas::rowCount(const QModelIndex &pai) const
{
    // The table is flat: a valid parent has no child rows.
    return pai.isValid() ? 0 : static_cast<int>(FLinhas.size());
}

int ModeloLinhas::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(FColunas.size());
}

QVariant ModeloLinhas::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid())
        return {};
    const ColunaLista &c = FColunas[static_cast<size_t>(indice.column())];
    // Alignment is returned for every cell of the column, null values included.
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue(c.Alinhamento);
    if (papel != Qt::DisplayRole)
        return {};
    const QVariant v = FLinhas[static_cast<size_t>(indice.row())].value(c.Campo);
    // A null value is shown as an empty string, which gives a blank cell.
    if (v.isNull())
        return QString();
    if (!c.Mascara.isEmpty())
        return FormatarMascara(v.toDouble(), c.Mascara);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Numbers read as the users write them, with a decimal comma, whatever the machine's
    // locale; stored amounts carry at most four decimals.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return FormatarMascara(v.toDouble(), QStringLiteral("#,##0.####"));
    // Other types, such as strings and integers, are shown as text with surrounding spaces
    // trimmed.
    return v.toString().trimmed();
}

QVariant ModeloLinhas::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= static_cast<int>(FColunas.size()))
        return {};
    if (papel == Qt::DisplayRole)
        return FColunas[static_cast<size_t>(secao)].Titulo;
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue(FColunas[static_cast<size_t>(secao)].Alinhamento);
    return {};
}

} // namespace app
