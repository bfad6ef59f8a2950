#include "printing/order_printer.h"

#include "data/dm_tab.h"
#include "printing/print_request.h"

#include <memory>

PrintResult OrderPrinter::PrintOrder(int mode, int layout, int order, int company)
{
    Q_UNUSED(order);
    Q_UNUSED(company);
    TDMTab* dm = dm_ ? dm_ : DMTab;
    if (!dm)
        return PrintResult{false, QString(), QStringLiteral("os dados não estão abertos")};
    PrintRequest request(*dm, printkind::order(), printkind::orderProfile());
    return request.run(mode, layout);
}

void registerPrintEntry(TDMTab* dm)
{
    static std::unique_ptr<OrderPrinter> printer;
    printer = std::make_unique<OrderPrinter>(dm);
    orderprint::registerEntry(printer.get());
}
