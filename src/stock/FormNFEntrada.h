#pragma once

#include "stock/TelaNotaFiscal.h"

#include <map>

namespace estoque {

// "Entrada de notas fiscais": an incoming supplier invoice, typed line by line or imported
// from a purchase order; confirming books the entries and the products' costs.
class TFormNFEntrada : public TelaNotaFiscal
{
    Q_OBJECT
public:
    explicit TFormNFEntrada(data::TLogon *logon, QWidget *pai = nullptr);

    QPushButton *BotaoVerPedidos;
    QPushButton *BotaoImportar;
    QLineEdit *EditFornecedor;
    QPushButton *BotaoBuscaFornecedor;
    QLabel *RotuloFornecedor;
    QLineEdit *EditAplicacao;
    QLineEdit *EditPagamento;
    QPushButton *BotaoImprimir;
    // Labels for what the invoice just booked brought (also Ctrl+E).
    QPushButton *BotaoEtiquetas;

public slots:
    void VerPedidos();
    void Importar();
    void SairDoFornecedor();
    void BuscarFornecedor();
    void Confirmar() override;
    void ImprimirEntrada();
    void EtiquetasDaNota();

protected:
    void montarCabecalho(QGridLayout *grade, int &linha) override;
    std::vector<app::RotaEnter> rotasCabecalho() override;
    void produtoEncontrado(const QString &codigo) override;
    void produtoLimpo() override;
    void resetarCabecalho() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    bool tratarTecla(QWidget *origem, QKeyEvent *tecla) override;

private:
    void mostrarFornecedor(bool avisarSeFaltar);
    // The supplier typed: a whole number of a supplier that exists; else told, and the focus
    // stays in the field.
    bool conferirFornecedor();

    // Orders already brought into the invoice being typed; emptied with the screen.
    QList<int> FPedidosImportados;
    // The last invoice booked here: its number and what it brought of each product.
    int FNotaLancada = 0;
    std::map<QString, double> FLancado;
    data::Consulta FFornecedor{QStringLiteral("Fornecedor")};
    data::Consulta FSaldo{QStringLiteral("Saldo")};
};

// Opens the screen modally (the movement screen's "NF Entrada").
void AbrirTelaNFEntrada(data::TLogon &logon, QWidget *pai);

} // namespace estoque
