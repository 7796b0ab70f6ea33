#include "app/TelaBase.h"
#include "support/Teclado.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A screen of four fields and two buttons whose default button would book: A (refuses "x"),
// a list, B (Enter does nothing), C (Enter adds), and the fields Enter reaches by Tab only.
struct TelaRotas : app::TelaBase
{
    QLineEdit *A = new QLineEdit(corpo());
    QComboBox *Lista = new QComboBox(corpo());
    QLineEdit *B = new QLineEdit(corpo());
    QLineEdit *Oculto = new QLineEdit(corpo());
    QLineEdit *C = new QLineEdit(corpo());
    QPushButton *Adicionar;
    QPushButton *Gravar;
    int adicionados = 0;
    int gravados = 0;
    int recusas = 0;

    TelaRotas() : app::TelaBase(nullptr, QStringLiteral("Rotas"))
    {
        auto *l = new QVBoxLayout(corpo());
        for (QWidget *w :
             {static_cast<QWidget *>(A), static_cast<QWidget *>(Lista), static_cast<QWidget *>(B),
              static_cast<QWidget *>(Oculto), static_cast<QWidget *>(C)})
            l->addWidget(w);
        Lista->addItems({QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("tres")});
        Adicionar = new QPushButton(QStringLiteral("Adicionar"), corpo());
        Adicionar->setFocusPolicy(Qt::NoFocus);
        l->addWidget(Adicionar);
        Gravar = adicionarBotao(QStringLiteral("Gravar"), true);
        Gravar->setAutoDefault(true);
        connect(Adicionar, &QPushButton::clicked, this, [this] { ++adicionados; });
        connect(Gravar, &QPushButton::clicked, this, [this] { ++gravados; });
        Oculto->hide();
        definirRotasEnter({app::Avancar(A,
                                        [this] {
                                            if (A->text() != QLatin1String("x"))
                                                return true;
                                            ++recusas;
                                            return false;
                                        }),
                           app::Avancar(Lista), app::SemEnter(B), app::Avancar(Oculto),
                           app::Acionar(C, Adicionar)});
    }
};

} // namespace

TEST(RotasEnter, EnterSegueATabelaENuncaAcionaOBotaoPadrao)
{
    TelaRotas t;
    ASSERT_TRUE(MostrarAtiva(&t));
    t.A->setFocus();

    // A refused value keeps the focus where it was typed.
    ASSERT_TRUE(Teclar(QStringLiteral("x{Enter}")));
    EXPECT_EQ(QApplication::focusWidget(), t.A);
    EXPECT_EQ(t.recusas, 1);

    // Accepted: on to the list, whose entry Enter does not change; then past B (Enter does
    // nothing there, so Enter never walks into it) and the hidden field, to C.
    ASSERT_TRUE(Teclar(QStringLiteral("{Tab}")));
    t.A->setFocus();
    t.A->clear();
    ASSERT_TRUE(Teclar(QStringLiteral("1{Enter}")));
    EXPECT_EQ(QApplication::focusWidget(), t.Lista);
    ASSERT_TRUE(Teclar(QStringLiteral("{Enter}")));
    EXPECT_EQ(t.Lista->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), t.C);

    // C presses its own button, never the default one.
    ASSERT_TRUE(Teclar(QStringLiteral("9{Enter}")));
    EXPECT_EQ(t.adicionados, 1);
    EXPECT_EQ(t.gravados, 0);

    // B: Enter does nothing at all.
    t.B->setFocus();
    ASSERT_TRUE(Teclar(QStringLiteral("texto{Enter}")));
    EXPECT_EQ(QApplication::focusWidget(), t.B);
    EXPECT_EQ(t.gravados, 0);

    // Ctrl+Enter is the screen's confirmation, from any field.
    ASSERT_TRUE(Teclar(QStringLiteral("{Ctrl+Enter}")));
    EXPECT_EQ(t.gravados, 1);
    // Esc closes.
    ASSERT_TRUE(Teclar(QStringLiteral("{Esc}")));
    EXPECT_FALSE(t.isVisible());
}

TEST(RotasEnter, CampoSemRotaNaoAcionaOBotaoPadrao)
{
    TelaRotas t;
    t.definirRotasEnter({app::Avancar(t.A)});
    ASSERT_TRUE(MostrarAtiva(&t));
    t.B->setFocus();
    ASSERT_TRUE(Teclar(QStringLiteral("{Enter}")));
    t.Lista->setFocus();
    ASSERT_TRUE(Teclar(QStringLiteral("{Enter}")));
    EXPECT_EQ(t.gravados, 0);
    EXPECT_EQ(t.adicionados, 0);
    EXPECT_EQ(t.Lista->currentIndex(), 0);
}
