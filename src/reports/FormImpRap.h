#pragma once

#include "reports/TelaRelatorioGuiada.h"

class QButtonGroup;
class QComboBox;

namespace relatorios {

// "Relatório de estoque atual": product group, value basis and destination of the current
// stock report.
class TFormImpRap : public TelaRelatorioGuiada
{
    Q_OBJECT
public:
    explicit TFormImpRap(data::TLogon *logon, QWidget *pai = nullptr);
    ~TFormImpRap() override;

    QComboBox *cbGrupo = nullptr;
    QButtonGroup *rgValor = nullptr;

    // "Custo" or "Venda", as the report prints it after "Base de valor: ".
    static QString PalavraBase(int indice);
    // A group entry of this screen's list: "0007  -  " and the name as stored.
    static QString EntradaGrupo(int codigo, const QString &nome);

protected:
    QStringList linhasResumo() const override;
    TextosGeracao textos() const override;
    void abrirEmpresa() override;
    bool abrirDados() override;
    relatorio::Documento montarRelatorio(const data::Consulta &empresa) override;

private:
    QString textoGrupo() const;

    data::Consulta QProd{QStringLiteral("QProd")};
    data::Consulta qGrupos{QStringLiteral("qGrupos")};
};

} // namespace relatorios
