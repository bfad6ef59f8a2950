#include "mail/order_local_copy.h"

#include "data/db_error.h"
#include "data/schema_catalogue.h"
#include "data/shared_query.h"

#include <QSqlQuery>

namespace Mail {

namespace {

const TableDef& localCopyDef(const char* name)
{
    const TableDef* t = SchemaCatalogue::builtIn().table(QLatin1String(name), DbId::Local);
    if (!t)
        throw DbError(QStringLiteral("TABELA %1 LOCAL FORA DO CATÁLOGO").arg(QLatin1String(name)));
    return *t;
}

bool localTableExists(const QSqlDatabase& db, const QString& name)
{
    return Sql::scalar(db, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = :Nome"),
                       {{QStringLiteral("Nome"), name.toUpper()}}).toInt() > 0;
}

// The local table's columns that the main table also has, in the local order.
QStringList localCopyColumns(const TableDef& local, const char* mainName)
{
    const TableDef* main = SchemaCatalogue::builtIn().table(QLatin1String(mainName), DbId::Main);
    QStringList cols;
    for (const ColumnDef& c : local.columns)
        if (!main || main->column(c.name))
            cols << c.name;
    return cols;
}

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
    for (const char* name : {"CapPed", "ImpPed"}) {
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
    const TableDef& head = localCopyDef("CapPed");
    const TableDef& items = localCopyDef("ImpPed");
    const QStringList headCols = localCopyColumns(head, "CapPed");
    const QStringList itemCols = localCopyColumns(items, "ImpPed");
    const QVariantMap po{{QStringLiteral("Pedido"), order}};

    QSqlQuery h = Sql::exec(main, QStringLiteral("select %1 from CapPed where PEDIDO = :Pedido").arg(headCols.join(u", ")), po);
    if (!h.next())
        throw DbError(QStringLiteral("Pedido %1 não encontrado.").arg(order));
    QVariantMap header = localCopyRow(h, headCols);
    const QString ownReference = header.value(QStringLiteral("REFERENCIA")).toString();
    header.insert(QStringLiteral("REFERENCIA"), sendTable);

    QList<QVariantMap> rows;
    QSqlQuery i = Sql::exec(main, QStringLiteral("select %1 from ImpPed where PEDIDO = :Pedido").arg(itemCols.join(u", ")), po);
    while (i.next())
        rows << localCopyRow(i, itemCols);

    TxGuard tx(local);
    Sql::exec(tx.db(), QStringLiteral("delete from ImpPed where PEDIDO = :Pedido"), po);
    Sql::exec(tx.db(), QStringLiteral("delete from CapPed where PEDIDO = :Pedido"), po);
    Sql::exec(tx.db(), Sql::insertSql(head.name, headCols), header);
    const QString insItem = Sql::insertSql(items.name, itemCols);
    for (const QVariantMap& r : rows)
        Sql::exec(tx.db(), insItem, r);
    tx.commit();
    return ownReference;
}

} // namespace Mail
