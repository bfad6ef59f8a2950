#pragma once
#include "platform/sheet/sheet_grid.h"

#include <QString>

namespace sheet::detail {

// Office Open XML workbooks (.xlsx, .xlsm): libzip for the package, QXmlStreamReader for parts.
SheetGrid readXlsx(const QString& path);

} // namespace sheet::detail
