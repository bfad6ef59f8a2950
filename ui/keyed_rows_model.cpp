/*
 * Keeps its own copies of a table's records, shows them as text and writes single cells back to
 * the database. An edit from the grid is compared with the text shown, checked against the stored
 * value, written and committed in one transaction, then the row is read again by its key. Loading
 * replaces the records together with the connection that later writes and rereads use, so rows and
 * connection must belong together.
 */
#include "ui/keyed_rows_model.h"

#include "data/db_error.h"
#include "data/shared_query.h"
#include "platform/core/money.h"
#include "ui/lookup_list_model.h"
#include "ui/messages.h"
#include "ui/row_merge.h"

#include <QDate>
#include <QSqlField>

KeyedRowsModel::KeyedRowsModel(KeyedCellEdit edit, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), edit_(std::move(edit)), columns_(std::move(columns))
{
    // refusals name the column as the grid titles it
    for (const Column& c : std::as_const(columns_))
        edit_.setCaption(c.field, c.title);
}

void KeyedRowsModel::load(SharedQuery& q)
{
    QList<QSqlRecord> rows;
    if (q.isOpen()) {
        // Reading the rows moves the query, which others may share, so its place is kept and
        // restored below; a negative place has no row to return to.
        const int at = q.rowIndex();
        if (q.first()) {
            do
                rows.append(q.record());
            while (q.next());
        }
        if (at >= 0)
            q.seek(at);
    }
    // A query that is closed or has no rows still gets here and empties the grid.
    setRows(std::move(rows), q.connection());
}

void KeyedRowsModel::setRows(QList<QSqlRecord> rows, QSqlDatabase db)
{
    beginResetModel();
    rows_ = std::move(rows);
    db_ = std::move(db);
    endResetModel();
}

void KeyedRowsModel::setDecimals(const QString& field, int decimals)
{
    const int c = columnOf(field);
    if (c < 0)
        return;
    columns_[c].decimals = decimals;
    // With no rows the last index would be row -1, so there is no range to announce.
    if (!rows_.isEmpty())
        emit dataChanged(index(0, c), index(int(rows_.size()) - 1, c));
}

QVariant KeyedRowsModel::field(int row, const QString& name) const
{
    if (row < 0 || row >= rows_.size())
        return {};
    return rows_.at(row).value(name);
}

QVariantMap KeyedRowsModel::key(int row) const
{
    QVariantMap k;
    // Values come from the record as last read, so during an edit this is still the key from
    // before it.
    for (const QString& c : edit_.table().primaryKey)
        k.insert(c, field(row, c));
    return k;
}

int KeyedRowsModel::columnOf(const QString& name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_.at(i).field.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString KeyedRowsModel::cellText(int row, int column) const
{
    if (column < 0 || column >= columns_.size())
        return {};
    const Column& c = columns_.at(column);
    const QVariant v = field(row, c.field);
    if (v.isNull())
        return {};
    // Zero places counts as set; only a negative number leaves the value to the date and plain
    // forms below.
    if (c.decimals >= 0)
        return Money::fromVariant(v).toString(c.decimals, true);
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

int KeyedRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int KeyedRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant KeyedRowsModel::data(const QModelIndex& index, int role) const
{
    ListModelWork::countData();
    if (!index.isValid())
        return {};
    // The editor starts from the very text shown, so closing it untouched hands that text back and
    // writeCell finds nothing to write.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && columns_.at(index.column()).alignment)
        return int(columns_.at(index.column()).alignment);
    return {};
}

QVariant KeyedRowsModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_.at(section).title;
    return QAbstractTableModel::headerData(section, o, role);
}

Qt::ItemFlags KeyedRowsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Both must agree: the column as the window set it up and the table's own rule for the field.
    if (index.isValid() && columns_.at(index.column()).editable && edit_.isEditable(columns_.at(index.column()).field))
        f |= Qt::ItemIsEditable;
    return f;
}

void KeyedRowsModel::reread(int row, const QVariantMap& key)
{
    try {
        QStringList where;
        QVariantMap params;
        // Each key field names both its column and its parameter: a key of A = 7 and B = 2 gives
        // "A = :A and B = :B".
        for (auto it = key.cbegin(); it != key.cend(); ++it) {
            where << QStringLiteral("%1 = :%1").arg(it.key());
            params.insert(it.key(), it.value());
        }
        QSqlQuery one = Sql::exec(db_, QStringLiteral("select * from %1 where %2")
                                           .arg(edit_.table().name, where.join(QStringLiteral(" and "))),
                                  params);
        // If no row has this key any more, or the reading fails, the record shown before stays.
        if (one.next())
            rows_[row] = one.record();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

bool KeyedRowsModel::writeCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size())
        return false;
    // Compared as shown text, so a value with more decimals than the column shows is not cut down
    // by an edit that changes nothing.
    if (text == cellText(row, column))
        return true; // nothing changed: nothing written
    const QString name = columns_.at(column).field;
    KeyedCellEdit::Result r;
    bool refusedByOther = false;
    try {
        // the cell as the grid shows it, against the one stored now: another workstation's
        // change of it is told, never written over
        TxGuard tx(db_);
        // Text that does not parse skips the comparison with the stored value, but still goes to
        // write, whose result decides what follows.
        const KeyedCellEdit::Parsed typed = edit_.parse(name, text);
        if (typed.ok()) {
            // what the cell saves untouched is its shown text read back; told by the grid's title
            const KeyedCellEdit::Parsed untouched = edit_.parse(name, cellText(row, column));
            // Three things per field: the raw value last read, what its shown text parses to (or
            // the raw value if it doesn't parse), and the title for messages. The second keeps
            // rounding in the display from passing for a change by the clerk.
            LoadedRow shown = LoadedRow::fill(StoredRow::of(QVariantMap{{name, field(row, name)}}),
                                              {{name, untouched.ok() ? untouched.value : field(row, name)}},
                                              {{name, columns_.at(column).title}});
            // Called for its check alone: RecordChangedElsewhere leaves the block before anything
            // is written.
            RowMerge::changes(tx.db(), edit_.table().name, key(row), {{name, typed.value}}, shown);
        }
        r = edit_.write(tx.db(), key(row), name, text);
        // Commits only a successful write, and before the reread below, so the grid shows
        // committed data.
        if (r.ok)
            tx.commit();
    } catch (const RecordChangedElsewhere& e) {
        r.ok = false;
        r.message = e.logged();
        // Kept apart from other refusals, because only this one means the row on screen is out of
        // date.
        refusedByOther = true;
    } catch (const DbError& e) {
        r.ok = false;
        r.message = e.logged();
    }
    if (!r.ok) {
        // refused: the grid shows the row as stored now, which the next edit stands against
        if (refusedByOther)
            reread(row, key(row));
        // Shown after the try block has ended the transaction guard's life, so the guard is not
        // held while the message is open.
        ShowMessageForm(r.message);
        return false;
    }
    reread(row, r.key); // by the key the cell may have changed
    // Sent after the reread, so a listener asking for the row's fields gets the record as read
    // back.
    emit written(row, name);
    return true;
}

bool KeyedRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    return writeCell(index.row(), index.column(), value.toString());
}
