#pragma once
// The select over the sellers' debit and credit entries (DEBCRE, main database) that the entry
// window and the report share: a seller, a status and a date range, each a named parameter.
#include <QDate>
#include <QString>
#include <QVariantMap>

struct DebCreSelection {
    int seller = 0;       // CODVEN; 0 = every seller
    QString sit;          // "N" or "S"; empty = every status
    QString dateColumn;   // DATVEN or DATLAN; empty = every date
    QDate from, to;       // both included
    // a range whose dates cannot both be read: left out (true), or kept and matching nothing
    bool dropUnreadableRange = true;
    QString orderBy;      // column, or empty
};

struct DebCreStatement {
    QString sql;
    QVariantMap params;
};

DebCreStatement debCreSelect(const DebCreSelection& s);

// The status a choice of the windows stands for: 1 open ("N"), 2 settled ("S"), any other
// every status (empty).
QString debCreStatus(int choice);
