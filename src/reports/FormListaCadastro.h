#pragma once

#include "reports/DadosConsulta.h"
#include "reports/TelaRelatorioSimples.h"
#include "reports/engine/Relatorio.h"

#include <memory>

namespace data {
class TLogon;
}

namespace relatorios {

// The client and the supplier listings are twins: the same register columns of one table.
enum class Cadastro { Clientes, Fornecedores };

// Report form of both listings (TFormListCliQui, TFormForQui): address, tax identifiers and
// telephones of each row, by code or by name. Opens its own data.
class TFormListaCadastroQui
{
public:
    TFormListaCadastroQui(Cadastro cadastro, data::TLogon &logon);
    TFormListaCadastroQui(const TFormListaCadastroQui &) = delete;
    TFormListaCadastroQui &operator=(const TFormListaCadastroQui &) = delete;
    ~TFormListaCadastroQui();

    // Opens the company header and the listing; false when the register is empty.
    bool AbrirDados(bool AOrdenarPorCodigo);
    relatorio::Documento Gerar();

private:
    Cadastro FCadastro;
    data::TLogon &FLogon;
    data::Consulta qEmpresa{QStringLiteral("qEmpresa")};
    data::Consulta qLista;
    relatorio::Relatorio FRelatorio;
    DadosConsulta FLista{&qLista};
    DadosConsulta FEmpresa{&qEmpresa};
};

class TFormListCliQui : public TFormListaCadastroQui
{
public:
    explicit TFormListCliQui(data::TLogon &logon) : TFormListaCadastroQui(Cadastro::Clientes, logon)
    {
    }
};

class TFormForQui : public TFormListaCadastroQui
{
public:
    explicit TFormForQui(data::TLogon &logon) : TFormListaCadastroQui(Cadastro::Fornecedores, logon)
    {
    }
};

// The screen of both listings: the order, "Cancelar" and "Imprimir".
class TFormRelCadastro : public TelaRelatorioSimples
{
    Q_OBJECT
public:
    TFormRelCadastro(Cadastro cadastro, data::TLogon *logon, QWidget *pai);
    ~TFormRelCadastro() override;

    static QString MensagemVazia(Cadastro cadastro);

protected:
    bool abrirDados(int opcao, const QDate &data) override;
    relatorio::Documento montarRelatorio() override;
    QString mensagemVazia() const override { return MensagemVazia(FCadastro); }
    void showEvent(QShowEvent *evento) override;

private:
    Cadastro FCadastro;
    data::TLogon &FLogon;
    std::unique_ptr<TFormListaCadastroQui> FRelatorio;
};

// "Listagem de clientes".
class TFormRelCli : public TFormRelCadastro
{
    Q_OBJECT
public:
    explicit TFormRelCli(data::TLogon *logon, QWidget *pai = nullptr)
        : TFormRelCadastro(Cadastro::Clientes, logon, pai)
    {
    }
};

// "Listagem de fornecedores".
class TFormRelFor : public TFormRelCadastro
{
    Q_OBJECT
public:
    explicit TFormRelFor(data::TLogon *logon, QWidget *pai = nullptr)
        : TFormRelCadastro(Cadastro::Fornecedores, logon, pai)
    {
    }
};

} // namespace relatorios
