/*
 * Builds either of two customer-note panels from one layout and runs their buttons against the
 * notes store. showNote fills the fields and opens the panel. Saving and deleting then take their
 * key from the customer callback and the company field at the moment of the click, not from the
 * note that was shown. Leaving and transferring are passed on as signals, so the owner decides
 * what follows.
 */
#include "orders/windows/order_notes_panel.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/store/order_customer_notes.h"
#include "registries/company_code_field.h"
#include "ui/floating_panel.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

OrderNotesPanel::OrderNotesPanel(TDMTab& dm, OrderCustomerNotes& notes, bool second, const QString& title, QWidget* parent)
    : QFrame(parent), dm_(dm), notes_(notes)
{
    // The controls must exist before the connections below, which dereference their pointers.
    build(second, title);
    connect(Gravar, &QPushButton::clicked, this, &OrderNotesPanel::save);
    connect(Deletar, &QPushButton::clicked, this, &OrderNotesPanel::remove);
    connect(Sair, &QPushButton::clicked, this, [this] {
        hide();
        emit closed();
    });
    connect(F2, &QToolButton::clicked, this, &OrderNotesPanel::chooseCompany);
    // Availability is asked once, here; the button keeps that state for the panel's life.
    F2->setEnabled(windowRegistry().isAvailable(QStringLiteral("TRepForDet023")));
    // The text is read at the click, so unsaved edits are transferred too; this neither stores the
    // note nor hides the panel.
    connect(Transfere, &QPushButton::clicked, this, [this] { emit transferRequested(CliObs->toPlainText()); });
    adjustSize();
    hide();
}

void OrderNotesPanel::build(bool second, const QString& title)
{
    // The members are the same in both panels and only the object names differ: named("Rep",
    // "Rep2") gives Rep2 when second is true.
    const auto named = [second](const char* first, const char* other) {
        return QString::fromLatin1(second ? other : first);
    };
    setObjectName(named("TelaCliObs", "TelaCliObs2"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(title, this), 0, 0, 1, 4);
    l->addWidget(new QLabel(QStringLiteral("Codigo representada"), this), 1, 0);
    Rep = new QLineEdit(this);
    Rep->setObjectName(named("Rep", "Rep2"));
    CompanyCodeField::setUp(Rep);
    l->addWidget(Rep, 1, 1);
    F2 = new QToolButton(this);
    F2->setText(QStringLiteral("F2"));
    F2->setObjectName(named("SpeedButton37", "SpeedButton77"));
    l->addWidget(F2, 1, 2);
    LRObs = new QLabel(this);
    LRObs->setObjectName(named("LRObs", "LRObs2"));
    l->addWidget(LRObs, 1, 3);
    CliObs = new QPlainTextEdit(this);
    CliObs->setObjectName(named("CliObs", "CliObs2"));
    l->addWidget(CliObs, 2, 0, 1, 4);
    Trans = new QCheckBox(QStringLiteral("Deseja que esta observação seja transferida para a do pedido"), this);
    ApresCliObs = new QCheckBox(QStringLiteral("Apresenta esta observação toda vez que se faz um pedido para este cliente"), this);
    l->addWidget(Trans, 3, 0, 1, 4);
    l->addWidget(ApresCliObs, 4, 0, 1, 4);
    // The button names follow no common suffix, so each pair is spelled out.
    Gravar = FormWidgets::button(this, second ? "SpeedButton18" : "GraCliObs", QStringLiteral("GRAVAR"));
    Deletar = FormWidgets::button(this, second ? "SpeedButton76" : "DelCliObs", QStringLiteral("Deletar"));
    Sair = FormWidgets::button(this, second ? "SpeedButton78" : "CanCliObs", QStringLiteral("SAIR"));
    Transfere = FormWidgets::button(this, second ? "SpeedButton79" : "SpeedButton90",
                                    second ? QStringLiteral("Transfere") : QStringLiteral("Transfere observação"));
    l->addWidget(Gravar, 5, 0);
    l->addWidget(Deletar, 5, 1);
    l->addWidget(Sair, 5, 2);
    l->addWidget(Transfere, 5, 3);
}

// The note carries no customer: the buttons use whatever the setCustomer callback returns when
// they are pressed.
void OrderNotesPanel::showNote(const Note& n, const QPoint& at)
{
    LRObs->setText(n.companyName);
    Rep->setText(n.company);
    CliObs->setPlainText(n.text);
    ApresCliObs->setChecked(n.apresenta);
    Trans->setChecked(n.trans);
    FloatingPanel::open(this, at, CliObs);
}

// Without a callback the customer is 0.
int OrderNotesPanel::customer() const { return customer_ ? customer_() : 0; }

int OrderNotesPanel::company()
{
    // An empty field is rewritten as 0, so the user sees the company code that the command used.
    // Text that is not a whole number also converts to 0, but stays as typed.
    if (Rep->text().trimmed().isEmpty())
        Rep->setText(QStringLiteral("0"));
    return Rep->text().toInt();
}

// "GRAVAR" (GraCliObsClick, SpeedButton18Click).
void OrderNotesPanel::save()
{
    // An empty string means the text is accepted; otherwise it is the message to show, and nothing
    // reaches the store.
    const QString refused = CustomerNotes::refusal(CliObs->toPlainText());
    if (!refused.isEmpty()) {
        ShowMessageForm(refused);
        return;
    }
    try {
        const auto saved = notes_.notes().save(customer(), company(), CliObs->toPlainText(), ApresCliObs->isChecked(),
                                               Trans->isChecked());
        // Closed only after a successful save, since an exception skips this line; the shared
        // query then no longer holds rows read before the change.
        dm_.Q(QStringLiteral("QCliObs")).close();
        ShowMessageForm(saved == CustomerNotes::Saved::Updated ? QStringLiteral("Registro ALTERADO")
                                                               : QStringLiteral("Registro Incluido"));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Reached after success and after a database error alike, so the user can go on editing the
    // text.
    CliObs->setFocus();
}

// "Deletar" (DelCliObsClick, SpeedButton76Click).
void OrderNotesPanel::remove()
{
    try {
        notes_.notes().remove(customer(), company());
        ShowMessageForm(QStringLiteral("Registro Excluído"));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        // Leaving here keeps the note's text on screen when the deletion failed.
        return;
    }
    CliObs->clear();
    Rep->setFocus();
}

// "F2" of the company (SpeedButton37Click).
void OrderNotesPanel::chooseCompany()
{
    const QString code = CompanyCodeField::choose(windowRegistry(), dm_);
    // The text 0 is the chooser's answer for no company, so the field is emptied instead of
    // receiving it.
    if (code == QLatin1String("0")) {
        ShowMessageForm(QStringLiteral("Registro inexiste!"));
        Rep->clear();
        Rep->setFocus();
        return;
    }
    Rep->setText(code);
}
