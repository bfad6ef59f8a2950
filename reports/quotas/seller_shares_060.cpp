/*
 * Charts the sellers' shares of one period: the shared definition does the gathering, and draw
 * takes the single period out of the result and writes its dates, total and company into the
 * title.
 */
#include "reports/quotas/seller_shares_060.h"

#include "reports/quotas/seller_shares.h"

#include <QPushButton>

namespace reports {

const ReportDefinition& sellerShares060()
{
    // Built on the first call and kept. The list {0} asks for one period, not moved back, which is
    // why draw reads only the first.
    static const ReportDefinition d = quotas::sellerShareDefinition(
        QStringLiteral("TRepForDet060"), QStringLiteral("Desempenho  gráfico dos vendedores-060"),
        QStringLiteral("FILTRAR POR REPRESENTADA"), {0});
    return d;
}

} // namespace reports

using namespace reports::quotas;

TRepForDet060::TRepForDet060(QWidget* parent) : ChartWindow(reports::sellerShares060(), parent)
{
    DBChart1 = oneChart(QStringLiteral("ESTATÍSTICA DE VENDAS POR VENDEDOR"), &SpeedButton1);
    DBChart1->setLegendShown(true);
}

void TRepForDet060::draw(const reports::ReportRequest& q, const reports::ReportResult& r)
{
    const SellerPeriods* s = sellerPeriodsOf(r);
    if (!s || s->periods.isEmpty())
        return;
    const SellerPeriods::Period& p = s->periods.first();
    drawSellerShares(*DBChart1, p);
    DBChart1->setTitle(QStringLiteral("Desempenho de vendas por vendedor - ") + q.fromText + QStringLiteral(" a ") + q.toText +
                       QStringLiteral(" TOT.: ") + titleAmount(p.run.total) + QStringLiteral(" (") +
                       filterCaption(q, QStringLiteral("company")) + QStringLiteral(")"));
}
