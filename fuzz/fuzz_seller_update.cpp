// The seller's update file as read before anything is written: split into lines, checked
// whole (short records, bytes that are no Windows-1252), each record's fields read by its
// layout. A file the check lets through has every record whole; no crash, no exception.
#include "exchange/remote_update_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace Fmt = RemoteUpdateFormat;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QByteArray> lines = Fmt::splitLines(bytes);
    if (const auto fault = Fmt::firstFault(lines)) {
        if (fault->line < 1 || fault->line > lines.size() || fault->cause.isEmpty())
            std::abort();
        return 0;
    }
    for (const QByteArray& line : lines) {
        const Fmt::Record rec = Fmt::readRecord(line);
        const Fmt::Layout* layout = Fmt::layoutOf(line);
        if (!layout || !rec.separated)
            continue;
        if (rec.fields.size() < layout->fields.size())
            std::abort();
        for (int i = 0; i < layout->fields.size(); ++i) {
            const QString text = rec.field(i + 1);
            if (text.contains(QChar(0xA6)))
                std::abort();
            switch (layout->fields.at(i).kind) {
            case Fmt::Kind::Integer:
            case Fmt::Kind::WholeNumberText: (void)Fmt::parseInteger(text); break;
            case Fmt::Kind::Amount: (void)Fmt::parseAmount(text); break;
            case Fmt::Kind::Date: (void)Fmt::parseDate(text); break;
            case Fmt::Kind::Text: break;
            }
        }
    }
    return 0;
}
