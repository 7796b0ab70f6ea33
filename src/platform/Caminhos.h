#pragma once

#include <QString>

namespace platform {

// Every file the program keeps on disk. On Windows they live under C:\Mirtelo; elsewhere under
// $HOME/Mirtelo, or under MIRTELO_DIR when it is set (tests and side-by-side installations).
enum class Arquivo {
    BancoDados,       // Estoque/ESTFBMIRT26.FDB
    SetupRede,        // Estoque/SetupRede.ini
    TempLogo,         // Estoque/templogo.ini
    SenhaServidor,    // Estoque/SenhaServidor.ini: SYSDBA password of the network server
    PastaEstoque,     // Estoque
    PastaImagens,     // Estoque/imagens
    PastaEtiquetas,   // fqiro
    Etiqueta1,        // fqiro/etiqueta1.ini
    Etiqueta2,        // fqiro/etiqueta2.ini
    ValorEtiqueta,    // Estoque/ValorEtiqueta.ini: "custo" or "venda", the value labels print
    ListaProdutos,    // listProduto.csv
    ListaFornecedores // listFornecedor.csv
};

QString raiz();
QString caminho(Arquivo arquivo);

// Maps a path written the Windows way ("c:\mirtelo\Estoque\templogo.ini") onto the resolved
// root, keeping this program's one spelling of each known folder and file name.
QString resolverCaminhoWindows(const QString &caminhoWindows);

} // namespace platform
