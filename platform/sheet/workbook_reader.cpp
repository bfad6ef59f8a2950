/*
 * Picks the reader for a workbook by its first eight bytes, then refuses a result whose used range
 * is too large.
 */
#include "platform/sheet/workbook_reader.h"

#include "platform/sheet/xls_reader.h"
#include "platform/sheet/xlsx_reader.h"

#include <QFile>

namespace sheet {

namespace {

SheetGrid readByContent(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetError(SheetError::Kind::CannotOpen, path, file.errorString());
    // A file shorter than eight bytes gives a shorter head, which fails the comparisons it cannot
    // fill and ends as NotWorkbook.
    const QByteArray head = file.read(8);
    const qint64 size = file.size();
    file.close();

    if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06"))
        return detail::readXlsx(path);
    if (head == QByteArray::fromHex("d0cf11e0a1b11ae1")) {
        if (size > kMaxUnpackedBytes)
            throw SheetError(SheetError::Kind::TooLarge, path);
        return detail::readXls(path);
    }
    // Excel 2 to 4 wrote a bare record stream: not read (BIFF5 and BIFF8 are).
    throw SheetError(SheetError::Kind::NotWorkbook, path);
}

} // namespace

SheetGrid readWorkbook(const QString& path)
{
    SheetGrid grid = readByContent(path);
    // The used range is known only once the cells are read, so this limit comes after the reader's
    // own.
    if (grid.area() > kMaxCells)
        throw SheetError(SheetError::Kind::TooLarge, path, QStringLiteral("células"));
    return grid;
}

} // namespace sheet
