/*
 * Splits a LIKE pattern at each "%" once, then matches values by pinning the first piece to the
 * start and the last to the end and looking for the others in between, from left to right. Two
 * shapes skip that walk: "%text%" without "_", and patterns without "%".
 */
#include "platform/text/pattern_filter.h"

PatternFilter::PatternFilter(const QString& pattern) : pattern_(pattern)
{
    hasPercent_ = pattern.contains(u'%');
    segs_ = pattern.split(u'%');
    for (const QString& s : segs_)
        plain_.append(!s.contains(u'_'));
    // "%text%" without "_": the search of every key, a plain substring test.
    containsOnly_ = segs_.size() == 3 && segs_.at(0).isEmpty() && segs_.at(2).isEmpty() && plain_.at(1);
}

PatternFilter PatternFilter::containing(const QString& text)
{
    return PatternFilter(QStringLiteral("%") + text + QStringLiteral("%"));
}

bool PatternFilter::matchAt(QStringView value, qsizetype at, const QString& seg)
{
    if (at + seg.size() > value.size())
        return false;
    for (qsizetype i = 0; i < seg.size(); ++i) {
        const QChar p = seg.at(i);
        if (p != u'_' && p != value.at(at + i))
            return false;
    }
    return true;
}

qsizetype PatternFilter::find(QStringView value, qsizetype from, const QString& seg, bool plain)
{
    if (plain)
        return seg.size() == 1 ? value.indexOf(seg.front(), from) : value.indexOf(seg, from);
    for (qsizetype at = from; at + seg.size() <= value.size(); ++at)
        if (matchAt(value, at, seg))
            return at;
    return -1;
}

bool PatternFilter::matches(QStringView value) const
{
    if (containsOnly_) {
        const QString& s = segs_.at(1);
        return s.size() == 1 ? value.contains(s.front()) : value.contains(s);
    }
    // A default-constructed filter must leave here, since its segs_ is empty and first() below
    // needs an element.
    if (!hasPercent_)
        return value.size() == pattern_.size() && matchAt(value, 0, pattern_);
    // First piece anchored at the start, last at the end, the ones between found leftmost.
    const QString& head = segs_.first();
    const QString& tail = segs_.last();
    if (!matchAt(value, 0, head))
        return false;
    qsizetype pos = head.size();
    const qsizetype tailStart = value.size() - tail.size();
    // Head and tail may not share characters: "ab%ba" on "aba" gives pos 2 and tailStart 1, so no
    // match.
    if (tailStart < pos)
        return false;
    for (qsizetype i = 1; i + 1 < segs_.size(); ++i) {
        const QString& s = segs_.at(i);
        if (s.isEmpty())
            continue;
        // The tail is cut off the searched text so a middle piece cannot use it up; taking the
        // leftmost hit leaves the most room for later pieces.
        const qsizetype at = find(value.first(tailStart), pos, s, plain_.at(i));
        if (at < 0)
            return false;
        pos = at + s.size();
    }
    return matchAt(value, tailStart, tail);
}
