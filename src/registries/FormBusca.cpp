/*
 * Builds the client search dialog on TelaBuscaCodigo. textosBusca fills the window texts and four
 * grid columns, and the constructor puts a Nome/Endereço choice above the body. The two overrides
 * hand the initial and filtered queries to the client data module. ComboTipo is created before
 * iniciar runs, and pesquisar reads it.
 */
#include "registries/FormBusca.h"

#include "registries/DadosClientes.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

namespace registros {

static TelaBuscaCodigo::Textos textosBusca()
{
    TelaBuscaCodigo::Textos t;
    t.Janela = QStringLiteral("Busca");
    t.Titulo = QStringLiteral("Pesquisa Cliente");
    t.Rotulo = QStringLiteral("Digite Pesquisar");
    t.Dica = QStringLiteral("Digite o nome ou somente parte dele");
    t.Colunas = ColunasBusca({"CODIGO", "NOME", "ENDERECO", "CNPJ"});
    return t;
}

TFormBusca::TFormBusca(data::TLogon *logon, QWidget *pai)
    : TelaBuscaCodigo(logon, pai, textosBusca())
{
    setObjectName(QStringLiteral("TFormBusca"));
    ComboTipo = new QComboBox(corpo());
    ComboTipo->addItems({QStringLiteral("Nome"), QStringLiteral("Endereço")});
    auto *tipo = new QHBoxLayout;
    tipo->addWidget(new QLabel(QStringLiteral("| Tipo de Busca |"), corpo()));
    tipo->addWidget(ComboTipo);
    tipo->addStretch(1);
    // Inserted at index 0 of the body's layout so the choice sits above the base's widgets. The
    // cast relies on corpo() having a box layout.
    static_cast<QBoxLayout *>(corpo()->layout())->insertLayout(0, tipo);
    iniciar();
}

data::Consulta &TFormBusca::abrirInicial()
{
    return AbrirClientesBusca(*FLogon);
}

data::Consulta &TFormBusca::pesquisar(const QString &texto)
{
    // Index 1 is "Endereço", which asks for an address search; index 0 searches by name.
    return PesquisarClientesBusca(*FLogon, texto, ComboTipo->currentIndex() == 1);
}

} // namespace registros
