#pragma once
#include <QStringView>

// SQL LIKE on text already in memory: "%" any run of characters (none too), "_" exactly one
// character, every other character (a quote too) itself, compared exactly. Greedy, with one
// step back to the last "%": time grows with value length times pattern length at worst, and
// never with the number of "%" typed.
namespace LikePattern {
bool matches(QStringView value, QStringView pattern);
}
