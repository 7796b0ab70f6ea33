/*
 * A modal picker of pending purchase orders, whose chosen code is passed back through the session.
 * The constructor opens the pending orders and adds each order's state and the value still to
 * receive. It hands the rows to the model and closes the query. Selecionar writes the chosen code
 * into Sessao().CodigoSelecionado and marks the choice; done clears that code on any other way of
 * closing. Escolher reads the code once the dialog has gone.
 */
#include "purchasing/FormVerPedComp.h"

#include "data/Logon.h"
#include "data/LogonCompras.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "purchasing/DadosRecebimento.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlField>
#include <QTableView>
#include <QVBoxLayout>

namespace compras {

TFormVerPedComp::TFormVerPedComp(data::TLogon *logon, QWidget *pai)
    : app::TelaBase(pai, QStringLiteral("Ver pedidos pendentes"),
                    QStringLiteral("Selecione um pedido de compra para importar na nota fiscal"))
{
    data::TLogon &l = data::TLogon::Exigir(logon);
    setObjectName(QStringLiteral("TFormVerPedComp"));
    resize(760, 520);
    auto *v = new QVBoxLayout(corpo());
    v->setContentsMargins(20, 14, 20, 10);
    auto *secao = new QLabel(QStringLiteral("Pedidos de compra"), corpo());
    secao->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 11pt;"));
    v->addWidget(secao);
    auto *instrucao = new QLabel(
        QStringLiteral("Use Enter, duplo clique ou o botao selecionar para confirmar."), corpo());
    instrucao->setStyleSheet(QStringLiteral("color: #5e626b;"));
    v->addWidget(instrucao);
    // Each entry gives a record field, a column title and, optionally, a mask and an alignment.
    // SITUACAO and ARECEBER are not in the query; they are appended to each record below.
    Modelo = new app::ModeloLinhas({{QStringLiteral("CODIGO"), QStringLiteral("Pedido"), QString(),
                                     Qt::AlignRight | Qt::AlignVCenter},
                                    {QStringLiteral("DATA"), QStringLiteral("Data")},
                                    {QStringLiteral("FORNENOME"), QStringLiteral("Fornecedor")},
                                    {QStringLiteral("SITUACAO"), QStringLiteral("Situação")},
                                    {QStringLiteral("ARECEBER"), QStringLiteral("A receber"),
                                     QStringLiteral("#,##0.00"), Qt::AlignRight | Qt::AlignVCenter},
                                    {QStringLiteral("PRAZO"), QStringLiteral("Prazo")},
                                    {QStringLiteral("OBS"), QStringLiteral("Observacao")}},
                                   this);
    Grade = new QTableView(corpo());
    Grade->setModel(Modelo);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->verticalHeader()->hide();
    Grade->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(Grade, 1);
    RotuloFalta = new QLabel(corpo());
    RotuloFalta->setWordWrap(true);
    v->addWidget(RotuloFalta);
    definirDica(QStringLiteral("Enter seleciona  |  Esc cancela  |  Duplo clique seleciona"));
    auto *selecionar = adicionarBotao(QStringLiteral("Selecionar"), true);
    adicionarBotao(QStringLiteral("Cancelar"), false, true);
    connect(selecionar, &QPushButton::clicked, this, &TFormVerPedComp::Selecionar);
    connect(Grade, &QTableView::doubleClicked, this, &TFormVerPedComp::Selecionar);

    data::AbrirPedidosCompraPendentes(l, &FPedidos);
    // Each order with where it stands: its state and the value still to come.
    std::map<int, PedidoComSituacao> situacoes;
    for (PedidoComSituacao &p : LerPedidosComSituacao(l))
        situacoes.emplace(p.Codigo, std::move(p));
    std::vector<QSqlRecord> linhas = FPedidos.linhas();
    for (QSqlRecord &r : linhas) {
        const auto s = situacoes.find(r.value(QStringLiteral("CODIGO")).toInt());
        // Both fields are appended to every record, and left empty when the order has no known
        // state, so each row has the same columns for the model.
        QSqlField situacao(QStringLiteral("SITUACAO"), QMetaType(QMetaType::QString));
        QSqlField aReceber(QStringLiteral("ARECEBER"), QMetaType(QMetaType::Double));
        if (s != situacoes.end()) {
            situacao.setValue(TextoSituacao(s->second.Situacao));
            aReceber.setValue(s->second.AReceber);
            FFalta[s->first] = s->second.textoFalta();
        }
        r.append(situacao);
        r.append(aReceber);
    }
    Modelo->definirLinhas(std::move(linhas));
    // The model now holds its own copies of the records, so the query can be closed right away.
    FPedidos.fechar();
    Grade->resizeColumnsToContents();
    connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFormVerPedComp::mostrarFalta);
    if (Modelo->rowCount() > 0)
        Grade->selectRow(0);
    // Called once directly so the label is filled for the first row, or cleared when the list is
    // empty.
    mostrarFalta();
}

void TFormVerPedComp::mostrarFalta()
{
    const QModelIndex atual = Grade->currentIndex();
    if (!atual.isValid()) {
        RotuloFalta->clear();
        return;
    }
    const int pedido = Modelo->linha(atual.row()).value(QStringLiteral("CODIGO")).toInt();
    // A code with no recorded shortfall reads as an empty text and shows "nada a receber".
    const QString falta = FFalta[pedido];
    RotuloFalta->setText(falta.isEmpty()
                             ? QStringLiteral("Pedido %1: nada a receber.").arg(pedido)
                             : QStringLiteral("Pedido %1, a receber: %2").arg(pedido).arg(falta));
}

// The inner block destroys the dialog, after done has run, before the session is read. A cancel or
// an empty list leaves an empty code, which toInt turns into 0.
int TFormVerPedComp::Escolher(data::TLogon &logon, QWidget *pai)
{
    {
        TFormVerPedComp tela(&logon, pai);
        platform::Dialogos::atual().exibirModal(tela);
    }
    return data::Sessao().CodigoSelecionado.toInt();
}

void TFormVerPedComp::showEvent(QShowEvent *evento)
{
    TelaBase::showEvent(evento);
    Grade->setFocus();
}

bool TFormVerPedComp::tratarTecla(QWidget *origem, QKeyEvent *tecla)
{
    // Enter selects wherever the focus is; every other key goes to the base screen.
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        Selecionar();
        return true;
    }
    return TelaBase::tratarTecla(origem, tecla);
}

void TFormVerPedComp::Selecionar()
{
    const QModelIndex atual = Grade->currentIndex();
    // With no current row, the first row is taken; with no rows at all, the selected code is
    // emptied.
    const int linha = atual.isValid() ? atual.row() : (Modelo->rowCount() > 0 ? 0 : -1);
    data::Sessao().CodigoSelecionado =
        linha >= 0 ? Modelo->linha(linha).value(QStringLiteral("CODIGO")).toString() : QString();
    // The flag must be set before accept, because accept goes through done, which would otherwise
    // clear the code just stored.
    FSelecionado = true;
    accept();
}

void TFormVerPedComp::done(int resultado)
{
    // Closing in any other way, such as Esc or "Cancelar", clears the code, so no earlier
    // selection is returned.
    if (!FSelecionado)
        data::Sessao().CodigoSelecionado.clear();
    TelaBase::done(resultado);
}

} // namespace compras
