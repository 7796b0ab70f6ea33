#pragma once

#include <QAbstractTableModel>
#include <QSqlRecord>

#include <vector>

namespace app {

// A column of a read-only list: the row field it shows, its title, an optional display mask
// ("000000", "#,##0.00") and the alignment of its values.
struct ColunaLista
{
    ColunaLista(QString campo, QString titulo, QString mascara = QString(),
                Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
        : Campo(std::move(campo)), Titulo(std::move(titulo)), Mascara(std::move(mascara)),
          Alinhamento(alinhamento)
    {
    }
    QString Campo;
    QString Titulo;
    QString Mascara;
    Qt::Alignment Alinhamento;
};

// Rows returned by the data module, shown in a QTableView; never bound to a live cursor.
class ModeloLinhas : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModeloLinhas(std::vector<ColunaLista> colunas, QObject *pai = nullptr);

    void definirLinhas(std::vector<QSqlRecord> linhas);
    const std::vector<QSqlRecord> &linhas() const { return FLinhas; }
    const QSqlRecord &linha(int i) const { return FLinhas.at(static_cast<size_t>(i)); }
    // Row whose field equals the value, or -1.
    int procurar(const QString &campo, const QVariant &valor) const;

    int rowCount(const QModelIndex &pai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pai = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

private:
    std::vector<ColunaLista> FColunas;
    std::vector<QSqlRecord> FLinhas;
};

} // namespace app
