#pragma once
#include <QSqlDatabase>
#include <QString>
#include <functional>

// The mailing to the customers of a product segment: marks them in CLIENTE.SELECIONADO and
// gathers their addresses, the first as recipient, the others hidden from each other in Bcc.
class SegmentMailing {
public:
    struct Addresses {
        QString to;
        QString bcc; // ";"-separated
    };
    // Active customers (situation neither 1 nor 3) get SELECIONADO 1 when they belong to the
    // segment, else 0. One transaction; `step` runs after each customer.
    static void MarkSegmentCustomers(const QSqlDatabase& mainDb, const QSqlDatabase& transDb, int codSeg,
                                     const std::function<void()>& step = {});
    // The marked active customers' addresses; empty, "." and ".." are skipped.
    static Addresses MarkedAddresses(const QSqlDatabase& mainDb);
};
