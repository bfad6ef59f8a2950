#pragma once
#include "orders/model/sales_document_kind.h"
#include "platform/core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class TDMTab;

// The customer's earlier orders at a company (the history panel's list): the orders dated
// from `years` × 12 months before today up to today, the current order left out. Carrier,
// freight and value are listed only for an order whose carrier can be read.
class CustomerOrderHistory {
public:
    struct Row {
        int pedido = 0;
        QDate dataPedido;
        QString condicaoPagamento;
        QString formaPagamento;
        QString dataEntrega;
        QString desMul;
        QString observacao;
        QString transp;                 // carrier name (empty without a carrier row)
        int codTra = 0;
        QString frete;
        std::optional<Money> valPed;
    };

    explicit CustomerOrderHistory(TDMTab& dm, const SalesDocumentKind& kind = SalesDocumentKind::order())
        : dm_(dm), kind_(kind)
    {
    }

    // AnosAtras from the panel's APes: 1 when unreadable.
    static int yearsFromText(const QString& aPes);
    static QDate periodStart(const QDate& today, int years) { return today.addMonths(-12 * years); }

    // Throws DbError.
    QList<Row> search(int currentOrder, int customer, int company, int years, const QDate& today);

private:
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
};
