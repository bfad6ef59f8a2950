/*
 * Keeps order rows in memory and shows them as a read-only table. find() takes one order by its
 * number, purchase order or company sequence, while listPeriod() replaces the content with the
 * orders of a date range; both build rows with OrderListRow::of() and put them in through add(),
 * so an order is listed once. The model refers to the list and holds no copy, so its reset() has
 * to follow a change of the list.
 */
#include "finance/order_posting_list.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/posting_numbers.h"
#include "finance/posting_reads.h"
#include "orders/model/sales_document_kind.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <algorithm>

OrderListRow OrderListRow::of(const PostingOrder& o, const QString& company, const QString& customer, const QString& ordCom)
{
    OrderListRow r;
    r.pedidoVendedor = o.pedidoVendedor;
    r.pedido = o.pedido;
    r.codigoVendedor = o.codigoVendedor;
    r.representada = company;
    r.cliente = customer;
    r.condicaoPagamento = o.condicaoPagamento;
    r.dataEntrega = o.dataEntrega;
    r.ordCom = ordCom;
    r.desMul = o.desMul;
    r.dataPedido = o.dataPedido;
    r.valorPedido = o.valorPedido;
    r.valorEntregue = o.valorEntregue;
    // an order never posted stores no balance yet (its SALDOPEDIDO is 0 from the order's save):
    // what is left of it is its value less what was delivered
    r.saldoPedido = o.lancado == 1 || o.lancado == 2
        ? o.saldoPedido
        : CommissionArithmetic::orderBalance(o.valorPedido, o.valorEntregue, Money());
    // A missing rate becomes zero here, while the two totals below stay optional and can still
    // tell "none" from zero.
    r.perComRep = o.perComRep.value_or(Money());
    r.totIpi = o.totIpi;
    r.totSubTri = o.totSubTri;
    return r;
}

int OrderPostingList::indexOf(int pedido) const
{
    // A plain scan, because listPeriod() leaves the rows in date order and a search by halves on
    // the number would miss some.
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].pedido == pedido)
            return i;
    return -1;
}

int OrderPostingList::add(const OrderListRow& row)
{
    const int at = indexOf(row.pedido);
    // The row already listed is kept, not refreshed. A caller that wants the order's present
    // figures empties the list first.
    if (at >= 0)
        return at;
    // kept in order-number order, as the list's index has it
    auto it = std::lower_bound(rows_.begin(), rows_.end(), row.pedido,
                               [](const OrderListRow& r, int p) { return r.pedido < p; });
    // With 10, 20 and 40 listed, 30 goes in at index 2 and 40 moves to 3, so an index kept from
    // before an insertion may point to another order.
    const int index = int(it - rows_.begin());
    rows_.insert(index, row);
    return index;
}

namespace {

QString customerNameOf(TDMTab& dm, int code, bool* read)
{
    QSqlQuery q = Sql::exec(dm.db(DbId::Main), QStringLiteral("select NOME from CLIENTE where CODIGO = :C"),
                            {{QStringLiteral(":C"), code}});
    *read = q.next();
    return *read ? q.value(0).toString() : QString();
}

} // namespace

OrderPostingList::Found OrderPostingList::find(const QString& text, int number, SearchBy by, bool oneAtATime,
                                               PostingReads* reads)
{
    const SalesDocumentKind& kind = SalesDocumentKind::order();
    const QSqlDatabase main = dm_.db(kind.headerDatabase);
    // Held for the whole search, which reads the order's header from one database and the seller
    // from the other.
    const ReadGuard guard({main, dm_.db(DbId::Trans)});
    // Stays in force when the lookup below finds nothing: 123 typed as a purchase order that no
    // order carries is then tried as order 123.
    int pedido = number;
    if (by != SearchBy::Order) {
        // The column is one of two fixed names and can go into the statement's text; what was
        // typed is bound as a value, a text for the purchase order and a number for the sequence.
        const QString column = by == SearchBy::PurchaseOrder ? QStringLiteral("ORDCOM") : QStringLiteral("PEDSEQREP");
        const QVariant key = by == SearchBy::PurchaseOrder ? QVariant(text) : QVariant(number);
        QSqlQuery q = Sql::exec(main, QStringLiteral("select %1 from %2 where %3 = :K order by %1")
                                          .arg(kind.numberColumn, kind.headerTable, column),
                                {{QStringLiteral(":K"), key}});
        // The lowest order number wins when several match.
        if (q.next())
            pedido = q.value(0).toInt();
    }
    Found f;
    f.order = reads ? reads->order(pedido) : PostingOrder::read(dm_, pedido);
    // Emptied before the order is known to exist, so a search that fails leaves an empty list.
    if (oneAtATime)
        rows_.clear();
    if (!f.order.found)
        return f;
    f.found = true;
    if (reads) {
        const PostingReads::Named& customer = reads->customer(f.order.codigoCliente);
        f.customerRead = customer.found;
        f.customerName = customer.name;
        f.company = reads->company(f.order.codigoFornecedor);
    } else {
        f.customerName = customerNameOf(dm_, f.order.codigoCliente, &f.customerRead);
        f.company = PostingCompany::read(dm_, f.order.codigoFornecedor);
    }
    // The column shows what was searched by: the company's sequence number in that mode, the
    // purchase order in the others.
    const QString ordCom = by == SearchBy::CompanySequence ? QString::number(f.order.pedSeqRep) : f.order.ordCom;
    // If the order was listed before, the index is that of the older row, while f.order holds the
    // order as just read.
    f.index = add(OrderListRow::of(f.order, f.company.nome, f.customerName, ordCom));
    if (reads) {
        const PostingReads::Named& seller = reads->seller(f.order.codigoVendedor);
        f.sellerRead = seller.found;
        f.sellerName = seller.name;
        return f;
    }
    QSqlQuery seller = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select NOME from VENDEDOR where CODIGO = :C"),
                                 {{QStringLiteral(":C"), f.order.codigoVendedor}});
    // A missing seller does not undo the find: the order is listed and found stays true, and the
    // caller decides by sellerRead.
    f.sellerRead = seller.next();
    if (f.sellerRead)
        f.sellerName = seller.value(0).toString();
    return f;
}

void OrderPostingList::listPeriod(const QDate& from, const QDate& to, int customer, int company)
{
    rows_.clear();
    const SalesDocumentKind& kind = SalesDocumentKind::order();
    // Both end dates belong to the period.
    QString sql = QStringLiteral("select %1 from %2 where DATAPEDIDO between :Ini and :Fin").arg(kind.numberColumn, kind.headerTable);
    QVariantMap p{{QStringLiteral(":Ini"), from}, {QStringLiteral(":Fin"), to}};
    // A condition and its parameter are added together, so that no value is bound without a
    // placeholder.
    if (customer != 0) {
        sql += QStringLiteral(" and CODIGOCLIENTE = :Cli");
        p.insert(QStringLiteral(":Cli"), customer);
    }
    if (company != 0) {
        sql += QStringLiteral(" and CODIGOFORNECEDOR = :Rep");
        p.insert(QStringLiteral(":Rep"), company);
    }
    QSqlQuery q = Sql::exec(dm_.db(kind.headerDatabase), sql, p);
    QList<int> orders;
    // The numbers are all fetched before the loop below, which runs other statements and lets
    // window events in.
    while (q.next())
        orders << q.value(0).toInt();
    // Names by code, so 200 orders of 3 customers cost 3 customer queries. A customer not found is
    // kept with an empty name and not asked for again.
    QHash<int, QString> customers, companies;
    for (int pedido : orders) {
        // Keeps the window painting during a long period; its handlers run while rows_ is only
        // partly filled.
        QCoreApplication::processEvents();
        const PostingOrder o = PostingOrder::read(dm_, pedido);
        // The order is read after its number was fetched and may be gone by then.
        if (!o.found || o.cancelled())
            continue;
        if (!customers.contains(o.codigoCliente)) {
            bool read = false;
            customers.insert(o.codigoCliente, customerNameOf(dm_, o.codigoCliente, &read));
        }
        if (!companies.contains(o.codigoFornecedor))
            companies.insert(o.codigoFornecedor, PostingCompany::read(dm_, o.codigoFornecedor).nomeFantasia);
        add(OrderListRow::of(o, companies.value(o.codigoFornecedor), customers.value(o.codigoCliente), o.ordCom));
    }
    // add() has put the rows in number order, and a stable sort keeps it within a day: 5 of 3 May,
    // 7 and 9 of 2 May end as 7, 9, 5.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const OrderListRow& a, const OrderListRow& b) { return a.dataPedido < b.dataPedido; });
}

namespace {
// Tied by position to the cases in data(), and by length to the 10 in columnCount() and
// headerData(); a new column changes all four.
const char* const kListTitles[] = {"Pedido", "Ord.com/bloco", "Data pedido", "Val.pedido", "Val. entregue",
                                   "Saldo pedido", "Cond. pagamento", "Data entrega", "Representada", "Cliente"};
}

OrderPostingListModel::OrderPostingListModel(const OrderPostingList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list)
{
}

void OrderPostingListModel::reset()
{
    // Nothing is altered between the two calls. They make the views drop what they hold and ask
    // again, which also covers a changed number of rows.
    beginResetModel();
    endResetModel();
}

int OrderPostingListModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gets zero.
    return parent.isValid() ? 0 : int(list_.rows().size());
}

int OrderPostingListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 10; }

QVariant OrderPostingListModel::data(const QModelIndex& index, int role) const
{
    // Null for an index outside the list, such as one a view kept from before the list shrank; the
    // cell is then empty.
    const OrderListRow* r = list_.row(index.row());
    if (!r)
        return {};
    // Columns 3 to 5 are the money ones.
    if (role == Qt::TextAlignmentRole && index.column() >= 3 && index.column() <= 5)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    using PostingNumbers::formatted;
    switch (index.column()) {
    case 0: return r->pedido;
    case 1: return r->ordCom;
    case 2: return r->dataPedido.toString(QStringLiteral("dd/MM/yyyy"));
    case 3: return formatted(r->valorPedido, PostingNumbers::kMoneyPattern);
    case 4: return formatted(r->valorEntregue, PostingNumbers::kMoneyPattern);
    case 5: return formatted(r->saldoPedido, PostingNumbers::kMoneyPattern);
    case 6: return r->condicaoPagamento;
    case 7: return r->dataEntrega;
    case 8: return r->representada;
    case 9: return r->cliente;
    }
    return {};
}

QVariant OrderPostingListModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 10)
        return {};
    return QString::fromUtf8(kListTitles[section]);
}
