#pragma once

#include <QString>

#include <stdexcept>

namespace data {

// The one exception type of data operations; carries the text the user sees.
class ErroDados : public std::runtime_error
{
public:
    explicit ErroDados(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), FMensagem(mensagem)
    {
    }
    const QString &mensagem() const { return FMensagem; }

private:
    QString FMensagem;
};

// Raised when the user chose to end the program during start-up (connection problem dialog).
class EncerrarProcesso : public std::exception
{
public:
    const char *what() const noexcept override { return "encerrar processo"; }
};

} // namespace data
