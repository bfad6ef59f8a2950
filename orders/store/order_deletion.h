#pragma once
#include "orders/model/sales_document_kind.h"
#include <QSqlDatabase>

#include <QString>
#include <functional>

class TDMTab;
struct CascadeStep;

// "ELIMINAR O PEDIDO", "ELIMINA ORÇAM." and the undoing of a programmed order: a document
// without invoices goes with every row that hangs on it (pending discount rows and the
// cancellation date too), in one transaction of the main database, then its sending situation
// in the transfer database. The number stays in the register.
class OrderDeletion {
public:
    enum class Outcome { Deleted, Invoiced, Kept, Failed };

    explicit OrderDeletion(TDMTab& dm, const SalesDocumentKind& kind = SalesDocumentKind::order());

    // An invoice of the order in the kind's invoice table (transfer database).
    bool invoiced(int order);

    // DeleteOrder: refuses an invoiced order ("Pedido com faturamento - ..."), asks
    // "Elimina o pedido?" when `ask` (only Yes goes on), checks the invoices again and deletes;
    // "Pedido eliminado!!!!!" when `confirm`. A failure shows why and keeps every row.
    Outcome DeleteOrder(int order, bool ask = true, bool confirm = true);
    // The deletion itself, without checks or messages. Throws CustomerError or DbError.
    void deleteRows(int order);
    // The same rows inside the caller's transactions on the main and the transfer database
    // (the caller commits or rolls back both; for a kind with its own cancellation date table
    // it calls OrderCancellation::ensureDateTable before them). Throws DbError naming the table.
    void deleteRows(QSqlDatabase& main, QSqlDatabase& trans, int order);

    // The helpers the window shares with other commands, each one committed statement.
    void DeleteOrderDiscountRows(int order);   // the final discounts (PerMulFin)
    void DeleteOrderCommissionRows(int order); // COMVEN
    void DeleteOrderHistory(int order);        // HISCLI

    // Before each table's delete (tests force a failure there).
    std::function<void(const CascadeStep&, int key)> beforeStep;

    static QString invoicedMessage() { return QStringLiteral("Pedido com faturamento - Estorne o ciclo - depois elimine"); }

private:
    void deleteBy(const QString& table, int order);
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
};
