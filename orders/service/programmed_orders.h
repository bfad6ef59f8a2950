#pragma once
#include "orders/model/order_entry_state.h"
#include "orders/store/order_copier.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>

class TDMTab;
class DocumentNumbers;
class OrderHeaderStore;

// The programmed orders of the finish page: new orders programmed from the order shown (with
// or without its items), the order programmed on itself, and the undoing of either.
class ProgrammedOrders {
public:
    ProgrammedOrders(TDMTab& dm, DocumentNumbers& numbers, OrderHeaderStore& headers,
                     const SalesDocumentKind& kind = SalesDocumentKind::order());

    struct Input : ShownDocument {
        QString datPro;  // the programmed date as typed
        QString remark;  // ObsPedPro
    };
    enum class Outcome { NoOrder, NotCalculated, InvalidDate, Done, Failed, Nothing };

    static QString invalidDateMessage() { return QStringLiteral("DATA PROGRAMAÇÃO INVÁLIDA"); }

    // "Programar um novo pedido com itens" / "... sem itens". The new order is left in `made`.
    Outcome create(const Input& in, bool withItems);
    OrderCopier::Result made;

    // "Programar  este ped.": the order in the number field programmed on itself.
    Outcome programThis(const QString& pedido, const QString& datPro);

    // "Desfazer program." with `selected` the list's current row (0 = none): the order shown
    // un-programmed, or the programmed order deleted (an invoiced one is refused).
    Outcome undo(int shown, int selected);

    // The header rows programmed from the order (PROGRAMADO = order).
    QList<QSqlRecord> list(int order);

    OrderCopier& copier() { return copier_; }

private:
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
    OrderCopier copier_;
};
