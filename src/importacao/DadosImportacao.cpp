// What the product import reads from and writes to the database.
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Transacao.h"
#include "importacao/ImportacaoProdutos.h"
#include "registries/DadosProdutos.h"
#include "stock/DadosEstoqueInicial.h"

namespace importacao {

// Product codes are trimmed before going into the set, so they compare with the normalized codes
// of the analysis, and repeated codes collapse into one entry. Group codes go through toInt and
// their names are trimmed; if a code repeats, emplace keeps the first name.
CadastroAtual LerCadastroAtual(data::TLogon &logon)
{
    CadastroAtual c;
    const data::Consulta codigos =
        logon.Consultar(QStringLiteral("SELECT CODIGO FROM PRODUTOS WHERE CODIGO IS NOT NULL"));
    for (const QSqlRecord &r : codigos.linhas())
        c.Codigos.insert(r.value(0).toString().trimmed());
    const data::Consulta grupos =
        logon.Consultar(QStringLiteral("SELECT CODIGO, NOME FROM TIPOS WHERE CODIGO IS NOT NULL"));
    for (const QSqlRecord &r : grupos.linhas())
        c.Grupos.emplace(r.value(0).toInt(), r.value(1).toString().trimmed());
    return c;
}

ResultadoImportacao ImportarProdutos(data::TLogon &logon,
                                     const std::vector<LinhaImportacao> &linhas,
                                     const QDate &dataEstoque)
{
    // Counts the lines still in the import (not excluded) that carry errors, before the database
    // is touched. Any such line stops the whole import, and the message gives the count.
    int comErro = 0;
    for (const LinhaImportacao &l : linhas)
        if (!l.Excluida && !l.Erros.isEmpty())
            ++comErro;
    if (comErro > 0)
        throw data::ErroDados(QStringLiteral("%1 linha(s) com erro. Corrija o arquivo ou exclua "
                                             "essas linhas; nada foi importado.")
                                  .arg(comErro));
    ResultadoImportacao total;
    // The body fills its own r and copies it into total only after every line and the log succeed,
    // so if the helper runs the body more than once, the counts restart from zero each time.
    data::ExecutarRepetindoEmConflito(logon, [&] {
        ResultadoImportacao r;
        for (const LinhaImportacao &l : linhas) {
            if (!l.importar())
                continue;
            try {
                // The product is looked up again inside the transaction, because the codes the
                // analysis checked were read earlier and may be stale.
                const auto atual = registros::ProdutoPorCodigo(logon, l.Codigo);
                // The analysis took this code as new, but it now exists.
                if (atual && !l.Existe)
                    throw data::ErroDados(
                        QStringLiteral("O código %1 foi cadastrado em outra estação enquanto o "
                                       "arquivo era conferido.")
                            .arg(l.Codigo));
                if (atual) {
                    // Updates the registered row by its ID, with only the fields the file filled,
                    // as collected in Campos.
                    registros::SalvarProduto(logon, atual->value(QStringLiteral("ID")).toInt(),
                                             l.Campos);
                    ++r.Atualizados;
                } else {
                    registros::CriarProduto(logon, l.Codigo, l.Campos);
                    ++r.Criados;
                }
                // A missing or zero opening balance books nothing. The unit cost is set only when
                // the line filled CUSTO.
                if (l.EstoqueInicial && *l.EstoqueInicial > 0) {
                    estoque::EstoqueInicial e;
                    e.Codigo = l.Codigo;
                    e.Data = dataEstoque;
                    e.Quantidade = *l.EstoqueInicial;
                    if (l.Campos.contains(QStringLiteral("CUSTO")))
                        e.CustoUnitario = l.Campos.value(QStringLiteral("CUSTO")).toDouble();
                    estoque::InserirEstoqueInicial(logon, e);
                    ++r.ComEstoque;
                }
            } catch (const data::ErroDados &e) {
                if (e.conflito() || e.conexaoPerdida())
                    throw;
                throw data::ErroDados(QStringLiteral("Linha %1: %2 Nada foi importado.")
                                          .arg(l.Linha)
                                          .arg(e.mensagem()));
            }
        }
        logon.RegistrarLog(QStringLiteral("Importou produtos: %1 novos, %2 alterados")
                               .arg(r.Criados)
                               .arg(r.Atualizados));
        total = r;
    });
    return total;
}

} // namespace importacao
