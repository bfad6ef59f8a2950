/*
 * Copies query results into a report table by field name, and builds a bound condition for a list
 * of cities.
 */
#include "reports/general/registry_names.h"

#include "reports/frame/report_run.h"
#include "platform/text/cp1252.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace reports {

void readRows(QSqlQuery& q, ReportTable& into)
{
    // The statement must have been executed already, as its record supplies the fields.
    const QSqlRecord rec = q.record();
    // each field's column, found once; a text blob read into a text column is its text
    QList<QString> names;
    QList<bool> texts;
    for (int c = 0; c < rec.count(); ++c) {
        names << rec.fieldName(c).toUpper();
        const int column = into.column(names.last());
        texts << (column >= 0 && into.type(column) == ReportTable::Type::Text);
    }
    while (q.next()) {
        auto row = into.add();
        for (int c = 0; c < rec.count(); ++c) {
            const QVariant v = q.value(c);
            if (texts.at(c) && v.typeId() == QMetaType::QByteArray)
                row.set(names.at(c), cp1252::decode(v.toByteArray()));
            else
                row.set(names.at(c), v);
        }
    }
}

QString cityCondition(const QStringList& cities, QVariantMap& params)
{
    // Each slice starts its parameter names with its first index, so two slices never bind the
    // same name. No cities give an empty text, and several slices give a bare "or" chain that
    // needs parentheses beside an "and".
    const QVariantList values(cities.cbegin(), cities.cend());
    QStringList slices;
    for (int first = 0; first < values.size(); first += kListSlice)
        slices << QStringLiteral("CIDADE in (%1)").arg(boundList(QStringLiteral("Cid%1_").arg(first), values, first, kListSlice, params));
    return slices.join(QStringLiteral(" or "));
}

} // namespace reports
