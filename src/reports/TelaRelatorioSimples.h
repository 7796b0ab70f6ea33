#pragma once

#include "app/TelaBase.h"
#include "reports/engine/Documento.h"

#include <QDate>
#include <QStringList>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace relatorios {

// The simple report screen: one option group (and, on some screens, a date field), "Cancelar"
// and "Imprimir". The report opens its own data; an empty result keeps the screen open, a
// printed or previewed report closes it.
class TelaRelatorioSimples : public app::TelaBase
{
    Q_OBJECT
public:
    TelaRelatorioSimples(QWidget *pai, const QString &titulo, const QString &subtitulo,
                         const QString &grupo, const QStringList &opcoes);

    int opcao() const;
    void definirOpcao(int indice);
    QLineEdit *campoData() const { return FData; }
    QPushButton *botaoImprimir() const { return FImprimir; }

public slots:
    void Imprimir();

protected:
    // The option group's own layout, where a screen without radio options puts its controls.
    QVBoxLayout *caixaOpcoes() const { return FCaixa; }
    // The section heading and the line of guidance above the options.
    void adicionarOrientacao(const QString &secao, const QString &orientacao);
    // A date field typed in the short format ("dd/mm/yy"), checked by Imprimir.
    QLineEdit *adicionarCampoData(const QString &rotulo, const QDate &inicial);

    // Opens the report's data for the option (and the date, where there is one); false when
    // it is empty.
    virtual bool abrirDados(int opcao, const QDate &data) = 0;
    virtual relatorio::Documento montarRelatorio() = 0;
    virtual QString mensagemVazia() const = 0;
    // Screens that offer a destination answer true to print without the preview.
    virtual bool imprimirDireto() const { return false; }

private:
    QVBoxLayout *FLayout = nullptr;
    QVBoxLayout *FCaixa = nullptr;
    QButtonGroup *FOpcoes = nullptr;
    QLineEdit *FData = nullptr;
    QPushButton *FImprimir = nullptr;
};

} // namespace relatorios
