#pragma once
#include "ui/row_merge.h"

#include <QSqlDatabase>
#include <QString>

// The agency's folder on the phone-app transfer server, kept in row 1 (ID 1) of table
// NomPasCel of the main database, in capitals. The phone-order download, the look-out and the
// sellers' uploads read it (they append "/PEDIDOS" or the seller's folder).
class PhoneFolderName {
public:
    static constexpr int kMaxLength = 100;

    explicit PhoneFolderName(QSqlDatabase main);

    // Row 1's name; empty without the row. `loaded`: the row as read, what a save of the name
    // shown compares with. Throws DbError.
    QString load(LoadedRow* loaded = nullptr) const;
    // Stores the name in capitals (at most 100 characters; empty is stored empty), updating row
    // 1 or inserting it, so the table never holds another row. Returns what was stored. A
    // character the database cannot hold is refused before anything is written. Throws DbError.
    // Against `loaded`, a name another workstation changed meanwhile is told
    // (RecordChangedElsewhere) and nothing stored; `loaded` then holds it, so that the next
    // save stores the name typed.
    QString save(const QString& typed, LoadedRow* loaded = nullptr);

private:
    QSqlDatabase db_;
};
