#pragma once

#include "data/Logon.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "support/BancoTeste.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

// Readable values in failed comparisons.
inline void PrintTo(const QString &texto, std::ostream *saida)
{
    *saida << '"' << texto.toStdString() << '"';
}
inline void PrintTo(const QStringList &lista, std::ostream *saida)
{
    *saida << '[' << lista.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace relatorios::teste {

// A rendering against its checked-in golden file in DIR_ESPERADOS;
// MIRTELO_ATUALIZAR_ESPERADOS=1 rewrites the file first.
inline void ConferirComEsperado(const QString &gerado, const QString &nome)
{
    const QString caminho = QStringLiteral(DIR_ESPERADOS "/") + nome;
    if (qEnvironmentVariableIsSet("MIRTELO_ATUALIZAR_ESPERADOS")) {
        QDir().mkpath(QStringLiteral(DIR_ESPERADOS));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(gerado.toUtf8());
    }
    QFile f(caminho);
    const QByteArray esperado = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    ASSERT_FALSE(esperado.isEmpty()) << "run once with MIRTELO_ATUALIZAR_ESPERADOS=1";
    EXPECT_EQ(gerado.toStdString(), QString::fromUtf8(esperado).toStdString());
}

inline QDateTime agoraFixo()
{
    return QDateTime(QDate(2024, 3, 20), QTime(9, 15, 0));
}

// A fresh database with a fixed clock and the scripted dialogs, plus helpers that write the
// rows a report reads.
struct Estoque
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;

    Estoque() { platform::Relogio::fixar(agoraFixo()); }
    ~Estoque() { platform::Relogio::restaurar(); }

    data::TLogon &l() { return banco.logon(); }

    void empresa(const QString &nome = QStringLiteral("MERCADO BOA VISTA LTDA"))
    {
        l().Executar(QStringLiteral("update empresa set empresa = :E, endereco = :R, cidade = :C, "
                                    "estado = :U, cnpj = :J, iestadual = :I"),
                     {{QStringLiteral("E"), nome},
                      {QStringLiteral("R"), QStringLiteral("RUA DAS FLORES, 10")},
                      {QStringLiteral("C"), QStringLiteral("CURITIBA")},
                      {QStringLiteral("U"), QStringLiteral("PR")},
                      {QStringLiteral("J"), QStringLiteral("12.345.678/0001-90")},
                      {QStringLiteral("I"), QStringLiteral("901.23456-78")}});
    }
    void semEmpresa() { l().Executar(QStringLiteral("delete from empresa")); }

    void grupo(int codigo, const QString &nome)
    {
        l().Executar(QStringLiteral("insert into tipos (id, codigo, nome) "
                                    "values (gen_id(tipos, 1), :C, :N)"),
                     {{QStringLiteral("C"), codigo}, {QStringLiteral("N"), nome}});
    }
    void produto(const QString &codigo, const QString &nome, const QString &classe, double custo,
                 int fornecedor = 0)
    {
        l().Executar(QStringLiteral("insert into produtos (id, codigo, nome, classe, custo, "
                                    "fornecedor) values (gen_id(produto, 1), :C, :N, :K, :V, :F)"),
                     {{QStringLiteral("C"), codigo},
                      {QStringLiteral("N"), nome},
                      {QStringLiteral("K"), classe},
                      {QStringLiteral("V"), custo},
                      {QStringLiteral("F"), fornecedor}});
    }
    // Entries and exits as the writers leave them: the unused side NULL.
    void movimento(const QString &codigo, const QDate &data, double entrada, double saida)
    {
        l().Executar(QStringLiteral("insert into estfic (id, codigo, data, entrada, saida) "
                                    "values (gen_id(estfic, 1), :C, :D, :E, :S)"),
                     {{QStringLiteral("C"), codigo},
                      {QStringLiteral("D"), data},
                      {QStringLiteral("E"),
                       entrada != 0 ? QVariant(entrada) : QVariant(QMetaType(QMetaType::Double))},
                      {QStringLiteral("S"),
                       saida != 0 ? QVariant(saida) : QVariant(QMetaType(QMetaType::Double))}});
    }

    // The ledger of the balance tests, period 01/03/2024 to 20/03/2024:
    // - group 2 BEBIDAS, group 10 LATICINIOS (ordered before 2 as text), group 7 with no row;
    // - "000001" opening 10, entries 5, exits 3 at cost 2.50;
    // - "000002" opening 4, nothing in the period (listed, ATUAL = ANTERIOR);
    // - "000003" entries and exits cancel in the period (listed);
    // - "000004" only after the end day (not listed);
    // - "000005" goes negative, a name longer than 25 characters;
    // - "000006" in group 7, which has no TIPOS row ("SEM GRUPO").
    void ledgerBalancete()
    {
        empresa();
        grupo(2, QStringLiteral("BEBIDAS"));
        grupo(10, QStringLiteral("LATICINIOS"));
        produto(QStringLiteral("000001"), QStringLiteral("REFRIGERANTE COLA 2L"),
                QStringLiteral("2"), 2.5, 12);
        produto(QStringLiteral("000002"), QStringLiteral("AGUA MINERAL 500ML"), QStringLiteral("2"),
                1.1);
        produto(QStringLiteral("000003"), QStringLiteral("LEITE INTEGRAL 1L"), QStringLiteral("10"),
                4.2, 3);
        produto(QStringLiteral("000004"), QStringLiteral("IOGURTE NATURAL"), QStringLiteral("10"),
                3.0);
        produto(QStringLiteral("000005"), QStringLiteral("QUEIJO MUSSARELA FATIADO KG PECA"),
                QStringLiteral("10"), 31.9);
        produto(QStringLiteral("000006"), QStringLiteral("GUARDANAPO"), QStringLiteral("7"), 0.35);
        movimento(QStringLiteral("000001"), QDate(2024, 2, 10), 10, 0);
        movimento(QStringLiteral("000001"), QDate(2024, 3, 1), 5, 0);
        movimento(QStringLiteral("000001"), QDate(2024, 3, 20), 0, 3);
        movimento(QStringLiteral("000002"), QDate(2024, 1, 5), 4, 0);
        movimento(QStringLiteral("000003"), QDate(2024, 3, 5), 6, 0);
        movimento(QStringLiteral("000003"), QDate(2024, 3, 6), 0, 6);
        movimento(QStringLiteral("000004"), QDate(2024, 3, 21), 8, 0);
        movimento(QStringLiteral("000005"), QDate(2024, 3, 10), 0, 1.5);
        movimento(QStringLiteral("000006"), QDate(2024, 2, 1), 100, 0);
        movimento(QStringLiteral("000006"), QDate(2024, 3, 2), 0, 40);
    }
};

} // namespace relatorios::teste
