/*
 * Implements the editor shared by code-and-name registries: one form with a six-digit code and a
 * name. mostrar fills it for a stored row, and limparEditor fills it with the next code. validar
 * checks it, gravar writes it and apagar removes it. The data work goes to the pure virtual
 * operations a subclass supplies. FID, FModoNovo and FCodigoOriginal carry which row is open and
 * what its code was when loaded.
 */
#include "registries/TelaCodigoNome.h"

#include "app/Mascara.h"
#include "data/Colunas.h"
#include "data/Logon.h"
#include "platform/Dialogos.h"
#include "registries/Campos.h"
#include "registries/DadosTipos.h"

#include <QFormLayout>
#include <QLineEdit>

namespace registros {

TelaCodigoNome::TelaCodigoNome(data::TLogon *logon, QWidget *pai, const QString &titulo,
                               const QString &subtitulo, Textos textos, Mensagens mensagens)
    : app::TelaCadastro(pai, titulo, subtitulo, std::move(textos)),
      FLogon(&data::TLogon::Exigir(logon)), FMensagens(std::move(mensagens))
{
}

QWidget *TelaCodigoNome::criarEditor(QWidget *pai)
{
    auto *editor = new QWidget(pai);
    auto *f = new QFormLayout(editor);
    EditCodigo = CriarCampo(editor, 6);
    SomenteDigitos(EditCodigo);
    // At most 20 characters, fewer when the connected database's column is narrower.
    EditNome = CriarCampo(
        editor, qMin(20, data::TamanhoTexto(*FLogon, FMensagens.Tabela, FMensagens.ColunaNome, 20)),
        true);
    f->addRow(QStringLiteral("Código"), EditCodigo);
    f->addRow(FMensagens.RotuloNome, EditNome);
    observar(EditCodigo);
    observar(EditNome);
    return editor;
}

void TelaCodigoNome::mostrar(int id, int codigo, const QString &nome)
{
    FID = id;
    // Remembers the loaded code, so that gravar can tell the save which code the row had before a
    // renumbering.
    FCodigoOriginal = codigo;
    EditCodigo->setText(app::FormatarMascara(codigo, QStringLiteral("000000")));
    EditNome->setText(nome.trimmed());
}

void TelaCodigoNome::limparEditor(bool)
{
    FCodigoOriginal = 0;
    // A new row gets proximoCodigo's value, zero-padded to six digits; an FCodigoOriginal of 0
    // means no stored code exists yet.
    EditCodigo->setText(app::FormatarMascara(proximoCodigo(), QStringLiteral("000000")));
    EditNome->clear();
    EditNome->setFocus();
}

QString TelaCodigoNome::nomeEditado() const
{
    return EditNome->text();
}

bool TelaCodigoNome::validar()
{
    // InteiroDe yields no value for text that is not a number, and zero or negatives are refused
    // as well.
    const auto codigo = InteiroDe(EditCodigo->text());
    if (!codigo || *codigo <= 0)
        return Recusar(this, EditCodigo, QStringLiteral("Informe um código válido."));
    // FID is passed as the row to skip, so a row that keeps its own code is not counted as a
    // clash.
    if (codigoExiste(*codigo, FID))
        return Recusar(this, EditCodigo, FMensagens.CodigoEmUso);
    if (EditNome->text().trimmed().isEmpty())
        return Recusar(this, EditNome, FMensagens.InformeNome);
    return true;
}

int TelaCodigoNome::gravar()
{
    // Dereferenced without a check: validar must have accepted this text first.
    const int codigo = *InteiroDe(EditCodigo->text());
    // In new mode, id 0 is passed so that the previously shown row's FID is not overwritten.
    const int id = salvarRegistro(FModoNovo ? 0 : FID, codigo, FCodigoOriginal, EditNome->text());
    // After the save, the written code becomes the original, so a second save of the same row is
    // not seen as another renumbering.
    FCodigoOriginal = codigo;
    return id;
}

bool TelaCodigoNome::apagar()
{
    // The check uses the code the database holds for this row, not an unsaved edit of the field.
    if (emUso(FCodigoOriginal)) {
        Recusar(this, nullptr, FMensagens.EmUso);
        return false;
    }
    if (platform::Dialogos::atual().pergunta(windowTitle(), FMensagens.ConfirmarExclusao,
                                             QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return false;
    excluirRegistro(FID);
    return true;
}

} // namespace registros
