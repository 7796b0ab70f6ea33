#pragma once

#include "reports/TelaRelatorioGuiada.h"

class QLineEdit;
class QPushButton;

namespace relatorios {

// A filter typed in an edit: the trimmed text as an integer; anything else, or a negative
// number, is 0 (no filter).
int LerFiltroFicha(const QString &texto);

// "Ficha de movimento do produto": product, period, optional supplier and client filters and
// destination of the product movement sheet.
class TFormFicMov2 : public TelaRelatorioGuiada
{
    Q_OBJECT
public:
    explicit TFormFicMov2(data::TLogon *logon, QWidget *pai = nullptr);
    ~TFormFicMov2() override;

    QLineEdit *edCodigo = nullptr;
    QLineEdit *edProduto = nullptr;
    QLineEdit *edFornecedor = nullptr;
    QLineEdit *edCliente = nullptr;
    QPushButton *btLocalizar = nullptr;

    // Normalises the code, looks the product up and shows its name; with `avisar` a code that
    // matches nothing is told and keeps the focus. True when found.
    bool LocalizarProduto(bool avisar);

public slots:
    void Localizar();

protected:
    QStringList linhasResumo() const override;
    TextosGeracao textos() const override;
    bool validarAntesDoPeriodo() override;
    bool abrirDados() override;
    relatorio::Documento montarRelatorio(const data::Consulta &empresa) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // Reads a filter edit and writes the value back as plain decimal text.
    int lerFiltro(QLineEdit *edit) const;

    data::Consulta qMovimentos{QStringLiteral("qMovimentos")};
    data::Consulta qSaldo{QStringLiteral("qSaldo")};
    data::Consulta qProduto{QStringLiteral("qProduto")};
};

} // namespace relatorios
