#pragma once
#include "registries/customers/customer_mark_list.h"
#include "ui/lookup_list_model.h"

#include <QAbstractTableModel>
#include <QColor>

// A grid's view of a CustomerMarkList. Column tipo 0 is the mark ("Sel").
class CustomerMarkModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        int tipo;       // CustomerMarkList Tipo; 0 = the mark column
        QString title;
        int width;
    };
    CustomerMarkModel(CustomerMarkList& list, QList<Column> columns, QObject* parent = nullptr);

    const QList<Column>& columns() const { return columns_; }
    void reset();
    void setTitle(int column, const QString& title, const QColor& colour = {}, const QColor& background = {});
    QString title(int column) const { return titles_.title(column); }

    // The search column in the titles: every searchable title starred in navy, then
    // `showSearchColumn` greys the one named `campo` (a CustomerMarkList column name) and
    // returns its tipo (0 when none), `chooseSearchColumn` reddens the clicked one and returns
    // its tipo.
    void restoreSearchTitles();
    int showSearchColumn(const QString& campo);
    int chooseSearchColumn(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    CustomerMarkList& list_;
    QList<Column> columns_;
    GridTitles titles_;
};
