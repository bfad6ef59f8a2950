#pragma once
#include <QList>
#include <QString>
#include <QStringView>

// The record filter of the in-memory look-ups: a LIKE pattern where "%" is any run of
// characters and "_" any one character; every other character, a quote included, stands for
// itself. Compiled once per search text and matched greedily, left to right, so a value is
// read once per segment and no pattern can make a match backtrack.
class PatternFilter {
public:
    PatternFilter() = default;
    explicit PatternFilter(const QString& pattern);

    // The pattern of a "contains" search: "%" + text + "%".
    static PatternFilter containing(const QString& text);

    bool matches(QStringView value) const;
    const QString& pattern() const { return pattern_; }

private:
    // Where a segment (no "%", "_" = any one character) first matches in value from `from`.
    static qsizetype find(QStringView value, qsizetype from, const QString& seg, bool plain);
    static bool matchAt(QStringView value, qsizetype at, const QString& seg);

    QString pattern_;
    QList<QString> segs_;   // the pieces between "%"
    QList<bool> plain_;     // a piece without "_"
    bool hasPercent_ = false;
    bool containsOnly_ = false;
};
