/*
 * Lets the user mark orders of a period in the inherited list and delete them together. The button
 * gathers the codes of the marked rows and hands them to SelectedOrdersDeletion, which asks,
 * deletes and reports. The window only shows progress through onDeleted, then restores or empties
 * its list according to the outcome.
 */
#include "orders/lookups/selected_orders_166.h"

#include "data/dm_tab.h"
#include "orders/lookups/selected_orders_deletion.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TRepForDet166::TRepForDet166(QWidget* parent) : OrderListWindow(OrderListDescriptor::deletion166(), parent)
{
    setObjectName(QStringLiteral("RepForDet166"));
    setWindowTitle(descriptor().caption);
    auto* root = new QVBoxLayout(this);
    root->addWidget(makeSearchBar());
    placeGrid(root);
    placeSendingLine(root);
    auto* foot = new QHBoxLayout;
    CicloPed = new QPushButton(QStringLiteral("Elimina pedidos selecionados"), this);
    CicloPed->setObjectName(QStringLiteral("CicloPed"));
    placeButtons(foot, {ListButton::MarkAll, ListButton::UnmarkAll, ListButton::View, CicloPed});
    foot->addStretch(1);
    root->addLayout(foot);
    connect(CicloPed, &QPushButton::clicked, this, &TRepForDet166::CicloPedClick);

    resize(1150, 640);
    StyleFormOnCreate();
    searchBarKeys(false);
}

void TRepForDet166::showEvent(QShowEvent* e)
{
    OrderListWindow::showEvent(e);
    // A window can be shown more than once; the period is proposed only the first time, so dates
    // typed later survive.
    if (JaFez)
        return;
    JaFez = 1;
    proposePeriod(QDate::currentDate());
    focusPeriodStart();
}

void TRepForDet166::CicloPedClick()
{
    if (!DMTab)
        return;
    QList<int> orders;
    for (const ListedOrder& r : list()->rows())
        if (r.sel)
            orders << r.pedido;
    SelectedOrdersDeletion deletion(*DMTab);
    deletion.onDeleted = [this](int order) {
        setSendingText(QStringLiteral("Pedido Eliminado: %1").arg(order));
        // The whole run happens inside one click, so the line would not repaint without this; user
        // input is held back so that nothing can be clicked or typed between two orders.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    if (!orders.isEmpty())
        list()->setMarkedOnly(true);
    CicloPed->setEnabled(false);
    const SelectedOrdersDeletion::Outcome outcome = deletion.run(orders);
    CicloPed->setEnabled(true);
    // Only an empty selection brings the full list back. Aborted, Failed and Done all empty it, so
    // the user must search again before another deletion.
    if (outcome == SelectedOrdersDeletion::Outcome::NoneMarked) {
        showAll();
        toFirstRow();
        return;
    }
    clearSendingText();
    list()->clear();
    focusPeriodStart();
}
