/*
 * Offers a list of values in a framed panel and reports the user's decision by signals, leaving it
 * to the owner to act on them. showList fills the grid and opens the panel; after selectRequested
 * the owner reads the current row through currentChoice and currentCode. The panel writes to no
 * field itself: takeChoiceInto applies an outcome to the controls a page passes in, matching them
 * by object name.
 */
#include "orders/windows/choice_list_panel.h"
#include "ui/floating_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

ChoiceListPanel::ChoiceListPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("TelaCon"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* l = new QVBoxLayout(this);
    GridCon = new QTableWidget(this);
    GridCon->setObjectName(QStringLiteral("GridCon"));
    GridCon->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridCon->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridCon->setSelectionMode(QAbstractItemView::SingleSelection);
    GridCon->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridCon->verticalHeader()->hide();
    GridCon->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(GridCon);
    auto* bl = new QHBoxLayout;
    SpeedButton16 = new QPushButton(QStringLiteral("SELECIONAR"), this);
    SpeedButton16->setObjectName(QStringLiteral("SpeedButton16"));
    SpeedButton17 = new QPushButton(QStringLiteral("CANCELAR"), this);
    SpeedButton17->setObjectName(QStringLiteral("SpeedButton17"));
    for (QPushButton* b : {SpeedButton16, SpeedButton17}) {
        // Inside a dialog a push button is auto-default, and Return could then press it instead of
        // reaching the list.
        b->setAutoDefault(false);
        bl->addWidget(b);
    }
    l->addLayout(bl);
    resize(360, 260);
    hide();
    connect(SpeedButton16, &QPushButton::clicked, this, &ChoiceListPanel::selectRequested);
    // The row and column of the double click are dropped, as the signal takes no arguments; the
    // choice is read from the current row.
    connect(GridCon, &QTableWidget::cellDoubleClicked, this, &ChoiceListPanel::selectRequested);
    connect(SpeedButton17, &QPushButton::clicked, this, &ChoiceListPanel::cancelRequested);
}

// codes is either empty or at least as long as values, because it is indexed by the same i. With
// codes the caption in column is not used.
void ChoiceListPanel::showList(const QString& column, const QStringList& values, const QStringList& codes, const QPoint& at)
{
    GridCon->clear();
    GridCon->setColumnCount(codes.isEmpty() ? 1 : 2);
    GridCon->setHorizontalHeaderLabels(codes.isEmpty() ? QStringList{column}
                                                       : QStringList{QStringLiteral("NOME"), QStringLiteral("CODIGO")});
    GridCon->setRowCount(int(values.size()));
    for (int i = 0; i < values.size(); ++i) {
        GridCon->setItem(i, 0, new QTableWidgetItem(values[i]));
        if (!codes.isEmpty())
            GridCon->setItem(i, 1, new QTableWidgetItem(codes[i]));
    }
    // An empty list has no current row, so currentChoice then gives nullopt.
    if (!values.isEmpty())
        GridCon->setCurrentCell(0, 0);
    FloatingPanel::open(this, at, GridCon);
}

std::optional<QString> ChoiceListPanel::currentChoice() const
{
    const int row = GridCon->currentRow();
    if (row < 0 || !GridCon->item(row, 0))
        return std::nullopt;
    return GridCon->item(row, 0)->text();
}

QString ChoiceListPanel::currentCode() const
{
    const int row = GridCon->currentRow();
    // A list without codes has no second column, so item(row, 1) is null and the code is empty.
    return row >= 0 && GridCon->item(row, 1) ? GridCon->item(row, 1)->text() : QString();
}

void takeChoiceInto(const OrderChoiceOutcome& o, std::initializer_list<QWidget*> fields)
{
    for (QWidget* f : fields) {
        if (!o.write || f->objectName() != o.field)
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(f))
            e->setText(o.text);
        else if (auto* c = qobject_cast<QComboBox*>(f))
            c->setEditText(o.text);
    }
    // Focus moves in a second pass, after any text is in place, and also when the outcome writes
    // nothing.
    for (QWidget* f : fields)
        if (f->objectName() == o.focus)
            f->setFocus();
}
