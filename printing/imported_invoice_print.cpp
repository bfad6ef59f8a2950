/*
 * Positions the shared header query on the invoice number and the items query on that header's ID,
 * then runs layout 200, whose recipe links its two datasets to these same queries.
 */
#include "printing/imported_invoice_print.h"

#include "data/dm_tab.h"
#include "printing/print_kind.h"
#include "printing/print_request.h"

ImportedInvoicePrint printImportedInvoice(TDMTab& dm, const QString& nf, int mode)
{
    ImportedInvoicePrint out;
    SharedQuery& head = dm.Q(QStringLiteral("QNFBaiCab"));
    head.open(QStringLiteral("select * from NFBAICAB where NF = :Nf order by ID"), {{QStringLiteral("Nf"), nf}});
    // Returns before the items query is touched, with found still false.
    if (!head.hasRow())
        return out;
    out.found = true;
    dm.Q(QStringLiteral("QNfBaiCor"))
        .open(QStringLiteral("select * from NFBAICOR where IDCAB = :IdCab order by ID"), {{QStringLiteral("IdCab"), head.value(QStringLiteral("ID"))}});
    PrintRequest req(dm, printkind::order(), printkind::orderProfile());
    out.result = req.run(mode, 200);
    return out;
}
