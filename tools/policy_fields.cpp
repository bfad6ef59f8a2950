/*
 * Reads the value fields of the policy windows into Money, and rewrites a field in its display
 * form only when its text could be read.
 */
#include "tools/policy_fields.h"

#include "tools/policy_rules.h"
#include "ui/form_widgets.h"

#include <QLineEdit>

std::optional<Money> policyFigure(QLineEdit* field)
{
    if (const std::optional<Money> m = PolicyRules::fieldValue(field->text()))
        return m;
    FormWidgets::refuseUnreadFigure(field);
    return std::nullopt;
}

void showPolicyFigure(QLineEdit* field)
{
    if (const std::optional<Money> m = policyFigure(field))
        field->setText(PolicyRules::fieldText(*m));
}
