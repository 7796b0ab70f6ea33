#pragma once

#include "app/TelaBase.h"

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;

namespace acesso {

// The backup application's one screen: a master user backs the database up to a file of his
// choice, or restores one. Runs with the program closed (the local database file is opened by
// one process at a time).
class TFormBackup : public app::TelaBase
{
    Q_OBJECT
public:
    explicit TFormBackup(QWidget *pai = nullptr);

    QLineEdit *EditNome = nullptr;
    QLineEdit *EditSenha = nullptr;
    QPushButton *BotaoBackup = nullptr;
    QPushButton *BotaoRestaurar = nullptr;
    QPlainTextEdit *Andamento = nullptr;
    QProgressBar *Progresso = nullptr;

    // gbak, replaceable by tests.
    QString ProgramaCopia;
    // The save-file dialog for the backup's destination (title, suggestion); empty: cancelled.
    std::function<QString(QWidget *, const QString &, const QString &)> EscolherDestino;

public slots:
    void FazerBackup();
    void Restaurar();

private:
    // True when the name and password typed are those of a master user of the current
    // database. `permitirIlegivel`: a database that cannot be opened because it is damaged
    // answers true (the restored copy is checked instead).
    bool autorizar(bool permitirIlegivel);
    void comecar(const QString &texto);
    void terminar();
    void anotar(const QString &linha);
};

} // namespace acesso
