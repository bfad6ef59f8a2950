// The NF-e reader on arbitrary bytes: it must refuse with NfeRefused or give lines whose
// values keep to four decimals and whose discount percentage can be worked out.
#include "platform/xmlsafe/nfe_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    nfe::Invoice inv;
    try {
        inv = nfe::read(bytes);
    } catch (const nfe::NfeRefused&) {
        return 0;
    }
    (void)inv.emissionDate();
    (void)inv.isNfeDocument();
    if (inv.quantityTotal().raw() < 0)
        std::abort();
    int n = 0;
    for (const nfe::Line& l : inv.lines) {
        if (l.number != ++n || l.qCom.raw() < 0 || l.vUnCom.raw() < 0)
            std::abort();
        (void)l.discountPercent();
        (void)l.cProd.size();
    }
    return 0;
}
