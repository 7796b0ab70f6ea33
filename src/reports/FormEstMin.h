#pragma once

#include "reports/DadosConsulta.h"
#include "reports/TelaRelatorioGuiada.h"
#include "reports/TelaRelatorioSimples.h"
#include "reports/engine/Relatorio.h"

#include <memory>

class QComboBox;
class QDateEdit;

namespace relatorios {

// Report form of the minimum stock: products below their minimum at a reference day, by group,
// with room on each line to write the quantity to order.
class TFormMinQui
{
public:
    TFormMinQui();
    TFormMinQui(const TFormMinQui &) = delete;
    TFormMinQui &operator=(const TFormMinQui &) = delete;

    // Raises ErroDados when a dataset is missing; both must stay open until the report is
    // laid out.
    void Configurar(const data::Consulta *AProdutos, const data::Consulta *AEmpresa,
                    const QString &ADataReferencia, const QString &AGrupo);
    relatorio::Documento Gerar();

private:
    relatorio::Relatorio FRelatorio;
    DadosConsulta FProdutos;
    DadosConsulta FEmpresa;
};

// "Relatorio de estoque minimo": product group, reference day and destination.
class TFormEstMin : public TelaRelatorioGuiada
{
    Q_OBJECT
public:
    explicit TFormEstMin(data::TLogon *logon, QWidget *pai = nullptr);
    ~TFormEstMin() override;

    QComboBox *cbGrupo = nullptr;
    QDateEdit *dtReferencia = nullptr;

protected:
    QStringList linhasResumo() const override;
    TextosGeracao textos() const override;
    bool abrirDados() override;
    relatorio::Documento montarRelatorio(const data::Consulta &empresa) override;

private:
    QString textoGrupo() const;

    data::Consulta qProdutos{QStringLiteral("qProdutos")};
    data::Consulta qGrupos{QStringLiteral("qGrupos")};
};

// Report form of the validity report: products whose expiry day is on or before a day and
// whose balance is not zero, by group. Opens its own data.
class TFormDatValidQ
{
public:
    explicit TFormDatValidQ(data::TLogon &logon);
    TFormDatValidQ(const TFormDatValidQ &) = delete;
    TFormDatValidQ &operator=(const TFormDatValidQ &) = delete;
    ~TFormDatValidQ();

    // Opens the company header and the products; false when no product is found.
    bool AbrirDados(const QDate &ADataReferencia);
    relatorio::Documento Gerar();

private:
    data::TLogon &FLogon;
    data::Consulta qEmpresa{QStringLiteral("qEmpresa")};
    data::Consulta qProdutos{QStringLiteral("qProdutos")};
    relatorio::Relatorio FRelatorio;
    DadosConsulta FProdutos{&qProdutos};
    DadosConsulta FEmpresa{&qEmpresa};
};

// "Relatório por data de validade": the limit day and the destination.
class TFormDatValid : public TelaRelatorioSimples
{
    Q_OBJECT
public:
    explicit TFormDatValid(data::TLogon *logon, QWidget *pai = nullptr);
    ~TFormDatValid() override;

protected:
    bool abrirDados(int opcao, const QDate &data) override;
    relatorio::Documento montarRelatorio() override;
    QString mensagemVazia() const override;
    bool imprimirDireto() const override { return opcao() == 0; }

private:
    data::TLogon &FLogon;
    std::unique_ptr<TFormDatValidQ> FRelatorio;
};

} // namespace relatorios
