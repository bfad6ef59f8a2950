#include "registries/customers/customer_panel_host.h"

#include <QLayout>
#include <QWidget>

QString PanelCustomer::missingMessage()
{
    return QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente");
}

void showCustomerPanel(QWidget* panel, bool fillParent)
{
    QWidget* parent = panel->parentWidget();
    const bool laidOut = parent && parent->layout() && parent->layout()->indexOf(panel) >= 0;
    if (!laidOut) {
        if (fillParent && parent)
            panel->resize(parent->size());
        panel->move(0, 0);
    }
    panel->show();
    panel->raise();
}
