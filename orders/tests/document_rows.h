#pragma once
// A document's stored rows as the window tests read them back: its header row, how many rows a
// table holds, and whether a number is held in the kind's register.
#include "data/firebird.h"
#include "orders/model/sales_document_kind.h"
#include "testsupport/test_db.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace docrows {

inline QSqlRecord header(TestDb& db, const SalesDocumentKind& kind, int number)
{
    QSqlQuery q = Sql::exec(db.dm().db(kind.headerDatabase), QStringLiteral("select * from %1 where PEDIDO = :P").arg(kind.headerTable),
                            {{QStringLiteral(":P"), number}});
    return q.next() ? q.record() : QSqlRecord();
}

inline int count(TestDb& db, const char* table, DbId id = DbId::Main)
{
    return db.scalar(id, QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt();
}

inline bool held(TestDb& db, const SalesDocumentKind& kind, int number)
{
    return db.scalar(kind.numberDatabase, QStringLiteral("select count(*) from %1 where PEDIDO = :P").arg(kind.numberTable),
                     {{QStringLiteral(":P"), number}})
               .toInt()
        == 1;
}

} // namespace docrows
