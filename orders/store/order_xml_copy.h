#pragma once
#include "orders/model/sales_document_kind.h"

#include <QSqlDatabase>
#include <QString>
#include <stdexcept>

class TDMTab;

// A backup copy that could not be written; message() is the text to show.
class OrderXmlCopyError : public std::runtime_error {
public:
    explicit OrderXmlCopyError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

struct OrderXmlCopyFiles {
    QString header;         // "P" + N + "_" + V + ".xml"
    QString items;          // "ITEM…"
    QString finalDiscounts; // "CPMF…"
    QString itemDiscounts;  // "IPM…"
};

// The XML backup copy of an order, written after each shown calculation: four data packets in
// the "CopiaPedidoXml" folder, named by the order number and its value ("P100_153,90.xml").
// `note` is the order window's note, which may not be saved yet. Every row is read and every
// packet built before a file is touched; each file is then replaced through a temporary name,
// so a set is never left half-written. Throws OrderXmlCopyError (nothing written when a row
// cannot be copied) or DbError.
OrderXmlCopyFiles SaveOrderXmlCopy(TDMTab& dm, int order, const QString& note);
OrderXmlCopyFiles SaveOrderXmlCopy(TDMTab& dm, const SalesDocumentKind& kind, int order, const QString& note);
// The same reading through `db`, a transaction the caller holds on the kind's header database
// (it sees the caller's uncommitted rows); it never begins, commits or rolls back.
OrderXmlCopyFiles SaveOrderXmlCopy(QSqlDatabase& db, const SalesDocumentKind& kind, int order, const QString& note);

// The four names' shared part: the order number, "_", and the value in "#########0.00".
QString orderXmlCopySuffix(int order, double value);
