#pragma once
#include "platform/sheet/sheet_grid.h"

#include <QString>

namespace sheet::detail {

// Binary workbooks (.xls, Excel 2 to 2003) through libfreexl, with formula results and error
// cells of the first worksheet taken from biff_scan.h, since libfreexl reads neither.
SheetGrid readXls(const QString& path);

} // namespace sheet::detail
