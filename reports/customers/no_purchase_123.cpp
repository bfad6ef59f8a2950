/*
 * Builds the window from the report's shared definition, then gives the frame's second button its
 * own name and caption.
 */
#include "reports/customers/no_purchase_123.h"
#include "reports/frame/report_window_p.h"

#include <QPushButton>

TRepForDet123::TRepForDet123(QWidget* parent) : reports::ReportWindow(reports::noPurchase123(), parent)
{
    parts().SpeedButton2->setObjectName(QStringLiteral("ParaExc"));
    parts().SpeedButton2->setText(QStringLiteral("Para o excel"));
}
