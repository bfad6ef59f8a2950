#pragma once
#include "platform/sheet/sheet_grid.h"

#include <QByteArrayView>
#include <QString>

namespace sheet::detail {

// Binary workbooks (.xls, Excel 5 to 2003: BIFF5 and BIFF8 in a compound file): the first
// worksheet's cells, by the same text rule as the .xlsx path. Every length and index is
// checked against its record and the stream before use; throws SheetError.
SheetGrid readXls(const QString& path);
// The same from bytes already in memory; path only names the file in the messages.
SheetGrid readXlsData(QByteArrayView file, const QString& path);

} // namespace sheet::detail
