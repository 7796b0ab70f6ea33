#pragma once

#include "reports/engine/Relatorio.h"

namespace relatorios {

// Company header lines of the report forms, read from the company dataset's first row:
// "EMPRESA", "ENDEREÇO", "CIDADE" with "ESTADO" on its line, "CNPJ", and, when asked,
// "INSC ESTADUAL". Starts at `topo` mm of the band; answers the height it took.
qreal AdicionarCabecalhoEmpresa(relatorio::Banda &banda, const relatorio::ConjuntoDados *empresa,
                                qreal topo, bool inscricao = false);

// A right-aligned computed number of a band, filled by the band's handler.
relatorio::Elemento &AdicionarNumero(relatorio::Banda &banda, const QString &nome, qreal x,
                                     qreal largura, qreal topo, qreal altura);

// Fills a computed number of a band: formatted for the page, kept as a number for the
// spreadsheet.
void MostrarNumero(relatorio::Banda &banda, const QString &nome, double valor,
                   const QString &mascara);

} // namespace relatorios
