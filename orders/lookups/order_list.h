#pragma once
// The order lists of the look-up family (the general look-up, the customer's orders, the
// deletion of selected orders, the comparison and the sending list): one row type, one
// in-memory list with its marks, sorts and marked-only view, and one reader. Each window is
// a descriptor (orders/model/document_lists.h); the marks live only in the list, never in the
// header table.
#include "orders/model/document_lists.h"
#include "orders/service/document_outputs.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TDMTab;
struct SalesDocumentKind;

struct ListedOrder {
    bool sel = false;       // "X": marked
    bool cancelled = false; // "C": cannot be marked
    int pedido = 0;
    int pedidoVendedor = 0;
    QString representada;
    QString cliente;
    QString condicaoPagamento;
    QDate dataPedido;
    QString dataEntrega;
    QString desMul;
    double valorPedido = 0;
    double qtd = 0;          // QTDTOTAL
    QDate dataProgramacao;
    QString nomVen;
    int codigoRep = 0;       // CODIGOFORNECEDOR
    int codigoCliente = 0;
    int codigoVendedor = 0;
    int status = 0;          // BORDERO
    bool unattended = false; // the document's situation row says "Não atendida" (1)

    QString mark() const { return cancelled ? QStringLiteral("C") : sel ? QStringLiteral("X") : QStringLiteral(" "); }
    // The date as yyyyMMdd followed by the order number in 7 digits.
    QString datPed() const;
};

// What one search asks for. A code of 0 leaves its filter off.
struct OrderListQuery {
    bool period = true;
    QDate from, to;     // DATAPEDIDO, both included
    int company = 0;
    int customer = 0;
    int seller = 0;
    int status = -1;    // BORDERO; -1 = "Todos"
    int exclude = 0;    // an order left out (the one being entered)
};

// Reads the lists: the orders with their customers in one main-database query, the companies'
// and sellers' names once per search. A kind whose headers live in the transfer database is
// read there in one query joined with its companies (and its situations where the list draws
// them), the customers' names once per search. Throws DbError.
class OrderListSource {
public:
    // Called with each order read; returns true to stop there.
    using Step = std::function<bool(int pedido)>;
    static QList<ListedOrder> search(TDMTab& dm, const OrderListDescriptor& d, const OrderListQuery& q, const Step& step = {});
    // The SITPED line of an order ("SIT.PED..: ..."), blank without a row or on any error.
    struct SendingLine {
        QString text;
        QColor colour;
    };
    static SendingLine sendingLine(TDMTab& dm, int pedido);
    // The typed number alone, whatever the period and filters; empty for a text that is not one.
    static QList<ListedOrder> byNumber(TDMTab& dm, const OrderListDescriptor& d, const QString& text);
};

// The in-memory list shown in a window's grid: marks, sort by title, marked-only view.
class OrderListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit OrderListModel(const OrderListDescriptor& d, QObject* parent = nullptr);

    const OrderListDescriptor& descriptor() const { return d_; }

    // A new list: sorted by the descriptor's order, titles as after a search, every row shown.
    void setRows(QList<ListedOrder> rows);
    void clear() { setRows({}); }
    const QList<ListedOrder>& rows() const { return rows_; }
    QList<ListedOrder>& rowsForUpdate() { return rows_; }
    // The rows the grid shows (all, or the marked ones in the marked-only view).
    int shownCount() const { return int(shown_.size()); }
    const ListedOrder* shownRow(int i) const;
    QList<ListedOrder> marked() const;

    enum class Toggle { Marked, Unmarked, Cancelled, NoRow };
    // The double click: a cancelled row says "NÃO PODE SER SELECIONADO - PEDIDO CANCELADO!!".
    Toggle toggle(int shownRow);
    // "Seleciona todos" / "Tira Seleção": every row that is not cancelled; the whole list shown.
    void markAll(bool sel);
    void setMarkedOnly(bool on);
    bool markedOnly() const { return markedOnly_; }

    // A title click: sorts when the column sorts (true), else only resets the titles.
    bool sortByColumn(int column);
    OrderListField sortField() const { return sortField_; }
    bool titlesReset() const { return titlesReset_; }
    QString title(int column) const;

    // Display text of a shown cell.
    QString cellText(int shownRow, int column) const;
    // With editsInMemory: a shown row left out of the list (false without one).
    bool removeShownRow(int shownRow);
    // With editsInMemory: a cell's new text, in the list only. The mark takes "X" or a blank,
    // the number a whole number above 0, a date dd/mm/yyyy; anything else is refused (false)
    // and the cell keeps its value. A row whose sort key changes moves to its place.
    bool editCell(int shownRow, int column, const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    static QString cancelledMessage() { return QStringLiteral("NÃO PODE SER SELECIONADO - PEDIDO CANCELADO!!"); }
    // What a refused edit of a cell says (editRefused).
    static QString refusedEditMessage(OrderListField f);

signals:
    // An edit refused: the cell kept its value; `message` says why.
    void editRefused(const QString& message);

private:
    // Sorts the rows by `f`; the result maps each row's old position to its new one.
    QList<int> sortRows(OrderListField f);
    // After an edit of the sort key: the rows sorted again, the grid's rows following them.
    void resortKeepingRows();
    void rebuildShown();
    const OrderListDescriptor& d_;
    QList<ListedOrder> rows_;
    QList<int> shown_;
    bool markedOnly_ = false;
    OrderListField sortField_ = OrderListField::DataPedido;
    bool titlesReset_ = false;
    int highlighted_ = -1; // the column whose title shows the sort after a click
};
