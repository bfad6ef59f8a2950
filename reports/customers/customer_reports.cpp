/*
 * Gives the customer reports their group and region filters, an optional equality condition, the
 * choice of a customer's latest order, and the path of their templates. Callers offer orders to
 * LastOrders in any sequence and then ask it per customer.
 */
#include "reports/customers/customer_reports.h"

#include "ui/lookup_filter.h"

// Kept outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initCustomerReportTemplates() { Q_INIT_RESOURCE(customer_reports); }

namespace reports::customerReports {

FilterSpec groupFilter()
{
    return FilterSpec::of(LookupFilterKinds::customerGroup(), "SpeedButton8", "FGru", "SpeedButton9",
                          QStringLiteral("FILTRAR POR GRUPO"), "FilGruR");
}

FilterSpec regionFilter()
{
    return FilterSpec::of(LookupFilterKinds::region(), "SpeedButton10", "FReg", "SpeedButton11",
                          QStringLiteral("FILTRAR POR REGIÃO"), "FilRegR");
}

void equalsCode(const ReportRequest& q, orderReports::Conditions& c, const QString& kind, const QString& column,
                const QString& param)
{
    // Code 0 means that no filter is set, so neither a condition nor a parameter is added.
    if (const int v = q.code(kind); v != 0) {
        c.where << column + QStringLiteral(" = :") + param;
        c.params.insert(u':' + param, v);
    }
}

void LastOrders::offer(int customer, const LastOrder& order)
{
    // On one date order 120 replaces 118, whichever was offered first.
    auto it = last_.find(customer);
    if (it == last_.end())
        last_.insert(customer, order);
    else if (order.date != it->date ? order.date > it->date : order.pedido > it->pedido)
        *it = order;
}

const LastOrder* LastOrders::of(int customer) const
{
    // The pointer leads into the hash, so use it before the next offer; null means no order.
    const auto it = last_.constFind(customer);
    return it == last_.cend() ? nullptr : &*it;
}

QString templatePath(const QString& file)
{
    // The static runs the registration once, before the first path is handed out.
    static const bool once = (initCustomerReportTemplates(), true);
    Q_UNUSED(once);
    return QStringLiteral(":/reports/customers/") + file;
}

} // namespace reports::customerReports
