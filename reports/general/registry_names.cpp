#include "reports/general/registry_names.h"

#include "reports/frame/report_run.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace reports {

ReportTable readTable(QSqlQuery& q)
{
    ReportTable t;
    const QSqlRecord rec = q.record();
    for (int c = 0; c < rec.count(); ++c)
        t.columns << rec.fieldName(c).toUpper();
    while (q.next()) {
        auto row = t.add();
        for (int c = 0; c < rec.count(); ++c)
            row << q.value(c);
    }
    return t;
}

QString cityCondition(const QStringList& cities, QVariantMap& params)
{
    const QVariantList values(cities.cbegin(), cities.cend());
    QStringList slices;
    for (int first = 0; first < values.size(); first += kListSlice)
        slices << QStringLiteral("CIDADE in (%1)").arg(boundList(QStringLiteral("Cid%1_").arg(first), values, first, kListSlice, params));
    return slices.join(QStringLiteral(" or "));
}

} // namespace reports
