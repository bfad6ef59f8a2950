// The data packet reader (backup copies, order packages, restore) on arbitrary bytes: it must
// refuse with a PacketError or give a table, and a table it gives must write and read again.
#include "platform/datapacket/data_packet.h"

#include <QRegularExpression>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    datapacket::Limits lim;
    lim.maxRows = 5000;
    datapacket::Table t;
    try {
        t = datapacket::read(bytes, lim);
    } catch (const datapacket::PacketError&) {
        return 0;
    }
    for (int r = 0; r < t.rowCount(); ++r)
        for (const datapacket::FieldDef& f : t.fields())
            (void)t.text(r, f.name);
    // Only names the format can carry as attribute names, once each, make a table that can
    // travel again.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QStringList seen;
    for (const datapacket::FieldDef& f : t.fields()) {
        if (!plain.match(f.name).hasMatch() || seen.contains(f.name, Qt::CaseInsensitive) || f.name.compare(QLatin1String("RowState"), Qt::CaseInsensitive) == 0)
            return 0;
        seen << f.name;
    }
    const datapacket::Table again = datapacket::read(datapacket::write(t), lim);
    if (again.rowCount() != t.rowCount() || again.fields().size() != t.fields().size())
        std::abort();
    return 0;
}
