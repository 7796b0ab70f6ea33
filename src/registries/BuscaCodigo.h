#pragma once

#include "app/ModeloLinhas.h"
#include "app/TelaBase.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace data {
class Consulta;
class TLogon;
} // namespace data

namespace registros {

// What the client and supplier search dialogs share: a search field that reloads the grid on
// every change and a grid of the rows found. However the dialog closes - Enter, double click,
// Esc or its close button - the highlighted row's CODIGO is left in CodigoSelecionado (empty
// when nothing is listed); there is no cancel.
class TelaBuscaCodigo : public app::TelaBase
{
    Q_OBJECT
public:
    struct Textos
    {
        QString Janela; // window title
        QString Titulo; // heading
        QString Rotulo; // label over the search field
        QString Dica;
        QString TextoInicial;
        std::vector<app::ColunaLista> Colunas;
        bool EnterNaPesquisaFecha = false; // else Enter moves to the grid
        bool BotaoFechar = false;
    };

    TelaBuscaCodigo(data::TLogon *logon, QWidget *pai, Textos textos);

    QLineEdit *campoPesquisa() const { return FPesquisa; }
    QTableView *grade() const { return FGrade; }
    app::ModeloLinhas *modelo() const { return FModelo; }
    // Code of the highlighted row, or empty.
    QString codigoDestacado() const;

    void done(int resultado) override;

protected:
    // Screens call it at the end of their constructor: runs the opening statement.
    void iniciar();
    virtual data::Consulta &abrirInicial() = 0;
    virtual data::Consulta &pesquisar(const QString &texto) = 0;
    virtual void aoFechar() {}
    bool tratarTecla(QWidget *origem, QKeyEvent *tecla) override;
    void showEvent(QShowEvent *evento) override;

    data::TLogon *FLogon;

private:
    void mostrar(const data::Consulta &consulta);
    void textoMudou(const QString &texto);

    Textos FTextos;
    QLineEdit *FPesquisa = nullptr;
    QTableView *FGrade = nullptr;
    app::ModeloLinhas *FModelo = nullptr;
};

// Grid columns titled by their field names.
std::vector<app::ColunaLista> ColunasBusca(std::initializer_list<const char *> campos);

} // namespace registros
