/*
 * Copies one order's header and items from the main database into local tables of the same names.
 * The catalogue's local definitions drive both the table creation and the column lists, so each
 * select, the row maps read from it and the insert follow one list. ensureTables has to run before
 * copy, which assumes the tables exist. copy finishes reading the main database before it touches
 * the local one.
 */
#include "mail/order_local_copy.h"

#include "data/db_error.h"
#include "data/schema_catalogue.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"

#include <QSqlQuery>

namespace Mail {

namespace {

// The local copy's tables carry the order's header and item table names.
const SalesDocumentKind& copied()
{
    return SalesDocumentKind::order();
}

// Throws instead of returning null, so callers can use the definition unchecked.
const TableDef& localCopyDef(const QString& name)
{
    const TableDef* t = SchemaCatalogue::builtIn().table(name, DbId::Local);
    if (!t)
        throw DbError(QStringLiteral("TABELA %1 LOCAL FORA DO CATÁLOGO").arg(name));
    return *t;
}

// RDB$RELATIONS holds unquoted names in capitals and the comparison is case-sensitive, hence
// toUpper: CapPed is looked up as CAPPED.
bool localTableExists(const QSqlDatabase& db, const QString& name)
{
    return Sql::scalar(db, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = :Nome"),
                       {{QStringLiteral("Nome"), name.toUpper()}}).toInt() > 0;
}

// The local table's columns that the main table also has, in the local order.
QStringList localCopyColumns(const TableDef& local, const QString& mainName)
{
    // When the catalogue has no such main table this is null, and the local columns are then kept
    // unfiltered.
    const TableDef* main = SchemaCatalogue::builtIn().table(mainName, copied().headerDatabase);
    QStringList cols;
    for (const ColumnDef& c : local.columns)
        if (!main || main->column(c.name))
            cols << c.name;
    return cols;
}

// Reads by position, so `cols` must be the same list the select was built from.
QVariantMap localCopyRow(const QSqlQuery& q, const QStringList& cols)
{
    QVariantMap row;
    for (int i = 0; i < cols.size(); ++i)
        row.insert(cols[i], q.value(i));
    return row;
}

} // namespace

bool OrderLocalCopy::ensureTables(QSqlDatabase local)
{
    bool made = false;
    for (const QString& name : {copied().headerTable, copied().itemTable}) {
        const TableDef& t = localCopyDef(name);
        if (localTableExists(local, t.name))
            continue;
        // DDL outside any transaction: the rows that follow need the table committed.
        Sql::exec(local, createTableSql(t));
        made = true;
    }
    return made;
}

QString OrderLocalCopy::copy(QSqlDatabase main, QSqlDatabase local, int order, const QString& sendTable)
{
    const SalesDocumentKind& k = copied();
    const TableDef& head = localCopyDef(k.headerTable);
    const TableDef& items = localCopyDef(k.itemTable);
    const QStringList headCols = localCopyColumns(head, k.headerTable);
    const QStringList itemCols = localCopyColumns(items, k.itemTable);
    const QVariantMap po{{QStringLiteral("Pedido"), order}};
    const QString select = QStringLiteral("select %1 from %2 where %3 = :Pedido");
    const QString remove = QStringLiteral("delete from %1 where %2 = :Pedido");

    QSqlQuery h = Sql::exec(main, select.arg(headCols.join(u", "), k.headerTable, k.numberColumn), po);
    if (!h.next())
        throw DbError(QStringLiteral("Pedido %1 não encontrado.").arg(order));
    QVariantMap header = localCopyRow(h, headCols);
    // Taken before the map's REFERENCIA is overwritten with the send table, since the caller gets
    // the order's own value back.
    const QString ownReference = header.value(QStringLiteral("REFERENCIA")).toString();
    header.insert(QStringLiteral("REFERENCIA"), sendTable);

    QList<QVariantMap> rows;
    QSqlQuery i = Sql::exec(main, select.arg(itemCols.join(u", "), k.itemTable, k.numberColumn), po);
    while (i.next())
        rows << localCopyRow(i, itemCols);

    // Opened after both reads, so a missing order throws before the old copy is deleted. An order
    // without items ends up as a header alone.
    TxGuard tx(local);
    Sql::exec(tx.db(), remove.arg(k.itemTable, k.numberColumn), po);
    Sql::exec(tx.db(), remove.arg(k.headerTable, k.numberColumn), po);
    Sql::exec(tx.db(), Sql::insertSql(head.name, headCols), header);
    const QString insItem = Sql::insertSql(items.name, itemCols);
    for (const QVariantMap& r : rows)
        Sql::exec(tx.db(), insItem, r);
    tx.commit();
    return ownReference;
}

} // namespace Mail
