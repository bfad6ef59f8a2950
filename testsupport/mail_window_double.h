#pragma once
// Stands in for the common e-mail window in the tests: registered under the window's name, it
// keeps each draft it is handed with what the e-mail folder held while it was open, then
// closes with the outcome the test chose.
#include "ui/mail_handoff.h"

#include <QDialog>
#include <QList>
#include <functional>

namespace kqtest {

class MailWindowDouble : public QDialog, public MailWindowInterface {
    Q_OBJECT
    Q_INTERFACES(MailWindowInterface)
public:
    struct Seen {
        MailDraft draft;
        bool listFound = false; // the session user's attachment list file ("Anexo" + NNN + ".TXT")
        QByteArray list;        // and what it held
        QStringList folder;     // the e-mail folder's entries, sorted by name
        // The first file the list names, as a path (empty without a list).
        QString firstListed() const;
    };
    // Every window opened since install(), in order.
    static inline QList<Seen> seen;
    // Sent: the window reports the mail sent (and tells the draft's onOutcome); otherwise it
    // closes unsent.
    static inline MailOutcome answer = MailOutcome::NotSent;
    // Runs while the window is open, after the folder was read.
    static inline std::function<void()> whileOpen;

    // Registers the double as the e-mail window with a fresh record.
    static void install(MailOutcome answer = MailOutcome::NotSent);
    static void uninstall();
    static QList<MailDraft> drafts();
    // The last window's record; an empty one when none was opened.
    static Seen last() { return seen.isEmpty() ? Seen{} : seen.constLast(); }

    void setDraft(const MailDraft& draft) override;
    MailOutcome outcome() const override { return outcome_; }

private:
    MailOutcome outcome_ = MailOutcome::NotSent;
};

// The double installed for a scope (a whileOpen that captures the test's locals ends with it).
struct MailWindowInstalled {
    explicit MailWindowInstalled(MailOutcome answer = MailOutcome::NotSent) { MailWindowDouble::install(answer); }
    ~MailWindowInstalled() { MailWindowDouble::uninstall(); }
    MailWindowInstalled(const MailWindowInstalled&) = delete;
    MailWindowInstalled& operator=(const MailWindowInstalled&) = delete;
};

} // namespace kqtest
