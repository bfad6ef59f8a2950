/*
 * Builds the row-selecting table of the product windows and keeps a shared query on the row the
 * user chose.
 */
#include "registries/products/query_grid.h"

#include "data/shared_query.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace QueryGrid {

QTableView* rows(QWidget* parent, const QString& name)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    return grid;
}

void follow(QTableView* grid, SharedQuery& query)
{
    SharedQuery* q = &query;
    // A new model brings a new selection model, so call this after setModel, and again if the
    // model is replaced.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid, [q](const QModelIndex& c) {
        if (c.isValid())
            q->seek(c.row());
    });
}

}
