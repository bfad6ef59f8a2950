#include "reports/general/last_orders_065.h"
#include "ui/calendar_popup.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TRepForDet065::TRepForDet065(QWidget* parent) : reports::ReportWindow(reports::lastOrders065(), parent)
{
    // every order counts until a later start is typed
    if (QLineEdit* since = textField(QLatin1String(reports::lastOrders::kSince)))
        since->setText(QStringLiteral("01/01/1900"));
    // the long captions of the boxes one under the other, so the window keeps to the screen
    QWidget* options = findChild<QWidget*>(QStringLiteral("Opcoes"));
    QLayout* lay = options ? options->layout() : nullptr;
    for (int i = 0; lay && i < lay->count(); ++i)
        if (auto* grid = qobject_cast<QGridLayout*>(lay->itemAt(i)->layout())) {
            QList<QWidget*> boxes;
            while (QLayoutItem* item = grid->takeAt(0)) {
                if (item->widget())
                    boxes << item->widget();
                delete item;
            }
            for (int row = 0; row < boxes.size(); ++row)
                grid->addWidget(boxes.at(row), row, 0);
        }
}
