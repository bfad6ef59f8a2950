#pragma once
#include <QSqlDatabase>
#include <QString>

// The agency's folder on the phone-app transfer server, kept in row 1 (ID 1) of table
// NomPasCel of the main database, in capitals. The phone-order download, the look-out and the
// sellers' uploads read it (they append "/PEDIDOS" or the seller's folder).
class PhoneFolderName {
public:
    static constexpr int kMaxLength = 100;

    explicit PhoneFolderName(QSqlDatabase main);

    // Row 1's name; empty without the row. Throws DbError.
    QString load() const;
    // Stores the name in capitals (at most 100 characters; empty is stored empty), updating row
    // 1 or inserting it, so the table never holds another row. Returns what was stored. A
    // character the database cannot hold is refused before anything is written. Throws DbError.
    QString save(const QString& typed);

private:
    QSqlDatabase db_;
};
