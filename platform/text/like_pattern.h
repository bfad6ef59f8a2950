#pragma once
#include <QStringView>

// SQL LIKE on text already in memory, for a pattern used once: "%" any run of characters (none
// too), "_" exactly one character, every other character (a quote too) itself, compared
// exactly. The same matcher as PatternFilter, which a list filtering many rows compiles once.
namespace LikePattern {
bool matches(QStringView value, QStringView pattern);
}
