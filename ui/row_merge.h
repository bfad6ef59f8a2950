#pragma once
#include "data/db_error.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// A record as a window loaded it into its fields: column -> value, as the database gave them.
// Columns are upper case (as the engine names unquoted columns); a store may add columns of
// its own for what the record carries beside its row (a product's colour list), named so that
// no real column has the name.
class LoadedRow {
public:
    LoadedRow() = default;
    static LoadedRow of(const QSqlRecord& row);
    static LoadedRow of(const QVariantMap& row);

    bool isEmpty() const { return values_.isEmpty(); }
    void clear()
    {
        values_.clear();
        untouched_.clear();
        captions_.clear();
    }
    bool has(const QString& column) const { return values_.contains(column.toUpper()); }
    QVariant value(const QString& column) const { return values_.value(column.toUpper()); }
    void set(const QString& column, const QVariant& value) { values_.insert(column.toUpper(), value); }
    const QVariantMap& values() const { return values_; }
    // Whether this is the row of those key values (column -> value).
    bool isRow(const QVariantMap& key) const;

    // What the window's fields save while nobody edits them (column -> value, as a save gives
    // them): a field shows a stored value in its own form (fewer places, a mask, its case), so a
    // field is changed here only where what it saves differs from this as well as from the row.
    void holdUntouched(const QVariantMap& values);
    bool hasUntouched(const QString& column) const { return untouched_.contains(column.toUpper()); }
    QVariant untouched(const QString& column) const { return untouched_.value(column.toUpper()); }
    // The caption beside a column's field, as the clerk reads it; the column where none was given.
    void setCaption(const QString& column, const QString& caption);
    QString captionOf(const QString& column) const;

private:
    QVariantMap values_;
    QVariantMap untouched_;
    QMap<QString, QString> captions_;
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
