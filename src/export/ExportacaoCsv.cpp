/*
 * Picks each list's file and source query, and writes an open query as a CSV file. GravarCsv
 * builds every line in memory, with the header taken from the first row's field names, and reports
 * progress at the PontosProgresso points. Only after that does it make the folder, encode
 * everything to Windows-1252 and write it in one call. The result keeps the lines for the viewer.
 */
#include "export/ExportacaoCsv.h"

#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonEtiquetas.h"
#include "export/Csv.h"
#include "platform/Caminhos.h"
#include "platform/Gravacao.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlRecord>

namespace exportacao {

QString ArquivoDaLista(Lista lista)
{
    return platform::caminho(lista == Lista::Produtos ? platform::Arquivo::ListaProdutos
                                                      : platform::Arquivo::ListaFornecedores);
}

void AbrirLista(data::TLogon &logon, data::Consulta &consulta, Lista lista)
{
    if (lista == Lista::Produtos)
        data::AbrirProdutosExportacao(logon, &consulta);
    else
        data::AbrirFornecedoresExportacao(logon, &consulta);
}

ResultadoExportacao GravarCsv(const data::Consulta &consulta, const QString &arquivo,
                              const std::function<void(int)> &progresso)
{
    ResultadoExportacao r;
    r.arquivo = arquivo;
    const std::vector<QSqlRecord> &linhas = consulta.linhas();
    // An empty query returns with registros 0 and no lines, before any folder is made or file
    // written.
    if (linhas.empty())
        return r;

    QVariantList cabecalho;
    // Column names come from the first row only, and they are the header for every row.
    for (int c = 0; c < linhas.front().count(); ++c)
        cabecalho << linhas.front().fieldName(c);
    r.linhas << Linha(cabecalho);
    const std::vector<int> pontos = PontosProgresso(static_cast<int>(linhas.size()));
    size_t proximoPonto = 0;
    for (size_t i = 0; i < linhas.size(); ++i) {
        QVariantList valores;
        for (int c = 0; c < linhas[i].count(); ++c)
            valores << linhas[i].value(c);
        r.linhas << Linha(valores);
        const int escritos = static_cast<int>(i + 1);
        // The points ascend, so one index walks them as rows are added, e.g. 120 rows call back at
        // 50, 100 and 120.
        if (proximoPonto < pontos.size() && pontos[proximoPonto] == escritos) {
            ++proximoPonto;
            if (progresso)
                progresso(escritos);
        }
    }

    // Missing folders are made first, and a failure raises before any bytes are encoded or
    // written.
    if (!QDir().mkpath(QFileInfo(arquivo).absolutePath()))
        throw data::ErroDados(QStringLiteral("Nao foi possivel acessar a pasta de destino."));
    const QByteArray bytes = ParaWindows1252(
        r.linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), &r.semEquivalente);
    QString erro;
    if (!platform::GravarArquivo(arquivo, bytes, &erro))
        throw data::ErroDados(erro);
    // registros counts data rows without the header, and it is set only after the write succeeded.
    r.registros = static_cast<int>(linhas.size());
    return r;
}

} // namespace exportacao
