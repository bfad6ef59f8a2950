#pragma once
// The item panels' shop with document 50 of each kind: its header, a typed line and the
// kind's rows read back, for tables of cases run over every kind.
#include "orders/model/sales_document_kind.h"
#include "orders/tests/item_panels_fixture.h"

#include <QSqlRecord>
#include <QtTest>

namespace kindlines {
using namespace panelsfx;

inline QString kindName(const SalesDocumentKind& k)
{
    if (&k == &SalesDocumentKind::quote())
        return QStringLiteral("quote");
    if (&k == &SalesDocumentKind::warranty())
        return QStringLiteral("claim");
    if (&k == &SalesDocumentKind::bonus())
        return QStringLiteral("bonus");
    return QStringLiteral("order");
}
inline int kindIndex(const SalesDocumentKind& k) { return int(SalesDocumentKind::all().indexOf(&k)); }
inline const SalesDocumentKind& kindAt(int index) { return *SalesDocumentKind::all().at(index); }

// A `_data()` row named "<kind>: <case>" with the kind's index first; the caller adds the rest.
inline QTestData& kindRow(const SalesDocumentKind& k, const QString& name)
{
    return QTest::newRow(qPrintable(kindName(k) + QStringLiteral(": ") + name)) << kindIndex(k);
}

// The one column "kind", a row per kind named "<kind>: <name>", for a case every kind shares as is.
inline void rowPerKind(const QString& name)
{
    QTest::addColumn<int>("kind");
    for (const SalesDocumentKind* k : SalesDocumentKind::all())
        kindRow(*k, name);
}

// The shop with document 50 of customer 5 at company 2 in the kind's header (the order's is the
// shop's own).
inline void kindShop(TestDb& db, const SalesDocumentKind& k)
{
    shop(db);
    if (&k == &SalesDocumentKind::order())
        return;
    try {
        db.exec(k.headerDatabase,
                QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, VALORPEDIDO, QTDTOTAL, "
                               "DATAPEDIDO) values (:P, :C, :R, 0, 0, 0, current_date)")
                    .arg(k.headerTable),
                {{QStringLiteral("P"), panelsfx::kOrder}, {QStringLiteral("C"), panelsfx::kCustomer}, {QStringLiteral("R"), panelsfx::kCompany}});
    } catch (const DbError& e) {
        qFatal("%s", qPrintable(e.display()));
    }
}

// `sql` over the kind's tables: %1 its lines, %2 their discount chains, %3 its header; :P the
// document's number.
inline QString kindSql(const SalesDocumentKind& k, const QString& sql)
{
    return QString(sql)
        .replace(QLatin1String("%1"), k.itemTable)
        .replace(QLatin1String("%2"), k.discountTable)
        .replace(QLatin1String("%3"), k.headerTable);
}
inline QVariant kindOne(TestDb& db, const SalesDocumentKind& k, const QString& sql)
{
    return db.scalar(k.headerDatabase, kindSql(k, sql), {{QStringLiteral("P"), panelsfx::kOrder}});
}
inline void kindExec(TestDb& db, const SalesDocumentKind& k, const QString& sql)
{
    db.exec(k.headerDatabase, kindSql(k, sql), {{QStringLiteral("P"), panelsfx::kOrder}});
}
// The rows of `sql` (on document `number` where it names :P), a comma between columns and a
// blank between rows.
inline QString kindRows(TestDb& db, const SalesDocumentKind& k, const QString& sql, int number = panelsfx::kOrder)
{
    QVariantMap params;
    if (sql.contains(QLatin1String(":P")))
        params.insert(QStringLiteral("P"), number);
    QStringList out;
    QSqlQuery q = Sql::exec(db.dm().db(k.headerDatabase), kindSql(k, sql), params);
    while (q.next()) {
        QStringList cols;
        for (int i = 0; i < q.record().count(); ++i)
            cols << q.value(i).toString();
        out << cols.join(u',');
    }
    return out.join(u' ');
}
inline int kindLineCount(TestDb& db, const SalesDocumentKind& k)
{
    return kindOne(db, k, QStringLiteral("select count(*) from %1 where PEDIDO = :P")).toInt();
}

// Product `code` typed on document 50 at 100 with the quantities `edits`, rates left blank.
inline OrderItemDraft typed(TestDb& db, const QString& code, const QStringList& edits = {QStringLiteral("2")})
{
    ProductPick pick(db.dm());
    OrderItemDraft d;
    d.pedido = panelsfx::kOrder;
    d.company = panelsfx::kCompany;
    d.product = pick.byCode(code, {panelsfx::kCompany, 0, {}}).value(0);
    d.grid = pick.sizeGrid(*d.product);
    d.code = code;
    d.descricao = d.product->descricao;
    d.unidade = QStringLiteral("PC");
    d.valDig = QStringLiteral("100");
    d.edits = edits;
    return d;
}
} // namespace kindlines
