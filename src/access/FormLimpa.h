#pragma once

#include "app/TelaBase.h"

#include <array>

class QLineEdit;

namespace data {
class TLogon;
}

namespace acesso {

// File initialisation: empties whole groups of tables so a company can start over. Each group
// marked "S" is confirmed on its own; a backup of the database is written before the first
// group is deleted.
class TFormLimpa : public app::TelaBase
{
    Q_OBJECT
public:
    // Raises ErroDados when the data module's connection does not exist.
    explicit TFormLimpa(data::TLogon *logon, QWidget *pai = nullptr);

    // One edit per group, in processing order.
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QPushButton *BotaoConfirmar = nullptr;
    QPushButton *BotaoRetornar = nullptr;

    // The backup tool run before the first deletion (gbak).
    QString ProgramaCopia;

public slots:
    void Confirmar();

protected:
    bool tratarTecla(QWidget *origem, QKeyEvent *tecla) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    std::array<QLineEdit *, 5> edits() const { return {Edit2, Edit3, Edit4, Edit5, Edit6}; }
    void processar();

    data::TLogon *FLogon;
};

} // namespace acesso
