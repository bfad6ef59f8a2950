/*
 * Supplies the mail hand-off and the workbook for implementations of the outputs, leaving print()
 * to the derived class. Both work on the module from dm() and stop with the notOpen() reason when
 * there is none; mailHandOff() shows it, while sheet() returns it to its caller.
 */
#include "orders/service/document_outputs_base.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/order_mail_handoff.h"
#include "orders/service/order_sheet_export.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/xlsx_writer.h"
#include "ui/messages.h"

bool DocumentOutputsBase::sameKind(const SalesDocumentKind& a, const SalesDocumentKind& b)
{
    // Upper and lower case do not matter, and differences in other fields of the kinds are
    // ignored.
    return a.headerTable.compare(b.headerTable, Qt::CaseInsensitive) == 0;
}

TDMTab* DocumentOutputsBase::dm() const
{
    return dm_ ? dm_ : DMTab;
}

OutputOutcome DocumentOutputsBase::notOpen()
{
    return OutputOutcome{false, QString(), QStringLiteral("os dados não estão abertos")};
}

bool DocumentOutputsBase::mailHandOff(const SalesDocumentKind& kind, const OutputRequest& r)
{
    TDMTab* d = dm();
    if (!d) {
        ShowMessageForm(notOpen().reason);
        return false;
    }
    // Passes this object on, so the hand-off uses the derived class's own print().
    return OrderMailHandOff::PrepareOrderEmail(*d, *this, kind, {r.number, r.company, r.layout});
}

OutputOutcome DocumentOutputsBase::sheet(const SalesDocumentKind& kind, int number, SheetForm form, const QString& xlsxPath)
{
    OutputOutcome out;
    // only the kinds that have a workbook in that form
    const OrderSheets::SheetLayout* layout = OrderSheets::layoutFor(kind, form);
    // Checked before the data module, so a kind without this form gets this reason even when no
    // data is open.
    if (!layout) {
        out.reason = QStringLiteral("A PLANILHA NÃO ESTÁ DISPONÍVEL PARA ESTE DOCUMENTO");
        return out;
    }
    TDMTab* d = dm();
    if (!d)
        return notOpen();
    try {
        sheet::XlsxWriter w;
        // read through the document's own connection: the rows of a transaction open on it
        OrderSheets::build(w, d->db(kind.headerDatabase), d->KalmetQuibTransFB(), number, *layout, kind);
        w.autoFitColumns();
        w.save(xlsxPath);
    } catch (const DbError& e) {
        out.reason = e.logged();
        return out;
    } catch (const sheet::SheetError& e) {
        out.reason = e.message();
        return out;
    }
    // Set only after the save has succeeded; a failure returns with done false and no path.
    out.done = true;
    out.path = xlsxPath;
    return out;
}
