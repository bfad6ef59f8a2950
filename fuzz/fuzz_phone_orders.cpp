// The phone-order reader on arbitrary bytes: it must refuse with PhoneXmlRefused or give orders
// whose lists and sizes are whole; no other exception and no crash.
#include "platform/xmlsafe/phone_order_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QDate today(2024, 5, 17);
    phonexml::Document doc;
    try {
        doc = phonexml::read(bytes, today);
    } catch (const phonexml::PhoneXmlRefused&) {
        return 0;
    }
    if (!doc.isOrderFile && !doc.orders.isEmpty())
        std::abort();
    for (const phonexml::Order& o : doc.orders) {
        if (!o.DATPED.isValid() || o.CNPJCLI.isEmpty() || o.CONPAG.isEmpty())
            std::abort();
        for (const phonexml::Item& i : o.items) {
            if (i.COR.isEmpty() || i.TIPO.isEmpty())
                std::abort();
            (void)i.discounts.size();
        }
        if (o.customer && o.customer->CEP.isEmpty())
            std::abort();
    }
    return 0;
}
