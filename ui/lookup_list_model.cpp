/*
 * Supplies the look-up grids with rows and titles, either from a shared query or from a list
 * narrowed in memory. SharedQueryModel stores no cells: it keeps a row count and a map from shown
 * columns to result columns, and each cell displayed seeks the query's cursor and then puts it
 * back. That count and map are taken in refresh(), so it must follow every reopening of the query.
 * Counters shared by both models record the cells asked for and the rows read.
 */
#include "ui/lookup_list_model.h"

#include "data/shared_query.h"

#include <QLocale>

#include <vector>
#include <QSqlField>
#include <QSqlRecord>

namespace ListModelWork {
namespace {
qint64 calls = 0;
qint64 read = 0;
}
void countData() { ++calls; }
qint64 dataCalls() { return calls; }
void countRowsRead(int rows) { read += rows; }
qint64 rowsRead() { return read; }
} // namespace ListModelWork

QVariant NarrowedListModel::data(const QModelIndex& index, int role) const
{
    ListModelWork::countData();
    return cell(index, role);
}

// Persistent indexes are carried over by list row, not by position. If positions 0, 1, 2 show rows
// 4, 7, 9 and the search leaves 7 and 9, an index at position 2 is remembered as row 9 and moves
// to position 1; one on row 4 becomes invalid and leaves the selection.
void NarrowedListModel::refilter(const std::function<void()>& change, const std::function<int(int)>& rowOf,
                                 const std::function<int(int)>& positionOf)
{
    emit layoutAboutToBeChanged();
    // Read after the signal above, because views and selection models may create persistent
    // indexes in answer to it.
    const QModelIndexList before = persistentIndexList();
    const int shown = rowCount();
    std::vector<int> rows;
    rows.reserve(size_t(before.size()));
    // rowOf must be asked before change() runs, while positions still mean the old narrowing.
    for (const QModelIndex& i : before)
        rows.push_back(i.row() >= 0 && i.row() < shown ? rowOf(i.row()) : -1);
    change();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype k = 0; k < before.size(); ++k) {
        const int at = rows[size_t(k)] < 0 ? -1 : positionOf(rows[size_t(k)]);
        after << (at < 0 ? QModelIndex() : index(at, before.at(k).column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

SharedQueryModel::SharedQueryModel(SharedQuery& query, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), query_(query), given_(std::move(columns))
{
    // Runs with no hidden fields and with reading in steps off; those two setters take effect at
    // the next refresh().
    refresh();
}

void SharedQueryModel::setColumns(QList<Column> columns)
{
    given_ = std::move(columns);
    refresh();
}

int SharedQueryModel::columnOf(const QString& field) const
{
    for (int i = 0; i < shown_.size(); ++i)
        if (shown_.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void SharedQueryModel::setTitle(int column, const QString& title)
{
    if (column < 0 || column >= shown_.size())
        return;
    shown_[column].title = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void SharedQueryModel::setTitleColour(int column, const QColor& colour)
{
    if (column < 0 || column >= titleColours_.size())
        return;
    titleColours_[column] = colour;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QString SharedQueryModel::title(int column) const
{
    return column >= 0 && column < shown_.size() ? shown_.at(column).title : QString();
}

void SharedQueryModel::refresh()
{
    beginResetModel();
    const QSqlRecord rec = query_.isOpen() ? query_.raw().record() : QSqlRecord();
    // Titles chosen by the window survive a reload of the same columns.
    const QList<Column> before = shown_;
    // Kept with the titles: a column gets both back only if the same field is still at the same
    // position.
    const QList<QColor> colours = titleColours_;
    shown_.clear();
    fieldIndex_.clear();
    if (!given_.isEmpty()) {
        shown_ = given_;
    } else {
        for (int i = 0; i < rec.count(); ++i) {
            const QString f = rec.fieldName(i);
            bool hide = false;
            for (const QString& h : hidden_)
                hide = hide || h.compare(f, Qt::CaseInsensitive) == 0;
            if (!hide)
                shown_.append({f, f, 0});
        }
    }
    titleColours_ = QList<QColor>(shown_.size());
    for (int i = 0; i < shown_.size(); ++i) {
        // -1 for a field the result does not have; data() then shows the column blank.
        fieldIndex_.append(rec.indexOf(shown_.at(i).field));
        if (i < before.size() && before.at(i).field.compare(shown_.at(i).field, Qt::CaseInsensitive) == 0) {
            shown_[i].title = before.at(i).title;
            titleColours_[i] = colours.value(i);
        }
    }
    more_ = false;
    if (!query_.isOpen())
        rows_ = 0;
    else if (steps_)
        rows_ = readUpTo(std::max(kStep, query_.rowIndex() + 1));
    else
        rows_ = query_.rowCount();
    ListModelWork::countRowsRead(rows_);
    endResetModel();
}

// Seeking the last wanted row tells whether the result is that long. With 100 rows, seek(127)
// fails and last() stands at 99, giving 100 and nothing more to read. With exactly 128 it succeeds
// and more_ stays true; the next fetch asks for 256, gets 128 again and turns it off.
int SharedQueryModel::readUpTo(int rows)
{
    QSqlQuery& q = query_.raw();
    int got = 0;
    if (q.seek(rows - 1)) {
        got = rows;
        more_ = true;
    } else {
        got = q.last() ? q.at() + 1 : 0;
        more_ = false;
    }
    // back on the query's own current row
    if (query_.rowIndex() >= 0)
        q.seek(query_.rowIndex());
    return got;
}

bool SharedQueryModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && more_ && query_.isOpen();
}

void SharedQueryModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const int got = readUpTo(rows_ + kStep);
    // Nothing new was found; announcing an insertion here would give a range that ends before it
    // starts.
    if (got <= rows_)
        return;
    ListModelWork::countRowsRead(got - rows_);
    beginInsertRows({}, rows_, got - 1);
    rows_ = got;
    endInsertRows();
}

int SharedQueryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int SharedQueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(shown_.size());
}

QVariant SharedQueryModel::data(const QModelIndex& index, int role) const
{
    ListModelWork::countData();
    // Other roles leave before the seek, so asking for fonts or alignment does not move the
    // cursor.
    if (role != Qt::DisplayRole || !index.isValid() || !query_.isOpen())
        return {};
    const int field = fieldIndex_.value(index.column(), -1);
    if (field < 0)
        return {};
    QSqlQuery& q = query_.raw();
    if (!q.seek(index.row())) {
        // a row the query no longer has (read again meanwhile): it stays on its own row
        if (query_.rowIndex() >= 0)
            q.seek(query_.rowIndex());
        return {};
    }
    const QVariant v = q.value(field);
    // Back on the query's own current row, which the windows read.
    if (query_.rowIndex() >= 0)
        q.seek(query_.rowIndex());
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return {}; // notes and pictures are not listed
    case QMetaType::Double:
    case QMetaType::Float:
        // 1234.5 is shown as "1.234,50". Integers take the default branch and get neither
        // separators nor decimals.
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
    default:
        return v.toString();
    }
}

QVariant SharedQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers go to Qt's default, which numbers the rows from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= shown_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return shown_.at(section).title;
    if (role == Qt::ForegroundRole && titleColours_.value(section).isValid())
        return titleColours_.at(section);
    return {};
}

// The three lists grow together, so one bounds check on titles_ covers the colours too.
void GridTitles::append(const QString& title)
{
    titles_ << title;
    colours_ << QColor();
    backgrounds_ << QColor();
}

// Colours left out arrive invalid and replace the old ones, so setting a column with its title
// alone removes its mark.
bool GridTitles::set(int column, const QString& title, const QColor& colour, const QColor& background)
{
    if (column < 0 || column >= titles_.size())
        return false;
    titles_[column] = title;
    colours_[column] = colour;
    backgrounds_[column] = background;
    return true;
}

QVariant GridTitles::header(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= titles_.size())
        return {};
    if (role == Qt::DisplayRole)
        return titles_.at(section);
    if (role == Qt::ForegroundRole && colours_.at(section).isValid())
        return colours_.at(section);
    if (role == Qt::BackgroundRole && backgrounds_.at(section).isValid())
        return backgrounds_.at(section);
    return {};
}
