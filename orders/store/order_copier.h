#pragma once
#include "orders/model/sales_document_kind.h"

#include <QDate>
#include <QHash>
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

// A new document made out of a stored one: the order copy ("COPIA DO PEDIDO"), the programmed
// order of the finish page, the copy of a quote and the quote turned into an order. Each run
// is data: the source and target kinds, how each header column of the new document is made,
// the item columns' fallbacks and whether the source is marked. All take a company block
// number and a document number first (each committed by its own routine), then write the
// header, final discounts, items and item discounts (and the source's mark) in one transaction
// of the main database: a failure or a killed process leaves no part of a copy behind.
class OrderCopier {
public:
    enum class Kind {
        Copy,       // a document of the copier's kind from one of the same kind
        Programmed, // the order's programmed order
        Conversion, // a document of the copier's kind (a quote) turned into an order
    };

    // Where a header column of the new order takes its value from.
    enum class From {
        Source,          // the source row's value; `value` when it is null
        Fixed,           // `value`
        SourceAsInteger, // the source value as an integer; `value` when it is null or no number
        NewNumber,
        Customer,        // the request's customer
        Buyer,           // the request's buyer; `value` when empty (the source's, for a kind
                         // whose copies keep it)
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
    // One header column: its value in a copy and, where they differ, in a programmed order and
    // in a conversion.
    struct Column {
        QString name;
        Rule copy;
        std::optional<Rule> programmed;
        std::optional<Rule> converted = std::nullopt;
    };
    // The 59 header columns in table order.
    static const QList<Column>& headerColumns();
    // The rule of one column in a run.
    static const Rule& ruleOf(const Column& c, Kind kind);
    // The item columns whose null source value is replaced in a run.
    static const QHash<QString, QVariant>& itemFallbacks(Kind kind);
    // The kind the run writes: the copier's own, or the order for a conversion.
    const SalesDocumentKind& targetKind(Kind kind) const;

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

    // `kind` is the source's; `numbers` number the documents the runs write (the order's for a
    // conversion, `kind`'s otherwise).
    OrderCopier(TDMTab& dm, DocumentNumbers& numbers, OrderHeaderStore& headers,
                const SalesDocumentKind& kind = SalesDocumentKind::order());

    // Block number, order number, then the copy in one transaction. Throws DbError; the order
    // number reserved for a copy that failed is given back.
    Result copy(const Request& r);

    // The copy itself, under numbers already taken, in one transaction. Throws DbError.
    void write(const Request& r, int number, int companySequence);
    // The same inside the caller's transaction on the kind's header database.
    void writeIn(QSqlDatabase& db, const Request& r, int number, int companySequence);

    // A conversion also marks the source: free (SEL " ") and BORDERO = the new order's number.
    // The source's row is locked for the whole transaction, so of two workstations converting
    // one document together one makes the order and the other is refused: a document already
    // converted (BORDERO above 3) is refused, naming its order, before any number is taken.
    static QString convertedMessage(const SalesDocumentKind& kind, int source, int order);

    // After each item row written (the window keeps its events moving; tests stop there).
    std::function<void(int itemsWritten)> onItem;

private:
    QVariant headerValue(const Rule& ru, const QVariant& sourceValue, const QVariant& sourceBuyer, const Request& r,
                         int number, int companySequence) const;
    void copyHeader(QSqlDatabase& db, const Request& r, int number, int companySequence);
    void copyFinalDiscounts(QSqlDatabase& db, const SalesDocumentKind& to, int source, int number);
    QSet<int> copyItems(QSqlDatabase& db, const Request& r, int number);
    void copyItemDiscounts(QSqlDatabase& db, const SalesDocumentKind& to, int source, int number,
                           const QSet<int>& items);
    void lockSource(QSqlDatabase& db, int source);
    void markSource(QSqlDatabase& db, int source, int number);
    // Throws the refusal when the stored source was converted (read afresh, outside a transaction).
    void refuseConverted(int source);

    TDMTab& dm_;
    DocumentNumbers& numbers_;
    OrderHeaderStore& headers_;
    const SalesDocumentKind& kind_;
};
