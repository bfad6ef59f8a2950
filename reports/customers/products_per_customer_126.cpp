#include "reports/customers/products_per_customer_126.h"
#include "ui/styled_window.h"
#include "reports/frame/report_window_p.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
