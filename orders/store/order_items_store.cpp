/*
 * Reads, numbers, writes and deletes the lines of one sales document, in the tables that kind_
 * names. One column list drives it: the selects, the positional row decoder and the bound values
 * of insert and update follow the order of columns(), so a new column has to enter those places
 * together. save opens a transaction around saveIn and retries it, while the methods ending in
 * "In" work in the caller's transaction and leave the commit to it. saveIn settles the texts,
 * zeroes the header totals, chooses ITEM and SEQ, writes the row and last hands ItemDiscounts the
 * discount rows, which need the chosen ITEM.
 */
#include "orders/store/order_items_store.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "platform/text/cp1252.h"

namespace {
// Only a text of length 0 gets the placeholder; a single blank is stored as it is. Reading does
// not turn the placeholder back, so a loaded line carries "." (or "*" for PRODUTO) as its text.
QVariant orderLineText(const QString& s, const char* empty = ".")
{
    return s.isEmpty() ? QString::fromLatin1(empty) : s;
}
}

// kind_ and dm_ are references, so both objects have to outlive the store.
OrderLineStore::OrderLineStore(TDMTab& dm, const SalesDocumentKind& kind) : dm_(dm), kind_(kind) {}

QStringList OrderLineStore::columns()
{
    QStringList c{QStringLiteral("PEDIDO"), QStringLiteral("FORNECEDOR"), QStringLiteral("CLASSE"),
                  QStringLiteral("SEQUSUARIO"), QStringLiteral("COR"), QStringLiteral("SEQ"), QStringLiteral("ITEM"),
                  QStringLiteral("PRODUTO"), QStringLiteral("QTDTOTAL"), QStringLiteral("PRECOUNITARIO"),
                  QStringLiteral("PRECOTOTAL"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO")};
    // T1 to T15 hold sizes[0] to sizes[14]; T1 stands at index 13 of the list and T15 at index 27.
    for (int k = 1; k <= 15; ++k)
        c << QStringLiteral("T%1").arg(k);
    c << QStringLiteral("PERCDES") << QStringLiteral("IPI") << QStringLiteral("IPIPER") << QStringLiteral("VALORDIGITADO")
      << QStringLiteral("DES") << QStringLiteral("COMPLEMENTO") << QStringLiteral("UNIDADE") << QStringLiteral("SUBTRI")
      << QStringLiteral("VALLIQCOMIMP") << QStringLiteral("CODESC") << QStringLiteral("COMDES");
    return c;
}

namespace {
// Reads by position: the query must have selected exactly columns(), in that order. Each
// value(i++) takes the next column, so PRODUTO is index 7, and a read inserted or dropped here
// shifts the fields after it.
OrderLine lineFrom(const QSqlQuery& q)
{
    OrderLine l;
    int i = 0;
    l.pedido = q.value(i++).toInt();
    l.key.company = q.value(i++).toInt();
    l.key.classCode = q.value(i++).toInt();
    l.key.seq = q.value(i++).toInt();
    l.cor = q.value(i++).toString();
    l.seq = q.value(i++).toInt();
    l.item = q.value(i++).toInt();
    l.produto = q.value(i++).toString();
    l.qtdTotal = Money::fromVariant(q.value(i++));
    l.precoUnitario = Money::fromVariant(q.value(i++));
    l.precoTotal = Money::fromVariant(q.value(i++));
    l.descricao = q.value(i++).toString();
    l.tipo = q.value(i++).toString();
    for (int k = 0; k < 15; ++k)
        l.sizes[k] = Money::fromVariant(q.value(i++));
    l.percDes = Money::fromVariant(q.value(i++));
    l.ipi = Money::fromVariant(q.value(i++));
    l.ipiPer = Money::fromVariant(q.value(i++));
    l.valorDigitado = Money::fromVariant(q.value(i++));
    l.des = q.value(i++).toString();
    l.complemento = q.value(i++).toString();
    l.unidade = q.value(i++).toString();
    l.subTri = Money::fromVariant(q.value(i++));
    l.valLiqComImp = Money::fromVariant(q.value(i++));
    l.codEsc = q.value(i++).toInt();
    // COMDES is taken as raw bytes and decoded from Windows-1252 here, the mirror of the encoding
    // in lineRow; the other texts are read as strings directly.
    l.comDes = cp1252::decode(q.value(i++).toByteArray());
    return l;
}

// The line's values in the order of columns().
QVariantList lineRow(const OrderLine& l)
{
    QVariantList r;
    // 13 columns before the sizes, 15 sizes and 11 after them make 39.
    r.reserve(39);
    // An empty PRODUTO becomes "*", an empty COR or DESCRICAO "."; TIPO is bound as it is, even
    // when empty.
    r << l.pedido << l.key.company << l.key.classCode << l.key.seq << orderLineText(l.cor) << l.seq << l.item
      << orderLineText(l.produto, "*") << l.qtdTotal.toDouble() << l.precoUnitario.toDouble() << l.precoTotal.toDouble()
      << orderLineText(l.descricao) << l.tipo;
    for (int k = 0; k < 15; ++k)
        r << l.sizes[k].toDouble();
    // DES, like TIPO, keeps an empty text. COMDES is first mapped to characters Windows-1252 has
    // and then bound as bytes, so that the decoding in lineFrom gives the mapped text back.
    r << l.percDes.toDouble() << l.ipi.toDouble() << l.ipiPer.toDouble() << l.valorDigitado.toDouble() << l.des
      << orderLineText(l.complemento) << orderLineText(l.unidade) << l.subTri.toDouble() << l.valLiqComImp.toDouble()
      << l.codEsc << cp1252::encode(cp1252::nearest(l.comDes));
    return r;
}

// Pairs columns() with lineRow() by index, giving a map from column name to value. The update in
// saveIn names its placeholders after the columns, so this one map fills both its set list and its
// where clause.
QVariantMap lineValues(const OrderLine& l)
{
    const QStringList cols = OrderLineStore::columns();
    const QVariantList row = lineRow(l);
    QVariantMap m;
    for (int c = 0; c < cols.size(); ++c)
        m.insert(cols.at(c), row.at(c));
    return m;
}
}

// Works on a copy, so an empty colour becomes "." in the result while the caller's line keeps its
// own.
QVariantList OrderLineStore::values(const OrderLine& line)
{
    OrderLine l = line;
    if (l.cor.isEmpty())
        l.cor = QStringLiteral(".");
    return lineRow(l);
}

std::optional<OrderLine> OrderLineStore::find(int pedido, const ProductKey& key, const QString& cor) const
{
    QSqlDatabase db = dm_.db(kind_.headerDatabase);
    return findIn(db, pedido, key, cor, false);
}

// An empty colour is looked up as ".", the form saveIn stores it in. Where the product and colour
// have several lines, the order by SEQ makes the lowest SEQ the answer. The lock clause must stay
// the last part of the statement, and it is of use only while the caller holds a transaction on
// db.
std::optional<OrderLine> OrderLineStore::findIn(QSqlDatabase& db, int pedido, const ProductKey& key, const QString& cor,
                                                bool lock) const
{
    QSqlQuery q = Sql::exec(db,
        QStringLiteral("select ") + columns().join(QStringLiteral(", ")) + QStringLiteral(" from ") + kind_.itemTable
            + QStringLiteral(" where PEDIDO = :P and FORNECEDOR = :F and CLASSE = :C and SEQUSUARIO = :S and COR = :Cor "
                             "order by SEQ")
            + (lock ? QStringLiteral(" with lock") : QString()),
        {{QStringLiteral("P"), pedido}, {QStringLiteral("F"), key.company}, {QStringLiteral("C"), key.classCode},
         {QStringLiteral("S"), key.seq}, {QStringLiteral("Cor"), cor.isEmpty() ? QStringLiteral(".") : cor}});
    if (!Sql::next(q))
        return std::nullopt;
    return lineFrom(q);
}

// Whole document in ITEM order; a document with no lines gives an empty list.
QList<OrderLine> OrderLineStore::lines(int pedido) const
{
    QList<OrderLine> out;
    QSqlQuery q = Sql::exec(dm_.db(kind_.headerDatabase),
        QStringLiteral("select ") + columns().join(QStringLiteral(", ")) + QStringLiteral(" from ") + kind_.itemTable
            + QStringLiteral(" where PEDIDO = :P order by ITEM"),
        {{QStringLiteral("P"), pedido}});
    while (q.next())
        out << lineFrom(q);
    return out;
}

// Each attempt passes saveIn a fresh copy of the line and runs in a transaction of its own: the
// guard of a failed attempt is destroyed before the catch block is entered. OrderLineRefused is no
// DbError, so a refusal leaves at once without a retry.
OrderLineStore::Saved OrderLineStore::save(OrderLine line, Mode mode, const QString& chainProduct,
                                           const QString& chainColour, const QList<Money>& typedList,
                                           const QString& sharedColour)
{
    // Another workstation may take the same ITEM/SEQ: read the highest again and retry.
    for (int attempt = 0;; ++attempt) {
        try {
            TxGuard tx(dm_.db(kind_.headerDatabase));
            const Saved s = saveIn(tx.db(), line, mode, chainProduct, chainColour, typedList, sharedColour);
            tx.commit();
            return s;
        } catch (const DbError& e) {
            // Only a key clash is worth another try, because reading the highest numbers again can
            // give free ones. Replace keeps the numbers of its line, so a clash there goes
            // straight to the caller. Attempts 0 to 50 make 51 tries at most.
            if (!isKeyClash(e) || mode == Mode::Replace || attempt >= 50)
                throw;
        }
    }
}

// Can throw after the header totals are already zeroed, for example on a duplicate, so the caller
// must let its transaction roll back on any exception and not commit what was done so far.
OrderLineStore::Saved OrderLineStore::saveIn(QSqlDatabase& db, OrderLine line, Mode mode, const QString& chainProduct,
                                             const QString& chainColour, const QList<Money>& typedList,
                                             const QString& sharedColour)
{
    // Has to come before the key queries below, which compare COR with the stored ".".
    if (line.cor.isEmpty())
        line.cor = QStringLiteral(".");
    // Both widths are checked before the first statement runs. A description of exactly 250
    // characters passes, 251 is refused.
    if (line.descricao.size() > kDescriptionWidth)
        throw OrderLineRefused(QStringLiteral("A DESCRIÇÃO PASSA DE %1 CARACTERES").arg(kDescriptionWidth));
    if (line.des.size() > kDesWidth)
        throw OrderLineRefused(chainTooLongMessage());
    const QVariantMap byOrder{{QStringLiteral("P"), line.pedido}};
    Sql::exec(db,
              QStringLiteral("update ") + kind_.headerTable + QStringLiteral(" set VALORPEDIDO = 0, QTDTOTAL = 0 where ")
                  + kind_.numberColumn + QStringLiteral(" = :P"),
              byOrder);
    const QStringList cols = columns();
    QVariantMap values;
    if (mode == Mode::Replace) {
        // Finds the row to replace by product and colour; with several stored, the lowest SEQ is
        // taken, the same one findIn returns.
        QSqlQuery q = Sql::exec(db,
            QStringLiteral("select ITEM, SEQ from ") + kind_.itemTable
                + QStringLiteral(" where PEDIDO = :P and FORNECEDOR = :F and CLASSE = :C and SEQUSUARIO = :S and "
                                 "COR = :Cor order by SEQ"),
            {{QStringLiteral("P"), line.pedido}, {QStringLiteral("F"), line.key.company},
             {QStringLiteral("C"), line.key.classCode}, {QStringLiteral("S"), line.key.seq},
             {QStringLiteral("Cor"), line.cor}});
        if (!q.next())
            throw OrderLineRefused(QStringLiteral("O item que seria alterado não está mais no pedido"));
        // The numbers are set on the line before lineValues is called, since the map must carry
        // the stored ITEM and SEQ and not those the caller passed.
        line.item = q.value(0).toInt();
        line.seq = q.value(1).toInt();
        values = lineValues(line);
        QStringList sets;
        // Key columns are in the set list too, but the where clause binds the same names to the
        // same values, so they are written back unchanged and the update hits just the row read
        // above.
        for (const QString& c : cols)
            sets << c + QStringLiteral(" = :") + c;
        Sql::exec(db,
                  QStringLiteral("update ") + kind_.itemTable + QStringLiteral(" set ") + sets.join(QStringLiteral(", "))
                      + QStringLiteral(" where PEDIDO = :PEDIDO and FORNECEDOR = :FORNECEDOR and CLASSE = :CLASSE and "
                                       "SEQUSUARIO = :SEQUSUARIO and COR = :COR and SEQ = :SEQ"),
                  values);
    } else {
        const bool unique = mode == Mode::NewUnique;
        QVariantMap keys = byOrder;
        if (unique) {
            keys.insert(QStringLiteral("F"), line.key.company);
            keys.insert(QStringLiteral("C"), line.key.classCode);
            keys.insert(QStringLiteral("S"), line.key.seq);
            keys.insert(QStringLiteral("Cor"), line.cor);
        }
        // The numbers and the duplicate check come from one read of the document's lines. The case
        // yields null for other products, and count skips nulls, so only lines of this product and
        // colour are counted.
        QSqlQuery q = Sql::exec(db,
            QStringLiteral("select coalesce(max(ITEM), 0), coalesce(max(SEQ), 0)")
                + (unique ? QStringLiteral(", count(case when FORNECEDOR = :F and CLASSE = :C and SEQUSUARIO = :S "
                                           "and COR = :Cor then 1 end)")
                          : QString())
                + QStringLiteral(" from ") + kind_.itemTable + QStringLiteral(" where PEDIDO = :P"),
            keys);
        // An aggregate without group by returns one row even for a document without lines, where
        // coalesce gives 0 and the first line becomes ITEM 1, SEQ 1.
        q.next();
        if (unique && q.value(2).toInt() > 0)
            throw OrderLineDuplicate();
        // ITEM and SEQ count separately: with highest values 7 and 9 the new line gets 8 and 10.
        // Gaps left by deleted lines are not filled.
        line.item = q.value(0).toInt() + 1;
        line.seq = q.value(1).toInt() + 1;
        values = lineValues(line);
        Sql::exec(db, Sql::insertSql(kind_.itemTable, cols), values);
    }
    // Runs last because the discount rows are filed under line.item, which is known only now, and
    // on the same connection, so they stand or fall with the row.
    ItemDiscounts(dm_, kind_).attachIn(db, line.pedido, chainProduct, chainColour, line.item, typedList, sharedColour);
    return {line.item, line.seq};
}

void OrderLineStore::deleteLine(const OrderLine& line)
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    deleteLineIn(tx.db(), line);
    tx.commit();
}

// Takes the line as it was read: COR is bound as given, with no "." put in for an empty one.
// Discount rows go by ITEM, product and colour, the line itself by its key with SEQ, so another
// line of the same product and colour stays.
void OrderLineStore::deleteLineIn(QSqlDatabase& db, const OrderLine& line)
{
    ItemDiscounts(dm_, kind_).deleteLineRowsIn(db, line.pedido, line.item, line.produto, line.cor);
    Sql::exec(db,
              QStringLiteral("delete from ") + kind_.itemTable
                  + QStringLiteral(" where PEDIDO = :P and FORNECEDOR = :F and CLASSE = :C and SEQUSUARIO = :S and "
                                   "COR = :Cor and SEQ = :Seq"),
              {{QStringLiteral("P"), line.pedido}, {QStringLiteral("F"), line.key.company},
               {QStringLiteral("C"), line.key.classCode}, {QStringLiteral("S"), line.key.seq},
               {QStringLiteral("Cor"), line.cor}, {QStringLiteral("Seq"), line.seq}});
}
