/*
 * Edits the note kept for a customer and a company. open() sets the customer in s_.CodCli and
 * shows the note of company 0; after that, leaving Rep loads the note of the code typed there and
 * stores the code in s_.CodRep. Saving and printing work on those two session values, not on the
 * text of Rep, so code that changes the company has to keep both in step. The event filter turns
 * focus changes and keys of Rep and CliObs into these calls, and quiet_ and inExit_ hold it back
 * while the panel moves the focus itself.
 */
#include "app/notes_panel.h"

#include "registries/company_code_field.h"
#include "app/customer_group.h"
#include "app/customer_panel_host.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "ui/colours.h"
#include "ui/messages.h"
#include "ui/styled_window.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {


// Compared with Key2: once Esc is the last key in Rep, F2 and the loading on leaving are blocked
// until RepEnter resets it.
const QChar kEsc(0x1B);

} // namespace

NotesPanel::NotesPanel(TDMTab& dm, Session& s, CustomerPanelHost& host, QWidget* parent)
    : QFrame(parent), dm_(dm), s_(s), host_(host), notes_(dm)
{
    setObjectName(QStringLiteral("TelaCliObls"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);

    auto* outer = new QVBoxLayout(this);
    Label21 = new QLabel(this);
    Label21->setObjectName(QStringLiteral("Label21"));
    QFont tf = Label21->font();
    tf.setBold(true);
    Label21->setFont(tf);
    outer->addWidget(Label21);

    auto* company = new QHBoxLayout;
    Rep = new QLineEdit(this);
    Rep->setObjectName(QStringLiteral("Rep"));
    CompanyCodeField::setUp(Rep);
    Rep->setFixedWidth(80);
    LR = new QLabel(QStringLiteral("  "), this);
    LR->setObjectName(QStringLiteral("LR"));
    QPalette red = LR->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    LR->setPalette(red);
    company->addWidget(Rep);
    company->addWidget(LR, 1);
    outer->addLayout(company);

    Apresenta = new QCheckBox(QStringLiteral("Apresenta esta observação toda vez que se faz um pedido para este cliente"), this);
    Apresenta->setObjectName(QStringLiteral("Apresenta"));
    Trans = new QCheckBox(QStringLiteral("Deseja que esta observação seja transferida para a observação do pedido"), this);
    Trans->setObjectName(QStringLiteral("Trans"));
    outer->addWidget(Apresenta);
    outer->addWidget(Trans);

    CliObs = new QPlainTextEdit(this);
    CliObs->setObjectName(QStringLiteral("CliObs"));
    outer->addWidget(CliObs, 1);

    auto* buttons = new QHBoxLayout;
    GravaObs = new QPushButton(QStringLiteral("Grava"), this);
    GravaObs->setObjectName(QStringLiteral("GravaObs"));
    ImprimeObs = new QPushButton(QStringLiteral("Imprimir"), this);
    ImprimeObs->setObjectName(QStringLiteral("ImprimeObs"));
    GravaObsGru = new QPushButton(QStringLiteral("Grava pra todos no grupo"), this);
    GravaObsGru->setObjectName(QStringLiteral("GravaObsGru"));
    DelCliObs = new QPushButton(QStringLiteral("Deletar"), this);
    DelCliObs->setObjectName(QStringLiteral("DelCliObs"));
    CanCliObs = new QPushButton(QStringLiteral("Sair"), this);
    CanCliObs->setObjectName(QStringLiteral("CanCliObs"));
    for (QPushButton* b : {GravaObs, ImprimeObs, GravaObsGru, DelCliObs, CanCliObs}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    outer->addLayout(buttons);

    connect(GravaObs, &QPushButton::clicked, this, &NotesPanel::GravaObsClick);
    connect(ImprimeObs, &QPushButton::clicked, this, &NotesPanel::ImprimeObsClick);
    connect(GravaObsGru, &QPushButton::clicked, this, &NotesPanel::GravaObsGruClick);
    connect(DelCliObs, &QPushButton::clicked, this, &NotesPanel::DelCliObsClick);
    connect(CanCliObs, &QPushButton::clicked, this, &NotesPanel::CanCliObsClick);

    setTabOrder(Rep, Apresenta);
    setTabOrder(Apresenta, Trans);
    setTabOrder(Trans, CliObs);
    setTabOrder(CliObs, GravaObs);

    SetFieldColour(Rep, Colours::RestingMain);
    SetFieldColour(CliObs, Colours::RestingMain);
    // From here on the focus and key rules of both fields run through eventFilter, so neither
    // field needs a subclass of its own.
    Rep->installEventFilter(this);
    CliObs->installEventFilter(this);
    resize(800, 460);
    hide();
}

// Without a current customer it returns before quiet_ is set, so the flag cannot stay on and mute
// the handlers of Rep.
void NotesPanel::open()
{
    LR->setText(QStringLiteral("  "));
    const CustomerList::Row row = host_.currentCustomer();
    if (!row.ok) {
        ShowMessageForm(QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente"));
        return;
    }
    s_.CodCli = row.code;
    // The focus moves below would otherwise run RepEnter, which empties the memo, or RepExit,
    // which loads a note again and may show a message.
    quiet_ = true;
    Rep->setText(QStringLiteral("0"));
    // Set along with the text of Rep, because saving straight after opening uses CodRep and must
    // reach the general note.
    s_.CodRep = 0;
    try {
        showNote(notes_.read(s_.CodCli, 0));
    } catch (const DbError&) {
        // A failed read looks the same as a customer without a note: empty memo, both switches
        // off, no message.
        showNote({});
    }
    Label21->setText(QStringLiteral("OBSERVAÇÃO - ") + row.nome + QStringLiteral(" / ") + row.cgc + QStringLiteral(" / ")
                     + row.cidade + QStringLiteral(" - ") + row.uf);
    move(0, 0);
    show();
    raise();
    CliObs->setFocus(Qt::OtherFocusReason);
    // With quiet_ on, RepExit does not run to restore the resting colour, so it is set here.
    SetFieldColour(Rep, Colours::RestingMain);
    quiet_ = false;
}

// A note that was not found clears the memo and both switches, so nothing of the note shown before
// is left on screen.
void NotesPanel::showNote(const CustomerNotes::Note& n)
{
    CliObs->setPlainText(n.found ? n.text : QString());
    Apresenta->setChecked(n.found && n.apresenta);
    Trans->setChecked(n.found && n.trans);
}

// Entering the code field empties the memo and the switches, since the code may be about to
// change; RepExit fills them again. Text not saved by then is dropped, so focus should go to Rep
// only when the memo may be lost.
void NotesPanel::RepEnter()
{
    LR->clear();
    SetFieldColour(Rep, Colours::Focus);
    CliObs->clear();
    Apresenta->setChecked(false);
    Trans->setChecked(false);
    // Esc on an earlier visit must not keep blocking F2 and the loading on leaving
    Key2 = QChar();
}

void NotesPanel::RepExit()
{
    SetFieldColour(Rep, Colours::RestingMain);
    // inExit_ stops a nested run: a message window below can hand the focus back to Rep, and the
    // move to CliObs would then count as leaving it again.
    if (Key2 == kEsc || inExit_)
        return;
    inExit_ = true;
    if (Rep->text().trimmed().isEmpty())
        Rep->setText(QStringLiteral("0"));
    // An empty or unreadable code becomes 0, the general note: "12" loads company 12, "1x" puts
    // "0" in the field and loads note 0.
    bool ok = false;
    int code = Rep->text().trimmed().toInt(&ok);
    if (!ok) {
        Rep->setText(QStringLiteral("0"));
        code = 0;
    }
    try {
        if (code != 0) {
            const CompanyCodeField::Company c = CompanyCodeField::find(dm_, code);
            if (c.found)
                LR->setText(c.nome);
            else
                ShowMessageForm(QStringLiteral("Registro Inexiste"));
        }
        // The save and print buttons read CodRep, so from here they work on the company just
        // typed, even when it has no note yet.
        s_.CodRep = code;
        const CustomerNotes::Note n = notes_.read(s_.CodCli, code);
        if (n.found) {
            showNote(n);
        } else {
            showNote({});
            ShowMessageForm(QStringLiteral("NÃO HÁ OBSERVAÇÃO PARA ESTE CLIENTE COM ESTA REPRESENTADA..."));
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    if (isVisible())
        CliObs->setFocus(Qt::OtherFocusReason);
    inExit_ = false;
}

// An empty refusal means the text can be stored. Both save paths call this before they touch the
// database, and on a refusal the focus returns to the memo so the text can be corrected.
bool NotesPanel::storable()
{
    const QString refused = CustomerNotes::refusal(CliObs->toPlainText());
    if (refused.isEmpty())
        return true;
    ShowMessageForm(refused);
    CliObs->setFocus(Qt::OtherFocusReason);
    return false;
}

void NotesPanel::GravaObsClick()
{
    if (!storable())
        return;
    try {
        const auto saved = notes_.save(s_.CodCli, s_.CodRep, CliObs->toPlainText(), Apresenta->isChecked(),
                                       Trans->isChecked());
        ShowMessageForm(saved == CustomerNotes::Saved::Updated ? QStringLiteral("Registro ALTERADO")
                                                               : QStringLiteral("Registro Incluido"));
    } catch (const DbError& e) {
        // the typed note stays in the memo
        ShowMessageForm(e.display());
        return;
    }
    // Reached only after a successful save: moving to Rep runs RepEnter, which clears the memo.
    // The error path returns earlier for that reason.
    Rep->setFocus(Qt::OtherFocusReason);
}

void NotesPanel::GravaObsGruClick()
{
    if (!storable())
        return;
    try {
        // the group of the note's own customer; none (or unreadable) counts as 0
        int group = 0;
        // This inner try keeps a failed group lookup apart from a failed save: group stays 0 and
        // groupExists decides whether to go on.
        try {
            group = CustomerGroupData(dm_).groupOf(s_.CodCli).value_or(0);
        } catch (const DbError&) {
        }
        if (!notes_.groupExists(group)) {
            ShowMessageForm(QStringLiteral("NÃO HÁ GRUPO PARA ESTE CLEIENTE"));
            CliObs->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The note goes to the group under the same company code, with the text and switches as
        // they stand on screen, whether or not they were saved for the customer before.
        notes_.SaveNoteForGroup(group, s_.CodRep, CliObs->toPlainText(), Apresenta->isChecked(), Trans->isChecked());
        ShowMessageForm(QStringLiteral("PROCESSO EFETIVADO!!!"));
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
}

void NotesPanel::DelCliObsClick()
{
    const Messages::Answer a = Messages::ask(QStringLiteral("Elimina Registro?"), Messages::Buttons::YesNoCancel);
    if (a == Messages::Answer::Yes) {
        // Here the code comes from the field itself. Unlike RepExit, an unreadable one is refused
        // instead of turned into 0, because 0 would delete the general note.
        bool ok = false;
        const int code = Rep->text().trimmed().toInt(&ok);
        if (!ok) {
            ShowMessageForm(QStringLiteral("COLOQUE UM CÓDIGO VÁLIDO PARA A REPRESENTADA OU ZERO"));
            Rep->setFocus(Qt::OtherFocusReason);
            return;
        }
        s_.CodRep = code;
        try {
            notes_.remove(s_.CodCli, s_.CodRep);
            ShowMessageForm(QStringLiteral("Registro Excluído"));
        } catch (const DbError& e) {
            ShowMessageForm(e.display());
            return;
        }
    }
    // Also reached when the answer was not Yes: the stored note is then untouched, and leaving Rep
    // loads it again.
    CliObs->clear();
    Rep->setFocus(Qt::OtherFocusReason);
}

// Prints the stored note, read afresh, not the memo: edits that have not been saved do not appear
// on the sheet.
void NotesPanel::ImprimeObsClick()
{
    CustomerNotes::Note n;
    try {
        n = notes_.read(s_.CodCli, s_.CodRep);
    } catch (const DbError&) {
        n.found = false;
    }
    if (!n.found) {
        ShowMessageForm(QStringLiteral("NÃO CONSIGO LER A OBSEFVAÇÃO"));
        ImprimeObs->setFocus(Qt::OtherFocusReason);
        return;
    }
    try {
        report::showPreview(notes_.noteSheet(s_.CodCli, n.text), window());
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
        return;
    } catch (const report::ReportError& e) {
        ShowMessageForm(e.message());
        return;
    }
    try {
        // The preview has already been shown by now, so a database error in this check is dropped.
        host_.checkSystemUserCnpj();
    } catch (const DbError&) {
    }
}

void NotesPanel::CanCliObsClick()
{
    hide();
    host_.panelClosed(true);
}

// Returns true when the key is used up here and false when Rep should handle it as usual.
bool NotesPanel::repKey(QKeyEvent* key)
{
    const int k = key->key();
    const QString text = key->text();
    if (k == Qt::Key_F2) {
        if (Key2 != kEsc)
            Rep->setText(CompanyCodeField::choose(host_.registry(), dm_));
        return true;
    }
    if (k == Qt::Key_Escape) {
        // Set before closing, so that the focus lost while the panel goes away does not make
        // RepExit load a note.
        Key2 = kEsc;
        CanCliObsClick();
        return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        Key2 = QChar(u'\r');
        // Moving on takes the focus from Rep, and that runs RepExit: Enter therefore loads the
        // note of the typed code.
        focusNextChild();
        return true;
    }
    // Let through ahead of the character test below, since Backspace can carry a text of its own
    // and might be refused there.
    if (k == Qt::Key_Backspace) {
        Key2 = QChar(8);
        return false;
    }
    if (text.isEmpty() || k == Qt::Key_Tab || k == Qt::Key_Backtab)
        return false; // moves and edit keys: the field's own
    Key2 = text.at(0);
    // The result is inverted: a character the code field does not accept is reported as handled
    // and so never reaches Rep.
    return !CompanyCodeField::acceptsKey(k, text);
}

bool NotesPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Rep) {
        switch (event->type()) {
        case QEvent::FocusIn:
            // A change that IsWindowSwitch recognises does not count as entering the field;
            // otherwise coming back to the program would empty the memo.
            if (!quiet_ && !IsWindowSwitch(event))
                RepEnter();
            break;
        case QEvent::FocusOut:
            // hiding the panel takes the focus away too: nothing to load then
            if (!quiet_ && !IsWindowSwitch(event) && isVisible())
                RepExit();
            break;
        case QEvent::KeyPress:
            if (repKey(static_cast<QKeyEvent*>(event)))
                return true;
            break;
        default: break;
        }
    } else if (watched == CliObs) {
        switch (event->type()) {
        case QEvent::FocusIn: SetFieldColour(CliObs, Colours::Focus); break;
        case QEvent::FocusOut:
            if (!IsWindowSwitch(event))
                SetFieldColour(CliObs, Colours::RestingMain);
            break;
        case QEvent::KeyPress:
            // Esc steps back one level: from the memo to Rep, which clears the memo through
            // RepEnter, and a second Esc in Rep closes the panel.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                Rep->setFocus(Qt::OtherFocusReason);
                return true;
            }
            break;
        default: break;
        }
    }
    // Focus events are passed on even after the handlers ran, so the fields keep their own cursor
    // and focus drawing.
    return QFrame::eventFilter(watched, event);
}
