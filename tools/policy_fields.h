#pragma once
#include "platform/core/money.h"

#include <optional>

class QLineEdit;

// A value field of the policy windows as it stands, read as PolicyRules::fieldValue; one that
// does not read is kept as typed, said by its caption and text, given the focus back, and nullopt.
std::optional<Money> policyFigure(QLineEdit* field);
// Leaving such a field: shown as PolicyRules::fieldText, or refused as policyFigure does.
void showPolicyFigure(QLineEdit* field);
