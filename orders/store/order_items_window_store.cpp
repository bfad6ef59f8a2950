/*
 * Carries out the commands of an items window on one document: grid edits, marks, discounts,
 * rates, renumbering, text cleaning, recalculation and repricing. Each writing command opens a
 * TxGuard on the header's connection, does its reads and writes there and commits last, so an
 * exception on the way leaves the document as it was. Lines are read through OrderLineStore on
 * that same connection and therefore include what the command has already written. Commands that
 * change discount steps or reprice end in recalculateIn before their commit; the plain edits,
 * rates and deletions do not recalculate here.
 */
#include "orders/store/order_items_window_store.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/record_in_use.h"
#include "data/shared_query.h"
#include "orders/store/order_calc_store.h"
#include "orders/store/order_items_product.h"
#include "platform/text/cp1252.h"
#include "registries/excel_import_store.h"
#include "registries/option_string.h"

#include <QHash>
#include <QSet>

namespace items040 {

// The names Pedido and Item must match the placeholders in the statements; callers add further
// values to the returned map.
QVariantMap byOrderItem(int pedido, int item)
{
    return {{QStringLiteral("Pedido"), pedido}, {QStringLiteral("Item"), item}};
}

// The widths of the text columns a grid edit may write (ImpPed as delivered).
int textWidth(const QString& column)
{
    // Width 0 stands for "not one of these text columns", which writeBack uses to choose how it
    // converts a value.
    static const QHash<QString, int> widths{{QStringLiteral("PRODUTO"), 20}, {QStringLiteral("DESCRICAO"), 250},
                                            {QStringLiteral("COMPLEMENTO"), 30}, {QStringLiteral("COR"), 30}};
    return widths.value(column, 0);
}

// A text as stored: "." for empty, characters outside Windows-1252 mapped or refused.
QString storedText(const QString& column, const QString& text, int item)
{
    // Blank text counts as empty, but any other text keeps its outer blanks. The width is measured
    // after the character mapping, on the text that will be stored: a COR of 30 characters passes
    // and one of 31 is refused.
    QString t = text.trimmed().isEmpty() ? QStringLiteral(".") : text;
    QString refused;
    t = cp1252::nearest(t, &refused);
    if (!refused.isEmpty())
        throw OrderItemsRefused(QStringLiteral("ITEM %1: ").arg(item) + cp1252::refusalMessage(refused));
    const int width = textWidth(column);
    if (width > 0 && t.size() > width)
        throw OrderItemsRefused(QStringLiteral("ITEM %1: %2 COM MAIS DE %3 CARACTERES").arg(item).arg(column).arg(width));
    return t;
}

// Replaces at most `times` occurrences, each by one blank, searching from the start each time:
// "a[b[c" with one replacement gives "a b[c". As `what` has at least one character in the calls
// here, the text never grows.
QString replaceFirst(QString s, const QString& what, int times)
{
    for (int i = 0; i < times; ++i) {
        const int at = s.indexOf(what);
        if (at < 0)
            break;
        s.replace(at, what.size(), QStringLiteral(" "));
    }
    return s;
}

} // namespace items040

using namespace items040;

OrderItemsStore::OrderItemsStore(TDMTab& dm, int pedido, int company, const SalesDocumentKind& kind)
    : dm_(dm), kind_(kind), pedido_(pedido), company_(company)
{
}

QString OrderItemsStore::zeroQuantityMessage(int item)
{
    return QStringLiteral("A QUANTIDADE DO ITEM ") + QString::number(item)
        + QStringLiteral(" ESTÁ ZERADA - POR FAVOR CORRIJA ISTO!!!!");
}

// The counts are limits, not "replace everything": up to four of each bracket, 9 × 4 = 36 colons
// and as many semicolons, and four hyphens. "A-B:C" becomes "A B C". The two-character patterns
// come after the single ones, so they see only what those passes left.
QString OrderItemsStore::cleanDescription(const QString& description)
{
    QString s = description;
    s = replaceFirst(s, QStringLiteral("["), 4);
    s = replaceFirst(s, QStringLiteral("]"), 4);
    for (int round = 0; round < 9; ++round) {
        s = replaceFirst(s, QStringLiteral(":"), 4);
        s = replaceFirst(s, QStringLiteral(";"), 4);
    }
    s = replaceFirst(s, QStringLiteral("[."), 4);
    s = replaceFirst(s, QStringLiteral(": ;"), 4);
    s = replaceFirst(s, QStringLiteral("-"), 4);
    return s;
}

// The database decides which lines match, but the result is picked from the full list, so it keeps
// ITEM order and the complete lines.
QList<OrderLine> OrderItemsStore::lines(const QString& productFilter) const
{
    const QList<OrderLine> all = OrderLineStore(dm_, kind_).lines(pedido_);
    if (productFilter.isEmpty())
        return all;
    // The typed text is a bound value with its "%" and "_" taken literally.
    QSqlQuery q = Sql::exec(dm_.db(kind_.headerDatabase),
                            QStringLiteral("select ITEM from %1 where PEDIDO = :Pedido and PRODUTO like %2 escape '\\'")
                                .arg(kind_.itemTable, Sql::likePattern(QStringLiteral("Padrao"))),
                            {{QStringLiteral("Pedido"), pedido_}, {QStringLiteral("Padrao"), ProductPick::likeContains(productFilter)}});
    QSet<int> matching;
    while (q.next())
        matching.insert(q.value(0).toInt());
    QList<OrderLine> out;
    for (const OrderLine& l : all)
        if (matching.contains(l.item))
            out << l;
    return out;
}

// Right only while the caller's transaction is on kind_.headerDatabase, the connection
// OrderLineStore::lines reads through.
QList<OrderLine> OrderItemsStore::linesIn(QSqlDatabase&) const
{
    // The store's connection is the transaction's: its reads see the command's writes.
    return OrderLineStore(dm_, kind_).lines(pedido_);
}

// Reads the whole document and takes the first line with this ITEM; none when it is no longer
// stored.
std::optional<OrderLine> OrderItemsStore::line(int item) const
{
    for (const OrderLine& l : OrderLineStore(dm_, kind_).lines(pedido_))
        if (l.item == item)
            return l;
    return std::nullopt;
}

// Rows come in SEQ order, the order in which the steps were added.
QList<ItemDiscountRow> OrderItemsStore::discounts(int item) const
{
    QList<ItemDiscountRow> out;
    QSqlQuery q = Sql::exec(dm_.db(kind_.headerDatabase),
                            QStringLiteral("select ITEM, SEQ, PERCENTUAL from %1 where PEDIDO = :Pedido and ITEM = :Item "
                                           "order by SEQ").arg(kind_.discountTable),
                            byOrderItem(pedido_, item));
    while (q.next())
        out << ItemDiscountRow{q.value(0).toInt(), q.value(1).toInt(), Money::fromVariant(q.value(2))};
    return out;
}

// A row whose CODIGOREP is 0 counts as no grid, so company 0 gives false in either case.
bool OrderItemsStore::companyHasSizeGrid() const
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans),
                            QStringLiteral("select first 1 CODIGOREP from REPTAM where CODIGOREP = :Rep"),
                            {{QStringLiteral("Rep"), company_}});
    return q.next() && q.value(0).toInt() != 0;
}

// None when the line's product is not found by its key or has an empty code.
std::optional<QStringList> OrderItemsStore::sizeTitles(const OrderLine& line) const
{
    ProductPick pick(dm_);
    const std::optional<ProductRow> p = pick.byKey(line.key);
    if (!p || p->code.isEmpty())
        return std::nullopt;
    return pick.sizeGrid(*p).itemGridTitles();
}

// Kinds that do not place sizes by position get plain titles and no statement about open columns.
// The others get 15 titles, first blank; if the product has no named first size or the company has
// no grid, they are returned blank with `open` left unset. None is returned only when the product
// itself cannot be used.
std::optional<OrderItemsStore::SizeColumnsSetUp> OrderItemsStore::sizeColumns(const OrderLine& line) const
{
    if (!kind_.itemsWindow.sizesByPosition) {
        const std::optional<QStringList> titles = sizeTitles(line);
        if (!titles)
            return std::nullopt;
        return SizeColumnsSetUp{*titles, std::nullopt};
    }
    ProductPick pick(dm_);
    const std::optional<ProductRow> p = pick.byKey(line.key);
    if (!p || p->code.isEmpty())
        return std::nullopt;
    SizeColumnsSetUp out;
    for (int k = 0; k < 15; ++k)
        out.titles << QString();
    const QList<ProductSize> sizes = pick.sizes(p->key);
    if (sizes.isEmpty() || sizes.first().name.isEmpty())
        return out;
    const QStringList grid = pick.grid(p->key.company, p->seqTam);
    if (grid.isEmpty())
        return out;
    std::array<bool, 15> open{};
    // T1 is open whatever positions the product's sizes have.
    open[0] = true;
    for (const ProductSize& s : sizes)
        if (s.position >= 1 && s.position <= 15) {
            // Positions count from 1 and the arrays from 0: a size at position 3 opens index 2 and
            // takes the third grid title. Positions outside 1 to 15 are skipped, and a grid
            // shorter than the position gives an empty title.
            open[s.position - 1] = true;
            out.titles[s.position - 1] = grid.value(s.position - 1);
        }
    out.open = open;
    return out;
}

// Built once and shared by reference. Names are in upper case because writeBack compares them
// after toUpper().
const QStringList& OrderItemsStore::editableColumns()
{
    static const QStringList cols = [] {
        QStringList c{QStringLiteral("CODESC"), QStringLiteral("PRODUTO"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("COMPLEMENTO"), QStringLiteral("VALORDIGITADO"), QStringLiteral("QTDTOTAL"),
                      QStringLiteral("SUBTRI"), QStringLiteral("IPIPER"), QStringLiteral("PERCDES")};
        for (int k = 1; k <= 15; ++k)
            c << QStringLiteral("T%1").arg(k);
        c << QStringLiteral("COR") << QStringLiteral("SEQ");
        return c;
    }();
    return cols;
}

// Converts and checks the values first and opens the transaction only afterwards, so one bad cell
// refuses the whole edit. Prices are not worked out again here.
void OrderItemsStore::writeBack(int item, const QVariantMap& values)
{
    if (values.isEmpty())
        return;
    QStringList sets;
    QVariantMap params = byOrderItem(pedido_, item);
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QString col = it.key().toUpper();
        // Column names cannot be bound and go into the SQL text itself, so only names from the
        // fixed list get that far.
        if (!editableColumns().contains(col))
            throw OrderItemsRefused(QStringLiteral("A COLUNA %1 NÃO PODE SER ALTERADA").arg(col));
        QVariant v;
        // Three ways to convert: text columns through storedText, CODESC and SEQ as whole numbers,
        // the rest as amounts. An amount may come typed as text or already as a number.
        if (textWidth(col) > 0)
            v = storedText(col, it.value().toString(), item);
        else if (col == u"CODESC" || col == u"SEQ")
            v = it.value().toInt();
        else if (it.value().typeId() == QMetaType::QString) {
            const QString t = it.value().toString().trimmed();
            bool ok = true;
            // A cleared cell means 0, not an error; text that does not parse is refused with the
            // item and column named.
            const Money m = t.isEmpty() ? Money() : Money::parse(t, &ok);
            if (!ok)
                throw OrderItemsRefused(QStringLiteral("ITEM %1: VALOR INVÁLIDO EM %2 - %3").arg(item).arg(col, t));
            v = m.toDouble();
        } else
            v = Money::fromVariant(it.value()).toDouble();
        // a discount from 0 to 100 %, no negative price, rate or quantity
        const bool number = textWidth(col) == 0 && col != u"CODESC" && col != u"SEQ";
        // Text columns, CODESC and SEQ are given a zero amount here, which passes the test below,
        // so the range rule bites only on amounts. T3 = -1 is refused, and so is PERCDES = 101.
        const Money m = number ? Money::fromDouble(v.toDouble()) : Money();
        if (col == u"PERCDES" ? !OrderArith::validPercent(m) : m < Money())
            throw OrderItemsRefused(QStringLiteral("ITEM %1: %2").arg(item).arg(col == u"PERCDES" ? OrderArith::badPercentMessage()
                                                                                                 : OrderArith::negativeMessage()));
        // The V_ prefix keeps the new values apart from the Pedido and Item that select the row:
        // an edit of SEQ gives "SEQ = :V_SEQ".
        sets << col + QStringLiteral(" = :V_") + col;
        params.insert(QStringLiteral("V_") + col, v);
    }
    TxGuard tx(dm_.db(kind_.headerDatabase));
    try {
        Sql::exec(tx.db(),
                  QStringLiteral("update %1 set ").arg(kind_.itemTable) + sets.join(QStringLiteral(", "))
                      + QStringLiteral(" where PEDIDO = :Pedido and ITEM = :Item"),
                  params);
    } catch (const DbError& e) {
        // An edit can change PRODUTO, COR or SEQ and so run into the key of another line; that
        // becomes a message naming the item, other database errors pass on unchanged.
        if (isKeyClash(e))
            throw OrderItemsRefused(QStringLiteral("ITEM %1: JÁ HÁ OUTRO ITEM COM ESTE PRODUTO, COR E SEQ").arg(item));
        throw;
    }
    tx.commit();
}

// Reads the mark inside the transaction and returns the new one, so the caller can show it without
// reading again.
int OrderItemsStore::toggleMark(int item)
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    const QVariant now = Sql::scalar(tx.db(), QStringLiteral("select CODESC from %1 where PEDIDO = :Pedido and ITEM = :Item").arg(kind_.itemTable),
                                     byOrderItem(pedido_, item));
    // Only a stored 0 turns into 1; null or any other number turns into 0. A line at null
    // therefore needs two calls to become marked: null, 0, 1.
    const int mark = (!now.isNull() && now.toInt() == 0) ? 1 : 0;
    QVariantMap p = byOrderItem(pedido_, item);
    p.insert(QStringLiteral("CodEsc"), mark);
    Sql::exec(tx.db(), QStringLiteral("update %1 set CODESC = :CodEsc where PEDIDO = :Pedido and ITEM = :Item").arg(kind_.itemTable), p);
    tx.commit();
    return mark;
}

// Returns the sum of the sizes shown in every case, but stores it as QTDTOTAL only when the stored
// sizes equal the shown ones. With 2 and 3 shown the result is 5; if the stored T2 is 4, the 5 is
// still returned and QTDTOTAL stays as it was.
Money OrderItemsStore::updateGridTotal(int item, const SizeColumns& shown)
{
    Money total;
    for (const Money& s : shown)
        total += s;
    // With no sizes filled in, the stored quantity is left alone, so a line that has a quantity
    // without sizes does not lose it.
    if (total.isZero())
        return total;
    TxGuard tx(dm_.db(kind_.headerDatabase));
    QString cols;
    for (int k = 1; k <= 15; ++k)
        cols += (k > 1 ? QStringLiteral(", T") : QStringLiteral("T")) + QString::number(k);
    QSqlQuery q = Sql::exec(tx.db(),
                            QStringLiteral("select ") + cols + QStringLiteral(" from %1 where PEDIDO = :Pedido and ITEM = :Item").arg(kind_.itemTable),
                            byOrderItem(pedido_, item));
    // The early returns from here on leave without a commit; up to that point the transaction has
    // only read.
    if (!q.next())
        return total;
    // FLOAT columns: equal as four-decimal values, not as SQL floats.
    for (int k = 0; k < 15; ++k)
        if (Money::fromVariant(q.value(k)) != shown[k])
            return total;
    QVariantMap p = byOrderItem(pedido_, item);
    p.insert(QStringLiteral("QtdTotal"), total.toDouble());
    Sql::exec(tx.db(), QStringLiteral("update %1 set QTDTOTAL = :QtdTotal where PEDIDO = :Pedido and ITEM = :Item").arg(kind_.itemTable), p);
    tx.commit();
    return total;
}

void OrderItemsStore::deleteLineIn(QSqlDatabase& db, const OrderLine& line)
{
    // Here a discount row's colour is the item's complement, which need not be its COR: the
    // rows go by the item's number, and the rows waiting for a line the items page is typing
    // stay; then the line by its key as read.
    Sql::exec(db, QStringLiteral("delete from %1 where PEDIDO = :Pedido and ITEM = :Item").arg(kind_.discountTable), byOrderItem(pedido_, line.item));
    Sql::exec(db,
              QStringLiteral("delete from %1 where PEDIDO = :P and FORNECEDOR = :F and CLASSE = :C and SEQUSUARIO = :S and "
                             "COR = :Cor and SEQ = :Seq").arg(kind_.itemTable),
              {{QStringLiteral("P"), pedido_}, {QStringLiteral("F"), line.key.company},
               {QStringLiteral("C"), line.key.classCode}, {QStringLiteral("S"), line.key.seq},
               {QStringLiteral("Cor"), line.cor}, {QStringLiteral("Seq"), line.seq}});
}

// An ITEM that is not stored matches nothing, and the call ends without a change or an error.
void OrderItemsStore::deleteItem(int item)
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    for (const OrderLine& l : linesIn(tx.db()))
        if (l.item == item)
            deleteLineIn(tx.db(), l);
    tx.commit();
}

// The lines are read into a list before the first delete, so deleting does not disturb the loop;
// the discount rows go with each line's ITEM.
void OrderItemsStore::deleteAll()
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    for (const OrderLine& l : linesIn(tx.db()))
        deleteLineIn(tx.db(), l);
    tx.commit();
}

int OrderItemsStore::deleteMarked()
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    int n = 0;
    // The mark must be exactly 1, the value toggleMark sets; the returned count is the number of
    // lines deleted.
    for (const OrderLine& l : linesIn(tx.db()))
        if (l.codEsc == 1) {
            deleteLineIn(tx.db(), l);
            ++n;
        }
    tx.commit();
    return n;
}

// The row's COR is made from the line's complement, not from its colour. The caller supplies a SEQ
// that is free within the item.
void OrderItemsStore::insertDiscount(QSqlDatabase& db, const OrderLine& line, int seq, Money percent)
{
    Sql::exec(db,
              Sql::insertSql(kind_.discountTable, {QStringLiteral("PEDIDO"), QStringLiteral("ITEM"), QStringLiteral("PRODUTO"),
                                                         QStringLiteral("COR"), QStringLiteral("SEQ"), QStringLiteral("PERCENTUAL")}),
              {{QStringLiteral("PEDIDO"), pedido_},
               {QStringLiteral("ITEM"), line.item},
               {QStringLiteral("PRODUTO"), ItemDiscounts::productKey(line.produto)},
               {QStringLiteral("COR"), ItemDiscounts::colourKey(line.complemento)},
               {QStringLiteral("SEQ"), seq},
               {QStringLiteral("PERCENTUAL"), percent.toDouble()}});
}

// The new step and the prices that follow from it are committed together, so no other connection
// sees the discount without its prices.
ItemsRecalc OrderItemsStore::addDiscount(int item, Money percent)
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    std::optional<OrderLine> l;
    for (const OrderLine& x : linesIn(tx.db()))
        if (x.item == item)
            l = x;
    // The line is looked up first because the discount row copies its product and complement; an
    // item deleted meanwhile is refused before anything is written.
    if (!l)
        throw OrderItemsRefused(QStringLiteral("O ITEM %1 NÃO ESTÁ MAIS NO PEDIDO").arg(item));
    // The new step goes to the end of the chain: with SEQ 1 and 3 stored it becomes 4, and the gap
    // at 2 stays.
    const int seq = Sql::scalar(tx.db(),
                                QStringLiteral("select coalesce(max(SEQ), 0) from %1 where PEDIDO = :Pedido and ITEM = :Item").arg(kind_.discountTable),
                                byOrderItem(pedido_, item))
                        .toInt()
        + 1;
    insertDiscount(tx.db(), *l, seq, percent);
    // An empty optional stands for the whole document, a filled one for that item alone; the
    // document kind decides which.
    ItemsRecalc r = recalculateIn(tx.db(), kind_.itemsWindow.chainStepRecalculatesAll ? std::nullopt : std::optional<int>(item));
    tx.commit();
    return r;
}

// The remaining steps keep their SEQ. Unlike addDiscount, this recalculates just the one item,
// whatever the kind.
ItemsRecalc OrderItemsStore::deleteDiscount(int item, int seq)
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    QVariantMap p = byOrderItem(pedido_, item);
    p.insert(QStringLiteral("Seq"), seq);
    Sql::exec(tx.db(), QStringLiteral("delete from %1 where PEDIDO = :Pedido and ITEM = :Item and SEQ = :Seq").arg(kind_.discountTable), p);
    ItemsRecalc r = recalculateIn(tx.db(), item);
    tx.commit();
    return r;
}

// Deletes by document number alone, whatever the ITEM of the rows. DES and the stored prices keep
// their old values until a recalculation runs.
void OrderItemsStore::deleteAllDiscounts()
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    Sql::exec(tx.db(), QStringLiteral("delete from %1 where PEDIDO = :Pedido").arg(kind_.discountTable), {{QStringLiteral("Pedido"), pedido_}});
    tx.commit();
}

// Gives the typed steps to the chosen items and recalculates the whole document. Target All
// replaces what an item has, so an empty list then clears its discounts; otherwise only items
// without a discount row receive the list. Numbers in `items` that match no stored line are passed
// over.
ItemsRecalc OrderItemsStore::applyTypedList(TypedTarget target, const QList<Money>& list, const QList<int>& items)
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    const QSet<int> wanted(items.begin(), items.end());
    for (const OrderLine& l : linesIn(tx.db())) {
        if (!wanted.contains(l.item))
            continue;
        const QVariantMap p = byOrderItem(pedido_, l.item);
        if (target == TypedTarget::All)
            Sql::exec(tx.db(), QStringLiteral("delete from %1 where PEDIDO = :Pedido and ITEM = :Item").arg(kind_.discountTable), p);
        else if (Sql::scalar(tx.db(), QStringLiteral("select count(*) from %1 where PEDIDO = :Pedido and ITEM = :Item").arg(kind_.discountTable), p)
                     .toInt()
                 > 0)
            continue;
        // Numbering restarts at 1 for each line: a list of 10 and 5 is stored as SEQ 1 with 10 and
        // SEQ 2 with 5.
        int seq = 0;
        for (const Money& pc : list)
            insertDiscount(tx.db(), l, ++seq, pc);
    }
    ItemsRecalc r = recalculateIn(tx.db(), std::nullopt);
    tx.commit();
    return r;
}

// Sets one rate on many lines with a single update. A non-zero value fills only lines where the
// rate is 0 or null: 5 over 0, 8 and null gives 5, 8, 5. The value 0 clears the rate on all lines
// of the document.
void OrderItemsStore::applyRate(RateColumn column, Money value, int classCode)
{
    const QString col = column == RateColumn::SubTri ? QStringLiteral("SUBTRI")
        : column == RateColumn::IpiPer                ? QStringLiteral("IPIPER")
                                                      : QStringLiteral("PERCDES");
    QString where = QStringLiteral(" where PEDIDO = :Pedido");
    QVariantMap p{{QStringLiteral("Pedido"), pedido_}, {QStringLiteral("Valor"), value.toDouble()}};
    // A discount for one class overwrites that class's lines whatever they hold; the class plays
    // no part for the other two rates.
    if (column == RateColumn::PercDes && classCode != 0) {
        where += QStringLiteral(" and CLASSE = :Classe");
        p.insert(QStringLiteral("Classe"), classCode);
    } else if (!value.isZero())
        where += QStringLiteral(" and coalesce(") + col + QStringLiteral(", 0) = 0");
    TxGuard tx(dm_.db(kind_.headerDatabase));
    Sql::exec(tx.db(), QStringLiteral("update %1 set ").arg(kind_.itemTable) + col + QStringLiteral(" = :Valor") + where, p);
    tx.commit();
}

void OrderItemsStore::tidy()
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    QList<OrderLine> all = linesIn(tx.db());
    // The list arrives in ITEM order and the sort is stable, so lines of one product keep their
    // order among themselves.
    std::stable_sort(all.begin(), all.end(), [](const OrderLine& a, const OrderLine& b) { return a.produto < b.produto; });
    // Through negative numbers first, so no key is taken twice on the way.
    QHash<int, int> newOf; // old ITEM → new ITEM
    int n = 0;
    for (const OrderLine& l : all) {
        ++n;
        // Addresses the row by its full key with the old SEQ as read before; ITEM alone would not
        // do if two lines shared it.
        Sql::exec(tx.db(),
                  QStringLiteral("update %1 set ITEM = :New, SEQ = :New where PEDIDO = :P and FORNECEDOR = :F and "
                                 "CLASSE = :C and SEQUSUARIO = :S and COR = :Cor and SEQ = :Seq").arg(kind_.itemTable),
                  {{QStringLiteral("New"), -n}, {QStringLiteral("P"), pedido_}, {QStringLiteral("F"), l.key.company},
                   {QStringLiteral("C"), l.key.classCode}, {QStringLiteral("S"), l.key.seq},
                   {QStringLiteral("Cor"), l.cor}, {QStringLiteral("Seq"), l.seq}});
        // Should two lines carry the same old ITEM, the first in the new order takes the discount
        // rows.
        if (!newOf.contains(l.item))
            newOf.insert(l.item, n);
    }
    // Negative targets keep the groups apart here too. If items 1 and 2 change places, moving 1
    // straight to 2 would mix its rows with those of 2, and the next move would carry both to 1.
    // Rows whose ITEM belongs to no line keep their number.
    for (auto it = newOf.begin(); it != newOf.end(); ++it)
        Sql::exec(tx.db(), QStringLiteral("update %1 set ITEM = :New where PEDIDO = :Pedido and ITEM = :Item").arg(kind_.discountTable),
                  {{QStringLiteral("New"), -it.value()}, {QStringLiteral("Pedido"), pedido_}, {QStringLiteral("Item"), it.key()}});
    const QVariantMap byOrder{{QStringLiteral("Pedido"), pedido_}};
    // Turns the temporary numbers positive, -3 into 3, in both tables; the test ITEM < 0 leaves
    // rows alone that were not moved.
    Sql::exec(tx.db(), QStringLiteral("update %1 set ITEM = -ITEM, SEQ = -SEQ where PEDIDO = :Pedido and ITEM < 0").arg(kind_.itemTable), byOrder);
    Sql::exec(tx.db(), QStringLiteral("update %1 set ITEM = -ITEM where PEDIDO = :Pedido and ITEM < 0").arg(kind_.discountTable), byOrder);
    // Reads the lines again, because the list above still holds the old ITEM numbers and these
    // updates go by the new ones.
    for (const OrderLine& l : linesIn(tx.db())) {
        QVariantMap p = byOrderItem(pedido_, l.item);
        p.insert(QStringLiteral("Descricao"), l.descricao.isEmpty() ? l.descricao : cleanDescription(l.descricao));
        Sql::exec(tx.db(), QStringLiteral("update %1 set DESCRICAO = :Descricao where PEDIDO = :Pedido and ITEM = :Item").arg(kind_.itemTable), p);
    }
    tx.commit();
}

// Milder than cleanDescription: only the first four "[" and the first four "]" become blanks;
// colons, semicolons and hyphens stay.
QString OrderItemsStore::cleanTexts(const QString& description)
{
    QString s = replaceFirst(description, QStringLiteral("["), 4);
    return replaceFirst(s, QStringLiteral("]"), 4);
}

// Anything shorter than two characters becomes "..": an empty text, the placeholder "." and also a
// single letter such as "P".
QString OrderItemsStore::cleanComplement(const QString& complement)
{
    return complement.size() < 2 ? QStringLiteral("..") : complement;
}

// Neither cleaning can overrun the column: the description never gets longer, and the complement
// changes only to two characters.
void OrderItemsStore::cleanItemTexts()
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    for (const OrderLine& l : linesIn(tx.db())) {
        QVariantMap p = byOrderItem(pedido_, l.item);
        p.insert(QStringLiteral("Descricao"), cleanTexts(l.descricao));
        p.insert(QStringLiteral("Complemento"), cleanComplement(l.complemento));
        Sql::exec(tx.db(),
                  QStringLiteral("update %1 set DESCRICAO = :Descricao, COMPLEMENTO = :Complemento where PEDIDO = :Pedido "
                                 "and ITEM = :Item").arg(kind_.itemTable),
                  p);
    }
    tx.commit();
}

// Appends each line's complement to its cleaned description: "CAMISA-X" with "AZUL" gives "CAMISA
// X AZUL". The complement is then set to ".".
void OrderItemsStore::complementIntoDescription()
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    for (const OrderLine& l : linesIn(tx.db())) {
        const QString d = cleanDescription(l.descricao) + u' ' + l.complemento;
        // The refusal may come after earlier lines were already updated; its promise that nothing
        // was changed holds because the transaction is left without a commit.
        if (d.size() > textWidth(QStringLiteral("DESCRICAO")))
            throw OrderItemsRefused(
                QStringLiteral("A DESCRIÇÃO DO ITEM %1 PASSARIA DE 250 CARACTERES - NADA FOI ALTERADO").arg(l.item));
        QVariantMap p = byOrderItem(pedido_, l.item);
        p.insert(QStringLiteral("Descricao"), d);
        Sql::exec(tx.db(),
                  QStringLiteral("update %1 set DESCRICAO = :Descricao, COMPLEMENTO = '.' where PEDIDO = :Pedido and "
                                 "ITEM = :Item").arg(kind_.itemTable),
                  p);
    }
    tx.commit();
}

// Writes one text to both the complement and the colour of the line and brings its discount rows
// along, since their COR is made from the complement.
void OrderItemsStore::copyComplementToColour(int item, const QString& complement)
{
    // Checked with the name COR, whose width of 30 is the same as the complement's, and before the
    // transaction starts.
    const QString stored = storedText(QStringLiteral("COR"), complement, item);
    TxGuard tx(dm_.db(kind_.headerDatabase));
    QVariantMap p = byOrderItem(pedido_, item);
    p.insert(QStringLiteral("Texto"), stored);
    try {
        Sql::exec(tx.db(), QStringLiteral("update %1 set COMPLEMENTO = :Texto, COR = :Texto where PEDIDO = :Pedido and ITEM = :Item").arg(kind_.itemTable),
                  p);
        // The map is used again with Texto replaced: discount rows hold the colourKey form, not
        // the text stored in the line. A blank complement is passed as empty, just as storedText
        // treats it.
        p.insert(QStringLiteral("Texto"), ItemDiscounts::colourKey(complement.trimmed().isEmpty() ? QString() : complement));
        Sql::exec(tx.db(), QStringLiteral("update %1 set COR = :Texto where PEDIDO = :Pedido and ITEM = :Item").arg(kind_.discountTable), p);
    } catch (const DbError& e) {
        // COR is part of the line's key, so the new colour can meet another line of the same
        // product and SEQ.
        if (isKeyClash(e))
            throw OrderItemsRefused(QStringLiteral("ITEM %1: JÁ HÁ OUTRO ITEM COM ESTE PRODUTO, COR E SEQ").arg(item));
        throw;
    }
    tx.commit();
}

ItemsRecalc OrderItemsStore::RecalculateOrderItems() { return recalculate(std::nullopt); }

ItemsRecalc OrderItemsStore::RecalculateOneItem(int item) { return recalculate(item); }

// For callers without a transaction of their own; those that have one open call recalculateIn, so
// the recalculation is committed with their other changes.
ItemsRecalc OrderItemsStore::recalculate(std::optional<int> item)
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    ItemsRecalc r = recalculateIn(tx.db(), item);
    tx.commit();
    return r;
}

// Loads and calculates the whole document even when only one item is asked for, then writes back
// the rows wanted. Needs an open transaction on db and does not commit. The result lists the items
// whose quantity came out as zero.
ItemsRecalc OrderItemsStore::recalculateIn(QSqlDatabase& db, std::optional<int> item)
{
    // The order's own company and settings, so what the window shows is what the order's close
    // stores; its rows stay locked until the caller's transaction ends.
    const OrderCalcData data = OrderCalcStore(dm_, kind_).loadStored(db, pedido_, true);
    const OrderCalcResult result = OrderCalculator::calculate(data);
    ItemsRecalc out;
    QSqlQuery up(db);
    // Prepared once and run for each line with new values. Rows are addressed by their key, which
    // bindCalcItemKey fills in, not by ITEM.
    up.prepare(QStringLiteral("update %1 set DES = :Des, PRECOUNITARIO = :PrecoUnitario, PRECOTOTAL = :PrecoTotal, QTDTOTAL = :QtdTotal "
        "where PEDIDO = :Pedido and FORNECEDOR = :Fornecedor and CLASSE = :Classe and SEQUSUARIO = :SeqUsuario and "
        "COR = :Cor and SEQ = :Seq").arg(kind_.itemTable));
    for (int i = 0; i < data.items.size(); ++i) {
        const OrderCalcItem& it = data.items.at(i);
        if (item && it.item != *item)
            continue;
        // The result holds its lines in the order of data.items, so the same index joins an item
        // to its prices; skipping an item must not shift the index.
        const OrderCalcLine& line = result.lines.at(i);
        // A zero quantity is reported but does not stop the update; the line is written like the
        // others.
        if (line.step.q.isZero())
            out.zeroQuantity << it.item;
        up.bindValue(QStringLiteral(":Des"), line.step.des);
        up.bindValue(QStringLiteral(":PrecoUnitario"), line.prices.unit.toDouble());
        up.bindValue(QStringLiteral(":PrecoTotal"), line.prices.total.toDouble());
        // Also overwrites QTDTOTAL, with the quantity the calculation used, so price and quantity
        // in the row belong together.
        up.bindValue(QStringLiteral(":QtdTotal"), line.step.q.toDouble());
        bindCalcItemKey(up, pedido_, it);
        // This query is run directly, so its failure has to be turned into an exception here. The
        // message that nothing was changed relies on the caller not committing.
        if (!up.exec())
            throwDbError(QStringLiteral("O ITEM %1 NÃO FOI RECALCULADO - NADA FOI ALTERADO").arg(it.item), up.lastError());
    }
    return out;
}

// Collects the distinct price-table references of company_, in the order they are first met,
// refills the local table CONREF with them and returns the same list.
QStringList OrderItemsStore::buildReferenceList() const
{
    QStringList refs;
    try {
        QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select REFERENCIA from PREPRO where LINHA = :Rep"),
                                {{QStringLiteral("Rep"), company_}});
        QSet<QString> seen;
        while (q.next()) {
            // Duplicates are judged on the text importCompared returns, and that form is also the
            // one listed and stored.
            const QString r = importCompared(q.value(0).toString());
            if (!seen.contains(r)) {
                seen.insert(r);
                refs << r;
            }
        }
    } catch (const DbError&) {
        throw OrderItemsRefused(QStringLiteral("Índice PrePro.DB não encontrado"));
    }
    // The registry has been read to the end before CONREF is touched, so a failed read leaves the
    // old list in place. Emptying and refilling share one transaction.
    TxGuard tx(dm_.db(DbId::Local));
    Sql::exec(tx.db(), QStringLiteral("delete from CONREF"));
    for (const QString& r : refs)
        Sql::exec(tx.db(), Sql::insertSql(QStringLiteral("CONREF"), {QStringLiteral("REFERENCIA")}),
                  {{QStringLiteral("REFERENCIA"), r}});
    tx.commit();
    return refs;
}

namespace items040 {
// Returns 0 when the document has no header and then leaves *collection untouched. A collection
// stored as "." is handed out as empty; pass nullptr when it is not wanted.
int headerCompany(TDMTab& dm, const SalesDocumentKind& kind, int pedido, QString* collection)
{
    QSqlQuery q = Sql::exec(dm.db(kind.headerDatabase),
                            QStringLiteral("select CODIGOFORNECEDOR, COLECAO from %1 where PEDIDO = :Pedido").arg(kind.headerTable),
                            {{QStringLiteral("Pedido"), pedido}});
    if (!q.next())
        return 0;
    if (collection) {
        const QString c = q.value(1).toString().trimmed();
        *collection = c == u"." ? QString() : c;
    }
    return q.value(0).toInt();
}
}

// Takes the company from the document's header as stored now, not from company_.
bool OrderItemsStore::hasReference(const QString& reference) const
{
    const int company = headerCompany(dm_, kind_, pedido_, nullptr);
    return Sql::scalar(dm_.db(DbId::Trans),
                       QStringLiteral("select count(*) from PREPRO where LINHA = :Rep and REFERENCIA = :Referencia"),
                       {{QStringLiteral("Rep"), company}, {QStringLiteral("Referencia"), reference}})
               .toInt()
        > 0;
}

namespace {
// The registry's reads of a repricing: one snapshot, each statement compiled once for all the
// lines (compiled per line, and each line's reads in transactions of their own, they were most
// of its time).
class RepriceRegistry {
public:
    // Collection and reference are fixed for the object's life, since the statements prepared on
    // first use depend on whether there is a collection.
    RepriceRegistry(const QSqlDatabase& trans, const QString& collection, const QString& reference)
        : trans_(trans), collection_(collection), reference_(reference)
    {
    }

    // ProductPick::byCode: the products of exactly this code at the company (any company for 0)
    // and in the collection, in list order.
    QList<ProductRow> byCode(const QString& code, int company)
    {
        // Two statements are kept, one with the company condition and one without, because their
        // text differs; each is prepared the first time it is needed.
        std::optional<Sql::Prepared>& q = company != 0 ? atCompany_ : anyCompany_;
        if (!q) {
            QString where = QStringLiteral("where COD_DA_FABRICA = ?");
            if (company != 0)
                where += QStringLiteral(" and COD_LINHA = ?");
            if (!collection_.isEmpty())
                where += QStringLiteral(" and LINHA = ?");
            q.emplace(trans_, ProductPick::rowSelect() + where + QStringLiteral(" order by COD_DA_FABRICA, COD_CLASSE, SEQ_USUARIO"));
        }
        // The marks are bound by position, so the values must follow the same conditions in the
        // same order as the text above: code, company, collection.
        QVariantList values{code};
        if (company != 0)
            values << company;
        if (!collection_.isEmpty())
            values << collection_;
        QSqlQuery& rows = q->run(values);
        QList<ProductRow> out;
        while (Sql::next(rows))
            out << ProductPick::rowOf(rows);
        // Ends the result set so that the kept statement can be run again for the next line.
        rows.finish();
        return out;
    }

    // The line's price in the reference's table; none when the table has no row for it.
    std::optional<Money> tablePrice(const ProductKey& key)
    {
        if (!price_)
            price_.emplace(trans_, QStringLiteral("select PRECO from PREPRO where LINHA = ? and CLASSE = ? and SEQ = ? and "
                                                  "REFERENCIA = ?"));
        QSqlQuery& rows = price_->run({key.company, key.classCode, key.seq, reference_});
        // No row gives an empty optional, while a row with price 0 gives 0; reprice treats the two
        // differently.
        std::optional<Money> out;
        if (Sql::next(rows))
            out = Money::fromVariant(rows.value(0));
        rows.finish();
        return out;
    }

private:
    QSqlDatabase trans_;
    QString collection_, reference_;
    std::optional<Sql::Prepared> atCompany_, anyCompany_, price_;
};
} // namespace

// For each line, looks up the product by its code and the price by its key, writes the new price
// and rates, and in registry mode also the product's key. Then the document is recalculated and
// the reference noted in the header, all before the single commit. One refused line undoes the
// repricing of the others.
ItemsRecalc OrderItemsStore::reprice(const QString& reference)
{
    QString collection;
    headerCompany(dm_, kind_, pedido_, &collection);
    // The reference "." selects registry mode, in which lines may also be given the key and rates
    // found in the registry.
    const bool fromRegistry = reference == u".";
    TxGuard tx(dm_.db(kind_.headerDatabase));
    {
        // The inner block ends the registry's snapshot and destroys the prepared statements before
        // the recalculation and the commit. `registry` is declared after `reads`, so it is
        // destroyed first.
        ReadGuard reads({dm_.db(DbId::Trans)});
        RepriceRegistry registry(dm_.db(DbId::Trans), collection, reference);
        std::optional<Sql::Prepared> setPrice, setKey;
        for (const OrderLine& l : linesIn(tx.db())) {
            const QList<ProductRow> found = registry.byCode(l.produto, l.key.company);
            // If several products share the code, the first by class and sequence is used.
            const std::optional<ProductRow> product = found.isEmpty() ? std::nullopt : std::optional<ProductRow>(found.first());
            std::optional<Money> price = registry.tablePrice(l.key);
            // Tests whether there is a price, not whether it is above zero. A table price of 12.50
            // is taken, and so is a table price of 0; without a table row the product's own 9.90
            // is taken, but a product price of 0 leaves the line's price alone.
            if (price) {
                // IPIPER and SUBTRI are written with the price and come from the product, so a
                // table price without a product cannot be applied. Past this check, a price
                // implies a product, which the update below relies on.
                if (!product)
                    throw OrderItemsRefused(QStringLiteral("ITEM %1: PRODUTO %2 NÃO ENCONTRADO NO CADASTRO - NENHUM PREÇO FOI ALTERADO")
                                                .arg(l.item)
                                                .arg(l.produto));
            } else if (product && !product->preco.isZero())
                price = product->preco;
            if (price) {
                if (!setPrice)
                    setPrice.emplace(tx.db(), QStringLiteral("update %1 set IPIPER = ?, SUBTRI = ?, VALORDIGITADO = ?, "
                                                             "PRECOUNITARIO = ? where PEDIDO = ? and ITEM = ?").arg(kind_.itemTable));
                // The price goes in as typed price and as unit price; the recalculation below then
                // replaces PRECOUNITARIO with the calculated one.
                setPrice->run({product->percIpi.toDouble(), product->subTri.toDouble(), price->toDouble(), price->toDouble(),
                               pedido_, l.item});
            }
            // A line whose key already equals the product's is rewritten only if the kind takes
            // the rates as well; a product with company 0 is not used.
            if (fromRegistry && product && product->key.company != 0
                && (kind_.itemsWindow.repairTakesRates || !(product->key == l.key))) {
                if (!setKey)
                    setKey.emplace(tx.db(), QStringLiteral("update %1 set FORNECEDOR = ?, CLASSE = ?, SEQUSUARIO = ?, IPIPER = ?, "
                                                           "SUBTRI = ? where PEDIDO = ? and ITEM = ?").arg(kind_.itemTable));
                try {
                    // Goes by ITEM because the key columns are what changes. The table price above
                    // was looked up with the line's old key.
                    setKey->run({product->key.company, product->key.classCode, product->key.seq, product->percIpi.toDouble(),
                                 product->subTri.toDouble(), pedido_, l.item});
                } catch (const DbError& e) {
                    if (isKeyClash(e))
                        throw OrderItemsRefused(
                            QStringLiteral("ITEM %1: JÁ HÁ OUTRO ITEM DO PRODUTO %2 NESTA COR - NENHUM PREÇO FOI ALTERADO")
                                .arg(l.item)
                                .arg(l.produto));
                    throw;
                }
            }
        }
    }
    // Must follow the updates: it loads the lines on the same connection and so works with the new
    // prices, rates and keys.
    ItemsRecalc r = recalculateIn(tx.db(), std::nullopt);
    Sql::exec(tx.db(), QStringLiteral("update %1 set REFERENCIA = :Referencia where PEDIDO = :Pedido").arg(kind_.headerTable),
              {{QStringLiteral("Referencia"), reference}, {QStringLiteral("Pedido"), pedido_}});
    tx.commit();
    return r;
}
