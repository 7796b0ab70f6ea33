/*
 * Runs the product import screen. Carregar reads the chosen CSV or XLSX into FPlanilha, then
 * refills every field combo with the file's titles and a suggested mapping. analisar rebuilds
 * FLinhas from the sheet, the current mapping and the registered codes and groups, and mostrar
 * repaints the grid and the summary from FLinhas. FMontando is raised while the combos are
 * refilled, so their change signals do not analyse half-built mappings. Exclusions survive
 * re-analysis by file line number, and Del toggles one. Importar hands FLinhas to ImportarProdutos
 * and empties the screen when it succeeds.
 */
#include "importacao/FormImportarProdutos.h"

#include "app/Campos.h"
#include "app/Utilidades.h"
#include "data/ErroDados.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace importacao {

namespace {

// Grid column indexes, in the order of the header labels and of the texts built in mostrar. GTotal
// is the column count and must stay last.
enum ColunaGrade {
    GLinha,
    GCodigo,
    GNome,
    GGrupo,
    GUnidade,
    GCusto,
    GVenda,
    GMinimo,
    GNcm,
    GEstoque,
    GSituacao,
    GTotal
};

// Formats the number the Brazilian way with the given decimals, so 1234.5 with 2 decimals becomes
// "1.234,50". An invalid variant, meaning the field was not filled, gives an empty cell.
QString numero(const QVariant &v, int casas)
{
    return v.isValid()
               ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', casas)
               : QString();
}

} // namespace

TFormImportarProdutos::TFormImportarProdutos(data::TLogon *logon, QWidget *pai)
    : app::TelaBase(pai, QStringLiteral("Importar Produtos"),
                    QStringLiteral("Produtos de uma planilha (CSV ou XLSX), todos de uma vez")),
      FLogon(logon)
{
    setObjectName(QStringLiteral("TFormImportarProdutos"));
    setWindowTitle(QStringLiteral("Importar Produtos"));
    resize(1000, 680);
    auto *v = new QVBoxLayout(corpo());
    v->setContentsMargins(18, 14, 18, 14);

    auto *arquivo = new QGridLayout;
    arquivo->addWidget(new QLabel(QStringLiteral("Arquivo"), corpo()), 0, 0);
    EditArquivo = new QLineEdit(corpo());
    arquivo->addWidget(EditArquivo, 0, 1, 1, 4);
    BotaoProcurar = new QPushButton(QStringLiteral("Procurar..."), corpo());
    BotaoProcurar->setAutoDefault(false);
    arquivo->addWidget(BotaoProcurar, 0, 5);
    arquivo->addWidget(new QLabel(QStringLiteral("Separador"), corpo()), 1, 0);
    ComboSeparador = new QComboBox(corpo());
    ComboSeparador->addItem(QStringLiteral("Automático"), QString());
    ComboSeparador->addItem(QStringLiteral("Ponto e vírgula (;)"), QStringLiteral(";"));
    ComboSeparador->addItem(QStringLiteral("Vírgula (,)"), QStringLiteral(","));
    arquivo->addWidget(ComboSeparador, 1, 1);
    arquivo->addWidget(new QLabel(QStringLiteral("Codificação"), corpo()), 1, 2);
    ComboCodificacao = new QComboBox(corpo());
    ComboCodificacao->addItem(QStringLiteral("Automática"), int(Codificacao::Automatica));
    ComboCodificacao->addItem(QStringLiteral("UTF-8"), int(Codificacao::Utf8));
    ComboCodificacao->addItem(QStringLiteral("Latin-1 (Windows)"), int(Codificacao::Latin1));
    arquivo->addWidget(ComboCodificacao, 1, 3);
    CheckTitulos =
        new QCheckBox(QStringLiteral("Primeira linha com os títulos das colunas"), corpo());
    CheckTitulos->setChecked(true);
    arquivo->addWidget(CheckTitulos, 1, 4, 1, 2);
    CheckAtualizar = new QCheckBox(QStringLiteral("Atualizar produtos já cadastrados"), corpo());
    arquivo->addWidget(CheckAtualizar, 2, 1, 1, 2);
    arquivo->addWidget(new QLabel(QStringLiteral("Data do estoque inicial"), corpo()), 2, 3);
    EditData = new QLineEdit(corpo());
    // The mask only limits the input to digits in a dd/MM/yyyy shape. Importar still checks the
    // value with LerData.
    EditData->setInputMask(QStringLiteral("99/99/9999;_"));
    EditData->setText(platform::Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
    arquivo->addWidget(EditData, 2, 4);
    arquivo->setColumnStretch(4, 1);
    v->addLayout(arquivo);

    auto *caixa = new QGroupBox(QStringLiteral("Colunas do arquivo"), corpo());
    auto *campos = new QGridLayout(caixa);
    // Lays out one label-and-combo pair per field, five pairs to a row. Field i goes to row i/5,
    // label column (i%5)*2. Field 7 (EAN), for example, lands in row 1, with its label in column 4
    // and its combo in column 5.
    for (int i = 0; i < TotalCampos; ++i) {
        auto *combo = new QComboBox(caixa);
        combo->setMinimumWidth(150);
        CombosCampos[size_t(i)] = combo;
        campos->addWidget(new QLabel(NomeCampo(Campo(i)), caixa), i / 5, (i % 5) * 2);
        campos->addWidget(combo, i / 5, (i % 5) * 2 + 1);
        // Choosing another column only re-analyses the sheet already read. The FMontando guard
        // matters because Carregar clears and refills every combo, which would otherwise fire an
        // analysis at each step.
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            if (!FMontando)
                analisar();
        });
    }
    v->addWidget(caixa);

    Grade = new QTableWidget(0, GTotal, corpo());
    Grade->setHorizontalHeaderLabels(
        {QStringLiteral("Linha"), QStringLiteral("Código"), QStringLiteral("Nome"),
         QStringLiteral("Grupo"), QStringLiteral("Un"), QStringLiteral("Custo"),
         QStringLiteral("Venda"), QStringLiteral("Mínimo"), QStringLiteral("NCM"),
         QStringLiteral("Estoque inicial"), QStringLiteral("Situação")});
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->verticalHeader()->setVisible(false);
    Grade->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(Grade, 1);
    RotuloResumo = new QLabel(corpo());
    v->addWidget(RotuloResumo);

    definirDica(
        QStringLiteral("Enter no arquivo lê  |  Del exclui a linha  |  Ctrl+Enter importa"));
    BotaoExcluirErros = adicionarBotao(QStringLiteral("Excluir linhas com erro"));
    BotaoImportar = adicionarBotao(QStringLiteral("&Importar"), true);
    adicionarBotao(QStringLiteral("Fechar"), false, true);

    connect(BotaoProcurar, &QPushButton::clicked, this, &TFormImportarProdutos::Procurar);
    connect(BotaoExcluirErros, &QPushButton::clicked, this, &TFormImportarProdutos::ExcluirErros);
    connect(BotaoImportar, &QPushButton::clicked, this, &TFormImportarProdutos::Importar);
    // Separator, encoding and the titles box change how the bytes are read, so they re-read the
    // file instead of re-analysing. They are ignored while no file is named.
    const auto reler = [this] {
        if (!FMontando && !EditArquivo->text().trimmed().isEmpty())
            Carregar();
    };
    connect(ComboSeparador, &QComboBox::currentIndexChanged, this, reler);
    connect(ComboCodificacao, &QComboBox::currentIndexChanged, this, reler);
    connect(CheckTitulos, &QCheckBox::toggled, this, reler);
    // Allowing updates only changes whether registered codes count as errors, so re-analysis is
    // enough.
    connect(CheckAtualizar, &QCheckBox::toggled, this, [this] {
        if (!FMontando)
            analisar();
    });
    // Enter on the file name runs Carregar, and on the date runs the date check. Both lambdas hand
    // that result back to the routing helper.
    definirRotasEnter(
        {app::Avancar(EditArquivo, [this] { return Carregar(); }), app::Avancar(EditData, [this] {
             return app::ConferirData(EditData, QStringLiteral("Data"), false);
         })});
    EditArquivo->setFocus();
}

void TFormImportarProdutos::Procurar()
{
    const QString arquivo = platform::Dialogos::atual().abrirArquivo(
        this, QStringLiteral("Planilha de produtos"),
        QStringLiteral("Planilhas (*.csv *.txt *.xlsx);;Todos os arquivos (*)"));
    // A cancelled dialog gives an empty name and leaves the current file, sheet and lines as they
    // were.
    if (arquivo.isEmpty())
        return;
    EditArquivo->setText(arquivo);
    Carregar();
}

bool TFormImportarProdutos::Carregar()
{
    const QString caminho = EditArquivo->text().trimmed();
    QFile arquivo(caminho);
    // An empty path or a file that will not open shows a message and returns false, keeping the
    // previous sheet and lines.
    if (caminho.isEmpty() || !arquivo.open(QIODevice::ReadOnly)) {
        app::MostrarMensagem(
            QStringLiteral("Atenção"),
            caminho.isEmpty() ? QStringLiteral("Informe o arquivo da planilha.")
                              : QStringLiteral("Não foi possível abrir o arquivo %1.").arg(caminho),
            QStringLiteral("1"));
        return false;
    }
    const QByteArray bytes = arquivo.readAll();
    // A workbook knows its own cells and text: the separator and encoding are the CSV's.
    const bool xlsx = EhXlsx(bytes);
    ComboSeparador->setEnabled(!xlsx);
    ComboCodificacao->setEnabled(!xlsx);
    if (xlsx) {
        QString erro;
        // The workbook is read again from the path, not from the bytes already loaded. A non-empty
        // erro keeps the previous FPlanilha.
        Planilha lida = LerXlsx(caminho, CheckTitulos->isChecked(), &erro);
        if (!erro.isEmpty()) {
            app::MostrarMensagem(QStringLiteral("Atenção"), erro, QStringLiteral("1"));
            return false;
        }
        FPlanilha = std::move(lida);
    } else {
        const QString separador = ComboSeparador->currentData().toString();
        // "Automático" stores an empty string, which is passed on as a null QChar. The encoding
        // combo's data is the Codificacao value as an int.
        FPlanilha =
            LerCsv(bytes, separador.isEmpty() ? QChar() : separador.front(),
                   Codificacao(ComboCodificacao->currentData().toInt()), CheckTitulos->isChecked());
    }
    // A new file (or the same one read differently) starts from the mapping its titles suggest.
    const Mapeamento sugerido = SugerirMapeamento(FPlanilha.Titulos);
    FMontando = true;
    for (size_t i = 0; i < TotalCampos; ++i) {
        QComboBox *combo = CombosCampos[i];
        combo->clear();
        combo->addItem(QStringLiteral("(não importar)"), -1);
        for (qsizetype c = 0; c < FPlanilha.Titulos.size(); ++c)
            combo->addItem(FPlanilha.Titulos[c], int(c));
        // Combo index 0 is "(não importar)" and title c sits at index c+1, so a suggestion of -1
        // selects "(não importar)" and a suggestion of 3 selects the fourth title.
        combo->setCurrentIndex(sugerido[i] + 1);
    }
    FMontando = false;
    // Analyses once, after every combo is settled.
    analisar();
    return true;
}

Mapeamento TFormImportarProdutos::mapeamento() const
{
    Mapeamento m;
    // Each item holds its column index, or -1 for "(não importar)". A combo with no items (before
    // any file is read) has invalid current data, which also gives -1.
    for (size_t i = 0; i < TotalCampos; ++i)
        m[i] =
            CombosCampos[i]->currentData().isValid() ? CombosCampos[i]->currentData().toInt() : -1;
    return m;
}

void TFormImportarProdutos::analisar()
{
    // Lines the user left out stay out while the same file is looked at differently.
    std::set<int> excluidas;
    // Exclusions are remembered by file line number, not by position in FLinhas.
    for (const LinhaImportacao &l : FLinhas)
        if (l.Excluida)
            excluidas.insert(l.Linha);
    try {
        // The registered codes and groups are read again on every analysis, so codes registered
        // meanwhile are seen. If that read fails, the lines are cleared so no stale analysis stays
        // importable.
        FLinhas = AnalisarProdutos(FPlanilha, mapeamento(), LerCadastroAtual(*FLogon),
                                   CheckAtualizar->isChecked());
    } catch (const data::ErroDados &e) {
        FLinhas.clear();
        app::MostrarMensagem(QStringLiteral("Atenção"), e.mensagem(), QStringLiteral("1"));
    }
    // Puts the user's exclusions back on the freshly analysed lines.
    for (LinhaImportacao &l : FLinhas)
        l.Excluida = excluidas.count(l.Linha) > 0;
    mostrar();
}

void TFormImportarProdutos::mostrar()
{
    // Remembers the selected row so the selection survives the repaint.
    const int atual = Grade->currentRow();
    Grade->setRowCount(int(FLinhas.size()));
    int novos = 0, alterados = 0, erros = 0, excluidas = 0;
    for (int r = 0; r < int(FLinhas.size()); ++r) {
        const LinhaImportacao &l = FLinhas[size_t(r)];
        const auto campo = [&](const char *c) { return l.Campos.value(QLatin1String(c)); };
        QString situacao;
        // Each line falls into exactly one case, in this order: excluded, with errors, update,
        // new. The four counts therefore add up to the number of lines.
        if (l.Excluida) {
            situacao = QStringLiteral("Excluída");
            ++excluidas;
        } else if (!l.Erros.isEmpty()) {
            situacao = l.Erros.join(QLatin1Char(' '));
            ++erros;
        } else if (l.Existe) {
            situacao = QStringLiteral("Atualizar");
            ++alterados;
        } else {
            situacao = QStringLiteral("Novo");
            ++novos;
        }
        // Must follow the order of ColunaGrade. The group column shows the group code stored in
        // CLASSE, not its name.
        const QStringList textos = {QString::number(l.Linha),
                                    l.Codigo,
                                    campo("NOME").toString(),
                                    campo("CLASSE").toString(),
                                    campo("UNIDADE").toString(),
                                    numero(campo("CUSTO"), 4),
                                    numero(campo("VALOR"), 2),
                                    numero(campo("MINIMO"), 3),
                                    campo("NCM").toString(),
                                    l.EstoqueInicial ? numero(*l.EstoqueInicial, 3) : QString(),
                                    situacao};
        for (int c = 0; c < GTotal; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            // Cost, sale, minimum and opening-stock columns are right-aligned.
            if ((c >= GCusto && c <= GMinimo) || c == GEstoque)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Lines still in the import with errors show in red. Excluded lines show in gray, even
            // when they have errors.
            if (!l.Excluida && !l.Erros.isEmpty())
                item->setForeground(QColor(0xB0, 0x00, 0x20));
            else if (l.Excluida)
                item->setForeground(Qt::gray);
            Grade->setItem(r, c, item);
        }
    }
    Grade->resizeColumnsToContents();
    // Restores the earlier row only if it still exists after the line count changed.
    if (atual >= 0 && atual < Grade->rowCount())
        Grade->setCurrentCell(atual, 0);
    RotuloResumo->setText(
        QStringLiteral("%1 linha(s): %2 novo(s), %3 a atualizar, %4 com erro, %5 excluída(s).")
            .arg(FLinhas.size())
            .arg(novos)
            .arg(alterados)
            .arg(erros)
            .arg(excluidas));
}

void TFormImportarProdutos::ExcluirErros()
{
    // Marks every line with errors as excluded. Del on the grid can bring any of them back.
    for (LinhaImportacao &l : FLinhas)
        if (!l.Erros.isEmpty())
            l.Excluida = true;
    mostrar();
}

void TFormImportarProdutos::Importar()
{
    // Counts the lines that would be written. The date is checked before that count is used, so a
    // bad date is reported even when nothing would be imported.
    int importar = 0;
    for (const LinhaImportacao &l : FLinhas)
        importar += l.importar() ? 1 : 0;
    const auto data = app::LerData(EditData->text());
    if (!data || !data->isValid()) {
        app::MostrarMensagem(QStringLiteral("Atenção"),
                             QStringLiteral("Informe a data do estoque inicial."),
                             QStringLiteral("1"));
        app::MostrarCampo(EditData);
        return;
    }
    try {
        // Thrown inside the try, so it takes the same "Nada foi importado." path as database
        // errors.
        if (importar == 0)
            throw data::ErroDados(QStringLiteral("Nenhuma linha para importar."));
        // ImportarProdutos refuses on its own while any line left in has errors.
        const ResultadoImportacao r = ImportarProdutos(*FLogon, FLinhas, *data);
        const QString texto =
            QStringLiteral("Importados: %1 produto(s) novo(s), %2 atualizado(s), %3 com estoque "
                           "inicial.")
                .arg(r.Criados)
                .arg(r.Atualizados)
                .arg(r.ComEstoque);
        definirSituacao(texto);
        app::MostrarMensagem(QStringLiteral("Importar Produtos"), texto, QStringLiteral("1"));
        // What was imported is registered now: the file is not offered a second time.
        FPlanilha = Planilha();
        FLinhas.clear();
        mostrar();
        // Clears the file name, so Enter or a combo change does not re-read the imported file.
        EditArquivo->clear();
        EditArquivo->setFocus();
    } catch (const data::ErroDados &e) {
        definirSituacao(QStringLiteral("Nada foi importado."));
        app::MostrarMensagem(QStringLiteral("Atenção"), e.mensagem(), QStringLiteral("1"));
    }
}

bool TFormImportarProdutos::tratarTecla(QWidget *origem, QKeyEvent *tecla)
{
    // Del acts only when the key comes from the grid or from something inside it. There it toggles
    // the current line's exclusion and is consumed, even when no row is selected.
    if (tecla->type() == QEvent::KeyPress && tecla->key() == Qt::Key_Delete &&
        (origem == Grade || Grade->isAncestorOf(origem))) {
        const int r = Grade->currentRow();
        // No current row (-1), or a row outside FLinhas, changes nothing.
        if (r >= 0 && r < int(FLinhas.size())) {
            FLinhas[size_t(r)].Excluida = !FLinhas[size_t(r)].Excluida;
            mostrar();
        }
        return true;
    }
    return app::TelaBase::tratarTecla(origem, tecla);
}

} // namespace importacao
