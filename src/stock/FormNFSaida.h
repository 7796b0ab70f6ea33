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
    // The user picked an entry of the list: its code goes into the code field.
    void EscolherDaLista(int indice);
    void Confirmar() override;
    void ImprimirSaida();

protected:
    void montarCabecalho(QGridLayout *grade, int &linha) override;
    std::vector<app::RotaEnter> rotasCabecalho() override;
    void resetarCabecalho() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // Empty is "no client" / "no cost centre"; a code that does not exist is told and the focus
    // stays in its field.
    bool conferirCliente();
    bool conferirCentroCusto();
    // Looks the typed cost centre up and shows its name (and its entry in the list); false when
    // the text is no code of a cost centre.
    bool mostrarCentroCusto();
    // Asks before lines that take a product below zero; false when the user declined.
    bool confirmarSaldoNegativo();

    data::Consulta FCliente{QStringLiteral("Cliente")};
    data::Consulta FGenero{QStringLiteral("Genero")};
    data::Consulta FSaldo{QStringLiteral("Saldo")};
};

// Opens the screen modally (the movement screen's "NF Saida").
void AbrirTelaNFSaida(data::TLogon &logon, QWidget *pai);

} // namespace estoque
