/*
 * Looks up a typed company code and shows the company's name beside it, in two variants.
 * CompanyField creates its own widgets, looks the code up whenever the field loses focus and keeps
 * the result in CodRep. PolicyCompanyField works on widgets handed to it: its event filter handles
 * entry and F2, while leave() has to be called by its owner.
 */
#include "tools/company_field.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "tools/imported_orders.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/styled_window.h"
#include "ui/window_registry.h"

#include <QEvent>
#include <QKeyEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Runs the look-up on focus loss and returns false, so the line edit still handles the event
// itself. As a child of the CompanyField it is deleted with it, and f_ does not outlive its
// target.
class LeaveFilter : public QObject {
public:
    LeaveFilter(CompanyField* f) : QObject(f), f_(f) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut)
            f_->leave();
        return false;
    }

private:
    CompanyField* f_;
};
}

CompanyField::CompanyField(TDMTab& dm, QWidget* window, QVBoxLayout* into) : QObject(window), dm_(dm)
{
    auto* form = new QFormLayout;
    CodigoFornecedor = FormWidgets::numberEdit(window, "CodigoFornecedor", 6);
    LR = new QLabel(QStringLiteral("Representada não estabelecida"), window);
    LR->setObjectName(QStringLiteral("LR"));
    form->addRow(QStringLiteral("Codigo representada"), CodigoFornecedor);
    form->addRow(QString(), LR);
    into->addLayout(form);
    CodigoFornecedor->installEventFilter(new LeaveFilter(this));
}

bool CompanyField::leave()
{
    const QString t = CodigoFornecedor->text().trimmed();
    if (t.isEmpty())
        return true;
    QString name;
    // This also runs from an event filter, and exceptions must not travel through Qt's event
    // dispatch, so a database error is shown here and reported as false.
    try {
        name = ImportedOrders::companyName(dm_, t.toInt());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return false;
    }
    if (name.isEmpty()) {
        // Cleared so that code testing CodRep cannot go on with the company found before.
        CodRep = 0;
        ShowMessageForm(QStringLiteral("Registro Inexiste"));
        CodigoFornecedor->setFocus(Qt::OtherFocusReason);
        return false;
    }
    LR->setText(name);
    CodRep = t.toInt();
    return true;
}

bool CompanyField::set(int code)
{
    CodigoFornecedor->setText(QString::number(code));
    // setText() causes no focus change, so the look-up has to be called directly.
    return leave();
}

PolicyCompanyField::PolicyCompanyField(QLineEdit* field, QLabel* name, std::function<void()> start,
                                       std::function<void()> chosen)
    : QObject(field), field_(field), name_(name), start_(std::move(start)), chosen_(std::move(chosen))
{
    field->installEventFilter(this);
}

void PolicyCompanyField::refocus()
{
    // In an active window setFocus() delivers FocusIn before it returns, so eventFilter() sees
    // placing_ as true and does not call start_.
    placing_ = true;
    field_->setFocus(Qt::OtherFocusReason);
    placing_ = false;
}

bool PolicyCompanyField::leave()
{
    const QString t = field_->text().trimmed();
    if (t.isEmpty() || t == QLatin1String("0"))
        return true;
    // A DbError is not caught here, unlike in CompanyField::leave(), and reaches the caller.
    const QString name = ImportedOrders::companyName(*DMTab, t.toInt());
    if (name.isEmpty()) {
        ShowMessageForm(QStringLiteral("Registro Inexiste"));
        refocus();
        return false;
    }
    name_->setText(name);
    return true;
}

void PolicyCompanyField::pick(bool byKey)
{
    windowRegistry().showModal(QStringLiteral("TRepForDet023"));
    // The choice is read from the data module's shared QRep query once the modal call returns; a
    // null Codigo counts as no choice.
    const QVariant code = DMTab->Q(QStringLiteral("QRep")).value(QStringLiteral("Codigo"));
    if (code.isNull()) {
        field_->setText(byKey ? QStringLiteral("0") : QString());
        if (!byKey)
            refocus();
        return;
    }
    field_->setText(code.toString());
    // Called after the code is in the field, so the callback can read it there.
    chosen_();
}

bool PolicyCompanyField::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && !placing_ && !IsWindowSwitch(event))
        start_();
    else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        pick(true);
        // F2 is consumed here, whereas focus events go on to the line edit, which needs them for
        // its cursor.
        return true;
    }
    return false;
}
