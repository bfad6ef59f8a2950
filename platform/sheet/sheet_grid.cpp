#include "platform/sheet/sheet_grid.h"

#include <algorithm>

namespace sheet {

QString SheetGrid::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0)
        return {};
    const auto& cells = rows_[size_t(row)];
    auto it = std::lower_bound(cells.begin(), cells.end(), column,
                               [](const Cell& c, int col) { return c.column < col; });
    return it != cells.end() && it->column == column ? it->text : QString();
}

QStringList SheetGrid::row(int row) const
{
    QStringList out;
    if (row < 0 || row >= rowCount())
        return out;
    out.reserve(columns_);
    for (int c = 0; c < columns_; ++c)
        out.append(QString());
    for (const auto& cell : rows_[size_t(row)])
        out[cell.column] = cell.text;
    return out;
}

void SheetGrid::set(int row, int column, const QString& text)
{
    if (text.isEmpty() || row < 0 || column < 0)
        return;
    if (row >= rowCount())
        rows_.resize(size_t(row) + 1);
    auto& cells = rows_[size_t(row)];
    // Cells arrive in order almost always; append is the fast path.
    if (cells.empty() || cells.back().column < column) {
        cells.push_back({column, text});
    } else {
        auto it = std::lower_bound(cells.begin(), cells.end(), column,
                                   [](const Cell& c, int col) { return c.column < col; });
        if (it != cells.end() && it->column == column)
            it->text = text;
        else
            cells.insert(it, {column, text});
    }
    columns_ = std::max(columns_, column + 1);
}

} // namespace sheet
