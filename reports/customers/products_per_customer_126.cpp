#include "reports/customers/products_per_customer_126.h"
#include "ui/styled_window.h"
#include "reports/frame/report_window_p.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "ui/lookup_filter.h"
#include "ui/messages.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace reports::productsPerCustomer {

// The product typed within the chosen company, its text the filter's as it stands: a key with
// no company chosen is said and kept out, F2 opens the company's look-up; entering blanks the
// name, leaving looks the code up in the company (found: its name; each message keeps the focus
// in the field).
FilterSpec::Handled productFieldEvents(ReportWindow& w, QLineEdit& field, QEvent& e)
{
    const QString kind = LookupFilterKinds::product().name;
    QLabel* name = w.findChild<QLabel*>(QStringLiteral("LP"));
    const int company = w.filterValue(QStringLiteral("company")).code;
    const auto back = [&field] { QTimer::singleShot(0, &field, [&field] { field.setFocus(Qt::OtherFocusReason); }); };
    if (e.type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent&>(e).key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab
            || key == Qt::Key_Backtab || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt)
            return FilterSpec::Handled::Frame;
        if (company == 0) {
            ShowMessageForm(keyWithoutCompanyMessage());
            field.setFocus(Qt::OtherFocusReason);
            return FilterSpec::Handled::Swallow;
        }
        if (key == Qt::Key_F2) {
            w.lookUpFilter(kind);
            return FilterSpec::Handled::Swallow;
        }
        return FilterSpec::Handled::Frame;
    }
    if ((e.type() != QEvent::FocusIn && e.type() != QEvent::FocusOut) || IsWindowSwitch(&e))
        return FilterSpec::Handled::Frame;
    if (e.type() == QEvent::FocusIn) {
        if (name)
            name->setText(QString::fromLatin1(LookupFilter::kNoFilter));
        return FilterSpec::Handled::Done;
    }
    const QString typed = field.text().trimmed();
    w.setFilter(kind, 0, QString::fromLatin1(LookupFilter::kNoFilter), typed);
    if (typed.isEmpty())
        return FilterSpec::Handled::Done;
    if (company == 0) {
        ShowMessageForm(leftWithoutCompanyMessage());
        back();
        return FilterSpec::Handled::Done;
    }
    try {
        if (const std::optional<QString> found = productInCompany(*DMTab, company, typed)) {
            if (name)
                name->setText(*found);
            return FilterSpec::Handled::Done;
        }
    } catch (const DbError& err) {
        ShowMessageForm(err.logged());
        back();
        return FilterSpec::Handled::Done;
    }
    ShowMessageForm(notFoundMessage());
    back();
    return FilterSpec::Handled::Done;
}

} // namespace reports::productsPerCustomer

TRepForDet126::TRepForDet126(QWidget* parent) : reports::ReportWindow(reports::productsPerCustomer126(), parent)
{
    parts().SpeedButton2->setObjectName(QStringLiteral("Executa1")); // the product's "F2" holds the frame's name
    const QString kind = LookupFilterKinds::product().name;
    // the product's look-up needs the company; the filter's text is the field's as typed
    if (auto* f2 = findChild<QPushButton*>(QStringLiteral("SpeedButton2"))) {
        disconnect(f2, &QPushButton::clicked, nullptr, nullptr);
        connect(f2, &QPushButton::clicked, this, [this, kind] {
            if (filterValue(QStringLiteral("company")).code != 0)
                lookUpFilter(kind);
        });
    }
    if (auto* field = findChild<QLineEdit*>(QStringLiteral("COD_DA_FABRICA")))
        connect(field, &QLineEdit::textChanged, this, [this, kind](const QString& text) { setFilterText(kind, text.trimmed()); });
    if (auto* lp = findChild<QLabel*>(QStringLiteral("LP")))
        lp->setText(QString::fromLatin1(LookupFilter::kNoFilter));
}
