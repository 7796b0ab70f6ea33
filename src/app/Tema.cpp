#include "app/Tema.h"

#include "app/Cores.h"
#include "data/Logon.h"
#include "data/Sessao.h"

namespace app {

void CarregarTema(data::TLogon &logon)
{
    data::TSessao &s = data::Sessao();
    const data::Consulta &c = logon.ExecutarSQL(
        QStringLiteral("pesquisa"), QStringLiteral("select first 1 * from empresa"), QStringLiteral("open"));
    if (!c.vazia() && !c.texto(QStringLiteral("CORBORDA")).trimmed().isEmpty()) {
        s.CorBorda = c.texto(QStringLiteral("CORBORDA")).trimmed().toInt();
        s.CorFundo = c.texto(QStringLiteral("CORFUNDO")).trimmed().toInt();
        s.CorTitulo = c.texto(QStringLiteral("CORTITULO")).trimmed().toInt();
        s.CorMenu = c.texto(QStringLiteral("CORMENU"));
    } else {
        s.CorBorda = CorPadraoTema;
        s.CorTitulo = CorPadraoTema;
        s.CorFundo = ClarearCor(CorPadraoTema, 80);
        s.CorMenu = QStringLiteral("-1"); // matches no accent: blue
    }
}

int IndiceDestaqueMenu(const QString &corMenu)
{
    bool ok = false;
    const int i = corMenu.trimmed().toInt(&ok);
    return ok && i >= 0 && i <= 4 ? i : 0;
}

QColor CorDestaqueMenu(int indice)
{
    switch (indice) {
    case 1: return QColor(46, 125, 50);   // green
    case 2: return QColor(239, 108, 0);   // orange
    case 3: return QColor(103, 58, 183);  // purple
    case 4: return QColor(249, 168, 37);  // yellow
    default: return QColor(0, 105, 148); // blue
    }
}

} // namespace app
