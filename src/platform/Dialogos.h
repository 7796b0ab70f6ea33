#pragma once

#include <QColor>
#include <QMessageBox>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QDialog;
class QWidget;

namespace platform {

enum class TipoCaixa { Informacao, Aviso, Erro };

// Every modal interaction that is not one of the program's own screens goes through here, and
// so does the showing of the program's modal screens. The real implementation shows Qt
// dialogs; tests install a scripted one that records and answers without blocking.
class Dialogos
{
public:
    virtual ~Dialogos() = default;

    // Standard message box with an OK button.
    virtual void caixa(TipoCaixa tipo, const QString &titulo, const QString &texto) = 0;
    // Standard question box; answers the button pressed.
    virtual QMessageBox::StandardButton pergunta(const QString &titulo, const QString &texto,
                                                 QMessageBox::StandardButtons botoes) = 0;
    // The system message dialog: kind "1" has one button, "2" asks yes/no. Answers "S"/"N".
    virtual QString mostrarMensagem(const QString &titulo, const QString &texto,
                                    const QString &tipo, const QString &destaque) = 0;
    QString mostrarMensagem(const QString &titulo, const QString &texto, const QString &tipo)
    {
        return mostrarMensagem(titulo, texto, tipo, QString());
    }
    // Shows one of the program's screens modally; answers its result code.
    virtual int exibirModal(QDialog &tela) = 0;
    // Open-file dialog; an empty answer means cancelled.
    virtual QString abrirArquivo(QWidget *pai, const QString &titulo, const QString &filtro) = 0;
    // Save-file dialog; an empty answer means cancelled.
    virtual QString salvarArquivo(QWidget *pai, const QString &titulo, const QString &filtro) = 0;
    // Colour dialog opened on `inicial`; nullopt when cancelled.
    virtual std::optional<QColor> escolherCor(QWidget *pai, const QColor &inicial) = 0;
    // Input box with one line of text; nullopt when cancelled.
    virtual std::optional<QString> pedirTexto(QWidget *pai, const QString &titulo,
                                              const QString &rotulo, const QString &padrao) = 0;

    static Dialogos &atual();
    // Not owned; nullptr goes back to the real dialogs.
    static void instalar(Dialogos *dialogos);
};

class DialogosQt : public Dialogos
{
public:
    void caixa(TipoCaixa tipo, const QString &titulo, const QString &texto) override;
    QMessageBox::StandardButton pergunta(const QString &titulo, const QString &texto,
                                         QMessageBox::StandardButtons botoes) override;
    using Dialogos::mostrarMensagem;
    QString mostrarMensagem(const QString &titulo, const QString &texto, const QString &tipo,
                            const QString &destaque) override;
    int exibirModal(QDialog &tela) override;
    QString abrirArquivo(QWidget *pai, const QString &titulo, const QString &filtro) override;
    QString salvarArquivo(QWidget *pai, const QString &titulo, const QString &filtro) override;
    std::optional<QColor> escolherCor(QWidget *pai, const QColor &inicial) override;
    std::optional<QString> pedirTexto(QWidget *pai, const QString &titulo, const QString &rotulo,
                                      const QString &padrao) override;
};

// Test double: records every interaction in order and answers from queues. An empty queue
// answers "N", QMessageBox::No, Rejected or an empty file name.
class DialogosRoteirizados : public Dialogos
{
public:
    struct Registro
    {
        QString tipo; // "informacao", "aviso", "erro", "pergunta", "mensagem", "tela", "arquivo",
                      // "salvar"
        QString titulo;
        QString texto;
    };

    DialogosRoteirizados();
    ~DialogosRoteirizados() override;

    void caixa(TipoCaixa tipo, const QString &titulo, const QString &texto) override;
    QMessageBox::StandardButton pergunta(const QString &titulo, const QString &texto,
                                         QMessageBox::StandardButtons botoes) override;
    using Dialogos::mostrarMensagem;
    QString mostrarMensagem(const QString &titulo, const QString &texto, const QString &tipo,
                            const QString &destaque) override;
    int exibirModal(QDialog &tela) override;
    QString abrirArquivo(QWidget *pai, const QString &titulo, const QString &filtro) override;
    QString salvarArquivo(QWidget *pai, const QString &titulo, const QString &filtro) override;
    std::optional<QColor> escolherCor(QWidget *pai, const QColor &inicial) override;
    std::optional<QString> pedirTexto(QWidget *pai, const QString &titulo, const QString &rotulo,
                                      const QString &padrao) override;

    std::vector<Registro> registros;
    std::deque<QString> respostasMensagem;
    std::deque<QMessageBox::StandardButton> respostasPergunta;
    std::deque<QString> arquivos;
    std::deque<QColor> cores;
    std::deque<std::optional<QString>> textos;
    // Plays the user of a modal screen: may fill its fields, press its buttons, and returns the
    // result code. Without it the screen is rejected.
    std::function<int(QDialog &)> aoExibirTela;
    // Called after each interaction is recorded (a box can play a key pressed meanwhile).
    std::function<void(const Registro &)> aoRegistrar;

    bool contem(const QString &tipo, const QString &texto) const;

private:
    void registrar(const QString &tipo, const QString &titulo, const QString &texto);
};

} // namespace platform
