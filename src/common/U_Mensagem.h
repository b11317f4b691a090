#pragma once

#include <QCoreApplication>
#include <QFlags>
#include <QList>
#include <QQueue>
#include <QString>
#include <functional>

class QWidget;

// Kinds of message box.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons of a message box.
enum TMsgDlgBtn { mbYes = 0x1, mbNo = 0x2, mbOK = 0x4, mbCancel = 0x8 };
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgDlgButtons)
inline constexpr TMsgDlgButtons mbYesNo = TMsgDlgButtons(mbYes | mbNo);
inline constexpr TMsgDlgButtons mbYesNoCancel = TMsgDlgButtons(mbYes | mbNo | mbCancel);

// Answers of a message box and modal results of the screens.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

// Caption of the device warnings.
inline const QString &CaptionAdvertencia()
{
    static const QString c = QStringLiteral(".:: Advertência ::.");
    return c;
}

// Shows every box and file prompt of the module. Tests install a scripted one.
class TMessageService
{
public:
    virtual ~TMessageService() = default;
    // Shows a box and returns the answer (mrOk, mrYes, mrNo, mrCancel). An empty caption takes the
    // translated caption of the box's kind.
    virtual int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption) = 0;
    // Asks for a file to save; empty when cancelled. A name typed without extension gets defaultSuffix.
    virtual QString SaveFileName(const QString &title, const QString &filter, const QString &defaultSuffix) = 0;
};

// The service in use: the installed one, or the one that shows real boxes.
TMessageService &Mensagens();
// Installs a service (null restores the real boxes); returns the previous one (null when it was the real one).
TMessageService *SetMessageService(TMessageService *service);

// Translated texts of the boxes.
class TMensagemTextos
{
    Q_DECLARE_TR_FUNCTIONS(TMensagemTextos)
public:
    static QString caption(TMsgDlgType type);
    static QString yes() { return tr("&Sim"); }
    static QString no() { return tr("&Não"); }
    static QString cancel() { return tr("Cancela"); }
    static QString ok() { return tr("OK"); }
};

int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption = QString());
void MensagemErro(const QString &text);
void MensagemAdvertencia(const QString &text, const QString &caption = QString());
void MensagemInformacao(const QString &text);
// A refusal: the open transaction of the module's connection ends first, so that no lock waits while someone reads
// the box; then the box, then the silent abort (the record being saved stays in editing with its values). `depois`
// runs after the box (to place the focus).
[[noreturn]] void Recusa(const QString &text,
                         TMsgDlgType type = mtWarning,
                         const std::function<void()> &depois = std::function<void()>());
// Yes/No question: mrYes or mrNo.
int Confirma(const QString &text);
// Yes/No/Cancel question: mrYes, mrNo or mrCancel.
int ConfirmaCancela(const QString &text);

// The default suffix rule of the save dialog: a name without extension gets ".suffix".
QString ApplyDefaultSuffix(const QString &fileName, const QString &defaultSuffix);

// A service for tests: records every box and answers from queues. It installs itself while it lives.
class TScriptedMessages : public TMessageService
{
public:
    struct Box
    {
        TMsgDlgType type;
        QString caption;
        QString text;
        TMsgDlgButtons buttons;
    };

    TScriptedMessages();
    ~TScriptedMessages() override;

    // Next answers of boxes (mrYes, mrNo, mrCancel, mrOk).
    TScriptedMessages &answer(int result)
    {
        m_answers.enqueue(result);
        return *this;
    }
    // Next answers of file prompts (empty = cancelled).
    TScriptedMessages &fileName(const QString &name)
    {
        m_files.enqueue(name);
        return *this;
    }
    // Runs while a box is "open", before it answers.
    std::function<void(const Box &)> onBox;

    const QList<Box> &boxes() const { return m_boxes; }
    QStringList texts() const;
    QString lastText() const { return m_boxes.isEmpty() ? QString() : m_boxes.last().text; }
    void clear() { m_boxes.clear(); }
    // Boxes that asked a question with no queued answer (they got their first button).
    int unanswered() const { return m_unanswered; }
    int pendingAnswers() const { return int(m_answers.size()); }
    QStringList fileTitles() const { return m_fileTitles; }

    int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption) override;
    QString SaveFileName(const QString &title, const QString &filter, const QString &defaultSuffix) override;

private:
    TMessageService *m_previous = nullptr;
    QList<Box> m_boxes;
    QQueue<int> m_answers;
    QQueue<QString> m_files;
    QStringList m_fileTitles;
    int m_unanswered = 0;
};
