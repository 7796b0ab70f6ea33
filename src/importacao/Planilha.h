#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

namespace importacao {

enum class Codificacao { Automatica, Utf8, Latin1 };

// A spreadsheet read from a file: the column titles (or "Coluna 1", "Coluna 2"... when the
// first line holds data) and the data lines, each with as many cells as there are titles.
struct Planilha
{
    QStringList Titulos;
    std::vector<QStringList> Linhas;
    // Line of the file each data line started on (a quoted cell may span lines).
    std::vector<int> LinhaArquivo;
    QChar Separador;
    Codificacao Lida = Codificacao::Utf8;
};

// The bytes as text: UTF-8 (a leading byte-order mark dropped) or Latin-1 as spreadsheet
// programs write it on Windows (0x80-0x9F are the Windows-1252 letters and signs).
// Automatic: UTF-8 when the bytes are valid UTF-8, else Latin-1; `lida` says which.
QString DecodificarTexto(const QByteArray &bytes, Codificacao codificacao,
                         Codificacao *lida = nullptr);

// ";" or ",", whichever splits the first line into more cells outside quotes (";" on a tie).
QChar DetectarSeparador(const QString &texto);

// CSV as spreadsheet programs write it: cells in double quotes may hold the separator, line
// breaks and doubled quotes; CR LF, LF or CR end a line; blank lines are skipped. A null
// separator is detected. Short lines are padded with empty cells; longer ones add titles.
Planilha LerCsv(const QByteArray &bytes, QChar separador = QChar(),
                Codificacao codificacao = Codificacao::Automatica, bool comTitulos = true);

// True when the file starts as a ZIP container does, as an XLSX workbook is stored.
bool EhXlsx(const QByteArray &inicio);

// The first sheet of an XLSX workbook (Excel, LibreOffice), in the shape LerCsv gives: each
// row with a value is a line (LinhaArquivo is the sheet's row number), texts as typed, numbers
// as stored ("12.5", whole numbers with all their digits). On a file that is not a readable
// workbook the answer is empty and `erro` says why.
Planilha LerXlsx(const QString &caminho, bool comTitulos = true, QString *erro = nullptr);

} // namespace importacao
