#pragma once

#include "app/TelaBase.h"
#include "reports/engine/Documento.h"

#include <QStringList>

class QComboBox;
class QPlainTextEdit;

namespace exportacao {

// The lines as a plain report: one line of fixed-pitch text per row, paginated on A4.
relatorio::Documento DocumentoDeLinhas(const QStringList &linhas, const QString &titulo);

// Appends ".doc" unless the name already ends so (any case).
QString NomeComDoc(const QString &nome);

// "Visualizador Relatório": the written lines, read-only, with print and save.
class TFormVisao : public app::TelaBase
{
    Q_OBJECT
public:
    explicit TFormVisao(const QStringList &linhas, QWidget *pai = nullptr);

    // "VI - Video (Visualiza)" first, then the installed printers.
    QComboBox *Impressoras = nullptr;
    QPlainTextEdit *Texto = nullptr;

public slots:
    void Imprimir();
    void Salvar();

private:
    QStringList FLinhas;
};

} // namespace exportacao
