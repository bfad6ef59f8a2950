#include "reports/customers/quantity_ceilings_121.h"

TRepForDet121::TRepForDet121(QWidget* parent) : reports::ReportWindow(reports::quantityCeilings121(), parent)
{
    // Esc walks back through the ceilings to the first, and from it to the end date
    for (int n = 2; n <= 7; ++n)
        conventions().setEscTarget(textField(reports::ceilings::ceilingField(n)),
                                   textField(reports::ceilings::ceilingField(n - 1)));
}
