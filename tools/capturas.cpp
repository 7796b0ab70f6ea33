// Renders the program's screens into PNG files, on a demo database in a temporary installation
// folder, with scripted dialogs so nothing waits for a user:
//     QT_QPA_PLATFORM=offscreen build/tools/capturas <folder>
#include "access/DadosUsuarios.h"
#include "access/FormAcessos.h"
#include "access/FormBackup.h"
#include "access/FormCFG.h"
#include "access/FormLimpa.h"
#include "access/FormManSen.h"
#include "access/FormProtecao.h"
#include "app/Aguarde.h"
#include "app/Calendario.h"
#include "app/FormConfCor.h"
#include "app/FormErro.h"
#include "app/FormMensagem.h"
#include "app/FormPrimeiroUso.h"
#include "app/FormSetupRede.h"
#include "app/Tema.h"
#include "data/Esquema.h"
#include "data/Logon.h"
#include "data/LogonCompras.h"
#include "data/Senhas.h"
#include "data/Sessao.h"
#include "export/FormExpExcel.h"
#include "export/FormVisao.h"
#include "labels/FormAjustaEtiqueta.h"
#include "labels/FormEtiqForm.h"
#include "labels/FormEtiqsimples.h"
#include "labels/FormEtiqueta.h"
#include "labels/FormEtiqueta2.h"
#include "platform/Caminhos.h"
#include "platform/Dialogos.h"
#include "platform/Localizador.h"
#include "purchasing/FormCompras.h"
#include "purchasing/FormItensCompra.h"
#include "purchasing/FormResumo.h"
#include "purchasing/FormVerPedComp.h"
#include "registries/FormCCustos.h"
#include "registries/FormCliente.h"
#include "registries/FormEmpresa.h"
#include "registries/FormForne.h"
#include "registries/FormLcPro.h"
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
#include "reports/engine/JanelaVisualizacao.h"
#include "shell/Form1.h"
#include "stock/FormAltLan.h"
#include "stock/FormEstIni.h"
#include "stock/FormInve.h"
#include "stock/FormKit.h"
#include "stock/FormKitItens.h"
#include "stock/FormMovEst2.h"
#include "stock/FormNFEntrada.h"
#include "stock/FormNFSaida.h"
#include "stock/RegrasEstoque.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

static QString pastaSaida;

// Writes one PNG named after the screen into the output folder and prints its path on standard
// output, one line per picture, so the caller can list what was produced.
static void salvarImagem(const QImage &imagem, const QString &nome)
{
    const QString arquivo = pastaSaida + QLatin1Char('/') + nome + QStringLiteral(".png");
    imagem.save(arquivo);
    std::printf("%s\n", qPrintable(arquivo));
}

// Shows the widget, lets pending events run so it is laid out and painted, grabs it and hides it
// again; a widget grabbed before processEvents could come out unpainted or at the wrong size.
static void salvar(QWidget &w, const QString &nome)
{
    w.show();
    QApplication::processEvents();
    salvarImagem(w.grab().toImage(), nome);
    w.hide();
}

// A central picture for the demo: the program's name on a soft gradient.
static QString imagemDemo(const QString &pasta)
{
    // A 900 by 500 picture with a diagonal gradient from one corner to the other; the file is
    // written as logo.png in the given folder and its full path is returned.
    QImage img(900, 500, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 900, 500);
    g.setColorAt(0, QColor(0, 105, 148));
    g.setColorAt(1, QColor(204, 225, 234));
    p.fillRect(img.rect(), g);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(64);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("Controle de Estoque"));
    p.end();
    const QString arquivo = pasta + QStringLiteral("/logo.png");
    img.save(arquivo);
    return arquivo;
}

int main(int argc, char **argv)
{
    // Output goes to the folder given as the first argument, or to "capturas" under the current
    // directory when none is given; mkpath creates every missing level.
    QApplication aplicacao(argc, argv);
    pastaSaida = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("capturas");
    QDir().mkpath(pastaSaida);
    // The temporary folder is removed when main returns, taking the demo database with it; the
    // environment variable is set before any path or form is built, so every step below works
    // inside that folder.
    QTemporaryDir instalacao;
    qputenv("MIRTELO_DIR", instalacao.path().toUtf8());
    // Every integer passed to the injected lookup yields the same fixed text.
    platform::Localizador::injetar([](int) { return QStringLiteral("nil"); });
    // Dialogs opened by the screens below go through this object: aoExibirTela, when set, is
    // called with each dialog and its return value stands for the dialog's result, and registros
    // collects what was shown until it is cleared.
    platform::DialogosRoteirizados dialogos;

    {
        // Each screen lives in its own block, so it is destroyed before the next one is built and
        // no two forms share the database at the same time.
        app::TFormPrimeiroUso f;
        f.EditEmpresa->setText(QStringLiteral("Padaria Pão Quente"));
        f.EditCidade->setText(QStringLiteral("Salvador"));
        f.EditUF->setText(QStringLiteral("BA"));
        salvar(f, QStringLiteral("primeiro-uso"));
    }
    {
        app::TFormErro f(QStringLiteral("192.168.0.5"));
        salvar(f, QStringLiteral("erro-conexao"));
    }
    {
        // The same form is captured twice: first in its initial mode, then after
        // definirModo(false) with an address typed in.
        app::TFormSetupRede f;
        salvar(f, QStringLiteral("setup-rede-servidor"));
        f.definirModo(false);
        f.editEndereco()->setText(QStringLiteral("192.168.1.10"));
        salvar(f, QStringLiteral("setup-rede-terminal"));
    }

    // The screens captured so far need no database; from here on a new database with this company
    // and the GERENTE user is created, and the connection below is opened on it.
    data::CriarBancoInicial(platform::caminho(platform::Arquivo::BancoDados),
                            {QStringLiteral("Padaria Pão Quente"),
                             QStringLiteral("Rua das Flores, 10"), QStringLiteral("Salvador"),
                             QStringLiteral("BA"), QStringLiteral("12.345.678/0001-90"),
                             QStringLiteral("GERENTE"), QStringLiteral("123")});
    // The file at TempLogo holds the path of the demo picture, written as UTF-8 text; the login
    // screen block further down renames this file away to capture the login without a picture.
    QFile logo(platform::caminho(platform::Arquivo::TempLogo));
    if (logo.open(QIODevice::WriteOnly))
        logo.write(imagemDemo(instalacao.path()).toUtf8());
    logo.close();
    data::TLogon logon;
    logon.ConectarEm(platform::caminho(platform::Arquivo::BancoDados));
    // The theme is loaded from the open connection, so it has to come after ConectarEm; the
    // session user is set so the screens that follow run as GERENTE.
    app::CarregarTema(logon);
    data::Sessao().UsuarioLogado = QStringLiteral("GERENTE");

    {
        acesso::TFormProtecao f(&logon);
        f.EditNome->setText(QStringLiteral("GERENTE"));
        salvar(f, QStringLiteral("login"));
    }
    {
        acesso::TFormAcessos f(&logon);
        f.EditNome->setText(QStringLiteral("SUPERVISOR"));
        f.EditSenha->setText(QStringLiteral("X"));
        // Autorizar runs before the capture, so the picture shows the screen after SUPERVISOR with
        // password X has been tried.
        f.Autorizar();
        salvar(f, QStringLiteral("autorizacao-recusada"));
    }
    const struct
    {
        const char *arquivo, *titulo, *texto, *tipo;
    } mensagens[] = {
        {"mensagem-informacao", "Aviso", "Nenhum produto encontrado para o filtro informado.", "1"},
        {"mensagem-alerta", "Atenção", "Acesso não autorizado", "1"},
        {"mensagem-confirmacao", "Excluir", "Deseja excluir o produto 000012 - CAFÉ TORRADO 500G?",
         "2"},
        {"mensagem-sucesso", "Cadastro concluído", "O produto foi gravado com sucesso.", "1"},
    };
    // One message box per row; the fourth field is passed as the box's type text and the first
    // field names the PNG.
    for (const auto &m : mensagens) {
        app::TFormMensagem f(QString::fromUtf8(m.titulo), QString::fromUtf8(m.texto),
                             QString::fromLatin1(m.tipo));
        salvar(f, QString::fromLatin1(m.arquivo));
    }
    {
        // Captured with the stored colours, then again after palette 4 and the third highlight
        // entry are chosen.
        app::TFormConfCor f(&logon);
        salvar(f, QStringLiteral("aparencia"));
        f.escolherPaleta(4);
        f.listaDestaque()->setCurrentIndex(2);
        salvar(f, QStringLiteral("aparencia-laranja"));
    }
    {
        app::TFormCalender f;
        salvar(f, QStringLiteral("calendario"));
    }
    {
        // Before any picture is chosen the login shows its fields only.
        QFile::rename(platform::caminho(platform::Arquivo::TempLogo),
                      platform::caminho(platform::Arquivo::TempLogo) + QStringLiteral(".x"));
        // Built while the TempLogo file is renamed away; the rename back right after restores it
        // for every later screen.
        acesso::TFormProtecao f(&logon);
        salvar(f, QStringLiteral("login-sem-imagem"));
        QFile::rename(platform::caminho(platform::Arquivo::TempLogo) + QStringLiteral(".x"),
                      platform::caminho(platform::Arquivo::TempLogo));
    }
    {
        acesso::TFormBackup f;
        f.EditNome->setText(QStringLiteral("GERENTE"));
        // The progress box is filled by hand so the backup screen is captured as if a copy had
        // run, without running one.
        f.Andamento->setPlainText(QStringLiteral(
            "Gravando a cópia em /home/loja/Documentos/ESTFBMIRT26-20260305-101500.fbk\n"
            "gbak:readied database for backup\ngbak:writing tables\ngbak:writing table PRODUTOS\n"
            "gbak:    1234 records written\nConcluído."));
        salvar(f, QStringLiteral("backup"));
    }
    {
        // The wait panel is painted straight into an image of its own size instead of being shown
        // as a window.
        QImage img(app::LarguraAguarde, app::AlturaAguarde, QImage::Format_RGB32);
        QPainter p(&img);
        app::PintarAguarde(p, 4, QStringLiteral("Gerando o pedido de compras..."));
        p.end();
        salvarImagem(img, QStringLiteral("aguarde"));
    }
    // Demo registry data.
    const char *grupos[] = {"BEBIDAS", "LATICINIOS", "PADARIA", "LIMPEZA", "HORTIFRUTI"};
    // Five groups with id and code both taken from the same parameter, 1 to 5; the products below
    // refer to them by these numbers.
    for (int i = 0; i < 5; ++i)
        logon.Executar(
            QStringLiteral(
                "insert into tipos (id, codigo, nome, quant, valor) values (:I, :I, :N, 0, 0)"),
            {{QStringLiteral("I"), i + 1}, {QStringLiteral("N"), QString::fromLatin1(grupos[i])}});
    const char *centros[] = {"COZINHA", "SALAO", "ADMINISTRACAO"};
    // Three cost centres with ids and codes 1 to 3; the exits inserted near the end use these
    // numbers, plus one that is not among them.
    for (int i = 0; i < 3; ++i)
        logon.Executar(
            QStringLiteral("insert into genero (id, codigo, genero) values (:I, :I, :N)"),
            {{QStringLiteral("I"), i + 1}, {QStringLiteral("N"), QString::fromLatin1(centros[i])}});
    // Supplier 1, which every product below and the purchase order refer to.
    logon.Executar(QStringLiteral(
        "insert into fornecedor (id, codigo, nome) values (1, 1, 'MOINHO BOA VISTA LTDA')"));
    const struct
    {
        const char *codigo, *nome, *unidade;
        int grupo;
        double custo, valor, entrada;
    } produtos[] = {{"000001", "CAFE TORRADO 500G", "PC", 1, 10.0, 12.5, 40},
                    {"000002", "LEITE INTEGRAL 1L", "UN", 2, 3.2, 4.99, 120},
                    {"000003", "PAO FRANCES", "KG", 3, 6.0, 14.9, 25.5},
                    {"000004", "FARINHA DE TRIGO 5KG", "PC", 3, 18.4, 24.0, 12},
                    {"000005", "DETERGENTE NEUTRO 500ML", "UN", 4, 1.9, 3.49, 60},
                    {"000006", "BANANA PRATA", "KG", 5, 3.1, 5.99, 30}};
    // Each product gets its id from the produto generator, its cost as both cost and average,
    // supplier 1, minimum 5 and location A-001; the group number goes into classe as text.
    for (const auto &p : produtos) {
        logon.Executar(
            QStringLiteral(
                "insert into produtos (id, codigo, nome, unidade, classe, custo, valor, medio, "
                "fornecedor, minimo, locacao) values (gen_id(produto,1), :C, :N, :U, :G, :CU, :V, "
                ":CU, 1, 5, 'A-001')"),
            {{QStringLiteral("C"), QString::fromLatin1(p.codigo)},
             {QStringLiteral("N"), QString::fromLatin1(p.nome)},
             {QStringLiteral("U"), QString::fromLatin1(p.unidade)},
             {QStringLiteral("G"), QString::number(p.grupo)},
             {QStringLiteral("CU"), p.custo},
             {QStringLiteral("V"), p.valor}});
        // The opening stock is a stock card line dated today with only an entry, so every later
        // report and movement screen starts from these quantities.
        logon.Executar(
            QStringLiteral(
                "insert into estfic (id, codigo, data, historico, entrada, saida) values "
                "(gen_id(estfic,1), :C, current_date, 'ESTOQUE INICIAL', :E, 0)"),
            {{QStringLiteral("C"), QString::fromLatin1(p.codigo)},
             {QStringLiteral("E"), p.entrada}});
    }
    {
        registros::TFormTipos f(&logon);
        salvar(f, QStringLiteral("grupos"));
        // Novo clears the editor for a new group; the name is typed before the second capture, and
        // the code is set only afterwards, before Salvar.
        f.Novo();
        f.EditNome->setText(QStringLiteral("CONGELADOS"));
        salvar(f, QStringLiteral("grupos-novo"));
        f.EditCodigo->setText(QStringLiteral("2"));
        f.Salvar();
        // Whatever dialogs Salvar produced are dropped so they do not remain in registros for the
        // next screens.
        dialogos.registros.clear();
    }
    {
        registros::TFormCCustos f(&logon);
        salvar(f, QStringLiteral("centros-custo"));
    }
    {
        registros::TFormProd f(&logon);
        salvar(f, QStringLiteral("produtos"));
        // The second tab of the product editor.
        f.Abas->setCurrentIndex(1);
        salvar(f, QStringLiteral("produtos-estoque"));
    }
    {
        registros::TFormLcPro f(&logon);
        salvar(f, QStringLiteral("localiza-produto"));
    }
    {
        // A second user is stored before the user screen is built, so the list shows two users.
        acesso::SalvarUsuario(logon, 0, QStringLiteral("CAIXA"), QStringLiteral("CX2025"),
                              QStringLiteral("N"), 2 | 4);
        acesso::TFormManSen f(&logon);
        salvar(f, QStringLiteral("usuarios"));
    }
    {
        registros::TFormEmpresa f(&logon);
        salvar(f, QStringLiteral("empresa"));
        // The state registration is changed after the first capture, so the second picture shows
        // the editor with an unsaved change.
        f.EditIEstadual->setText(QStringLiteral("123.456.789"));
        salvar(f, QStringLiteral("empresa-alterada"));
    }
    {
        acesso::TFormCFG f(&logon);
        salvar(f, QStringLiteral("configuracao"));
    }
    {
        acesso::TFormLimpa f(&logon);
        // The confirmation field is filled but nothing is run, so no file is cleared.
        f.Edit3->setText(QStringLiteral("S"));
        salvar(f, QStringLiteral("inicializa-arquivos"));
    }
    {
        // No client yet: the editor is read-only and says how to start one.
        registros::TFormCliente f(&logon);
        salvar(f, QStringLiteral("clientes-sem-selecao"));
    }
    // The client and the CAFEMANHA kit with two items, 0.05 of product 000001 and 0.2 of 000002,
    // are inserted only after the empty client screen has been captured.
    logon.Executar(QStringLiteral(
        "insert into clientes (id, codigo, nome, cidade, fone, email) values "
        "(1, 1, 'MARIA DAS GRACAS', 'SALVADOR', '(71) 3333-0000', 'maria@exemplo.com.br')"));
    logon.Executar(QStringLiteral(
        "insert into kitmaster (codigo, nome, valot) values ('CAFEMANHA', 'CAFE DA MANHA', 9.9)"));
    logon.Executar(QStringLiteral(
        "insert into kitprod (codigo, codprod, quant) values ('CAFEMANHA', '000001', 0.05)"));
    logon.Executar(QStringLiteral(
        "insert into kitprod (codigo, codprod, quant) values ('CAFEMANHA', '000002', 0.2)"));
    {
        registros::TFormCliente f(&logon);
        salvar(f, QStringLiteral("clientes"));
    }
    {
        registros::TFormForne f(&logon);
        salvar(f, QStringLiteral("fornecedores"));
    }
    {
        estoque::TFormMovEst2 f(&logon);
        // The form is shown and laid out before the code is typed, and SairDoProduto is called by
        // hand because no focus change happens offscreen.
        f.show();
        QApplication::processEvents();
        f.EditProduto->setText(QStringLiteral("1"));
        f.SairDoProduto();
        f.EditHistorico->setText(QStringLiteral("VENDA BALCAO"));
        f.EditQuantidade->setText(QStringLiteral("2"));
        salvar(f, QStringLiteral("movimento-produto"));
        // The same form is reused: this code, with its leading slash, is what the kit capture
        // shows.
        f.EditProduto->setText(QStringLiteral("/CAFEMANHA"));
        f.SairDoProduto();
        salvar(f, QStringLiteral("movimento-kit"));
    }
    {
        app::TFormMensagem f(QStringLiteral("Atencao"), estoque::AvisoEstoqueMinimo(5, 6, 2),
                             QStringLiteral("1"));
        salvar(f, QStringLiteral("movimento-aviso-minimo"));
    }
    {
        estoque::TFormAltLan f(&logon);
        f.EditCodigo->setText(QStringLiteral("1"));
        // The search is run with the typed code 1 before the filter screen is captured.
        f.LocalizarProduto(false);
        salvar(f, QStringLiteral("correcao-filtro"));
        estoque::TFormAltLan2 g(&logon);
        // The range runs from 2000-01-01 to now, so it covers the stock lines dated today.
        g.ConfigurarFiltro(QStringLiteral("000001"), QStringLiteral("CAFE TORRADO 500G"),
                           QDateTime(QDate(2000, 1, 1), QTime()), QDateTime::currentDateTime());
        g.Carregar();
        salvar(g, QStringLiteral("correcao-lancamentos"));
    }
    {
        // The selected code must be set in the session before the form is built; the form is
        // closed with Encerrar after its stock is set to 0, with no second capture.
        data::Sessao().CodigoSelecionado = QStringLiteral("000001");
        estoque::TFormEstIni f(&logon);
        salvar(f, QStringLiteral("estoque-inicial"));
        f.EditEstoque->setText(QStringLiteral("0"));
        f.Encerrar();
    }
    {
        relatorios::TFormLogs f(&logon);
        salvar(f, QStringLiteral("log-sistema"));
    }
    // A report screen, then the first page of the preview its Generate opens, taken while up.
    const auto capturarRelatorio = [&](relatorios::TelaRelatorioGuiada &f, const QString &nome) {
        salvar(f, nome);
        // Only the preview window is captured; it is taken out of any maximised state so the 1280
        // by 860 size applies. Every dialog, captured or not, is answered with Accepted so Gerar
        // goes on.
        dialogos.aoExibirTela = [&nome](QDialog &d) {
            if (qobject_cast<relatorio::JanelaVisualizacao *>(&d)) {
                d.setWindowState(Qt::WindowNoState);
                d.resize(1280, 860);
                salvar(d, nome + QStringLiteral("-previa"));
            }
            return QDialog::Accepted;
        };
        f.Gerar();
        dialogos.aoExibirTela = nullptr;
        dialogos.registros.clear();
    };
    {
        relatorios::TFormBalMen f(&logon);
        capturarRelatorio(f, QStringLiteral("balancete"));
    }
    {
        relatorios::TFormImpRap f(&logon);
        capturarRelatorio(f, QStringLiteral("estoque-atual"));
    }
    {
        // Label screens and the first page of each sheet's preview.
        const auto previa = [&dialogos](const QString &nome) {
            dialogos.aoExibirTela = [nome](QDialog &d) {
                if (qobject_cast<relatorio::JanelaVisualizacao *>(&d)) {
                    d.setWindowState(Qt::WindowNoState);
                    d.resize(1280, 860);
                    salvar(d, nome);
                }
                return QDialog::Accepted;
            };
        };
        etiquetas::TFormEtiqueta grandes(&logon);
        salvar(grandes, QStringLiteral("etiquetas-grandes"));
        previa(QStringLiteral("etiquetas-grandes-previa"));
        grandes.Gerar();
        etiquetas::TFormEtiqueta2 termicas(&logon);
        // Two is typed as the quantity before both the capture and Gerar.
        termicas.EditQuantidade->setText(QStringLiteral("2"));
        salvar(termicas, QStringLiteral("etiquetas-termicas"));
        previa(QStringLiteral("etiquetas-termicas-previa"));
        termicas.Gerar();
        etiquetas::TFormEtiqsimples simples(&logon);
        salvar(simples, QStringLiteral("etiquetas-simples"));
        previa(QStringLiteral("etiquetas-simples-previa"));
        simples.Gerar();
        etiquetas::TFormEtiqForm pagina(&logon);
        // Only the first and third lines of the page get a product code.
        pagina.Linhas[0]->setText(QStringLiteral("000001"));
        pagina.Linhas[2]->setText(QStringLiteral("000002"));
        salvar(pagina, QStringLiteral("etiquetas-pagina"));
        previa(QStringLiteral("etiquetas-pagina-previa"));
        pagina.Imprimir();
        etiquetas::TFormAjustaEtiqueta ajuste(etiquetas::TFormAjustaEtiqueta::Modelo::Grandes);
        salvar(ajuste, QStringLiteral("etiquetas-ajuste"));
        // The last preview callback is removed only here, after all four sheets have been
        // generated.
        dialogos.aoExibirTela = nullptr;
        dialogos.registros.clear();
    }
    {
        exportacao::TFormExpExcel f(&logon);
        // An answer S is queued before Exportar for the message the export asks; the viewer it
        // opens is captured from the callback, the export screen itself after Exportar returns.
        dialogos.respostasMensagem.push_back(QStringLiteral("S"));
        dialogos.aoExibirTela = [](QDialog &d) {
            if (auto *v = qobject_cast<exportacao::TFormVisao *>(&d))
                salvar(*v, QStringLiteral("exportar-visualizador"));
            return QDialog::Accepted;
        };
        f.Exportar(exportacao::Lista::Produtos);
        salvar(f, QStringLiteral("exportar-excel"));
        dialogos.aoExibirTela = nullptr;
        dialogos.registros.clear();
    }
    // Purchasing: an order with three items, the pending orders, the item dialog, the
    // printout's preview, the purchase summary and the two invoice screens.
    logon.Executar(
        QStringLiteral("update empresa set empresa = 'PADARIA PAO QUENTE LTDA', "
                       "endereco = 'RUA DAS PALMEIRAS, 120', cidade = 'CAMPINAS', "
                       "estado = 'SP', cnpj = '12.345.678/0001-90', iestadual = '244.556.778'"));
    // The order number returned here is used for the header, its three items and the screens that
    // open it.
    const int pedido = data::NovoPedidoCompra(logon);
    data::SalvarCabecalhoCompra(logon,
                                {pedido, 1, QDate::currentDate(), QDate::currentDate().addDays(7),
                                 QStringLiteral("28 DIAS"), QStringLiteral("ENTREGAR ATE AS 10H")});
    // The three items differ in quantity, price and the two rate fields; the item dialog below is
    // filled with the same quantity and rates as the second one.
    data::InserirItemCompra(logon, pedido, QStringLiteral("000001"), 50, 4.35, 18, 0);
    data::InserirItemCompra(logon, pedido, QStringLiteral("000002"), 30, 3.9, 12, 5);
    data::InserirItemCompra(logon, pedido, QStringLiteral("000003"), 12, 21.5, 18, 10);
    data::NovoPedidoCompra(logon);
    // A preview is captured while it is up, at a size that shows its first page.
    const auto capturarPrevia = [&](const QString &nome) {
        dialogos.aoExibirTela = [nome](QDialog &d) {
            if (qobject_cast<relatorio::JanelaVisualizacao *>(&d)) {
                d.setWindowState(Qt::WindowNoState);
                d.resize(1280, 860);
                salvar(d, nome);
            }
            return QDialog::Accepted;
        };
    };
    {
        compras::TFormCompras f(&logon);
        // The form is moved to the order created above before the capture, so the order and its
        // items are on screen.
        f.irParaPedido(pedido);
        salvar(f, QStringLiteral("compras"));
        capturarPrevia(QStringLiteral("pedido-compras-previa"));
        f.GerarRelatorio();
        dialogos.aoExibirTela = nullptr;
    }
    {
        // The item dialog is opened for the same order; SairDoProduto is called by hand to run
        // what leaving the code field would run.
        compras::TFormInsItens f(&logon, pedido);
        f.EditProduto->setText(QStringLiteral("000002"));
        f.SairDoProduto();
        f.EditQuantidade->setText(QStringLiteral("30"));
        f.EditICMS->setText(QStringLiteral("12"));
        f.EditIPI->setText(QStringLiteral("5"));
        salvar(f, QStringLiteral("compras-item"));
    }
    {
        compras::TFormVerPedComp f(&logon);
        salvar(f, QStringLiteral("pedidos-pendentes"));
    }
    {
        estoque::TFormNFEntrada f(&logon);
        f.EditNotaFiscal->setText(QStringLiteral("4512"));
        f.EditPedido->setText(QString::number(pedido));
        // The invoice is filled from the purchase order before a product line is edited; Confirmar
        // runs after the capture, so the entry it books reaches only the screens that follow.
        f.Importar();
        f.EditProduto->setText(QStringLiteral("000001"));
        f.SairDoProduto();
        f.EditQuantidade->setText(QStringLiteral("5"));
        salvar(f, QStringLiteral("nf-entrada"));
        f.Confirmar();
    }
    {
        estoque::TFormNFSaida f(&logon);
        f.EditNotaFiscal->setText(QStringLiteral("88"));
        f.EditCliente->setText(QStringLiteral("1"));
        f.SairDoCliente();
        // The second cost centre is chosen and EscolherDaLista(1) is called before the product is
        // added; the exit invoice is captured but never confirmed.
        f.ListaCentros->setCurrentIndex(1);
        f.EscolherDaLista(1);
        f.EditProduto->setText(QStringLiteral("000002"));
        f.SairDoProduto();
        f.EditQuantidade->setText(QStringLiteral("4"));
        f.Adicionar();
        salvar(f, QStringLiteral("nf-saida"));
    }
    {
        compras::TFormResumo f(&logon);
        salvar(f, QStringLiteral("resumo-compras"));
        capturarPrevia(QStringLiteral("resumo-compras-previa"));
        f.Imprimir();
        dialogos.aoExibirTela = nullptr;
        dialogos.registros.clear();
    }
    {
        estoque::TFormInve f(&logon);
        capturarRelatorio(f, QStringLiteral("inventario"));
    }
    {
        estoque::TFormContar f(&logon);
        capturarRelatorio(f, QStringLiteral("contagem"));
    }
    // The kit screens and their two reports, and the price table with its preview.
    const auto previaDe = [&](const QString &nome, const std::function<void()> &gerar) {
        dialogos.aoExibirTela = [&nome](QDialog &d) {
            if (qobject_cast<relatorio::JanelaVisualizacao *>(&d)) {
                d.setWindowState(Qt::WindowNoState);
                d.resize(1280, 860);
                salvar(d, nome + QStringLiteral("-previa"));
            }
            return QDialog::Accepted;
        };
        gerar();
        dialogos.aoExibirTela = nullptr;
        dialogos.registros.clear();
    };
    // The CAFEMANHA items were inserted without a name, so it is copied from the product with the
    // same code; the LANCHE items below are inserted with their names.
    logon.Executar(
        QStringLiteral("update kitprod set nome = (select first 1 p.nome from produtos p "
                       "where p.codigo = kitprod.codprod)"));
    logon.Executar(QStringLiteral(
        "insert into kitmaster (codigo, nome, valot) values ('LANCHE', 'LANCHE DA TARDE', 14.5)"));
    logon.Executar(QStringLiteral("insert into kitprod (codigo, codprod, nome, quant) values "
                                  "('LANCHE', '000003', 'PAO FRANCES', 0.15)"));
    logon.Executar(QStringLiteral("insert into kitprod (codigo, codprod, nome, quant) values "
                                  "('LANCHE', '000002', 'LEITE INTEGRAL 1L', 0.3)"));
    {
        estoque::TFormKit f(&logon);
        salvar(f, QStringLiteral("kits"));
        // A new kit is started, captured empty, then given code JANTAR and a name; SairDoCodigo
        // runs the check that leaving the code field would run, before Confirmar.
        f.NovoKit();
        salvar(f, QStringLiteral("kits-novo"));
        f.EditCodigoNovo->setText(QStringLiteral("JANTAR"));
        f.SairDoCodigo();
        f.EditNome->setText(QStringLiteral("JANTAR EXECUTIVO"));
        f.Confirmar();
        // The kit list window is built from the kit screen's own list and parented to it.
        estoque::TFormVerKits lista(f.kits(), &f);
        salvar(lista, QStringLiteral("kits-ver-arquivos"));
        // The form is moved to the first kit before both reports are generated.
        f.Primeiro();
        previaDe(QStringLiteral("kits-relatorio"), [&] { f.RelatorioKits(); });
        previaDe(QStringLiteral("kits-ficha-tecnica"), [&] { f.ImprimirComposicao(); });
    }
    {
        estoque::TFormKitItens f(&logon, QStringLiteral("CAFEMANHA"),
                                 QStringLiteral("CAFE DA MANHA"));
        salvar(f, QStringLiteral("kits-itens"));
        f.NovoProduto();
        // The item code is typed as 3 and the quantity with a decimal comma.
        f.EditCodProduto->setText(QStringLiteral("3"));
        f.SairDoCodigo();
        f.EditQuantidade->setText(QStringLiteral("0,1"));
        salvar(f, QStringLiteral("kits-itens-novo"));
    }
    {
        relatorios::TFormVenda f(&logon);
        salvar(f, QStringLiteral("tabela-venda"));
        // The preview is saved as tabela-venda-previa, since previaDe appends the suffix.
        previaDe(QStringLiteral("tabela-venda"), [&] { f.Imprimir(); });
    }
    {
        relatorios::TFormFicMov2 f(&logon);
        // The product is found by code 1 and the start date moved back to 2000, so the stock lines
        // dated today fall inside the range.
        f.edCodigo->setText(QStringLiteral("1"));
        f.LocalizarProduto(false);
        f.dtInicio->setDate(QDate(2000, 1, 1));
        capturarRelatorio(f, QStringLiteral("ficha-movimento"));
    }
    {
        relatorios::TFormListGeral f(&logon);
        capturarRelatorio(f, QStringLiteral("listagem-geral"));
    }
    {
        relatorios::TFormEntrada f(&logon);
        f.dtInicio->setDate(QDate(2000, 1, 1));
        capturarRelatorio(f, QStringLiteral("relatorio-entradas"));
    }
    {
        relatorios::TFormRelSai f(&logon);
        f.dtInicio->setDate(QDate(2000, 1, 1));
        capturarRelatorio(f, QStringLiteral("relatorio-saidas"));
    }
    {
        relatorios::TFormEstMin f(&logon);
        capturarRelatorio(f, QStringLiteral("estoque-minimo"));
    }
    {
        relatorios::TFormDatValid f(&logon);
        salvar(f, QStringLiteral("validade"));
        // This screen opens its preview from Imprimir, so the callback is set inline with a fixed
        // name.
        dialogos.aoExibirTela = [](QDialog &d) {
            if (qobject_cast<relatorio::JanelaVisualizacao *>(&d)) {
                d.setWindowState(Qt::WindowNoState);
                d.resize(1280, 860);
                salvar(d, QStringLiteral("validade-previa"));
            }
            return QDialog::Accepted;
        };
        // The date is typed in its two-digit-year form before Imprimir.
        f.campoData()->setText(QStringLiteral("31/12/40"));
        f.Imprimir();
        dialogos.aoExibirTela = nullptr;
        dialogos.registros.clear();
    }
    // The simple listing screens, each with the first page of its preview.
    const auto capturarSimples = [&](relatorios::TelaRelatorioSimples &f, const QString &nome) {
        salvar(f, nome);
        dialogos.aoExibirTela = [&nome](QDialog &d) {
            if (qobject_cast<relatorio::JanelaVisualizacao *>(&d)) {
                d.setWindowState(Qt::WindowNoState);
                d.resize(1280, 860);
                salvar(d, nome + QStringLiteral("-previa"));
            }
            return QDialog::Accepted;
        };
        f.Imprimir();
        dialogos.aoExibirTela = nullptr;
        dialogos.registros.clear();
    };
    {
        relatorios::TFormRelCli f(&logon);
        capturarSimples(f, QStringLiteral("listagem-clientes"));
    }
    {
        relatorios::TFormRelFor f(&logon);
        capturarSimples(f, QStringLiteral("listagem-fornecedores"));
    }
    // Exits to cost centres and to the client for the balances by centre and by client.
    const struct
    {
        const char *codigo;
        double saida;
        int centro;
        const char *historico;
    } saidas[] = {{"000001", 2, 1, "REQUISICAO COZINHA"},
                  {"000002", 12, 2, "VENDA BALCAO"},
                  {"000001", 1.5, 2, "VENDA BALCAO"},
                  {"000002", 6, 9, "CENTRO EXCLUIDO"}};
    // Each exit is a stock card line for client 1 with only a quantity out; the last one goes to
    // centre 9, which is none of the three centres inserted above.
    for (const auto &saida : saidas)
        logon.Executar(
            QStringLiteral("insert into estfic (id, codigo, data, historico, entrada, saida, "
                           "ccusto, cliente) values (gen_id(estfic,1), :C, current_date, :H, 0, "
                           ":S, :G, 1)"),
            {{QStringLiteral("C"), QString::fromLatin1(saida.codigo)},
             {QStringLiteral("H"), QString::fromLatin1(saida.historico)},
             {QStringLiteral("S"), saida.saida},
             {QStringLiteral("G"), saida.centro}});
    {
        relatorios::TFormEstFor f(&logon);
        f.dtInicio->setDate(QDate(2000, 1, 1));
        capturarRelatorio(f, QStringLiteral("balancete-fornecedor"));
    }
    {
        relatorios::TFormBalCen f(&logon);
        capturarRelatorio(f, QStringLiteral("saidas-centro-custo"));
    }
    {
        relatorios::TFormBalCli f(&logon);
        // The button with id 1 of the value choice is clicked before the report is generated.
        f.rgValor->button(1)->click();
        capturarRelatorio(f, QStringLiteral("movimento-cliente"));
    }
    // The shared connection is closed before the main window is built; the login callback only
    // fills the session with the user and company name.
    logon.Desconectar();
    {
        shell::TForm1 principal;
        principal.definirLogin([](shell::TForm1 &) {
            data::Sessao().UsuarioLogado = QStringLiteral("GERENTE");
            data::Sessao().DadosEmpresa.Nome = QStringLiteral("Padaria Pão Quente");
        });
        // The main window is captured only if Criar succeeds; otherwise nothing is saved for it.
        if (principal.Criar()) {
            principal.resize(1366, 768);
            salvar(principal, QStringLiteral("principal"));
            principal.close();
        }
    }
    // The exit code is 0 whether or not every picture was written; the list printed on standard
    // output shows which ones were.
    return 0;
}
