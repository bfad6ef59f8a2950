#pragma once
#include "data/dm_tab.h"

#include <QList>
#include <QString>
#include <functional>

// What hangs on an order and on a customer, as data: each step deletes the rows of one table
// whose column equals the order number or the customer code. An order's rows go in this order,
// its header last; the customer's rows after its orders, its CLIENTE row last.
struct CascadeStep {
    DbId db;
    QString table;
    QString column;
    // false: the rows go with the customer only, not when the order window deletes one order
    bool withOrder = true;
};

namespace DeleteCascade {
const QList<CascadeStep>& orderSteps();
const QList<CascadeStep>& customerSteps();

// The two transactions of one cascade: every statement runs in them and nothing is
// committed until all of them succeeded. A failure throws CustomerError naming the table.
class Run {
public:
    explicit Run(TDMTab& dm);
    ~Run();
    // Called before each step (progress, and a window processing its events).
    std::function<void(const CascadeStep&, int key)> beforeStep;

    void deleteOrder(int pedido);
    // The order alone (the order window's deletion): the steps that go with one order.
    void deleteSingleOrder(int pedido);
    // The customer's orders with their rows, then its own rows.
    void deleteCustomer(int codigo);
    // Main database first: a failure there leaves both untouched.
    void commit();

private:
    void step(const CascadeStep& s, int key);
    struct Impl;
    std::unique_ptr<Impl> d_;
};
}

// The registry's deletions: "Deleta" for one customer and "Elimina todos " for all, with their
// questions and messages. Each customer goes whole or not at all.
class CustomerDeletion {
public:
    explicit CustomerDeletion(TDMTab& dm);

    std::function<void(const CascadeStep&, int key)> beforeStep;
    // Between customers of "Elimina todos " (the window's progress strip).
    std::function<void(int deleted)> onCustomerDeleted;

    int orderCount(int codigo) const;
    // One customer with everything of the cascade, atomic. Throws CustomerError.
    void deleteCustomer(int codigo);

    enum class Outcome { Deleted, Kept, Failed };
    // "Deleta": "Elimina Registro?", then "Cliente com pedidos - Confirma exclusão?" when it has
    // orders; "Registro Excluído!" after the delete; a failure shows its text.
    Outcome Deleta(int codigo);
    // "Elimina todos ": asks "VC IRÁ ELIMINAR TODOS OS CLIENTES - ABORTA ?"; only No goes on.
    // Returns how many were deleted; a failure stops with its message.
    int EliminaTodos();

private:
    TDMTab& dm_;
};
