/*
 * Shared groundwork for the finish page's floating panels: a base that starts each panel as a
 * hidden, boxed child of the page, and helpers that build its buttons and grid, format percentages
 * and place it. A panel stores the field to refocus here, but its own closing code must use it.
 */
#include "orders/windows/order_finish_panels.h"

#include "ui/floating_panel.h"
#include "ui/form_widgets.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHeaderView>
#include <QLocale>
#include <QScrollArea>
#include <QTableWidget>

FinishFloatingPanel::FinishFloatingPanel(QWidget* parent, const char* name, QWidget* returnTo)
    : QFrame(parent), returnTo_(returnTo)
{
    setObjectName(QString::fromLatin1(name));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    hide();
}

namespace FinishPanels {

QPushButton* button(QWidget* panel, QBoxLayout* row, const char* name, const QString& caption)
{
    QPushButton* b = FormWidgets::button(panel, name, caption);
    row->addWidget(b);
    return b;
}

QTableWidget* grid(QWidget* parent, const char* name, const QStringList& titles)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setColumnCount(int(titles.size()));
    g->setHorizontalHeaderLabels(titles);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

QString percentText(Money m) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m.toDouble(), 'f', 3); }

void showInView(QFrame* panel, int x)
{
    // over the fields' visible part, a little below its top
    QWidget* page = panel->parentWidget();
    const QWidget* fields = nullptr;
    int top = 6;
    // Only a direct child counts, so a scroll area nested deeper in the page is not mistaken for
    // the one holding the fields. With its viewport at y 40 the panel opens at 46; without one it
    // opens at 6.
    if (auto* inside = page->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)) {
        fields = inside->viewport();
        top += fields->mapTo(page, QPoint(0, 0)).y();
    }
    FloatingPanel::open(panel, {x, top}, nullptr, fields);
}

} // namespace FinishPanels
