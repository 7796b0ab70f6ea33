// Stock counts: what the adjustment posts to the ledger, and the count screen driven from the
// keyboard (a scanner is a keyboard that types a code and Enter), then what the database holds.
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "stock/Contagem.h"
#include "stock/FormContagem.h"
#include "support/BancoTeste.h"
#include "support/Teclado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace estoque;

namespace {

// Group 1 MERCEARIA: 000001 CAFE (average 2,5; balance 10), 000002 ACUCAR (average 1; balance
// 5), 000003 ARROZ (balance 7), 000004 FEIJAO (balance 4, local B2). Group 2 BEBIDAS: 000009
// AGUA (balance 6). Today is 10/06/2025; a later CAFE entry of 100 is dated 20/06/2025.
struct Deposito
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    Deposito()
    {
        platform::Relogio::fixar(QDateTime(QDate(2025, 6, 10), QTime(9, 30)));
        data::Sessao().UsuarioLogado = QStringLiteral("ANA");
        banco.produto("000001", "CAFE", 2.5, 3.0, 9.0);
        banco.produto("000002", "ACUCAR", 1.0, 1.5, 2.0);
        banco.produto("000003", "ARROZ", 4.0, 4.0, 6.0);
        banco.produto("000004", "FEIJAO", 5.0, 5.0, 8.0);
        banco.produto("000009", "AGUA", 0.75, 0.8, 2.0);
        for (const char *sql : {"insert into tipos (id, codigo, nome) values (1, 1, 'MERCEARIA')",
                                "insert into tipos (id, codigo, nome) values (2, 2, 'BEBIDAS')",
                                "update produtos set classe = '1', locacao = 'A1'",
                                "update produtos set locacao = 'B2' where codigo = '000004'",
                                "update produtos set classe = '2' where codigo = '000009'",
                                "insert into estfic (id, codigo, data, historico, entrada) values "
                                "(gen_id(estfic, 1), '000001', '2025-06-20', 'FUTURO', 100)"})
            l().Executar(QString::fromLatin1(sql));
        for (const auto &[codigo, saldo] : std::initializer_list<std::pair<const char *, double>>{
                 {"000001", 10}, {"000002", 5}, {"000003", 7}, {"000004", 4}, {"000009", 6}})
            banco.saldo(codigo, saldo, QStringLiteral("SALDO"));
    }
    ~Deposito()
    {
        platform::Relogio::restaurar();
        data::Sessao() = data::TSessao();
    }
    data::TLogon &l() { return banco.logon(); }
    int contar(const QString &sql) { return BancoTeste::contar(banco.caminhoBanco(), sql); }
    // The balance at the end of a day, straight from the ledger (in thousandths).
    int saldoMilesimos(const char *codigo, const char *dia)
    {
        return contar(QStringLiteral("select cast(round(sum(coalesce(entrada, 0) - "
                                     "coalesce(saida, 0)) * 1000, 0) as integer) from estfic "
                                     "where codigo = '%1' and data <= '%2'")
                          .arg(QString::fromLatin1(codigo), QString::fromLatin1(dia)));
    }
    int ajustes(const QString &onde)
    {
        return contar(QStringLiteral("select count(*) from estfic where historico = "
                                     "'AJUSTE INVENTARIO' and ") +
                      onde);
    }
};

struct CasoAjuste
{
    const char *nome;
    bool zerar;
    // The rows that must exist, all of them (product, entry, exit, value).
    std::vector<std::tuple<const char *, double, double, double>> linhas;
};

} // namespace

TEST(Contagem, AjustePostaSoAsDiferencasEIgualaOsSaldosAoContado)
{
    // Counted: CAFE 12 (+2), ACUCAR 3 (-2), ARROZ 7 (0); FEIJAO and AGUA not counted. The count
    // covers group 1 at 05/06/2025.
    const CasoAjuste casos[] = {
        {"nao contados ficam como estao", false, {{"000001", 2, 0, 2.5}, {"000002", 0, 2, 1.0}}},
        {"zerar nao contados zera so os do grupo",
         true,
         {{"000001", 2, 0, 2.5}, {"000002", 0, 2, 1.0}, {"000004", 0, 4, 5.0}}},
    };
    for (const CasoAjuste &c : casos) {
        SCOPED_TRACE(c.nome);
        Deposito d;
        CabecalhoContagem cab;
        cab.Usuario = QStringLiteral("ANA");
        cab.Opcoes.Data = QDate(2025, 6, 5);
        cab.Opcoes.Grupos = {1};
        const QuantidadesContadas contados{{QStringLiteral("000001"), 12},
                                           {QStringLiteral("000002"), 3},
                                           {QStringLiteral("000003"), 7}};
        const ResultadoAjuste r = AjustarEstoqueContagem(d.l(), cab, contados, c.zerar);
        EXPECT_EQ(r.LinhasGravadas, int(c.linhas.size()));
        EXPECT_EQ(d.ajustes(QStringLiteral("1 = 1")), int(c.linhas.size()));
        for (const auto &[codigo, entrada, saida, valor] : c.linhas)
            EXPECT_EQ(d.ajustes(QStringLiteral("codigo = '%1' and entrada = %2 and saida = %3 "
                                               "and valor = %4 and data = '2025-06-05' and "
                                               "sdata = '0'")
                                    .arg(QString::fromLatin1(codigo))
                                    .arg(entrada)
                                    .arg(saida)
                                    .arg(valor)),
                      1)
                << codigo;
        // At the count day every counted balance is what was counted; the later entry stays.
        EXPECT_EQ(d.saldoMilesimos("000001", "2025-06-05"), 12000);
        EXPECT_EQ(d.saldoMilesimos("000001", "2025-06-30"), 112000);
        EXPECT_EQ(d.saldoMilesimos("000002", "2025-06-05"), 3000);
        EXPECT_EQ(d.saldoMilesimos("000003", "2025-06-05"), 7000);
        EXPECT_EQ(d.saldoMilesimos("000004", "2025-06-05"), c.zerar ? 0 : 4000);
        EXPECT_EQ(d.saldoMilesimos("000009", "2025-06-05"), 6000); // another group
        // +2 x 2,5 - 2 x 1 (- 4 x 5)
        EXPECT_DOUBLE_EQ(r.TotalValor, c.zerar ? -17.0 : 3.0);
        ASSERT_GT(cab.Id, 0);
        EXPECT_EQ(d.contar(QStringLiteral("select count(*) from contagem where id = %1 and "
                                          "ajustada is not null")
                               .arg(cab.Id)),
                  1);
        EXPECT_EQ(d.contar(QStringLiteral("select count(*) from logs where historico starting "
                                          "with 'Ajustou estoque pela contagem' and usuario = "
                                          "'ANA'")),
                  1);
        // A second adjustment of the same count posts nothing.
        CabecalhoContagem outra = cab;
        EXPECT_THROW(AjustarEstoqueContagem(d.l(), outra, contados, c.zerar), data::ErroDados);
        EXPECT_EQ(d.ajustes(QStringLiteral("1 = 1")), int(c.linhas.size()));
    }
}

TEST(Contagem, GruposELocalEscolhemOsProdutosComSaldoNoDia)
{
    Deposito d;
    const auto codigos = [&](std::vector<int> grupos, const char *local, QDate dia) {
        QStringList r;
        for (const ProdutoContagem &p :
             ProdutosDaContagem(d.l(), {dia, std::move(grupos), QString::fromLatin1(local)}))
            r << p.Codigo + QLatin1Char('=') + QString::number(p.Saldo);
        return r.join(QLatin1Char(' '));
    };
    EXPECT_EQ(codigos({1}, "", QDate(2025, 6, 10)),
              QStringLiteral("000001=10 000002=5 000003=7 000004=4"));
    EXPECT_EQ(codigos({1, 2}, "b2", QDate(2025, 6, 10)), QStringLiteral("000004=4"));
    EXPECT_EQ(codigos({2}, "", QDate(2024, 12, 31)), QStringLiteral("000009=0"));
    EXPECT_EQ(codigos({}, "A1", QDate(2025, 6, 20)),
              QStringLiteral("000001=110 000002=5 000003=7 000009=6"));
}

TEST(Contagem, TelaLeituraDigitacaoSalvaRetomaEAjusta)
{
    Deposito d;
    {
        TFormContagem tela(&d.l());
        ASSERT_TRUE(MostrarAtiva(&tela));
        // New count, today, MERCEARIA (second in the list, by name) checked with Space, no
        // location; Enter on the location loads the products and puts the focus in the code
        // field.
        ASSERT_TRUE(Teclar(QStringLiteral("{Enter}{Enter}{Down} {Enter}{Enter}")));
        ASSERT_EQ(tela.Modelo->rowCount(), 4);
        ASSERT_EQ(QApplication::focusWidget(), tela.EditCodigo);
        // The scanner reads CAFE three times and a product of another group once; the user
        // types 2 for ACUCAR; Enter on an empty code goes to the grid.
        ASSERT_TRUE(Teclar(QStringLiteral("000001{Enter}000001{Enter}1{Enter}9{Enter}")));
        EXPECT_TRUE(d.dialogos.contem(QStringLiteral("mensagem"),
                                      QStringLiteral("O produto 000009 não pertence aos grupos e "
                                                     "ao local desta contagem.")));
        ASSERT_TRUE(Teclar(QStringLiteral("{Enter}")));
        ASSERT_EQ(QApplication::focusWidget(), tela.Grade);
        // The grid's current row is CAFE: Down to ACUCAR, type 2, Enter; the scanner fires
        // while ARROZ's figure is being typed: that is a reading of FEIJAO, not 4 of ARROZ.
        ASSERT_TRUE(Teclar(QStringLiteral("{Down}2{Enter}000004{Enter}")));
        const QuantidadesContadas esperado{{QStringLiteral("000001"), 3},
                                           {QStringLiteral("000002"), 2},
                                           {QStringLiteral("000004"), 1}};
        EXPECT_EQ(tela.Modelo->contados(), esperado);
        ASSERT_TRUE(Teclar(QStringLiteral("{Ctrl+S}")));
        EXPECT_FALSE(tela.alterado());
        ASSERT_GT(tela.contagemAtual(), 0);
        EXPECT_EQ(d.contar(QStringLiteral("select count(*) from contagemitem")), 3);
        // Saving goes back to the code field. One more reading, then Esc: the unsaved change
        // is asked about and kept on "No".
        ASSERT_EQ(QApplication::focusWidget(), tela.EditCodigo);
        ASSERT_TRUE(Teclar(QStringLiteral("000003{Enter}{Esc}")));
        EXPECT_TRUE(tela.isVisible());
        d.dialogos.respostasPergunta.push_back(QMessageBox::Yes);
        ASSERT_TRUE(Teclar(QStringLiteral("{Esc}")));
        EXPECT_FALSE(tela.isVisible());
    }
    EXPECT_EQ(d.ajustes(QStringLiteral("1 = 1")), 0);
    {
        // Resumed on another opening: the saved count is in the list, its figures come back.
        TFormContagem tela(&d.l());
        ASSERT_TRUE(MostrarAtiva(&tela));
        ASSERT_EQ(tela.cbContagem->count(), 2);
        ASSERT_TRUE(Teclar(QStringLiteral("{Down}{Enter}{Enter}{Enter}{Enter}")));
        ASSERT_EQ(tela.Modelo->rowCount(), 4);
        EXPECT_EQ(tela.Modelo->contados().size(), 3u);
        d.dialogos.respostasMensagem.push_back(QStringLiteral("S"));
        tela.BotaoAjustar->click();
        EXPECT_EQ(tela.cbContagem->count(), 1); // adjusted counts are no longer offered
    }
    EXPECT_EQ(d.ajustes(QStringLiteral("1 = 1")), 3);
    EXPECT_EQ(d.saldoMilesimos("000001", "2025-06-10"), 3000);
    EXPECT_EQ(d.saldoMilesimos("000002", "2025-06-10"), 2000);
    EXPECT_EQ(d.saldoMilesimos("000003", "2025-06-10"), 7000);
    EXPECT_EQ(d.saldoMilesimos("000004", "2025-06-10"), 1000);
    // The adjustment report was shown.
    ASSERT_FALSE(d.dialogos.registros.empty());
    EXPECT_EQ(d.dialogos.registros.back().tipo, QStringLiteral("tela"));
    EXPECT_TRUE(d.dialogos.registros.back().titulo.endsWith(
        QStringLiteral("Ajuste de estoque - contagem 1 de 10/06/2025")))
        << d.dialogos.registros.back().titulo.toStdString();
}
