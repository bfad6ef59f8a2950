#pragma once
#include <QString>

class TDMTab;

// The rules of the contacts (`CONTATOS`, main database) that the registry, its look-up, the
// contact import and the birthday panel share.
namespace Contacts {

// `ASSOCIA`: the kind of record a contact belongs to (the registry's item index).
enum Kind { None = -1, Company = 0, Customer = 1, Group = 2 };

// The kind's caption in the registry's and look-up's drop-down.
QString kindCaption(int kind);

// The birthday field as stored: day (first two characters) and month (fourth and fifth),
// each from the digits typed there, written with two digits ("5 /3 " -> "05/03"); "00/00"
// when the day or the month has no digit.
QString NormaliseBirthday(const QString& typed);

// The name of the record a contact is tied to, read through the shared query of its table
// (`QRep` Nome, `QCli` Nome, `QGruCli` Descricao), which then holds only that record; empty
// when there is none or the kind is None. Throws DbError.
QString AssociatedName(TDMTab& dm, int kind, int code);

// `QContatos` set to the contacts of one kind ordered by name (every contact for None),
// on its first row. Throws DbError.
void ListByKind(TDMTab& dm, int kind);

} // namespace Contacts
