#pragma once
#include "orders/model/order_entry_state.h"
#include "orders/store/order_copier.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class TDMTab;
class DocumentNumbers;
class OrderHeaderStore;

// "COPIA DO PEDIDO": the guards, the count, one customer per copy, the inactive-customer stop
// and the closing message. The window hands in the prompt and the customer look-up.
class OrderCopyCommand {
public:
    struct Customer {
        int code = 0;
        int situacao = 0;
        QString contato;
        bool inactive() const { return situacao == 1 || situacao == 3; }
    };
    struct Input : ShownDocument {
        int sourceCustomer = 0;
        QString remark;  // ObsPed
    };
    enum class Outcome { NoOrder, NotCalculated, NoCopies, Done, InactiveCustomer, Failed };

    OrderCopyCommand(TDMTab& dm, DocumentNumbers& numbers, OrderHeaderStore& headers);

    std::function<int()> askCount; // NC
    // The customer of the next copy, the source's offered first; nullopt keeps the offered one.
    std::function<std::optional<Customer>(int offered)> chooseCustomer;
    // Each copy stored (the window shows its number and block number).
    std::function<void(const OrderCopier::Result&)> copied;

    // Copies made by the last run, in order.
    QList<OrderCopier::Result> made;

    Outcome run(const Input& in);
    OrderCopier& copier() { return copier_; }

    // The customer's code, situation and contact; nullopt when there is no such customer.
    std::optional<Customer> readCustomer(int code);

private:
    TDMTab& dm_;
    OrderCopier copier_;
};
