// Office Open XML workbooks: the zip package, its XML parts and the cells. The reader opens
// files by name, so each input is written to one scratch file first.
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace {

const QString& scratchPath()
{
    static const QString path = [] {
        const QByteArray dir = qgetenv("KQ_FUZZ_SCRATCH");
        return (dir.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(dir))
               + QStringLiteral("/fuzz_xlsx_%1.xlsx").arg(getpid());
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        QFile f(scratchPath());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
        const sheet::SheetGrid grid = sheet::detail::readXlsx(scratchPath());
        if (grid.area() <= sheet::kMaxCells)
            for (int r = 0; r < grid.rowCount(); ++r)
                (void)grid.row(r);
    } catch (const sheet::SheetError&) {
        return 0; // the refusal is the reader\'s answer to bad bytes: the outcome sought
    }
    return 0;
}
