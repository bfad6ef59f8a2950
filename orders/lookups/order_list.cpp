/*
 * Reads order headers into ListedOrder rows and keeps them in a table model that marks, sorts,
 * filters and edits them in memory. OrderListSource turns a query into a where clause, and
 * listRead runs it on the main or the transfer database as the descriptor's document kind demands.
 * The model owns the rows in rows_, while shown_ holds the positions the grid displays, so a
 * change to the rows' order, number or visible marks must be followed by rebuildShown inside a
 * model reset or layout change. The descriptor decides columns, colours, first order and whether
 * editing is allowed.
 */
#include "orders/lookups/order_list.h"
#include "data/best_effort.h"
#include "orders/model/sales_document_kind.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "platform/core/money.h"
#include "platform/report/display_format.h"
#include "ui/lookup_list_model.h"
#include "ui/text_order.h"

#include <QBrush>
#include <QCollator>
#include <QColor>
#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <algorithm>
#include <numeric>

// Date and number as one sortable text: order 123 of 5 March 2024 gives "202403050000123". Seven
// digits is a minimum width, so longer numbers widen the text and no longer compare in step with
// shorter ones.
QString ListedOrder::datPed() const
{
    return dataPedido.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(pedido, 7, 10, QLatin1Char('0'));
}

namespace {

using F = OrderListField;

QString listDate(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Both limits are exclusive: CANCELADO 3 is still a live order and 4 a cancelled one; BORDERO 2 is
// live and 3 cancelled. A null column arrives here as 0, hence not cancelled.
bool listCancelled(const OrderListDescriptor& d, int cancelado, int bordero)
{
    switch (d.cancelled) {
    case OrderListDescriptor::Cancelled::CanceladoAbove3: return cancelado > 3;
    case OrderListDescriptor::Cancelled::BorderoAbove2: return bordero > 2;
    case OrderListDescriptor::Cancelled::Never: return false;
    }
    return false;
}

// Loads the whole table once, so naming a row is a hash lookup instead of a query per order. The
// table name is placed in the SQL text because a bound parameter cannot stand for one; callers
// pass literals.
QHash<int, QString> listNames(TDMTab& dm, const QString& table, DbId db = DbId::Trans)
{
    QHash<int, QString> out;
    QSqlQuery q = Sql::exec(dm.db(db), QStringLiteral("select CODIGO, NOME from %1").arg(table));
    while (q.next())
        out.insert(q.value(0).toInt(), q.value(1).toString());
    return out;
}

// listRead takes these columns by position, 0 to 13, so a column added, removed or moved here must
// be matched there. The trailing comma lets each select append its own columns from 14 on.
const QString kListColumns = QStringLiteral(
    "select c.PEDIDO, c.PEDIDOVENDEDOR, c.DATAPEDIDO, c.VALORPEDIDO, c.QTDTOTAL, c.CODIGOFORNECEDOR, "
    "c.CODIGOCLIENTE, c.CODIGOVENDEDOR, c.CONDICAOPAGAMENTO, c.DATAENTREGA, c.DATAPROGRAMACAO, c.DESMUL, "
    "c.BORDERO, c.CANCELADO, ");
// The left join keeps an order whose customer no longer exists; its name then comes out empty.
const QString kListSelect = kListColumns + QStringLiteral("l.NOME from %1 c left join CLIENTE l on l.CODIGO = c.CODIGOCLIENTE ");

// The headers of the transfer database with their companies' names and, where asked, their
// situations; the customers' names are read apart.
QString transferSelect(const SalesDocumentKind& k, bool situation)
{
    // Without situations a null fills position 15, so the reading code stays the same; it converts
    // to 0 and the row counts as not unattended.
    QString s = kListColumns + QStringLiteral("r.NOME, ") + (situation ? QStringLiteral("s.SITUACAO ") : QStringLiteral("null "))
                + QStringLiteral("from %1 c left join REPRES r on r.CODIGO = c.CODIGOFORNECEDOR ").arg(k.headerTable);
    // Must hang on the same flag as the s.SITUACAO column above, which cannot be selected without
    // this join.
    if (situation)
        s += QStringLiteral("left join %1 s on s.PEDIDO = c.PEDIDO ").arg(k.situationTable);
    return s;
}

// Runs one select with the given where clause and turns each record into a row. Names that live in
// the same database as the headers come by join; those in another come from a hash read
// beforehand, since one query cannot join across the two connections. The clause must start with
// "where", and its placeholders must all be in p.
QList<ListedOrder> listRead(TDMTab& dm, const OrderListDescriptor& d, const QString& where, const QVariantMap& p,
                            const OrderListSource::Step& step)
{
    const SalesDocumentKind& k = d.documentKind();
    const bool transfer = k.headerDatabase != DbId::Main;
    // The situation table is joined just for lists that draw unattended rows in red, and for kinds
    // that have such a table.
    const bool situation = d.red == OrderListDescriptor::Red::UnattendedRows && !k.situationTable.isEmpty();
    const QHash<int, QString> companies = transfer ? QHash<int, QString>() : listNames(dm, QStringLiteral("REPRES"));
    const QHash<int, QString> sellers = listNames(dm, QStringLiteral("VENDEDOR"));
    const QHash<int, QString> customers = transfer ? listNames(dm, QStringLiteral("CLIENTE"), DbId::Main) : QHash<int, QString>();
    QList<ListedOrder> rows;
    // The table name is filled in before the where clause is appended, so a percent sign in the
    // clause would not be taken for a placeholder.
    QSqlQuery q = transfer ? Sql::exec(dm.db(k.headerDatabase), transferSelect(k, situation) + where, p)
                           : Sql::exec(dm.db(DbId::Main), kListSelect.arg(k.headerTable) + where, p);
    q.setForwardOnly(true);
    while (q.next()) {
        ListedOrder r;
        r.pedido = q.value(0).toInt();
        r.pedidoVendedor = q.value(1).toInt();
        r.dataPedido = q.value(2).toDate();
        r.valorPedido = q.value(3).toDouble();
        r.qtd = q.value(4).toDouble();
        r.codigoRep = q.value(5).toInt();
        r.codigoCliente = q.value(6).toInt();
        r.codigoVendedor = q.value(7).toInt();
        r.condicaoPagamento = q.value(8).toString();
        r.dataEntrega = q.value(9).toString();
        r.dataProgramacao = q.value(10).toDate();
        r.desMul = q.value(11).toString();
        r.status = q.value(12).toInt();
        // Uses r.status, so it has to come after the BORDERO column is read.
        r.cancelled = listCancelled(d, q.value(13).toInt(), r.status);
        // Position 14 changes meaning with the database: the company's name in the transfer
        // select, the customer's in the main one.
        if (transfer) {
            r.cliente = customers.value(r.codigoCliente);
            r.representada = q.value(14).toString();
            r.unattended = q.value(15).toInt() == 1;
        } else {
            r.cliente = q.value(14).toString();
            r.representada = companies.value(r.codigoRep);
        }
        // Looked up with constFind to tell an unknown seller, who gets the descriptor's noSeller
        // text, from one whose name is empty. With CodeAndName, seller 7 shows as "7 - " and the
        // name.
        const auto seller = sellers.constFind(r.codigoVendedor);
        if (seller == sellers.constEnd())
            r.nomVen = d.noSeller;
        else
            r.nomVen = d.seller == OrderListDescriptor::Seller::CodeAndName
                           ? QString::number(r.codigoVendedor) + QStringLiteral(" - ") + *seller
                           : *seller;
        rows << r;
        // Asked after the row is added, so the order at which the caller stops is still part of
        // the result.
        if (step && step(r.pedido))
            break;
    }
    return rows;
}

} // namespace

QList<ListedOrder> OrderListSource::search(TDMTab& dm, const OrderListDescriptor& d, const OrderListQuery& q, const Step& step)
{
    // The always-true condition lets each filter append itself with a leading "and", whichever
    // others are on. With customer 15 as the sole code and no period, the clause is "where 1 = 1
    // and c.CODIGOCLIENTE = :Cli ". No ordering is added: setRows of the model sorts.
    QString where = QStringLiteral("where 1 = 1 ");
    QVariantMap p;
    if (q.period) {
        where += QStringLiteral("and c.DATAPEDIDO between :Ini and :Fin ");
        p.insert(QStringLiteral("Ini"), q.from);
        p.insert(QStringLiteral("Fin"), q.to);
    }
    // Column and parameter names come from literals in this method; the value itself is bound. A
    // code of 0 adds neither text nor parameter, which keeps the two in step.
    auto code = [&](const char* column, const char* param, int value) {
        if (value == 0)
            return;
        where += QStringLiteral("and c.%1 = :%2 ").arg(QLatin1String(column), QLatin1String(param));
        p.insert(QLatin1String(param), value);
    };
    code("CODIGOCLIENTE", "Cli", q.customer);
    code("CODIGOFORNECEDOR", "Rep", q.company);
    code("CODIGOVENDEDOR", "Ven", q.seller);
    if (q.exclude != 0) {
        where += QStringLiteral("and c.PEDIDO <> :Exc ");
        p.insert(QStringLiteral("Exc"), q.exclude);
    }
    // Here 0 is a real status and only a negative one turns the filter off. The coalesce makes a
    // null BORDERO match status 0, as the rows read it.
    if (q.status >= 0) {
        where += QStringLiteral("and coalesce(c.BORDERO, 0) = :St ");
        p.insert(QStringLiteral("St"), q.status);
    }
    return listRead(dm, d, where, p, step);
}

QList<ListedOrder> OrderListSource::byNumber(TDMTab& dm, const OrderListDescriptor& d, const QString& text)
{
    bool ok = false;
    // Blank text, letters or a number too large for an int fail the conversion and return an empty
    // list without touching the database.
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        return {};
    QList<ListedOrder> rows = listRead(dm, d, QStringLiteral("where c.PEDIDO = :N"), {{QStringLiteral("N"), n}}, {});
    // Cancellation was already worked out from the stored status in listRead, so clearing it here
    // does not change which orders can be marked.
    for (ListedOrder& r : rows)
        r.status = 0; // the direct number leaves the status empty
    return rows;
}

// Turns the two sent flags, customer and company, into one of four coloured texts. A null flag
// reads as 0, not sent.
OrderListSource::SendingLine OrderListSource::sendingLine(TDMTab& dm, int pedido)
{
    const auto line = [&]() -> SendingLine {
        const SalesDocumentKind& k = SalesDocumentKind::order();
        QSqlQuery q = Sql::exec(dm.db(k.situationDatabase),
                                QStringLiteral("select SITCLI, SITREP from %1 where PEDIDO = :P").arg(k.situationTable),
                                {{QStringLiteral("P"), pedido}});
        if (!q.next())
            return {};
        const int cli = q.value(0).toInt(), rep = q.value(1).toInt();
        if (cli == 0 && rep == 0)
            return {QStringLiteral("SIT.PED..: NÃO ENVIADO  PARA O CLIENTE NEM PARA A REPRESENTADA"), QColor(Qt::red)};
        if (cli == 1 && rep == 1)
            return {QStringLiteral("SIT.PED..: ENVIADO  PARA O CLIENTE E REPRESENTADA"), QColor(Qt::blue)};
        if (cli == 0 && rep == 1)
            return {QStringLiteral("SIT.PED..: NÃO ENVIADO  PARA O CLIENTE E ENVIADO PARA A REPRESENTADA"), QColor(0x80, 0, 0x80)};
        if (cli == 1 && rep == 0)
            return {QStringLiteral("SIT.PED..: ENVIADO  PARA O CLIENTE E NÃO ENVIADO PARA A REPRESENTADA"), QColor(0, 0x80, 0)};
        // Reached when a flag holds something other than 0 or 1; the line stays blank.
        return {};
    };
    // an unread situation leaves the line blank: it claims nothing
    return bestEffort("the order's sending situation line", line).value_or(SendingLine{});
}

// d_ is a reference, so the descriptor must outlive the model.
OrderListModel::OrderListModel(const OrderListDescriptor& d, QObject* parent) : QAbstractTableModel(parent), d_(d) {}

// sortField_ starts as the date because the header colours and later edits consult it even when
// the list stays as read; sorting by number then replaces it. highlighted_ may keep an old column,
// which has no effect while titlesReset_ is false.
void OrderListModel::setRows(QList<ListedOrder> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    markedOnly_ = false;
    titlesReset_ = false;
    sortField_ = F::DataPedido;
    if (d_.order == OrderListDescriptor::Order::DatPed)
        sortRows(F::DataPedido);
    else if (d_.order == OrderListDescriptor::Order::Number)
        sortRows(F::Pedido);
    rebuildShown();
    endResetModel();
}

// Translates a grid row to its order through shown_; null when out of range. The pointer holds
// only until the rows are replaced, sorted or removed.
const ListedOrder* OrderListModel::shownRow(int i) const
{
    return i >= 0 && i < shown_.size() ? &rows_.at(shown_.at(i)) : nullptr;
}

// Goes through the whole list, not just the rows on display, and returns copies in list order.
QList<ListedOrder> OrderListModel::marked() const
{
    QList<ListedOrder> out;
    for (const ListedOrder& r : rows_)
        if (r.sel)
            out << r;
    return out;
}

// Flips the mark of one grid row and reports the new state; a cancelled row is left untouched.
OrderListModel::Toggle OrderListModel::toggle(int shownRow)
{
    if (shownRow < 0 || shownRow >= shown_.size())
        return Toggle::NoRow;
    ListedOrder& r = rows_[shown_.at(shownRow)];
    if (r.cancelled)
        return Toggle::Cancelled;
    r.sel = !r.sel;
    const Toggle t = r.sel ? Toggle::Marked : Toggle::Unmarked;
    // In the marked-only view an unmarked row has to vanish, which changes the row count and calls
    // for a reset; otherwise repainting that row is enough and the grid keeps its position.
    if (markedOnly_) {
        beginResetModel();
        rebuildShown();
        endResetModel();
    } else {
        emit dataChanged(index(shownRow, 0), index(shownRow, columnCount() - 1));
    }
    return t;
}

void OrderListModel::markAll(bool sel)
{
    beginResetModel();
    // Cancelled rows are skipped in both directions, so their mark stays as it was.
    for (ListedOrder& r : rows_)
        if (!r.cancelled)
            r.sel = sel;
    markedOnly_ = false;
    rebuildShown();
    endResetModel();
}

void OrderListModel::setMarkedOnly(bool on)
{
    beginResetModel();
    markedOnly_ = on;
    rebuildShown();
    endResetModel();
}

// Refills shown_ with positions in rows_, in list order. In the marked-only view, four rows with
// marks on positions 1 and 3 give {1, 3}. The callers announce the change to the views; this
// method emits nothing.
void OrderListModel::rebuildShown()
{
    shown_.clear();
    for (int i = 0; i < rows_.size(); ++i)
        if (!markedOnly_ || rows_.at(i).sel)
            shown_ << i;
}

// Reorders rows_ alone: shown_ still holds the old positions afterwards, so the caller has to run
// rebuildShown and send the model signals.
QList<int> OrderListModel::sortRows(OrderListField f)
{
    sortField_ = f;
    // stable, by index, so an edit's caller can follow the rows; a list in order stays as it is
    const auto sortBy = [this](auto less) {
        // Starts as the identity, which is already the right answer when the rows are in order and
        // nothing moves.
        QList<int> moved(rows_.size());
        std::iota(moved.begin(), moved.end(), 0);
        if (std::is_sorted(rows_.cbegin(), rows_.cend(), less))
            return moved;
        // order lists the old positions in their new sequence, and moved is its inverse. For
        // numbers 30, 10, 20, order becomes {1, 2, 0} and moved {2, 0, 1}: the row that was first
        // is now third.
        QList<int> order = moved;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(rows_.at(a), rows_.at(b)); });
        QList<ListedOrder> sorted;
        sorted.reserve(rows_.size());
        for (int i = 0; i < order.size(); ++i) {
            // Rows are moved out only once sorting is over, because the comparisons read them in
            // place through their indexes.
            sorted << std::move(rows_[order.at(i)]);
            moved[order.at(i)] = i;
        }
        rows_ = std::move(sorted);
        return moved;
    };
    // The tie-break of the other sorts too, so equal keys fall into date and number order. A row
    // without a valid date comes first.
    const auto byDatPed = [](const ListedOrder& a, const ListedOrder& b) {
        if (a.dataPedido != b.dataPedido)
            return a.dataPedido < b.dataPedido;
        return a.pedido < b.pedido;
    };
    switch (f) {
    case F::Pedido:
        return sortBy([](const ListedOrder& a, const ListedOrder& b) { return a.pedido < b.pedido; });
    case F::PedidoVendedor:
        return sortBy([&](const ListedOrder& a, const ListedOrder& b) {
            return a.pedidoVendedor != b.pedidoVendedor ? a.pedidoVendedor < b.pedidoVendedor : byDatPed(a, b);
        });
    case F::Cliente:
    case F::Representada:
        return sortBy([&](const ListedOrder& a, const ListedOrder& b) {
            const QString& x = f == F::Cliente ? a.cliente : a.representada;
            const QString& y = f == F::Cliente ? b.cliente : b.representada;
            const int c = TextOrder::collator().compare(x, y);
            return c != 0 ? c < 0 : byDatPed(a, b);
        });
    // Fields without an order of their own, and the date itself, sort by date and then number.
    default:
        return sortBy(byDatPed);
    }
}

void OrderListModel::resortKeepingRows()
{
    // Has to be emitted before the persistent indexes are collected: views answer it by storing
    // their selection and current cell as such indexes, which are then carried along below.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    // Grid rows are turned into list positions now, while shown_ still matches the old order.
    QList<int> rowsBefore;
    for (const QModelIndex& i : before)
        rowsBefore << (i.row() < shown_.size() ? shown_.at(i.row()) : -1);
    const QList<int> moved = sortRows(sortField_);
    rebuildShown();
    QHash<int, int> shownAt; // row of the list -> row of the grid
    for (int i = 0; i < shown_.size(); ++i)
        shownAt.insert(shown_.at(i), i);
    // Each index is followed from old list position through moved to its new grid row. With all of
    // 30, 10, 20 shown, an index on row 0 goes to row 2. One whose row is not shown becomes
    // invalid, yet keeps its place, as both lists must have equal length.
    QModelIndexList after;
    for (int k = 0; k < before.size(); ++k) {
        const int row = rowsBefore.at(k) < 0 ? -1 : shownAt.value(moved.at(rowsBefore.at(k)), -1);
        after << (row < 0 ? QModelIndex() : index(row, before.at(k).column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// A column sorts only if the descriptor gives it a sortedTitle. Clicking another one leaves rows
// and sortField_ alone but still takes the highlight away and switches the titles to their reset
// form.
bool OrderListModel::sortByColumn(int column)
{
    if (column < 0 || column >= d_.columns.size())
        return false;
    const OrderListColumn& c = d_.columns.at(column);
    beginResetModel();
    titlesReset_ = true;
    const bool sorts = !c.sortedTitle.isEmpty();
    if (sorts) {
        sortRows(c.field);
        highlighted_ = column;
    } else {
        highlighted_ = -1;
    }
    rebuildShown();
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    return sorts;
}

// Until the first title click the plain title shows; afterwards the highlighted column shows its
// sorted title and the others their reset title, or the plain one if they have none. The column
// must be in range.
QString OrderListModel::title(int column) const
{
    const OrderListColumn& c = d_.columns.at(column);
    if (!titlesReset_)
        return c.title;
    if (column == highlighted_)
        return c.sortedTitle;
    return c.resetTitle.isEmpty() ? c.title : c.resetTitle;
}

QString OrderListModel::cellText(int shownRow, int column) const
{
    // The this-> is needed because the parameter hides the method of the same name.
    const ListedOrder* r = this->shownRow(shownRow);
    if (!r || column < 0 || column >= d_.columns.size())
        return {};
    switch (d_.columns.at(column).field) {
    case F::Sel: return r->mark();
    case F::Pedido: return QString::number(r->pedido);
    case F::PedidoVendedor: return QString::number(r->pedidoVendedor);
    case F::DataPedido: return listDate(r->dataPedido);
    case F::Cliente: return r->cliente;
    case F::Representada: return r->representada;
    case F::NomVen: return r->nomVen;
    case F::DataEntrega: return r->dataEntrega;
    case F::ValorPedido:
        return report::formatNumber(Money::fromDouble(r->valorPedido), QStringLiteral("###,###,##0.00"));
    case F::DesMul: return r->desMul;
    case F::Condicao: return r->condicaoPagamento;
    case F::Status: return QString::number(r->status);
    case F::Qtd: return QLocale().toString(r->qtd, 'f', 0);
    case F::DataProg: return listDate(r->dataProgramacao);
    }
    return {};
}

// A valid parent gets 0 because the cells of a table have no children; the same holds for the
// columns.
int OrderListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(shown_.size()); }
int OrderListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(d_.columns.size()); }

QVariant OrderListModel::data(const QModelIndex& index, int role) const
{
    ListModelWork::countData();
    const ListedOrder* r = shownRow(index.row());
    if (!r)
        return {};
    const OrderListField f = d_.columns.at(index.column()).field;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (f == F::Sel)
            return int(Qt::AlignCenter);
        if (f == F::Pedido || f == F::ValorPedido || f == F::Qtd)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole: {
        using R = OrderListDescriptor::Red;
        // Each list has one reason for red, chosen by the descriptor: the whole row for three of
        // them, the mark column alone for MarkColumn. Red is tested first, so it wins over green.
        const bool red = (d_.red == R::CancelledRows && r->cancelled) || (d_.red == R::MarkColumn && f == F::Sel)
                         || (d_.red == R::ProgrammedRows && r->dataProgramacao.isValid())
                         || (d_.red == R::UnattendedRows && r->unattended);
        if (red)
            return QBrush(QColor(Qt::red));
        // A limit of 0 switches green off. With a limit of 2, status 3 is green and status 2 stays
        // navy.
        if (d_.greenAbove > 0 && r->status > d_.greenAbove)
            return QBrush(QColor(0, 0x80, 0)); // a quote that became an order
        return QBrush(QColor(0, 0, 0x80));
    }
    default: return {};
    }
}

QVariant OrderListModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || section < 0 || section >= d_.columns.size())
        return QAbstractTableModel::headerData(section, o, role);
    if (role == Qt::DisplayRole)
        return title(section);
    if (role == Qt::ForegroundRole) {
        // Before a title click the sorted column is found by its field, afterwards by the clicked
        // position, so no title is marked after a click on a column that does not sort. Red is
        // used only by lists whose first order is DatPed.
        const bool sorted = titlesReset_ ? section == highlighted_ : d_.columns.at(section).field == sortField_;
        return QBrush(sorted && d_.order == OrderListDescriptor::Order::DatPed ? QColor(Qt::red) : QColor(0, 0, 0x80));
    }
    return {};
}

namespace {
// The free-text cells a list edits in memory.
QString* editableText(ListedOrder& r, OrderListField f)
{
    // Returns a pointer into the given row, so writing through it changes the row itself; null
    // means the field is not free text.
    switch (f) {
    case F::Cliente: return &r.cliente;
    case F::Representada: return &r.representada;
    case F::Condicao: return &r.condicaoPagamento;
    case F::DataEntrega: return &r.dataEntrega;
    case F::DesMul: return &r.desMul;
    default: return nullptr;
    }
}

bool editable(OrderListField f)
{
    // A throwaway row is enough to ask editableText whether the field is free text, which keeps
    // the editable flag and editCell on one list of fields.
    ListedOrder probe;
    return f == F::Sel || f == F::Pedido || f == F::DataPedido || editableText(probe, f);
}
} // namespace

Qt::ItemFlags OrderListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (d_.editsInMemory && index.isValid() && index.column() < d_.columns.size() && editable(d_.columns.at(index.column()).field))
        f |= Qt::ItemIsEditable;
    return f;
}

bool OrderListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The result of editCell goes back to the view, so a refused text is reported as not stored.
    return role == Qt::EditRole && index.isValid() && editCell(index.row(), index.column(), value.toString());
}

QString OrderListModel::refusedEditMessage(OrderListField f)
{
    // Free-text fields have no entry because their input is accepted as it is. Marking a cancelled
    // row is answered with cancelledMessage instead.
    switch (f) {
    case F::Sel: return QStringLiteral("SEL: X MARCA, EM BRANCO DESMARCA");
    case F::Pedido: return QStringLiteral("Número Inválido");
    case F::DataPedido: return QStringLiteral("Data Inválida");
    default: return {};
    }
}

// Checks and stores one cell, then picks the lightest notice that keeps the grid right: a reset, a
// re-sort or a repaint. A refusal emits editRefused and returns before anything is written.
bool OrderListModel::editCell(int shownRow, int column, const QString& text)
{
    if (!d_.editsInMemory || shownRow < 0 || shownRow >= shown_.size() || column < 0 || column >= d_.columns.size())
        return false;
    ListedOrder& r = rows_[shown_.at(shownRow)];
    const OrderListField f = d_.columns.at(column).field;
    // Marks, numbers and dates are judged without surrounding blanks; free text is stored exactly
    // as typed, blanks included.
    const QString t = text.trimmed();
    const auto refuse = [&](const QString& message) {
        emit editRefused(message);
        return false;
    };
    switch (f) {
    case F::Sel:
        if (r.cancelled)
            return refuse(cancelledMessage());
        if (!(t.isEmpty() || t.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0))
            return refuse(refusedEditMessage(f));
        r.sel = !t.isEmpty();
        break;
    case F::Pedido: {
        bool ok = false;
        const int n = t.toInt(&ok);
        if (!ok || n <= 0)
            return refuse(refusedEditMessage(f));
        r.pedido = n;
        break;
    }
    case F::DataPedido: {
        // Impossible dates fail as well as malformed ones: 31/02/2024 is refused.
        const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            return refuse(refusedEditMessage(f));
        r.dataPedido = d;
        break;
    }
    default: {
        QString* cell = editableText(r, f);
        if (!cell)
            return false;
        *cell = text;
        break;
    }
    }
    // Must be evaluated after the cell is stored and before any signal. A mark edited in the
    // marked-only view can remove the row from sight, which needs a reset.
    const bool markedOnlyChanged = markedOnly_ && f == F::Sel;
    // An as-read list has no order to maintain until a title click has sorted it, so there an edit
    // of sortField_ leaves the row in place; the other lists are in order from setRows on.
    const bool sortKeyChanged = f == sortField_ && (d_.order != OrderListDescriptor::Order::AsRead || (titlesReset_ && highlighted_ >= 0));
    if (markedOnlyChanged) {
        beginResetModel();
        rebuildShown();
        endResetModel();
    } else if (sortKeyChanged) {
        // Chosen over a reset so that the selection and the current cell follow the edited row to
        // its new place.
        resortKeepingRows();
    } else {
        emit dataChanged(index(shownRow, 0), index(shownRow, columnCount() - 1));
    }
    return true;
}

bool OrderListModel::removeShownRow(int shownRow)
{
    if (!d_.editsInMemory || shownRow < 0 || shownRow >= shown_.size())
        return false;
    beginResetModel();
    // Removal shifts the later positions down by one, so shown_ is stale until rebuildShown has
    // run. The order goes from this list only, not from the database.
    rows_.removeAt(shown_.at(shownRow));
    rebuildShown();
    endResetModel();
    return true;
}
