#pragma once
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/sheet_grid.h"

#include <QString>
#include <cstdint>

namespace sheet {

// Limits past which a workbook is refused before anything is inflated.
inline constexpr int kMaxRows = 200000;
inline constexpr std::int64_t kMaxUnpackedBytes = 100LL * 1024 * 1024;
// The used range (rows x columns, what an import walks): one value far down and far right
// must not make every row of the import as wide as the sheet allows.
inline constexpr std::uint64_t kMaxCells = 10'000'000;

// The first worksheet of an .xlsx or .xls workbook (told apart by content, not by extension),
// from A1 to its last used cell, every cell as the text of cell_text.h. Formulas give their
// cached result (a formula the spreadsheet never calculated reads empty). Throws SheetError
// and yields nothing for a file that is missing, is not a workbook, is damaged, protected,
// or over kMaxRows rows, kMaxCells cells or kMaxUnpackedBytes unpacked. Touches no widget or database, so it
// may run on a worker thread.
SheetGrid readWorkbook(const QString& path);

} // namespace sheet
