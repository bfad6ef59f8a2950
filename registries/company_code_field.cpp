/*
 * Handles the represented-company code in two settings: free functions for a plain line edit,
 * working on the data module they are given, and RegistryField, which builds its own row of
 * widgets and asks ProductLookups. Both open the same modal look-up and then read the choice from
 * the current row of QRep, not from a return value of the window. In the field handling, code 0
 * stands for no company.
 */
#include "registries/company_code_field.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "registries/products/product_lookups.h"
#include "registries/registry_lists_store.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/window_registry.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace CompanyCodeField {

void setUp(QLineEdit* field)
{
    field->setAlignment(Qt::AlignCenter);
    field->setMaxLength(6);
    // The field owns the validator. The pattern also accepts an empty text, so the code can be
    // cleared while editing.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), field));
}

bool acceptsKey(int qtKey, const QString& text)
{
    if (qtKey == Qt::Key_Backspace || qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter)
        return true;
    // isDigit is also true for digits of other scripts; the limit of 128 leaves only 0 to 9.
    return text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128;
}

Company find(TDMTab& dm, int code)
{
    SharedQuery& q = RegistryLists::OpenCompany(dm, code);
    Company c;
    // Test found rather than the name: a company that exists may have an empty name.
    c.found = q.hasRow();
    if (c.found)
        c.nome = q.text(QStringLiteral("NOME"));
    return c;
}

QString choose(WindowRegistry& reg, TDMTab& dm)
{
    const QString lookup = QStringLiteral("TRepForDet023");
    if (!reg.isAvailable(lookup))
        return QStringLiteral("0");
    reg.showModal(lookup);
    // A failed read ends like a null code, as "0", so the caller gets no exception from this step.
    return bestEffort("the company the look-up left, taken as none", [&] {
               const QVariant v = dm.Q(QStringLiteral("QRep")).value(QStringLiteral("CODIGO"));
               return v.isNull() ? QStringLiteral("0") : QString::number(v.toInt());
           })
        .value_or(QStringLiteral("0"));
}

RegistryField::RegistryField(QWidget* panel, const QString& fieldName)
{
    RegistryFields::CodeRowParts parts;
    parts.name = "LR";
    parts.redName = true;
    // Assigning through the base reference fills this object's own CodeRow part, including the
    // field and name used below.
    static_cast<RegistryFields::CodeRow&>(*this) =
        RegistryFields::codeRow(panel, RegistryFields::digitsEdit(panel, fieldName, 6), parts);
}

void RegistryField::showName(int code)
{
    // Cleared first, so a missing company does not keep the previous name.
    name->clear();
    if (code != 0)
        name->setText(ProductLookups::companyName(code).value_or(QString()));
}

int RegistryField::check(const QString& unknownMessage, QWidget* next, const QString& zeroText)
{
    if (field->text().trimmed().isEmpty())
        field->setText(QStringLiteral("0"));
    // Text that gives no number is treated as company 0.
    const int code = ProductLookups::fieldNumber(field->text()).value_or(0);
    if (code == 0) {
        if (!zeroText.isEmpty())
            name->setText(zeroText);
        return code;
    }
    if (const std::optional<QString> n = ProductLookups::companyName(code)) {
        name->setText(*n);
        if (next)
            next->setFocus(Qt::OtherFocusReason);
    } else {
        ShowMessageForm(unknownMessage);
        field->setFocus(Qt::OtherFocusReason);
    }
    // An unknown code is returned as well, so the result alone does not tell whether the company
    // exists.
    return code;
}

std::optional<int> RegistryField::choose()
{
    windowRegistry().showModal(QStringLiteral("TRepForDet023"));
    return ProductLookups::chosenCode(QStringLiteral("QRep"));
}

}
