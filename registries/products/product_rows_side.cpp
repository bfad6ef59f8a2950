/*
 * Assembles a panel in `body`, a stretching grid above two buttons, and returns bare pointers to
 * them; the panel belongs to `window` through Qt parentage, and the buttons come back with no
 * click handler connected.
 */
#include "registries/products/product_rows_side.h"

#include "ui/lookup_list_model.h"
#include "ui/query_grid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

ProductRowsSide ProductRowsSide::add(QWidget* window, QHBoxLayout* body, const QString& gridName, SharedQueryModel* model)
{
    ProductRowsSide s;
    auto* right = new QWidget(window);
    auto* layout = new QVBoxLayout(right);
    s.grid = QueryGrid::rows(right, gridName);
    s.grid->setModel(model);
    layout->addWidget(s.grid, 1);
    s.select = new QPushButton(QStringLiteral("SELECIONA"), right);
    s.remove = new QPushButton(QStringLiteral("ELIMINA REGISTRO"), right);
    layout->addWidget(s.select);
    layout->addWidget(s.remove);
    body->addWidget(right, 1);
    QueryGrid::follow(s.grid, model->query());
    return s;
}
