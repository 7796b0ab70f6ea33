#include "stock/FormNFSaida.h"

#include "app/Utilidades.h"
#include "data/ErroDados.h"
#include "data/Estoque.h"
#include "data/Logon.h"
#include "data/LogonMovEst.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "registries/FormBusca.h"
#include "reports/FormEntSaiQui.h"
#include "stock/RegrasEstoque.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace estoque {

TFormNFSaida::TFormNFSaida(data::TLogon *logon, QWidget *pai)
    : TelaNotaFiscal(logon, pai, QStringLiteral("Saida de notas fiscais"),
                     QStringLiteral("Lancamento de saidas por cliente, produto e centro de custo"),
                     QStringLiteral("Dados da saida"),
                     QStringLiteral("Informe nota, cliente, centro de custo e adicione os produtos "
                                    "antes de confirmar."))
{
    setObjectName(QStringLiteral("TFormNFSaida"));
    montarTela();
    RotuloEstoque->hide();
}

void TFormNFSaida::montarCabecalho(QGridLayout *g, int &linha)
{
    BotaoImprimir = new QPushButton(QStringLiteral("Imprimir saida"), corpo());
    BotaoImprimir->setAutoDefault(false);
    g->addWidget(BotaoImprimir, linha, 2);
    ++linha;
    g->addWidget(new QLabel(QStringLiteral("Cliente"), corpo()), linha, 0);
    EditCliente = new QLineEdit(corpo());
    BotaoBuscaCliente = new QPushButton(QStringLiteral("..."), corpo());
    BotaoBuscaCliente->setFixedWidth(32);
    BotaoBuscaCliente->setFocusPolicy(Qt::NoFocus);
    auto *cliente = new QHBoxLayout;
    cliente->addWidget(EditCliente, 1);
    cliente->addWidget(BotaoBuscaCliente);
    g->addLayout(cliente, linha, 1);
    RotuloCliente = new QLabel(corpo());
    RotuloCliente->setStyleSheet(QStringLiteral("font-weight: 600;"));
    g->addWidget(RotuloCliente, linha++, 2, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Centro custo"), corpo()), linha, 0);
    EditCentroCusto = new QLineEdit(corpo());
    g->addWidget(EditCentroCusto, linha, 1);
    ListaCentros = new QComboBox(corpo());
    g->addWidget(ListaCentros, linha, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Nome"), corpo()), linha, 4);
    RotuloCentroCusto = new QLabel(corpo());
    g->addWidget(RotuloCentroCusto, linha, 5);

    data::AbrirGenerosMovEst(*FLogon, &FGenero);
    for (FGenero.primeiro(); !FGenero.fim(); FGenero.proximo())
        ListaCentros->addItem(QStringLiteral("%1 - %2")
                                  .arg(FGenero.inteiro(QStringLiteral("CODIGO")), 10)
                                  .arg(FGenero.texto(QStringLiteral("GENERO")).trimmed()));
    FGenero.fechar();
    if (ListaCentros->count() > 0)
        ListaCentros->setCurrentIndex(0);

    connect(BotaoImprimir, &QPushButton::clicked, this, &TFormNFSaida::ImprimirSaida);
    connect(BotaoBuscaCliente, &QPushButton::clicked, this, &TFormNFSaida::BuscarCliente);
    for (QWidget *w : {static_cast<QWidget *>(EditCliente), static_cast<QWidget *>(EditCentroCusto),
                       static_cast<QWidget *>(ListaCentros)})
        w->installEventFilter(this);
}

bool TFormNFSaida::eventFilter(QObject *objeto, QEvent *evento)
{
    if (!FTratando && (evento->type() == QEvent::FocusOut || evento->type() == QEvent::FocusIn)) {
        const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
        const bool real = motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
        if (objeto == ListaCentros)
            ListaCentros->setMinimumWidth(evento->type() == QEvent::FocusIn ? 240 : 0);
        if (real && evento->type() == QEvent::FocusOut) {
            if (objeto == EditCliente)
                SairDoCliente();
            else if (objeto == EditCentroCusto)
                SairDoCentroCusto();
            else if (objeto == ListaCentros)
                SairDaLista();
        }
    }
    return TelaNotaFiscal::eventFilter(objeto, evento);
}

void TFormNFSaida::resetarCabecalho()
{
    EditCliente->clear();
    EditCentroCusto->clear();
    RotuloCliente->clear();
    RotuloCentroCusto->clear();
}

void TFormNFSaida::SairDoCliente()
{
    try {
        data::AbrirClienteMovEst(*FLogon, &FCliente, EditCliente->text().trimmed().toInt());
        if (FCliente.vazia()) {
            avisar(QStringLiteral("Cliente nao localizado"));
            RotuloCliente->clear();
        } else {
            RotuloCliente->setText(FCliente.texto(QStringLiteral("NOME")).trimmed());
        }
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), e.mensagem());
    }
}

void TFormNFSaida::BuscarCliente()
{
    {
        registros::TFormBusca busca(FLogon, this);
        platform::Dialogos::atual().exibirModal(busca);
    }
    EditCliente->setText(data::Sessao().CodigoSelecionado);
    SairDoCliente();
    EditCliente->setFocus();
}

void TFormNFSaida::SairDoCentroCusto()
{
    if (app::NumeroValido(EditCentroCusto->text()) != QLatin1String("S"))
        EditCentroCusto->setText(QStringLiteral("0"));
    try {
        data::AbrirGeneroMovEst(*FLogon, &FGenero,
                                static_cast<int>(NumeroDigitado(EditCentroCusto->text())));
        if (FGenero.vazia()) {
            EditCentroCusto->setText(QStringLiteral("0"));
            RotuloCentroCusto->clear();
        } else {
            RotuloCentroCusto->setText(FGenero.texto(QStringLiteral("GENERO")).trimmed());
        }
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), e.mensagem());
    }
}

void TFormNFSaida::SairDaLista()
{
    if (ListaCentros->currentIndex() < 0)
        return;
    EditCentroCusto->setText(ListaCentros->currentText().left(10).trimmed());
    SairDoCentroCusto();
}

void TFormNFSaida::Confirmar()
{
    CabecalhoNFSaida c;
    c.NotaFiscal = LerNumeroNota(EditNotaFiscal->text()).value_or(0);
    c.Data = dataDoMovimento();
    c.Observacao = EditObs->text();
    c.Cliente = int(data::InteiroArredondadoPar(NumeroDigitado(EditCliente->text())));
    c.CentroCusto = int(data::InteiroArredondadoPar(NumeroDigitado(EditCentroCusto->text())));
    gravar([&] { ConfirmarNFSaida(*FLogon, c, itens().linhas()); });
}

void TFormNFSaida::ImprimirSaida()
{
    const relatorios::GradeMemoria grade = gradeVoucher();
    relatorios::TFormEntSaiqui2 voucher(FLogon, grade);
    voucher.Visualizar(this);
}

void AbrirTelaNFSaida(data::TLogon &logon, QWidget *pai)
{
    TFormNFSaida tela(&logon, pai);
    platform::Dialogos::atual().exibirModal(tela);
}

} // namespace estoque
