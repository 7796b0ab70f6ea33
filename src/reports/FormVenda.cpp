#include "reports/FormVenda.h"

#include "data/Logon.h"
#include "data/LogonRelatorios.h"
#include "reports/FormVenQui.h"
#include "reports/Producao.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace relatorios {

TFormVenda::TFormVenda(data::TLogon *logon, QWidget *pai)
    : TelaRelatorioSimples(pai, QStringLiteral("Tabela de venda"),
                           QStringLiteral("Relatório de produtos e preços por centro de custo"),
                           QStringLiteral("Opções do relatório"), {}),
      FLogon(&data::TLogon::Exigir(logon))
{
    setObjectName(QStringLiteral("TFormVenda"));
    QVBoxLayout *caixa = caixaOpcoes();
    caixa->addWidget(new QLabel(
        QStringLiteral("Selecione o centro de custo para emitir a tabela de venda."), corpo()));
    caixa->addWidget(new QLabel(QStringLiteral("Centro de custo"), corpo()));
    cbGrupo = new QComboBox(corpo());
    cbGrupo->setObjectName(QStringLiteral("cbGrupo"));
    // This entry reads back as code 0 through CodigoDaEntrada, which AbrirDados takes as all
    // groups.
    cbGrupo->addItem(QStringLiteral("000000 - Todos"));
    data::AbrirGruposListagemGeral(*FLogon, &qGrupos);
    for (const QSqlRecord &r : qGrupos.linhas())
        cbGrupo->addItem(TextoEntradaSeisDigitos(r.value(QStringLiteral("CODIGO")).toInt(),
                                                 r.value(QStringLiteral("NOME")).toString()));
    cbGrupo->setCurrentIndex(0);
    caixa->addWidget(cbGrupo);
}

TFormVenda::~TFormVenda()
{
    qGrupos.fechar();
}

int TFormVenda::CodigoDaEntrada(const QString &entrada)
{
    bool ok = false;
    const int codigo = entrada.left(6).toInt(&ok);
    return ok ? codigo : 0;
}

void TFormVenda::showEvent(QShowEvent *evento)
{
    TelaRelatorioSimples::showEvent(evento);
    cbGrupo->setFocus();
}

bool TFormVenda::abrirDados(int, const QDate &)
{
    // A new form is created for every run, so queries from an earlier run are not reused. The
    // option and date arguments are ignored.
    FRelatorio = std::make_unique<TFormVenQui>(FLogon);
    FRelatorio->AbrirDados(CodigoDaEntrada(cbGrupo->currentText()));
    if (!FRelatorio->vazio())
        return true;
    // When there is nothing to print, the form and its open queries are released right away and
    // false is returned.
    FRelatorio.reset();
    return false;
}

relatorio::Documento TFormVenda::montarRelatorio()
{
    // This relies on abrirDados having returned true. Otherwise FRelatorio is null here.
    relatorio::Documento documento = FRelatorio->Gerar();
    FRelatorio.reset();
    return documento;
}

QString TFormVenda::mensagemVazia() const
{
    return QStringLiteral("Nenhum produto foi encontrado para o grupo selecionado.");
}

} // namespace relatorios
