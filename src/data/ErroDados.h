#pragma once

#include <QString>

#include <stdexcept>

namespace data {

// The one exception type of data operations; carries the text the user sees.
class ErroDados : public std::runtime_error
{
public:
    // Conflito: another workstation changed the same row while this one waited for it; asked
    // again the statement sees that change. Bloqueio: another workstation has held the row for
    // longer than the lock wait. ConexaoPerdida: the server went away; the open transaction is
    // gone with it, and the next operation connects again.
    enum class Tipo { Geral, Conflito, Bloqueio, ConexaoPerdida };

    explicit ErroDados(const QString &mensagem, Tipo tipo = Tipo::Geral)
        : std::runtime_error(mensagem.toStdString()), FMensagem(mensagem), FTipo(tipo)
    {
    }
    const QString &mensagem() const { return FMensagem; }
    // Another workstation is working on the same rows (either kind above).
    bool conflito() const { return FTipo == Tipo::Conflito || FTipo == Tipo::Bloqueio; }
    bool repetivel() const { return FTipo == Tipo::Conflito; }
    bool conexaoPerdida() const { return FTipo == Tipo::ConexaoPerdida; }

private:
    QString FMensagem;
    Tipo FTipo;
};

// What the user is told, once per failed action, when the server went away.
inline QString MensagemConexaoPerdida()
{
    return QStringLiteral("A conexão com o banco de dados foi perdida. Verifique o servidor e "
                          "tente novamente.");
}

// Raised when the user chose to end the program during start-up (connection problem dialog).
class EncerrarProcesso : public std::exception
{
public:
    const char *what() const noexcept override { return "encerrar processo"; }
};

} // namespace data
