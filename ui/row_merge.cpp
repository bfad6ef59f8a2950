/*
 * Works out, column by column, which typed values a save may store when another workstation may
 * have changed the same record. A LoadedRow keeps the stored values beside what the fields save
 * unedited; changes() locks and reads the current row, and resolve() runs merge() over loaded,
 * typed and current values, then returns the columns to write or throws. Column values are
 * compared by same(), which bridges typed text, padded columns and database types. A refusal
 * updates the LoadedRow, so the next save must be given that same object.
 */
#include "ui/row_merge.h"

#include "data/record_in_use.h"
#include "data/shared_query.h"
#include "platform/text/cp1252.h"

#include <QDate>
#include <QDateTime>
#include <QSqlField>
#include <algorithm>
#include <cmath>

StoredRow StoredRow::of(const QSqlRecord& row)
{
    StoredRow r;
    for (int i = 0; i < row.count(); ++i)
        r.set(row.fieldName(i), row.value(i));
    return r;
}

StoredRow StoredRow::of(const QVariantMap& row)
{
    StoredRow r;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        r.set(it.key(), it.value());
    return r;
}

// A row without columns matches no key. Otherwise each key column must be present and equal by
// same(), so a key given as "5" matches a stored 5.
bool StoredRow::isRow(const QVariantMap& key) const
{
    if (values_.isEmpty())
        return false;
    for (auto it = key.cbegin(); it != key.cend(); ++it)
        if (!has(it.key()) || !RowMerge::same(value(it.key()), it.value()))
            return false;
    return true;
}

LoadedRow LoadedRow::fill(const StoredRow& stored, const QVariantMap& untouched, const QMap<QString, QString>& captions)
{
    LoadedRow r;
    r.row_ = stored;
    for (auto it = untouched.cbegin(); it != untouched.cend(); ++it)
        r.untouched_.insert(it.key().toUpper(), it.value());
    for (auto it = captions.cbegin(); it != captions.cend(); ++it)
        if (!it.value().isEmpty())
            r.captions_.insert(it.key().toUpper(), it.value());
    return r;
}

// Each column is set to an invalid value, not left out, so has() is true and merge() compares it
// with blank: if another station has meanwhile stored "A" and "B" is typed here, that is a
// conflict and not a plain write.
LoadedRow LoadedRow::unstored(const QVariantMap& untouched, const QMap<QString, QString>& captions)
{
    StoredRow none;
    for (auto it = untouched.cbegin(); it != untouched.cend(); ++it)
        none.set(it.key(), QVariant());
    LoadedRow r = fill(none, untouched, captions);
    r.unstored_ = true;
    return r;
}

// The untouched value has to go too: if it stayed, a user returning to it would count as not
// having edited, and the next merge would skip the column.
void LoadedRow::takeStored(const QString& column, const QVariant& value)
{
    row_.set(column, value);
    untouched_.remove(column.toUpper());
}

LoadedRow LoadedRow::withCaptions(const QMap<QString, QString>& captions) const
{
    LoadedRow r = fill(row_, untouched_, captions);
    // fill() starts with the flag off, so it is carried over here.
    r.unstored_ = unstored_;
    return r;
}

QString LoadedRow::captionOf(const QString& column) const { return captions_.value(column.toUpper(), column); }

RecordChangedElsewhere::RecordChangedElsewhere(const QStringList& columns, const QStringList& names)
    : DbError(messageFor(names.isEmpty() ? columns : names)), columns_(columns)
{
}

QString RecordChangedElsewhere::messageFor(const QStringList& names)
{
    return QStringLiteral("REGISTRO ALTERADO EM OUTRA ESTAÇÃO: %1 - NADA FOI GRAVADO (GRAVE DE NOVO PARA FICAR COM O QUE "
                          "FOI DIGITADO)")
        .arg(names.join(QStringLiteral(", ")));
}

RecordGoneElsewhere::RecordGoneElsewhere() : DbError(text()) {}

namespace {
int typeOf(const QVariant& v) { return v.metaType().id(); }

bool isNumberType(const QVariant& v)
{
    switch (typeOf(v)) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isDateType(const QVariant& v) { return typeOf(v) == QMetaType::QDate || typeOf(v) == QMetaType::QDateTime; }

QString textOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    QString t = typeOf(v) == QMetaType::QByteArray ? cp1252::decode(v.toByteArray()) : v.toString();
    // fixed-width columns come back padded
    while (!t.isEmpty() && t.back() == u' ')
        t.chop(1);
    return t;
}

bool blank(const QVariant& v)
{
    if (isDateType(v))
        return v.isNull(); // no date: as empty as a null read without its type
    // Even a null of a number type is not blank; number() makes 0 of it and of blank text, so the
    // two still compare equal.
    if (isNumberType(v))
        return false;
    const QString t = textOf(v).trimmed();
    return t.isEmpty() || t == QLatin1String("..");
}

// Ten-thousandths: the finest step money and rates are stored to.
std::optional<qint64> number(const QVariant& v)
{
    if (blank(v))
        return 0;
    if (isNumberType(v)) {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        // Rounding to whole steps absorbs binary noise: 0.1 + 0.2 and 0.3 both give 3000.
        return std::llround(d * 10000.0);
    }
    if (isDateType(v))
        return std::nullopt;
    QString t = textOf(v).trimmed();
    // "1.234,56" becomes 1234.56, so 12345600 steps. Without a comma the point is the decimal
    // sign: "1.234" gives 12340.
    if (t.contains(u',')) // as typed: "1.234,56"
        t.remove(u'.').replace(u',', u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return std::llround(d * 10000.0);
}

// A plain date stands for the start of its day, so it equals a date-time only at that very moment.
std::optional<QDateTime> moment(const QVariant& v)
{
    if (typeOf(v) == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (typeOf(v) == QMetaType::QDateTime)
        return v.toDateTime();
    const QString t = textOf(v).trimmed();
    for (const QString& f : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(t, f);
        if (d.isValid())
            return d.startOfDay();
    }
    const QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    if (dt.isValid())
        return dt;
    return std::nullopt;
}
}

namespace RowMerge {

bool same(const QVariant& a, const QVariant& b)
{
    if (blank(a) && blank(b))
        return true;
    // One number is enough to compare both as numbers: typed "10,00" equals a stored 10, and blank
    // equals 0. Text that cannot be read as a number equals no number. Two texts do not come this
    // way, so "10,0" and "10,00" differ.
    if (isNumberType(a) || isNumberType(b)) {
        const auto x = number(a), y = number(b);
        return x && y && *x == *y;
    }
    if (isDateType(a) || isDateType(b)) {
        // Blank stands for no date, unlike 0 among numbers, so clearing a date is a change.
        if (blank(a) || blank(b))
            return false;
        const auto x = moment(a), y = moment(b);
        return x && y && *x == *y;
    }
    // a picture's bytes are no text: compared as they are
    if (typeOf(a) == QMetaType::QByteArray && typeOf(b) == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    return textOf(a) == textOf(b);
}

Outcome merge(const LoadedRow& loaded, const QVariantMap& mine, const QVariantMap& now, const QStringList& yielding)
{
    QVariantMap nowUpper;
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        nowUpper.insert(it.key().toUpper(), it.value());
    QStringList yieldingUpper;
    for (const QString& c : yielding)
        yieldingUpper << c.toUpper();
    Outcome out;
    for (auto it = mine.cbegin(); it != mine.cend(); ++it) {
        const QString column = it.key().toUpper();
        if (!loaded.has(column) || !nowUpper.contains(column)) {
            out.write.insert(it.key(), it.value()); // nothing to compare with: as typed
            continue;
        }
        const QVariant was = loaded.value(column);
        const QVariant stored = nowUpper.value(column);
        // A field that shows 1.2345 as "1,23" saves "1,23" unedited; matching the untouched value
        // keeps it from overwriting the finer stored one.
        if (same(it.value(), was) || (loaded.hasUntouched(column) && same(it.value(), loaded.untouched(column))))
            continue; // not changed here: whatever is stored stays
        // Loaded 10, typed 11: if 10 is still stored, 11 is written; if 11 is stored, no write is
        // needed; if 12 is stored, it is a conflict unless the column yields.
        if (same(stored, was)) {
            out.write.insert(it.key(), it.value());
            continue;
        }
        if (same(stored, it.value()) || yieldingUpper.contains(column))
            continue;
        out.conflicts << column;
    }
    return out;
}

// The lock lasts until db's transaction ends, so the write must follow in that same transaction
// for the comparison to still hold.
std::optional<QVariantMap> lockRow(QSqlDatabase& db, const QString& table, const QVariantMap& key,
                                   const QStringList& columns)
{
    QStringList where;
    QVariantMap params;
    int i = 0;
    for (auto it = key.cbegin(); it != key.cend(); ++it, ++i) {
        const QString p = QStringLiteral("KqChave%1").arg(i);
        where << it.key() + QStringLiteral(" = :") + p;
        params.insert(p, it.value());
    }
    // With no columns asked for, the key's own are read, so a missing row is still noticed.
    const QStringList read = columns.isEmpty() ? key.keys() : columns;
    QSqlQuery q = Sql::exec(db,
                            QStringLiteral("select %1 from %2 where %3 with lock")
                                .arg(read.join(QStringLiteral(", ")), table, where.join(QStringLiteral(" and "))),
                            params);
    if (!Sql::next(q))
        return std::nullopt;
    QVariantMap out;
    const QSqlRecord r = q.record();
    for (int c = 0; c < r.count(); ++c)
        out.insert(r.fieldName(c).toUpper(), r.value(c));
    return out;
}

QVariantMap resolve(LoadedRow& loaded, const QVariantMap& mine, const QVariantMap& now, const QStringList& yielding)
{
    Outcome o = merge(loaded, mine, now, yielding);
    if (!o.conflicts.isEmpty()) {
        // Only conflicting columns take the new value. Loaded 10, typed 11, stored 12 is refused;
        // loaded is then 12, and saving 11 again goes through unless the stored value has moved
        // once more, say to 13.
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (o.conflicts.contains(it.key().toUpper()))
                loaded.takeStored(it.key(), it.value());
        QStringList names;
        for (const QString& c : std::as_const(o.conflicts))
            names << loaded.captionOf(c);
        names.removeDuplicates(); // two columns behind one field
        throw RecordChangedElsewhere(o.conflicts, names);
    }
    return o.write;
}

// Lays this station's changes over the stored string, padded with blanks to the longest of the
// three: loaded "SNN", typed "SSN", stored "SNS" give "SSS". A position both changed differently
// keeps the stored switch and is reported only through conflicts, which is appended to, not
// cleared; with a null pointer it goes unreported.
QString mergePositions(const QString& loaded, const QString& mine, const QString& now, QList<int>* conflicts)
{
    const qsizetype n = std::max({loaded.size(), mine.size(), now.size()});
    const auto at = [](const QString& s, qsizetype i) { return i < s.size() ? s.at(i) : QChar(); };
    QString out = now.leftJustified(n, u' ');
    for (qsizetype i = 0; i < n; ++i) {
        const QChar was = at(loaded, i), here = at(mine, i), there = at(now, i);
        if (here == was || here == there)
            continue; // not changed here, or changed alike
        if (there != was) {
            if (conflicts)
                *conflicts << int(i) + 1;
            continue;
        }
        out[i] = here;
    }
    return out;
}

// A missing row throws before loaded is touched, while a conflict throws after loaded has been
// updated. An empty result means there is nothing to store.
QVariantMap changes(QSqlDatabase& db, const QString& table, const QVariantMap& key, const QVariantMap& mine,
                    LoadedRow& loaded, const QStringList& yielding)
{
    const std::optional<QVariantMap> now = lockRow(db, table, key, mine.keys());
    if (!now)
        throw RecordGoneElsewhere();
    return resolve(loaded, mine, *now, yielding);
}

} // namespace RowMerge
