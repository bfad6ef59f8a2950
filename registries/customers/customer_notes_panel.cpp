/*
 * Shows a customer's note for one company and lets the user edit, save, delete and, in one of the
 * two layouts, print it or give it to a whole group. open() loads the general note; after that the
 * focus of Rep drives the loading: entering it empties the memo, leaving it reads the note of the
 * typed code. The codes in use live in the host's panelFields(), where the button handlers pick
 * them up, while shownNote_ carries the state a save compares with. quiet_, inExit_ and Key2 hold
 * the focus handlers back when a move is no choice of company.
 */
#include "registries/customers/customer_notes_panel.h"

#include "data/db_error.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "registries/company_code_field.h"
#include "registries/customers/customer_group_data.h"
#include "registries/customers/customer_panel_host.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/styled_window.h"
#include "ui/user_action.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The values go by position in Layout. Static, because the panel keeps only a reference to it: a
// temporary would be gone by the time a handler reads layout_.
const CustomerNotesPanel::Layout& CustomerNotesPanel::mainWindow()
{
    static const Layout l{"Label21", {}, {}, nullptr, "LR", QStringLiteral("  "), false, true, "GravaObs", true, true};
    return l;
}

// Here printAndGroupSave is false, so ImprimeObs and GravaObsGru stay null in this layout.
const CustomerNotesPanel::Layout& CustomerNotesPanel::customerRegistry()
{
    static const Layout l{"Label11", QStringLiteral("OBSERVAÇÃO REFERENTE AO CLIENTE"), QStringLiteral("Codigo da representada"),
                          "SpeedButton35", "Label47", {}, true, false, "Button1", false, false};
    return l;
}

CustomerNotesPanel::CustomerNotesPanel(TDMTab& dm, CustomerPanelHost& host, const Layout& layout, QWidget* parent)
    : QFrame(parent), dm_(dm), host_(host), layout_(layout), notes_(dm)
{
    setObjectName(QStringLiteral("TelaCliObls"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);

    auto* outer = new QVBoxLayout(this);
    Title = new QLabel(layout_.titleAtStart, this);
    Title->setObjectName(QString::fromLatin1(layout_.title));
    QFont tf = Title->font();
    tf.setBold(true);
    Title->setFont(tf);
    outer->addWidget(Title);
    buildCompanyRow(outer);

    Apresenta = new QCheckBox(QStringLiteral("Apresenta esta observação toda vez que se faz um pedido para este cliente"), this);
    Apresenta->setObjectName(QStringLiteral("Apresenta"));
    Trans = new QCheckBox(QStringLiteral("Deseja que esta observação seja transferida para a observação do pedido"), this);
    Trans->setObjectName(QStringLiteral("Trans"));
    CliObs = new QPlainTextEdit(this);
    CliObs->setObjectName(QStringLiteral("CliObs"));
    if (!layout_.switchesAboveMemo)
        outer->addWidget(CliObs, 1);
    outer->addWidget(Apresenta);
    outer->addWidget(Trans);
    if (layout_.switchesAboveMemo)
        outer->addWidget(CliObs, 1);
    buildButtons(outer);

    // Rep, Apresenta, Trans, memo, Grava with the switches on top; Rep, memo, Apresenta, Trans,
    // Grava otherwise.
    QWidget* order[] = {Rep, layout_.switchesAboveMemo ? static_cast<QWidget*>(Apresenta) : CliObs,
                        layout_.switchesAboveMemo ? static_cast<QWidget*>(Trans) : Apresenta,
                        layout_.switchesAboveMemo ? static_cast<QWidget*>(CliObs) : Trans, Grava};
    for (int i = 1; i < int(std::size(order)); ++i)
        setTabOrder(order[i - 1], order[i]);
    Rep->installEventFilter(this);
    CliObs->installEventFilter(this);
    resize(800, 460);
    hide();
}

// The company code (centred, six digits), its "F2" where the window has one, and its name.
void CustomerNotesPanel::buildCompanyRow(QVBoxLayout* outer)
{
    auto* row = new QHBoxLayout;
    if (!layout_.companyCaption.isEmpty())
        row->addWidget(new QLabel(layout_.companyCaption, this));
    auto* rep = new QLineEdit(QStringLiteral("0"), this);
    rep->setObjectName(QStringLiteral("Rep"));
    CompanyCodeField::setUp(rep);
    rep->setFixedWidth(80);
    RegistryFields::CodeRowParts parts;
    parts.fieldInRow = true;
    parts.f2 = layout_.f2 != nullptr;
    // Null when the name goes below: the label is then made further down, on a line of its own.
    parts.name = layout_.nameBelowField ? nullptr : layout_.companyName;
    parts.redName = true;
    const RegistryFields::CodeRow code = RegistryFields::codeRow(this, rep, parts);
    Rep = rep;
    row->addWidget(code.row, layout_.nameBelowField ? 0 : 1);
    if (code.f2) {
        F2 = code.f2;
        F2->setObjectName(QString::fromLatin1(layout_.f2));
        connect(F2, &QPushButton::clicked, this, [this] { F2Click(true); });
    }
    CompanyName = code.name;
    if (layout_.nameBelowField) {
        row->addStretch(1);
        outer->addLayout(row);
        CompanyName = new QLabel(this);
        CompanyName->setObjectName(QString::fromLatin1(layout_.companyName));
        CompanyName->setStyleSheet(QStringLiteral("color: red;"));
        outer->addWidget(CompanyName);
    } else {
        outer->addLayout(row);
    }
}

void CustomerNotesPanel::buildButtons(QVBoxLayout* outer)
{
    auto* buttons = new QHBoxLayout;
    // Takes the member by reference, so the button made here is what the handlers use later.
    // Without auto-default, Enter in a dialog does not press it.
    auto add = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
    };
    add(Grava, layout_.grava, QStringLiteral("Grava"));
    if (layout_.printAndGroupSave) {
        add(ImprimeObs, "ImprimeObs", QStringLiteral("Imprimir"));
        add(GravaObsGru, "GravaObsGru", QStringLiteral("Grava pra todos no grupo"));
        connect(ImprimeObs, &QPushButton::clicked, this, &CustomerNotesPanel::ImprimeObsClick);
        connect(GravaObsGru, &QPushButton::clicked, this, &CustomerNotesPanel::GravaObsGruClick);
    }
    add(DelCliObs, "DelCliObs", QStringLiteral("Deletar"));
    add(CanCliObs, "CanCliObs", QStringLiteral("Sair"));
    buttons->addStretch(1);
    outer->addLayout(buttons);
    connect(Grava, &QPushButton::clicked, this, &CustomerNotesPanel::GravaObsClick);
    connect(DelCliObs, &QPushButton::clicked, this, &CustomerNotesPanel::DelCliObsClick);
    connect(CanCliObs, &QPushButton::clicked, this, &CustomerNotesPanel::CanCliObsClick);
}

// Loads and fills everything before showing the panel, so a missing customer or a failed read
// returns before it appears.
bool CustomerNotesPanel::open()
{
    CompanyName->setText(layout_.companyNameAtOpen);
    const PanelCustomer c = host_.shownCustomer();
    if (!c.ok) {
        ShowMessageForm(PanelCustomer::missingMessage());
        return false;
    }
    // f is const but its fields can be assigned, so they refer to variables of the host; later
    // handlers call panelFields() again and find the codes set here.
    const CustomerPanelFields f = host_.panelFields();
    f.CodCli = c.code;
    // The focus moves below would otherwise run RepEnter() and RepExit(), emptying or reloading
    // the note just shown. Each return from here on has to reset it.
    quiet_ = true;
    Key2 = 0;
    Rep->setText(QStringLiteral("0"));
    f.CodRep = 0;
    // unread, an empty memo saved would be written over the note nobody saw: said, not opened
    const std::optional<CustomerNotes::Note> n = runUserStep([&] { return notes_.read(c.code, 0); });
    if (!n) {
        quiet_ = false;
        return false;
    }
    showNote(*n);
    Title->setText(QStringLiteral("OBSERVAÇÃO - ") + c.nome + QStringLiteral(" / ") + c.cgc + QStringLiteral(" / ") + c.cidade
                   + QStringLiteral(" - ") + c.uf);
    showCustomerPanel(this, false);
    CliObs->setFocus(Qt::OtherFocusReason);
    quiet_ = false;
    return true;
}

void CustomerNotesPanel::LoadCustomerNoteText(const CustomerNotes::Note& n)
{
    CliObs->setPlainText(n.found ? n.text : QString());
}

// Snapshot and widgets change together, so a save compares the edits with what was displayed. The
// captions tie the column names to the words on the screen.
void CustomerNotesPanel::showNote(const CustomerNotes::Note& n)
{
    // the memo's caption is the panel's title; the switches', their texts
    shownNote_ = n.row.withCaptions({{QStringLiteral("OBSERVACAO"), QStringLiteral("OBSERVAÇÃO")},
                                     {QStringLiteral("APRESENTA"), Apresenta->text()},
                                     {QStringLiteral("TRANS"), Trans->text()}});
    LoadCustomerNoteText(n);
    Apresenta->setChecked(n.found && n.apresenta);
    Trans->setChecked(n.found && n.trans);
}

// The old note goes as soon as another company may be typed. Leaving Rep reads a note again even
// when the code stayed the same.
void CustomerNotesPanel::RepEnter()
{
    CompanyName->clear();
    CliObs->clear();
    Apresenta->setChecked(false);
    Trans->setChecked(false);
    // Esc on an earlier visit must not keep blocking F2 and the loading on leaving
    Key2 = 0;
}

void CustomerNotesPanel::RepExit()
{
    // Esc means leaving the panel. inExit_ keeps a focus change caused by the messages below from
    // starting a second load.
    if (Key2 == Qt::Key_Escape || inExit_)
        return;
    inExit_ = true;
    if (Rep->text().trimmed().isEmpty())
        Rep->setText(QStringLiteral("0"));
    bool ok = false;
    int code = Rep->text().trimmed().toInt(&ok);
    // Text that is no number, or one too large for an int, falls back to the general note: "12a"
    // becomes 0.
    if (!ok) {
        Rep->setText(QStringLiteral("0"));
        code = 0;
    }
    const CustomerPanelFields f = host_.panelFields();
    try {
        // 0 has no company to look up. An unknown code is reported, yet the steps after it still
        // run with that code.
        if (code != 0) {
            const CompanyCodeField::Company c = CompanyCodeField::find(dm_, code);
            if (c.found) {
                CompanyName->setText(c.nome);
            } else {
                ShowMessageForm(QStringLiteral("Registro Inexiste"));
                if (!layout_.memoAfterCompany) // after the focus change under way has ended
                    QMetaObject::invokeMethod(this, [this] { Rep->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
            }
        }
        // Set before the read. If that fails, shownNote_ still belongs to the earlier company,
        // which save() notices by its isRow() test.
        f.CodRep = code;
        const CustomerNotes::Note n = notes_.read(f.CodCli, code);
        showNote(n);
        if (!n.found && layout_.memoAfterCompany)
            ShowMessageForm(QStringLiteral("NÃO HÁ OBSERVAÇÃO PARA ESTE CLIENTE COM ESTA REPRESENTADA..."));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    if (layout_.memoAfterCompany && isVisible())
        CliObs->setFocus(Qt::OtherFocusReason);
    inExit_ = false;
}

bool CustomerNotesPanel::storable()
{
    const QString refused = CustomerNotes::refusal(CliObs->toPlainText());
    if (refused.isEmpty())
        return true;
    ShowMessageForm(refused);
    CliObs->setFocus(Qt::OtherFocusReason);
    return false;
}

void CustomerNotesPanel::GravaObsClick()
{
    if (!storable())
        return;
    const CustomerPanelFields f = host_.panelFields();
    try {
        // save() also renews shownNote_, so it must be given the panel's own snapshot and not a
        // copy.
        const auto saved =
            notes_.save(f.CodCli, f.CodRep, CliObs->toPlainText(), Apresenta->isChecked(), Trans->isChecked(), &shownNote_);
        ShowMessageForm(saved == CustomerNotes::Saved::Updated ? QStringLiteral("Registro ALTERADO")
                                                               : QStringLiteral("Registro Incluido"));
    } catch (const DbError& e) {
        // the typed note stays in the memo
        ShowMessageForm(e.logged());
        return;
    }
    // Entering Rep runs RepEnter(), which empties the memo and switches, ready for the next
    // company.
    Rep->setFocus(Qt::OtherFocusReason);
}

// Gives the memo's text and switches to each customer of the group, for the company in CodRep. A
// customer without a group counts as group 0, which groupExists() turns down.
void CustomerNotesPanel::GravaObsGruClick()
{
    if (!storable())
        return;
    const CustomerPanelFields f = host_.panelFields();
    try {
        // the group of the note's own customer; none counts as 0, an unreadable one is said below
        const int group = CustomerGroupData(dm_).groupOf(f.CodCli).value_or(0);
        if (!notes_.groupExists(group)) {
            ShowMessageForm(QStringLiteral("NÃO HÁ GRUPO PARA ESTE CLEIENTE"));
            CliObs->setFocus(Qt::OtherFocusReason);
            return;
        }
        notes_.SaveNoteForGroup(group, f.CodRep, CliObs->toPlainText(), Apresenta->isChecked(), Trans->isChecked());
        ShowMessageForm(QStringLiteral("PROCESSO EFETIVADO!!!"));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

// Only Yes deletes. The other answers skip to the end, which empties the memo and goes to Rep as
// after a deletion.
void CustomerNotesPanel::DelCliObsClick()
{
    const Messages::Answer a = Messages::ask(QStringLiteral("Elimina Registro?"), Messages::Buttons::YesNoCancel);
    if (a == Messages::Answer::Yes) {
        bool ok = false;
        const int code = Rep->text().trimmed().toInt(&ok);
        // Unlike in RepExit(), an unreadable code is refused here: taken as 0 it would delete the
        // general note.
        if (!ok) {
            ShowMessageForm(QStringLiteral("COLOQUE UM CÓDIGO VÁLIDO PARA A REPRESENTADA OU ZERO"));
            Rep->setFocus(Qt::OtherFocusReason);
            return;
        }
        const CustomerPanelFields f = host_.panelFields();
        f.CodRep = code;
        try {
            notes_.remove(f.CodCli, f.CodRep);
            ShowMessageForm(QStringLiteral("Registro Excluído"));
        } catch (const DbError& e) {
            ShowMessageForm(e.logged());
            return;
        }
    }
    CliObs->clear();
    Rep->setFocus(Qt::OtherFocusReason);
}

// Prints the stored note, read afresh, so edits not yet saved are not on the sheet. A failed read
// and a missing note get the same message.
void CustomerNotesPanel::ImprimeObsClick()
{
    const CustomerPanelFields f = host_.panelFields();
    CustomerNotes::Note n;
    try {
        n = notes_.read(f.CodCli, f.CodRep);
    } catch (const DbError&) {
        n.found = false;
    }
    if (!n.found) {
        ShowMessageForm(QStringLiteral("NÃO CONSIGO LER A OBSEFVAÇÃO"));
        ImprimeObs->setFocus(Qt::OtherFocusReason);
        return;
    }
    try {
        report::showPreview(notes_.noteSheet(f.CodCli, n.text), window());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    } catch (const report::ReportError& e) {
        ShowMessageForm(e.message());
        return;
    }
    // Reached only when the preview was opened without an error.
    runUserAction([&] {
        host_.checkSystemUserCnpj();
    });
}

// Closes without asking and without saving; the host is told once the panel is hidden.
void CustomerNotesPanel::CanCliObsClick()
{
    Key2 = Qt::Key_Escape; // leaving Rep on the way out is no company choice
    hide();
    host_.panelClosed(true);
}

void CustomerNotesPanel::F2Click(bool fromButton)
{
    if (Key2 == Qt::Key_Escape)
        return;
    const QString code = CompanyCodeField::choose(host_.registry(), dm_);
    if (fromButton && code == QLatin1String("0")) {
        ShowMessageForm(QStringLiteral("Registro inexiste!"));
        Rep->clear();
        Rep->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Only fills in the code. Reading its note is left to RepExit().
    Rep->setText(code);
}

// True means the key is used up and does not reach the field. F2 and Esc are dealt with before
// Key2 is stored, since F2Click() reads the key typed before it.
bool CustomerNotesPanel::repKey(QKeyEvent* key)
{
    const int k = key->key();
    const QString text = key->text();
    if (k == Qt::Key_F2) {
        F2Click(false);
        return true;
    }
    if (k == Qt::Key_Escape) {
        CanCliObsClick();
        return true;
    }
    if (text.isEmpty() || k == Qt::Key_Tab || k == Qt::Key_Backtab)
        return false; // moves and edit keys: the field's own
    Key2 = k;
    // Moving on takes the focus from Rep, and so loads the note as Tab does.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        focusNextChild();
        return true;
    }
    return !CompanyCodeField::acceptsKey(k, text);
}

// Focus events are watched but passed on; only keys can be swallowed. Switching to another window
// and back counts neither as leaving nor as entering, so the typed note survives it.
bool CustomerNotesPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Rep) {
        switch (event->type()) {
        case QEvent::FocusIn:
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
    } else if (watched == CliObs && event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Back in Rep, RepEnter() empties the memo, so Esc here drops unsaved text.
        Rep->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
