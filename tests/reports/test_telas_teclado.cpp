// Every guided report screen driven as a user drives it: the period typed, the choices made with
// the keyboard, the destination chosen, Ctrl+Enter; then the file the report went to (the text
// saved from the preview with Ctrl+S, or the PDF of the printer) is read back.
#include "FixtureSaldos.h"

#include "reports/FormBalCen.h"
#include "reports/FormBalMen.h"
#include "reports/FormEntSaiRel.h"
#include "reports/FormEstFor.h"
#include "reports/FormEstMin.h"
#include "reports/FormFicMov2.h"
#include "reports/FormImpRap.h"
#include "reports/FormListGeral.h"
#include "reports/FormListaCadastro.h"
#include "reports/Producao.h"
#include "reports/TelaRelatorioSimples.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using relatorios::TelaRelatorioGuiada;
using relatorios::teste::Estoque;

namespace {

// Keys go where the user's keys go: to the widget that has the focus.
QWidget *foco()
{
    QWidget *w = QApplication::focusWidget();
    EXPECT_NE(w, nullptr) << "no widget has the focus";
    return w;
}

void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    if (QWidget *w = foco())
        QTest::keyClick(w, k, m);
}

void digitar(const QString &texto)
{
    if (QWidget *w = foco())
        QTest::keyClicks(w, texto);
}

// Tab until a control the test is after has the focus (date pickers take a Tab per section
// first).
void tabAte(const std::function<bool(const QWidget *)> &alvo, const char *descricao)
{
    QStringList caminho;
    for (int i = 0; i < 40 && !alvo(QApplication::focusWidget()); ++i) {
        const QWidget *w = QApplication::focusWidget();
        caminho << (w ? QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') +
                            w->objectName()
                      : QStringLiteral("(none)"));
        tecla(Qt::Key_Tab);
    }
    ASSERT_TRUE(alvo(QApplication::focusWidget()))
        << descricao << " not reached; Tab went "
        << caminho.join(QStringLiteral(" > ")).toStdString();
}

void tabAte(QWidget *alvo)
{
    tabAte([alvo](const QWidget *w) { return w == alvo; }, alvo->metaObject()->className());
}

// A date typed over the picker's sections, day first.
void digitarData(QDateEdit *d, const QDate &dia)
{
    tabAte(d);
    // The picker selects its day when it takes the focus; each full section moves on.
    digitar(dia.toString(QStringLiteral("ddMMyyyy")));
    EXPECT_EQ(d->date(), dia) << d->objectName().toStdString();
}

// Down the list with the arrow keys to the entry that starts with `texto`.
void escolherNaLista(QComboBox *lista, const QString &texto)
{
    tabAte(lista);
    for (int i = 0; i < lista->count() && !lista->currentText().startsWith(texto); ++i)
        tecla(Qt::Key_Down);
    EXPECT_TRUE(lista->currentText().startsWith(texto)) << lista->currentText().toStdString();
}

// Into the group (Tab stops at one of its options), on with the arrow keys (right or down, as
// the options are laid out), Space where the focus lands on an option not yet checked.
void escolherOpcao(QButtonGroup *grupo, int indice)
{
    tabAte(
        [grupo](const QWidget *w) {
            return grupo->buttons().contains(
                qobject_cast<QAbstractButton *>(const_cast<QWidget *>(w)));
        },
        "option group");
    for (int passos = 0; passos < 8; ++passos) {
        auto *botao = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        const int atual = grupo->id(botao);
        if (atual == indice) {
            if (!botao->isChecked())
                tecla(Qt::Key_Space);
            break;
        }
        const bool frente = atual < indice;
        tecla(frente ? Qt::Key_Right : Qt::Key_Left);
        if (QApplication::focusWidget() == botao)
            tecla(frente ? Qt::Key_Down : Qt::Key_Up);
    }
    EXPECT_EQ(grupo->checkedId(), indice);
}

QButtonGroup *grupoDaOpcao(QWidget &tela, const QString &texto)
{
    for (QRadioButton *b : tela.findChildren<QRadioButton *>())
        if (b->text() == texto)
            return b->group();
    ADD_FAILURE() << "no option " << texto.toStdString();
    return nullptr;
}

void escolherDestino(TelaRelatorioGuiada &tela, int indice)
{
    QButtonGroup *destino = nullptr;
    for (QRadioButton *b : tela.findChildren<QRadioButton *>())
        if (b->text() == QLatin1String("Visualizar antes de imprimir"))
            destino = b->group();
    ASSERT_NE(destino, nullptr);
    escolherOpcao(destino, indice);
    EXPECT_EQ(tela.destino(), indice);
}

void ativar(QWidget &janela)
{
    janela.show();
    janela.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &janela);
}

QString lerArquivo(const QString &caminho)
{
    if (caminho.endsWith(QLatin1String(".pdf"))) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct Caso
{
    const char *nome;
    std::function<void(Estoque &)> ledger;
    std::function<std::unique_ptr<TelaRelatorioGuiada>(data::TLogon &)> criar;
    // The user's keys on the open screen, up to the destination.
    std::function<void(TelaRelatorioGuiada &)> teclas;
    int destino;
    QStringList textos; // in the file, each
    QString concluido;
};

template <typename Tela> Tela &como(TelaRelatorioGuiada &t)
{
    return static_cast<Tela &>(t);
}

void periodo(TelaRelatorioGuiada &t, const QDate &inicio, const QDate &fim)
{
    digitarData(t.dtInicio, inicio);
    digitarData(t.dtFim, fim);
}

const QDate primeiroDeMarco(2024, 3, 1), vinteDeMarco(2024, 3, 20);

void ledgerBalancete(Estoque &e)
{
    e.ledgerBalancete();
}

void ledgerSaldos(Estoque &e)
{
    relatorios::teste::LedgerSaldos(e);
}

} // namespace

TEST(TelasRelatorioTeclado, PeriodoEscolhasDestinoECtrlEnterGravamORelatorio)
{
    const Caso casos[] = {
        // Group 2: 000001 10 + 5 - 3 = 12 at 2,50, 000002 4 at 1,10.
        {"balancete mensal",
         ledgerBalancete,
         [](data::TLogon &l) { return std::make_unique<relatorios::TFormBalMen>(&l); },
         [](TelaRelatorioGuiada &t) {
             periodo(t, primeiroDeMarco, vinteDeMarco);
             escolherNaLista(como<relatorios::TFormBalMen>(t).cbGrupo, QStringLiteral("0002"));
         },
         TelaRelatorioGuiada::Visualizar,
         {QStringLiteral("10,000"), QStringLiteral("12,000"), QStringLiteral("30,00"),
          QStringLiteral("34,40")},
         QStringLiteral("Balancete concluido.")},
        // Supplier 12: 000001, opening 10, 5 in, 3 + 2 - 1 out: 11 at 2,50.
        {"balancete por fornecedor",
         ledgerSaldos,
         [](data::TLogon &l) { return std::make_unique<relatorios::TFormEstFor>(&l); },
         [](TelaRelatorioGuiada &t) {
             periodo(t, primeiroDeMarco, vinteDeMarco);
             escolherNaLista(como<relatorios::TFormEstFor>(t).cbFornecedor, QStringLiteral("0012"));
         },
         TelaRelatorioGuiada::Impressora,
         {QStringLiteral("11,000"), QStringLiteral("27,50")},
         QStringLiteral("Balancete concluido.")},
        // Centre 3 COZINHA at the sales price: 000001's 3 out at 4,00; the correction and the
        // deleted product do not count.
        {"saidas por centro de custo",
         ledgerSaldos,
         [](data::TLogon &l) { return std::make_unique<relatorios::TFormBalCen>(&l); },
         [](TelaRelatorioGuiada &t) {
             auto &tela = como<relatorios::TFormBalCen>(t);
             periodo(t, primeiroDeMarco, vinteDeMarco);
             escolherNaLista(tela.cbCentroCusto, QStringLiteral("0003"));
             escolherOpcao(tela.rgValor, 1);
         },
         TelaRelatorioGuiada::Visualizar,
         {QStringLiteral("3,000"), QStringLiteral("4,00"), QStringLiteral("12,00")},
         QStringLiteral("Balancete concluido.")},
        // Client 7 at the average cost 2,20: 2 out on 05/03, -1 on 15/03, 3 on 20/03.
        {"movimento por cliente",
         ledgerSaldos,
         [](data::TLogon &l) { return std::make_unique<relatorios::TFormBalCli>(&l); },
         [](TelaRelatorioGuiada &t) {
             auto &tela = como<relatorios::TFormBalCli>(t);
             periodo(t, primeiroDeMarco, vinteDeMarco);
             escolherNaLista(tela.cbCliente, QStringLiteral("000007"));
             escolherOpcao(tela.rgValor, 2);
         },
         TelaRelatorioGuiada::Impressora,
         {QStringLiteral("4,40"), QStringLiteral("-2,20"), QStringLiteral("6,60"),
          QStringLiteral("8,80")},
         QStringLiteral("Relatorio concluido.")},
        // Entries of March: 5 of 000001, 6 of 000003.
        {"entradas",
         ledgerBalancete,
         [](data::TLogon &l) { return std::make_unique<relatorios::TFormEntrada>(&l); },
         [](TelaRelatorioGuiada &t) {
             auto &tela = como<relatorios::TFormEntrada>(t);
             EXPECT_EQ(QApplication::focusWidget(), tela.edNotaFiscal);
             tecla(Qt::Key_Backspace);
             digitar(QStringLiteral("0"));
             periodo(t, primeiroDeMarco, vinteDeMarco);
         },
         TelaRelatorioGuiada::Visualizar,
         {QStringLiteral("5,0"), QStringLiteral("6,0")},
         QStringLiteral("Relatorio concluido.")},
        // Exits of March: 40 + 6 + 1,5 + 3.
        {"saidas",
         ledgerBalancete,
         [](data::TLogon &l) { return std::make_unique<relatorios::TFormRelSai>(&l); },
         [](TelaRelatorioGuiada &t) { periodo(t, primeiroDeMarco, vinteDeMarco); },
         TelaRelatorioGuiada::Impressora,
         {QStringLiteral("40,00"), QStringLiteral("1,50"), QStringLiteral("50,50")},
         QStringLiteral("Relatorio concluido.")},
        // At cost, every ledger row: 30 + 4,40 + 24 - 47,85 + 21.
        {"estoque atual",
         ledgerBalancete,
         [](data::TLogon &l) { return std::make_unique<relatorios::TFormImpRap>(&l); },
         [](TelaRelatorioGuiada &t) {
             auto &tela = como<relatorios::TFormImpRap>(t);
             EXPECT_EQ(QApplication::focusWidget(), tela.cbGrupo);
             escolherOpcao(tela.rgValor, 0);
         },
         TelaRelatorioGuiada::Visualizar,
         {QStringLiteral("30,00"), QStringLiteral("-47,85"), QStringLiteral("31,55")},
         QStringLiteral("Relatório concluído.")},
        // Minimum 20 for 000001 and 000002: 12 and 4 on 20/03; 000004's 8 come on 21/03.
        {"estoque minimo",
         [](Estoque &e) {
             e.ledgerBalancete();
             e.l().Executar(QStringLiteral("update produtos set minimo = 20 where codigo in "
                                           "('000001', '000002', '000004')"));
         },
         [](data::TLogon &l) { return std::make_unique<relatorios::TFormEstMin>(&l); },
         [](TelaRelatorioGuiada &t) {
             auto &tela = como<relatorios::TFormEstMin>(t);
             escolherNaLista(tela.cbGrupo, QStringLiteral("Todos"));
             digitarData(tela.dtReferencia, vinteDeMarco);
         },
         TelaRelatorioGuiada::Impressora,
         {QStringLiteral("12,000"), QStringLiteral("4,000"), QStringLiteral("0,000"),
          QStringLiteral("20,000")},
         QStringLiteral("Relatorio concluido.")},
        {"listagem geral",
         ledgerBalancete,
         [](data::TLogon &l) { return std::make_unique<relatorios::TFormListGeral>(&l); },
         [](TelaRelatorioGuiada &t) {
             auto &tela = como<relatorios::TFormListGeral>(t);
             escolherNaLista(tela.cbGrupo, QStringLiteral("000010"));
             escolherOpcao(tela.rgOrdem, 1);
         },
         TelaRelatorioGuiada::Visualizar,
         {QStringLiteral("000003"), QStringLiteral("000004"), QStringLiteral("000005")},
         QStringLiteral("Relatorio concluido.")},
        // Product "1" is 000001: 10 before March, then 15 and 12.
        {"ficha de movimento",
         ledgerBalancete,
         [](data::TLogon &l) { return std::make_unique<relatorios::TFormFicMov2>(&l); },
         [](TelaRelatorioGuiada &t) {
             auto &tela = como<relatorios::TFormFicMov2>(t);
             EXPECT_EQ(QApplication::focusWidget(), tela.edCodigo);
             digitar(QStringLiteral("1"));
             tecla(Qt::Key_Return);
             EXPECT_EQ(tela.edCodigo->text(), QStringLiteral("000001"));
             EXPECT_EQ(QApplication::focusWidget(), t.dtInicio);
             periodo(t, primeiroDeMarco, vinteDeMarco);
         },
         TelaRelatorioGuiada::Impressora,
         {QStringLiteral("5,000"), QStringLiteral("15,000"), QStringLiteral("12,000")},
         QStringLiteral("Ficha de movimento concluida.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Estoque e;
        c.ledger(e);
        const QString pdf = e.banco.pasta() + QStringLiteral("/impresso.pdf");
        const QString txt = e.banco.pasta() + QStringLiteral("/salvo.txt");
        relatorios::DefinirImpressora([&](QString &) {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        });
        // The preview: the user saves it as text with Ctrl+S and closes it with Esc.
        e.dialogos.arquivos.push_back(txt);
        int previas = 0;
        e.dialogos.aoExibirTela = [&](QDialog &d) {
            ++previas;
            ativar(d);
            tecla(Qt::Key_S, Qt::ControlModifier);
            tecla(Qt::Key_Escape);
            return QDialog::Accepted;
        };
        std::unique_ptr<TelaRelatorioGuiada> tela = c.criar(e.l());
        ativar(*tela);
        c.teclas(*tela);
        escolherDestino(*tela, c.destino);
        tecla(Qt::Key_Return, Qt::ControlModifier);
        relatorios::DefinirImpressora({});

        EXPECT_EQ(tela->textoStatus(), c.concluido);
        EXPECT_EQ(previas, c.destino == TelaRelatorioGuiada::Visualizar ? 1 : 0);
        const QString lido = lerArquivo(c.destino == TelaRelatorioGuiada::Visualizar ? txt : pdf);
        ASSERT_FALSE(lido.isEmpty());
        EXPECT_TRUE(lido.contains(QStringLiteral("MERCADO BOA VISTA LTDA"))) << lido.toStdString();
        for (const QString &t : c.textos)
            EXPECT_TRUE(lido.contains(t)) << t.toStdString() << "\n" << lido.toStdString();
    }
}

// The simple report screens: the option chosen with the arrow keys (and the day typed where
// there is one), Ctrl+Enter; the listing saved from the preview, the validity report printed.
TEST(TelasRelatorioTeclado, TelasSimplesPorTeclado)
{
    const struct
    {
        const char *nome;
        std::function<std::unique_ptr<relatorios::TelaRelatorioSimples>(data::TLogon &)> criar;
        QString opcao; // the option the arrow keys reach
        bool comData;
        bool impresso;
        QStringList textos; // in the file, in this order
    } casos[] = {
        {"clientes",
         [](data::TLogon &l) { return std::make_unique<relatorios::TFormRelCli>(&l); },
         QStringLiteral("Alfabética"),
         false,
         false,
         {QStringLiteral("PADARIA CENTRAL"), QStringLiteral("RESTAURANTE SABOR")}},
        {"fornecedores",
         [](data::TLogon &l) { return std::make_unique<relatorios::TFormRelFor>(&l); },
         QStringLiteral("Código"),
         false,
         false,
         {QStringLiteral("DISTRIBUIDORA SUL")}},
        // Expired on 01/03 with 11 left (10 + 5 - 4), printed straight away.
        {"validade",
         [](data::TLogon &l) { return std::make_unique<relatorios::TFormDatValid>(&l); },
         QStringLiteral("Impressora"),
         true,
         true,
         {QStringLiteral("REFRIGERANTE COLA 2L"), QStringLiteral("11,000")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        Estoque e;
        relatorios::teste::LedgerSaldos(e);
        e.l().Executar(QStringLiteral("update produtos set validade = '2024-03-01' "
                                      "where codigo = '000001'"));
        const QString pdf = e.banco.pasta() + QStringLiteral("/impresso.pdf");
        const QString txt = e.banco.pasta() + QStringLiteral("/salvo.txt");
        relatorios::DefinirImpressora([&](QString &) {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        });
        e.dialogos.arquivos.push_back(txt);
        int previas = 0;
        e.dialogos.aoExibirTela = [&](QDialog &d) {
            ++previas;
            ativar(d);
            tecla(Qt::Key_S, Qt::ControlModifier);
            tecla(Qt::Key_Escape);
            return QDialog::Accepted;
        };
        std::unique_ptr<relatorios::TelaRelatorioSimples> tela = c.criar(e.l());
        ativar(*tela);
        if (c.comData) {
            tabAte(tela->campoData());
            tecla(Qt::Key_A, Qt::ControlModifier);
            digitar(QStringLiteral("20/03/24"));
        }
        QButtonGroup *opcoes = grupoDaOpcao(*tela, c.opcao);
        ASSERT_NE(opcoes, nullptr);
        int alvo = 0;
        for (QAbstractButton *b : opcoes->buttons())
            if (b->text() == c.opcao)
                alvo = opcoes->id(b);
        escolherOpcao(opcoes, alvo);
        tecla(Qt::Key_Return, Qt::ControlModifier);
        relatorios::DefinirImpressora({});

        EXPECT_EQ(previas, c.impresso ? 0 : 1);
        EXPECT_FALSE(tela->isVisible()) << "a printed or previewed report closes the screen";
        const QString lido = lerArquivo(c.impresso ? pdf : txt);
        qsizetype onde = 0;
        for (const QString &t : c.textos) {
            const qsizetype achado = lido.indexOf(t, onde);
            EXPECT_GE(achado, 0) << t.toStdString() << "\n" << lido.toStdString();
            onde = std::max<qsizetype>(onde, achado);
        }
    }
}

// A code typed and the screen closed from the program (switching user, closing the main
// window): the field loses the keyboard as the window goes, and nothing may look the code up
// on what is left of the screen.
TEST(TelasTeclado, FichaFechadaComCodigoDigitadoNaoProcuraOProduto)
{
    Estoque e;
    auto tela = std::make_unique<relatorios::TFormFicMov2>(&e.banco.logon());
    tela->show();
    ativar(*tela);
    ASSERT_EQ(QApplication::focusWidget(), tela->edCodigo);
    digitar(QStringLiteral("999999"));
    tela.reset();
    EXPECT_TRUE(e.dialogos.registros.empty()) << e.dialogos.registros.front().texto.toStdString();
}
