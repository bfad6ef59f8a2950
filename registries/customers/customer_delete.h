#pragma once
#include "data/dm_tab.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

// What hangs on a document and on a customer, as data: each step deletes the rows of one table
// whose column equals the document number or the customer code. The customer's rows go after
// its documents, its CLIENTE row last.
struct CascadeStep {
    DbId db;
    QString table;
    QString column;
    // false: the rows go with the customer only, not when the order window deletes one order
    bool withOrder = true;
};

namespace DeleteCascade {
const QList<CascadeStep>& customerSteps();

// The two transactions of one cascade: every statement runs in them and nothing is
// committed until all of them succeeded. A failure throws CustomerError naming the table.
class Run {
public:
    explicit Run(TDMTab& dm);
    ~Run();
    // Called before each step (progress, and a window processing its events).
    std::function<void(const CascadeStep&, int key)> beforeStep;

    // The rows of one table whose column equals `key`, inside the run's transaction.
    void step(const CascadeStep& s, int key);
    // The run's transaction on that database (reads that must see its deletes).
    QSqlDatabase& db(DbId db);
    // The customer's documents with their rows (through customerDocuments()), then its own rows.
    void deleteCustomer(int codigo);
    // Main database first: a failure there leaves both untouched.
    void commit();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The documents that hang on a customer belong to a library built after this one: it hands
// these in at start (the application's registration), and the customer deletion takes them
// with the customer. Unset, a customer is deleted with its own rows only.
struct CustomerDocuments {
    std::function<int(TDMTab& dm, int customer)> count;
    std::function<void(Run& run, int customer)> remove;
};
void setCustomerDocuments(CustomerDocuments documents);
const CustomerDocuments& customerDocuments();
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
