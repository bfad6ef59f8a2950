#pragma once
// The settlement window's preview of an invoice read from an NF-e file: positions the invoice
// header and its items and prints the order at QCapPed on layout 200.
#include "orders/service/order_print.h"

class TDMTab;

struct ImportedInvoicePrint {
    bool found = false;  // an imported invoice of that number exists
    PrintResult result;
};

// QNFBaiCab on the first header of invoice number nf, QNfBaiCor on its items, then the order
// print entry's request for layout 200 (mode 0 previews, 9 writes the PDF). The caller shows
// its own message when found is false.
ImportedInvoicePrint printImportedInvoice(TDMTab& dm, const QString& nf, int mode = 0);
