#pragma once

#include "app/ModeloLinhas.h"
#include "app/TelaBase.h"
#include "data/Consulta.h"

#include <QDate>

class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;

namespace data {
class TLogon;
}

namespace estoque {

// First step of a correction: the product and the period whose ledger rows are shown.
class TFormAltLan : public app::TelaBase
{
    Q_OBJECT
public:
    explicit TFormAltLan(data::TLogon *logon, QWidget *pai = nullptr);

    QLineEdit *EditCodigo;
    QLineEdit *EditNome;
    QDateEdit *EditDataInicial;
    QDateEdit *EditDataFinal;
    QLabel *LinhaStatus;
    QPushButton *BotaoLocalizar;
    QPushButton *BotaoContinuar;

    // Looks the typed product up; with messages on Enter, "Localizar" and "Continuar".
    bool LocalizarProduto(bool comMensagens);

public slots:
    void Continuar();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    bool tratarTecla(QWidget *origem, QKeyEvent *tecla) override;
    void showEvent(QShowEvent *evento) override;

private:
    data::TLogon *FLogon;
    data::Consulta FProduto{QStringLiteral("Produto")};
    bool FLocalizando = false;
};

// Second step: the product's rows of the period; one row at a time is edited or deleted.
class TFormAltLan2 : public app::TelaBase
{
    Q_OBJECT
public:
    explicit TFormAltLan2(data::TLogon *logon, QWidget *pai = nullptr);

    void ConfigurarFiltro(const QString &ACodigo, const QString &ANomeProduto,
                          const QDateTime &ADataInicial, const QDateTime &ADataFinal);

    QTableView *Grade;
    QLineEdit *EditCodigo;
    QDateEdit *EditData;
    QLineEdit *EditHistorico;
    QLineEdit *EditEntrada;
    QLineEdit *EditSaida;
    QLineEdit *EditCentroCusto;
    QLabel *LinhaStatus;
    QPushButton *BotaoEditar;
    QPushButton *BotaoExcluir;
    QPushButton *BotaoCancelar;
    QPushButton *BotaoSalvar;
    app::ModeloLinhas *modelo() const { return FModelo; }
    bool editando() const { return FEditando; }

    // Reads the rows again; `id` becomes the current row when it is still listed.
    void Carregar(int id = 0);

public slots:
    void Editar();
    void Salvar();
    void Excluir();
    void CancelarEdicao();

protected:
    bool tratarTecla(QWidget *origem, QKeyEvent *tecla) override;

private:
    void mostrarLinha();
    void definirEdicao(bool editando);
    int idAtual() const;

    data::TLogon *FLogon;
    data::Consulta FLancamentos{QStringLiteral("Lancamentos")};
    data::Consulta FGravacao{QStringLiteral("Gravacao")};
    app::ModeloLinhas *FModelo;
    QString FCodigo;
    QString FNome;
    QDate FDataInicial;
    QDate FDataFinal;
    bool FEditando = false;
};

} // namespace estoque
