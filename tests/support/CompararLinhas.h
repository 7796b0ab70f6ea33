#pragma once

#include "data/Consulta.h"

#include <QSqlRecord>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

// Every row and column of the report's query equals the plain join's; the sums only up to the
// last bits (the ledger rows of a product are added in another order).
inline void compararLinhas(const data::Consulta &direto, const data::Consulta &relatorio,
                           const QStringList &somas, const std::string &caso)
{
    ASSERT_EQ(relatorio.totalRegistros(), direto.totalRegistros()) << caso;
    for (int i = 0; i < direto.totalRegistros(); ++i) {
        const QSqlRecord &a = direto.linhas()[static_cast<size_t>(i)];
        const QSqlRecord &b = relatorio.linhas()[static_cast<size_t>(i)];
        ASSERT_EQ(b.count(), a.count());
        for (int c = 0; c < a.count(); ++c) {
            const QString coluna = a.fieldName(c);
            ASSERT_EQ(b.fieldName(c), coluna);
            if (somas.contains(coluna)) {
                const double x = a.value(c).toDouble();
                EXPECT_NEAR(b.value(c).toDouble(), x, 1e-9 * std::max(1.0, std::abs(x)))
                    << caso << " linha " << i << " " << coluna.toStdString();
            } else {
                EXPECT_EQ(b.value(c), a.value(c))
                    << caso << " linha " << i << " " << coluna.toStdString();
                EXPECT_EQ(b.isNull(c), a.isNull(c))
                    << caso << " linha " << i << " " << coluna.toStdString();
            }
        }
    }
}
