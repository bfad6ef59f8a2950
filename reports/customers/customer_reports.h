#pragma once
// What the customer analyses share beside the frame: their templates and the filter buttons
// the order reports do not have (customer group and region).
#include "reports/frame/report_definition.h"
#include "reports/orders/order_reports.h"

#include <QDate>
#include <QHash>

namespace reports::customerReports {

FilterSpec groupFilter();
FilterSpec regionFilter();

// `column = :param` with the filter's code, where the filter of that kind is set.
void equalsCode(const ReportRequest& q, orderReports::Conditions& c, const QString& kind, const QString& column,
                const QString& param);

// The template of a window, from this folder's resources.
QString templatePath(const QString& file);

// Each customer's latest order among those offered: the later date, the higher number on one date.
struct LastOrder {
    QDate date;
    int pedido = 0, company = 0;
};
class LastOrders {
public:
    void offer(int customer, const LastOrder& order);
    const LastOrder* of(int customer) const;

private:
    QHash<int, LastOrder> last_;
};

} // namespace reports::customerReports
