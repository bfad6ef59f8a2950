#pragma once
#include <QString>
#include <optional>

class SharedQuery;
class TDMTab;
struct SalesDocumentKind;

// The document lists' reads, out of their windows: the shared queries they leave on the chosen
// row for the windows they open, and the names they show. Each throws DbError.
namespace LookupReads {

// A stored document's customer and company, with the customer's name and address (empty when
// the customer is gone); `found` false when there is no such document.
struct DocumentParties {
    bool found = false;
    int customer = 0;
    int company = 0;
    QString customerName;
    QString email;
};
DocumentParties readDocumentParties(TDMTab& dm, const SalesDocumentKind& kind, int number);

// The imported invoice of number `nf` put where layout 200 reads it (QNFBaiCab on its first
// header in ID order, QNfBaiCor on that header's items); false when no such header exists.
bool positionImportedInvoice(TDMTab& dm, const QString& nf);

// The kind's shared header query on its document numbered `number` (no row when none).
SharedQuery& openDocumentHeader(TDMTab& dm, const SalesDocumentKind& kind, int number);
// `QCli` on the customer `code`, every column (no row when none).
SharedQuery& openCustomer(TDMTab& dm, int code);
// `QCli` on the customer `code` with the columns a bonus entry reads of it.
SharedQuery& openCustomerForBonus(TDMTab& dm, int code);
// `QRep` on the company `code` (no row when none).
SharedQuery& openCompany(TDMTab& dm, int code);
// `QParEmp` on every company's options, read again.
void reloadCompanyOptions(TDMTab& dm);
// The company's name; none when there is no company `code`.
std::optional<QString> companyName(TDMTab& dm, int code);
// The agency's name (`USUARIO`), empty when none.
QString agencyName(TDMTab& dm, int code);

} // namespace LookupReads
