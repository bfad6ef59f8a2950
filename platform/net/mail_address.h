#pragma once
#include <QString>
#include <QStringList>

// E-mail addresses as a mail header, the SMTP envelope and the mail program take them: every
// sender of the program checks its addresses here before any of them leaves.
namespace Net {

// One address: local@domain, at most 254 characters, no blanks or control characters, none of
// <>,;:"()[]\ and no leading "-" (a mail program would read it as an option).
bool isMailAddress(const QString& address);

// A stored empty value ("..", any run of dots) or blanks: no address at all.
bool isAddressPlaceholder(const QString& piece);

struct AddressList {
    QStringList addresses; // trimmed and in lower case, in the order typed
    QString invalid;       // the first piece that is no address, as typed; empty when none
    bool ok() const { return invalid.isEmpty(); }
};

// "A@x.com; b@y.com" -> two addresses. Pieces are separated by ";"; empty pieces and
// placeholders are skipped; a piece holding a "," is refused like any other bad piece.
AddressList parseAddressList(const QString& text);

// The pieces of a typed list that are not placeholders, in lower case, joined by ";": what an
// address field shows of a stored value.
QString withoutPlaceholders(const QString& text);

// The text with its control characters made visible: "\r", "\n", "\t", others as "\xNN".
QString visibleControls(const QString& text);

} // namespace Net
