#pragma once

#include "registries/TelaCodigoNome.h"

namespace registros {

// Groups and families of products.
class TFormTipos : public TelaCodigoNome
{
    Q_OBJECT
public:
    // Raises ErroDados when the data module's connection does not exist.
    explicit TFormTipos(data::TLogon *logon, QWidget *pai = nullptr);

protected:
    std::vector<QSqlRecord> pesquisar(const QString &filtro) override;
    void carregarRegistro(const QSqlRecord &linhaLista) override;
    int proximoCodigo() override;
    bool codigoExiste(int codigo, int exceto) override;
    bool emUso(int codigo) override;
    int salvarRegistro(int id, int codigo, int codigoOriginal, const QString &nome) override;
    void excluirRegistro(int id) override;
};

} // namespace registros
