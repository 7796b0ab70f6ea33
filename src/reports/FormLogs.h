#pragma once

#include "reports/DadosConsulta.h"
#include "reports/engine/Relatorio.h"

#include "app/TelaBase.h"

class QButtonGroup;
class QPushButton;

namespace data {
class Consulta;
class TLogon;
} // namespace data

namespace relatorios {

// Report form of the audit log: date and time, user and description of each row as stored.
class TFormLogQui
{
public:
    explicit TFormLogQui(const data::Consulta &linhas);
    TFormLogQui(const TFormLogQui &) = delete;
    TFormLogQui &operator=(const TFormLogQui &) = delete;

    void definirEmpresa(const QString &nome);
    relatorio::Documento Gerar();

private:
    relatorio::Relatorio FRelatorio;
    DadosConsulta FLinhas;
};

// The newest audit rows (option 0 the last 100, 1 the last 200, 2 all) laid out with the
// company name; what the screen previews and the command-line program saves.
relatorio::Documento GerarRelatorioLog(data::TLogon &logon, int opcao, const QString &empresa);

// ":: Relatorio de Log do Sistema": how many of the newest audit rows to print.
class TFormLogs : public app::TelaBase
{
    Q_OBJECT
public:
    explicit TFormLogs(data::TLogon *logon, QWidget *pai = nullptr);

    // 0 "Ultimos 100", 1 "Ultimos 200", 2 "Todos".
    int opcao() const;
    void definirOpcao(int indice);
    QPushButton *botaoConfirmar() const { return FConfirmar; }

public slots:
    void Confirmar();

private:
    data::TLogon *FLogon;
    QButtonGroup *FOpcoes = nullptr;
    QPushButton *FConfirmar = nullptr;
};

} // namespace relatorios
