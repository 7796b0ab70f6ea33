/*
 * Builds the outgoing-invoice screen on top of TelaNotaFiscal by adding a header with a client, a
 * cost-centre code and a list of every cost centre. Leaving a field looks its code up and shows
 * the name, while the Enter routes run the stricter conferir* checks before moving on. The list
 * writes a code into the field only when the user picks an entry, and mostrarCentroCusto moves the
 * list to match the typed code. Confirmar checks the header, then asks about negative balances,
 * then passes a CabecalhoNFSaida and the lines to ConfirmarNFSaida inside gravar. FGenero serves
 * both the one-time list fill and the later single-code lookups.
 */
#include "stock/FormNFSaida.h"

#include "app/Campos.h"
#include "app/Utilidades.h"
#include "data/ErroDados.h"
#include "data/Estoque.h"
#include "data/Logon.h"
#include "data/LogonMovEst.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "registries/FormBusca.h"
#include "reports/FormEntSaiQui.h"
#include "stock/ConferenciaCliente.h"
#include "stock/RegrasEstoque.h"

#include <QComboBox>

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <map>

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

// Adds its widgets from the row the base screen passes in: the print button in column 2 of that
// row, then a client row and a cost-centre row. The new row is left in linha for the base screen
// to continue from.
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
    // Without focus, Tab goes from the client code straight to the cost centre instead of stopping
    // on the button.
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
    // Each entry is the code right-aligned in 10 characters, then " - " and the name, so code 7
    // reads "         7 - NAME". EscolherDaLista and mostrarCentroCusto read the code back as
    // left(10).trimmed(), which gives "7".
    for (FGenero.primeiro(); !FGenero.fim(); FGenero.proximo())
        ListaCentros->addItem(QStringLiteral("%1 - %2")
                                  .arg(FGenero.inteiro(QStringLiteral("CODIGO")), 10)
                                  .arg(FGenero.texto(QStringLiteral("GENERO")).trimmed()));
    // Closed so FGenero is free for the single-code lookups made later through the same query.
    FGenero.fechar();
    if (ListaCentros->count() > 0)
        ListaCentros->setCurrentIndex(0);

    // Only a pick in the list changes the code; leaving the list does not, so the code typed is
    // the one booked.
    connect(ListaCentros, &QComboBox::activated, this, &TFormNFSaida::EscolherDaLista);
    connect(BotaoImprimir, &QPushButton::clicked, this, &TFormNFSaida::ImprimirSaida);
    connect(BotaoBuscaCliente, &QPushButton::clicked, this, &TFormNFSaida::BuscarCliente);
    for (QWidget *w : {static_cast<QWidget *>(EditCliente), static_cast<QWidget *>(EditCentroCusto),
                       static_cast<QWidget *>(ListaCentros)})
        w->installEventFilter(this);
}

bool TFormNFSaida::eventFilter(QObject *objeto, QEvent *evento)
{
    // Focus lost to another window or to a popup, such as the list's own drop-down, is not the
    // user leaving the field, so no lookup runs then. While FTratando is set, focus events go
    // straight to the base screen.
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
        }
    }
    return TelaNotaFiscal::eventFilter(objeto, evento);
}

void TFormNFSaida::resetarCabecalho()
{
    // The list of cost centres keeps its entries and its current selection.
    EditCliente->clear();
    EditCentroCusto->clear();
    RotuloCliente->clear();
    RotuloCentroCusto->clear();
}

std::vector<app::RotaEnter> TFormNFSaida::rotasCabecalho()
{
    // The client, then the cost centre, then the product; Enter in the list takes its entry
    // and goes back to the code.
    return {
        app::Avancar(EditCliente, [this] { return conferirCliente(); }),
        app::AvancarPara(EditCentroCusto, EditProduto, [this] { return conferirCentroCusto(); }),
        app::AvancarPara(ListaCentros, EditCentroCusto, [this] {
            EscolherDaLista(ListaCentros->currentIndex());
            return true;
        })};
}

void TFormNFSaida::SairDoCliente()
{
    // No client is a valid choice (the row stores 0): only a typed code is looked up.
    if (EditCliente->text().trimmed().isEmpty()) {
        RotuloCliente->clear();
        return;
    }
    try {
        // Text that is not a number reaches the lookup as 0.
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

bool TFormNFSaida::conferirCliente()
{
    return ConferirClienteDigitado(*FLogon, FCliente, EditCliente, QStringLiteral("Cliente"),
                                   RotuloCliente);
}

void TFormNFSaida::BuscarCliente()
{
    {
        registros::TFormBusca busca(FLogon, this);
        platform::Dialogos::atual().exibirModal(busca);
    }
    // The field takes the session's selected code without checking how the dialog was closed.
    EditCliente->setText(data::Sessao().CodigoSelecionado);
    SairDoCliente();
    EditCliente->setFocus();
}

bool TFormNFSaida::mostrarCentroCusto()
{
    bool ok = false;
    const int codigo = EditCentroCusto->text().trimmed().toInt(&ok);
    // Cleared first, so every false return leaves the name empty. Data errors from the lookup pass
    // to the caller, which catches them.
    RotuloCentroCusto->clear();
    if (!ok)
        return false;
    data::AbrirGeneroMovEst(*FLogon, &FGenero, codigo);
    if (FGenero.vazia())
        return false;
    RotuloCentroCusto->setText(FGenero.texto(QStringLiteral("GENERO")).trimmed());
    // The list shows the entry of the code typed; it never writes the code back by itself.
    for (int i = 0; i < ListaCentros->count(); ++i)
        if (ListaCentros->itemText(i).left(10).trimmed().toInt() == codigo)
            ListaCentros->setCurrentIndex(i);
    return true;
}

void TFormNFSaida::SairDoCentroCusto()
{
    try {
        mostrarCentroCusto();
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), e.mensagem());
    }
}

bool TFormNFSaida::conferirCentroCusto()
{
    // An empty field is accepted as no cost centre.
    if (EditCentroCusto->text().trimmed().isEmpty()) {
        RotuloCentroCusto->clear();
        return true;
    }
    if (!app::ConferirInteiro(EditCentroCusto, QStringLiteral("Centro custo")))
        return false;
    try {
        if (mostrarCentroCusto())
            return true;
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), e.mensagem());
        return false;
    }
    // Reached when the code is a whole number but no cost centre has it. The text is selected so
    // it can be retyped.
    avisar(QStringLiteral("Centro de custo nao localizado\n\"Centro custo\": %1")
               .arg(EditCentroCusto->text().trimmed()));
    EditCentroCusto->setFocus();
    EditCentroCusto->selectAll();
    return false;
}

void TFormNFSaida::EscolherDaLista(int indice)
{
    // An index of -1 means the list has no current entry.
    if (indice < 0)
        return;
    EditCentroCusto->setText(ListaCentros->itemText(indice).left(10).trimmed());
    SairDoCentroCusto();
}

bool TFormNFSaida::confirmarSaldoNegativo()
{
    // An outgoing invoice is never refused for the balance, so this question is the one warning
    // before a product goes below zero. Lines of one product count together.
    std::map<QString, double> porProduto;
    // The example here has two lines of product "A" with 3 and 4 and a balance of 5, which gives
    // one warning based on 5 - 7 = -2.
    for (const LinhaNota &l : itens().linhas())
        porProduto[l.Codigo.trimmed()] += l.Quantidade;
    QStringList avisos;
    for (const auto &[codigo, quantidade] : porProduto) {
        const double saldo = data::SaldoProdutoMovEst(*FLogon, &FSaldo, codigo, QString(), false);
        const QString aviso = AvisoEstoqueNegativo(codigo, saldo - quantidade);
        if (!aviso.isEmpty())
            avisos << aviso;
    }
    // Only the answer "S" goes on, and with no warnings nothing is asked.
    return avisos.isEmpty() ||
           app::MostrarMensagem(QStringLiteral("Atencao"),
                                avisos.join(QLatin1Char('\n')) + QStringLiteral(" Confirma?"),
                                QStringLiteral("2")) == QLatin1String("S");
}

void TFormNFSaida::Confirmar()
{
    // The header is checked before anything is booked: the cost centre booked is the code in
    // its field, and a code that does not exist is refused where it was typed.
    if (!conferirNota() || !conferirData() || !conferirCliente() || !conferirCentroCusto())
        return;
    try {
        // A data error while reading balances stops the confirmation as well.
        if (!confirmarSaldoNegativo())
            return;
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(), e.mensagem());
        return;
    }
    CabecalhoNFSaida c;
    c.NotaFiscal = numeroNota();
    c.Data = dataDoMovimento();
    c.Observacao = EditObs->text();
    // An empty field converts to 0, which is how no client and no cost centre are stored.
    c.Cliente = EditCliente->text().trimmed().toInt();
    c.CentroCusto = EditCentroCusto->text().trimmed().toInt();
    gravar([&] { ConfirmarNFSaida(*FLogon, c, itens().linhas()); });
}

void TFormNFSaida::ImprimirSaida()
{
    // The voucher shows what is on the screen now, whether or not it has been confirmed.
    const relatorios::GradeMemoria grade = gradeVoucher();
    relatorios::TFormEntSaiqui2 voucher(FLogon, grade);
    voucher.Visualizar(this);
}

void AbrirTelaNFSaida(data::TLogon &logon, QWidget *pai)
{
    // The screen is a local object, so it is destroyed when the modal dialog returns.
    TFormNFSaida tela(&logon, pai);
    platform::Dialogos::atual().exibirModal(tela);
}

} // namespace estoque
