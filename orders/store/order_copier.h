#pragma once
#include "orders/model/sales_document_kind.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class TDMTab;
class DocumentNumbers;
class OrderHeaderStore;

// A new order made out of a stored one: the order copy ("COPIA DO PEDIDO") and the programmed
// order of the finish page. Both take a company block number and an order number first (each
// committed by its own routine), then write the header, final discounts, items and item
// discounts in one transaction of the main database: a failure or a killed process leaves no
// part of a copy behind.
class OrderCopier {
public:
    enum class Kind { Copy, Programmed };

    // Where a header column of the new order takes its value from.
    enum class From {
        Source,          // the source row's value; `value` when it is null
        Fixed,           // `value`
        SourceAsInteger, // the source value as an integer; `value` when it is null or no number
        NewNumber,
        Customer,        // the request's customer
        Buyer,           // the request's buyer; `value` when empty
        Today,
        Remark,          // the request's remark, as the note blob; `value` when empty
        CompanySequence,
        SourceOrder,     // the source order's number
        ProgrammedDate,
    };
    struct Rule {
        From from = From::Source;
        QVariant value;
    };
    // One header column: its value in a copy and, where it differs, in a programmed order.
    struct Column {
        QString name;
        Rule copy;
        std::optional<Rule> programmed;
    };
    // The 59 header columns in table order.
    static const QList<Column>& headerColumns();

    struct Request {
        Kind kind = Kind::Copy;
        int source = 0;
        int company = 0;   // the company whose block number the copy takes (CodigoFornecedor)
        int customer = 0;  // the copy's customer (ignored by a programmed order)
        QString buyer;     // that customer's contact
        QString remark;    // ObsPed (copy) or ObsPedPro (programmed order)
        QDate programmedDate;
        bool withItems = true;
        QDate today = QDate::currentDate();
    };
    struct Result {
        int number = 0;
        int companySequence = 0;
    };

    // `numbers` and `headers` number and store documents of the same kind.
    OrderCopier(TDMTab& dm, DocumentNumbers& numbers, OrderHeaderStore& headers,
                const SalesDocumentKind& kind = SalesDocumentKind::order());

    // Block number, order number, then the copy in one transaction. Throws DbError; the order
    // number reserved for a copy that failed is given back.
    Result copy(const Request& r);

    // The copy itself, under numbers already taken, in one transaction. Throws DbError.
    void write(const Request& r, int number, int companySequence);
    // The same inside the caller's transaction on the kind's header database.
    void writeIn(QSqlDatabase& db, const Request& r, int number, int companySequence);

    // After each item row written (the window keeps its events moving; tests stop there).
    std::function<void(int itemsWritten)> onItem;

private:
    static QVariant headerValue(const Rule& ru, const QVariant& sourceValue, const Request& r, int number,
                                int companySequence);
    void copyHeader(QSqlDatabase& db, const Request& r, int number, int companySequence);
    void copyFinalDiscounts(QSqlDatabase& db, int source, int number);
    QSet<QPair<QString, QString>> copyItems(QSqlDatabase& db, int source, int number);
    void copyItemDiscounts(QSqlDatabase& db, int source, int number, const QSet<QPair<QString, QString>>& pairs);

    TDMTab& dm_;
    DocumentNumbers& numbers_;
    OrderHeaderStore& headers_;
    const SalesDocumentKind& kind_;
};
