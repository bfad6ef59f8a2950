#pragma once
#include <QString>
#include <QStringList>
#include <QtPlugin>
#include <functional>

class QWidget;

// How any window hands a message to the common e-mail window ("TRepForDet002") without
// depending on the mail library: it fills a MailDraft, opens the window by name through the
// WindowRegistry, and learns the outcome.
namespace MailHandoff {
inline constexpr const char* kWindowName = "TRepForDet002";
}

enum class MailOutcome {
    NotSent,         // closed without a send, or every attempt failed
    Sent,            // sent through SMTP
    HandedToProgram, // handed to the desktop mail program or left as a draft for it
};

struct MailDraft {
    QString to;      // addresses separated by ";" or ","
    QString cc;
    QString bcc;
    QString subject;
    QString body;
    // Files to attach. A file outside the e-mail folder is copied into it first. Empty: the
    // window reads the user's attachment list file ("Anexo" + NNN + ".TXT"), when useListFile.
    QStringList attachments;
    bool useListFile = true; // false: only `attachments` (NaoVerAnexo = 9)
    bool noSignature = false;    // NaoFazAss
    bool closeAfterSend = false; // RetornaImediato = 9
    // Called after each good send (and once with NotSent when the window closes without one).
    std::function<void(MailOutcome)> onOutcome;
};

// Implemented by the common e-mail window.
class MailWindowInterface {
public:
    virtual ~MailWindowInterface() = default;
    virtual void setDraft(const MailDraft& draft) = 0;
    virtual MailOutcome outcome() const = 0;
};
#define MailWindowInterface_iid "kalumetquib.MailWindowInterface"
Q_DECLARE_INTERFACE(MailWindowInterface, MailWindowInterface_iid)

// Opens the e-mail window modally with the draft and returns the outcome; NotSent at once when
// the window is not available.
MailOutcome openMailWindow(const MailDraft& draft);
// Shows it without waiting; `draft.onOutcome` tells what happened.
bool showMailWindow(const MailDraft& draft);
bool mailWindowAvailable();
