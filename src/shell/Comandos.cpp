/*
 * Ties the main window's ribbon to the program's screens. A fixed table describes each ribbon
 * button: tab, group, caption, the name of the screen it opens, the access gate and number that
 * guard it, an optional text, and an icon glyph. AbridorDe turns that screen name into a function
 * that acts on the main form. Most screens are built on the stack from what `f.Logon()` returns,
 * with the main form as parent, and shown modally. A few commands act on the main form itself
 * instead: closing it, switching user, refreshing alerts or changing its image. Screens that need
 * each other get their callbacks wired here, so product, stock and invoice screens meet without
 * including each other.
 */
#include "shell/Comandos.h"

#include "access/FormCFG.h"
#include "access/FormLimpa.h"
#include "access/FormManSen.h"
#include "app/Calendario.h"
#include "app/FormConfCor.h"
#include "app/FormSetupRede.h"
#include "app/ImagemCentral.h"
#include "app/Utilidades.h"
#include "data/Sessao.h"
#include "export/FormExpExcel.h"
#include "importacao/FormImportarProdutos.h"
#include "labels/FormEtiqsimples.h"
#include "labels/FormEtiqueta.h"
#include "labels/FormEtiqueta2.h"
#include "painel/FormPainel.h"
#include "platform/Dialogos.h"
#include "platform/Programas.h"
#include "purchasing/FormCompras.h"
#include "purchasing/FormResumo.h"
#include "purchasing/FormSugestao.h"
#include "registries/FormCCustos.h"
#include "registries/FormCliente.h"
#include "registries/FormEmpresa.h"
#include "registries/FormForne.h"
#include "registries/FormProd.h"
#include "registries/FormTipos.h"
#include "reports/FormBalCen.h"
#include "reports/FormBalMen.h"
#include "reports/FormEntSaiRel.h"
#include "reports/FormEstFor.h"
#include "reports/FormEstMin.h"
#include "reports/FormFicMov2.h"
#include "reports/FormImpRap.h"
#include "reports/FormListGeral.h"
#include "reports/FormListaCadastro.h"
#include "reports/FormLogs.h"
#include "reports/FormVenda.h"
#include "shell/Form1.h"
#include "stock/FormAltLan.h"
#include "stock/FormContagem.h"
#include "stock/FormEstIni.h"
#include "stock/FormImpNFe.h"
#include "stock/FormInve.h"
#include "stock/FormKit.h"
#include "stock/FormMovEst2.h"
#include "stock/FormNFEntrada.h"
#include "stock/FormNFSaida.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>

#include <map>

namespace shell {

using acesso::Portao;

// Builds the table once, on the first call, as a function-local static, and hands back the same
// vector on every call. The reference stays valid for the rest of the program.
const std::vector<ComandoRibbon> &TabelaComandos()
{
    // Every entry of a tab names the tab through one of these, so the tab's spelling is the same
    // across all its entries.
    static const QString principal = QStringLiteral("Principal");
    static const QString relEstoque = QStringLiteral("Rel Estoque");
    static const QString relatorios = QStringLiteral("Relatórios ");
    static const QString cadastros = QStringLiteral("Cadastros");
    static const QString configuracao = QStringLiteral("Configuração");
    static const QString sair = QStringLiteral("Sair");
    // Each row reads, in order: tab, group, caption, screen name, gate, gate number, optional text
    // and glyph. The screen name is the key AbridorDe looks up, and every name used here has an
    // opener in its map. A screen may appear more than once, under the same bit: TFormProd under
    // Principal and Cadastros, TFormImpRap, TFormFicMov2, and a Sair row closing each tab. Only
    // the TFormCFG row fills the optional text; the Autorizador row carries 1 as its number. The
    // Relatórios tab's exit row has an empty group, where the other tabs use `sair`.
    static const std::vector<ComandoRibbon> tabela = {
        {principal,
         QStringLiteral("Vendas"),
         QStringLiteral("Cadastro Produtos"),
         QStringLiteral("TFormProd"),
         Portao::Bit,
         1,
         {},
         QStringLiteral("▦")},
        {principal,
         QStringLiteral("Vendas"),
         QStringLiteral("Movimenta Estoque (Ent/Sai)"),
         QStringLiteral("TFormMovEst2"),
         Portao::Bit,
         2,
         {},
         QStringLiteral("⇄")},
        // The supplier's XML files, next to the incoming invoice they book, behind its bit.
        {principal,
         QStringLiteral("Vendas"),
         QStringLiteral("Importar NF-e"),
         QStringLiteral("TFormImpNFe"),
         Portao::Bit,
         2,
         {},
         QStringLiteral("⇩")},
        // A shop's spreadsheet of products, behind the product registry's bit.
        {principal,
         QStringLiteral("Vendas"),
         QStringLiteral("Importar Produtos"),
         QStringLiteral("TFormImportarProdutos"),
         Portao::Bit,
         1,
         {},
         QStringLiteral("⇓")},
        {principal,
         QStringLiteral("Vendas"),
         QStringLiteral("Altera Lançamento"),
         QStringLiteral("TFormAltLan"),
         Portao::Bit,
         2,
         {},
         QStringLiteral("✎")},
        {principal,
         QStringLiteral("Vendas"),
         QStringLiteral("Composição de Produto"),
         QStringLiteral("TFormKit"),
         Portao::Bit,
         32,
         {},
         QStringLiteral("⚗")},
        {principal,
         QStringLiteral("Vendas"),
         QStringLiteral("Controle de Compras"),
         QStringLiteral("TFormCompras"),
         Portao::Bit,
         64,
         {},
         QStringLiteral("⊞")},
        {principal,
         QStringLiteral("Vendas"),
         QStringLiteral("Relatório do Estoque"),
         QStringLiteral("TFormImpRap"),
         Portao::Bit,
         4,
         {},
         QStringLiteral("▤")},
        {principal,
         QStringLiteral("Vendas"),
         QStringLiteral("Resumo Compras"),
         QStringLiteral("TFormResumo"),
         Portao::Bit,
         4,
         {},
         QStringLiteral("∑")},
        // What to buy makes purchase orders: behind the orders' bit.
        {principal,
         QStringLiteral("Vendas"),
         QStringLiteral("Sugestão de Compra"),
         QStringLiteral("TFormSugestao"),
         Portao::Bit,
         64,
         {},
         QStringLiteral("⇪")},
        {principal,
         QStringLiteral("Vendas"),
         QStringLiteral("Ficha do Produto"),
         QStringLiteral("TFormFicMov2"),
         Portao::Bit,
         8,
         {},
         QStringLiteral("☰")},
        // The alerts panel on demand; the caption carries its count.
        {principal,
         QStringLiteral("Vendas"),
         QStringLiteral("Alertas"),
         QStringLiteral("Alertas"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("⚠")},
        {principal,
         sair,
         QStringLiteral("Sair do Sistema"),
         QStringLiteral("Sair"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("⇥")},
        // Ctrl+L anywhere does the same.
        {principal,
         sair,
         QStringLiteral("Trocar usuário"),
         QStringLiteral("TrocarUsuario"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("⇋")},

        {relEstoque,
         QStringLiteral("Relatorios"),
         QStringLiteral("Posição do Estoque Atual"),
         QStringLiteral("TFormImpRap"),
         Portao::Bit,
         4,
         {},
         QStringLiteral("▤")},
        // The stock at a glance, behind the stock reports' bit.
        {relEstoque,
         QStringLiteral("Relatorios"),
         QStringLiteral("Painel"),
         QStringLiteral("TFormPainel"),
         Portao::Bit,
         4,
         {},
         QStringLiteral("◔")},
        {relEstoque,
         QStringLiteral("Relatorios"),
         QStringLiteral("Balancete mensal p/mês"),
         QStringLiteral("TFormBalMen"),
         Portao::Bit,
         4,
         {},
         QStringLiteral("⚖")},
        {relEstoque,
         QStringLiteral("Relatorios"),
         QStringLiteral("Estoque  por Fornecedor"),
         QStringLiteral("TFormEstFor"),
         Portao::Bit,
         4,
         {},
         QStringLiteral("⚑")},
        {relEstoque,
         QStringLiteral("Relatorios"),
         QStringLiteral(" Saida  Centro de Custo"),
         QStringLiteral("TFormBalCen"),
         Portao::Bit,
         4,
         {},
         QStringLiteral("◎")},
        {relEstoque,
         QStringLiteral("Relatorios"),
         QStringLiteral("Saida por Cliente"),
         QStringLiteral("TFormBalCli"),
         Portao::Bit,
         4,
         {},
         QStringLiteral("☺")},
        {relEstoque,
         QStringLiteral("Relatorios"),
         QStringLiteral("Ficha de Movimento"),
         QStringLiteral("TFormFicMov2"),
         Portao::Bit,
         8,
         {},
         QStringLiteral("☰")},
        {relEstoque,
         QStringLiteral("Relatorios"),
         QStringLiteral("Listagem dos Produtos"),
         QStringLiteral("TFormListGeral"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("≡")},
        {relEstoque,
         QStringLiteral("Relatorios"),
         QStringLiteral("Relatorio de Entrada"),
         QStringLiteral("TFormEntrada"),
         Portao::Bit,
         2,
         {},
         QStringLiteral("↘")},
        {relEstoque,
         QStringLiteral("Relatorios"),
         QStringLiteral("Relatorio de Saida"),
         QStringLiteral("TFormRelSai"),
         Portao::Bit,
         2,
         {},
         QStringLiteral("↗")},
        {relEstoque,
         QStringLiteral("Relatorios"),
         QStringLiteral("Estoque Minimo"),
         QStringLiteral("TFormEstMin"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("⚠")},
        {relEstoque,
         QStringLiteral("Relatorios"),
         QStringLiteral("Inventário"),
         QStringLiteral("TFormInve"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("✓")},
        {relEstoque,
         QStringLiteral("Relatorios"),
         QStringLiteral("Contar Estoque"),
         QStringLiteral("TFormContar"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("#")},
        // The count posts ledger rows: behind the bit of every other stock writer.
        {relEstoque,
         QStringLiteral("Relatorios"),
         QStringLiteral("Contagem de estoque"),
         QStringLiteral("TFormContagem"),
         Portao::Bit,
         2,
         {},
         QStringLiteral("✔")},
        {relEstoque,
         sair,
         QStringLiteral("Sair do Sistema"),
         QStringLiteral("Sair"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("⇥")},

        {relatorios,
         QStringLiteral("Relatórios"),
         QStringLiteral("Etiqueta Argoxs"),
         QStringLiteral("TFormEtiqueta2"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("⌸")},
        {relatorios,
         QStringLiteral("Relatórios"),
         QStringLiteral("Etiquetas Cod Barra (Grandes)"),
         QStringLiteral("TFormEtiqueta"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("║")},
        {relatorios,
         QStringLiteral("Relatórios"),
         QStringLiteral("&Z-Etiquetas Cod Barra (Pequenas)"),
         QStringLiteral("TFormEtiqsimples"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("▮")},
        {relatorios,
         QStringLiteral("Relatórios"),
         QStringLiteral("Listagem de Fornecedor"),
         QStringLiteral("TFormRelFor"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("⚑")},
        {relatorios,
         QStringLiteral("Relatórios"),
         QStringLiteral("Listagem de Clientes"),
         QStringLiteral("TFormRelCli"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("☺")},
        {relatorios,
         QStringLiteral("Relatórios"),
         QStringLiteral("Tabela de Venda"),
         QStringLiteral("TFormVenda"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("$")},
        {relatorios,
         QStringLiteral("Relatórios"),
         QStringLiteral("Relatório validade produtos"),
         QStringLiteral("TFormDatValid"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("◷")},
        {relatorios,
         QString(),
         QStringLiteral("Sair Sistema"),
         QStringLiteral("Sair"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("⇥")},

        {cadastros,
         QStringLiteral("Cadastros"),
         QStringLiteral("Cadastro da empresa"),
         QStringLiteral("TFormEmpresa"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("⌂")},
        {cadastros,
         QStringLiteral("Cadastros"),
         QStringLiteral("Cadastro produtos"),
         QStringLiteral("TFormProd"),
         Portao::Bit,
         1,
         {},
         QStringLiteral("▦")},
        {cadastros,
         QStringLiteral("Cadastros"),
         QStringLiteral("Cadastro Clientes"),
         QStringLiteral("TFormCliente"),
         Portao::Bit,
         16,
         {},
         QStringLiteral("☺")},
        {cadastros,
         QStringLiteral("Cadastros"),
         QStringLiteral("Cadastro Fornecedor"),
         QStringLiteral("TFormForne"),
         Portao::Bit,
         16,
         {},
         QStringLiteral("⚑")},
        {cadastros,
         QStringLiteral("Cadastros"),
         QStringLiteral("Centro de Custos Despesas"),
         QStringLiteral("TFormCCustos"),
         Portao::Bit,
         16,
         {},
         QStringLiteral("◎")},
        {cadastros,
         QStringLiteral("Cadastros"),
         QStringLiteral("Grupo  Categorias"),
         QStringLiteral("TFormTipos"),
         Portao::Bit,
         16,
         {},
         QStringLiteral("▣")},
        {cadastros,
         QStringLiteral("Cadastros"),
         QStringLiteral("Manutenção de Senhas"),
         QStringLiteral("TFormManSen"),
         Portao::Master,
         0,
         {},
         QStringLiteral("⚷")},
        {cadastros,
         sair,
         QStringLiteral("Sair Sistema"),
         QStringLiteral("Sair"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("⇥")},

        {configuracao,
         QStringLiteral("Configurações"),
         QStringLiteral("Configura Rede (IP Servidor)"),
         QStringLiteral("TFormSetupRede"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("⇆")},
        {configuracao,
         QStringLiteral("Configurações"),
         QStringLiteral("Aparencia do sistema"),
         QStringLiteral("TFormConfCor"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("◐")},
        {configuracao,
         QStringLiteral("Configurações"),
         QStringLiteral("Altera Imagem Central do Sistema"),
         QStringLiteral("ImagemCentral"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("▧")},
        {configuracao,
         QStringLiteral("Configurações"),
         QStringLiteral("Inicializar Arquivos"),
         QStringLiteral("TFormLimpa"),
         Portao::Autorizador,
         1,
         {},
         QStringLiteral("⟲")},
        {configuracao,
         QStringLiteral("Configurações"),
         QStringLiteral("Exporta  para Excel/CSV"),
         QStringLiteral("TFormExpExcel"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("⇪")},
        {configuracao, QStringLiteral("Configurações"), QStringLiteral("Configuraçao do Sistema"),
         QStringLiteral("TFormCFG"), Portao::Master, 0, QStringLiteral("Acesso não autorizado "),
         QStringLiteral("⚙")},
        // The log lists everyone's actions: only a master opens it.
        {configuracao,
         QStringLiteral("Configurações"),
         QStringLiteral("Log do Sistema"),
         QStringLiteral("TFormLogs"),
         Portao::Master,
         0,
         {},
         QStringLiteral("☷")},
        {configuracao,
         QStringLiteral("Configurações"),
         QStringLiteral(" Backup Restore"),
         QStringLiteral("BackupRestore"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("⛁")},
        {configuracao,
         sair,
         QStringLiteral("Sair do Sistema"),
         QStringLiteral("Sair"),
         Portao::Livre,
         0,
         {},
         QStringLiteral("⇥")},
    };
    // A reference to the static, so callers share the table and must not expect a fresh copy.
    return tabela;
}

namespace {

// Closing the main form is the whole exit command; whatever follows on close is left to the form.
void sair(TForm1 &f)
{
    f.close();
}

// Two prompts before anything runs. The first is only informative. The second returns an answer,
// and anything other than "S" leaves with nothing started.
void backupRestore(TForm1 &f)
{
    app::MostrarMensagem(
        QStringLiteral("Backup do Sistema"),
        QStringLiteral("Utilize o Aplicativo instalado\r\njunto com o programa\r\npara "
                       "fazer o Backup e restauração\r\nda base de dados"),
        QStringLiteral("1"));
    if (app::MostrarMensagem(QStringLiteral("Backup do Sistema"),
                             QStringLiteral("Abrir o aplicativo de backup agora?\r\nO sistema será "
                                            "fechado: o banco de dados não pode estar em uso."),
                             QStringLiteral("2")) != QLatin1String("S"))
        return;
    // An empty result means no backup program was found beside the executable. That case and a
    // failed detached start both fall into the same message.
    const QString programa = platform::programaVizinho(QStringLiteral("mirtelo-backup"));
    if (programa.isEmpty() || !platform::iniciarDesanexado(programa)) {
        app::MostrarMensagem(QStringLiteral("Backup do Sistema"),
                             QStringLiteral("O aplicativo de backup (mirtelo-backup) não foi "
                                            "encontrado junto com o programa."),
                             QStringLiteral("1"));
        return;
    }
    // The main form is closed only after the backup program has started, because the message tells
    // the user the database must not be in use while it runs.
    f.close();
}

void configurarRede(TForm1 &f)
{
    // With no database server in the session, the network screen is refused with the generic
    // access message instead of opening.
    if (data::Sessao().ServidorBanco.isEmpty()) {
        app::MostrarMensagem(QStringLiteral("Atenção"), QStringLiteral("Acesso não autorizado"),
                             QStringLiteral("1"));
        return;
    }
    app::TFormSetupRede tela(&f);
    platform::Dialogos::atual().exibirModal(tela);
    // The setup screen can ask for the program to end once it is closed, and this honours that by
    // closing the main form.
    if (tela.encerrarPrograma())
        f.close();
}

void aparencia(TForm1 &f)
{
    app::TFormConfCor tela(f.Logon(), &f);
    platform::Dialogos::atual().exibirModal(tela);
    // Runs after the modal screen has closed, so colours chosen there reach the main form without
    // a restart.
    f.aplicarTema();
}

void imagemCentral(TForm1 &f)
{
    // An empty name means the dialog was cancelled, and then nothing changes.
    const QString arquivo = platform::Dialogos::atual().abrirArquivo(
        &f, QStringLiteral("Imagem central do sistema"),
        QStringLiteral("Imagens (*.jpg *.jpeg *.png *.bmp *.gif)"));
    if (arquivo.isEmpty())
        return;
    // QPixmap loads the file here. A null pixmap means the file could not be read as an image, and
    // the message then names only the file, not its folder.
    const QPixmap imagem(arquivo);
    if (imagem.isNull()) {
        app::MostrarMensagem(QStringLiteral("Atenção"),
                             QStringLiteral("Não foi possível abrir a imagem ") +
                                 QFileInfo(arquivo).fileName(),
                             QStringLiteral("1"));
        return;
    }
    // The image is shown first, and the path is handed to GravarImagemCentral only after it
    // loaded. So an unreadable file is never recorded.
    f.definirImagemCentral(imagem);
    app::GravarImagemCentral(arquivo);
}

// A screen that takes the data module, shown modally and destroyed when it closes.
template <typename Tela> void abrir(TForm1 &f)
{
    // Any screen opened through this template must have a constructor taking what `f.Logon()`
    // returns and a parent widget. The screen lives on this stack frame only until `exibirModal`
    // returns.
    Tela tela(f.Logon(), &f);
    platform::Dialogos::atual().exibirModal(tela);
}

// The product screen opens the initial stock after a save; the two live in different
// subsystems and meet here.
void cadastroProdutos(TForm1 &f)
{
    // Built exactly as in AbrirProduto, so the ribbon path and the open-by-code path carry the
    // same initial-stock hooks.
    registros::TFormProd tela(f.Logon(), &f, estoque::GanchosEstoqueInicial());
    platform::Dialogos::atual().exibirModal(tela);
}

void alertas(TForm1 &f)
{
    // The Alertas row has no screen of its own: the command only asks the main form to refresh its
    // alerts, passing true.
    f.AtualizarAlertas(true);
}

void trocarUsuario(TForm1 &f)
{
    // Same action as the Ctrl+L shortcut noted in the table; the main form does the work.
    f.TrocarUsuario();
}

// The movement screen opens the incoming and outgoing invoices.
void movimentoEstoque(TForm1 &f)
{
    // The two invoice openers go in as a braced pair, incoming first and then outgoing, in the
    // order the movement screen's constructor takes them.
    estoque::TFormMovEst2 tela(f.Logon(), &f,
                               {estoque::AbrirTelaNFEntrada, estoque::AbrirTelaNFSaida});
    platform::Dialogos::atual().exibirModal(tela);
}

} // namespace

// Opens the product screen already positioned on a code, for callers outside the ribbon.
void AbrirProduto(TForm1 &f, const QString &codigo)
{
    registros::TFormProd tela(f.Logon(), &f, estoque::GanchosEstoqueInicial());
    // The code is written into the field and SairDoCodigo is called before the modal shows.
    // Whatever that step does with the code has happened by the time the user sees the screen.
    tela.EditCodigo->setText(codigo);
    tela.SairDoCodigo();
    platform::Dialogos::atual().exibirModal(tela);
}

// The map is built once on first use. Its keys must match the table's screen names exactly, since
// lookup is case-sensitive QString ordering, and a name with no entry gets no opener.
AbrirTela AbridorDe(const QString &tela)
{
    static const std::map<QString, AbrirTela> abridores = {
        {QStringLiteral("Sair"), sair},
        {QStringLiteral("Alertas"), alertas},
        {QStringLiteral("TrocarUsuario"), trocarUsuario},
        {QStringLiteral("BackupRestore"), backupRestore},
        {QStringLiteral("TFormSetupRede"), configurarRede},
        {QStringLiteral("TFormConfCor"), aparencia},
        {QStringLiteral("ImagemCentral"), imagemCentral},
        {QStringLiteral("TFormTipos"), abrir<registros::TFormTipos>},
        {QStringLiteral("TFormCCustos"), abrir<registros::TFormCCustos>},
        {QStringLiteral("TFormProd"), cadastroProdutos},
        {QStringLiteral("TFormCliente"), abrir<registros::TFormCliente>},
        {QStringLiteral("TFormEmpresa"), abrir<registros::TFormEmpresa>},
        {QStringLiteral("TFormManSen"), abrir<acesso::TFormManSen>},
        {QStringLiteral("TFormCFG"), abrir<acesso::TFormCFG>},
        {QStringLiteral("TFormLimpa"), abrir<acesso::TFormLimpa>},
        {QStringLiteral("TFormForne"), abrir<registros::TFormForne>},
        {QStringLiteral("TFormMovEst2"), movimentoEstoque},
        {QStringLiteral("TFormImpNFe"), abrir<estoque::TFormImpNFe>},
        {QStringLiteral("TFormImportarProdutos"), abrir<importacao::TFormImportarProdutos>},
        {QStringLiteral("TFormPainel"), abrir<painel::TFormPainel>},
        {QStringLiteral("TFormCompras"), abrir<compras::TFormCompras>},
        {QStringLiteral("TFormResumo"), abrir<compras::TFormResumo>},
        {QStringLiteral("TFormSugestao"), abrir<compras::TFormSugestao>},
        {QStringLiteral("TFormAltLan"), abrir<estoque::TFormAltLan>},
        {QStringLiteral("TFormBalMen"), abrir<relatorios::TFormBalMen>},
        {QStringLiteral("TFormEstFor"), abrir<relatorios::TFormEstFor>},
        {QStringLiteral("TFormBalCen"), abrir<relatorios::TFormBalCen>},
        {QStringLiteral("TFormBalCli"), abrir<relatorios::TFormBalCli>},
        {QStringLiteral("TFormImpRap"), abrir<relatorios::TFormImpRap>},
        {QStringLiteral("TFormFicMov2"), abrir<relatorios::TFormFicMov2>},
        {QStringLiteral("TFormListGeral"), abrir<relatorios::TFormListGeral>},
        {QStringLiteral("TFormEntrada"), abrir<relatorios::TFormEntrada>},
        {QStringLiteral("TFormRelSai"), abrir<relatorios::TFormRelSai>},
        {QStringLiteral("TFormEstMin"), abrir<relatorios::TFormEstMin>},
        {QStringLiteral("TFormDatValid"), abrir<relatorios::TFormDatValid>},
        {QStringLiteral("TFormRelCli"), abrir<relatorios::TFormRelCli>},
        {QStringLiteral("TFormRelFor"), abrir<relatorios::TFormRelFor>},
        {QStringLiteral("TFormLogs"), abrir<relatorios::TFormLogs>},
        {QStringLiteral("TFormEtiqueta"), abrir<etiquetas::TFormEtiqueta>},
        {QStringLiteral("TFormEtiqueta2"), abrir<etiquetas::TFormEtiqueta2>},
        {QStringLiteral("TFormEtiqsimples"), abrir<etiquetas::TFormEtiqsimples>},
        {QStringLiteral("TFormExpExcel"), abrir<exportacao::TFormExpExcel>},
        {QStringLiteral("TFormKit"), abrir<estoque::TFormKit>},
        {QStringLiteral("TFormInve"), abrir<estoque::TFormInve>},
        {QStringLiteral("TFormContar"), abrir<estoque::TFormContar>},
        {QStringLiteral("TFormContagem"), abrir<estoque::TFormContagem>},
        {QStringLiteral("TFormVenda"), abrir<relatorios::TFormVenda>},
    };
    // An unknown name yields a default-constructed AbrirTela. A caller must test it before
    // calling, because it opens nothing.
    const auto it = abridores.find(tela);
    return it == abridores.end() ? AbrirTela() : it->second;
}

} // namespace shell
