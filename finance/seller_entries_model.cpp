/*
 * Serves the entry grid from a copy of the shared query's rows, so painting and lookups never move
 * the query's cursor. Cell texts, dates and ids all go through field(), whose range check makes
 * the blank row and any bad row number read as empty. An edit leaves through setData(), which
 * compares texts, hands the change to SellerEntries and then replaces the one record in place.
 * Model rows follow the query's order as of the last refresh(), so row numbers held by callers go
 * stale when it runs again.
 */
#include "finance/seller_entries_model.h"

#include "data/db_error.h"
#include "data/shared_query.h"
#include "finance/seller_entries.h"
#include "platform/core/money.h"
#include "ui/colours.h"
#include "ui/messages.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>
#include <QSqlQuery>

namespace {

constexpr int kTitledColumns = 6; // the first six carry the navy titles and cells

}

// Both arguments are kept as references, so they must outlive the model.
SellerEntriesModel::SellerEntriesModel(SharedQuery& query, SellerEntries& entries, QObject* parent)
    : QAbstractTableModel(parent), q_(query), entries_(entries)
{
}

int SellerEntriesModel::refresh()
{
    // The reset brackets the whole reload because the number of rows may change and the blank row
    // is dropped; views must discard their indexes.
    beginResetModel();
    rows_.clear();
    blank_ = false;
    int at = -1;
    if (q_.isOpen()) {
        // The walk below moves the cursor that other users of the query share, so its position is
        // noted first and restored after. As the copy starts at first(), this position is also the
        // model row to return.
        at = q_.rowIndex();
        if (q_.first()) {
            do
                rows_.push_back(q_.record());
            while (q_.next());
        }
        if (at >= 0)
            q_.seek(at);
    }
    endResetModel();
    return at;
}

int SellerEntriesModel::appendBlank()
{
    // At most one blank row exists: with 3 entries it is row 3 and rowCount() becomes 4, and a
    // second call returns 3 again without inserting.
    if (!blank_) {
        const int row = int(rows_.size());
        beginInsertRows({}, row, row);
        blank_ = true;
        // blank_ is switched between begin and end because rowCount() depends on it and must
        // already count the new row here.
        endInsertRows();
    }
    return int(rows_.size());
}

bool SellerEntriesModel::isBlank(int row) const { return blank_ && row == int(rows_.size()); }

QVariant SellerEntriesModel::field(int row, const QString& name) const
{
    // The blank row's number equals rows_.size(), so it fails this test and yields an invalid
    // value rather than reading past the vector.
    if (row < 0 || row >= int(rows_.size()))
        return {};
    return rows_[size_t(row)].value(name);
}

bool SellerEntriesModel::hasEntryDate(int row) const { return !field(row, QStringLiteral("DATLAN")).isNull(); }

int SellerEntriesModel::id(int row) const { return field(row, QStringLiteral("ID")).toInt(); }

int SellerEntriesModel::rowOfId(int entry) const
{
    // Only stored rows are searched, so the blank row, whose id() is 0, is never matched.
    for (int r = 0; r < int(rows_.size()); ++r)
        if (id(r) == entry)
            return r;
    return -1;
}

void SellerEntriesModel::setSortedColumn(int column)
{
    sorted_ = column;
    // Every caption is refreshed, not just the new one: the previously sorted column loses its
    // red, and the background of all of them depends on whether any column is sorted.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int SellerEntriesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size()) + (blank_ ? 1 : 0);
}

int SellerEntriesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(SellerEntries::gridColumns().size());
}

QString SellerEntriesModel::cellText(int row, int column) const
{
    // A column beyond the list gives an empty name here instead of failing.
    const QString name = SellerEntries::gridColumns().value(column);
    const QVariant v = field(row, name);
    if (v.isNull())
        return {};
    if (name.startsWith(u"VALOR"))
        return Money::fromVariant(v).toString(2, true); // "##,###,##0.00"
    if (name.startsWith(u"DAT"))
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

QVariant SellerEntriesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Display and edit share one text, so an editor opened and closed untouched hands back
        // exactly what setData() compares against.
        return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (SellerEntries::gridColumns().value(index.column()).startsWith(u"VALOR"))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ForegroundRole:
        if (index.column() < kTitledColumns)
            return QBrush(Qt::darkBlue);
        return {};
    default:
        return {};
    }
}

QString SellerEntriesModel::title(int column, bool sortedByIt)
{
    static const QStringList titles{QStringLiteral("DATLAN *"),  QStringLiteral("VALORCREDITO"), QStringLiteral("VALORDEBITO"),
                                    QStringLiteral("DESCIRCAO"), QStringLiteral("DATAVEN *"),    QStringLiteral("CODVEN *"),
                                    QStringLiteral("SIT")};
    QString t = titles.value(column);
    // The marker is two characters, so "DATLAN *" becomes "DATLAN" while it is the sorted column;
    // captions without it stay whole.
    if (sortedByIt && t.endsWith(QLatin1String(" *")))
        t.chop(2);
    return t;
}

QVariant SellerEntriesModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, o, role);
    switch (role) {
    case Qt::DisplayRole:
        return title(section, section == sorted_);
    case Qt::ForegroundRole:
        // Tested before the navy rule, so a sorted column among the first six turns red.
        if (section == sorted_)
            return QBrush(Qt::red);
        if (section < kTitledColumns)
            return QBrush(Qt::darkBlue);
        return {};
    case Qt::BackgroundRole:
        if (sorted_ >= 0)
            return QApplication::palette().button();
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags SellerEntriesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The blank row has no ID to write to, so it can be selected but not edited.
    return isBlank(index.row()) ? f : f | Qt::ItemIsEditable;
}

bool SellerEntriesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || isBlank(index.row()))
        return false;
    const int row = index.row();
    const QString text = value.toString();
    // Compared as formatted text, so confirming a cell without a change causes no write and no
    // reread.
    if (text == cellText(row, index.column()))
        return true; // nothing changed: nothing written
    const SellerEntries::EditResult r = entries_.edit(id(row), SellerEntries::gridColumns().value(index.column()), text);
    if (!r.ok) {
        ShowMessageForm(r.message);
        return false;
    }
    try {
        // The record is read again rather than patched with the typed text, so the grid shows what
        // the database now holds. The edit is already accepted at this point: if the read throws,
        // the error is shown, the old record stays and the result is still true.
        if (const std::optional<QSqlRecord> one = SellerEntries::row(q_.connection(), id(row)))
            rows_[size_t(row)] = *one;
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // The whole row is announced because the whole record was replaced.
    emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
    return true;
}
