#pragma once
#include "mail/mail_account.h"
#include "platform/net/smtp_client.h"
#include "ui/mail_handoff.h"
#include "ui/styled_window.h"

#include <QFutureWatcher>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTableWidget;
class QFrame;
class QVBoxLayout;
class ProgressStrip;
class ProgressScope;
namespace Mail {
class MailProgramRun;
struct MailProgramResult;
}

// "Enviar email - 002": every e-mail of the system leaves through here, by SMTP ("ENVIAR"), the
// desktop mail program ("Enviar p/email padrão") or as a draft for it ("Outlook"). Callers fill
// a MailDraft (ui/mail_handoff.h) or the public fields, then show the window.
class TRepForDet002 : public StyledWindow, public MailWindowInterface {
    Q_OBJECT
    Q_INTERFACES(MailWindowInterface)
public:
    explicit TRepForDet002(QWidget* parent = nullptr);
    ~TRepForDet002() override;

    void setDraft(const MailDraft& draft) override;
    MailOutcome outcome() const override { return outcome_; }

    // Public fields of the callers.
    QLineEdit* edtTo = nullptr;
    QLineEdit* edtSubject = nullptr;
    QLineEdit* ComCopia = nullptr;
    QLineEdit* edtBCC = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QString Anexo;
    int NaoVerAnexo = 0;
    int NaoFazAss = 0;
    int RetornaImediato = 0;
    int CodUsu002 = 0;
    QString NomUsu002;

    QPushButton* Envia = nullptr;
    QPushButton* SpeedButton4 = nullptr;  // "Enviar p/email padrão"
    QPushButton* SpeedButton13 = nullptr; // "Outlook"
    QTreeWidget* lvFiles = nullptr;
    QPushButton* btnAttachment = nullptr;
    QPushButton* BitBtn3 = nullptr; // "Ver anexo"
    QPushButton* BitBtn2 = nullptr; // "Del.anexo"
    QPushButton* SpeedButton1 = nullptr; // F2 To
    QPushButton* SpeedButton2 = nullptr; // F2 Cc
    QPushButton* SpeedButton3 = nullptr; // F2 Bcc
    QPushButton* SpeedButton7 = nullptr; // F3 Cc
    QPushButton* SpeedButton8 = nullptr; // F3 Bcc
    QFrame* Panel17 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QFrame* TelaContatos = nullptr;
    QTableWidget* DBGridItem = nullptr;
    QPushButton* MudCon = nullptr;
    QPushButton* SpeedButton10 = nullptr;
    QPushButton* SpeedButton11 = nullptr;
    ProgressStrip* Progresso = nullptr; // while the mail program runs

    // The attachments: bare names of files in the e-mail folder.
    QStringList attachmentNames() const { return attached_; }
    bool sending() const { return watcher_ != nullptr || programRun_ != nullptr; }

    // Asks the password when the keyring has none (tests answer here). Empty = cancelled.
    std::function<QString()> askPassword;
    Net::TransferLimits limits = Net::defaultLimits();
    // How long the mail program, or the desktop's opener given the draft ("Outlook"), may take
    // to hand the message over.
    int mailProgramWaitMs;

    void EnviaClick();
    void SpeedButton4Click();
    void SpeedButton13Click();
    void BitBtn3Click();
    void BitBtn2Click();
    void btnAttachmentClick();
    void attachFile(const QString& path);
    void PickAddressBook(int field);      // F2: 1 To, 2 Cc, 3 Bcc
    void PickAddressBookEntry();
    void ShowCustomerContacts(int field); // F3: 2 Cc, 3 Bcc
    void PickCustomerContact();
    void AppendSignature();

    // Asked by the main window's close before any window closes: a mail being sent keeps it.
    Q_INVOKABLE bool closeRefused() const { return sending(); }

signals:
    void sendFinished();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The builders of the constructor, top to bottom.
    void buildSendBar(QVBoxLayout* root);
    void buildAddressFields(QVBoxLayout* root);
    void buildAttachmentBox(QVBoxLayout* root);
    void buildFooter(QVBoxLayout* root);
    void buildPickerPanels();
    void connectButtons();
    void keepAddressesLowerCase();

    void FormActivate();
    bool LoadEmailConfig();
    void LoadSignature();
    void LoadAttachmentList();
    void RefreshAttachmentList();
    void finishSmtp(const Net::SmtpResult& r);
    void finishMailProgram(const Mail::MailProgramResult& r);
    void finishDraft(const Mail::MailProgramResult& r);
    // The window waits for a program without blocking, disabled, the strip moving.
    void waitFor(Mail::MailProgramRun* run, void (TRepForDet002::*finish)(const Mail::MailProgramResult&));
    void endWait();
    void restoreSendButton();
    void addPicked(const QString& address);
    bool addressesChecked(bool withSender);
    bool passwordFor(QString* password);
    // A send that got through: marks and log first, so they stand even when the program ends
    // while the success message waits; then the message and the window's next step.
    void recordSent(MailOutcome how);
    void afterSent(MailOutcome how);
    struct OutgoingSnapshot;
    QString nnn() const;

    std::optional<Mail::MailAccount> account_;
    QString NUsuEma;
    bool activated_ = false;
    bool inActivation_ = false;
    bool askedConfig_ = false;
    int JaFez = 0;
    bool hasSignatureRow_ = false;
    QString MemoAss;
    int TipCam = 1;
    QStringList attached_;
    MailOutcome outcome_ = MailOutcome::NotSent;
    std::function<void(MailOutcome)> onOutcome_;
    bool toldOutcome_ = false;
    QFutureWatcher<Net::SmtpResult>* watcher_ = nullptr;
    bool typedPassword_ = false;
    bool toldNoKeyring_ = false;
    Mail::MailProgramRun* programRun_ = nullptr;
    std::unique_ptr<ProgressScope> programProgress_;
};
