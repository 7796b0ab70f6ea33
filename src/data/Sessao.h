#pragma once

#include <QString>

namespace data {

struct TDadosEmpresa
{
    QString Nome;
    QString Endereco;
    QString Cidade;
    QString Estado;
    QString Cnpj;
    QString IEstadual;
    // Days ahead the alerts warn of an expiry date; 0 when the company kept the default.
    int DiasValidade = 0;
};

// Process-wide state filled during start-up and read by every screen.
struct TSessao
{
    QString UsuarioLogado;
    QString UsuarioMaster = QStringLiteral("N");
    int PermissoesUsuario = 0;
    int PermissoesAutorizadas = 0;
    QString ServidorBanco;
    int CorBorda = 9726208;
    int CorFundo = 0;
    int CorTitulo = 9726208;
    QString CorMenu;
    TDadosEmpresa DadosEmpresa;
    QString FlagCalendario;
    // Code of the row a search dialog was closed on; empty when nothing was chosen.
    QString CodigoSelecionado;
};

TSessao &Sessao();

} // namespace data
