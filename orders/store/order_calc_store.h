#pragma once
#include "orders/calc/order_calculator.h"
#include "orders/model/sales_document_kind.h"

#include <QSqlDatabase>
#include <functional>

class QSqlQuery;
class TDMTab;

// Binds the six-column key of an item row (:Pedido, :Fornecedor, :Classe, :SeqUsuario, :Cor,
// :Seq) to a prepared statement.
void bindCalcItemKey(QSqlQuery& q, int pedido, const OrderCalcItem& it);

// Reads an order with a fixed number of statements, whatever its size, and writes the
// calculated rows and the header totals in one transaction. The sizes T1..T15 belong to the
// item entry: only a size stored as null is written, as the 0 the calculation counted.
class OrderCalcStore {
public:
    explicit OrderCalcStore(TDMTab& dm, const SalesDocumentKind& kind = SalesDocumentKind::order())
        : dm_(dm), kind_(kind)
    {
    }
    // The window's boxes come in `sw` (noIpi, noSt, finalOnTotal); the rest is read here.
    OrderCalcData load(int pedido, int company, OrderCalcSwitches sw) const;
    // The order as stored, priced by its own company (CODIGOFORNECEDOR of the header): that
    // company's IPI switch and options (the boxes' switches, positions 15 and 37) and the
    // header's customer. Read through `db` (a transaction the caller holds on the main
    // connection); `lock` locks the header and item rows until that transaction ends.
    // `company` receives the order's company. A missing header throws DbError
    // ("PEDIDO n NÃO EXISTE - NADA FOI CALCULADO"), before anything is read or written for it.
    OrderCalcData loadStored(QSqlDatabase& db, int pedido, bool lock, int* company = nullptr) const;
    // What the read locks: nothing, the header alone (a run that rewrites every item row: a row
    // another workstation changed after the transaction began makes that rewrite fail with an
    // update conflict, and the run starts again), or the header and the item rows.
    enum class Lock { None, Header, HeaderAndItems };
    OrderCalcData loadStored(QSqlDatabase& db, int pedido, Lock lock, int* company = nullptr) const;
    // `afterItem` is told the number of item rows written so far (a long order's progress).
    void save(const OrderCalcData& data, const OrderCalcResult& result, bool writeItems,
              const std::function<void(int written)>& afterItem = {}) const;
    // The same inside a transaction the caller holds on the main connection.
    void saveIn(QSqlDatabase& db, const OrderCalcData& data, const OrderCalcResult& result, bool writeItems,
                const std::function<void(int written)>& afterItem = {}) const;

private:
    OrderCalcData loadWith(QSqlDatabase db, int pedido, int company, OrderCalcSwitches sw, Lock lock, bool fromHeader,
                           int* storedCompany) const;
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
};
