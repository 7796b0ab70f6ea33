#include "stock/FormEstIni.h"

#include "app/Campos.h"
#include "app/Mascara.h"
#include "app/Numeros.h"
#include "app/Utilidades.h"
#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonMovEst.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "stock/DadosEstoqueInicial.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace estoque {

QDate &TFormEstIni::DataCompartilhada()
{
    static QDate data = platform::Relogio::hoje();
    return data;
}

TFormEstIni::TFormEstIni(data::TLogon *logon, QWidget *pai)
    : app::TelaBase(pai, QStringLiteral("Estoque Inicial"),
                    QStringLiteral("Informe o Estoque Inicial")),
      FLogon(logon), FCodigo(data::Sessao().CodigoSelecionado.trimmed())
{
    setObjectName(QStringLiteral("TFormEstIni"));
    setWindowTitle(QStringLiteral("Estoque Inicial"));
    auto *g = new QGridLayout(corpo());
    g->setContentsMargins(18, 14, 18, 14);
    g->addWidget(new QLabel(QStringLiteral("Data"), corpo()), 0, 0);
    EditData = new QLineEdit(corpo());
    EditData->setInputMask(QStringLiteral("99/99/99;_"));
    EditData->setText(DataCompartilhada().toString(QStringLiteral("dd/MM/yy")));
    g->addWidget(EditData, 0, 1);
    auto *copiar = new QPushButton(QStringLiteral("..."), corpo());
    copiar->setFixedWidth(28);
    copiar->setAutoDefault(false);
    // Tab from the date goes on to the quantity, never to a button Enter would press.
    copiar->setFocusPolicy(Qt::NoFocus);
    RotuloData = new QLabel(corpo());
    g->addWidget(copiar, 0, 2);
    g->addWidget(RotuloData, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Estoque"), corpo()), 1, 0);
    EditEstoque = new QLineEdit(QStringLiteral("0"), corpo());
    EditEstoque->setAlignment(Qt::AlignRight);
    app::PontoViraVirgula(EditEstoque);
    g->addWidget(EditEstoque, 1, 1);
    // The unit cost of the opening balance: the product's average and last cost start from it.
    g->addWidget(new QLabel(QStringLiteral("Custo"), corpo()), 2, 0);
    EditCusto = new QLineEdit(corpo());
    EditCusto->setAlignment(Qt::AlignRight);
    app::PontoViraVirgula(EditCusto);
    g->addWidget(EditCusto, 2, 1);
    g->setColumnStretch(3, 1);
    try {
        data::Consulta produto;
        data::AbrirProdutoMovEst(*FLogon, &produto, FCodigo);
        if (!produto.vazia())
            EditCusto->setText(app::FormatarMascara(produto.numero(QStringLiteral("CUSTO")),
                                                    QStringLiteral("0.0000")));
    } catch (const data::ErroDados &) {
        // Without it the cost stays empty: the product's registered cost is used.
    }
    definirDica(QStringLiteral("Enter avança  |  Esc fecha"));
    BotaoConfirme = adicionarBotao(QStringLiteral("&Confirme"), true);
    connect(copiar, &QPushButton::clicked, this, [this] { RotuloData->setText(EditData->text()); });
    connect(BotaoConfirme, &QPushButton::clicked, this, &TFormEstIni::Confirme);
    // Enter in the date goes to the quantity, Enter in the quantity to the button, which Enter
    // then presses: no single Enter writes the row.
    definirRotasEnter({app::Avancar(EditData,
                                    [this] {
                                        return app::ConferirData(EditData, QStringLiteral("Data"),
                                                                 false);
                                    }),
                       app::Avancar(EditEstoque), app::AvancarPara(EditCusto, BotaoConfirme)});
}

std::optional<double> TFormEstIni::quantidade() const
{
    return app::LerNumero(EditEstoque->text());
}

bool TFormEstIni::gravar(const QDate &data, double quantidade)
{
    FGravando = true;
    try {
        // The unit cost is the one just registered with the product.
        // An empty (or unreadable, when the dialog is merely closed) cost is the product's own.
        InserirEstoqueInicial(*FLogon,
                              {FCodigo, data, quantidade, app::LerNumero(EditCusto->text())});
    } catch (const data::ErroDados &e) {
        app::MostrarMensagem(QStringLiteral("Atenção"),
                             QStringLiteral("Não foi possível gravar o estoque inicial.\n") +
                                 e.mensagem(),
                             QStringLiteral("1"));
        return false;
    }
    FGravado = true;
    return true;
}

void TFormEstIni::Confirme()
{
    if (FGravado) {
        accept();
        return;
    }
    if (!app::ConferirData(EditData, QStringLiteral("Data"), false))
        return;
    const QDate data = app::ConverterData(EditData->text());
    const auto q = quantidade();
    if (!q) {
        // The dialog stays open with the quantity ready to be mended.
        app::MostrarMensagem(QStringLiteral("Atenção"),
                             QStringLiteral("Valor tem que ser  numerico"), QStringLiteral("1"));
        EditEstoque->setFocus();
        EditEstoque->selectAll();
        return;
    }
    if (!EditCusto->text().trimmed().isEmpty() &&
        !app::ConferirNumero(EditCusto, QStringLiteral("Custo"), app::RegraNumero::NaoNegativo))
        return;
    if (!FCodigo.isEmpty() && !gravar(data, *q)) {
        // A refused row leaves the dialog open: the user may try again or close it.
        FGravando = false;
        EditEstoque->setFocus();
        return;
    }
    FGravando = true;
    DataCompartilhada() = data;
    accept();
}

void TFormEstIni::done(int resultado)
{
    // However the dialog closes, the row is attempted once.
    if (!FGravando) {
        FGravando = true;
        const QDate data = app::ConverterData(EditData->text());
        const auto q = quantidade();
        if (!data.isValid() || !q || FCodigo.isEmpty())
            app::MostrarMensagem(QStringLiteral("Atenção"),
                                 QStringLiteral("Valor tem que ser  numerico"),
                                 QStringLiteral("1"));
        else
            gravar(data, *q);
    }
    app::TelaBase::done(resultado);
}

void TFormEstIni::Encerrar()
{
    if (!FGravando)
        done(QDialog::Rejected);
}

registros::GanchosProduto GanchosEstoqueInicial()
{
    registros::GanchosProduto g;
    g.AbrirEstoqueInicial = [](data::TLogon &logon, QWidget *pai) {
        TFormEstIni tela(&logon, pai);
        platform::Dialogos::atual().exibirModal(tela);
        tela.Encerrar();
    };
    g.AoAbrir = [] { TFormEstIni::DataCompartilhada() = platform::Relogio::hoje(); };
    return g;
}

} // namespace estoque
