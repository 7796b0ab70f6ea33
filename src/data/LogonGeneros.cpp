#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Transacao.h"

namespace data {

void TLogon::AbrirGeneros(const QString &AFiltro)
{
    Genero.fechar();
    Genero.limparParametros();
    Genero.limparTexto();
    Genero.adicionarLinha(
        QStringLiteral("SELECT FIRST 300 ID, CODIGO, GENERO FROM GENERO WHERE 1 = 1 "));
    const QString busca = AFiltro.trimmed();
    if (!busca.isEmpty()) {
        Genero.adicionarLinha(QStringLiteral("AND (GENERO CONTAINING :BUSCA "));
        Genero.definirParametro(QStringLiteral("BUSCA"), busca);
        bool inteiro = false;
        const int codigo = busca.toInt(&inteiro);
        if (inteiro) {
            Genero.adicionarLinha(QStringLiteral("OR CODIGO = :CODIGO "));
            Genero.definirParametro(QStringLiteral("CODIGO"), codigo);
        }
        Genero.adicionarLinha(QStringLiteral(") "));
    }
    Genero.adicionarLinha(QStringLiteral("ORDER BY GENERO, CODIGO"));
    Genero.abrir();
}

void TLogon::FecharGeneros()
{
    Genero.fechar();
}

int TLogon::ProximoCodigoGenero()
{
    return Consultar(QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) + 1 AS PROXIMO FROM GENERO"))
        .inteiro(QStringLiteral("PROXIMO"));
}

bool TLogon::CodigoGeneroExiste(int ACodigo, int AExcetoID)
{
    return Consultar(
               QStringLiteral(
                   "SELECT COUNT(*) AS TOTAL FROM GENERO WHERE CODIGO = :CODIGO AND ID <> :ID"),
               {{QStringLiteral("CODIGO"), ACodigo}, {QStringLiteral("ID"), AExcetoID}})
               .inteiro(QStringLiteral("TOTAL")) > 0;
}

bool TLogon::GeneroEmUso(int ACodigo)
{
    return Consultar(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM ESTFIC WHERE CCUSTO = :CODIGO"),
                     {{QStringLiteral("CODIGO"), ACodigo}})
               .inteiro(QStringLiteral("TOTAL")) > 0;
}

void TLogon::ExcluirGenero(int AId)
{
    ExecutarEmTransacao(*this, [&] {
        Executar(QStringLiteral("DELETE FROM GENERO WHERE ID = :ID"),
                 {{QStringLiteral("ID"), AId}});
    });
}

int TLogon::SalvarGenero(int AId, int ACodigo, const QString &ANome)
{
    return ExecutarEmTransacao(*this, [&] {
        const QString nome = ANome.trimmed().left(20);
        if (AId <= 0) {
            const int id = NovoId(Gerador::Genero);
            Executar(QStringLiteral(
                         "INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (:ID, :CODIGO, :GENERO)"),
                     {{QStringLiteral("ID"), id},
                      {QStringLiteral("CODIGO"), ACodigo},
                      {QStringLiteral("GENERO"), nome}});
            return id;
        }
        const Consulta atual = Consultar(QStringLiteral("SELECT CODIGO FROM GENERO WHERE ID = :ID"),
                                         {{QStringLiteral("ID"), AId}});
        if (atual.vazia())
            throw ErroDados(QStringLiteral("Centro de custo nao encontrado."));
        const int codigoAntigo = atual.inteiro(QStringLiteral("CODIGO"));
        Executar(
            QStringLiteral("UPDATE GENERO SET CODIGO = :CODIGO, GENERO = :GENERO WHERE ID = :ID"),
            {{QStringLiteral("ID"), AId},
             {QStringLiteral("CODIGO"), ACodigo},
             {QStringLiteral("GENERO"), nome}});
        if (ACodigo != codigoAntigo)
            Executar(QStringLiteral(
                         "UPDATE ESTFIC SET CCUSTO = :NOVO_CODIGO WHERE CCUSTO = :CODIGO_ANTIGO"),
                     {{QStringLiteral("NOVO_CODIGO"), ACodigo},
                      {QStringLiteral("CODIGO_ANTIGO"), codigoAntigo}});
        return AId;
    });
}

} // namespace data
