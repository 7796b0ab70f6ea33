/*
 * Maintains GENERO, whose rows the messages call cost centres and which ledger rows
 * (ESTFIC.CCUSTO) refer to by code. The shared query ALogon.Genero lists them with a search. Other
 * helpers suggest the next code, detect duplicate codes and codes used in the ledger, and save or
 * delete inside transactions. A save that changes a code carries the new code to the ledger rows
 * in the same transaction.
 */
#include "data/LogonGeneros.h"
#include "data/ErroDados.h"
#include "data/Transacao.h"

namespace data {

// Lists at most 300 rows. The search matches part of the name and, when it is a whole number, the
// code as well. Example: "12" gives GENERO CONTAINING '12' OR CODIGO = 12. The parentheses keep
// the OR inside the AND.
void AbrirGeneros(TLogon &ALogon, const QString &AFiltro)
{
    ALogon.Genero.fechar();
    ALogon.Genero.limparParametros();
    ALogon.Genero.limparTexto();
    ALogon.Genero.adicionarLinha(
        QStringLiteral("SELECT FIRST 300 ID, CODIGO, GENERO FROM GENERO WHERE 1 = 1 "));
    const QString busca = AFiltro.trimmed();
    if (!busca.isEmpty()) {
        ALogon.Genero.adicionarLinha(QStringLiteral("AND (GENERO CONTAINING :BUSCA "));
        ALogon.Genero.definirParametro(QStringLiteral("BUSCA"), busca);
        bool inteiro = false;
        const int codigo = busca.toInt(&inteiro);
        if (inteiro) {
            ALogon.Genero.adicionarLinha(QStringLiteral("OR CODIGO = :CODIGO "));
            ALogon.Genero.definirParametro(QStringLiteral("CODIGO"), codigo);
        }
        ALogon.Genero.adicionarLinha(QStringLiteral(") "));
    }
    ALogon.Genero.adicionarLinha(QStringLiteral("ORDER BY GENERO, CODIGO"));
    ALogon.Genero.abrir();
}

void FecharGeneros(TLogon &ALogon)
{
    ALogon.Genero.fechar();
}

int ProximoCodigoGenero(TLogon &ALogon)
{
    // The highest code plus one, or 1 when the table is empty.
    return ALogon
        .Consultar(QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) + 1 AS PROXIMO FROM GENERO"))
        .inteiro(QStringLiteral("PROXIMO"));
}

bool CodigoGeneroExiste(TLogon &ALogon, int ACodigo, int AExcetoID)
{
    // AExcetoID leaves out the row being edited, so its own code does not count as a duplicate.
    return ALogon
               .Consultar(
                   QStringLiteral(
                       "SELECT COUNT(*) AS TOTAL FROM GENERO WHERE CODIGO = :CODIGO AND ID <> :ID"),
                   {{QStringLiteral("CODIGO"), ACodigo}, {QStringLiteral("ID"), AExcetoID}})
               .inteiro(QStringLiteral("TOTAL")) > 0;
}

bool GeneroEmUso(TLogon &ALogon, int ACodigo)
{
    // The code is in use when any ledger row has it in CCUSTO.
    return ALogon
               .Consultar(
                   QStringLiteral("SELECT COUNT(*) AS TOTAL FROM ESTFIC WHERE CCUSTO = :CODIGO"),
                   {{QStringLiteral("CODIGO"), ACodigo}})
               .inteiro(QStringLiteral("TOTAL")) > 0;
}

void ExcluirGenero(TLogon &ALogon, int AId)
{
    // Deletes by ID only. The ledger check is left to GeneroEmUso.
    ExecutarEmTransacao(ALogon, [&] {
        ALogon.Executar(QStringLiteral("DELETE FROM GENERO WHERE ID = :ID"),
                        {{QStringLiteral("ID"), AId}});
    });
}

int SalvarGenero(TLogon &ALogon, int AId, int ACodigo, const QString &ANome)
{
    return ExecutarEmTransacao(ALogon, [&] {
        // The name is trimmed and cut to 20 characters before it is written.
        const QString nome = ANome.trimmed().left(20);
        // An ID of 0 or less means a new row, which takes its ID from the generator and returns
        // it.
        if (AId <= 0) {
            const int id = ALogon.NovoId(Gerador::Genero);
            ALogon.Executar(
                QStringLiteral(
                    "INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (:ID, :CODIGO, :GENERO)"),
                {{QStringLiteral("ID"), id},
                 {QStringLiteral("CODIGO"), ACodigo},
                 {QStringLiteral("GENERO"), nome}});
            return id;
        }
        const Consulta atual =
            ALogon.Consultar(QStringLiteral("SELECT CODIGO FROM GENERO WHERE ID = :ID"),
                             {{QStringLiteral("ID"), AId}});
        if (atual.vazia())
            throw ErroDados(QStringLiteral("Centro de custo nao encontrado."));
        // The old code is read before the UPDATE, so the ledger rows can still be found by it.
        const int codigoAntigo = atual.inteiro(QStringLiteral("CODIGO"));
        ALogon.Executar(
            QStringLiteral("UPDATE GENERO SET CODIGO = :CODIGO, GENERO = :GENERO WHERE ID = :ID"),
            {{QStringLiteral("ID"), AId},
             {QStringLiteral("CODIGO"), ACodigo},
             {QStringLiteral("GENERO"), nome}});
        // The ledger rows are moved to the new code in the same transaction, so they stay with
        // this cost centre.
        if (ACodigo != codigoAntigo)
            ALogon.Executar(
                QStringLiteral(
                    "UPDATE ESTFIC SET CCUSTO = :NOVO_CODIGO WHERE CCUSTO = :CODIGO_ANTIGO"),
                {{QStringLiteral("NOVO_CODIGO"), ACodigo},
                 {QStringLiteral("CODIGO_ANTIGO"), codigoAntigo}});
        return AId;
    });
}

} // namespace data
