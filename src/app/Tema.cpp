/*
 * Moves the company's colour theme between its database row and the shared session from
 * data::Sessao(). CarregarTema fills CorBorda, CorFundo, CorTitulo and CorMenu at logon, and
 * SalvarTema writes the row and then those same four fields. The palette and accent functions turn
 * stored numbers into the colours the screens use.
 */
#include "app/Tema.h"

#include "app/Cores.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "data/TemaEmpresa.h"

namespace app {

void CarregarTema(data::TLogon &logon)
{
    data::TSessao &s = data::Sessao();
    const std::optional<data::TemaGravado> tema = data::LerTemaEmpresa(logon);
    // An empty CorBorda discards the whole stored row, so the other colours are not read. A
    // non-numeric text becomes 0 through toInt.
    if (tema && !tema->CorBorda.trimmed().isEmpty()) {
        s.CorBorda = tema->CorBorda.trimmed().toInt();
        s.CorFundo = tema->CorFundo.trimmed().toInt();
        s.CorTitulo = tema->CorTitulo.trimmed().toInt();
        s.CorMenu = tema->CorMenu;
    } else {
        s.CorBorda = CorPadraoTema;
        s.CorTitulo = CorPadraoTema;
        s.CorFundo = ClarearCor(CorPadraoTema, 80);
        // IndiceDestaqueMenu rejects -1 as below 0, so this value reads back as accent index 0.
        s.CorMenu = QStringLiteral("-1"); // matches no accent: blue
    }
}

int IndiceDestaqueMenu(const QString &corMenu)
{
    bool ok = false;
    const int i = corMenu.trimmed().toInt(&ok);
    // For example " 3 " gives 3, while "7", "-1" or "abc" give 0.
    return ok && i >= 0 && i <= 4 ? i : 0;
}

QColor CorDestaqueMenu(int indice)
{
    switch (indice) {
    case 1:
        return QColor(46, 125, 50); // green
    case 2:
        return QColor(239, 108, 0); // orange
    case 3:
        return QColor(103, 58, 183); // purple
    case 4:
        return QColor(249, 168, 37); // yellow
    default:
        return QColor(0, 105, 148); // blue
    }
}

} // namespace app

namespace app {

const std::vector<CorPaleta> &PaletaCores()
{
    static const std::vector<CorPaleta> paleta = {
        {QStringLiteral("Azul Petróleo"), 9726208},  {QStringLiteral("Verde Esmeralda"), 8951296},
        {QStringLiteral("Verde Floresta"), 3308846}, {QStringLiteral("Roxo Moderno"), 12008039},
        {QStringLiteral("Laranja Queimado"), 27887}, {QStringLiteral("Vermelho Vinho"), 1842359},
        {QStringLiteral("Cinza Grafite"), 5195575},  {QStringLiteral("Azul Ardósia"), 15042590},
        {QStringLiteral("Índigo"), 11882815},        {QStringLiteral("Azul Royal"), 16736809},
    };
    return paleta;
}

int CorDaPaleta(int posicao)
{
    const auto &p = PaletaCores();
    // Positions 0 to 9 pick a palette entry; -1 or 10 fall back to CorPadraoTema.
    return posicao >= 0 && posicao < static_cast<int>(p.size())
               ? p[static_cast<size_t>(posicao)].Valor
               : CorPadraoTema;
}

void SalvarTema(data::TLogon &logon, int corPrincipal, int indiceMenu)
{
    const int clara = ClarearCor(corPrincipal, 80);
    data::GravarTemaEmpresa(logon, {QString::number(corPrincipal), QString::number(clara),
                                    QString::number(corPrincipal), QString::number(indiceMenu)});
    // The session changes only after GravarTemaEmpresa returns, so a write that raises leaves the
    // session as it was.
    data::TSessao &s = data::Sessao();
    s.CorBorda = corPrincipal;
    s.CorTitulo = corPrincipal;
    s.CorFundo = clara;
    s.CorMenu = QString::number(indiceMenu);
}

} // namespace app
