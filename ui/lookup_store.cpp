/*
 * Builds the select statements of the look-ups and opens the shared query on them.
 * FindRecordsLike() and OpenLookupList() pass their conditions through lookupWhere(), which writes
 * the where clause and fills the parameter map in one pass, so the two belong together in the same
 * open(). Table and column names become part of the statement text, while values travel as named
 * parameters.
 */
#include "ui/lookup_store.h"

#include "data/shared_query.h"
#include "ui/text_order.h"

namespace {
QString lookupWhere(const QList<LookupCondition>& conditions, QVariantMap& params, const QString& first)
{
    QStringList parts;
    if (!first.isEmpty())
        parts << first;
    for (int i = 0; i < conditions.size(); ++i) {
        const LookupCondition& c = conditions.at(i);
        // The index keeps names unique, so two conditions on one column do not overwrite each
        // other's value. Condition 1 on column C with an orValue gives "(C = :KqF1 or C =
        // :KqF1o)"; the brackets hold the "or" together when the parts are joined by "and". A
        // valid orValue takes precedence over notEqual.
        const QString p = QStringLiteral("KqF%1").arg(i);
        if (c.orValue.isValid()) {
            parts << QStringLiteral("(%1 = :%2 or %1 = :%2o)").arg(c.column, p);
            params.insert(p + u'o', c.orValue);
        } else {
            // In SQL a null compared with <> is not true, so rows with an empty column need the
            // "is null" test to stay in.
            parts << (c.notEqual ? QStringLiteral("(%1 <> :%2 or %1 is null)").arg(c.column, p)
                                 : QStringLiteral("%1 = :%2").arg(c.column, p));
        }
        params.insert(p, c.value);
    }
    return parts.isEmpty() ? QString() : QStringLiteral(" where ") + parts.join(QStringLiteral(" and "));
}
}

void FindRecordsLike(SharedQuery& query, const QString& table, const QString& column,
                     const QString& text, bool exact, const QList<LookupCondition>& conditions,
                     bool numericColumn)
{
    query.close();
    QVariantMap params;
    QString cond;
    if (exact) {
        cond = column + QStringLiteral(" = :Texto");
        QVariant value = text;
        if (numericColumn) {
            bool ok = false;
            // "12 " is searched as the number 12; "12a" does not convert and becomes a null of
            // integer type, which equals nothing.
            const qlonglong n = text.trimmed().toLongLong(&ok);
            value = ok ? QVariant(n) : QVariant(QMetaType(QMetaType::LongLong)); // null: no row
        }
        params.insert(QStringLiteral("Texto"), value);
    } else {
        // Cast wide: the driver would cut the pattern to the column's width ("%SC%" on a
        // two-character state column would arrive as "%S").
        cond = column + QStringLiteral(" like ") + Sql::likePattern(QStringLiteral("Padrao"));
        params.insert(QStringLiteral("Padrao"), QString(u'%' + text + u'%'));
    }
    const QString w = lookupWhere(conditions, params, cond);
    query.open(QStringLiteral("select * from ") + table + w, params);
}

void OpenLookupList(SharedQuery& query, const QString& table, const QString& order,
                    const QList<LookupCondition>& conditions)
{
    QVariantMap params;
    const QString w = lookupWhere(conditions, params, {});
    query.open(QStringLiteral("select * from ") + table + w
                   + (order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + TextOrder::statementOrder(order)),
               params);
}

void OpenLookupValue(SharedQuery& query, const QString& table, const QString& column, const QVariant& value)
{
    query.open(QStringLiteral("select * from %1 where %2 = :V").arg(table, column), {{QStringLiteral("V"), value}});
}
