// Binary workbooks, from the compound file down to the cells: any input either reads or is
// refused with a SheetError, within the size limits.
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xls_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const sheet::SheetGrid grid = sheet::detail::readXlsData(
            QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)),
            QStringLiteral("fuzz.xls"));
        // What an import does next: walk the rows (bounded as readWorkbook bounds them).
        if (grid.area() <= sheet::kMaxCells)
            for (int r = 0; r < grid.rowCount(); ++r)
                (void)grid.row(r);
    } catch (const sheet::SheetError&) {
        return 0; // the refusal is the reader\'s answer to bad bytes: the outcome sought
    }
    return 0;
}
