#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

class SharedQuery;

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

    SharedQuery& query() const { return query_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    SharedQuery& query_;
    QList<Column> given_;
    QList<Column> shown_;
    QStringList hidden_;
    QList<int> fieldIndex_; // result column index of each shown column
    QList<QColor> titleColours_;
    int rows_ = 0;
};
