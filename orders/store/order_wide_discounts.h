#pragma once
#include "orders/model/sales_document_kind.h"
#include "platform/core/money.h"

#include <QList>
#include <QSqlDatabase>
#include <functional>

class TDMTab;

struct OrderWideDiscount {
    int key = 0; // SEQ of PERMULFIN, ID of PERMULNF
    Money percent;
};

// The order-wide discounts of an order (PERMULFIN, in SEQ order) and of its invoiced share
// (PERMULNF by TIPO 1 = PD, 2 = PF, in ID order) with the PD share PERNFPF of the header.
// Each change is one transaction; new keys are taken inside it (saveWithNextKey). Each has a
// form that joins the caller's transaction instead.
class OrderWideDiscounts {
public:
    explicit OrderWideDiscounts(TDMTab& dm, const SalesDocumentKind& kind = SalesDocumentKind::order())
        : dm_(dm), kind_(kind)
    {
    }

    QList<OrderWideDiscount> finalList(int order) const;
    int addFinal(int order, Money percent);     // the new SEQ (last of the order + 1)
    void removeFinal(int order, int seq);

    QList<OrderWideDiscount> shareList(int order, int tipo) const;
    int addShare(int order, int tipo, Money percent); // the new ID (last of the table + 1)
    void removeShare(int order, int id);

    // PERNFPF of the header; unreadable or above 100 reads 0.
    Money share(int order) const;
    // Above 100 is refused (false, nothing stored).
    bool storeShare(int order, Money share);

    // The writes inside the caller's transaction on the kind's header database: the new key is
    // read there and a clash with another workstation throws (the caller's guard rolls back).
    int addFinalIn(QSqlDatabase& db, int order, Money percent);
    void removeFinalIn(QSqlDatabase& db, int order, int seq);
    int addShareIn(QSqlDatabase& db, int order, int tipo, Money percent);
    void removeShareIn(QSqlDatabase& db, int order, int id);
    bool storeShareIn(QSqlDatabase& db, int order, Money share);
    // "D.M." + share + "%  pd" and "D.M." + (100 - share) + "%  pf"; `decimals` 0 as typed,
    // 3 as shown on opening ("00" / "00.000").
    static QPair<QString, QString> shareCaptions(Money share, int decimals);

    // Runs inside an insert's transaction, before the insert (tests: another workstation).
    std::function<void(QSqlDatabase&, int key)> beforeInsert;

private:
    void insertFinal(QSqlDatabase& db, int order, int seq, Money percent) const;
    void insertShare(QSqlDatabase& db, int order, int tipo, int id, Money percent) const;
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
};
