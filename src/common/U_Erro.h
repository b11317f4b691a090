#pragma once

#include <QDialog>
#include <QPointer>
#include <exception>
#include <functional>

class QLabel;
class QMenu;
class QAction;
class QPlainTextEdit;
class QToolButton;

// The module's error screen: shows the database's user-readable text of an error and keeps the raw
// message as technical information that the user can copy.
class TF_Erro : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);
    ~TF_Erro() override;

    // Handler of every unhandled error; returns when the user has closed the screen.
    void Translate(QObject *Sender, const std::exception &E);

    // Errors of the on-line accounting (message containing "CTB_ONLINE"): the database records the
    // inconsistencies, the inconsistencies screen shows them, and they are cleared again.
    void ProcessaInconsistenciaContabil();

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();
    // The text Copiarinformaestcnicas1Click puts on the clipboard.
    QString InformacoesTecnicas() const;
    QString MensagemTecnica() const { return sMensagemTecnica; }

    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Copiarinformaestcnicas1 = nullptr;
    QAction *Fechar1 = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    // The server's refusal of a write the login may not make, in the user's language; empty for other messages.
    static QString recusaDoServidor(const QString &message);
    // The database's text for a message; the message itself when the translation cannot be had.
    QString textoTraduzido(const QString &message) const;
    QString sMensagemTecnica;
};

// The module-wide error screen.
extern QPointer<TF_Erro> F_Erro;
// Creates F_Erro (module start-up) and frees it (LibExit).
void CriaF_Erro();
void LiberaF_Erro();
// Shows the recorded accounting inconsistencies; set at module start by the screen that shows them.
using TTelaInconsistencias = std::function<void()>;
// Installs it and returns the one before.
TTelaInconsistencias DefineTelaInconsistencias(TTelaInconsistencias mostra);
// Routes unhandled errors to F_Erro->Translate (called when the host hands over the database).
void InstalaTratamentoErros();
