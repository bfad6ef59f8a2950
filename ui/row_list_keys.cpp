/*
 * Takes Home and End for tables that select whole rows, making the first or last visible row
 * current; other keys, modified keys and other views get false and are left alone.
 */
#include "ui/row_list_keys.h"

#include <QKeyEvent>
#include <QTableView>

namespace RowListKeys {

bool movesRow(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

bool move(QAbstractItemView* view, const QKeyEvent& key)
{
    const bool home = key.key() == Qt::Key_Home;
    if (!home && key.key() != Qt::Key_End)
        return false;
    if (key.modifiers() & ~Qt::KeypadModifier)
        return false; // Shift widens a selection, Ctrl is the table's own
    auto* table = qobject_cast<QTableView*>(view);
    if (!table || table->selectionBehavior() != QAbstractItemView::SelectRows || !table->model())
        return false;
    QAbstractItemModel* m = table->model();
    const QModelIndex root = table->rootIndex();
    // A model that loads in batches counts only the rows fetched so far, so End fetches the rest
    // before counting.
    if (!home)
        while (m->canFetchMore(root))
            m->fetchMore(root);
    const int rows = m->rowCount(root);
    int row = home ? 0 : rows - 1;
    while (row >= 0 && row < rows && table->isRowHidden(row))
        row += home ? 1 : -1;
    // No visible row: nothing is selected, yet the key counts as taken.
    if (row < 0 || row >= rows)
        return true;
    // Keeps the current column, or the next shown one to its right.
    int column = table->currentIndex().isValid() ? table->currentIndex().column() : 0;
    const int columns = m->columnCount(root);
    while (column < columns && table->isColumnHidden(column))
        ++column;
    if (column >= columns)
        return true;
    const QModelIndex to = m->index(row, column, root);
    table->setCurrentIndex(to);
    table->scrollTo(to);
    return true;
}

}
