#pragma once

#include "labels/TelaEtiquetaIntervalo.h"

#include <map>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QTableWidget;

namespace etiquetas {

// A product an invoice brought and how much of it.
struct ItemNotaEtiqueta
{
    QString Codigo;
    double Quantidade = 0;
};

// "Etiquetas Codigo de Barra": large barcode labels on Letter or A4 sheets.
class TFormEtiqueta : public TelaEtiquetaIntervalo
{
    Q_OBJECT
public:
    explicit TFormEtiqueta(data::TLogon *logon, QWidget *pai = nullptr);

    QComboBox *ComboOpcao = nullptr;  // "01 de cada" ... "60 de cada"
    QButtonGroup *PorLinha = nullptr; // ids 1 to 4
    QButtonGroup *Papel = nullptr;    // 0 Carta, 1 A4
    QLineEdit *EditEmpresa = nullptr;
    QCheckBox *SemPreco = nullptr;
    // "Etiquetas desta nota": the invoice's products, what came and how many labels each gets
    // (the last column is typed over).
    QTableWidget *GradeNota = nullptr;

    // Fills the screen with the products an invoice brought, each with as many labels as its
    // quantity asks (EtiquetasDaQuantidade); the range and "Opção de impressão" step aside.
    // Products no longer registered are left out.
    void definirItensNota(const QString &nota, const std::vector<ItemNotaEtiqueta> &itens);

protected:
    relatorio::Documento montarDocumento(const std::vector<ProdutoEtiqueta> &produtos) override;
    std::vector<ProdutoEtiqueta> produtosAGerar() override;
    void showEvent(QShowEvent *evento) override;

private:
    std::vector<ProdutoEtiqueta> FProdutosNota;
    std::vector<int> FQuantidadesNota; // beside the products produtosAGerar() answered
};

// The label screen filled with an invoice's products (the invoice screens' "Etiquetas desta
// nota"), shown modally.
void AbrirEtiquetasDaNota(data::TLogon &logon, QWidget *pai, const QString &nota,
                          const std::map<QString, double> &recebidos);

} // namespace etiquetas
