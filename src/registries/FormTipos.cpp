/*
 * Configures the groups-and-families registry on top of TelaCodigoNome. The constructor hands the
 * base class the list's texts and columns, plus the messages, table and column name the shared
 * code-and-name editor needs, and then starts the screen. Each overridden operation forwards to a
 * DadosTipos function with the logon's connection. The base class therefore drives search, load,
 * numbering, validation, save and delete, while this class only names the table they touch.
 */
#include "registries/FormTipos.h"

#include "data/ErroDados.h"
#include "data/Logon.h"
#include "registries/DadosTipos.h"

namespace registros {

// Builds the list's texts afresh on each call; the constructor passes the result by value into the
// base.
static app::TelaCadastro::Textos textosTipos()
{
    app::TelaCadastro::Textos t;
    t.RotuloPesquisa = QStringLiteral("Pesquisar grupo");
    t.DicaPesquisa = QStringLiteral("Nome ou código do grupo");
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    // Each column entry gives the field, its heading and, for three of them, a display mask. QUANT
    // and VALOR also get right alignment, as numbers; the code column uses the same six-digit mask
    // the editor applies to its code field.
    t.Colunas = {
        {QStringLiteral("CODIGO"), QStringLiteral("CÓD."), QStringLiteral("000000")},
        {QStringLiteral("NOME"), QStringLiteral("GRUPO / FAMÍLIA")},
        {QStringLiteral("QUANT"), QStringLiteral("QUANT."), QStringLiteral("#,##0.###"), direita},
        {QStringLiteral("VALOR"), QStringLiteral("VALOR"), QStringLiteral("#,##0.00"), direita}};
    t.RodapeInicial = QStringLiteral("Nenhum grupo carregado.");
    t.RodapeVazio = QStringLiteral("Nenhum grupo encontrado.");
    t.RodapeCheio = QStringLiteral("Duplo clique ou Enter para abrir o grupo selecionado.");
    t.LinhaTeclas = QStringLiteral("Ctrl+N  Ctrl+S  Ctrl+F  Esc");
    t.ModoInicial = QStringLiteral("Grupo selecionado");
    t.ModoNovo = QStringLiteral("Novo grupo");
    t.Nota = QStringLiteral(
        "O código é sugerido automaticamente. Alterações de código também atualizam os "
        "produtos vinculados.");
    return t;
}

// The brace list fills TelaCodigoNome::Mensagens in declaration order: label, code in use, empty
// name, in-use refusal, delete question, saved, save failure and delete failure. The last two are
// the table TIPOS and its NOME column, whose stored width caps the name field.
TFormTipos::TFormTipos(data::TLogon *logon, QWidget *pai)
    : TelaCodigoNome(
          logon, pai, QStringLiteral("Grupos e famílias"),
          QStringLiteral("Organize produtos e serviços para facilitar pesquisas, vendas e "
                         "relatórios"),
          textosTipos(),
          {QStringLiteral("Nome do grupo *"),
           QStringLiteral("Este código já está sendo usado por outro grupo."),
           QStringLiteral("Informe o nome do grupo."),
           QStringLiteral("Este grupo está sendo usado por produtos e não pode ser excluído."),
           QStringLiteral("Deseja excluir definitivamente este grupo?"),
           QStringLiteral("Grupo salvo com sucesso."),
           QStringLiteral("Não foi possível salvar o grupo."),
           QStringLiteral("Não foi possível excluir o grupo."), QStringLiteral("TIPOS"),
           QStringLiteral("NOME")})
{
    // Starting the screen here rather than in the base matters: virtual calls only reach the
    // overrides below once this constructor's body runs.
    setObjectName(QStringLiteral("TFormTipos"));
    iniciar();
}

std::vector<QSqlRecord> TFormTipos::pesquisar(const QString &filtro)
{
    return PesquisarTipos(*FLogon, filtro);
}

void TFormTipos::carregarRegistro(const QSqlRecord &linhaLista)
{
    // The group is read again: another workstation may have changed or removed it.
    const auto r = CarregarTipo(*FLogon, linhaLista.value(QStringLiteral("ID")).toInt());
    // When the row is gone, nothing is shown and the error carries the message to the caller.
    if (!r)
        throw data::ErroDados(QStringLiteral("O grupo selecionado não foi encontrado."));
    // The values come from the freshly read row, not from linhaLista, so the editor shows what the
    // database holds now.
    mostrar(r->value(QStringLiteral("ID")).toInt(), r->value(QStringLiteral("CODIGO")).toInt(),
            r->value(QStringLiteral("NOME")).toString());
}

int TFormTipos::proximoCodigo()
{
    return ProximoCodigoTipo(*FLogon);
}

bool TFormTipos::codigoExiste(int codigo, int exceto)
{
    return CodigoTipoExiste(*FLogon, codigo, exceto);
}

bool TFormTipos::emUso(int codigo)
{
    return TipoEmUso(*FLogon, codigo);
}

// codigoOriginal lets SalvarTipo see whether the code changed. The screen's note says such a
// change also updates the linked products.
int TFormTipos::salvarRegistro(int id, int codigo, int codigoOriginal, const QString &nome)
{
    return SalvarTipo(*FLogon, id, codigo, codigoOriginal, nome);
}

void TFormTipos::excluirRegistro(int id)
{
    ExcluirTipo(*FLogon, id);
}

} // namespace registros
