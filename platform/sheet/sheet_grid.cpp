/*
 * Keeps a sparse grid of cell texts, each row holding just the cells that were set. Writes append
 * to their row, and the row's ordered flag tells lookups whether a binary search is possible or a
 * scan is needed.
 */
#include "platform/sheet/sheet_grid.h"

#include <algorithm>

namespace sheet {

const SheetGrid::Cell* SheetGrid::find(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0)
        return nullptr;
    const Row& r = rows_[size_t(row)];
    if (!r.ordered) {
        // Scanned from the back so that the latest of several cells for one column is found.
        for (auto it = r.cells.rbegin(); it != r.cells.rend(); ++it)
            if (it->column == column)
                return &*it;
        return nullptr;
    }
    auto it = std::lower_bound(r.cells.begin(), r.cells.end(), column,
                               [](const Cell& c, int col) { return c.column < col; });
    return it != r.cells.end() && it->column == column ? &*it : nullptr;
}

QString SheetGrid::cell(int row, int column) const
{
    const Cell* c = find(row, column);
    return c ? c->text : QString();
}

bool SheetGrid::isBoolean(int row, int column) const
{
    const Cell* c = find(row, column);
    return c && c->boolean;
}

QStringList SheetGrid::row(int row) const
{
    QStringList out;
    if (row < 0 || row >= rowCount())
        return out;
    out.reserve(columns_);
    for (int c = 0; c < columns_; ++c)
        out.append(QString());
    // Front to back, so a later duplicate overwrites an earlier one, as in find(). set() keeps
    // columns_ above every stored column, which keeps this index in range.
    for (const auto& cell : rows_[size_t(row)].cells)
        out[cell.column] = cell.text;
    return out;
}

void SheetGrid::set(int row, int column, const QString& text, bool boolean)
{
    if (text.isEmpty() || row < 0 || column < 0)
        return;
    if (row >= rowCount())
        rows_.resize(size_t(row) + 1);
    Row& r = rows_[size_t(row)];
    if (!r.cells.empty() && r.cells.back().column >= column) {
        if (r.cells.back().column == column) {
            r.cells.back().text = text;
            r.cells.back().boolean = boolean;
            return;
        }
        // Never set back to true: one late column leaves the row on the scanning path.
        r.ordered = false;
    }
    r.cells.push_back({column, boolean, text});
    columns_ = std::max(columns_, column + 1);
}

quint64 SheetGrid::area() const
{
    // Widened before multiplying, since the product can exceed an int.
    return quint64(rowCount()) * quint64(columns_);
}

} // namespace sheet
