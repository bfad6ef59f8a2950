#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class SharedQuery;
class TDMTab;

// The product windows' small reads and shared queries, out of the windows (transfer database).
// Each throws DbError.
namespace ProductLists {

// A code and its description, as the pick lists show them.
struct Described {
    int code = 0;
    QString description;
};
// The colours of the company (and those of every company, 0).
QList<Described> CompanyColours(TDMTab& dm, int company);
// The collections (`LINHA`) of the company and of every company.
QList<Described> CompanyCollections(TDMTab& dm, int company);
// The same collections' descriptions, by description.
QStringList CompanyCollectionNames(TDMTab& dm, int company);
// The description of a colour, a collection or a class; none when there is no such row.
std::optional<QString> ColourDescription(TDMTab& dm, int code);
std::optional<QString> CollectionDescription(TDMTab& dm, int code);
std::optional<QString> ClassDescription(TDMTab& dm, int code);
// The class `code` of the company or of every company; none when there is none.
std::optional<QString> CompanyClassDescription(TDMTab& dm, int code, int company);
// The company's name; none when there is no such company.
std::optional<QString> CompanyName(TDMTab& dm, int code);

// The product look-up's shared queries on one product (company, class, sequence): `QRep` on
// its company with the columns the picture needs, `QTamPro` on its sizes, `QCorPro` on its
// colours, `QPrePro` on its prices, `QPro` on the product itself.
SharedQuery& OpenProductCompany(TDMTab& dm, int company);
SharedQuery& OpenProductSizes(TDMTab& dm, int company, int classCode, int seq);
SharedQuery& OpenProductColours(TDMTab& dm, int company, int classCode, int seq);
SharedQuery& OpenProductPrices(TDMTab& dm, int company, int classCode, int seq);
SharedQuery& OpenProduct(TDMTab& dm, int company, int classCode, int seq);

} // namespace ProductLists
