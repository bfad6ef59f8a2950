#pragma once
#include <QList>
#include <QString>

class SharedQuery;
class TDMTab;

// The registry tables' shared queries as the registry windows leave them for their look-ups and
// for the windows they open, and the small lists they show. Each throws DbError.
namespace RegistryLists {

// `QRep` on every company (standing on the first).
SharedQuery& OpenCompanies(TDMTab& dm);
// `QRep` on the company `code` (no row when none).
SharedQuery& OpenCompany(TDMTab& dm, int code);
// `QVen` on every seller.
void OpenSellers(TDMTab& dm);
// `query` (a seller registry's list) on every seller, active or not, by name.
void OpenSellersByName(SharedQuery& query);
// `QReg` on every region.
SharedQuery& OpenRegions(TDMTab& dm);
// `QSeg` on every segment.
void OpenSegments(TDMTab& dm);
// `QParEmp` on every company's options.
void OpenCompanyOptions(TDMTab& dm);
// `QUsu` on the agency `code`.
SharedQuery& OpenAgency(TDMTab& dm, int code);
// `QContatos` on the contacts of the company `code`, by name, standing on the last.
SharedQuery& OpenCompanyContacts(TDMTab& dm, int code);
// `query` (the user registry's list) on the users whose name contains `text`, by number.
void OpenUsersNamed(SharedQuery& query, const QString& text);

// A segment (`SEGMENTO`, transfer database) as the segment lists show it.
struct Segment {
    int code = 0;
    QString description;
};
QList<Segment> Segments(TDMTab& dm);

} // namespace RegistryLists
