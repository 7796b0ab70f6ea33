/*
 * Builds the cost centre screen on TelaCodigoNome, a code-and-name registry. The constructor
 * supplies the titles, list columns, footer and key texts, plus the field label and the messages
 * for duplicates, blank names, in-use deletes and save results. Each override forwards to the data
 * module's GENERO functions through FLogon. The list is read from the logon's shared Genero query,
 * which pesquisar reopens with the filter on every search and the destructor closes.
 */
#include "registries/FormCCustos.h"

#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonGeneros.h"
#include "registries/DadosCCustos.h"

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
    t.Nota =
        QStringLiteral("O código é sugerido automaticamente. Alterações no código atualizam os "
                       "lançamentos vinculados.");
    return t;
}

TFormCCustos::TFormCCustos(data::TLogon *logon, QWidget *pai)
    : TelaCodigoNome(
          logon, pai, QStringLiteral("Centros de custo"),
          QStringLiteral("Cadastre centros de custo para organizar movimentações e relatórios"),
          textosCCustos(),
          {QStringLiteral("Centro de custo *"),
           QStringLiteral("Este código já está sendo usado por outro centro de custo."),
           QStringLiteral("Informe o nome do centro de custo."),
           QStringLiteral("Este centro de custo possui lançamentos e não pode ser excluído."),
           QStringLiteral("Deseja excluir definitivamente este centro de custo?"),
           QStringLiteral("Centro de custo salvo com sucesso."),
           QStringLiteral("Não foi possível salvar o centro de custo."),
           QStringLiteral("Não foi possível excluir o centro de custo."), QStringLiteral("GENERO"),
           QStringLiteral("GENERO")})
{
    setObjectName(QStringLiteral("TFormCCustos"));
    iniciar();
}

TFormCCustos::~TFormCCustos()
{
    // Genero lives on the shared logon, so it is closed when the screen goes rather than left
    // open.
    data::FecharGeneros(*FLogon);
}

std::vector<QSqlRecord> TFormCCustos::pesquisar(const QString &filtro)
{
    // Genero is reopened with the filter, and its rows are copied out for the list.
    data::AbrirGeneros(*FLogon, filtro);
    return FLogon->Genero.linhas();
}

void TFormCCustos::carregarRegistro(const QSqlRecord &linha)
{
    // Read by its key: a centre just saved may be one the search filter hides, and another
    // workstation may have changed or removed it since the list was read.
    const auto r = CarregarCentroCusto(*FLogon, linha.value(QStringLiteral("ID")).toInt());
    // A centre removed elsewhere surfaces as ErroDados with a message instead of leaving an empty
    // editor.
    if (!r)
        throw data::ErroDados(QStringLiteral("O centro de custo selecionado não foi encontrado."));
    // The ID, code and name shown come from the freshly read row, not from the list row passed in.
    mostrar(r->value(QStringLiteral("ID")).toInt(), r->value(QStringLiteral("CODIGO")).toInt(),
            r->value(QStringLiteral("GENERO")).toString());
}

int TFormCCustos::proximoCodigo()
{
    return data::ProximoCodigoGenero(*FLogon);
}

bool TFormCCustos::codigoExiste(int codigo, int exceto)
{
    return data::CodigoGeneroExiste(*FLogon, codigo, exceto);
}

bool TFormCCustos::emUso(int codigo)
{
    return data::GeneroEmUso(*FLogon, codigo);
}

int TFormCCustos::salvarRegistro(int id, int codigo, int, const QString &nome)
{
    // The data module reads the stored code itself before carrying a renumbering over.
    return data::SalvarGenero(*FLogon, id, codigo, nome);
}

void TFormCCustos::excluirRegistro(int id)
{
    data::ExcluirGenero(*FLogon, id);
}

} // namespace registros
