#pragma once

#include "reports/TelaRelatorioGuiada.h"

class QButtonGroup;
class QComboBox;
class QDateEdit;

namespace estoque {

// "Inventario de estoque": group, reference day and value base of the inventory.
class TFormInve : public relatorios::TelaRelatorioGuiada
{
    Q_OBJECT
public:
    explicit TFormInve(data::TLogon *logon, QWidget *pai = nullptr);
    ~TFormInve() override;

    QComboBox *cbGrupo = nullptr;
    QDateEdit *dtBase = nullptr;
    QButtonGroup *rgValor = nullptr; // 0 "C.Medio", 1 "Custo", 2 "Venda"

    // Column and name of a value base.
    static QString CampoValor(int base);
    static QString NomeValor(int base);

protected:
    QStringList linhasResumo() const override;
    relatorios::TextosGeracao textos() const override;
    bool abrirDados() override;
    relatorio::Documento montarRelatorio(const data::Consulta &empresa) override;

private:
    QString textoGrupo() const;

    data::Consulta qProdutos{QStringLiteral("qProdutos")};
    data::Consulta qGrupos{QStringLiteral("qGrupos")};
};

// "Listagem para contar estoque": group, balance filter and order of the count sheet.
class TFormContar : public relatorios::TelaRelatorioGuiada
{
    Q_OBJECT
public:
    explicit TFormContar(data::TLogon *logon, QWidget *pai = nullptr);
    ~TFormContar() override;

    QComboBox *cbGrupo = nullptr;
    QButtonGroup *rgFiltro = nullptr; // 0 "Somente com saldos", 1 "Todos"
    QButtonGroup *rgOrdem = nullptr;  // 0 "Codigo", 1 "Alfabetica"

    static QString NomeFiltro(int filtro);
    static QString NomeOrdem(int ordem);

protected:
    QStringList linhasResumo() const override;
    relatorios::TextosGeracao textos() const override;
    bool abrirDados() override;
    relatorio::Documento montarRelatorio(const data::Consulta &empresa) override;

private:
    QString textoGrupo() const;

    data::Consulta qProdutos{QStringLiteral("qProdutos")};
    data::Consulta qGrupos{QStringLiteral("qGrupos")};
};

} // namespace estoque
