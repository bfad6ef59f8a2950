#pragma once
// What the finish page's floating panels share: their grids, the percentages as they show
// them and their place over the page's fields.
#include "platform/core/money.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

class KeyTable;
class QBoxLayout;
class QPushButton;
class QTableWidget;
class QWidget;

// A floating panel of the finish page: hidden until opened, in front of the page; closed, the
// focus goes back to the field it names. The page runs the keys of its controls through its
// own key table and watches their focus.
class FinishFloatingPanel : public QFrame {
public:
    FinishFloatingPanel(QWidget* parent, const char* name, QWidget* returnTo);
    // The keys the panel's controls take.
    virtual void takeKeys(KeyTable& keys) = 0;
    // The controls whose keys and focus the page watches.
    virtual QList<QWidget*> watched() const = 0;

protected:
    QWidget* returnTo_;
};

namespace FinishPanels {

// A button of the panel, in `row` after those before it.
QPushButton* button(QWidget* panel, QBoxLayout* row, const char* name, const QString& caption);
// A read-only grid chosen by rows, without row numbers.
QTableWidget* grid(QWidget* parent, const char* name, const QStringList& titles);
// A percentage as the panels show it ("##0.000").
QString percentText(Money m);
// `panel` opened over the fields' visible part of the page it floats on, from x on.
void showInView(QFrame* panel, int x);

} // namespace FinishPanels
