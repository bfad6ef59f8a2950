/*
 * Measures the widgets of a window as they stand and words each misfit as a line of Portuguese
 * text; apart from that, it resizes windows and page stacks to fit. problems() flattens the widget
 * tree into a list of controls with their rectangles in window coordinates, checks them singly and
 * in pairs, and adds what cutGrids() finds. cutContents() is a separate check that problems() does
 * not run. The checks skip what is not visible and read the geometry of the moment, so the window
 * must be shown, laid out and filled beforehand.
 */
#include "ui/window_fit.h"

#include "ui/floating_panel.h"
#include "ui/form_widgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAbstractSlider>
#include <QComboBox>
#include <QHeaderView>
#include <QStyleOptionFrame>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

namespace WindowFit {

namespace {
// A control: something a user reads or works with, as opposed to a panel that only lays out
// others. Parts of a control (a combo box's editor, a view's scroll bars) are the control's.
bool isControl(const QWidget* w)
{
    // A container, so that collect() goes down into its contents.
    if (qobject_cast<const QScrollArea*>(w))
        return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractItemView*>(w)
           || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w)
           || qobject_cast<const QProgressBar*>(w) || qobject_cast<const QTabBar*>(w)
           || qobject_cast<const QAbstractSlider*>(w);
}

// The class name, then the object name or, for a button or label without one, its text in quotes,
// as in QLabel "Total". Other unnamed widgets give the class alone.
QString nameOf(const QWidget* w)
{
    QString n = w->objectName();
    if (n.isEmpty()) {
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            n = QLatin1Char('"') + b->text() + QLatin1Char('"');
        else if (auto* l = qobject_cast<const QLabel*>(w))
            n = QLatin1Char('"') + l->text().left(30) + QLatin1Char('"');
    }
    return QString::fromLatin1(w->metaObject()->className()) + (n.isEmpty() ? QString() : QLatin1Char(' ') + n);
}

// What place() learns about a control in one climb from it to the window.
struct Placed {
    QWidget* w = nullptr;
    const QWidget* layer = nullptr; // the open panel it lies in, over the window's other controls
    QRect full;       // in window coordinates
    QRect shown;      // the part not clipped by the ancestors
    bool scrolls = false; // inside a scroll area
    // Stays true for a control outside every scroll area, so it tells something only together with
    // `scrolls`.
    bool reachable = true; // wholly inside the scroll area's contents
};

// A command is pressed where it stands: one inside a scroll area must be in its visible part,
// not only reachable by scrolling. A button that never takes the focus (the "F2" beside a
// field) belongs to its field and scrolls with it.
bool isCommand(const QWidget* w)
{
    return qobject_cast<const QPushButton*>(w) && w->focusPolicy() != Qt::NoFocus;
}

// `window` must be an ancestor of `w`, as mapTo() requires. Each ancestor on the way up cuts
// `shown` down to its own rectangle: a field 40 wide at x 90 of a panel 100 wide keeps 10 of its
// width, while `full` stays 40.
Placed place(QWidget* w, QWidget* window)
{
    Placed p;
    p.w = w;
    p.full = QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    p.shown = p.full;
    // The child the climb has just left, which tells whether a scroll area was entered through its
    // viewport.
    QWidget* below = w;
    for (QWidget* a = w->parentWidget(); a; below = a, a = a->parentWidget()) {
        p.shown &= QRect(a->mapTo(window, QPoint(0, 0)), a->size());
        if (a == window)
            break;
        // The first one met on the way up, so the innermost panel is the layer.
        if (!p.layer && FloatingPanel::isFloating(a))
            p.layer = a;
        // what scrolls is what lies in the viewport (not the area's own scroll bars)
        if (auto* sa = qobject_cast<QScrollArea*>(a); sa && below == sa->viewport()) {
            p.scrolls = true;
            if (QWidget* contents = sa->widget()) {
                const QRect in(contents->mapTo(window, QPoint(0, 0)), contents->size());
                // Contents and control move together as the area scrolls, so the scroll position
                // does not change the answer. With nested scroll areas, one that fails makes the
                // control unreachable for good.
                p.reachable = p.reachable && in.contains(p.full);
            }
        }
    }
    return p;
}

// Goes down through panels and stops at each control, so the inner widgets of a control are not
// listed and cannot be reported as covering it. A hidden widget, or a child that is a window of
// its own, is left out with all it holds.
void collect(QWidget* parent, QWidget* window, QList<Placed>& out)
{
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisible())
            continue;
        if (isControl(w))
            out.append(place(w, window));
        else
            collect(w, window, out);
    }
}
}

QStringList problems(QWidget* window, const QRect& available, const QStringList& buttonsOnScreen)
{
    QStringList out;
    const QString win = window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                       : window->objectName();
    const QRect frame = window->frameGeometry();
    if (!available.contains(frame))
        out << QStringLiteral("%1: janela %2x%3%4%5 fora da tela %6x%7")
                   .arg(win)
                   .arg(frame.width())
                   .arg(frame.height())
                   .arg(frame.x() >= 0 ? QStringLiteral("+") : QString())
                   .arg(frame.x())
                   .arg(available.width())
                   .arg(available.height())
            + QStringLiteral(" (%1%2)").arg(frame.y() >= 0 ? QStringLiteral("+") : QString()).arg(frame.y());
    // The larger of what the layout needs and the minimum set on the window, in each direction.
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    if (window->layout() && (least.width() > available.width() || least.height() > available.height()))
        out << QStringLiteral("%1: não encolhe abaixo de %2x%3").arg(win).arg(least.width()).arg(least.height());
    QList<Placed> controls;
    collect(window, window, controls);
    // The window without its frame, starting at 0,0: the same coordinates place() gives.
    const QRect client = window->rect();
    // Commands already reported as scrolled out of view; the pass over the named buttons leaves
    // them out, so they are not reported twice.
    QList<const QWidget*> outOfView;
    for (const Placed& p : controls) {
        // A control without any area shows nothing that could be cut.
        if (p.full.isEmpty())
            continue;
        // Tested before the general case, which accepts whatever scrolling can reach. A command
        // that scrolling cannot reach falls through to that case and gets its line there.
        if (p.scrolls && p.reachable && isCommand(p.w) && (p.shown != p.full || !client.contains(p.full)))
            outOfView << p.w, out << QStringLiteral("%1: botão %2 fora da vista da rolagem (%3,%4 %5x%6)")
                       .arg(win, nameOf(p.w))
                       .arg(p.full.x())
                       .arg(p.full.y())
                       .arg(p.full.width())
                       .arg(p.full.height());
        else if (p.scrolls ? !p.reachable : !client.contains(p.full) || p.shown != p.full)
            out << QStringLiteral("%1: %2 não cabe (%3,%4 %5x%6)")
                       .arg(win, nameOf(p.w))
                       .arg(p.full.x())
                       .arg(p.full.y())
                       .arg(p.full.width())
                       .arg(p.full.height());
        // Judged besides the position, so one field can give two lines. A field 19 high or 23 wide
        // is already squeezed.
        if ((qobject_cast<QLineEdit*>(p.w) || qobject_cast<QAbstractSpinBox*>(p.w) || qobject_cast<QComboBox*>(p.w))
            && (p.full.height() < 20 || p.full.width() < 24))
            out << QStringLiteral("%1: %2 espremido (%3x%4)").arg(win, nameOf(p.w)).arg(p.full.width()).arg(p.full.height());
    }
    // `j` starts after `i`, so a pair is compared once and no control with itself.
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            // Only the visible parts count: a control scrolled out of its area covers nothing.
            // Controls that merely touch do not intersect, such as one at x 0, 10 wide, beside one
            // at x 10.
            const QRect a = controls.at(i).shown, b = controls.at(j).shown;
            // an open panel covers what lies under it
            if (!a.isEmpty() && !b.isEmpty() && a.intersects(b) && controls.at(i).layer == controls.at(j).layer)
                out << QStringLiteral("%1: %2 sobre %3").arg(win, nameOf(controls.at(i).w), nameOf(controls.at(j).w));
        }
    out << cutGrids(window);
    for (const QString& name : buttonsOnScreen) {
        // Several widgets may bear the name, and each visible one is checked. A name found
        // nowhere, or only on hidden widgets, gives no line.
        const QList<QWidget*> found = window->findChildren<QWidget*>(name);
        for (QWidget* b : found) {
            if (!b->isVisible() || b->window() != window || outOfView.contains(b))
                continue;
            // Measured afresh, as the name may belong to a widget that collect() does not list.
            // Unlike above, being reachable by scrolling does not excuse it.
            const Placed p = place(b, window);
            if (p.shown != p.full || !client.contains(p.full))
                out << QStringLiteral("%1: botão %2 fora da vista").arg(win, nameOf(b));
        }
    }
    return out;
}

namespace {
// The width the field's text needs and the width it has for it.
std::pair<int, int> textRoom(const QLineEdit* e)
{
    // Asks the style for the contents rectangle with an option filled by hand from the field's own
    // state, so the room follows the style in use and whether the field has a frame.
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.features = QStyleOptionFrame::None;
    const QRect contents = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    const QMargins m = e->textMargins();
    const int has = contents.width() - m.left() - m.right() - 2 * 2; // the field's own margin each side
    QString shown = e->displayText();
    // With a mask, text() drops the blanks but keeps the separators, so an empty date reads "//",
    // two characters. The sample is then cut to the mask's length before ";": a mask "00/00/00;_"
    // gives "00/00/00", and one without ";" the full ten characters.
    if (shown.trimmed().isEmpty() || e->text().trimmed().size() <= 2) // the empty mask: as wide as a date
        shown = QStringLiteral("00/00/0000").left(e->inputMask().indexOf(u';') > 0 ? e->inputMask().indexOf(u';') : 10);
    return {e->fontMetrics().horizontalAdvance(shown) + 1, has};
}
}

// Each kind is judged by its own measure: date fields by the text or sample against the room
// inside the field, table columns by their cells against the section's width.
QStringList cutContents(QWidget* window)
{
    QStringList out;
    const QString win = window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                       : window->objectName();
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        if (!e->isVisible() || e->window() != window || !FormWidgets::isDateField(e))
            continue;
        const auto [needs, has] = textRoom(e);
        if (needs > has)
            out << QStringLiteral("%1: campo de data %2 corta \"%3\" (%4 de %5 px)")
                       .arg(win, nameOf(e), e->displayText())
                       .arg(has)
                       .arg(needs);
    }
    for (QTableView* v : window->findChildren<QTableView*>()) {
        // Without rows there are no cells to measure a column by.
        if (!v->isVisible() || v->window() != window || !v->model() || v->model()->rowCount() == 0)
            continue;
        QHeaderView* h = v->horizontalHeader();
        QList<int> columns;
        // Sums what the visible columns need, not the widths they have now.
        int total = 0;
        QList<int> needs;
        for (int c = 0; c < v->model()->columnCount(); ++c) {
            if (v->isColumnHidden(c))
                continue;
            columns << c;
            // sizeHintForColumn() is protected in QTableView and public in its base; the call is
            // virtual, so the table's own version still answers.
            needs << static_cast<const QAbstractItemView*>(v)->sizeHintForColumn(c);
            total += needs.last();
        }
        if (columns.isEmpty() || total > v->viewport()->width())
            continue; // no room for every column: it scrolls
        // `columns` and `needs` run in step: entry i of both is the same column. With needs of 80
        // and 120 in a viewport of 300, a second column 100 wide is reported; in a viewport of 180
        // the table would have been passed over.
        for (int i = 0; i < columns.size(); ++i)
            if (h->sectionSize(columns.at(i)) < needs.at(i))
                out << QStringLiteral("%1: grade %2 coluna \"%3\" corta o que mostra (%4 de %5 px)")
                           .arg(win, nameOf(v), v->model()->headerData(columns.at(i), Qt::Horizontal).toString())
                           .arg(h->sectionSize(columns.at(i)))
                           .arg(needs.at(i));
    }
    return out;
}

namespace {
// The titles of a grid's header against its sections.
void cutTitles(const QString& win, const QAbstractItemView* v, const QHeaderView* h, QStringList& out)
{
    // A hidden header has no titles to cut.
    if (!h || !h->isVisible() || !v->model())
        return;
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c))
            continue;
        const QString title = v->model()->headerData(c, Qt::Horizontal).toString();
        if (title.trimmed().isEmpty())
            continue;
        // Both calls take the logical column, as headerData() does, so the title and the widths
        // belong together even when the user has moved columns.
        const int needs = h->sectionSizeHint(c), has = h->sectionSize(c);
        if (has < needs)
            out << QStringLiteral("%1: grade %2 corta o título \"%3\" (%4 de %5 px)").arg(win, nameOf(v), title).arg(has).arg(needs);
    }
}

// The height a row's line of text takes: the tallest font of its cells in view, and the grid's
// line below it.
int lineOfText(const QAbstractItemView* v, const QModelIndex& row, const QList<int>& columns, bool grid)
{
    // Cells without text add nothing, so a row of empty cells needs at most the grid line. A
    // tallest font of 16 px in a table with its grid shown needs 17.
    int needs = 0;
    for (int c : columns) {
        const QModelIndex i = row.siblingAtColumn(c);
        const QVariant f = i.data(Qt::FontRole);
        // A font the model gives for the cell goes before the view's own.
        const QFontMetrics fm = f.isValid() ? QFontMetrics(f.value<QFont>()) : v->fontMetrics();
        if (!i.data().toString().isEmpty())
            needs = std::max(needs, fm.height());
    }
    return needs + (grid ? 1 : 0);
}

// A row in view: as tall as its cells' text, and wholly in view unless the grid scrolls to it.
void cutRow(const QString& win, const QAbstractItemView* v, const QModelIndex& row, int top, int height, int needs,
            QStringList& out)
{
    // The first column's text, cut to 30 characters, helps to find the row, beside its number
    // counted from 1.
    const QString name = v->model()->index(row.row(), 0, row.parent()).data().toString().left(30);
    if (height < needs)
        out << QStringLiteral("%1: grade %2 linha %3 \"%4\" mais baixa que o texto (%5 de %6 px)")
                   .arg(win, nameOf(v))
                   .arg(row.row() + 1)
                   .arg(name)
                   .arg(height)
                   .arg(needs);
    const int bottom = v->viewport()->height();
    // A bar switched off, or one with nowhere to go, means the user cannot bring the rest of the
    // row into view.
    const bool scrolls = v->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && v->verticalScrollBar()->maximum() > 0;
    // In a viewport 200 high, a row of 20 at 190 shows 10 of its 20 px and is reported if the grid
    // cannot scroll.
    if (top + height > bottom && !scrolls)
        out << QStringLiteral("%1: grade %2 linha %3 \"%4\" cortada pela grade (%5 de %6 px)")
                   .arg(win, nameOf(v))
                   .arg(row.row() + 1)
                   .arg(name)
                   .arg(bottom - top)
                   .arg(height);
}
}

// Tables and trees walk their rows differently but share cutTitles() and cutRow(). Other item
// views, such as lists, add no lines.
QStringList cutGrids(QWidget* window)
{
    QStringList out;
    const QString win = window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                       : window->objectName();
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>()) {
        if (!v->isVisible() || v->window() != window || !v->model())
            continue;
        const int bottom = v->viewport()->height();
        const int right = v->viewport()->width();
        if (auto* t = qobject_cast<QTableView*>(v)) {
            cutTitles(win, v, t->horizontalHeader(), out);
            QList<int> columns;
            // Columns wholly scrolled out are left out, so a tall font out of sight does not make
            // a row count as too low.
            for (int c = 0; c < t->model()->columnCount(); ++c)
                if (!t->isColumnHidden(c) && t->columnViewportPosition(c) < right
                    && t->columnViewportPosition(c) + t->columnWidth(c) > 0)
                    columns << c;
            // rowAt() gives -1 when no row lies at the top, as in an empty table, and the loop
            // then does not start.
            const int first = t->rowAt(0);
            for (int r = first; r >= 0 && r < t->model()->rowCount(); ++r) {
                if (t->isRowHidden(r))
                    continue;
                const int top = t->rowViewportPosition(r);
                // The rows from here on lie below the viewport.
                if (top >= bottom)
                    break;
                const QModelIndex row = t->model()->index(r, 0);
                cutRow(win, v, row, top, t->rowHeight(r), lineOfText(v, row, columns, t->showGrid()), out);
            }
        } else if (auto* tree = qobject_cast<QTreeView*>(v)) {
            cutTitles(win, v, tree->header(), out);
            // indexBelow() follows the rows as shown, going into expanded branches and past
            // collapsed ones, and ends with an invalid index after the last.
            for (QModelIndex i = tree->indexAt(QPoint(1, 1)); i.isValid(); i = tree->indexBelow(i)) {
                const QRect r = tree->visualRect(i);
                if (r.top() >= bottom)
                    break;
                QList<int> columns;
                // Every column not hidden counts here, even one scrolled out sideways.
                for (int c = 0; c < tree->model()->columnCount(i.parent()); ++c)
                    if (!tree->isColumnHidden(c))
                        columns << c;
                cutRow(win, v, i, r.top(), r.height(), lineOfText(v, i, columns, false), out);
            }
        }
    }
    return out;
}

void fitToScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // A maximized or full-screen window already has its size from the window system.
    if (!screen || window->isMaximized() || window->isFullScreen())
        return;
    const QRect free = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // What the frame adds around the window. resize() takes the size without the frame and move()
    // the corner with it, hence both sizes below.
    const QSize margins = frame.size() - window->size();
    const QSize most = free.size() - margins;
    QSize size = window->size();
    if (size.width() > most.width() || size.height() > most.height()) {
        // The minimum is applied last and wins over the screen: with 800 available and a minimum
        // width of 1000 the window stays 1000 wide.
        size = size.boundedTo(most).expandedTo(window->minimumSize());
        window->resize(size);
    }
    // Reached also by a window that needed no resizing, so it is centred as well.
    const QSize outer = size + margins;
    QPoint at(free.x() + (free.width() - outer.width()) / 2, free.y() + (free.height() - outer.height()) / 2);
    // A window still larger than the free area would be centred past its left or top edge: 1000
    // wide in 800 gives -100, brought back to 0. The overflow then goes to the right and the
    // bottom.
    at.setX(std::max(at.x(), free.x()));
    at.setY(std::max(at.y(), free.y()));
    window->move(at);
}

namespace {
// The place a panel takes, kept by a child of the panel that follows the place's life.
class TakenPlace : public QObject {
public:
    // The panel owns this object and deletes it with itself. The object name must be the one the
    // two functions below search for.
    TakenPlace(QWidget* panel, QWidget* place) : QObject(panel), place(place) { setObjectName(QStringLiteral("kqTakenPlace")); }
    // Becomes null when the place is destroyed, without touching the panel.
    QPointer<QWidget> place;
};
}

void takesPlaceOf(QWidget* panel, QWidget* place)
{
    // One place for each panel: the old record goes at once, so placeTakenBy() cannot find it
    // before the new one.
    if (auto* old = panel->findChild<TakenPlace*>(QStringLiteral("kqTakenPlace"), Qt::FindDirectChildrenOnly))
        delete old;
    new TakenPlace(panel, place);
}

QWidget* placeTakenBy(const QWidget* panel)
{
    const auto* t = panel->findChild<TakenPlace*>(QStringLiteral("kqTakenPlace"), Qt::FindDirectChildrenOnly);
    // nullptr both for a panel with no place declared and for one whose place has been destroyed.
    return t ? t->place.data() : nullptr;
}

void sizeToCurrentPage(QStackedWidget* stack)
{
    // Overwrites the size policy of every page: Ignored takes a page out of the stack's size,
    // Preferred lets the current one count. A page added later keeps its own policy until the
    // current page next changes.
    const auto follow = [stack] {
        for (int i = 0; i < stack->count(); ++i) {
            QWidget* page = stack->widget(i);
            const bool shown = page == stack->currentWidget();
            page->setSizePolicy(shown ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                shown ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        }
        // Makes the layouts around the stack ask for its size again.
        stack->updateGeometry();
    };
    // The signal comes only on a change, so the page already showing is handled here.
    follow();
    // With the stack as context, the connection ends when the stack is destroyed.
    QObject::connect(stack, &QStackedWidget::currentChanged, stack, follow);
}

} // namespace WindowFit
