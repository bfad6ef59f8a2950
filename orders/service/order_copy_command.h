#pragma once
#include "orders/model/order_entry_state.h"
#include "orders/store/order_copier.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TDMTab;
class DocumentNumbers;
class OrderHeaderStore;

// "COPIA DO PEDIDO": the guards, the count, one customer per copy, the inactive-customer stop
// and the closing message. The window hands in the prompt and the customer look-up. The quote's
// "COPIAR O ORÇAMENTO" is one copy (copyOne), its guards the footer's.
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

    // `numbers` number documents of `kind`, the kind copied.
    OrderCopyCommand(TDMTab& dm, DocumentNumbers& numbers, OrderHeaderStore& headers,
                     const SalesDocumentKind& kind = SalesDocumentKind::order());

    std::function<int()> askCount; // NC
    // The customer of the next copy, the source's offered first; nullopt keeps the offered one.
    std::function<std::optional<Customer>(int offered)> chooseCustomer;
    // Each copy stored (the window shows its number and block number).
    std::function<void(const OrderCopier::Result&)> copied;

    // Copies made by the last run, in order.
    QList<OrderCopier::Result> made;

    Outcome run(const Input& in);
    // One copy for the customer chosen, without the window's guards: an inactive customer
    // stops it before a number or block number is taken; "COPIA DO PEDIDO EFETIVADA!!" once
    // it is stored, a failure's reason otherwise (nothing of the copy stays).
    Outcome copyOne(const Input& in);
    OrderCopier& copier() { return copier_; }

    // The customer's code, situation and contact; nullopt when there is no such customer.
    std::optional<Customer> readCustomer(int code);

private:
    // The next copy: false with `stop` set when it stops the run.
    bool copyNext(const Input& in, Outcome& stop);
    // `count` copies, then the closing message; a failure's reason instead.
    Outcome copies(const Input& in, int count);

    TDMTab& dm_;
    OrderCopier copier_;
};

// "TRANSFORMA EM PEDIDO": the document shown (a quote) becomes a new order for the window's
// customer: the block number and the order number first, then the order and the source's mark
// in one transaction (a failure gives the number back and leaves the source as it was); the
// message and the hand-over to the main window (OrcTra 0, PedTra the order) after the commit.
// The window's guards are the caller's; it closes the window when `done`.
class DocumentConversion {
public:
    DocumentConversion(TDMTab& dm, OrderHeaderStore& headers, const SalesDocumentKind& kind);
    ~DocumentConversion();

    struct Outcome {
        bool done = false;
        OrderCopier::Result made;
    };
    // `company` is the company field's code (its block number), `customer` the window's
    // customer, `remark` the note as typed.
    Outcome run(int source, int company, int customer, const QString& remark);

    static QString doneMessage(int order) { return QStringLiteral("Orçamento transformado em pedido: ") + QString::number(order); }

    // After each item row written (the progress strip; tests stop there).
    std::function<void(int itemsWritten)> onItem;

private:
    TDMTab& dm_;
    std::unique_ptr<DocumentNumbers> numbers_;
    OrderCopier copier_;
};
