/*
 * Builds the window that composes an e-mail and sends it by SMTP, through the mail program or as a
 * draft file. A caller's draft and the first activation fill the fields, the attachment list and
 * the account settings. Each of the three send buttons checks the addresses, snapshots the fields,
 * then starts work that ends later in a finish method. While that work runs, sending() is true and
 * blocks another send as well as closing. A finish method first clears that state, then records
 * the outcome, tells the user and emits sendFinished.
 */
#include "mail/mail_window_002.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "mail/mail_dispatch.h"
#include "mail/mail_store.h"
#include "mail/mime_message.h"
#include "mail/signature.h"
#include "mail/signature_store.h"
#include "platform/core/app_paths.h"
#include "platform/net/mail_address.h"
#include "platform/text/cp1252.h"
#include "ui/floating_panel.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextStream>
#include <QTreeWidget>
#include <QVBoxLayout>

using Mail::MailDispatch;
namespace MailTexts = Mail::MailTexts;

namespace {
const char* const kSendCaption = "ENVIAR";

QPushButton* mail002Button(const QString& text, QWidget* parent, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Builds one hidden two-column picker and hands its grid and buttons back through the pointer
// arguments, so both pickers share this code. The panel joins no layout of the parent, hence the
// explicit size: it floats over the form instead of taking room in it.
QFrame* mail002PickerPanel(QWidget* parent, const QString& title, QTableWidget** grid, QPushButton** pick,
                           QPushButton** cancel)
{
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(panel);
    if (!title.isEmpty())
        v->addWidget(new QLabel(title, panel));
    *grid = new QTableWidget(0, 2, panel);
    (*grid)->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (*grid)->setSelectionBehavior(QAbstractItemView::SelectRows);
    (*grid)->setSelectionMode(QAbstractItemView::SingleSelection);
    (*grid)->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Email")});
    (*grid)->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(*grid, 1);
    auto* h = new QHBoxLayout;
    *pick = new QPushButton(QStringLiteral("SELECIONA"), panel);
    *cancel = new QPushButton(QStringLiteral("Cancela"), panel);
    h->addWidget(*pick);
    h->addWidget(*cancel);
    v->addLayout(h);
    panel->resize(520, 300);
    panel->hide();
    return panel;
}

// Replaces the rows, then makes the first one current so that SELECIONA works without a click.
// With no rows the grid has no current row (-1), which the pick methods turn into an empty string.
void mail002FillGrid(QTableWidget* grid, const QList<MailStore::Address>& rows)
{
    grid->setRowCount(0);
    for (const MailStore::Address& a : rows) {
        const int r = grid->rowCount();
        grid->insertRow(r);
        grid->setItem(r, 0, new QTableWidgetItem(a.name));
        grid->setItem(r, 1, new QTableWidgetItem(a.email));
    }
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, 0);
}
} // namespace

TRepForDet002::TRepForDet002(QWidget* parent) : StyledWindow(parent), mailProgramWaitMs(Mail::MailProgramRun::defaultWaitMs())
{
    setObjectName(QStringLiteral("RepForDet002"));
    setWindowTitle(QStringLiteral("Enviar email - 002"));
    // The builders run in screen order, since each appends to the same root layout. connectButtons
    // and keepAddressesLowerCase use the widgets the builders create, and the Esc chain needs the
    // edits, so all of these must come after the builders.
    auto* root = new QVBoxLayout(this);
    buildSendBar(root);
    buildAddressFields(root);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    root->addWidget(Memo1, 3);
    buildAttachmentBox(root);
    buildFooter(root);
    buildPickerPanels();
    connectButtons();
    keepAddressesLowerCase();
    // The signature goes in when the To field first takes the focus.
    edtTo->installEventFilter(this);

    resize(1000, 680);
    StyleFormOnCreate();
    // Esc walks backwards through the form: body, Bcc, Cc, subject, To, and from To it closes the
    // window. A new field placed between these needs its own link, or the chain skips it.
    conventions().setEscCloses(edtTo);
    conventions().setEscTarget(edtSubject, edtTo);
    conventions().setEscTarget(ComCopia, edtSubject);
    conventions().setEscTarget(edtBCC, ComCopia);
    conventions().setEscTarget(Memo1, edtBCC);
}

// "ENVIAR", the two hand-offs to the mail program and the strip shown while it runs.
void TRepForDet002::buildSendBar(QVBoxLayout* root)
{
    auto* top = new QHBoxLayout;
    Envia = mail002Button(QString::fromLatin1(kSendCaption), this, "Envia");
    SpeedButton4 = mail002Button(QStringLiteral("Enviar p/email padrão"), this, "SpeedButton4");
    SpeedButton13 = mail002Button(QStringLiteral("Outlook"), this, "SpeedButton13");
    top->addWidget(Envia);
    top->addWidget(SpeedButton4);
    top->addWidget(SpeedButton13);
    top->addStretch(1);
    root->addLayout(top);
    Progresso = new ProgressStrip(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setFixedHeight(12);
    Progresso->hide();
    root->addWidget(Progresso);
}

// To, subject, Cc and Bcc, the address fields with their address-book (F2) and customer-contact
// (F3) buttons.
void TRepForDet002::buildAddressFields(QVBoxLayout* root)
{
    auto* grid = new QGridLayout;
    // Lays out one grid row and stores the new edit in the member passed by reference. Row 2, for
    // example, gets its label in column 0, ComCopia in 1, the F2 button in 2 and the F3 button in
    // 3; a null button leaves its cell empty.
    auto field = [&](int row, const QString& label, QLineEdit*& edit, const char* name, QPushButton* f2,
                     QPushButton* f3) {
        grid->addWidget(new QLabel(label, this), row, 0);
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        grid->addWidget(edit, row, 1);
        if (f2)
            grid->addWidget(f2, row, 2);
        if (f3)
            grid->addWidget(f3, row, 3);
    };
    SpeedButton1 = mail002Button(QStringLiteral("F2"), this, "SpeedButton1");
    SpeedButton2 = mail002Button(QStringLiteral("F2"), this, "SpeedButton2");
    SpeedButton3 = mail002Button(QStringLiteral("F2"), this, "SpeedButton3");
    SpeedButton7 = mail002Button(QStringLiteral("F3"), this, "SpeedButton7");
    SpeedButton8 = mail002Button(QStringLiteral("F3"), this, "SpeedButton8");
    SpeedButton7->setToolTip(QStringLiteral("Pegar contatos do cliente"));
    SpeedButton8->setToolTip(QStringLiteral("Pegar contatos do cliente"));
    field(0, QStringLiteral("Para"), edtTo, "edtTo", SpeedButton1, nullptr);
    field(1, QStringLiteral("Assunto:"), edtSubject, "edtSubject", nullptr, nullptr);
    field(2, QStringLiteral("&CC:"), ComCopia, "ComCopia", SpeedButton2, SpeedButton7);
    field(3, QStringLiteral("BCC:"), edtBCC, "edtBCC", SpeedButton3, SpeedButton8);
    root->addLayout(grid);
}

void TRepForDet002::buildAttachmentBox(QVBoxLayout* root)
{
    auto* box = new QFrame(this);
    auto* bl = new QVBoxLayout(box);
    bl->addWidget(new QLabel(QStringLiteral("Anexo"), box));
    lvFiles = new QTreeWidget(box);
    lvFiles->setObjectName(QStringLiteral("lvFiles"));
    lvFiles->setHeaderLabels({QStringLiteral("Arquivos anexados"), QString()});
    lvFiles->setRootIsDecorated(false);
    lvFiles->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lvFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bl->addWidget(lvFiles);
    auto* ab = new QHBoxLayout;
    btnAttachment = mail002Button(QStringLiteral("Anexar arquivos"), box, "btnAttachment");
    BitBtn3 = mail002Button(QStringLiteral("Ver anexo"), box, "BitBtn3");
    BitBtn2 = mail002Button(QStringLiteral("Del.anexo"), box, "BitBtn2");
    BitBtn2->setStyleSheet(QStringLiteral("color: red"));
    ab->addWidget(btnAttachment);
    ab->addWidget(BitBtn3);
    ab->addWidget(BitBtn2);
    bl->addLayout(ab);
    root->addWidget(box, 1);
}

// The settings, the address book and the signature, each its own window.
void TRepForDet002::buildFooter(QVBoxLayout* root)
{
    auto* foot = new QHBoxLayout;
    MudCon = mail002Button(QStringLiteral("Configuração"), this, "MudCon");
    SpeedButton10 = mail002Button(QStringLiteral("Contatos"), this, "SpeedButton10");
    SpeedButton11 = mail002Button(QStringLiteral("Assinatura"), this, "SpeedButton11");
    foot->addWidget(MudCon);
    foot->addWidget(SpeedButton10);
    foot->addWidget(SpeedButton11);
    foot->addStretch(1);
    root->addLayout(foot);
    connect(MudCon, &QPushButton::clicked, this, [] { windowRegistry().showModal(QStringLiteral("TRepForDet066")); });
    connect(SpeedButton10, &QPushButton::clicked, this,
            [] { windowRegistry().showModal(QStringLiteral("TRepForDet072")); });
    // The user's code and name travel to the signature window as dynamic properties set on it
    // before it is used. When the modal call returns, the signature is read again, but a body that
    // already received one is not changed.
    connect(SpeedButton11, &QPushButton::clicked, this, [this] {
        windowRegistry().showModal(QStringLiteral("TRepForDet071"), [this](QWidget* w) {
            w->setProperty("CodUsu071", CodUsu002);
            w->setProperty("NomUsu071", NomUsu002);
        });
        LoadSignature();
    });
}

// The address book (F2) and the customer's contacts (F3), shown over the window on demand.
void TRepForDet002::buildPickerPanels()
{
    QPushButton *pick1 = nullptr, *cancel1 = nullptr, *pick2 = nullptr, *cancel2 = nullptr;
    Panel17 = mail002PickerPanel(this, QString(), &DBGrid1, &pick1, &cancel1);
    Panel17->setObjectName(QStringLiteral("Panel17"));
    TelaContatos = mail002PickerPanel(this, QStringLiteral("CONTATOS DO CLIENTE"), &DBGridItem, &pick2, &cancel2);
    TelaContatos->setObjectName(QStringLiteral("TelaContatos"));
    connect(pick1, &QPushButton::clicked, this, &TRepForDet002::PickAddressBookEntry);
    // The double click carries row and column, which the slot does not take; it reads the grid's
    // current row instead, so the button and the double click share one path.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TRepForDet002::PickAddressBookEntry);
    connect(cancel1, &QPushButton::clicked, this, [this] {
        Panel17->hide();
        edtTo->setFocus(Qt::OtherFocusReason);
    });
    connect(pick2, &QPushButton::clicked, this, &TRepForDet002::PickCustomerContact);
    connect(DBGridItem, &QTableWidget::cellDoubleClicked, this, &TRepForDet002::PickCustomerContact);
    connect(cancel2, &QPushButton::clicked, this, [this] { TelaContatos->hide(); });
}

void TRepForDet002::connectButtons()
{
    connect(Envia, &QPushButton::clicked, this, &TRepForDet002::EnviaClick);
    connect(SpeedButton4, &QPushButton::clicked, this, &TRepForDet002::SpeedButton4Click);
    connect(SpeedButton13, &QPushButton::clicked, this, &TRepForDet002::SpeedButton13Click);
    connect(btnAttachment, &QPushButton::clicked, this, &TRepForDet002::btnAttachmentClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TRepForDet002::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TRepForDet002::BitBtn2Click);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { PickAddressBook(1); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { PickAddressBook(2); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { PickAddressBook(3); });
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { ShowCustomerContacts(2); });
    connect(SpeedButton8, &QPushButton::clicked, this, [this] { ShowCustomerContacts(3); });
}

// Addresses are kept in lower case as they are typed.
void TRepForDet002::keepAddressesLowerCase()
{
    for (QLineEdit* e : {edtTo, ComCopia, edtBCC})
        connect(e, &QLineEdit::textEdited, this, [e](const QString& t) {
            // setText moves the cursor to the end, so the position is saved and put back;
            // otherwise typing in the middle of an address would jump. The call does not recurse,
            // because textEdited fires for user edits only. For the same reason, text set by code
            // does not pass through here.
            const int pos = e->cursorPosition();
            e->setText(t.toLower());
            e->setCursorPosition(pos);
        });
}

// Blocks until a running SMTP send is over, so the window is not torn down with the transfer still
// at work. The finished handler does not run from here: it needs the event loop.
TRepForDet002::~TRepForDet002()
{
    if (watcher_)
        watcher_->waitForFinished();
}

// Must run before the window is first shown: the first activation reads NaoVerAnexo and NaoFazAss
// to decide on the list file and the signature. The attachments are added to those already there,
// so a second call does not replace the earlier ones.
void TRepForDet002::setDraft(const MailDraft& d)
{
    // A stored empty value ("..") is no address: the field stays empty.
    edtTo->setText(Net::withoutPlaceholders(d.to));
    ComCopia->setText(Net::withoutPlaceholders(d.cc));
    edtBCC->setText(Net::withoutPlaceholders(d.bcc));
    // the subject as its header will carry it (a document line brings a leading break)
    edtSubject->setText(Mail::headerValue(d.subject));
    Memo1->setPlainText(d.body);
    NaoFazAss = d.noSignature ? 1 : 0;
    // These integer flags count as set at 9: RetornaImediato closes the window after a successful
    // send, and NaoVerAnexo skips the user's attachment list file. NaoFazAss differs, as any
    // nonzero value suppresses the signature.
    RetornaImediato = d.closeAfterSend ? 9 : 0;
    NaoVerAnexo = d.useListFile ? 0 : 9;
    for (const QString& p : d.attachments)
        attachFile(p);
    onOutcome_ = d.onOutcome;
}

// The user code padded to at least three digits, used in the attachment list's file name: 7 gives
// 007 and so Anexo007.TXT, while 1234 stays 1234.
QString TRepForDet002::nnn() const
{
    return QString::asprintf("%03d", session().CodUsu);
}

void TRepForDet002::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    if (!activated_)
        FormActivate();
}

// inActivation_ stops re-entry: a message or a modal window opened during FormActivate deactivates
// this one and activates it again on closing, which would otherwise start a second FormActivate
// inside the first.
void TRepForDet002::changeEvent(QEvent* e)
{
    StyledWindow::changeEvent(e);
    // Settings and signature are read again each time the window comes back to the front.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && activated_ && !inActivation_)
        FormActivate();
}

// Runs on the first show and on each return to the front. Settings and signature are refreshed
// each time, but attachments are loaded only the first time, or they would be listed again at each
// activation.
void TRepForDet002::FormActivate()
{
    inActivation_ = true;
    const bool first = !activated_;
    // Set before anything below can open a dialog, so that a show event arriving meanwhile does
    // not count as the first one again.
    activated_ = true;
    NUsuEma = Mail::MailAccountStore::userKey(session().NomUsu);
    const bool cond = LoadEmailConfig();
    // The signature has to be loaded before the focus moves to the To field at the end, because
    // that focus appends it to the body.
    if (NaoFazAss == 0)
        LoadSignature();
    if (first) {
        if (NaoVerAnexo != 9)
            LoadAttachmentList();
        else if (!Anexo.isEmpty())
            attachFile(Anexo);
    }
    CodUsu002 = session().CodUsu;
    NomUsu002 = session().NomUsu;
    // Without usable settings the focus is left where it is.
    if (cond)
        edtTo->setFocus(Qt::OtherFocusReason);
    inActivation_ = false;
}

// Returns whether account_ now holds settings. Three cases lead to false: no data module, a read
// that failed, and settings that are absent and still absent after the one visit to the settings
// window.
bool TRepForDet002::LoadEmailConfig()
{
    bool unread = false;
    auto read = [this, &unread] {
        // Dropped before reading, so a failed read leaves no account from an earlier activation in
        // use.
        account_.reset();
        if (!DMTab)
            return false;
        unread = !runUserAction([&] { account_ = Mail::MailAccountStore::load(DMTab->KalmetQuib(), NUsuEma); });
        return account_.has_value();
    };
    if (read())
        return true;
    if (unread)
        return false; // said: settings that cannot be read are not settings never made
    // Asked once per window: every later activation (this message closing among them) only
    // reads the settings again.
    if (askedConfig_)
        return false;
    // Set before the message is shown, so the question counts as asked even if the settings window
    // is left without saving.
    askedConfig_ = true;
    ShowMessageForm(MailTexts::kConfigure);
    windowRegistry().showModal(QStringLiteral("TRepForDet066"));
    return read();
}

void TRepForDet002::LoadSignature()
{
    // Cleared first, so that a failed read counts as no signature row rather than keeping the
    // previous text. hasSignatureRow_ is kept apart from MemoAss because a stored but empty
    // signature differs from none: only the latter brings in the agency's data.
    MemoAss.clear();
    hasSignatureRow_ = false;
    if (!DMTab)
        return;
    runUserAction([&] {
        hasSignatureRow_ = Mail::SignatureStore::load(DMTab->KalmetQuib(), session().CodUsu, &MemoAss);
    });
}

// Adds the signature to the body at most once per window, since JaFez stays at 9 afterwards. The
// filter calls it at each focus on the To field, so without that mark every return to the field
// would add another copy.
void TRepForDet002::AppendSignature()
{
    if (JaFez == 9 || NaoFazAss != 0)
        return;
    JaFez = 9;
    Mail::SignatureSource s;
    s.hasRow = hasSignatureRow_;
    s.signature = MemoAss;
    // The agency is looked up only when the user has no signature row. The key is CodUS, whereas
    // the signature itself was read by CodUsu. When no agency is found, both fields stay empty.
    if (!s.hasRow && DMTab) {
        bestEffort("the agency's name and phone in the default signature", [&] {
            if (const MailStore::Agency a = MailStore::ReadAgency(*DMTab, session().CodUS); a.found) {
                s.agencyName = a.name;
                s.agencyPhone = a.phone;
            }
        });
    }
    Memo1->setPlainText(Mail::appendSignature(Memo1->toPlainText(), s));
}

// Only observes: the event is passed on to the base class, so the field still takes the focus as
// usual.
bool TRepForDet002::eventFilter(QObject* o, QEvent* e)
{
    if (o == edtTo && e->type() == QEvent::FocusIn)
        AppendSignature();
    return StyledWindow::eventFilter(o, e);
}

void TRepForDet002::LoadAttachmentList()
{
    if (!AppPaths::ensureDir(AppPaths::emailDir())) {
        // The general error report of the program: the text, the window stays.
        Messages::plain(QStringLiteral("Não Pude Criar o diretório ") + AppPaths::emailDir(), QString(),
                        Messages::Icon::Error);
        return;
    }
    // The name is matched without regard to case, so on a file system that tells them apart a list
    // saved as ANEXO007.txt is still found. No file, or one that cannot be opened, means no
    // attachments and no message.
    QFile f(AppPaths::findIgnoringCase(AppPaths::emailDir() + QStringLiteral("/Anexo") + nnn() + QStringLiteral(".TXT")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // The bytes are decoded as cp1252, which keeps accented file names readable. Trimming each
    // line removes a leftover carriage return, and blank lines, such as the one after a final line
    // break, are skipped.
    const QStringList lines = cp1252::decode(f.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (!line.isEmpty())
            attachFile(line);
    }
}

// Common way in for the draft, the list file, Anexo and the file dialog. attached_ keeps the name
// returned by bringIntoEmailFolder instead of the caller's path; an empty name means nothing is
// attached.
void TRepForDet002::attachFile(const QString& path)
{
    const QString name = MailDispatch::bringIntoEmailFolder(path);
    if (name.isEmpty())
        return;
    attached_ << name;
    RefreshAttachmentList();
}

// Rebuilds the tree from attached_ in the same order, so a row number in the tree is also an index
// into attached_. BitBtn2Click relies on this; do not sort the tree alone.
void TRepForDet002::RefreshAttachmentList()
{
    lvFiles->clear();
    for (const QString& n : attached_)
        lvFiles->addTopLevelItem(new QTreeWidgetItem(QStringList{n, Mail::contentTypeFor(n)}));
}

void TRepForDet002::btnAttachmentClick()
{
    if (!AppPaths::ensureDir(AppPaths::emailDir())) {
        ShowMessageForm(QStringLiteral("Não Pude Criar o diretório ") + AppPaths::emailDir());
        return;
    }
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Anexar arquivos"));
    if (!file.isEmpty())
        attachFile(file);
}

void TRepForDet002::BitBtn3Click()
{
    QTreeWidgetItem* it = lvFiles->currentItem();
    if (!it) {
        ShowMessageForm(QStringLiteral("Posicione o anexo (clicando) e depois abra"));
        return;
    }
    const QString path = MailDispatch::attachmentPath(it->text(0));
    if (QString why; !MailDispatch::openFile(path, &why))
        ShowMessageForm(MailTexts::kNotOpened + path + u'\n' + why);
}

void TRepForDet002::BitBtn2Click()
{
    QTreeWidgetItem* it = lvFiles->currentItem();
    if (!it) {
        ShowMessageForm(QStringLiteral("Posicione o anexo (clicando) e depois delete"));
        return;
    }
    // Removes the entry from the list only; this method leaves the file itself in the e-mail
    // folder. The rebuild destroys the tree items, so the item pointer must not be used after it.
    const int row = lvFiles->indexOfTopLevelItem(it);
    if (row >= 0 && row < attached_.size())
        attached_.removeAt(row);
    RefreshAttachmentList();
}

void TRepForDet002::PickAddressBook(int fieldNo)
{
    // Remembers which field asked, since the choice arrives later through a slot without
    // arguments.
    TipCam = fieldNo;
    if (!DMTab)
        return;
    // unread, an empty address book would be shown as one without addresses
    if (!runUserAction([&] { mail002FillGrid(DBGrid1, MailStore::AddressBook(*DMTab)); }))
        return;
    // The panel opens with its left edge at the To field, whose position is mapped to window
    // coordinates, and 3 pixels from the top.
    FloatingPanel::open(Panel17, {edtTo->mapTo(this, QPoint(0, 0)).x(), 3}, DBGrid1);
}

// Normalises a picked address, checks it and adds it to the field in TipCam. Placeholders are
// dropped silently, while a malformed address brings a message that quotes the text as picked.
void TRepForDet002::addPicked(const QString& picked)
{
    const QString address = picked.trimmed().toLower();
    if (Net::isAddressPlaceholder(address))
        return;
    if (!Net::isMailAddress(address)) {
        ShowMessageForm(Mail::AddressError(picked).message());
        return;
    }
    // 2 is Cc, 3 is Bcc and any other value falls to To. An empty field simply takes the address;
    // one already filled with A becomes A;B after B is picked, with no space between.
    QLineEdit* f = TipCam == 2 ? ComCopia : TipCam == 3 ? edtBCC : edtTo;
    f->setText(f->text().isEmpty() ? address : f->text() + QLatin1Char(';') + address);
    f->setFocus(Qt::OtherFocusReason);
}

void TRepForDet002::PickAddressBookEntry()
{
    // Column 1 holds the address. The test for a missing row or cell is needed because the grid
    // may be empty. The panel closes even when the address is rejected, and the field keeps its
    // text.
    const int r = DBGrid1->currentRow();
    const QString sel = r >= 0 && DBGrid1->item(r, 1) ? DBGrid1->item(r, 1)->text() : QString();
    addPicked(sel);
    Panel17->hide();
}

void TRepForDet002::ShowCustomerContacts(int fieldNo)
{
    TipCam = fieldNo;
    if (!DMTab)
        return;
    try {
        const int customer = DMTab->Q(QStringLiteral("QCli")).integer(QStringLiteral("CODIGO"), session().CodCliGuarda);
        mail002FillGrid(DBGridItem, MailStore::CustomerContacts(*DMTab, customer));
    } catch (const DbError&) {
        ShowMessageForm(QStringLiteral("Não há contatos para este cliente"));
        return;
    }
    FloatingPanel::open(TelaContatos, {0, 0}, DBGridItem);
}

void TRepForDet002::PickCustomerContact()
{
    const int r = DBGridItem->currentRow();
    const QString sel = r >= 0 && DBGridItem->item(r, 1) ? DBGridItem->item(r, 1)->text() : QString();
    addPicked(sel);
    TelaContatos->hide();
}

namespace {
// Copies the form into a plain value at the moment of the call. Checks, sending and recording each
// take their own copy, so the fields must not change between them.
Mail::OutgoingMail mail002Outgoing(const TRepForDet002& w)
{
    Mail::OutgoingMail m;
    m.to = w.edtTo->text();
    m.cc = w.ComCopia->text();
    m.bcc = w.edtBCC->text();
    m.subject = w.edtSubject->text();
    m.body = w.Memo1->toPlainText();
    m.attachmentNames = w.attachmentNames();
    return m;
}
} // namespace

// A null sender is passed when the account is not to be checked, as for the mail program, which
// needs no settings from this window. With no account loaded, the sender checked is an empty
// string.
bool TRepForDet002::addressesChecked(bool withSender)
{
    const QString sender = account_ ? account_->email : QString();
    const QString problem = MailDispatch::addressProblem(withSender ? &sender : nullptr, mail002Outgoing(*this));
    if (problem.isEmpty())
        return true;
    ShowMessageForm(problem);
    return false;
}

// Tries the stored password, then one typed earlier for this account, and only then asks. Returns
// false when the answer is empty, which is also how a cancelled dialog ends. account_ must be set
// by the caller.
bool TRepForDet002::passwordFor(QString* password)
{
    // Reset on each call, because finishSmtp forgets the password after a failure only if it was a
    // typed one. A stored password leaves this false.
    typedPassword_ = false;
    const auto st = Mail::MailAccountStore::password(*account_, password);
    if (st == Secrets::MailPasswordStore::Status::Ok)
        return true;
    // Typed once for a batch: the whole batch goes with it.
    if (const auto typed = Mail::TypedPasswordScope::find(*account_)) {
        *password = *typed;
        typedPassword_ = true;
        return true;
    }
    // Told once per window and once per typed-password scope, so a batch that opens several
    // windows does not repeat it.
    if (st == Secrets::MailPasswordStore::Status::NoKeyring && !toldNoKeyring_ && !Mail::TypedPasswordScope::told()) {
        ShowMessageForm(QStringLiteral("ESTE COMPUTADOR NÃO TEM CHAVEIRO DE SENHAS - INFORME A SENHA DO EMAIL"));
        toldNoKeyring_ = true;
        Mail::TypedPasswordScope::setTold();
    }
    if (askPassword) {
        *password = askPassword();
    } else {
        bool ok = false;
        *password = QInputDialog::getText(this, QStringLiteral("Senha do email"), QStringLiteral("Senha"),
                                          QLineEdit::Password, QString(), &ok);
        if (!ok)
            password->clear();
    }
    if (password->isEmpty())
        return false;
    Mail::TypedPasswordScope::keep(*account_, *password);
    typedPassword_ = true;
    return true;
}

void TRepForDet002::EnviaClick()
{
    if (sending())
        return;
    if (!account_) {
        ShowMessageForm(MailTexts::kNotConnected);
        return;
    }
    if (!addressesChecked(true))
        return;
    const Net::SmtpPlan plan = Net::SmtpPlan::forAccount(account_->servidor, account_->porta, account_->conexaoSegura);
    QString password;
    // The password is asked for only if the plan authenticates; otherwise it goes on empty. A
    // refused prompt ends the click silently. As with the other checks above, no send has started,
    // so sendFinished is not emitted.
    if (plan.authenticate && !passwordFor(&password))
        return;
    const Mail::OutgoingMail out = mail002Outgoing(*this);
    Net::SmtpRequest req;
    try {
        req = MailDispatch::smtpRequest(*account_, password, MailDispatch::message(*account_, out));
    } catch (const std::exception& e) {
        ShowMessageForm(QString::fromStdString(e.what()));
        return;
    }
    Envia->setText(QStringLiteral("Aguarde ...."));
    Envia->setEnabled(false);
    // The whole window is disabled while the event loop keeps running, so the fields still hold
    // what was sent when recordSent reads them again.
    setEnabled(false);
    watcher_ = new QFutureWatcher<Net::SmtpResult>(this);
    connect(watcher_, &QFutureWatcher<Net::SmtpResult>::finished, this, [this] {
        const Net::SmtpResult r = watcher_->result();
        watcher_->deleteLater();
        // Cleared before finishSmtp, because sending() is derived from this pointer: with it still
        // set, the close() that may follow a successful send would be ignored. Enabling the window
        // comes first as well, since a disabled field cannot take the focus.
        watcher_ = nullptr;
        setEnabled(true);
        finishSmtp(r);
        emit sendFinished();
    });
    // Set after the signal is connected, so that a send that finishes at once is not missed.
    watcher_->setFuture(Net::SmtpClient(limits).sendAsync(req));
}

void TRepForDet002::restoreSendButton()
{
    Envia->setText(QString::fromLatin1(kSendCaption));
    Envia->setEnabled(true);
}

// Only the Sent branch records an outcome and may close the window. The others leave the window
// open with its fields, so the user can correct and send again.
void TRepForDet002::finishSmtp(const Net::SmtpResult& r)
{
    restoreSendButton();
    // A password typed for this send that did not get the message through is not kept.
    if (r.status != Net::SmtpResult::Status::Sent && typedPassword_ && account_)
        Mail::TypedPasswordScope::forget(*account_);
    switch (r.status) {
    case Net::SmtpResult::Status::Sent:
        recordSent(MailOutcome::Sent);
        ShowMessageForm(MailTexts::kSent);
        afterSent(MailOutcome::Sent);
        return;
    case Net::SmtpResult::Status::NotConnected:
        ShowMessageForm(MailTexts::kNotConnected);
        return;
    case Net::SmtpResult::Status::SecureRequired:
        ShowMessageForm(MailTexts::kSecureRequired);
        return;
    case Net::SmtpResult::Status::Refused:
        Memo1->appendPlainText(r.reply);
        ShowMessageForm(MailTexts::kRefused);
        return;
    }
}

// Reports success to the caller's callback and stores it in outcome_, which keeps closeEvent from
// reporting NotSent later. Without a data module the log is skipped, but the outcome still counts.
void TRepForDet002::recordSent(MailOutcome how)
{
    const Mail::OutgoingMail out = mail002Outgoing(*this);
    if (DMTab)
        MailDispatch::recordSent(*DMTab, out, session().CodUsu);
    outcome_ = how;
    if (onOutcome_)
        onOutcome_(how);
}

void TRepForDet002::afterSent(MailOutcome how)
{
    if (RetornaImediato == 9 && (how == MailOutcome::Sent || how == MailOutcome::HandedToProgram))
        close();
    else
        edtTo->setFocus(Qt::OtherFocusReason);
}

// Works without account settings: account_ is not tested, and the sender is left out of the check.
void TRepForDet002::SpeedButton4Click()
{
    if (sending() || !addressesChecked(false))
        return;
    QStringList args;
    try {
        args = MailDispatch::mailProgramArguments(mail002Outgoing(*this));
    } catch (const std::exception& e) {
        ShowMessageForm(QString::fromStdString(e.what()));
        return;
    }
    waitFor(new Mail::MailProgramRun(args, mailProgramWaitMs, this), &TRepForDet002::finishMailProgram);
}

// Shared by the mail program and the draft; the member pointer chooses which finish method runs.
// From the moment programRun_ is set, sending() is true, and it stays so until endWait.
void TRepForDet002::waitFor(Mail::MailProgramRun* run, void (TRepForDet002::*finish)(const Mail::MailProgramResult&))
{
    programProgress_ = std::make_unique<ProgressScope>(this, Progresso);
    Envia->setText(QStringLiteral("Aguarde ...."));
    programRun_ = run;
    connect(programRun_, &Mail::MailProgramRun::finished, this, finish);
}

// Must come first in each finish method: until programRun_ is null, close() is refused.
// deleteLater is used because this runs inside a signal of that very object.
void TRepForDet002::endWait()
{
    programRun_->deleteLater();
    programRun_ = nullptr;
    programProgress_.reset();
    restoreSendButton();
}

void TRepForDet002::finishMailProgram(const Mail::MailProgramResult& r)
{
    endWait();
    if (r.handedOver) {
        recordSent(MailOutcome::HandedToProgram);
        ShowMessageForm(MailTexts::kProgramSent);
        afterSent(MailOutcome::HandedToProgram);
    } else {
        // Nothing is recorded here, so if no send succeeds before the window closes, the caller is
        // told NotSent.
        ShowMessageForm(MailTexts::kProgramFailed + u'\n' + r.reason);
    }
    emit sendFinished();
}

// Unlike the mail program button, this one needs account_, as the draft is written from it, and so
// checks the sender too. A draft can fail in two ways, by exception with its own text or by an
// empty path with the fixed message.
void TRepForDet002::SpeedButton13Click()
{
    if (sending())
        return;
    if (!account_) {
        ShowMessageForm(MailTexts::kOutlookFailed);
        return;
    }
    if (!addressesChecked(true))
        return;
    QString draft;
    try {
        draft = MailDispatch::writeDraft(*account_, mail002Outgoing(*this));
    } catch (const std::exception& e) {
        ShowMessageForm(QString::fromStdString(e.what()));
        return;
    }
    if (draft.isEmpty()) {
        ShowMessageForm(MailTexts::kOutlookFailed);
        return;
    }
    // handed over only once the opener has ended well: it may refuse the draft
    waitFor(Mail::MailProgramRun::openingDraft(draft, mailProgramWaitMs, this), &TRepForDet002::finishDraft);
}

void TRepForDet002::finishDraft(const Mail::MailProgramResult& r)
{
    endWait();
    if (r.handedOver) {
        recordSent(MailOutcome::HandedToProgram);
        ShowMessageForm(MailTexts::kOutlookSent);
    } else {
        // The reason goes to the log only; the user sees the fixed text.
        qWarning("rascunho não aberto: %s", qUtf8Printable(r.reason));
        ShowMessageForm(MailTexts::kOutlookFailed);
    }
    // The draft's window stays open whatever RetornaImediato holds.
    edtTo->setFocus(Qt::OtherFocusReason);
    emit sendFinished();
}

// Refuses to close during a send. Otherwise it tells the caller NotSent, once, if no send
// succeeded; a success was already reported by recordSent. toldOutcome_ is set before the
// callback, so a close triggered from inside it does not report twice.
void TRepForDet002::closeEvent(QCloseEvent* e)
{
    if (sending()) {
        e->ignore();
        return;
    }
    if (!toldOutcome_ && outcome_ == MailOutcome::NotSent && onOutcome_) {
        toldOutcome_ = true;
        onOutcome_(MailOutcome::NotSent);
    }
    StyledWindow::closeEvent(e);
}
