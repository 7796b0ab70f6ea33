#pragma once

#include "stock/TelaNotaFiscal.h"

class QComboBox;

namespace estoque {

// "Saida de notas fiscais": an outgoing invoice or requisition by client and cost centre;
// confirming books one exit per line.
class TFormNFSaida : public TelaNotaFiscal
{
    Q_OBJECT
public:
    explicit TFormNFSaida(data::TLogon *logon, QWidget *pai = nullptr);

    QPushButton *BotaoImprimir;
    QLineEdit *EditCliente;
    QPushButton *BotaoBuscaCliente;
    QLabel *RotuloCliente;
    QLineEdit *EditCentroCusto;
    QLabel *RotuloCentroCusto;
    QComboBox *ListaCentros;

public slots:
    void SairDoCliente();
    void BuscarCliente();
    void SairDoCentroCusto();
    void SairDaLista();
    void Confirmar() override;
    void ImprimirSaida();

protected:
    void montarCabecalho(QGridLayout *grade, int &linha) override;
    void resetarCabecalho() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    data::Consulta FCliente{QStringLiteral("Cliente")};
    data::Consulta FGenero{QStringLiteral("Genero")};
};

// Opens the screen modally (the movement screen's "NF Saida").
void AbrirTelaNFSaida(data::TLogon &logon, QWidget *pai);

} // namespace estoque
