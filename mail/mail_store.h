#pragma once
#include <QList>
#include <QString>

class TDMTab;

// The mail windows' reads, out of the windows. Each throws DbError.
namespace MailStore {

// The agency's name and telephone (`USUARIO`, transfer database); none when there is no row.
struct Agency {
    bool found = false;
    QString name;
    QString phone; // empty when null
};
Agency ReadAgency(TDMTab& dm, int code);
// The company's name (`REPRES`, transfer database), empty when none.
QString CompanyName(TDMTab& dm, int code);

// A name and its address, as the address pickers list them.
struct Address {
    QString name;
    QString email;
};
// The address book (`EMACON`), by name.
QList<Address> AddressBook(TDMTab& dm);
// The contacts kept with the customer (`CONTATOS` associated to it).
QList<Address> CustomerContacts(TDMTab& dm, int customer);

} // namespace MailStore
