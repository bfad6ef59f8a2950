#pragma once
#include <QString>

class QHBoxLayout;
class QPushButton;
class QTableView;
class QWidget;
class SharedQueryModel;

// The side of the windows that attach rows to a product (its prices, its colours) where the
// product's rows are listed: the grid over `model`, which its query follows, with "SELECIONA"
// and "ELIMINA REGISTRO" under it.
struct ProductRowsSide {
    QTableView* grid = nullptr;
    QPushButton* select = nullptr;
    QPushButton* remove = nullptr;

    static ProductRowsSide add(QWidget* window, QHBoxLayout* body, const QString& gridName, SharedQueryModel* model);
};
