/*
 * Covers the client registry: turning typed birth dates into a date or a bare day and month,
 * validating in a fixed order, mapping a TCliente to its database columns, the TFormCliente
 * screen, and searching through both PesquisarClientes and the TFormBusca dialog. The Clientes
 * fixture sets the session user to MARIA and inserts rows whose key comes from the client
 * generator, building the column list from a QVariantMap. Scripted dialogs record every message
 * and hand out queued answers from respostasPergunta. Keyboard shortcuts are driven with QTest:
 * Ctrl+N, Ctrl+S, Delete, Return and Escape.
 */
#include "data/Logon.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "registries/DadosClientes.h"
#include "registries/FormBusca.h"
#include "registries/FormCliente.h"
#include "support/BancoTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using registros::TFormBusca;
using registros::TFormCliente;

namespace {

struct Clientes
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    // The screen fills the operator label and the OPERADOR column from this session user.
    Clientes() { data::Sessao().UsuarioLogado = QStringLiteral("MARIA"); }
    data::TLogon &l() { return banco.logon(); }
    // The key comes from the generator, as the screen's own inserts take it.
    int cliente(int codigo, const char *nome, const QVariantMap &outros = {})
    {
        const int id = l().NovoId(data::Gerador::Clientes);
        QVariantMap p = outros;
        p.insert(QStringLiteral("ID"), id);
        p.insert(QStringLiteral("CODIGO"), codigo);
        p.insert(QStringLiteral("NOME"), QString::fromUtf8(nome));
        // The column list and the placeholder list are built from the same keys in the same order,
        // so each ":KEY" lines up with its column. ID, CODIGO and NOME are inserted last, so they
        // replace any value for those keys in outros.
        QStringList colunas = p.keys();
        QStringList valores;
        for (const QString &c : colunas)
            valores << QLatin1Char(':') + c;
        l().Executar(QStringLiteral("insert into clientes (%1) values (%2)")
                         .arg(colunas.join(QLatin1Char(',')), valores.join(QLatin1Char(','))),
                     p);
        return id;
    }
    int contar(const QString &sql) { return BancoTeste::contar(banco.caminhoBanco(), sql); }
    // std::string so that a failure prints the text.
    std::string ultimo() const
    {
        return dialogos.registros.empty() ? std::string()
                                          : dialogos.registros.back().texto.toStdString();
    }
};

QString texto(const char *s)
{
    return QString::fromUtf8(s);
}

std::string s(const QString &q)
{
    return q.toStdString();
}

} // namespace

TEST(Clientes, NascimentoAceitaDiaMesOuDataCompleta)
{
    // Each case gives the typed text and the expected outcome; when valido is false, the remaining
    // fields are not checked.
    struct Caso
    {
        const char *digitado;
        bool valido;
        QDate data; // null: only day and month
        int dia;
        int mes;
    };
    const Caso casos[] = {
        {"5-3", true, QDate(), 5, 3},
        {"05/03/90", true, QDate(1990, 3, 5), 5, 3}, // never a birth in the future
        {"05/03/26", true, QDate(2026, 3, 5), 5, 3},
        {"25/12/26", true, QDate(1926, 12, 25), 25, 12},
        {" 7-11-1985 ", true, QDate(1985, 11, 7), 7, 11},
        {"29/02", true, QDate(), 29, 2}, // a birthday on a leap day is a real birthday
        {"", true, QDate(), 0, 0},
        {"31/02", false, {}, 0, 0},
        {"29/02/2023", false, {}, 0, 0},
        {"0503", false, {}, 0, 0},
        {"1/2/3/4", false, {}, 0, 0},
        {"xx/03", false, {}, 0, 0},
        {"13/13", false, {}, 0, 0},
    };
    // Pinning the clock at 13 December 2026 settles two-digit years: "05/03/26" is already past
    // and stays 2026, "25/12/26" would be in the future and becomes 1926, and "90" becomes 1990.
    platform::Relogio::fixar(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        const auto n = registros::InterpretarNascimento(texto(c.digitado));
        ASSERT_EQ(n.has_value(), c.valido);
        if (!n)
            continue;
        EXPECT_EQ(n->Data, c.data);
        EXPECT_EQ(n->Dia, c.dia);
        EXPECT_EQ(n->Mes, c.mes);
    }
    // Puts the real clock back, so later tests see the actual date.
    platform::Relogio::restaurar();

    using registros::TextoNascimento;
    // A null QVariant of type QDate stands for a NASC column with no stored date.
    const QVariant semData{QMetaType(QMetaType::QDate)};
    // With a full date, the date alone decides the text. Without one, the day and month are padded
    // to two digits, and an empty or zero day gives no text.
    EXPECT_EQ(s(TextoNascimento(QDate(1990, 3, 5), QStringLiteral("05"), QStringLiteral("03"))),
              "05/03/1990");
    EXPECT_EQ(s(TextoNascimento(semData, QStringLiteral("5"), QStringLiteral("3"))), "05/03");
    EXPECT_EQ(s(TextoNascimento(semData, QString(), QStringLiteral("03"))), "");
    EXPECT_EQ(s(TextoNascimento(semData, QStringLiteral("0"), QStringLiteral("03"))), "");
}

TEST(Clientes, ValidacaoNaOrdemEColunasComoGravadas)
{
    registros::TCliente c;
    c.Nome = QStringLiteral("  ");
    // Each field is set invalid at once: a blank name, a one-letter UF, an e-mail without "@", and
    // the 31st of February.
    c.Estado = QStringLiteral("S");
    c.Email = QStringLiteral("sem-arroba");
    c.Nascimento = QStringLiteral("31/02");
    const char *esperadas[] = {"Informe o nome do cliente.", "A UF deve ter duas letras.",
                               "Informe um e-mail válido.",
                               "Informe o nascimento como DD/MM ou DD/MM/AAAA."};
    // Fixing each problem in turn reveals the next one.
    for (const char *esperada : esperadas) {
        // ValidarCliente reports only the first problem, naming the field and the message. Fixing
        // that field and validating again shows the expected order: name, UF, e-mail, birth.
        const auto p = registros::ValidarCliente(c);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->Mensagem, texto(esperada));
        switch (p->Campo) {
        case registros::CampoPessoa::Nome:
            c.Nome = QStringLiteral("ANA");
            break;
        case registros::CampoPessoa::Estado:
            c.Estado.clear();
            break; // empty UF is fine
        case registros::CampoPessoa::Email:
            c.Email = QStringLiteral("Ana@Mail.COM ");
            break;
        case registros::CampoPessoa::Nascimento:
            c.Nascimento = QStringLiteral("5-3");
            break;
        case registros::CampoPessoa::Codigo:
            // The switch has no default, so every CampoPessoa value needs a case; reaching Codigo
            // fails the test.
            FAIL() << "a client's code is never typed";
        }
    }
    EXPECT_FALSE(registros::ValidarCliente(c).has_value());

    c.Fone = QStringLiteral(" (11) 5555-0000 ");
    c.Estado = QStringLiteral("sp");
    c.Cnpj = QStringLiteral("12.345.678/0001-9x");
    c.Endereco = QString(60, QLatin1Char('R'));
    // ColunasCliente normalises on the way out. It trims the e-mail and lowers its case, trims the
    // phone and copies it into FAX too, and upper-cases UF and CNPJ. It cuts ENDERECO to 50
    // characters and OPERADOR to 20 ("OPERADOR COM NOME MU"), and writes BLOQUEIO as "N" when the
    // box is unchecked.
    const QVariantMap v =
        registros::ColunasCliente(c, QStringLiteral("OPERADOR COM NOME MUITO LONGO"));
    EXPECT_EQ(s(v.value(QStringLiteral("EMAIL")).toString()), "ana@mail.com");
    EXPECT_EQ(s(v.value(QStringLiteral("FONE")).toString()), "(11) 5555-0000");
    EXPECT_EQ(s(v.value(QStringLiteral("FAX")).toString()), "(11) 5555-0000");
    EXPECT_EQ(s(v.value(QStringLiteral("ESTADO")).toString()), "SP");
    EXPECT_EQ(s(v.value(QStringLiteral("CNPJ")).toString()), "12.345.678/0001-9X");
    EXPECT_EQ(v.value(QStringLiteral("ENDERECO")).toString().size(), 50);
    EXPECT_EQ(s(v.value(QStringLiteral("OPERADOR")).toString()), "OPERADOR COM NOME MU");
    EXPECT_EQ(s(v.value(QStringLiteral("BLOQUEIO")).toString()), "N");
    // "5-3" has no year, so NASC is null and the day and month go to DEPEN3 and DEPEN4 as two
    // digits.
    EXPECT_TRUE(v.value(QStringLiteral("NASC")).isNull());
    EXPECT_EQ(s(v.value(QStringLiteral("DEPEN3")).toString()), "05");
    EXPECT_EQ(s(v.value(QStringLiteral("DEPEN4")).toString()), "03");
    // OBS and MEMO are left out of the map, so saving leaves those columns as they were; the
    // SalvarNaoApagaObsNemMemo test checks this against the database.
    EXPECT_FALSE(v.contains(QStringLiteral("OBS")));
    EXPECT_FALSE(v.contains(QStringLiteral("MEMO")));
}

TEST(Clientes, NovoClienteGravadoPelaTelaEMostradoDeVolta)
{
    Clientes g;
    g.cliente(7, "ZULMIRA");
    TFormCliente f(&g.l());
    f.show();
    // The form opens on the single existing client, which has key 1 because the generator started
    // empty.
    ASSERT_EQ(f.FID, 1);
    QTest::keyClick(f.EditNome, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(f.FModoNovo);
    // The new code is one past the highest existing code, 7, so it is 000008.
    EXPECT_EQ(s(f.EditCodigo->text()), "000008");
    EXPECT_EQ(s(f.linhaModo()->text()), "NOVO CLIENTE");
    EXPECT_EQ(s(f.LabelOperador->text()), "MARIA");

    // Typed text is upper-cased for the name and lower-cased for the e-mail, as the query below
    // expects.
    QTest::keyClicks(f.EditNome, QStringLiteral("ana souza"));
    QTest::keyClicks(f.EditEmail, QStringLiteral("ANA@EXEMPLO.COM"));
    f.EditNascimento->setText(QStringLiteral("5-3"));
    f.EditFone->setText(QStringLiteral("3333-4444"));
    f.CheckBloqueado->setChecked(true);
    EXPECT_EQ(s(f.linhaModo()->text()), "NOVO CLIENTE");
    QTest::keyClick(f.EditNome, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(g.ultimo(), "Cliente salvo com sucesso.");

    // Checks every derived column at once: FAX copied from FONE, NASC null with the day and month
    // stored, bloqueio 'S' from the checkbox, operator MARIA, and vededor untouched.
    EXPECT_EQ(g.contar(QStringLiteral(
                  "select count(*) from clientes where codigo = 8 and nome = 'ANA SOUZA' "
                  "and email = 'ana@exemplo.com' and fone = '3333-4444' and fax = '3333-4444' "
                  "and nasc is null and depen3 = '05' and depen4 = '03' and bloqueio = 'S' "
                  "and operador = 'MARIA' and vededor is null")),
              1);
    EXPECT_FALSE(f.FModoNovo);
    EXPECT_EQ(s(f.linhaModo()->text()), "EDITANDO: ANA SOUZA");
    // After the save the screen reloads the row, so the birth field shows the stored day and month
    // in DD/MM form.
    EXPECT_EQ(s(f.EditNascimento->text()), "05/03");
    EXPECT_TRUE(f.botaoExcluir()->isEnabled());

    // A two-digit year that would put the birth in the future is of the last century.
    f.EditNascimento->setText(QStringLiteral("05/03/90"));
    f.Salvar();
    // The full date now goes to NASC, while DEPEN3 and DEPEN4 still carry the day and month.
    EXPECT_EQ(g.contar(QStringLiteral("select count(*) from clientes where codigo = 8 and "
                                      "nasc = '1990-03-05' and depen3 = '05' and depen4 = '03'")),
              1);
    EXPECT_EQ(s(f.EditNascimento->text()), "05/03/1990");
}

TEST(Clientes, RecusaLevaAoCampoNaSuaAba)
{
    Clientes g;
    g.cliente(1, "ANA");
    TFormCliente f(&g.l());
    f.show();
    f.EditUF->setText(QStringLiteral("S"));
    f.Salvar();
    // A refusal switches the tab widget to the tab that holds the offending field: UF is on the
    // contact tab, birth on the data tab.
    EXPECT_EQ(g.ultimo(), "A UF deve ter duas letras.");
    EXPECT_EQ(f.Abas->currentWidget(), f.AbaContato);

    f.EditUF->clear();
    f.EditNascimento->setText(QStringLiteral("31/02"));
    f.Salvar();
    EXPECT_EQ(g.ultimo(), "Informe o nascimento como DD/MM ou DD/MM/AAAA.");
    EXPECT_EQ(f.Abas->currentWidget(), f.AbaDados);
    // Neither refused save wrote anything, because the inserted client has no DEPEN3.
    EXPECT_EQ(g.contar(QStringLiteral("select count(*) from clientes where depen3 is not null")),
              0);

    // An empty UF is accepted.
    f.EditNascimento->clear();
    f.Salvar();
    EXPECT_EQ(g.ultimo(), "Cliente salvo com sucesso.");
}

TEST(Clientes, SalvarNaoApagaObsNemMemo)
{
    Clientes g;
    // The row carries OBS, MEMO, FAX and ULTFATURA but no FONE and no OPERADOR, so it shows the
    // fallbacks on load and shows whether a save keeps what the screen does not edit.
    g.cliente(3, "ANA",
              {{QStringLiteral("OBS"), QStringLiteral("PAGA EM DIA")},
               {QStringLiteral("MEMO"), QStringLiteral("Prefere entregas à tarde")},
               {QStringLiteral("FAX"), QStringLiteral("9999-0000")},
               {QStringLiteral("ULTFATURA"), QDate(2024, 1, 31)}});
    TFormCliente f(&g.l());
    ASSERT_EQ(f.FID, 1);
    // An old row with the phone only in FAX shows it as the phone.
    EXPECT_EQ(s(f.EditFone->text()), "9999-0000");
    // A null operator shows this text, and ULTFATURA appears as the last attendance in DD/MM/YYYY
    // form.
    EXPECT_EQ(s(f.LabelOperador->text()), "Não informado");
    EXPECT_EQ(s(f.LabelUltimoAtendimento->text()), "31/01/2024");
    f.EditCidade->setText(QStringLiteral("SANTOS"));
    f.Salvar();
    EXPECT_EQ(g.ultimo(), "Cliente salvo com sucesso.");
    EXPECT_EQ(
        g.contar(QStringLiteral("select count(*) from clientes where id = 1 and cidade = 'SANTOS' "
                                "and obs = 'PAGA EM DIA' and memo = 'Prefere entregas à tarde' "
                                "and ultfatura = '2024-01-31' and codigo = 3")),
        1);
}

TEST(Clientes, DuasEstacoesCriandoAoMesmoTempoRecebemCodigosSeguidos)
{
    Clientes g;
    // A second connection to the same database file stands for another workstation.
    data::TLogon outra;
    ASSERT_TRUE(outra.ConectarEm(g.banco.caminhoBanco()));
    TFormCliente a(&g.l());
    TFormCliente b(&outra);
    a.Novo();
    b.Novo();
    // Both screens show 000001, because neither has saved when the next code is read.
    ASSERT_EQ(s(a.EditCodigo->text()), "000001");
    ASSERT_EQ(s(b.EditCodigo->text()), "000001");
    a.EditNome->setText(QStringLiteral("PRIMEIRO"));
    b.EditNome->setText(QStringLiteral("SEGUNDO"));
    a.Salvar();
    b.Salvar();
    // The second save takes the next code without a word about it.
    EXPECT_EQ(g.dialogos.registros.size(), 2u);
    EXPECT_EQ(g.ultimo(), "Cliente salvo com sucesso.");
    EXPECT_EQ(s(b.EditCodigo->text()), "000002");
    EXPECT_EQ(g.contar(QStringLiteral("select count(*) from clientes where codigo = 1 and "
                                      "nome = 'PRIMEIRO'")),
              1);
    EXPECT_EQ(g.contar(QStringLiteral("select count(*) from clientes where codigo = 2 and "
                                      "nome = 'SEGUNDO'")),
              1);
}

TEST(Clientes, SemSelecaoEditorSoLeituraAteONovo)
{
    Clientes g;
    TFormCliente f(&g.l());
    f.show();
    // With no clients nothing is selected: key 0, not in new mode, and both Save and Delete are
    // disabled.
    EXPECT_EQ(f.FID, 0);
    EXPECT_FALSE(f.FModoNovo);
    EXPECT_EQ(s(f.linhaModo()->text()), "SELECIONE UM CLIENTE");
    EXPECT_EQ(s(f.rodapeLista()->text()), "Nenhum cliente encontrado.");
    EXPECT_FALSE(f.botaoExcluir()->isEnabled());
    EXPECT_FALSE(f.botaoSalvar()->isEnabled());
    EXPECT_TRUE(f.dicaSemSelecao()->isVisible());
    EXPECT_TRUE(f.dicaSemSelecao()->text().contains(QStringLiteral("\"+ Novo\"")));

    f.lista()->setFocus();
    // Delete on the list with no selection gives a message instead of a question.
    QTest::keyClick(f.lista(), Qt::Key_Delete);
    EXPECT_EQ(g.ultimo(), "Selecione um cliente para excluir.");

    // What is typed here would have nowhere to go: the fields take nothing.
    for (QLineEdit *campo : {f.EditNome, f.EditEmail, f.EditUF}) {
        EXPECT_TRUE(campo->isReadOnly());
        campo->setFocus();
        QTest::keyClicks(campo, QStringLiteral("FANTASMA"));
        EXPECT_EQ(s(campo->text()), "");
    }
    EXPECT_FALSE(f.CheckBloqueado->isEnabled());
    EXPECT_FALSE(f.FAlterado);
    const size_t antes = g.dialogos.registros.size();
    // Neither Ctrl+S nor Return records any dialog while nothing is open, and no row is written.
    QTest::keyClick(f.EditNome, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(f.EditNome, Qt::Key_Return);
    EXPECT_EQ(g.dialogos.registros.size(), antes);
    EXPECT_EQ(g.contar(QStringLiteral("select count(*) from clientes")), 0);

    // "+ Novo" opens the editor; from then on a move asks before anything typed is lost.
    QTest::keyClick(f.EditNome, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(g.dialogos.registros.size(), antes);
    ASSERT_TRUE(f.FModoNovo);
    EXPECT_FALSE(f.EditNome->isReadOnly());
    EXPECT_TRUE(f.CheckBloqueado->isEnabled());
    EXPECT_FALSE(f.dicaSemSelecao()->isVisible());
    QTest::keyClicks(f.EditNome, QStringLiteral("ana"));
    // The scripted answer is used by the next question; No keeps the screen as it is, so the typed
    // "ANA" (upper-cased) survives.
    g.dialogos.respostasPergunta.push_back(QMessageBox::No);
    QTest::keyClick(f.EditNome, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(g.ultimo(), "Existem alterações ainda não salvas. Deseja descartá-las?");
    EXPECT_EQ(s(f.EditNome->text()), "ANA");
}

TEST(Clientes, PesquisaPorDocumentoContatoECodigo)
{
    Clientes g;
    g.cliente(123456, "ALFA");
    g.cliente(2, "BETA", {{QStringLiteral("CNPJ"), QStringLiteral("12.345.678/0001-90")}});
    g.cliente(3, "GAMA", {{QStringLiteral("DEPEN1"), QStringLiteral("99876-5432")}});
    g.cliente(4, "DELTA", {{QStringLiteral("EMAIL"), QStringLiteral("delta@loja.com")}});
    g.cliente(5, "D'AVILA", {{QStringLiteral("FAX"), QStringLiteral("3210-7777")}});
    g.cliente(6, "MARIA APARECIDA DA SILVA");
    struct Caso
    {
        const char *busca;
        std::vector<const char *> nomes; // in list order
    };
    const Caso casos[] = {
        {"12.345-6", {"ALFA"}},                                     // the digits as a code
        {"345.678", {"BETA"}},                                      // CNPJ
        {"99876", {"GAMA"}},                                        // mobile
        {"LOJA", {"DELTA"}},                                        // e-mail, any case
        {"3210", {"D'AVILA"}},                                      // FAX
        {"d'a", {"D'AVILA"}},                                       // a quote is just a character
        {"MARIA APARECIDA DA SILVA", {"MARIA APARECIDA DA SILVA"}}, // longer than CNPJ, FONE
        {"%", {}}, // no wildcard: nobody's data holds a "%"
        {"A", {"ALFA", "BETA", "D'AVILA", "DELTA", "GAMA", "MARIA APARECIDA DA SILVA"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.busca);
        // Each search's rows are reduced to their NOME values, in list order, for comparison.
        const auto linhas = registros::PesquisarClientes(g.l(), texto(c.busca));
        std::vector<QString> nomes;
        for (const QSqlRecord &r : linhas)
            nomes.push_back(r.value(QStringLiteral("NOME")).toString());
        std::vector<QString> esperados;
        for (const char *n : c.nomes)
            esperados.push_back(texto(n));
        EXPECT_EQ(nomes, esperados);
    }
}

TEST(Clientes, ExclusaoRecusadaPeloBancoMantemOCliente)
{
    Clientes g;
    g.cliente(1, "ANA");
    g.cliente(2, "BRUNO");
    // The trigger refuses to delete ID 1 only, so the first delete fails inside the database while
    // the second succeeds.
    g.l().ExecutarScript(
        QStringLiteral("CREATE EXCEPTION CLIENTE_EM_USO 'Cliente com movimento';\n"
                       "SET TERM ^ ;\n"
                       "CREATE TRIGGER CLIENTES_BD FOR CLIENTES BEFORE DELETE AS BEGIN\n"
                       "  IF (OLD.ID = 1) THEN EXCEPTION CLIENTE_EM_USO;\nEND^\n"
                       "SET TERM ; ^\n"));
    TFormCliente f(&g.l());
    f.show();
    ASSERT_EQ(f.FID, 1);
    // Yes answers the confirmation, which is the first dialog; the last dialog is the failure,
    // which the Excluir button prefixes with "Não foi possível excluir o cliente." followed by the
    // database message.
    g.dialogos.respostasPergunta.push_back(QMessageBox::Yes);
    f.Excluir();
    EXPECT_EQ(g.dialogos.registros.front().texto,
              QStringLiteral("Deseja excluir definitivamente este cliente?\nRegistros com "
                             "movimentação vinculada não poderão ser excluídos."));
    EXPECT_TRUE(g.ultimo().rfind("Não foi possível excluir o cliente.\n", 0) == 0);
    EXPECT_TRUE(g.ultimo().find("Cliente com movimento") != std::string::npos);
    EXPECT_FALSE(g.l().EmTransacao());

    // From the Delete key the database's message comes alone.
    g.dialogos.respostasPergunta.push_back(QMessageBox::Yes);
    f.lista()->setFocus();
    QTest::keyClick(f.lista(), Qt::Key_Delete);
    // The Delete key shows the database message without that prefix, and both rows remain.
    EXPECT_EQ(g.ultimo().find("Não foi possível"), std::string::npos);
    EXPECT_TRUE(g.ultimo().find("Cliente com movimento") != std::string::npos);
    EXPECT_EQ(g.contar(QStringLiteral("select count(*) from clientes")), 2);

    // The other one goes; the editor moves to the first client left.
    const int bruno = f.modelo()->procurar(QStringLiteral("ID"), 2);
    f.lista()->setCurrentIndex(f.modelo()->index(bruno, 0));
    f.AbrirSelecionado();
    ASSERT_EQ(f.FID, 2);
    g.dialogos.respostasPergunta.push_back(QMessageBox::Yes);
    f.Excluir();
    EXPECT_EQ(g.contar(QStringLiteral("select count(*) from clientes")), 1);
    // After the delete the editor falls back to the only client left, key 1.
    EXPECT_EQ(f.FID, 1);
    EXPECT_EQ(f.modelo()->rowCount(), 1);
}

TEST(Clientes, BuscaDevolveOCodigoDestacadoAoFechar)
{
    Clientes g;
    // 23 clients in all, so the first page, capped at 20 rows, cannot show every one.
    for (int i = 1; i <= 22; ++i)
        g.cliente(
            100 + i,
            QStringLiteral("CLIENTE %1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData());
    g.cliente(7, "JOAO D'AVILA", {{QStringLiteral("ENDERECO"), QStringLiteral("RUA DAS FLORES")}});
    // A leftover value, to prove the dialog overwrites it on close.
    data::Sessao().CodigoSelecionado = QStringLiteral("lixo");

    {
        TFormBusca b(&g.l());
        b.show();
        EXPECT_EQ(b.windowTitle(), QStringLiteral("Busca"));
        EXPECT_EQ(b.modelo()->rowCount(), 20); // first 20 by name
        QTest::keyClicks(b.campoPesquisa(), QStringLiteral("d'av"));
        // The search field upper-cases typed text, and the quote is matched as a plain character.
        EXPECT_EQ(s(b.campoPesquisa()->text()), "D'AV");
        ASSERT_EQ(b.modelo()->rowCount(), 1);
        // Enter in the field only moves to the grid; Enter there closes.
        QTest::keyClick(b.campoPesquisa(), Qt::Key_Return);
        EXPECT_TRUE(b.isVisible());
        EXPECT_EQ(b.focusWidget(), b.grade());
        QTest::keyClick(b.grade(), Qt::Key_Return);
        EXPECT_FALSE(b.isVisible());
    }
    // The highlighted client's code comes back without zero padding.
    EXPECT_EQ(data::Sessao().CodigoSelecionado, QStringLiteral("7"));
    // The shared client query keeps the dialog's last result for whoever reads it next.
    EXPECT_EQ(g.l().Clientes.totalRegistros(), 1);

    {
        TFormBusca b(&g.l());
        b.show();
        // Index 1 switches the search to the address column; appending "x" to "flores" leaves no
        // match.
        b.ComboTipo->setCurrentIndex(1); // "Endereço"
        QTest::keyClicks(b.campoPesquisa(), QStringLiteral("flores"));
        ASSERT_EQ(b.modelo()->rowCount(), 1);
        QTest::keyClicks(b.campoPesquisa(), QStringLiteral("x"));
        EXPECT_EQ(b.modelo()->rowCount(), 0);
        // No cancel: Esc closes and returns what is highlighted, here nothing.
        QTest::keyClick(b.campoPesquisa(), Qt::Key_Escape);
        EXPECT_FALSE(b.isVisible());
    }
    // Closing with nothing highlighted clears the selected code.
    EXPECT_EQ(s(data::Sessao().CodigoSelecionado), "");
}

TEST(Clientes, BuscaTomaQualquerTextoComoEle)
{
    Clientes g;
    g.cliente(1, "100% NATURAL");
    g.cliente(2, "A_B LTDA");
    g.cliente(3, "AXB LTDA");
    const QString longo = QStringLiteral("COMERCIO DE ALIMENTOS SAO JOAO BATISTA L"); // 40
    // The name is exactly 40 characters. Searching it finds the client, while the same text with
    // more appended finds nobody.
    g.cliente(4, longo.toUtf8().constData());
    const struct
    {
        QString digitado;
        std::vector<const char *> nomes;
    } casos[] = {
        {QStringLiteral("%"), {"100% NATURAL"}},
        {QStringLiteral("a_b"), {"A_B LTDA"}},
        {QStringLiteral("\\"), {}},
        {longo, {"COMERCIO DE ALIMENTOS SAO JOAO BATISTA L"}},
        {longo + QStringLiteral(" E FILHOS DO INTERIOR PAULISTA LTDA ME"), {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(s(c.digitado));
        // Each text is tried in both modes; the address search must return nothing, since no
        // client has an address.
        for (const bool porEndereco : {false, true}) {
            const data::Consulta &q =
                registros::PesquisarClientesBusca(g.l(), c.digitado, porEndereco);
            std::vector<QString> nomes;
            for (const QSqlRecord &r : q.linhas())
                nomes.push_back(r.value(QStringLiteral("NOME")).toString());
            std::vector<QString> esperados;
            if (!porEndereco) // nobody has an address
                for (const char *n : c.nomes)
                    esperados.push_back(texto(n));
            EXPECT_EQ(nomes, esperados);
        }
    }
}
