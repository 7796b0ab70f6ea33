#pragma once

#include "reports/engine/ImpressaoDireta.h"
#include "reports/engine/JanelaVisualizacao.h"
#include "reports/engine/Relatorio.h"

#include <QDate>
#include <QFont>
#include <QString>

class QWidget;

namespace data {
class Consulta;
class TLogon;
} // namespace data

namespace relatorios {

// Opens the company header of a report; raises "Os dados da empresa nao foram encontrados."
// when the company table has no row.
void AbrirEmpresaExigida(data::TLogon &logon, data::Consulta &empresa);

// "dd/mm/yyyy a dd/mm/yyyy".
QString TextoPeriodo(const QDate &inicio, const QDate &fim);
// A choice-list entry: the code as "0000", two blanks, a hyphen, two blanks, the trimmed name.
QString TextoEntrada(int codigo, const QString &nome);
// The entry of the stock-take and price-table screens: "000007 - BEBIDAS".
QString TextoEntradaSeisDigitos(int codigo, const QString &nome);
// The client list's entry: "000007  -  PADARIA", six digits and two blanks around the hyphen.
QString TextoEntradaCliente(int codigo, const QString &nome);

// The value basis of the exits valued by cost centre or by client, by its index: "Valor de
// custo" (0 and anything unknown), "Valor de venda" (1), "Custo medio" (2).
QString TextoBaseValor(int tipo);

// Report designs speak of pixel sizes of Arial; Liberation Sans stands in with the same
// metrics.
QFont FonteArial(int pixels, bool negrito = false);

// What every report form sets the same way: Brazilian masks, the program's clock, 10 mm
// margins, portrait paper.
void PrepararRelatorio(relatorio::Relatorio &relatorio, const QString &titulo,
                       const relatorio::Papel &papel);

// "DATA" stamp of report headers, in the process's date and time format.
QString TextoDataHora(const QVariant &momento);

// The preview's questions routed through the program's dialogs seam; with the real dialogs
// installed the preview keeps its own Qt dialogs.
relatorio::InteracoesVisualizacao InteracoesRelatorio();

// Shows the preview modally (maximised) through the dialogs seam; returns when it closes.
void ExibirVisualizacao(relatorio::Documento documento, QWidget *pai = nullptr);

// One copy on the default printer; answers an empty text or the message to show.
QString ImprimirDireto(const relatorio::Documento &documento, QWidget *pai = nullptr);

// Where direct printing and the preview's print command get their printer; an empty
// function goes back to the system's default printer. Tests hand in their own.
void DefinirImpressora(relatorio::CriarImpressora criar);

} // namespace relatorios
