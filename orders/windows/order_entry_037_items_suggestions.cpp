/*
 * Lists the products found for a code and, beside them, the colours of the row under the cursor.
 * showRows() keeps the rows and fills the grid, open() shows the panels and loads the colours, and
 * filterColours() loads them again for whichever row is current. listed_ and the grid share row
 * numbers, which is how a grid row becomes a product key. The rows have to be set before open(),
 * which reads listed_ to decide whether the colour panel shows.
 */
#include "orders/windows/order_entry_037_items_suggestions.h"

#include "data/best_effort.h"
#include "ui/grid_gesture.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// A list the user reads and picks from, never types into.
QTableWidget* readOnlyList(QWidget* parent, const char* name, const QStringList& columns)
{
    auto* list = new QTableWidget(0, int(columns.size()), parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setHorizontalHeaderLabels(columns);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}
} // namespace

ProductSuggestionList::ProductSuggestionList(QWidget* page, QVBoxLayout* outer, const ProductPick& pick,
                                             const SwipeCounts& swipes)
    : QObject(page), outer_(outer), pick_(pick)
{
    DbGridMosraProximo = readOnlyList(page, "DbGridMosraProximo", {QStringLiteral("COD_DA_FABRICA"), QStringLiteral("DESCRICAO")});
    DbGridMosraProximo->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGridMosraProximo->setSelectionMode(QAbstractItemView::SingleSelection);
    DbGridMosraProximo->hide();
    DbGridMosraProximo->viewport()->setMouseTracking(true);
    // The gesture code is handed the address of stopScroll_, so the flag is a member that lives as
    // long as this object.
    enableSwipeScrolling(DbGridMosraProximo, &stopScroll_, swipes);
    TelAss = new QFrame(page);
    TelAss->setObjectName(QStringLiteral("TelAss"));
    TelAss->setFrameShape(QFrame::Box);
    auto* ass = new QVBoxLayout(TelAss);
    ass->setContentsMargins(2, 2, 2, 2);
    DBGrCorPro = readOnlyList(TelAss, "DBGrCorPro", {QStringLiteral("DESCRICAO")});
    // Clicking a colour leaves the keyboard focus where it was.
    DBGrCorPro->setFocusPolicy(Qt::NoFocus);
    DBGrCorPro->horizontalHeader()->setStretchLastSection(true);
    ass->addWidget(DBGrCorPro);
    TelAss->setMaximumWidth(220);
    TelAss->hide();
    // shown while a code is typed, the list shares the lines' room rather than growing the page
    for (QWidget* w : std::initializer_list<QWidget*>{DbGridMosraProximo, TelAss})
        w->setSizePolicy(w->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    row_ = new QHBoxLayout;
    row_->addWidget(DbGridMosraProximo, 1);
    row_->addWidget(TelAss);
    outer->addLayout(row_);
    // On the grid itself the filter sees Show and Hide; mouse moves go to the viewport, which is
    // filtered only once watchMouse() has been called.
    DbGridMosraProximo->installEventFilter(this);
}

// The row's stretch is 1 while the grid shows and 0 while it is hidden, so a hidden list claims no
// spare height. It returns false throughout, so the watched widgets still handle their own events.
bool ProductSuggestionList::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == DbGridMosraProximo && (type == QEvent::Show || type == QEvent::Hide))
        outer_->setStretchFactor(row_, type == QEvent::Show ? 1 : 0);
    else if (watched == DbGridMosraProximo->viewport() && type == QEvent::MouseMove) {
        DbGridMosraProximo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        DbGridMosraProximo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    return false;
}

void ProductSuggestionList::watchMouse() { DbGridMosraProximo->viewport()->installEventFilter(this); }

void ProductSuggestionList::showRows(const QList<ProductRow>& rows)
{
    // Replaced before the grid is touched: a new row count or selection can move the current row
    // and signal it, and a handler calling currentKey() must find the new rows.
    listed_ = rows;
    DbGridMosraProximo->setUpdatesEnabled(false);
    DbGridMosraProximo->setRowCount(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        DbGridMosraProximo->setItem(i, 0, new QTableWidgetItem(rows[i].code));
        DbGridMosraProximo->setItem(i, 1, new QTableWidgetItem(rows[i].descricao));
    }
    DbGridMosraProximo->setUpdatesEnabled(true);
    if (!rows.isEmpty())
        DbGridMosraProximo->selectRow(0);
}

// The current row is -1 when there is none; the upper bound keeps a row number beyond listed_ from
// being read.
std::optional<ProductKey> ProductSuggestionList::currentKey() const
{
    const int row = DbGridMosraProximo->currentRow();
    if (row < 0 || row >= listed_.size())
        return std::nullopt;
    return listed_.at(row).key;
}

// With nothing listed the grid still shows, empty, and only the colour panel stays hidden.
void ProductSuggestionList::open()
{
    DbGridMosraProximo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DbGridMosraProximo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DbGridMosraProximo->show();
    TelAss->setVisible(!listed_.isEmpty());
    filterColours();
}

void ProductSuggestionList::hide()
{
    DbGridMosraProximo->hide();
    TelAss->hide();
}

// No current product and a failed read end alike, with no rows and the colour grid disabled. A
// product that has no colours also gives no rows, but leaves the grid enabled.
void ProductSuggestionList::filterColours()
{
    const std::optional<ProductKey> key = currentKey();
    QStringList names;
    bool ok = key.has_value();
    if (ok) {
        // unread, the listed product's colours go blank (the colour is checked when entered)
        const auto read = bestEffort("the colours of the product listed under the cursor",
                                     [&] { return pick_.colours(*key, false); });
        ok = read.has_value();
        names = read.value_or(QStringList());
    }
    DBGrCorPro->setRowCount(ok ? int(names.size()) : 0);
    for (int i = 0; ok && i < names.size(); ++i)
        DBGrCorPro->setItem(i, 0, new QTableWidgetItem(names.at(i)));
    DBGrCorPro->setEnabled(ok);
}
