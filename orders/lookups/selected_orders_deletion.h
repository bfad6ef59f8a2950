#pragma once
#include <QList>
#include <QString>
#include <functional>

class TDMTab;
struct CascadeStep;

// "Elimina pedidos selecionados": every marked order goes with its invoices (NFPED) and the
// rows the order deletion removes, without the invoice check. Each order is deleted whole in
// one transaction per database, or not at all; the run stops at the first order that fails.
class SelectedOrdersDeletion {
public:
    explicit SelectedOrdersDeletion(TDMTab& dm);

    enum class Outcome { NoneMarked, Aborted, Done, Failed };

    // The question and the run over `marked` (list order). `onDeleted` after each order (the
    // window's "Pedido Eliminado: " line).
    Outcome run(const QList<int>& marked);
    std::function<void(int order)> onDeleted;
    // Before each table's delete (tests force a failure there).
    std::function<void(const CascadeStep&, int order)> beforeStep;

    // One order with its invoices, in two transactions: the transfer database's commits first.
    // Throws DbError, with nothing of the order changed unless the error says so.
    void DeleteOrderWithDependants(int order);

    static QString noneMarkedMessage()
    {
        return QStringLiteral("NÃO HÁ PEDIDO PARA EXCLUSÃO - CLIQUE DUAS VEZES NO(S) PEDIDO(S) PARA SELECIONAR SEL =  X) ");
    }
    static QString question() { return QStringLiteral("VC IRÁ ELIMINAR TODOS OS PEDIDOS SELECIONADOS - ABORTA ?"); }
    static QString doneMessage() { return QStringLiteral("PROCESSO EFETIVADO"); }

private:
    TDMTab& dm_;
};
