#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

#include <functional>

class SharedQuery;

// The cells the list models gave their grids (every data() call, of any role) and the rows they
// read from a query's result since the program started: a test reads them around one key, so the
// work a key does stays in view.
namespace ListModelWork {
void countData();
qint64 dataCalls();
void countRowsRead(int rows);
qint64 rowsRead();
}

// The column titles of a grid over a list, each in its own colours (an invalid colour leaves
// the grid's own): the look-ups mark their search column this way.
class GridTitles {
public:
    void append(const QString& title);
    int count() const { return int(titles_.size()); }
    QString title(int column) const { return titles_.value(column); }
    // False for a column the grid does not have.
    bool set(int column, const QString& title, const QColor& colour = {}, const QColor& background = {});
    // The model's headerData for these titles.
    QVariant header(int section, Qt::Orientation orientation, int role) const;

private:
    QStringList titles_;
    QList<QColor> colours_, backgrounds_;
};

// A grid's model over a list narrowed in memory. A search that drops rows or takes rows back
// is shown as a change of layout, not a reset: the rows that stay keep the selection and the
// current row, and the grid does no work for rows it does not show.
class NarrowedListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Runs `change` (the list's search) as such a change. `rowOf` gives the list's row shown
    // at a position, before the change; `positionOf` the position of a row after it (-1 when
    // the row is no longer shown).
    void refilter(const std::function<void()>& change, const std::function<int(int)>& rowOf,
                  const std::function<int(int)>& positionOf);

    // Counted, then the list's own cell.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const final;

protected:
    virtual QVariant cell(const QModelIndex& index, int role) const = 0;
};

// A grid's view of a shared query: the rows the query holds now, read through its scrollable
// result without moving its current row. The windows call refresh() after they reopen the
// query (the query itself sends no signals).
class SharedQueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;  // column of the query's result
        QString title;  // header text
        int width = 0;  // design width in pixels, 0 = the grid's default
    };

    SharedQueryModel(SharedQuery& query, QList<Column> columns, QObject* parent = nullptr);

    // Columns shown: the given ones, or every column of the result but `hidden` when empty.
    void setColumns(QList<Column> columns);
    void setHiddenFields(const QStringList& hidden) { hidden_ = hidden; }
    const QList<Column>& columns() const { return shown_; }
    int columnOf(const QString& field) const; // -1 when not shown

    void setTitle(int column, const QString& title);
    void setTitleColour(int column, const QColor& colour); // invalid colour = default
    QString title(int column) const;

    // Re-reads the query's shape and rows.
    void refresh();
    // Reads the query's result a screen or so at a time, more as the grid scrolls to its end,
    // rather than to its end at each refresh: a look-up's key reads what it shows.
    void setReadInSteps(bool steps) { steps_ = steps; }
    static constexpr int kStep = 128;

    SharedQuery& query() const { return query_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    // The rows of the result up to `rows` (fewer where it ends there), read now.
    int readUpTo(int rows);

    SharedQuery& query_;
    QList<Column> given_;
    QList<Column> shown_;
    QStringList hidden_;
    QList<int> fieldIndex_; // result column index of each shown column
    QList<QColor> titleColours_;
    int rows_ = 0;
    bool steps_ = false;
    bool more_ = false; // read in steps, the result may hold rows beyond rows_
};
