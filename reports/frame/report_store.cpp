/*
 * Runs one fixed select and copies its rows into a list; a null CODIGO reads as 0, a null
 * DESCRICAO as empty text.
 */
#include "reports/frame/report_store.h"

#include "data/shared_query.h"

#include <QSqlQuery>
#include <QVariant>

namespace ReportStore {

QList<Segment> segments(const QSqlDatabase& trans)
{
    QList<Segment> out;
    QSqlQuery q = Sql::exec(trans, QStringLiteral("select CODIGO, DESCRICAO from SEGMENTO order by CODIGO"));
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

} // namespace ReportStore
