#pragma once

#include "labels/LinhasEtiqueta.h"

#include <QString>

#include <array>
#include <vector>

namespace etiquetas {

// The integers of a label layout file, one per line. A missing file gives the built-in values,
// a missing or unreadable line the fall-back value of that line.
std::vector<int> LerAjustes(const QString &arquivo, const std::vector<int> &padrao,
                            const std::vector<int> &seIlegivel);

// Writes the values one per line; the previous file stays as it was when writing fails.
// Answers an empty text or the reason it failed.
QString GravarAjustes(const QString &arquivo, const std::vector<int> &valores);

// Layout of the barcode and page labels (fqiro/etiqueta1.ini), in the report design's pixels.
struct AjustesEtiqueta1
{
    int alturaBanda = 71;
    std::array<int, 4> esquerda{8, 184, 360, 536};
    int topo = 7;
    int tamanhoCodigo = 16; // kept in the file, not used by the reports
    int tamanhoFonte = 7;

    static AjustesEtiqueta1 Ler(const QString &arquivo);
    std::vector<int> valores() const;
    // What "Restaurar Padrão" of the adjustment screen writes.
    static std::vector<int> ValoresRestaurar();
};

// Layout of the simple labels (fqiro/etiqueta2.ini).
struct AjustesEtiqueta2
{
    int alturaBanda = 80;
    std::array<int, 5> esquerda{1, 150, 300, 450, 600};
    int topo = 12;

    static AjustesEtiqueta2 Ler(const QString &arquivo);
};

// The value this workstation's labels print, kept in its settings file (a missing or unknown
// file: the cost). Writing answers an empty text or the reason it failed.
ValorImpresso LerValorImpresso(const QString &arquivo);
QString GravarValorImpresso(const QString &arquivo, ValorImpresso valor);

// The report design's pixels (96 to the inch) in millimetres.
double MmDePixels(double pixels);

} // namespace etiquetas
