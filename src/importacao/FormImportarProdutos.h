#pragma once

#include "app/TelaBase.h"
#include "importacao/ImportacaoProdutos.h"

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace data {
class TLogon;
}

namespace importacao {

// "Importar Produtos": a spreadsheet (CSV or XLSX) read into products. The user names the file,
// checks how it was read (separator, encoding, titles), maps its columns to the product's fields
// and sees every line with what it would do or what is wrong with it; Del leaves a line out (and
// takes it back). "Importar" writes all the lines at once or none, and only when no line left
// in has an error.
class TFormImportarProdutos : public app::TelaBase
{
    Q_OBJECT
public:
    explicit TFormImportarProdutos(data::TLogon *logon, QWidget *pai = nullptr);

    QLineEdit *EditArquivo;
    QPushButton *BotaoProcurar;
    QComboBox *ComboSeparador;
    QComboBox *ComboCodificacao;
    QCheckBox *CheckTitulos;
    QCheckBox *CheckAtualizar;
    QLineEdit *EditData;
    std::array<QComboBox *, TotalCampos> CombosCampos{};
    QTableWidget *Grade;
    QLabel *RotuloResumo;
    QPushButton *BotaoExcluirErros;
    QPushButton *BotaoImportar;

    const std::vector<LinhaImportacao> &linhas() const { return FLinhas; }

public slots:
    void Procurar();
    // Reads the file named in EditArquivo again; false (the user told why) when it cannot.
    bool Carregar();
    void ExcluirErros();
    void Importar();

protected:
    bool tratarTecla(QWidget *origem, QKeyEvent *tecla) override;

private:
    void analisar();
    void mostrar();
    Mapeamento mapeamento() const;

    data::TLogon *FLogon;
    Planilha FPlanilha;
    std::vector<LinhaImportacao> FLinhas;
    bool FMontando = false;
};

} // namespace importacao
