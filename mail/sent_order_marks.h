#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Which orders a mail carried, and their marks in SitPed (transfer database) once it was sent.
namespace Mail {

class SentOrderMarks {
public:
    // The ";"-separated order list of the attachments, in order: for an order PDF ("P" + number
    // + "_" ...) the digits from the second character, for any other file an empty piece
    // ("P123_x.pdf", "ORC7_x.pdf", "P45_x.pdf" -> "123;;45"). Warranty and bonus PDFs ("G", "B")
    // are no orders and give empty pieces.
    static QString collect(const QStringList& attachmentNames);
    // The order numbers of such a list; empty pieces are skipped.
    static QList<int> orders(const QString& list);

    // True when the To text is the address of a customer, letter case aside (the marks then go
    // to SitCli).
    static bool toIsCustomer(const QSqlDatabase& mainDb, const QString& toText);

    // Of `orders`, those whose customer has the address `toText` (letter case aside): a mail to
    // one customer marks only that customer's orders, never other customers' attached to it.
    static QList<int> ofCustomerAddress(const QSqlDatabase& mainDb, const QList<int>& orders, const QString& toText);

    // Marks each order as mailed to the customer (SitCli) or to the company (SitRep), adding
    // the row when the order has none; the other flag is kept. One transaction. Throws DbError.
    static void mark(const QSqlDatabase& transDb, const QList<int>& orders, bool toCustomer);
};

} // namespace Mail
