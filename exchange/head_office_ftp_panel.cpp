/*
 * Builds the account form and keeps the typed password, the stored password and the mask apart
 * while connecting and saving. fill takes a CONREM row and resets the password state; from then on
 * typed_ decides whether the field's text or the stored password counts. connectNow and
 * disconnectNow replace client_ and run the network work through runWithProgress. showsConnected_
 * follows the button, not the connection, so the two can differ until the next press.
 */
#include "exchange/head_office_ftp_panel.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "platform/net/ftp_settings.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"
#include "ui/registry_fields.h"
#include "ui/styled_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// What the password field shows for a stored password: never the password, nor its length.
const QString kMask = QStringLiteral("********");
}

HeadOfficeFtpPanel::HeadOfficeFtpPanel(const QString& disconnectCaption, QWidget* parent)
    : QFrame(parent), disconnectCaption_(disconnectCaption)
{
    setObjectName(QStringLiteral("Tela3"));
    auto* grid = new QGridLayout(this);
    HostTxt = RegistryFields::caseEdit(this, QStringLiteral("HostTxt"), ConRemStore::kServerMaxLength, true);
    HostTxt->setMinimumWidth(320);
    PortTxt = new QLineEdit(this);
    PortTxt->setObjectName(QStringLiteral("PortTxt"));
    PortTxt->setMaxLength(9);
    UserTxt = RegistryFields::caseEdit(this, QStringLiteral("UserTxt"), ConRemStore::kUserMaxLength, true);
    PassTxt = new QLineEdit(this);
    PassTxt->setObjectName(QStringLiteral("PassTxt"));
    PassTxt->setEchoMode(QLineEdit::Password);
    // two fields a row, so that the panel's commands stay in view over a small window
    int at = 0;
    for (const auto& [caption, field] : {std::pair{QStringLiteral("Página do servidor"), HostTxt},
                                         std::pair{QStringLiteral("PORTA"), PortTxt},
                                         std::pair{QStringLiteral("USUÁRIO"), UserTxt},
                                         std::pair{QStringLiteral("SENHA"), PassTxt}}) {
        // Each field takes a label column and an edit column. SENHA, with at = 3, lands in row 1,
        // its label in column 2 and its edit in column 3; after the loop at is 4, which puts the
        // buttons in row 2.
        grid->addWidget(new QLabel(caption, this), at / 2, at % 2 * 2);
        grid->addWidget(field, at / 2, at % 2 * 2 + 1);
        field->installEventFilter(this);
        ++at;
    }
    int row = at / 2;
    auto* buttons = new QHBoxLayout;
    BitBtn2 = new QPushButton(QStringLiteral("GRAVA"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setToolTip(QStringLiteral("Grava os dados para a conexão do ftp"));
    ConnectButton = new QPushButton(QStringLiteral("Conectar"), this);
    ConnectButton->setObjectName(QStringLiteral("ConnectButton"));
    buttons->addWidget(BitBtn2);
    buttons->addWidget(ConnectButton);
    StatusBar1 = new QLabel(disconnectedText(), this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFrameShape(QFrame::StyledPanel);
    buttons->addWidget(StatusBar1, 1);
    grid->addLayout(buttons, row, 0, 1, 4);
    grid->setColumnStretch(1, 1);

    // textEdited fires for the user's edits but not for setText, so showing the mask never counts
    // as typing and the setText inside does not call this again. With the mask shown, adding "a"
    // at its end leaves "a"; deleting one asterisk leaves the field empty.
    connect(PassTxt, &QLineEdit::textEdited, this, [this](const QString& text) {
        // an edit of the mask starts a new password: what was typed after it, or nothing
        if (!typed_ && maskShown_)
            PassTxt->setText(text.startsWith(kMask) ? text.mid(kMask.size()) : QString());
        typed_ = true;
        maskShown_ = false;
    });
    connect(BitBtn2, &QPushButton::clicked, this, &HeadOfficeFtpPanel::GravaClick);
    connect(ConnectButton, &QPushButton::clicked, this, &HeadOfficeFtpPanel::ConnectButtonClick);
    fill(ConRemStore::defaults());
}

HeadOfficeFtpPanel::~HeadOfficeFtpPanel() = default;

void HeadOfficeFtpPanel::loadRow(bool createDefault)
{
    try {
        ConRemStore store(DMTab->KalmetQuibTransFB());
        fill(createDefault ? store.ensure() : store.load());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void HeadOfficeFtpPanel::fill(ConRemStore::Row row)
{
    loaded_ = std::move(row.stored);
    HostTxt->setText(row.server.toLower());
    PortTxt->setText(QString::number(row.port));
    UserTxt->setText(row.user.toLower());
    // An unreadable password is held as empty together with its reason; connectNow tests
    // storedReadable_ so that this empty text is not sent as the password.
    storedReadable_ = row.passwordReadable();
    stored_ = storedReadable_ ? row.password : QString();
    cannotOpen_ = row.cannotOpenMessage();
    typed_ = false;
    showMask();
    if (row.exists && !storedReadable_)
        ShowMessageForm(cannotOpen_);
}

void HeadOfficeFtpPanel::showMask()
{
    maskShown_ = storedReadable_ && !stored_.isEmpty();
    PassTxt->setText(maskShown_ ? kMask : QString());
}

QString HeadOfficeFtpPanel::password() const
{
    // A field the user typed in and then emptied gives an empty password, not the stored one.
    return typed_ ? PassTxt->text() : stored_;
}

bool HeadOfficeFtpPanel::isConnected() const
{
    return client_ && client_->isConnected();
}

void HeadOfficeFtpPanel::GravaClick()
{
    try {
        // Without typing, nullopt is passed instead of the field's text, so the mask is never
        // saved as a password.
        ConRemStore(DMTab->KalmetQuibTransFB())
            .save(HostTxt->text(), PortTxt->text(), UserTxt->text(),
                  typed_ ? std::optional<QString>(PassTxt->text()) : std::nullopt, &loaded_);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    // Reached only after a successful save: on an error typed_ stays set and the next press offers
    // the same password again. While the field has the focus the mask waits for FocusOut, so it
    // does not replace text under the cursor.
    if (typed_) {
        stored_ = PassTxt->text();
        storedReadable_ = true;
        cannotOpen_.clear();
        typed_ = false;
        if (!PassTxt->hasFocus())
            showMask();
    }
}

void HeadOfficeFtpPanel::ConnectButtonClick()
{
    // Tests what the button shows, so after the connection has dropped by itself the first press
    // resets the panel and the second connects.
    if (showsConnected_)
        disconnectNow();
    else
        connectNow();
}

bool HeadOfficeFtpPanel::connectNow()
{
    const std::optional<int> port = ConRemStore::parsePort(PortTxt->text());
    if (!port)
        return false;
    if (!typed_ && !storedReadable_) {
        ShowMessageForm(cannotOpen_);
        PassTxt->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // An earlier client is logged out first, so a failed attempt leaves client() null.
    if (client_)
        disconnectNow();
    auto client = std::make_unique<Net::FtpClient>(
        Net::FtpSettings::headOfficeAccount(HostTxt->text(), *port, UserTxt->text(), password()));
    // The fields were read above, before the work starts; the work gets only the raw pointer, and
    // the local client outlives it because the result is awaited here.
    Net::FtpClient* c = client.get();
    const Net::FtpResult r = runWithProgress(window(), nullptr, [c] { return c->connect(); });
    if (!r.ok()) {
        StatusBar1->setText(failedText());
        ConnectButton->setText(QStringLiteral("Conectar"));
        showsConnected_ = false;
        return false;
    }
    // Stored only after success and before the signal, so a listener of connectionChanged already
    // finds the client.
    client_ = std::move(client);
    ConRemStore::writeFtpHostFile(HostTxt->text());
    StatusBar1->setText(connectedText());
    ConnectButton->setText(disconnectCaption_);
    showsConnected_ = true;
    emit connectionChanged(true);
    return true;
}

void HeadOfficeFtpPanel::disconnectNow()
{
    // client_ is emptied before the logout runs, so isConnected() is false from here on; the local
    // pointer keeps the object alive until the logout is done.
    if (std::unique_ptr<Net::FtpClient> c = std::move(client_)) {
        Net::FtpClient* raw = c.get();
        runWithProgress(window(), nullptr, [raw] { raw->disconnect(); });
    }
    ConnectButton->setText(QStringLiteral("Conectar"));
    StatusBar1->setText(disconnectedText());
    // The signal goes out only if the button showed a connection, and after the flag is cleared,
    // so a repeated call is silent and listeners read the new state.
    const bool was = showsConnected_;
    showsConnected_ = false;
    if (was)
        emit connectionChanged(false);
}

bool HeadOfficeFtpPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        emit fieldDoubleClicked();
    // Once something is typed, focus changes leave the field alone. Clearing it here does not set
    // typed_, so entering and leaving without typing still uses the stored password.
    if (watched == PassTxt && !typed_ && !IsWindowSwitch(event)) {
        // typing starts on an empty field; left untouched, the mask comes back
        if (event->type() == QEvent::FocusIn) {
            PassTxt->clear();
            maskShown_ = false;
        }
        else if (event->type() == QEvent::FocusOut)
            showMask();
    }
    return QFrame::eventFilter(watched, event);
}
