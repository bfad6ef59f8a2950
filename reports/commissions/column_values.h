#pragma once
#include "platform/core/money.h"

#include <QVariant>
#include <optional>

// A money column as read: nullopt when the column holds no value.
inline std::optional<Money> optionalMoney(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return Money::fromVariant(v);
}

inline const Money kHundredPercent = Money::fromInt(100);
