/*
 * Keeps a table view and a shared query on the same row: follow carries the grid's moves to the
 * query, while standOnQueryRow and seekCurrentRow bring the two together on request.
 */
#include "ui/query_grid.h"

#include "data/shared_query.h"
#include "ui/lookup_list_model.h"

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
    // The connection hangs on the selection model of the moment, so the grid needs its model first
    // and a later setModel needs a new follow.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid, [q](const QModelIndex& c) {
        if (c.isValid())
            q->seek(c.row());
    });
}

void standOnQueryRow(QTableView* grid, SharedQueryModel* model)
{
    // The refresh comes first because the bounds check below uses the model's row count.
    model->refresh();
    const int row = model->query().rowIndex();
    if (row >= 0 && row < model->rowCount())
        grid->setCurrentIndex(model->index(row, 0));
}

bool seekCurrentRow(QTableView* grid, SharedQuery& query)
{
    const int row = grid->currentIndex().row();
    return query.isOpen() && row >= 0 && query.seek(row);
}

}
