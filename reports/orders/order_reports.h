#pragma once
// What the order report windows of the period share beside the frame: their filter buttons,
// the order conditions those filters splice in, the companies read once from the transfer
// database, and their templates.
#include "reports/frame/report_definition.h"

#include <QHash>

#include <algorithm>

namespace reports {

class ReportRun;

namespace orderReports {

// The company, customer and seller buttons with their report lines.
FilterSpec companyFilter();
FilterSpec customerFilter();
FilterSpec sellerFilter();

// Conditions on the order header `c` (and the customer `cl` for the group), joined by "and".
struct Conditions {
    QStringList where;
    QVariantMap params;
    QString sql() const { return where.isEmpty() ? QStringLiteral("1 = 1") : where.join(QStringLiteral(" and ")); }
};
// The order date within the period.
void orderDate(const ReportRequest& q, Conditions& c);
// The company, customer and seller filters, the customer group and, where the collection is the
// order's (not its products'), the collection.
// `exactCollection`: the order's COLECAO equals the collection's text exactly, blanks included.
void filters(const ReportRequest& q, Conditions& c, bool orderCollection = true, bool exactCollection = false);
// Orders not cancelled (CANCELADO 3 or less, or empty).
void notCancelled(Conditions& c);

struct Company {
    QString nome, fantasia;
    Money percentualComissao;
    int comIpi = 0;
    bool found = false;
    QString name(bool fantasy) const { return fantasy ? fantasia : nome; }
};
// Every company, by code.
QHash<int, Company> companies(ReportRun& run);

// The smallest and largest of the numbers met: the other database is read once between them
// and what it returns kept against a hash of the numbers, so the statement does not grow with
// the rows.
struct NumberRange {
    qint64 lo = 0, hi = -1;
    void add(qint64 n)
    {
        lo = empty() ? n : std::min(lo, n);
        hi = empty() ? n : std::max(hi, n);
    }
    bool empty() const { return hi < lo; }
    // "`column` between :Lo and :Hi", both bound into `params`.
    QString within(const QString& column, QVariantMap& params) const;
};

// The company, customer and seller lines of the reports that read their own text when the
// filter is unset ("Sem Filtro Cliente").
void ownFilterLines(const ReportRequest& q, QHash<QString, QString>& memos);

// The template of a window, from this folder's resources.
QString templatePath(const QString& file);

QString text(const QVariant& v, int width);
// yyyymmdd of a date as a number, 0 when it is no date.
qint64 dateKey(const QDate& d);

} // namespace orderReports
} // namespace reports
