#include "stock/FormEstIni.h"

#include "app/Campos.h"
#include "app/Utilidades.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "stock/RegrasEstoque.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <cmath>

namespace estoque {

QDate &TFormEstIni::DataCompartilhada()
{
    static QDate data = platform::Relogio::hoje();
    return data;
}

TFormEstIni::TFormEstIni(data::TLogon *logon, QWidget *pai)
    : QDialog(pai), FLogon(logon), FCodigo(data::Sessao().CodigoSelecionado.trimmed())
{
    setObjectName(QStringLiteral("TFormEstIni"));
    setWindowTitle(QStringLiteral("Estoque Inicial"));
    setFixedSize(379, 161);
    auto *g = new QGridLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Informe o Estoque Inicial"), this);
    titulo->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 11pt;"));
    g->addWidget(titulo, 0, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Data"), this), 1, 0);
    EditData = new QLineEdit(this);
    EditData->setInputMask(QStringLiteral("99/99/99;_"));
    EditData->setText(DataCompartilhada().toString(QStringLiteral("dd/MM/yy")));
    g->addWidget(EditData, 1, 1);
    auto *copiar = new QPushButton(QStringLiteral("..."), this);
    copiar->setFixedWidth(28);
    copiar->setAutoDefault(false);
    RotuloData = new QLabel(this);
    g->addWidget(copiar, 1, 2);
    g->addWidget(RotuloData, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Estoque"), this), 2, 0);
    EditEstoque = new QLineEdit(QStringLiteral("0"), this);
    EditEstoque->setAlignment(Qt::AlignRight);
    app::PontoViraVirgula(EditEstoque);
    g->addWidget(EditEstoque, 2, 1);
    BotaoConfirme = new QPushButton(QStringLiteral("&Confirme"), this);
    BotaoConfirme->setDefault(true);
    g->addWidget(BotaoConfirme, 3, 1, 1, 3, Qt::AlignRight);
    connect(copiar, &QPushButton::clicked, this, [this] { RotuloData->setText(EditData->text()); });
    connect(BotaoConfirme, &QPushButton::clicked, this, &TFormEstIni::Confirme);
    // Enter in the quantity goes to the button, which Enter then presses.
    connect(EditEstoque, &QLineEdit::returnPressed, BotaoConfirme, qOverload<>(&QWidget::setFocus));
}

void TFormEstIni::Confirme()
{
    const QDate data = app::ConverterData(EditData->text());
    if (!data.isValid()) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(),
                                          QStringLiteral("'") + EditData->text() + QStringLiteral("' não é uma data válida."));
        return;
    }
    DataCompartilhada() = data;
    accept();
}

void TFormEstIni::done(int resultado)
{
    // However the dialog closes, the row is attempted once.
    if (!FGravando) {
        FGravando = true;
        const QDate data = app::ConverterData(EditData->text());
        QString texto = EditEstoque->text().trimmed();
        texto.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double quantidade = texto.toDouble(&ok);
        try {
            if (!data.isValid() || !ok || FCodigo.isEmpty())
                throw data::ErroDados(QString());
            FLogon->Executar(QStringLiteral("insert into estfic (id,codigo,data,historico,entrada) values "
                                            "(GEN_ID(ESTFIC,1), :CODIGO, :DATA, 'Estoque Inicial', :ENTRADA)"),
                             {{QStringLiteral("CODIGO"), FCodigo},
                              {QStringLiteral("DATA"), data},
                              {QStringLiteral("ENTRADA"), std::round(quantidade * 1000.0) / 1000.0}});
            FGravado = true;
        } catch (const data::ErroDados &) {
            app::MostrarMensagem(QStringLiteral("Atenção"), QStringLiteral("Valor tem que ser  numerico"),
                                 QStringLiteral("1"));
        }
    }
    QDialog::done(resultado);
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
