#include "registries/customers/customer_panel_host.h"
#include "ui/floating_panel.h"

#include <QWidget>

QString PanelCustomer::missingMessage()
{
    return QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente");
}

void showCustomerPanel(QWidget* panel, bool fillParent)
{
    // a panel its parent's layout holds shows where it stands
    if (fillParent)
        FloatingPanel::openFilling(panel);
    else
        FloatingPanel::open(panel, {0, 0});
}
