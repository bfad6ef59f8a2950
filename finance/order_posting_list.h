#pragma once
#include "finance/commission_arithmetic.h"
#include "finance/posting_order.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QString>

class PostingReads;
class TDMTab;

// One row of the posting window's order list (`TCapPed`): the order as it was when listed.
struct OrderListRow {
    int pedidoVendedor = 0, pedido = 0, codigoVendedor = 0;
    QString representada, cliente, condicaoPagamento, dataEntrega, ordCom, desMul;
    QDate dataPedido;
    Money valorPedido, valorEntregue, saldoPedido, perComRep;
    std::optional<Money> totIpi, totSubTri;

    CommissionArithmetic::ListedOrder listed() const { return {valorPedido, totIpi, totSubTri, perComRep}; }
    static OrderListRow of(const PostingOrder& o, const QString& company, const QString& customer, const QString& ordCom);
};

// The order list of the posting window, keyed by order number, and the two ways of filling it.
class OrderPostingList {
public:
    // TipFil: what the number typed in NumPed is.
    enum class SearchBy { Order = 0, PurchaseOrder = 1, CompanySequence = 2 };

    explicit OrderPostingList(TDMTab& dm) : dm_(dm) {}

    const QList<OrderListRow>& rows() const { return rows_; }
    int indexOf(int pedido) const;
    const OrderListRow* row(int index) const { return index >= 0 && index < rows_.size() ? &rows_[index] : nullptr; }
    void clear() { rows_.clear(); }
    // Adds the row unless its order is listed already; returns its index.
    int add(const OrderListRow& row);

    struct Found {
        bool found = false;
        int index = -1; // in the list
        PostingOrder order;
        PostingCompany company;
        QString customerName;
        bool customerRead = false;
        bool sellerRead = false;
        QString sellerName;
    };
    // FindOrderForPosting: the order the typed text stands for (the number itself when the
    // option finds none), added to the list unless listed (cancelled ones too). `text` is what
    // was typed, `number` its whole-number reading. `oneAtATime` empties the list first.
    // `reads`: a run's reads, whose order and registries are taken instead of read again.
    // Throws DbError.
    Found find(const QString& text, int number, SearchBy by, bool oneAtATime = false, PostingReads* reads = nullptr);

    // ListOrdersForPosting: the orders dated in the period, of the customer and the company
    // (0: any), cancelled ones left out, ordered by order date. Throws DbError.
    void listPeriod(const QDate& from, const QDate& to, int customer, int company);

private:
    TDMTab& dm_;
    QList<OrderListRow> rows_;
};

// The grid over the list, read-only.
class OrderPostingListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit OrderPostingListModel(const OrderPostingList& list, QObject* parent = nullptr);
    void reset();
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    const OrderPostingList& list_;
};
