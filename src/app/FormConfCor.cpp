/*
 * Appearance dialog: a palette of clickable colour panels, a custom-colour button and an accent
 * list feed one selected colour. atualizarPrevia spreads that colour, with a lighter and a darker
 * shade, over the dialog itself and over a miniature screen. Every choice goes through definirCor
 * or the accent list's handler, and both set FAlterado; that flag drives the save button and the
 * discard question in podeFechar. The starting colour and accent come from the company row, with
 * fall-backs when it is missing or unreadable. AplicarESalvar writes both through SalvarTema and
 * closes only when no ErroDados is raised.
 */
#include "app/FormConfCor.h"

#include "app/Cores.h"
#include "app/Tema.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/TemaEmpresa.h"
#include "platform/Dialogos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {

const char *const CorTitulos = "rgb(43,46,52)";
const char *const CorSubtitulos = "rgb(94,98,107)";

// A palette panel: its colour and caption; a click selects it.
class PainelCor : public QFrame
{
public:
    // The caption is white on the panel's colour, and the object-name selector keeps the rounded
    // background on the frame only, not on the caption label.
    PainelCor(const CorPaleta &cor, std::function<void()> aoClicar, QWidget *pai)
        : QFrame(pai), FAoClicar(std::move(aoClicar))
    {
        setCursor(Qt::PointingHandCursor);
        setMinimumSize(118, 54);
        setObjectName(QStringLiteral("painelCor"));
        setStyleSheet(QStringLiteral("#painelCor { background: %1; border-radius: 8px; }")
                          .arg(CorQt(cor.Valor).name()));
        auto *l = new QVBoxLayout(this);
        auto *r = new QLabel(cor.Legenda, this);
        r->setStyleSheet(QStringLiteral("color: white; font-weight: 600;"));
        r->setAlignment(Qt::AlignCenter);
        r->setWordWrap(true);
        l->addWidget(r);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *evento) override
    {
        // Fires on release only while the pointer is still inside the panel, so pressing and then
        // dragging out does not select the colour.
        if (evento->button() == Qt::LeftButton && rect().contains(evento->pos()))
            FAoClicar();
    }

private:
    std::function<void()> FAoClicar;
};

// Section heading and wrapped grey caption, used by both cards.
QLabel *titulo(const QString &texto, QWidget *pai)
{
    auto *r = new QLabel(texto, pai);
    r->setStyleSheet(QStringLiteral("color: %1; font-weight: 600; font-size: 11pt;")
                         .arg(QLatin1String(CorTitulos)));
    return r;
}

QLabel *subtitulo(const QString &texto, QWidget *pai)
{
    auto *r = new QLabel(texto, pai);
    r->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(CorSubtitulos)));
    r->setWordWrap(true);
    return r;
}

} // namespace

// QColor::name gives lower-case #rrggbb; the hex digits are shown upper-case, followed by the
// three channels in decimal.
QString TFormConfCor::TextoValorCor(int cor)
{
    const QColor c = CorQt(cor);
    return c.name().toUpper() +
           QStringLiteral("  •  RGB(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

TFormConfCor::TFormConfCor(data::TLogon *logon, QWidget *pai)
    : TelaBase(pai, QStringLiteral("Aparência do Sistema"),
               QStringLiteral("Escolha uma cor e visualize o resultado antes de salvar")),
      FLogon(logon)
{
    // Checks the connection first, so a missing one raises before any widget is built or any query
    // runs.
    data::TLogon::Exigir(FLogon);
    setObjectName(QStringLiteral("TFormConfCor"));
    definirArredondamento(16, false);
    resize(980, 600);

    auto *l = new QHBoxLayout(corpo());
    l->setContentsMargins(18, 18, 18, 18);
    l->setSpacing(16);

    auto *paleta = new QFrame(corpo());
    FCartoes.push_back(paleta);
    auto *pl = new QVBoxLayout(paleta);
    pl->setContentsMargins(18, 16, 18, 16);
    pl->addWidget(titulo(QStringLiteral("Paleta de cores"), paleta));
    pl->addWidget(subtitulo(
        QStringLiteral("Selecione uma opção pronta ou escolha uma cor personalizada."), paleta));
    auto *grade = new QGridLayout;
    grade->setSpacing(8);
    // Five panels per row: palette entry 7 lands in row 1, column 2. Each lambda captures its own
    // index.
    for (int i = 0; i < static_cast<int>(PaletaCores().size()); ++i)
        grade->addWidget(
            new PainelCor(
                PaletaCores()[static_cast<size_t>(i)], [this, i] { escolherPaleta(i); }, paleta),
            i / 5, i % 5);
    pl->addLayout(grade);
    FOutraCor = new QPushButton(QStringLiteral("Escolher outra cor..."), paleta);
    // Not auto-default, so it never becomes the dialog's default button and Enter does not press
    // it.
    FOutraCor->setAutoDefault(false);
    connect(FOutraCor, &QPushButton::clicked, this, &TFormConfCor::EscolherOutraCor);
    pl->addWidget(FOutraCor, 0, Qt::AlignLeft);
    pl->addSpacing(8);
    pl->addWidget(titulo(QStringLiteral("Destaque do menu"), paleta));
    FDestaque = new QComboBox(paleta);
    FDestaque->addItems({QStringLiteral("Azul"), QStringLiteral("Verde"), QStringLiteral("Laranja"),
                         QStringLiteral("Roxo"), QStringLiteral("Amarelo")});
    pl->addWidget(FDestaque);
    pl->addStretch(1);
    l->addWidget(paleta, 3);

    auto *previa = new QFrame(corpo());
    FCartoes.push_back(previa);
    auto *vl = new QVBoxLayout(previa);
    vl->setContentsMargins(18, 16, 18, 16);
    vl->addWidget(titulo(QStringLiteral("Pré-visualização"), previa));
    vl->addWidget(subtitulo(
        QStringLiteral("Veja como a cor será aplicada aos principais elementos."), previa));
    auto *rotuloCor = subtitulo(QStringLiteral("COR SELECIONADA"), previa);
    vl->addWidget(rotuloCor);
    auto *linhaCor = new QHBoxLayout;
    FAmostra = new QFrame(previa);
    FAmostra->setFixedSize(28, 28);
    FValor = new QLabel(previa);
    FValor->setStyleSheet(
        QStringLiteral("color: %1; font-weight: 600;").arg(QLatin1String(CorTitulos)));
    linhaCor->addWidget(FAmostra);
    linhaCor->addWidget(FValor, 1);
    vl->addLayout(linhaCor);

    FMiniCorpo = new QFrame(previa);
    FMiniCorpo->setMinimumHeight(220);
    auto *ml = new QVBoxLayout(FMiniCorpo);
    ml->setContentsMargins(6, 6, 6, 10);
    FMiniCabecalho = new QFrame(FMiniCorpo);
    auto *mc = new QHBoxLayout(FMiniCabecalho);
    auto *minhaTela = new QLabel(QStringLiteral("Minha tela"), FMiniCabecalho);
    minhaTela->setStyleSheet(QStringLiteral("color: white; font-weight: 600;"));
    mc->addWidget(minhaTela);
    ml->addWidget(FMiniCabecalho);
    FMiniCartao = new QFrame(FMiniCorpo);
    auto *mk = new QVBoxLayout(FMiniCartao);
    mk->addWidget(titulo(QStringLiteral("Conteúdo principal"), FMiniCartao));
    mk->addStretch(1);
    FMiniBotao = new QPushButton(QStringLiteral("Ação principal"), FMiniCartao);
    FMiniBotao->setAutoDefault(false);
    FMiniBotao->setFocusPolicy(Qt::NoFocus);
    mk->addWidget(FMiniBotao, 0, Qt::AlignRight);
    ml->addWidget(FMiniCartao, 1);
    vl->addWidget(FMiniCorpo, 1);
    l->addWidget(previa, 2);

    adicionarBotao(QStringLiteral("Cancelar"), false, true);
    FSalvar = adicionarBotao(QStringLiteral("Aplicar e salvar"), true);
    connect(FSalvar, &QPushButton::clicked, this, &TFormConfCor::AplicarESalvar);

    // Current theme of the company row.
    const std::optional<data::TemaGravado> tema = data::LerTemaEmpresa(*FLogon);
    // Fall-backs: no company row, or a title colour that is not a number, gives CorPadraoTema. An
    // accent that is not a number or falls outside the list's five items gives the first one,
    // index 0.
    FCorSelecionada = CorPadraoTema;
    int indice = 0;
    if (tema) {
        bool ok = false;
        const int cor = tema->CorTitulo.trimmed().toInt(&ok);
        FCorSelecionada = ok ? cor : CorPadraoTema;
        indice = tema->CorMenu.trimmed().toInt(&ok);
        if (!ok || indice < 0 || indice >= FDestaque->count())
            indice = 0;
    }
    FDestaque->setCurrentIndex(indice);
    // Connected only after the stored index is set, so loading it does not count as a change.
    connect(FDestaque, &QComboBox::currentIndexChanged, this, [this] {
        FAlterado = true;
        atualizarPrevia();
    });
    // Cleared just before the first preview so the save button starts disabled.
    FAlterado = false;
    atualizarPrevia();
}

void TFormConfCor::escolherPaleta(int posicao)
{
    definirCor(CorDaPaleta(posicao));
}

void TFormConfCor::EscolherOutraCor()
{
    // When the colour dialog returns no colour, the selection and the change flag stay as they
    // were.
    const auto cor = platform::Dialogos::atual().escolherCor(this, CorQt(FCorSelecionada));
    if (cor)
        definirCor(CorWindows(*cor));
}

void TFormConfCor::definirCor(int cor)
{
    // Any pick marks the form changed, even one equal to the current colour.
    FCorSelecionada = cor;
    FAlterado = true;
    atualizarPrevia();
}

void TFormConfCor::aplicarTema()
{
    // Applies the chosen colour to this dialog itself; the second argument is the 80 percent
    // lighter shade.
    aplicarCores(FCorSelecionada, ClarearCor(FCorSelecionada, 80), FCorSelecionada);
}

void TFormConfCor::atualizarPrevia()
{
    // Derived shades for the default RGB(0,105,148): 80 percent lighter is RGB(204,225,234), since
    // 105 + 150*0.8 = 225 and 148 + round(85.6) = 234. 10 percent darker is RGB(0,94,133).
    const QString cor = CorQt(FCorSelecionada).name();
    const QString clara = CorQt(ClarearCor(FCorSelecionada, 80)).name();
    const QString escura = CorQt(EscurecerCor(FCorSelecionada, 10)).name();
    aplicarTema();
    for (QFrame *cartao : FCartoes) {
        // The object-name selectors keep these backgrounds and radii on the frames, so their child
        // labels and buttons do not inherit them.
        cartao->setObjectName(QStringLiteral("cartao"));
        cartao->setStyleSheet(
            QStringLiteral("#cartao { background: %1; border-radius: 12px; }").arg(clara));
    }
    FAmostra->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;").arg(cor));
    FMiniCorpo->setObjectName(QStringLiteral("miniCorpo"));
    FMiniCorpo->setStyleSheet(
        QStringLiteral("#miniCorpo { background: %1; border-radius: 10px; }").arg(cor));
    FMiniCabecalho->setStyleSheet(QStringLiteral("background: %1;").arg(cor));
    FMiniCartao->setObjectName(QStringLiteral("miniCartao"));
    FMiniCartao->setStyleSheet(
        QStringLiteral("#miniCartao { background: %1; border-radius: 8px; }").arg(clara));
    FMiniBotao->setStyleSheet(
        QStringLiteral("background: %1; color: white; border-radius: 6px; padding: 6px 14px;")
            .arg(escura));
    FValor->setText(TextoValorCor(FCorSelecionada));
    // Save is enabled only while there is an unsaved change.
    FSalvar->setEnabled(FAlterado);
}

void TFormConfCor::AplicarESalvar()
{
    try {
        // On ErroDados the dialog stays open with FAlterado still set, so closing afterwards still
        // asks before discarding.
        SalvarTema(*FLogon, FCorSelecionada, FDestaque->currentIndex());
    } catch (const data::ErroDados &e) {
        platform::Dialogos::atual().caixa(platform::TipoCaixa::Erro, windowTitle(),
                                          QStringLiteral("Não foi possível salvar as cores.\r\n") +
                                              e.mensagem());
        return;
    }
    // Cleared before accept() so that podeFechar answers true without asking from here on.
    FAlterado = false;
    platform::Dialogos::atual().caixa(
        platform::TipoCaixa::Informacao, windowTitle(),
        QStringLiteral("As cores do sistema foram atualizadas com sucesso."));
    accept();
}

bool TFormConfCor::podeFechar()
{
    // With unsaved changes, closing is allowed only when the user answers Yes to discarding them.
    if (!FAlterado)
        return true;
    return platform::Dialogos::atual().pergunta(
               windowTitle(),
               QStringLiteral(
                   "Existem alterações de cor que ainda não foram salvas. Deseja descartá-las?"),
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace app
