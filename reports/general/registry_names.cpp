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
        QVariantList row;
        row.reserve(rec.count());
        for (int c = 0; c < rec.count(); ++c)
            row << q.value(c);
        t.append(row);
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

namespace reports::registryNames {

QHash<int, QString> customers(ReportRun& run, const QList<int>& codes)
{
    QHash<int, QString> out;
    const QSet<int> unique(codes.cbegin(), codes.cend());
    const QVariantList values(unique.cbegin(), unique.cend());
    for (int first = 0; first < values.size(); first += kListSlice) {
        QVariantMap params;
        const QString names = boundList(QStringLiteral("C"), values, first, kListSlice, params);
        QSqlQuery q = run.exec(DbId::Main, QStringLiteral("select CODIGO, NOME from CLIENTE where CODIGO in (%1)").arg(names), params);
        while (q.next())
            out.insert(q.value(0).toInt(), q.value(1).toString());
    }
    return out;
}

} // namespace reports::registryNames
