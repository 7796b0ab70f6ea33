/*
 * Implements the builders and field handling shared by the person registries. A screen makes its
 * tabs with criarAba, fills them with criarIdentidade, criarEndereco and criarFone, adds the
 * operator footer, and calls limitarCampos once every field exists. mostrarPessoa and limparPessoa
 * load or reset the shared fields and record the document as read; confirmarDocumento compares
 * against that record on save. lerPessoa copies the edited text into a TPessoa, and aceitar sends
 * a validation problem to its field through campoDe. FFormato supplies the labels, sizes and table
 * that differ per registry.
 */
#include "registries/TelaPessoa.h"

#include "app/Campos.h"
#include "app/Documentos.h"
#include "app/Mascara.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "registries/Campos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace registros {

TelaPessoa::TelaPessoa(data::TLogon *logon, QWidget *pai, const QString &titulo,
                       const QString &subtitulo, Textos textos, Formato formato)
    : app::TelaCadastro(pai, titulo, subtitulo, std::move(textos)),
      FLogon(&data::TLogon::Exigir(logon)), FFormato(std::move(formato))
{
}

QFormLayout *TelaPessoa::criarAba(const QString &titulo, const QString &nota, QWidget *&pagina)
{
    // Abas must already exist, since the page is parented to it. The form sits above a stretch, so
    // the note stays at the bottom of the tab however few rows it has.
    pagina = new QWidget(Abas);
    auto *l = new QVBoxLayout(pagina);
    auto *campos = new QFormLayout;
    l->addLayout(campos);
    l->addStretch(1);
    l->addWidget(CriarNota(pagina, nota));
    Abas->addTab(pagina, titulo);
    return campos;
}

void TelaPessoa::criarIdentidade(QWidget *pagina, QFormLayout *campos)
{
    EditCodigo = CriarCampo(pagina, 6);
    EditNome = CriarCampo(pagina, 40, true);
    // The document's width comes from the format, 18 by default, and the document and state
    // registration take the format's upper-case flag.
    EditCnpj = CriarCampo(pagina, FFormato.TamanhoDocumento, FFormato.DocumentosMaiusculos);
    EditEstadual = CriarCampo(pagina, 18, FFormato.DocumentosMaiusculos);
    campos->addRow(QStringLiteral("Código"), EditCodigo);
    campos->addRow(FFormato.RotuloNome, EditNome);
    campos->addRow(FFormato.RotuloDocumento, EditCnpj);
    campos->addRow(FFormato.RotuloEstadual, EditEstadual);
    for (QWidget *c : {EditNome, EditCnpj, EditEstadual})
        observar(c);
}

void TelaPessoa::criarEndereco(QWidget *pagina, QFormLayout *campos)
{
    EditEndereco = CriarCampo(pagina, FFormato.TamanhoEndereco, true);
    EditCidade = CriarCampo(pagina, 20, true);
    EditUF = CriarCampo(pagina, 2, true);
    EditCep = CriarCampo(pagina, 9);
    campos->addRow(QStringLiteral("Endereço"), EditEndereco);
    campos->addRow(QStringLiteral("Cidade"), EditCidade);
    campos->addRow(QStringLiteral("UF"), EditUF);
    campos->addRow(QStringLiteral("CEP"), EditCep);
    for (QWidget *c : {EditEndereco, EditCidade, EditUF, EditCep})
        observar(c);
}

void TelaPessoa::criarFone(QWidget *pagina, QFormLayout *campos)
{
    EditFone = CriarCampo(pagina, 18);
    campos->addRow(QStringLiteral("Telefone"), EditFone);
    observar(EditFone);
}

void TelaPessoa::limitarCampos(std::initializer_list<std::pair<const char *, QLineEdit *>> outros)
{
    // The shared fields are limited first, then the screen's own. Each list pairs a column of
    // FFormato.Tabela with its editor, so UF follows the ESTADO column and the phone follows FONE.
    app::LimitarCampos(*FLogon, FFormato.Tabela,
                       {{"NOME", EditNome},
                        {"CNPJ", EditCnpj},
                        {"ESTADUAL", EditEstadual},
                        {"ENDERECO", EditEndereco},
                        {"CIDADE", EditCidade},
                        {"ESTADO", EditUF},
                        {"CEP", EditCep},
                        {"FONE", EditFone}});
    app::LimitarCampos(*FLogon, FFormato.Tabela, outros);
}

QLabel *TelaPessoa::blocoRodape(QWidget *rodape, QHBoxLayout *linha, const QString &titulo)
{
    auto *coluna = new QVBoxLayout;
    coluna->setSpacing(0);
    auto *t = new QLabel(titulo, rodape);
    t->setStyleSheet(QStringLiteral("color: #5e626b; font-size: 8pt;"));
    auto *valor = new QLabel(rodape);
    valor->setStyleSheet(QStringLiteral("font-weight: 600;"));
    coluna->addWidget(t);
    coluna->addWidget(valor);
    // A stretch factor of 1 on every block shares the footer's width equally among them.
    linha->addLayout(coluna, 1);
    return valor;
}

QWidget *TelaPessoa::criarRodapeOperador(QWidget *pai, const QString &titulo, QHBoxLayout *&linha)
{
    auto *rodape = new QWidget(pai);
    linha = new QHBoxLayout(rodape);
    linha->setContentsMargins(0, 6, 0, 0);
    LabelOperador = blocoRodape(rodape, linha, titulo);
    return rodape;
}

QString TelaPessoa::texto(const QSqlRecord &registro, const char *coluna)
{
    // Null columns become empty text, and surrounding spaces are dropped before display.
    return registro.value(QLatin1String(coluna)).toString().trimmed();
}

void TelaPessoa::mostrarPessoa(const QSqlRecord &r)
{
    // FID is taken from the row, so later saves and deletes address this record.
    FID = r.value(QStringLiteral("ID")).toInt();
    EditCodigo->setText(
        app::FormatarMascara(r.value(QStringLiteral("CODIGO")).toInt(), QStringLiteral("000000")));
    EditNome->setText(texto(r, "NOME"));
    EditCnpj->setText(texto(r, "CNPJ"));
    // Read back from the field after trimming, this is the baseline confirmarDocumento compares
    // against.
    FDocumentoLido = EditCnpj->text();
    EditEstadual->setText(texto(r, "ESTADUAL"));
    EditEndereco->setText(texto(r, "ENDERECO"));
    EditCidade->setText(texto(r, "CIDADE"));
    EditUF->setText(texto(r, "ESTADO"));
    EditCep->setText(texto(r, "CEP"));
    const QString operador = texto(r, "OPERADOR");
    // An empty operator column shows a placeholder instead of a blank footer.
    LabelOperador->setText(operador.isEmpty() ? QStringLiteral("Não informado") : operador);
}

void TelaPessoa::limparPessoa()
{
    // EditFone is cleared here, although mostrarPessoa leaves filling it to the screen.
    for (QLineEdit *e : {EditCodigo, EditNome, EditCnpj, EditEstadual, EditEndereco, EditCidade,
                         EditUF, EditCep, EditFone})
        e->clear();
    FDocumentoLido.clear();
    // For a row not yet stored, the footer shows the current session's user.
    LabelOperador->setText(data::Sessao().UsuarioLogado);
    Abas->setCurrentIndex(0);
}

void TelaPessoa::lerPessoa(TPessoa &p) const
{
    // The text is copied as typed, without trimming.
    p.Nome = EditNome->text();
    p.Cnpj = EditCnpj->text();
    p.Estadual = EditEstadual->text();
    p.Endereco = EditEndereco->text();
    p.Cidade = EditCidade->text();
    p.Estado = EditUF->text();
    p.Cep = EditCep->text();
    p.Fone = EditFone->text();
}

QWidget *TelaPessoa::campoDe(CampoPessoa campo) const
{
    // Only the code and the state have their own fields; every other problem is shown on the name
    // field. Subclasses may override this to map more fields.
    switch (campo) {
    case CampoPessoa::Codigo:
        return EditCodigo;
    case CampoPessoa::Estado:
        return EditUF;
    default:
        return EditNome;
    }
}

bool TelaPessoa::aceitar(const std::optional<ProblemaPessoa> &problema)
{
    // This short-circuits: with no problem it answers true without calling recusar; otherwise it
    // answers recusar's result, which the header gives as false.
    return !problema || recusar(campoDe(problema->Campo), problema->Mensagem);
}

bool TelaPessoa::confirmarDocumento()
{
    // A number stored before was accepted then; only a changed one is questioned.
    if (EditCnpj->text().trimmed() == FDocumentoLido.trimmed())
        return true;
    // AvisoDocumento answers empty text when the number raises no doubt, and the save then goes on
    // silently. Otherwise the user is asked, and Yes lets the save go on.
    const QString aviso = app::AvisoDocumento(EditCnpj->text(), true);
    if (aviso.isEmpty() ||
        platform::Dialogos::atual().pergunta(
            windowTitle(), aviso, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        return true;
    // On No, the tab holding the document field is brought forward before focusing it, since the
    // field may sit on a hidden tab. parentWidget is the page criarIdentidade placed it on.
    Abas->setCurrentWidget(EditCnpj->parentWidget());
    EditCnpj->setFocus();
    EditCnpj->selectAll();
    return false;
}

QString TelaPessoa::nomeEditado() const
{
    return EditNome->text();
}

} // namespace registros
