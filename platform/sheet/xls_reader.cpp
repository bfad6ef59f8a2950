#include "platform/sheet/xls_reader.h"

#include "platform/sheet/biff_scan.h"
#include "platform/sheet/cell_text.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/workbook_reader.h"

#include <QFile>
#include <algorithm>
#include <freexl.h>

namespace sheet::detail {

namespace {

using Kind = SheetError::Kind;

BiffScan scanFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetError(Kind::CannotOpen, path, file.errorString());
    if (const uchar* mapped = file.map(0, file.size()))
        return scanBiff(QByteArrayView(mapped, file.size()));
    return scanBiff(file.readAll());
}

class FreeXl {
public:
    ~FreeXl()
    {
        if (handle)
            freexl_close(handle);
    }
    const void* handle = nullptr;
};

} // namespace

SheetGrid readXls(const QString& path)
{
    const BiffScan scan = scanFile(path);
    // libfreexl lays out every declared cell of every sheet before reading any; a few bytes
    // of DIMENSION records can ask for hundreds of megabytes.
    if (scan.ok && scan.declaredCells * sizeof(FreeXL_CellValue) > quint64(kMaxUnpackedBytes))
        throw SheetError(Kind::TooLarge, path, QStringLiteral("dimensões declaradas"));

    FreeXl xl;
    const int rc = freexl_open(QFile::encodeName(path).constData(), &xl.handle);
    if (rc != FREEXL_OK) {
        const QString why = QStringLiteral("freexl %1").arg(rc);
        if (rc == FREEXL_FILE_NOT_FOUND)
            throw SheetError(Kind::CannotOpen, path, why);
        if (scan.encryptedPackage)
            throw SheetError(Kind::Protected, path, why);
        if (rc == FREEXL_CFBF_INVALID_SIGNATURE || rc == FREEXL_BIFF_WORKBOOK_NOT_FOUND
            || rc == FREEXL_BIFF_INVALID_BOF)
            throw SheetError(Kind::NotWorkbook, path, why);
        throw SheetError(Kind::Damaged, path, why);
    }
    unsigned int info = 0;
    if (freexl_get_info(xl.handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK
        && info == FREEXL_BIFF_OBFUSCATED)
        throw SheetError(Kind::Protected, path);
    // A workbook has at least one sheet; libfreexl opens any compound file without complaint.
    unsigned int sheets = 0;
    if (freexl_get_info(xl.handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        throw SheetError(Kind::NotWorkbook, path);
    const unsigned short index =
        scan.ok && unsigned(scan.firstWorksheet) < sheets ? ushort(scan.firstWorksheet) : 0;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(xl.handle, index) != FREEXL_OK
        || freexl_worksheet_dimensions(xl.handle, &rows, &columns) != FREEXL_OK)
        throw SheetError(Kind::Damaged, path, QStringLiteral("freexl: planilha"));

    if (scan.ok) {
        rows = std::min(rows, unsigned(scan.usedRows));
        columns = std::min(columns, ushort(std::min(scan.usedColumns, 0xFFFF)));
    }

    SheetGrid grid;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(xl.handle, r, c, &v) != FREEXL_OK)
                continue;
            QString text;
            switch (v.type) {
            case FREEXL_CELL_INT:
                text = QString::number(v.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                text = cell_text::number(v.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_TIME:
                text = QString::fromUtf8(v.value.text_value);
                break;
            case FREEXL_CELL_DATE:
                text = cell_text::isoDate(QString::fromLatin1(v.value.text_value),
                                          cell_text::FormatKind::Date);
                break;
            case FREEXL_CELL_DATETIME:
                text = cell_text::isoDate(QString::fromLatin1(v.value.text_value),
                                          cell_text::FormatKind::DateTime);
                break;
            default:
                break;
            }
            if (text.isEmpty())
                continue;
            if (r >= unsigned(kMaxRows))
                throw SheetError(Kind::TooLarge, path);
            grid.set(int(r), c, text);
        }
    }
    // Formula results and error cells, which libfreexl leaves empty or reads as 1.
    for (const auto& v : scan.values) {
        if (v.row >= kMaxRows)
            throw SheetError(Kind::TooLarge, path);
        grid.set(v.row, v.column, v.text);
    }
    return grid;
}

} // namespace sheet::detail
