#include "registries/FormCCustos.h"

#include "app/Mascara.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "platform/Dialogos.h"
#include "registries/Campos.h"
#include "registries/DadosTipos.h"

#include <QFormLayout>
#include <QLineEdit>

namespace registros {

static app::TelaCadastro::Textos textosCCustos()
{
    app::TelaCadastro::Textos t;
    t.RotuloPesquisa = QStringLiteral("Pesquisar centro de custo");
    t.DicaPesquisa = QStringLiteral("Nome ou código do centro");
    t.Colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CÓD."), QStringLiteral("000000")},
                 {QStringLiteral("GENERO"), QStringLiteral("CENTRO DE CUSTO")}};
    t.RodapeInicial = QStringLiteral("Nenhum centro de custo carregado.");
    t.RodapeVazio = QStringLiteral("Nenhum centro de custo encontrado.");
    t.RodapeCheio = QStringLiteral("Duplo clique ou Enter para abrir o centro selecionado.");
    t.LinhaTeclas = QStringLiteral("Ctrl+N  Ctrl+S  Ctrl+F  Esc");
    t.ModoInicial = QStringLiteral("Centro de custo selecionado");
    t.ModoNovo = QStringLiteral("Novo centro de custo");
    t.Nota = QStringLiteral("O código é sugerido automaticamente. Alterações no código atualizam os "
                            "lançamentos vinculados.");
    return t;
}

TFormCCustos::TFormCCustos(data::TLogon *logon, QWidget *pai)
    : app::TelaCadastro(pai, QStringLiteral("Centros de custo"),
                        QStringLiteral("Cadastre centros de custo para organizar movimentações e relatórios"),
                        textosCCustos()),
      FLogon(logon)
{
    data::TLogon::Exigir(FLogon);
    setObjectName(QStringLiteral("TFormCCustos"));
    iniciar();
}

TFormCCustos::~TFormCCustos()
{
    FLogon->FecharGeneros();
}

QWidget *TFormCCustos::criarEditor(QWidget *pai)
{
    auto *editor = new QWidget(pai);
    auto *f = new QFormLayout(editor);
    EditCodigo = CriarCampo(editor, 6);
    SomenteDigitos(EditCodigo);
    EditNome = CriarCampo(editor, 20, true);
    f->addRow(QStringLiteral("Código"), EditCodigo);
    f->addRow(QStringLiteral("Centro de custo *"), EditNome);
    observar(EditCodigo);
    observar(EditNome);
    return editor;
}

std::vector<QSqlRecord> TFormCCustos::pesquisar(const QString &filtro)
{
    FLogon->AbrirGeneros(filtro);
    return FLogon->Genero.linhas();
}

void TFormCCustos::carregarRegistro(const QSqlRecord &linha)
{
    // The list row holds everything the editor shows.
    FID = linha.value(QStringLiteral("ID")).toInt();
    FCodigoOriginal = linha.value(QStringLiteral("CODIGO")).toInt();
    EditCodigo->setText(app::FormatarMascara(FCodigoOriginal, QStringLiteral("000000")));
    EditNome->setText(linha.value(QStringLiteral("GENERO")).toString().trimmed());
}

void TFormCCustos::limparEditor(bool)
{
    FCodigoOriginal = 0;
    EditCodigo->setText(app::FormatarMascara(FLogon->ProximoCodigoGenero(), QStringLiteral("000000")));
    EditNome->clear();
    EditNome->setFocus();
}

QString TFormCCustos::nomeEditado() const
{
    return EditNome->text();
}

bool TFormCCustos::validar()
{
    const auto codigo = InteiroDe(EditCodigo->text());
    if (!codigo || *codigo <= 0)
        return Recusar(this, EditCodigo, QStringLiteral("Informe um código válido."));
    if (FLogon->CodigoGeneroExiste(*codigo, FID))
        return Recusar(this, EditCodigo, QStringLiteral("Este código já está sendo usado por outro centro de custo."));
    if (EditNome->text().trimmed().isEmpty())
        return Recusar(this, EditNome, QStringLiteral("Informe o nome do centro de custo."));
    return true;
}

int TFormCCustos::gravar()
{
    const int codigo = *InteiroDe(EditCodigo->text());
    const int id = FLogon->SalvarGenero(FModoNovo ? 0 : FID, codigo, EditNome->text());
    FCodigoOriginal = codigo;
    return id;
}

bool TFormCCustos::apagar()
{
    if (FLogon->GeneroEmUso(FCodigoOriginal)) {
        Recusar(this, nullptr, QStringLiteral("Este centro de custo possui lançamentos e não pode ser excluído."));
        return false;
    }
    if (platform::Dialogos::atual().pergunta(windowTitle(),
                                             QStringLiteral("Deseja excluir definitivamente este centro de custo?"),
                                             QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    FLogon->ExcluirGenero(FID);
    return true;
}

} // namespace registros
