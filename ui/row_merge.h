#pragma once
#include "data/db_error.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// A record as the database gave it: column -> value. Columns are upper case (as the engine
// names unquoted columns); a store may add columns of its own for what the record carries beside
// its row (a product's colour list), named so that no real column has the name. No save is
// merged against it: that takes the LoadedRow its fields were filled from.
class StoredRow {
public:
    StoredRow() = default;
    static StoredRow of(const QSqlRecord& row);
    static StoredRow of(const QVariantMap& row);

    bool isEmpty() const { return values_.isEmpty(); }
    void clear() { values_.clear(); }
    bool has(const QString& column) const { return values_.contains(column.toUpper()); }
    QVariant value(const QString& column) const { return values_.value(column.toUpper()); }
    void set(const QString& column, const QVariant& value) { values_.insert(column.toUpper(), value); }
    const QVariantMap& values() const { return values_; }
    // Whether this is the row of those key values (column -> value).
    bool isRow(const QVariantMap& key) const;

private:
    QVariantMap values_;
};

// The row a save is merged against: the record as it was loaded into the fields, together with
// what those fields save while nobody edits them (column -> value, as a save gives them) and the
// caption beside each. A field shows a stored value in its own form (fewer places, a mask, its
// case), so a field counts as changed here only where what it saves differs from that as well as
// from the row; a row without what its fields save cannot be made, so no merge reads one.
class LoadedRow {
public:
    LoadedRow() = default; // nothing loaded: a save writes what is typed
    // One row per window: a merge's refusal updates the row it was given, so a copy would
    // carry it away and every later save be refused again. Moved, never copied.
    LoadedRow(const LoadedRow&) = delete;
    LoadedRow& operator=(const LoadedRow&) = delete;
    LoadedRow(LoadedRow&&) = default;
    LoadedRow& operator=(LoadedRow&&) = default;
    // The one step that makes it: the stored row the fields were just filled from, what they
    // save now, and their captions (a grid cell's: its column's title).
    static LoadedRow fill(const StoredRow& stored, const QVariantMap& untouched,
                          const QMap<QString, QString>& captions = {});
    // The fields filled where no row was stored: each of their columns stood empty. A row
    // another station stores meanwhile is merged against it, as one both changed.
    static LoadedRow unstored(const QVariantMap& untouched, const QMap<QString, QString>& captions = {});
    bool isUnstored() const { return unstored_; }

    bool isEmpty() const { return row_.isEmpty(); }
    void clear()
    {
        row_.clear();
        untouched_.clear();
        captions_.clear();
        unstored_ = false;
    }
    bool has(const QString& column) const { return row_.has(column); }
    QVariant value(const QString& column) const { return row_.value(column); }
    const QVariantMap& values() const { return row_.values(); }
    const StoredRow& stored() const { return row_; }
    bool isRow(const QVariantMap& key) const { return row_.isRow(key); }
    bool hasUntouched(const QString& column) const { return untouched_.contains(column.toUpper()); }
    QVariant untouched(const QString& column) const { return untouched_.value(column.toUpper()); }
    // The caption beside a column's field, as the clerk reads it; the column where none was given.
    QString captionOf(const QString& column) const;
    const QMap<QString, QString>& captions() const { return captions_; }
    // The same row with the captions a window gives its fields (a store's row, shown).
    LoadedRow withCaptions(const QMap<QString, QString>& captions) const;
    // Told of another's value (a refused save): the field now stands against it, as the next
    // save, made knowingly, stores what is typed.
    void takeStored(const QString& column, const QVariant& value);

private:
    StoredRow row_;
    QVariantMap untouched_;
    QMap<QString, QString> captions_;
    bool unstored_ = false;
};

// Another workstation changed a field this one changed too: nothing was stored. The message
// names the fields as the window shows them (`names`; the columns where not given).
class RecordChangedElsewhere : public DbError {
public:
    explicit RecordChangedElsewhere(const QStringList& columns, const QStringList& names = {});
    const QStringList& columns() const { return columns_; }
    static QString messageFor(const QStringList& names);

private:
    QStringList columns_;
};

// The record is no longer stored under its key: another workstation deleted it (or changed
// the key of a detail row).
class RecordGoneElsewhere : public DbError {
public:
    RecordGoneElsewhere();
    static QString text()
    {
        return QStringLiteral("O REGISTRO NÃO EXISTE MAIS (EXCLUÍDO OU ALTERADO EM OUTRA ESTAÇÃO) - NADA FOI GRAVADO");
    }
};

// A record two workstations can change is saved against the row as it was loaded: in the saving
// transaction the stored row is read with a lock and compared, field by field, with the loaded
// one. A field only this station changed is written (changed: it saves other than what it saved
// untouched, and other than the row); a field only the other changed keeps the
// other's value; where both changed a field to different values nothing is stored and the save
// says so. After that refusal the loaded row takes the other's values of those fields, so the
// next save, made knowingly, stores what is typed.
namespace RowMerge {

// Whether two values stand for the same stored value: null, empty and ".." alike; numbers to
// four decimals (null as 0); dates by day; texts without trailing blanks; blobs as text.
bool same(const QVariant& a, const QVariant& b);

struct Outcome {
    QVariantMap write;     // the columns of `mine` to write (its own spelling of the names)
    QStringList conflicts; // columns both changed, upper case
};
// `yielding`: columns this station writes without the user typing them; where the other
// changed one, the other's value stays and it is no conflict.
Outcome merge(const LoadedRow& loaded, const QVariantMap& mine, const QVariantMap& now,
              const QStringList& yielding = {});

// The columns of the row `key` selects (column -> value), read with a lock in db's transaction;
// nothing when the row is gone.
std::optional<QVariantMap> lockRow(QSqlDatabase& db, const QString& table, const QVariantMap& key,
                                   const QStringList& columns);

// merge() with the refusal: throws RecordChangedElsewhere naming the loaded row's captions (after
// the loaded row took the stored values of the conflicting columns); else the columns to write.
QVariantMap resolve(LoadedRow& loaded, const QVariantMap& mine, const QVariantMap& now,
                    const QStringList& yielding = {});

// The same rule for a string of switches, position by position (1-based positions in
// *conflicts where both changed one); the string to store.
QString mergePositions(const QString& loaded, const QString& mine, const QString& now, QList<int>* conflicts);

// lockRow() of `mine`'s columns and resolve(); RecordGoneElsewhere when the row is gone.
QVariantMap changes(QSqlDatabase& db, const QString& table, const QVariantMap& key, const QVariantMap& mine,
                    LoadedRow& loaded, const QStringList& yielding = {});

} // namespace RowMerge
