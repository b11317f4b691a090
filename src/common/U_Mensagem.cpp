/*
 * Routes message boxes and save prompts through one replaceable service, so that the same calls
 * open real Qt dialogs or are answered from queues. The shorthand functions end in the free
 * MessageDlg, which fills an empty caption and hands the box to whatever Mensagens() returns at
 * that moment. The installed service is not owned here: whoever installs it keeps it alive until
 * another one, or null, takes its place.
 */
#include "U_Mensagem.h"

#include "DbError.h"
#include "TDatabase.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Real boxes and dialogs, parented to the active window.
class TDialogMessages : public TMessageService
{
public:
    int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(caption);
        box.setText(text);
        switch (type) {
        case mtWarning:
            box.setIcon(QMessageBox::Warning);
            break;
        case mtError:
            box.setIcon(QMessageBox::Critical);
            break;
        case mtInformation:
            box.setIcon(QMessageBox::Information);
            break;
        case mtConfirmation:
            box.setIcon(QMessageBox::Question);
            break;
        case mtCustom:
            break;
        }
        struct Choice
        {
            TMsgDlgBtn button;
            QString text;
            QMessageBox::ButtonRole role;
            int result;
        };
        // The order matters: the first requested entry becomes the default button, so Enter means
        // Yes in a Yes/No box and OK in an OK/Cancel box.
        const Choice choices[] = {
            {mbYes, TMensagemTextos::yes(), QMessageBox::YesRole, mrYes},
            {mbNo, TMensagemTextos::no(), QMessageBox::NoRole, mrNo},
            {mbOK, TMensagemTextos::ok(), QMessageBox::AcceptRole, mrOk},
            {mbCancel, TMensagemTextos::cancel(), QMessageBox::RejectRole, mrCancel},
        };
        QHash<QAbstractButton *, int> results;
        for (const Choice &c : choices) {
            if (!buttons.testFlag(c.button))
                continue;
            QPushButton *b = box.addButton(c.text, c.role);
            results.insert(b, c.result);
            if (!box.defaultButton())
                box.setDefaultButton(b);
        }
        // A call with no button flags still gets an OK button that maps to mrOk.
        if (results.isEmpty())
            results.insert(box.addButton(TMensagemTextos::ok(), QMessageBox::AcceptRole), mrOk);
        box.exec();
        if (QAbstractButton *clicked = box.clickedButton())
            return results.value(clicked, mrCancel);
        // Without a clicked button the answer is the most cautious one the box offers:
        // mbYesNoCancel gives mrCancel, mbYesNo gives mrNo, a lone mbOK gives mrOk.
        return buttons.testFlag(mbCancel) ? mrCancel : buttons.testFlag(mbNo) ? mrNo : mrOk;
    }

    QString SaveFileName(const QString &title, const QString &filter, const QString &defaultSuffix) override
    {
        QFileDialog dialog(QApplication::activeWindow(), title, QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The dialog does not ask before an existing file is chosen, so a returned name may belong
        // to a file that already exists.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setDefaultSuffix(defaultSuffix);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }
};

TMessageService *g_service = nullptr;

TDialogMessages &dialogs()
{
    static TDialogMessages d;
    return d;
}

} // namespace

TMessageService &Mensagens()
{
    return g_service ? *g_service : dialogs();
}

TMessageService *SetMessageService(TMessageService *service)
{
    TMessageService *previous = g_service;
    g_service = service;
    return previous;
}

QString TMensagemTextos::caption(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return tr("Advertência");
    case mtError:
        return tr("Erro");
    case mtInformation:
        return tr("Informação");
    case mtConfirmation:
        return tr("Confirmação");
    case mtCustom:
        break;
    }
    return QCoreApplication::applicationName();
}

int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption)
{
    return Mensagens().MessageDlg(text, type, buttons, caption.isEmpty() ? TMensagemTextos::caption(type) : caption);
}

// Does not return: Abort() leaves by exception, so depois has to run before it, and code after a
// call to Recusa is not reached. With no connection or no open transaction the rollback is skipped
// and the box still appears.
void Recusa(const QString &text, TMsgDlgType type, const std::function<void()> &depois)
{
    if (TDatabase *db = TDatabase::find(QStringLiteral("Data_Base")); db && db->InTransaction())
        db->Rollback();
    MessageDlg(text, type, mbOK);
    if (depois)
        depois();
    Abort();
}

void MensagemErro(const QString &text)
{
    MessageDlg(text, mtError, mbOK);
}

void MensagemAdvertencia(const QString &text, const QString &caption)
{
    MessageDlg(text, mtWarning, mbOK, caption);
}

void MensagemInformacao(const QString &text)
{
    MessageDlg(text, mtInformation, mbOK);
}

int Confirma(const QString &text)
{
    return MessageDlg(text, mtConfirmation, mbYesNo);
}

int ConfirmaCancela(const QString &text)
{
    return MessageDlg(text, mtConfirmation, mbYesNoCancel);
}

// "lista" with "txt" becomes "lista.txt", while "lista.csv" stays as it is. Any text after the
// last dot counts as an extension, so "v1.2" is also left alone. An empty name stays empty, which
// keeps a cancelled prompt recognisable.
QString ApplyDefaultSuffix(const QString &fileName, const QString &defaultSuffix)
{
    if (fileName.isEmpty() || defaultSuffix.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QLatin1Char('.') + defaultSuffix;
}

TScriptedMessages::TScriptedMessages()
{
    m_previous = SetMessageService(this);
}

// Puts back the service found at construction, so nested instances must be destroyed in reverse
// order of creation.
TScriptedMessages::~TScriptedMessages()
{
    SetMessageService(m_previous);
}

QStringList TScriptedMessages::texts() const
{
    QStringList out;
    for (const Box &b : m_boxes)
        out << b.text;
    return out;
}

int TScriptedMessages::MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption)
{
    m_boxes.append(Box {type, caption, text, buttons});
    if (onBox)
        onBox(m_boxes.last());
    const bool question = buttons & (mbYes | mbNo | mbCancel);
    // A plain OK box takes a queued answer only if that answer is mrOk. With mrYes queued, an
    // information box returns mrOk and leaves mrYes for the next question.
    if (!m_answers.isEmpty() && (question || m_answers.head() == mrOk))
        return m_answers.dequeue();
    if (!question)
        return mrOk;
    ++m_unanswered;
    return buttons.testFlag(mbYes) ? mrYes : buttons.testFlag(mbOK) ? mrOk : mrCancel;
}

QString TScriptedMessages::SaveFileName(const QString &title, const QString &, const QString &defaultSuffix)
{
    m_fileTitles << title;
    // An empty queue acts like a cancelled prompt.
    return ApplyDefaultSuffix(m_files.isEmpty() ? QString() : m_files.dequeue(), defaultSuffix);
}
