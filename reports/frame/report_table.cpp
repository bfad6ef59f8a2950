/*
 * Keeps a report's rows column by column: the cells of a column lie in one typed vector (whole
 * numbers, doubles, or indexes into the column's own list of distinct texts), beside a vector of
 * null states made when first needed. Columns come from the declaration; a row is appended with
 * default cells, filled by the setters and closed by marking what was not given as null. Sorting,
 * filtering and grouping work on row indexes, and only at the end are the vectors rearranged.
 * Copies may share one store, so writers detach before changing it. A value of another kind than
 * its column's is refused, not converted.
 */
#include "reports/frame/report_table.h"

#include "ui/text_order.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <limits>
#include <numeric>

namespace reports {

namespace {

using TableType = ReportRows::Type;
using TableColumn = ReportRows::Column;

// Capitals, digits, spaces and hyphens each weigh alone in the collation, in the order of their
// codes, so texts of those alone collate as their characters compare.
bool tablePlainText(const QString& s)
{
    for (const QChar ch : s) {
        const char16_t u = ch.unicode();
        if (!((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u' ' || u == u'-'))
            return false;
    }
    return true;
}

// The id of Money is given at run time, so it cannot be a case label in kindOfMeta, which reaches
// Money by its final return instead.
int tableMoneyMeta() { return QMetaType::fromType<Money>().id(); }

// The kind a value of this metatype is held as.
TableType kindOfMeta(int meta)
{
    switch (meta) {
    // An unsigned 64-bit number could exceed the qint64 of a cell; it is not listed here, so it
    // ends as Money and is refused by set.
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return TableType::Int;
    case QMetaType::Bool:
        return TableType::Bool;
    case QMetaType::Double:
        return TableType::Double;
    case QMetaType::QDate:
        return TableType::Date;
    case QMetaType::QString:
        return TableType::Text;
    default:
        break;
    }
    return TableType::Money; // Money, or a kind no column holds (refused by its column's kind)
}

// The metatype a declared kind's values come as; whole numbers wait for their first value.
int metaOfKind(TableType t)
{
    switch (t) {
    case TableType::Bool:
        return QMetaType::Bool;
    case TableType::Double:
        return QMetaType::Double;
    case TableType::Date:
        return QMetaType::QDate;
    case TableType::Text:
        return QMetaType::QString;
    case TableType::Money:
        return tableMoneyMeta();
    default:
        return 0;
    }
}

// Qt gives an invalid date the lowest qint64 as its Julian day, so rows without a date sort ahead
// of every real day.
const qint64 kTableNoDay = QDate().toJulianDay();

// An empty vector means that no cell of the column is null. Otherwise each row has a state: 0 a
// value, 1 a null without a type, 2 a null that reads back with the column's metatype.
bool tableNullAt(const TableColumn& c, int row) { return !c.nulls.empty() && c.nulls[size_t(row)] != 0; }

// Turns the stored integer back into the type it came as. Whole numbers follow the column's
// metatype, so a 7 stored as int returns as int, and as qlonglong once the column has mixed
// widths.
QVariant tableWholeVariant(qint64 v, TableType type, int meta)
{
    switch (type) {
    case TableType::Bool:
        return QVariant(v != 0);
    case TableType::Money:
        return QVariant::fromValue(Money::fromRaw(v));
    case TableType::Date:
        return QVariant(QDate::fromJulianDay(v));
    default:
        break;
    }
    switch (meta) {
    case QMetaType::Int:
        return QVariant(int(v));
    case QMetaType::UInt:
        return QVariant(uint(v));
    default:
        return QVariant(qlonglong(v));
    }
}

QVariant tableCellOf(const TableColumn& c, int row)
{
    const size_t r = size_t(row);
    const quint8 n = c.nulls.empty() ? 0 : c.nulls[r];
    if (n == 1)
        return {};
    if (n == 2)
        return QVariant(QMetaType(c.meta));
    switch (c.type) {
    case TableType::Double:
        return QVariant(c.reals[r]);
    case TableType::Text: {
        const quint32 i = c.texts[r];
        return i == ReportRows::kNullText ? QVariant(QString()) : QVariant(c.words[i]);
    }
    default:
        return tableWholeVariant(c.whole[r], c.type, c.meta);
    }
}

// The column's storage for `rows` cells of its new kind; the cells so far stay null.
void becomeKind(TableColumn& c, TableType kind, int meta, int rows)
{
    // Only the vector of the column's kind gets cells and the others stay empty, so code that
    // walks all the vectors has to accept empty ones.
    c.type = kind;
    c.meta = meta;
    switch (kind) {
    case TableType::Double:
        c.reals.assign(size_t(rows), 0.0);
        break;
    case TableType::Text:
        c.texts.assign(size_t(rows), ReportRows::kNullText);
        break;
    default:
        c.whole.assign(size_t(rows), 0);
        break;
    }
}

// Returns the index of the text in the column's words, adding it when new, so equal texts share
// one string and one number. The lookup is an open hash table whose size is a power of two. A
// bucket holds the 32-bit hash in its high half and the index plus one in its low half, so 0 can
// mean free: hash 0xA with word 0 is stored as 0x0000000A00000001.
quint32 internText(TableColumn& c, const QString& s)
{
    if (s.isNull())
        return ReportRows::kNullText;
    // A run of equal texts down a column costs one comparison per row here, with no hashing. The
    // size check covers a column that has no words yet.
    if (c.lastWord < c.words.size() && c.words[c.lastWord] == s)
        return c.lastWord;
    // At least half the buckets stay free, which keeps probes short and makes sure the search
    // below meets a free one and ends. With 16 buckets the table grows when 8 words are held, as
    // (8 + 1) * 2 = 18 exceeds 16. It has to grow before the probe, because the mask and the slot
    // depend on its size.
    if ((c.words.size() + 1) * 2 > c.buckets.size()) {
        size_t size = std::max<size_t>(16, c.buckets.size() * 2);
        while (size < (c.words.size() + 1) * 2)
            size *= 2;
        std::vector<quint64> grown(size, 0);
        const size_t mask = size - 1;
        for (const quint64 b : c.buckets) {
            if (b == 0)
                continue;
            // The hash kept in the bucket places it anew, so no text is hashed again; the word
            // indexes do not change.
            size_t h = size_t(b >> 32) & mask;
            while (grown[h] != 0)
                h = (h + 1) & mask;
            grown[h] = b;
        }
        c.buckets = std::move(grown);
    }
    const size_t mask = c.buckets.size() - 1;
    const quint32 hash = quint32(qHash(s));
    const quint64 tag = quint64(hash) << 32;
    size_t h = size_t(hash) & mask;
    while (const quint64 b = c.buckets[h]) {
        // Different texts can share a 32-bit hash, so equal tags still need the texts compared.
        if ((b & 0xFFFFFFFF00000000ull) == tag) {
            const quint32 i = quint32(b) - 1;
            if (c.words[i] == s)
                return c.lastWord = i;
        }
        h = (h + 1) & mask;
    }
    // a text built with room to spare is kept at its size
    c.words.push_back(s.capacity() > s.size() ? QString(s.constData(), s.size()) : s);
    // After the push the size is the new index plus one, which is the form a bucket holds.
    c.buckets[h] = tag | quint64(c.words.size());
    return c.lastWord = quint32(c.words.size() - 1);
}

template <class V>
void tablePickRows(V& v, const std::vector<int>& rows)
{
    // An empty vector is one the column does not use, or a column without nulls; it has no cells
    // to pick and must stay empty.
    if (v.empty())
        return;
    V out;
    out.reserve(rows.size());
    for (int r : rows)
        out.push_back(v[size_t(r)]);
    v = std::move(out);
}

// One key column of a sort: each cell compared as the column's kind; a null compares as the
// kind's empty value (0, no day, the empty text), as the variants did.
struct TableSortKey {
    // Borrowed, not copied: the key serves only while the column stays in place and unchanged,
    // since the ranks are taken from its words once.
    const TableColumn* c = nullptr;
    std::vector<quint32> rank; // Text: the order of each word; the last is the empty text's

    // Ranks the words once so that rows then compare by a number. For the words "B", "A" the empty
    // text joins as index 2, the sorted order is 2, 1, 0 and the ranks are 2, 1, 0: the empty text
    // first, then "A", then "B".
    explicit TableSortKey(const TableColumn& col) : c(&col)
    {
        if (col.type != TableType::Text)
            return;
        const size_t n = col.words.size();
        const QString empty;
        auto word = [&](size_t i) -> const QString& { return i < n ? col.words[i] : empty; };
        std::vector<size_t> order(n + 1);
        std::iota(order.begin(), order.end(), size_t(0));
        // A single word with a small letter, an accent or other punctuation sends the whole column
        // to the collator, because one sort cannot mix two orders.
        if (std::all_of(col.words.cbegin(), col.words.cend(), tablePlainText)) {
            std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return QString::compare(word(a), word(b)) < 0; });
        } else {
            // names as Portuguese readers expect (the lists' collation), each word's key made
            // once: a sort then compares keys, not the texts anew; texts the collation holds
            // equal still differ by their characters, so groups split only on equal keys
            const QCollator& collator = TextOrder::collator();
            std::vector<QCollatorSortKey> keys;
            keys.reserve(n + 1);
            for (size_t i = 0; i <= n; ++i)
                keys.push_back(collator.sortKey(word(i)));
            std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                if (const int r = keys[a].compare(keys[b]); r != 0)
                    return r < 0;
                return QString::compare(word(a), word(b)) < 0;
            });
        }
        // the words are distinct; only the empty text of the nulls may equal one of them
        rank.assign(n + 1, 0);
        // Equal neighbours share a rank. With the words "" and "A" the ranks are 0, 1 and 0 for
        // the added empty text, so a null and an empty text compare equal and fall into one group.
        for (size_t k = 1; k < order.size(); ++k)
            rank[order[k]] = rank[order[k - 1]] + (word(order[k - 1]) != word(order[k]) ? 1 : 0);
    }

    int compare(int a, int b) const
    {
        const TableColumn& col = *c;
        const size_t x = size_t(a), y = size_t(b);
        switch (col.type) {
        case TableType::Text: {
            auto key = [&](size_t r) {
                const quint32 i = tableNullAt(col, int(r)) ? ReportRows::kNullText : col.texts[r];
                return rank[i == ReportRows::kNullText ? rank.size() - 1 : i];
            };
            const quint32 p = key(x), q = key(y);
            return p < q ? -1 : q < p ? 1 : 0;
        }
        // Both compare as their stored integers, so large amounts are not rounded through a
        // double.
        case TableType::Money:
        case TableType::Date: {
            const qint64 none = col.type == TableType::Date ? kTableNoDay : 0;
            const qint64 p = tableNullAt(col, a) ? none : col.whole[x], q = tableNullAt(col, b) ? none : col.whole[y];
            return p < q ? -1 : q < p ? 1 : 0;
        }
        case TableType::Double: {
            const double p = tableNullAt(col, a) ? 0.0 : col.reals[x], q = tableNullAt(col, b) ? 0.0 : col.reals[y];
            return p < q ? -1 : q < p ? 1 : 0;
        }
        default: {
            // whole numbers and flags compare as doubles, as their variants did
            const double p = tableNullAt(col, a) ? 0.0 : double(col.whole[x]);
            const double q = tableNullAt(col, b) ? 0.0 : double(col.whole[y]);
            return p < q ? -1 : q < p ? 1 : 0;
        }
        }
    }
};

} // namespace

// The detach leaves copies of the table with their own cells. The index is not checked here, and
// the reference must not be kept across a later addColumn, which may move the columns.
ReportTable::Column& ReportTable::columnAt(int column)
{
    rows.detach();
    return rows.d_->cols[size_t(column)];
}

// The name and the storage are added together, so one index serves both lists. A column added
// after three rows starts with three default cells, each marked null.
void ReportTable::addColumn(const QString& name, TableType type)
{
    rows.detach();
    names_ << name;
    TableColumn c;
    becomeKind(c, type, metaOfKind(type), rows.d_->count);
    // the rows before it hold nothing in it
    if (rows.d_->count > 0)
        c.nulls.assign(size_t(rows.d_->count), 1);
    rows.d_->cols.push_back(std::move(c));
}

ReportTable::Type ReportTable::storageOf(ReportColumn::Type type)
{
    switch (type) {
    case ReportColumn::Type::Int:
        return TableType::Int;
    case ReportColumn::Type::Money:
    case ReportColumn::Type::Decimal:
        return TableType::Money;
    case ReportColumn::Type::Real:
        return TableType::Double;
    case ReportColumn::Type::Date:
        return TableType::Date;
    case ReportColumn::Type::Flag:
        return TableType::Bool;
    // A DayText column is stored as text, so it sorts by its characters and not by the day it
    // names.
    case ReportColumn::Type::Text:
    case ReportColumn::Type::DayText:
        break;
    }
    return TableType::Text;
}

ReportTable::ReportTable(const ReportColumns& declared)
{
    for (const ReportColumn& c : declared.list) {
        if (!c.family()) {
            addColumn(c.name, storageOf(c.type));
            continue;
        }
        // The family is remembered even when it declares no members yet, so that addMembers can
        // find it and the kind of its columns.
        families_.push_back({c.name, storageOf(c.type)});
        for (int k = 1; k <= c.members; ++k)
            addColumn(c.member(k), storageOf(c.type));
    }
}

// Makes sure the members 1 to count exist. Asking for 5 when 3 are there adds the fourth and
// fifth, with nulls in the rows so far; asking for fewer removes nothing.
void ReportTable::addMembers(const QString& family, int count)
{
    const auto f = std::find_if(families_.cbegin(), families_.cend(), [&](const auto& x) { return x.first == family; });
    if (f == families_.cend())
        throw Refused(QStringLiteral("O relatório não declara a família de colunas %1").arg(family).toStdString());
    // The last character of the family's name gives way to the number, so a family "QTDn" yields
    // QTD1, QTD2 and so on. The names must agree with ReportColumn::member, or columns made by the
    // constructor would be added a second time.
    const QString stem = family.chopped(1);
    for (int k = 1; k <= count; ++k) {
        const QString name = stem + QString::number(k);
        if (!names_.contains(name))
            addColumn(name, f->second);
    }
}

// The hint is an index the caller expects the name at. It is checked against the name, so a wrong
// one costs only a scan. Unlike column(), this match heeds case and throws when nothing is found.
int ReportTable::fieldOf(QLatin1StringView name, int hint) const
{
    if (hint >= 0 && hint < names_.size() && names_.at(hint) == name)
        return hint;
    for (int i = 0; i < names_.size(); ++i)
        if (names_.at(i) == name)
            return i;
    throw Refused(QStringLiteral("O relatório não declara a coluna %1").arg(name).toStdString());
}

int ReportTable::fieldOf(const QString& name, int hint) const
{
    if (hint >= 0 && hint < names_.size() && names_.at(hint) == name)
        return hint;
    const int i = int(names_.indexOf(name));
    if (i >= 0)
        return i;
    throw Refused(QStringLiteral("O relatório não declara a coluna %1").arg(name).toStdString());
}

void ReportTable::refuse(int column, const char* kind) const
{
    // Out of range, names_.value gives an empty name, so set can call this for a column that does
    // not exist. The type name is null for an invalid variant, hence the fallback wording.
    throw Refused(QStringLiteral("A coluna %1 do relatório não guarda %2")
                      .arg(names_.value(column), QString::fromLatin1(kind ? kind : "esse valor"))
                      .toStdString());
}

ReportTable::Type ReportTable::type(int column) const
{
    return column >= 0 && column < int(rows.d_->cols.size()) ? rows.d_->cols[size_t(column)].type : TableType::Text;
}

int ReportTable::column(const QString& name) const
{
    // as spelt first: a declaration may hold two names that differ in case alone
    if (const int exact = int(names_.indexOf(name)); exact >= 0)
        return exact;
    for (int i = 0; i < names_.size(); ++i)
        if (names_.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ReportRows::cell(int row, int column) const
{
    if (row < 0 || row >= d_->count || column < 0 || column >= int(d_->cols.size()))
        return {};
    return tableCellOf(d_->cols[size_t(column)], row);
}

QVariant ReportTable::cell(int row, int column) const
{
    return rows.cell(row, column);
}

QVariant ReportTable::value(int row, const QString& name) const
{
    // An unknown name gives column -1, which cell answers with an invalid variant, so no check is
    // needed here.
    return cell(row, column(name));
}

bool ReportTable::isNull(int row, int column) const
{
    if (row < 0 || row >= rows.d_->count || column < 0 || column >= int(rows.d_->cols.size()))
        return true;
    return tableNullAt(rows.d_->cols[size_t(column)], row);
}

// A Money column is read straight from its raw integer, a null counting as Money(); other kinds
// take the slower way through a variant. The sums call this for each row.
Money ReportTable::money(int row, int column) const
{
    if (row >= 0 && row < rows.d_->count && column >= 0 && column < int(rows.d_->cols.size())) {
        const TableColumn& c = rows.d_->cols[size_t(column)];
        if (c.type == TableType::Money)
            return tableNullAt(c, row) ? Money() : Money::fromRaw(c.whole[size_t(row)]);
    }
    const QVariant v = cell(row, column);
    return v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>() : Money::fromVariant(v);
}

QDate ReportTable::date(int row, int column) const
{
    if (row >= 0 && row < rows.d_->count && column >= 0 && column < int(rows.d_->cols.size())) {
        const TableColumn& c = rows.d_->cols[size_t(column)];
        if (c.type == TableType::Date)
            return tableNullAt(c, row) ? QDate() : QDate::fromJulianDay(c.whole[size_t(row)]);
    }
    // A text goes through QVariant's conversion, which reads ISO dates: "2025-12-31" gives a day,
    // "31/12/2025" an invalid date.
    return cell(row, column).toDate();
}

QString ReportTable::text(int row, int column) const
{
    if (row >= 0 && row < rows.d_->count && column >= 0 && column < int(rows.d_->cols.size())) {
        const TableColumn& c = rows.d_->cols[size_t(column)];
        if (c.type == TableType::Text) {
            const quint32 i = tableNullAt(c, row) ? kNullText : c.texts[size_t(row)];
            return i == kNullText ? QString() : c.words[i];
        }
    }
    return cell(row, column).toString();
}

// The states are created at the first null, sized to the present rows, so the row must already be
// appended and the store detached by the caller. The old value stays in its vector, which is why
// readers look at the state first.
void ReportTable::setNull(TableColumn& c, int row, quint8 state)
{
    if (c.nulls.empty())
        c.nulls.assign(size_t(rows.d_->count), 0);
    c.nulls[size_t(row)] = state;
}

void ReportTable::set(int row, int column, const QVariant& v)
{
    if (row < 0 || row >= rows.d_->count || column < 0 || column >= int(rows.d_->cols.size()))
        refuse(column, v.typeName());
    TableColumn& c = columnAt(column);
    if (!v.isValid()) {
        setNull(c, row, 1);
        return;
    }
    const int meta = v.typeId();
    // a null of any kind is a null; a value is of the column's kind, a whole number of any width
    const TableType kind = kindOfMeta(meta);
    if (v.isNull()) {
        // a whole number's column takes its metatype from a null of its kind too
        if (c.meta == 0 && kind == c.type)
            c.meta = meta;
        // Only a null of the column's own metatype keeps its type; a null of another type is
        // accepted too but reads back as an invalid variant.
        setNull(c, row, meta == c.meta ? 2 : 1);
        return;
    }
    // kindOfMeta also answers Money for types it does not know, so a Money column checks the exact
    // metatype as well.
    if (kind != c.type || (kind == TableType::Money && meta != tableMoneyMeta()))
        refuse(column, v.typeName());
    // Only whole numbers can differ here, the other kinds having one metatype each. The first
    // value sets the width and a different one widens the column: an int 5 followed by a qlonglong
    // 6 makes both read back as qlonglong.
    if (c.meta == 0)
        c.meta = meta;
    else if (c.meta != meta)
        c.meta = QMetaType::LongLong;
    const size_t r = size_t(row);
    switch (kind) {
    case TableType::Int:
        c.whole[r] = v.toLongLong();
        break;
    case TableType::Bool:
        c.whole[r] = v.toBool() ? 1 : 0;
        break;
    case TableType::Money:
        c.whole[r] = v.value<Money>().raw();
        break;
    case TableType::Date:
        c.whole[r] = v.toDate().toJulianDay();
        break;
    case TableType::Double:
        c.reals[r] = v.toDouble();
        break;
    case TableType::Text:
        c.texts[r] = internText(c, v.toString());
        break;
    default:
        break;
    }
    // A cell that was null before must lose that state, or the value just stored would stay
    // hidden.
    if (!c.nulls.empty())
        c.nulls[r] = 0;
}

ReportTable::Column& ReportTable::fillColumn(int column)
{
    // the row being filled was added on a store of this table's own
    if (size_t(column) < rows.d_->cols.size() && rows.d_.use_count() == 1)
        return rows.d_->cols[size_t(column)];
    return columnAt(column);
}

// Stores without building a variant when both kind and metatype match. The first number of a
// whole-number column goes through set, which records its metatype, as does one of another width.
// The row must already exist.
void ReportTable::setWhole(int row, int column, qint64 v, TableType type, int meta)
{
    TableColumn& c = fillColumn(column);
    if (c.type == type && c.meta == meta) {
        c.whole[size_t(row)] = v;
        if (!c.nulls.empty())
            c.nulls[size_t(row)] = 0;
        return;
    }
    set(row, column, tableWholeVariant(v, type, meta));
}

// A double meant for a Money or whole-number column ends in set, which refuses it, so nothing is
// rounded unnoticed.
void ReportTable::setReal(int row, int column, double v)
{
    TableColumn& c = fillColumn(column);
    if (c.type == TableType::Double) {
        c.reals[size_t(row)] = v;
        if (!c.nulls.empty())
            c.nulls[size_t(row)] = 0;
        return;
    }
    set(row, column, QVariant(v));
}

void ReportTable::setText(int row, int column, const QString& v)
{
    TableColumn& c = fillColumn(column);
    if (c.type == TableType::Text) {
        // A null QString is kept as kNullText but with state 0: text() returns a null QString
        // while isNull() answers false.
        c.texts[size_t(row)] = internText(c, v);
        if (!c.nulls.empty())
            c.nulls[size_t(row)] = 0;
        return;
    }
    set(row, column, QVariant(v));
}

// New cells hold 0 or no text and count as values, not nulls; it takes finishRow to mark those
// that were never given.
void ReportTable::appendRow()
{
    rows.detach();
    ++rows.d_->count;
    for (TableColumn& c : rows.d_->cols) {
        switch (c.type) {
        case TableType::Double:
            c.reals.push_back(0.0);
            break;
        case TableType::Text:
            c.texts.push_back(kNullText);
            break;
        default:
            c.whole.push_back(0);
            break;
        }
        if (!c.nulls.empty())
            c.nulls.push_back(0);
    }
}

// Each bit of given stands for a column already filled: column 70 is bit 6 of word 1. Columns past
// the last word count as not given and become null.
void ReportTable::finishRow(int row, const QVarLengthArray<quint64, 2>& given)
{
    rows.detach();
    for (size_t c = 0; c < rows.d_->cols.size(); ++c) {
        const size_t word = c / 64;
        if (word < size_t(given.size()) && (given[qsizetype(word)] >> (c % 64)) & 1)
            continue;
        setNull(rows.d_->cols[c], row, 1);
    }
}

void ReportTable::dropLastRow()
{
    rows.detach();
    if (rows.d_->count == 0)
        return;
    --rows.d_->count;
    const size_t n = size_t(rows.d_->count);
    // Taking the smaller size keeps the unused vectors empty where a plain resize would grow them.
    // Words that only this row used stay in the list, where they do no harm.
    for (TableColumn& c : rows.d_->cols) {
        c.nulls.resize(std::min(c.nulls.size(), n));
        c.whole.resize(std::min(c.whole.size(), n));
        c.reals.resize(std::min(c.reals.size(), n));
        c.texts.resize(std::min(c.texts.size(), n));
    }
}

ReportTable::Appender ReportTable::add()
{
    appendRow();
    return Appender(this, rows.d_->count - 1);
}

// Gives back the room left over from row-by-row growth, so it belongs after the filling. The hash
// buckets are left alone, and later texts can still be looked up.
void ReportTable::squeeze()
{
    rows.detach();
    for (TableColumn& c : rows.d_->cols) {
        c.nulls.shrink_to_fit();
        c.whole.shrink_to_fit();
        c.reals.shrink_to_fit();
        c.texts.shrink_to_fit();
        c.words.shrink_to_fit();
    }
}

// Returns the order without moving a row: entry i is the row that belongs at place i. Unknown
// names are skipped, and without a known key the rows keep their order. The sort is stable, so
// rows equal in all keys stay as they were.
std::vector<int> ReportTable::orderBy(const QStringList& keys) const
{
    std::vector<int> order(static_cast<size_t>(rows.d_->count));
    std::iota(order.begin(), order.end(), 0);
    std::vector<TableSortKey> sortKeys;
    for (const QString& k : keys)
        if (const int c = column(k); c >= 0 && c < int(rows.d_->cols.size()))
            sortKeys.emplace_back(rows.d_->cols[size_t(c)]);
    if (!sortKeys.empty())
        std::stable_sort(order.begin(), order.end(), [&sortKeys](int a, int b) {
            for (const TableSortKey& k : sortKeys)
                if (const int r = k.compare(a, b); r != 0)
                    return r < 0;
            return false;
        });
    return order;
}

// Rebuilds the columns from the listed rows, which may be a new order or a selection: 2, 0 on
// three rows leaves two, the old third one first. Each index must be an existing row.
void ReportTable::pick(const std::vector<int>& order)
{
    rows.detach();
    for (TableColumn& c : rows.d_->cols) {
        tablePickRows(c.nulls, order);
        tablePickRows(c.whole, order);
        tablePickRows(c.reals, order);
        tablePickRows(c.texts, order);
    }
    rows.d_->count = int(order.size());
}

void ReportTable::sortBy(const QStringList& keys)
{
    bool any = false;
    for (const QString& k : keys)
        any = any || column(k) >= 0;
    if (!any)
        return;
    const std::vector<int> order = orderBy(keys);
    // rows already in order stay as they are (and shared with any copy)
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] != int(i)) {
            pick(order);
            return;
        }
}

// The predicate runs over all rows before one is moved, so it sees each at its original place.
// When every row is kept, the store is neither detached nor rebuilt.
void ReportTable::keepOnly(const std::function<bool(const Row&)>& keep)
{
    std::vector<int> kept;
    kept.reserve(size_t(rows.d_->count));
    for (int r = 0; r < rows.d_->count; ++r)
        if (keep(Row(&rows, r)))
            kept.push_back(r);
    if (int(kept.size()) != rows.d_->count)
        pick(kept);
}

Money ReportTable::sum(const QString& name) const
{
    return sum(name, 0, rows.d_->count);
}

Money ReportTable::sum(const QString& name, int first, int count) const
{
    const int c = column(name);
    Money total;
    if (c < 0)
        return total;
    // The range is clipped to the rows there are: first -2 with count 5 adds rows 0 to 2. Null
    // amounts add zero.
    for (int r = std::max(first, 0); r < first + count && r < rows.d_->count; ++r)
        total += money(r, c);
    return total;
}

// Groups are runs of neighbouring equal cells, so the rows should be sorted by the field first.
// Unsorted A, A, B, A gives three groups: A from row 0 with 2, B from row 2 with 1, A from row 3
// with 1.
std::vector<ReportTable::Group> ReportTable::groups(const QString& field) const
{
    std::vector<Group> out;
    const int c = column(field);
    if (c < 0)
        return out;
    if (c >= int(rows.d_->cols.size())) {
        // nothing stored in it: every row null, one run
        if (rows.d_->count > 0)
            out.push_back({QVariant(), 0, rows.d_->count});
        return out;
    }
    const TableSortKey key(rows.d_->cols[size_t(c)]);
    for (int r = 0; r < rows.d_->count; ++r) {
        // Equality is that of the sort key, so groups split exactly where sortBy sees a
        // difference, and the group shows its first row's cell. The count starts at 0 because the
        // line below counts the opening row too.
        if (out.empty() || key.compare(out.back().first, r) != 0)
            out.push_back({cell(r, c), r, 0});
        ++out.back().count;
    }
    return out;
}

} // namespace reports
