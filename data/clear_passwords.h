#pragma once
#include "data/dm_tab.h"

#include <QList>
#include <QString>
#include <optional>

// The passwords this program alone checks, as an earlier version left them: in the clear. Each
// becomes its salted verifier, so neither the databases nor any copy of them hold one readable;
// the old password still logs in against it.
namespace ClearPasswords {

// The general access: row 999 of VENSEN (transfer database).
inline constexpr int kGeneralAccessRow = 999;

// The users' passwords (UsuSen, main database) and the general access (transfer database) of
// the databases in `dbs`. A row is replaced only while it still holds the clear value read, so
// a password changed meanwhile at another station stands. Returns how many were replaced.
// Throws DbError.
int protect(TDMTab& dm, const QList<DbId>& dbs);

// The general access alone: what its row holds afterwards (a verifier, or an empty text when
// it holds no password); nullopt when there is no such row. Throws DbError.
std::optional<QString> protectGeneralAccess(TDMTab& dm);

} // namespace ClearPasswords
