#include "reports/commissions/seller_commission_078.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "reports/commissions/commission_reports.h"
#include "reports/commissions/commission_statement.h"

#include <QCheckBox>

TRepForDet078::TRepForDet078(QWidget* parent) : reports::ReportWindow(CommissionReports::statement078(), parent) {}

void TRepForDet078::showEvent(QShowEvent* e)
{
    reports::ReportWindow::showEvent(e);
    if (JaFez || !DMTab)
        return;
    JaFez = true;
    // the option as it was stored by the last run; unread, the box stays as it starts
    bestEffort("the debits and credits box as the last run left it", [&] {
        if (QCheckBox* box = check(QStringLiteral("DebCre")))
            box->setChecked(CommissionStatement(*DMTab).storedDebCre());
    });
}
