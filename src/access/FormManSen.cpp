/*
 * User maintenance built on TelaCadastro through the overrides here: criarEditor builds the
 * fields, pesquisar and carregarRegistro fill the list and the editor, validar checks a user
 * before gravar saves it, and apagar deletes. The seven permission boxes map to bits 0 to 6 of an
 * integer mask, built by Permissoes and loaded back from the CODVEND column. FID, FTemSenha and
 * FMasterOriginal are set when a user is loaded and reset by limparEditor; validation and deletion
 * rely on them to keep at least one master user and to let an empty password field keep the stored
 * hash.
 */
#include "access/FormManSen.h"

#include "access/DadosUsuarios.h"
#include "app/Campos.h"
#include "data/Colunas.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "platform/Dialogos.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace acesso {

using platform::Dialogos;
using platform::TipoCaixa;

static app::TelaCadastro::Textos textosUsuarios()
{
    app::TelaCadastro::Textos t;
    t.RotuloPesquisa = QStringLiteral("Pesquisar usuário");
    t.DicaPesquisa = QStringLiteral("Nome do usuário");
    t.Colunas = {{QStringLiteral("NOME"), QStringLiteral("USUARIO")},
                 {QStringLiteral("MASTER"), QStringLiteral("MASTER"), QString(), Qt::AlignCenter}};
    t.RodapeInicial = QStringLiteral("Nenhum usuário carregado.");
    t.RodapeVazio = QStringLiteral("Nenhum usuário encontrado.");
    t.RodapeCheio = QStringLiteral("Duplo clique ou Enter para abrir o usuário selecionado.");
    t.LinhaTeclas = QStringLiteral("Ctrl+N  Ctrl+S  Ctrl+F  Esc");
    t.ModoInicial = QStringLiteral("Novo usuário");
    t.ModoNovo = QStringLiteral("Novo usuário");
    t.Nota = QStringLiteral("Mantenha ao menos um usuário MASTER. Alterações de acesso são "
                            "reconhecidas no próximo login.");
    return t;
}

TFormManSen::TFormManSen(data::TLogon *logon, QWidget *pai)
    : app::TelaCadastro(pai, QStringLiteral("Manutenção de usuários"),
                        QStringLiteral("Cadastre usuários, senhas e permissões de acesso ao "
                                       "sistema"),
                        textosUsuarios()),
      FLogon(logon)
{
    data::TLogon::Exigir(FLogon);
    setObjectName(QStringLiteral("TFormManSen"));
    // Called last, after FLogon has been checked.
    iniciar();
}

std::array<QCheckBox *, 7> TFormManSen::caixas() const
{
    // In bit order: 1, 2, 4, ... 64.
    return {chkProdutos, chkEstoque, chkBalanco, chkFicha, chkCadastros, chkKits, chkCompras};
}

// Box i sets bit 1 << i; with chkProdutos and chkFicha checked the mask is 1 | 8 = 9.
int TFormManSen::Permissoes() const
{
    int mascara = 0;
    const auto c = caixas();
    for (size_t i = 0; i < c.size(); ++i)
        if (c[i]->isChecked())
            mascara |= 1 << i;
    return mascara;
}

QWidget *TFormManSen::criarEditor(QWidget *pai)
{
    auto *editor = new QWidget(pai);
    auto *l = new QVBoxLayout(editor);
    l->setContentsMargins(0, 8, 0, 0);
    auto *f = new QFormLayout;
    EditNome = new QLineEdit(editor);
    // The limit is the smaller of 15 and the size of MIRTELO.NOME, with 15 also passed as the
    // fallback: a 10-character column gives 10, a 30-character one still 15.
    EditNome->setMaxLength(qMin(
        15, data::TamanhoTexto(*FLogon, QStringLiteral("MIRTELO"), QStringLiteral("NOME"), 15)));
    app::ForcarMaiusculas(EditNome);
    EditSenha = new QLineEdit(editor);
    EditSenha->setMaxLength(10);
    EditSenha->setEchoMode(QLineEdit::Password);
    app::ForcarMaiusculas(EditSenha);
    f->addRow(QStringLiteral("Usuário *"), EditNome);
    f->addRow(QStringLiteral("Senha *"), EditSenha);
    l->addLayout(f);
    chkMaster = new QCheckBox(QStringLiteral("Usuário MASTER (acesso completo)"), editor);
    l->addWidget(chkMaster);
    l->addSpacing(8);
    auto *titulo = new QLabel(QStringLiteral("Permissões de acesso"), editor);
    titulo->setStyleSheet(QStringLiteral("font-weight: 600;"));
    l->addWidget(titulo);
    const auto caixa = [editor](const char *nome, const QString &texto) {
        auto *c = new QCheckBox(texto, editor);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    chkProdutos = caixa("chkProdutos", QStringLiteral("Cadastro de produtos"));
    chkEstoque = caixa("chkEstoque", QStringLiteral("Movimentar estoque"));
    chkBalanco = caixa("chkBalanco", QStringLiteral("Imprimir balanço"));
    chkFicha = caixa("chkFicha", QStringLiteral("Imprimir ficha"));
    chkCadastros = caixa("chkCadastros", QStringLiteral("Cadastros gerais"));
    chkKits = caixa("chkKits", QStringLiteral("Cadastro de kits"));
    chkCompras = caixa("chkCompras", QStringLiteral("Pedidos de compra"));
    auto *grade = new QGridLayout;
    const auto c = caixas();
    for (size_t i = 0; i < c.size(); ++i)
        grade->addWidget(c[i], static_cast<int>(i) / 2, static_cast<int>(i) % 2);
    l->addLayout(grade);
    l->addStretch(1);
    observar(EditNome);
    observar(EditSenha);
    observar(chkMaster);
    for (QCheckBox *b : c)
        observar(b);
    return editor;
}

std::vector<QSqlRecord> TFormManSen::pesquisar(const QString &filtro)
{
    return AbrirUsuarios(*FLogon, filtro);
}

void TFormManSen::carregarRegistro(const QSqlRecord &linhaLista)
{
    // The editor is filled from a fresh read by the list row's ID; if that user is gone, ErroDados
    // is thrown.
    const auto r = CarregarUsuario(*FLogon, linhaLista.value(QStringLiteral("ID")).toInt());
    if (!r)
        throw data::ErroDados(QStringLiteral("O usuário selecionado não foi encontrado."));
    FID = r->value(QStringLiteral("ID")).toInt();
    EditNome->setText(r->value(QStringLiteral("NOME")).toString().trimmed());
    // The stored password is a hash: there is nothing to show, and nothing is shown.
    FTemSenha = r->value(QStringLiteral("TEMSENHA")).toInt() == 1;
    EditSenha->clear();
    EditSenha->setPlaceholderText(FTemSenha ? QStringLiteral("Em branco mantém a senha atual")
                                            : QString());
    FMasterOriginal =
        r->value(QStringLiteral("MASTER")).toString().trimmed().toUpper() == QLatin1String("S");
    chkMaster->setChecked(FMasterOriginal);
    // Only the low byte is used; CODVEND 0x109 loads as 9, checking chkProdutos and chkFicha.
    const int mascara = r->value(QStringLiteral("CODVEND")).toInt() & 0xFF;
    const auto c = caixas();
    for (size_t i = 0; i < c.size(); ++i)
        c[i]->setChecked(mascara & (1 << i));
}

// The novo flag is ignored: both states start empty, with no stored password or master flag, and
// focus on the name.
void TFormManSen::limparEditor(bool)
{
    FMasterOriginal = false;
    FTemSenha = false;
    EditNome->clear();
    EditSenha->clear();
    EditSenha->setPlaceholderText(QString());
    chkMaster->setChecked(false);
    for (QCheckBox *b : caixas())
        b->setChecked(false);
    EditNome->setFocus();
}

QString TFormManSen::nomeEditado() const
{
    return EditNome->text();
}

QString TFormManSen::mensagemSalvo() const
{
    return QStringLiteral("Usuário salvo com sucesso.");
}

QString TFormManSen::falhaSalvar() const
{
    return QStringLiteral("Não foi possível salvar o usuário.");
}

QString TFormManSen::falhaExcluir() const
{
    return QStringLiteral("Não foi possível excluir o usuário.");
}

bool TFormManSen::validar()
{
    // The checks read the database; a failure there is a failed save, not a crash.
    try {
        // A database error during the checks is shown as a failed save and answers false.
        return validarNoBanco();
    } catch (const data::ErroDados &e) {
        Dialogos::atual().caixa(TipoCaixa::Erro, windowTitle(),
                                falhaSalvar() + QLatin1Char('\n') + e.mensagem());
        return false;
    }
}

bool TFormManSen::validarNoBanco()
{
    // New users pass 0 to the database checks, edited users their own ID.
    const int id = FModoNovo ? 0 : FID;
    if (EditNome->text().trimmed().isEmpty())
        return recusar(EditNome, QStringLiteral("Informe o nome do usuário."));
    if (NomeUsuarioExiste(*FLogon, EditNome->text(), id))
        return recusar(EditNome, QStringLiteral("Este nome de usuário já está cadastrado."));
    const bool senhaDigitada = !EditSenha->text().trimmed().isEmpty();
    // A password is required for a new user, or a stored user without a hash; a stored user with a
    // hash may leave it blank. A field of only spaces counts as blank.
    if (!senhaDigitada && (FModoNovo || !FTemSenha))
        return recusar(EditSenha, QStringLiteral("Informe a senha."));
    // Checked only when a password was typed: the message refuses a password already used by
    // another user.
    if (senhaDigitada && SenhaUsuarioExiste(*FLogon, EditSenha->text(), id))
        return recusar(EditSenha,
                       QStringLiteral("Esta senha já está sendo usada por outro usuário."));
    // Leaving the box unchecked is refused when no other master user exists; a checked box always
    // passes.
    if (!chkMaster->isChecked() && !ExisteOutroUsuarioMaster(*FLogon, id))
        return recusar(chkMaster, QStringLiteral("Deve existir ao menos um usuário MASTER."));
    return true;
}

int TFormManSen::gravar()
{
    const QString senha = EditSenha->text();
    // A blank field sends an empty optional, so the stored password is kept; otherwise the text is
    // sent untrimmed.
    const int id = SalvarUsuario(
        *FLogon, FModoNovo ? 0 : FID, EditNome->text(),
        senha.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(senha),
        chkMaster->isChecked() ? QStringLiteral("S") : QStringLiteral("N"), Permissoes());
    // Updated after the save so that a later delete checks the flag now stored, not the one first
    // loaded.
    FMasterOriginal = chkMaster->isChecked();
    return id;
}

bool TFormManSen::apagar()
{
    // Uses the stored master flag, not the checkbox, so unchecking without saving cannot free the
    // last master user for deletion.
    if (FMasterOriginal && !ExisteOutroUsuarioMaster(*FLogon, FID)) {
        recusar(nullptr, QStringLiteral("O único usuário MASTER não pode ser excluído."));
        return false;
    }
    // Only a Yes answer deletes; true is returned only after ExcluirUsuario returns.
    if (Dialogos::atual().pergunta(windowTitle(),
                                   QStringLiteral("Deseja excluir definitivamente este usuário?"),
                                   QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    ExcluirUsuario(*FLogon, FID);
    return true;
}

} // namespace acesso
