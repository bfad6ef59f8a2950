#pragma once
#include "finance/commission_arithmetic.h"
#include "finance/posting_order.h"
#include "finance/seller_rate.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <map>
#include <tuple>

class TDMTab;

// What a sheet run reads once instead of once a row: the registries the run does not write
// (companies, sellers, carriers, customers' names, the seller rates) once per run, and the
// orders of the coming rows with their commission splits in one statement per chunk. An order
// the run has written is forgotten, so a later row of the same order reads it afresh. The
// reads that guard against another workstation (the order read again and locked while it is
// written, the invoice-number checks) stay where they are. Throws DbError.
class PostingReads {
public:
    explicit PostingReads(TDMTab& dm) : dm_(dm) {}

    // Reads the orders not held yet, with their splits, in a few statements.
    void prefetch(const QList<int>& orders);
    // The order as held, read on its own when it is not.
    const PostingOrder& order(int pedido);
    // RATCOM of the order (empty: no split).
    const QList<CommissionArithmetic::SplitRow>& split(int pedido);
    // After a row wrote the order (or may have).
    void forget(int pedido);

    const PostingCompany& company(int code);
    struct Named {
        bool found = false;
        QString name;
    };
    const Named& customer(int code); // CLIENTE.NOME
    const Named& seller(int code);   // VENDEDOR.NOME
    const Named& carrier(int code);  // TRANSP.DESCRICAO
    // SellerRate::read, its rate tables held per seller, company and customer; the order's own
    // percentage comes from `keys.orderPercent` (read from the order when unset).
    SellerRate::Facts rates(const SellerRate::Keys& keys);

    void clear();

    // " in (:K0, :K1, ...)" with the values put into `params`.
    static QString inList(const QVariantList& values, QVariantMap& params);

private:
    TDMTab& dm_;
    QHash<int, PostingOrder> orders_;
    QHash<int, QList<CommissionArithmetic::SplitRow>> splits_;
    QHash<int, PostingCompany> companies_;
    QHash<int, Named> customers_, sellers_, carriers_;
    std::map<std::tuple<int, int, int>, SellerRate::Facts> rates_;
};
