#include "registries/FormTipos.h"

#include "app/Mascara.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "platform/Dialogos.h"
#include "registries/Campos.h"
#include "registries/DadosTipos.h"

#include <QFormLayout>
#include <QLineEdit>

namespace registros {

static app::TelaCadastro::Textos textosTipos()
{
    app::TelaCadastro::Textos t;
    t.RotuloPesquisa = QStringLiteral("Pesquisar grupo");
    t.DicaPesquisa = QStringLiteral("Nome ou código do grupo");
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    t.Colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CÓD."), QStringLiteral("000000")},
                 {QStringLiteral("NOME"), QStringLiteral("GRUPO / FAMÍLIA")},
                 {QStringLiteral("QUANT"), QStringLiteral("QUANT."), QStringLiteral("#,##0.###"), direita},
                 {QStringLiteral("VALOR"), QStringLiteral("VALOR"), QStringLiteral("#,##0.00"), direita}};
    t.RodapeInicial = QStringLiteral("Nenhum grupo carregado.");
    t.RodapeVazio = QStringLiteral("Nenhum grupo encontrado.");
    t.RodapeCheio = QStringLiteral("Duplo clique ou Enter para abrir o grupo selecionado.");
    t.LinhaTeclas = QStringLiteral("Ctrl+N  Ctrl+S  Ctrl+F  Esc");
    t.ModoInicial = QStringLiteral("Grupo selecionado");
    t.ModoNovo = QStringLiteral("Novo grupo");
    t.Nota = QStringLiteral("O código é sugerido automaticamente. Alterações de código também atualizam os "
                            "produtos vinculados.");
    return t;
}

TFormTipos::TFormTipos(data::TLogon *logon, QWidget *pai)
    : app::TelaCadastro(pai, QStringLiteral("Grupos e famílias"),
                        QStringLiteral("Organize produtos e serviços para facilitar pesquisas, vendas e "
                                       "relatórios"),
                        textosTipos()),
      FLogon(logon)
{
    data::TLogon::Exigir(FLogon);
    setObjectName(QStringLiteral("TFormTipos"));
    iniciar();
}

QWidget *TFormTipos::criarEditor(QWidget *pai)
{
    auto *editor = new QWidget(pai);
    auto *f = new QFormLayout(editor);
    EditCodigo = CriarCampo(editor, 6);
    SomenteDigitos(EditCodigo);
    EditNome = CriarCampo(editor, 20, true);
    f->addRow(QStringLiteral("Código"), EditCodigo);
    f->addRow(QStringLiteral("Nome do grupo *"), EditNome);
    observar(EditCodigo);
    observar(EditNome);
    return editor;
}

std::vector<QSqlRecord> TFormTipos::pesquisar(const QString &filtro)
{
    return PesquisarTipos(*FLogon, filtro);
}

void TFormTipos::carregarRegistro(const QSqlRecord &linhaLista)
{
    const auto r = CarregarTipo(*FLogon, linhaLista.value(QStringLiteral("ID")).toInt());
    if (!r)
        throw data::ErroDados(QStringLiteral("O grupo selecionado não foi encontrado."));
    FID = r->value(QStringLiteral("ID")).toInt();
    FCodigoOriginal = r->value(QStringLiteral("CODIGO")).toInt();
    EditCodigo->setText(app::FormatarMascara(FCodigoOriginal, QStringLiteral("000000")));
    EditNome->setText(r->value(QStringLiteral("NOME")).toString().trimmed());
}

void TFormTipos::limparEditor(bool)
{
    FCodigoOriginal = 0;
    EditCodigo->setText(app::FormatarMascara(ProximoCodigoTipo(*FLogon), QStringLiteral("000000")));
    EditNome->clear();
    EditNome->setFocus();
}

QString TFormTipos::nomeEditado() const
{
    return EditNome->text();
}

bool TFormTipos::validar()
{
    const auto codigo = InteiroDe(EditCodigo->text());
    if (!codigo || *codigo <= 0)
        return Recusar(this, EditCodigo, QStringLiteral("Informe um código válido."));
    if (CodigoTipoExiste(*FLogon, *codigo, FID))
        return Recusar(this, EditCodigo, QStringLiteral("Este código já está sendo usado por outro grupo."));
    if (EditNome->text().trimmed().isEmpty())
        return Recusar(this, EditNome, QStringLiteral("Informe o nome do grupo."));
    return true;
}

int TFormTipos::gravar()
{
    const int codigo = *InteiroDe(EditCodigo->text());
    const int id = SalvarTipo(*FLogon, FModoNovo ? 0 : FID, codigo, FCodigoOriginal, EditNome->text());
    FCodigoOriginal = codigo;
    return id;
}

bool TFormTipos::apagar()
{
    if (TipoEmUso(*FLogon, FCodigoOriginal)) {
        Recusar(this, nullptr, QStringLiteral("Este grupo está sendo usado por produtos e não pode ser excluído."));
        return false;
    }
    if (platform::Dialogos::atual().pergunta(windowTitle(), QStringLiteral("Deseja excluir definitivamente este grupo?"),
                                             QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    ExcluirTipo(*FLogon, FID);
    return true;
}

} // namespace registros
