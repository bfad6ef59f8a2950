#include "ui/styled_window.h"

#include "data/session.h"
#include "platform/core/fonts.h"
#include "ui/button_enter.h"
#include "ui/floating_panel.h"
#include "ui/messages.h"
#include "ui/form_widgets.h"
#include "ui/grid_columns.h"
#include "ui/row_list_keys.h"
#include "ui/window_fit.h"

#include <algorithm>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLCDNumber>
#include <QLineEdit>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

namespace {

const QString kFontFamily = QStringLiteral("Segoe UI Light");
constexpr int kEditHeight = 25;
constexpr int kCornerDiameter = 20;
constexpr int kTextInset = 5;

int mulDiv(int value, int num, int den)
{
    if (den == 0)
        return value;
    const qint64 p = qint64(value) * num;
    const qint64 half = den / 2;
    return int(p >= 0 ? (p + half) / den : (p - half) / den);
}

// A check box counts as a one-line field for Enter and Esc (Enter moves on), not for colours.
bool isOneLineField(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QCheckBox*>(w);
}

// "0", "0,00": a default the first key typed should replace, not extend.
bool holdsDefaultZero(const QLineEdit* e)
{
    static const QRegularExpression zero(QStringLiteral("^\\s*0([.,]0*)?\\s*$"));
    return !e->isReadOnly() && zero.match(e->text()).hasMatch();
}

// A target on a page of a tab widget that is not shown: that page comes to the front first,
// or the focus would go to a hidden field and the keys nowhere.
void bringPageForward(QWidget* target)
{
    QWidget* child = target;
    for (QWidget* p = target->parentWidget(); p; child = p, p = p->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(p))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                if (tabs->indexOf(child) >= 0)
                    tabs->setCurrentWidget(child);
        if (p->isWindow())
            break;
    }
}

// The button beside a field that opens its look-up, captioned with the key that does the same:
// it takes no focus, so Enter and Tab go from the field to the next field, never onto it.
void keepLookupButtonUnfocused(QObject* o)
{
    auto* b = qobject_cast<QAbstractButton*>(o);
    if (b && !FormWidgets::isLookupButton(b) && QString(b->text()).remove(u'&').trimmed() == QLatin1String("F2"))
        FormWidgets::markLookupButton(b);
}

// The control a person reaches in `item`: its widget, or the first control inside it that
// takes the focus (a field in a row with its "F2").
QWidget* reachedIn(QLayoutItem* item)
{
    if (!item)
        return nullptr;
    if (QWidget* w = item->widget()) {
        if (w->isHidden())
            return nullptr;
        if (w->focusPolicy() & Qt::TabFocus)
            return w;
        for (QWidget* c : w->findChildren<QWidget*>())
            if ((c->focusPolicy() & Qt::TabFocus) && !c->isHidden())
                return c;
        return nullptr;
    }
    if (QLayout* l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            if (QWidget* w = reachedIn(l->itemAt(i)))
                return w;
    return nullptr;
}

// The field beside `label` in the layout that holds it: the next in its row.
QWidget* fieldBeside(const QLabel* label, QLayout* layout)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() != label) {
            if (QLayout* inner = item->layout())
                if (QWidget* w = fieldBeside(label, inner))
                    return w;
            continue;
        }
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int row = 0, col = 0, rs = 0, cs = 0;
            grid->getItemPosition(i, &row, &col, &rs, &cs);
            for (int c = col + cs; c < grid->columnCount(); ++c)
                if (QWidget* w = reachedIn(grid->itemAtPosition(row, c)))
                    return w;
            return nullptr;
        }
        if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            int row = 0;
            QFormLayout::ItemRole role{};
            form->getItemPosition(i, &row, &role);
            return role == QFormLayout::LabelRole ? reachedIn(form->itemAt(row, QFormLayout::FieldRole)) : nullptr;
        }
        for (int j = i + 1; j < layout->count(); ++j)
            if (QWidget* w = reachedIn(layout->itemAt(j)))
                return w;
        return nullptr;
    }
    return nullptr;
}

// A caption whose "&" marks its Alt key reaches the field beside it: without a buddy the label
// would show the "&" itself and Alt would go nowhere.
void giveCaptionItsField(QObject* o)
{
    auto* label = qobject_cast<QLabel*>(o);
    if (!label || label->buddy() || label->textFormat() == Qt::RichText || QKeySequence::mnemonic(label->text()).isEmpty())
        return;
    if (QWidget* parent = label->parentWidget(); parent && parent->layout())
        if (QWidget* field = fieldBeside(label, parent->layout()))
            label->setBuddy(field);
}

bool isMemo(const QWidget* w)
{
    return qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

bool isGrid(const QWidget* w) { return qobject_cast<const QAbstractItemView*>(w); }

bool isField(const QWidget* w) { return isOneLineField(w) || isMemo(w) || isGrid(w); }

// Editors inside a spin box, a combo box or a grid belong to it, not to the window.
bool isInnerPart(const QWidget* w, const QWidget* window)
{
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (isField(p))
            return true;
    return false;
}

// The window's own controls, inner parts and controls of child windows left out.
QList<QWidget*> controlsOf(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && !isInnerPart(w, window))
            out.append(w);
    return out;
}

bool squareCorners(const QWidget* w)
{
    bool ok = false;
    return w->property("tag").toInt(&ok) == kSquareCornersTag && ok;
}

// A plain frame, or a panel class of the program's made on one: a frame-based control of Qt's
// (label, view, splitter) is no panel, nor is a frame shown as a window of its own.
bool isPanel(const QWidget* w)
{
    if (w->isWindow())
        return false;
    static const QMetaObject* const qtFrames[] = {&QLabel::staticMetaObject, &QAbstractScrollArea::staticMetaObject,
                                                  &QSplitter::staticMetaObject, &QStackedWidget::staticMetaObject,
                                                  &QToolBox::staticMetaObject, &QLCDNumber::staticMetaObject};
    for (const QMetaObject* m = w->metaObject(); m; m = m->superClass()) {
        if (m == &QFrame::staticMetaObject)
            return true;
        if (std::find(std::begin(qtFrames), std::end(qtFrames), m) != std::end(qtFrames))
            return false;
    }
    return false;
}

bool getsRoundCorners(const QWidget* w)
{
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QTabWidget*>(w) || isMemo(w) || isPanel(w);
}

// The corner shrinks with a low control: a full corner on a 25-pixel button would cut into its
// caption and leave the straight ends of its frame standing as bars at the sides.
qreal cornerRadius(const QRect& r)
{
    return std::min(kCornerDiameter / 2.0, r.height() / 5.0);
}

QRegion roundedRegion(const QRect& r)
{
    QPainterPath path;
    const qreal radius = cornerRadius(r);
    path.addRoundedRect(QRectF(r), radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

// Keeps a rounded control's region matching its size.
class CornerKeeper : public QObject {
public:
    static CornerKeeper* instance()
    {
        static QPointer<CornerKeeper> keeper;
        if (!keeper)
            keeper = new CornerKeeper(qApp);
        return keeper;
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            if (auto* w = qobject_cast<QWidget*>(o))
                w->setMask(roundedRegion(w->rect()));
        return false;
    }

private:
    using QObject::QObject;
};

bool laidOut(const QLayout* layout, const QWidget* w)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w)
            return true;
        if (item->layout() && laidOut(item->layout(), w))
            return true;
    }
    return false;
}


QFont restyledFont(const QWidget* w, bool size10, bool notBold)
{
    QFont f = w->font();
    f.setFamily(kFontFamily);
    if (size10)
        f.setPointSize(10);
    if (notBold)
        f.setBold(false);
    return f;
}

// Room kept around a control brought into view, where the visible part has it.
constexpr int kViewRoom = 24;

void bringInto(QScrollBar* bar, int start, int length, int view)
{
    // wholly in view already: it stays under the hand that may be about to press it
    if (start >= bar->value() && start + length <= bar->value() + view)
        return;
    const int room = std::clamp((view - length) / 2, 0, kViewRoom);
    if (start - room < bar->value())
        bar->setValue(start - room);
    else if (start + length + room > bar->value() + view)
        bar->setValue(std::min(start - room, start + length + room - view)); // its start, when larger
}

// Each scroll area that holds `w`, the innermost first, scrolls `w` into its visible part.
void showInScrollAreas(QWidget* w)
{
    QWidget* below = w;
    for (QWidget* a = w->parentWidget(); a && !below->isWindow(); below = a, a = a->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(a);
        QWidget* contents = area ? area->widget() : nullptr;
        if (!contents || below != area->viewport() || !(contents == w || contents->isAncestorOf(w)))
            continue;
        const QRect r(w->mapTo(contents, QPoint(0, 0)), w->size());
        bringInto(area->horizontalScrollBar(), r.left(), r.width(), area->viewport()->width());
        bringInto(area->verticalScrollBar(), r.top(), r.height(), area->viewport()->height());
    }
}

// What the hand did: the reason each widget last took the focus for (a press, the wheel, a key,
// its window coming back), and the wheel turned or a scroll bar pressed in a styled window.
class HandEvents : public QObject {
public:
    static HandEvents& instance()
    {
        static QPointer<HandEvents> one;
        if (!one) {
            one = new HandEvents(qApp);
            qApp->installEventFilter(one);
        }
        return *one;
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn && o->isWidgetType()) {
            focused_ = static_cast<QWidget*>(o);
            reason_ = static_cast<QFocusEvent*>(e)->reason();
        } else if ((e->type() == QEvent::Wheel || (e->type() == QEvent::MouseButtonPress && qobject_cast<QScrollBar*>(o)))
                   && o->isWidgetType()) {
            if (WindowConventions* c = WindowConventions::of(static_cast<QWidget*>(o)->window()))
                c->scrolledByHand();
        }
        return false;
    }
    // Why `w` took the focus it holds.
    Qt::FocusReason reasonFor(const QWidget* w) const { return w && w == focused_ ? reason_ : Qt::OtherFocusReason; }

private:
    using QObject::QObject;
    QPointer<QWidget> focused_;
    Qt::FocusReason reason_ = Qt::OtherFocusReason;
};

// What each key found as its delivery began: the messages raised so far and the focus. Keyed
// by the event, so that a key typed in a message a handler raised has its own.
class KeyStart : public QObject {
public:
    static KeyStart& instance()
    {
        static QPointer<KeyStart> one;
        if (!one) {
            one = new KeyStart(qApp);
            qApp->installEventFilter(one);
        }
        return *one;
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            if (seen_.size() > 64)
                seen_.clear(); // keys some handler took before the conventions saw them
            seen_.insert(e, {Messages::raised(), QApplication::focusWidget()});
        }
        return false;
    }
    // Whether, since `e` began, something has been said or the focus has moved.
    bool acted(const QEvent* e) const
    {
        const auto it = seen_.constFind(e);
        return it != seen_.cend() && (it->raised != Messages::raised() || it->focus != QApplication::focusWidget());
    }

private:
    using QObject::QObject;
    struct Seen {
        quint64 raised = 0;
        QPointer<QWidget> focus;
    };
    QHash<const QEvent*, Seen> seen_;
};

void restyle(QWidget* window, bool size10)
{
    for (QWidget* w : controlsOf(window)) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
            w->setFixedHeight(kEditHeight);
            w->setFont(restyledFont(w, size10, false));
        } else if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w)
                   || qobject_cast<QRadioButton*>(w) || qobject_cast<QGroupBox*>(w)) {
            w->setFont(restyledFont(w, size10, false));
        } else if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) {
            w->setFont(restyledFont(w, size10, true));
        }
    }
}

} // namespace

// --- scaling -------------------------------------------------------------------------------

int ScreenScale::scale(int value) const
{
    return scaled ? mulDiv(value, screenWidth, ScreenWidth) : value;
}

QSize ScreenScale::windowSize(QSize design) const
{
    return windowSize(design, false);
}

QSize ScreenScale::windowSize(QSize design, bool heightByWidth) const
{
    const int reference = heightByWidth ? ReducedHeight : ScreenHeight;
    if (!scaled || reference <= 0)
        return design;
    return {int(qint64(screenWidth) * design.width() / ScreenWidth),
            int(qint64(screenHeight) * design.height() / reference)};
}

ScreenScale computeScreenScale(int screenWidth, int screenHeight, int PanRed, Money PerVid,
                               int TelExp)
{
    ScreenScale s;
    s.screenWidth = screenWidth;
    s.screenHeight = screenHeight;
    constexpr auto away = Money::Rounding::HalfAwayFromZero;
    const Money wide = Money::fromInt(screenWidth + PanRed);
    const Money design = (wide - wide.times(PerVid, away)).rounded(0, away);
    s.ScreenWidth = int(design.raw() / Money::kScale);
    s.ScreenHeight = screenHeight;
    const Money high = Money::fromInt(screenHeight);
    s.ReducedHeight = int((high - high.times(PerVid, away)).rounded(0, away).raw() / Money::kScale);
    s.maximised = TelExp == 1;
    // A design width of nothing (a reduction of 100 % or more) would divide by zero.
    s.scaled = s.maximised && s.ScreenWidth > 0 && s.ScreenWidth != screenWidth;
    return s;
}

ScreenScale sessionScreenScale()
{
    QRect g(0, 0, 1024, 768);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        g = screen->geometry();
    const Session& s = session();
    return computeScreenScale(g.width(), g.height(), s.PanRed, s.PerVid, s.TelExp);
}

void scaleControls(QWidget* root, int num, int den)
{
    if (num == den || den <= 0)
        return;
    QList<QWidget*> all = controlsOf(root);

    // Fonts first, all read before any is set, so an inherited size is not scaled twice.
    QList<QPair<QWidget*, QFont>> fonts;
    for (QWidget* w : QList<QWidget*>{root} + all) {
        if (w != root && !w->testAttribute(Qt::WA_SetFont))
            continue;
        QFont f = w->font();
        if (f.pixelSize() > 0)
            f.setPixelSize(qMax(1, mulDiv(f.pixelSize(), num, den)));
        else if (f.pointSizeF() > 0)
            f.setPointSize(qMax(1, mulDiv(qRound(f.pointSizeF()), num, den)));
        fonts.append({w, f});
    }
    for (auto& [w, f] : fonts)
        w->setFont(f);

    for (QWidget* w : all) {
        if (w->minimumHeight() == w->maximumHeight() && w->maximumHeight() < QWIDGETSIZE_MAX)
            w->setFixedHeight(mulDiv(w->maximumHeight(), num, den));
        if (w->minimumWidth() == w->maximumWidth() && w->maximumWidth() < QWIDGETSIZE_MAX)
            w->setFixedWidth(mulDiv(w->maximumWidth(), num, den));
        QWidget* parent = w->parentWidget();
        if (parent && !(parent->layout() && laidOut(parent->layout(), w))) {
            const QRect g = w->geometry();
            w->setGeometry(mulDiv(g.x(), num, den), mulDiv(g.y(), num, den),
                           mulDiv(g.width(), num, den), mulDiv(g.height(), num, den));
        }
    }
    for (QLayout* l : root->findChildren<QLayout*>()) {
        const QMargins m = l->contentsMargins();
        l->setContentsMargins(mulDiv(m.left(), num, den), mulDiv(m.top(), num, den),
                              mulDiv(m.right(), num, den), mulDiv(m.bottom(), num, den));
        if (l->spacing() > 0)
            l->setSpacing(mulDiv(l->spacing(), num, den));
    }
}

void ensureFontSubstitutions()
{
    static bool done = false;
    if (!done) {
        done = true;
        Fonts::installSubstitutions();
    }
}

// --- corners and panels --------------------------------------------------------------------

void RoundEditCorners(QWidget* control)
{
    if (!control)
        return;
    if (!control->property("kq_rounded").toBool()) {
        control->setProperty("kq_rounded", true);
        control->installEventFilter(CornerKeeper::instance());
        if (auto* e = qobject_cast<QLineEdit*>(control)) {
            e->setFrame(false);
            // Vertical insets would clip the text of a 25-pixel edit; the corners need the sides.
            const QMargins m = e->textMargins();
            e->setTextMargins(m.left() + kTextInset, m.top(), m.right() + kTextInset, m.bottom());
        } else if (auto* b = qobject_cast<QPushButton*>(control); b && !b->isFlat()) {
            // the rounded region cuts a square frame into bars: the button is a filled
            // rounded shape instead, a shade darker than its window
            b->setFlat(true);
            b->setAutoFillBackground(true);
            b->setBackgroundRole(QPalette::Button);
            QPalette p = b->palette();
            if (p.color(QPalette::Button) == p.color(QPalette::Window)) {
                p.setColor(QPalette::Button, p.color(QPalette::Button).darker(112));
                b->setPalette(p);
            }
        } else if (auto* s = qobject_cast<QAbstractSpinBox*>(control)) {
            s->setFrame(false);
        } else if (auto* t = qobject_cast<QTextEdit*>(control)) {
            t->document()->setDocumentMargin(t->document()->documentMargin() + kTextInset);
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(control)) {
            p->document()->setDocumentMargin(p->document()->documentMargin() + kTextInset);
        }
    }
    control->setMask(roundedRegion(control->rect()));
    control->update();
}

void CenterPanel(QWidget* window, QWidget* panel)
{
    if (!window || !panel)
        return;
    QPoint at(window->width() / 2 - panel->width() / 2, window->height() / 2 - panel->height() / 2);
    if (QWidget* parent = panel->parentWidget(); parent && parent != window)
        at = parent->mapFrom(window, at);
    panel->move(at);
    panel->update();
    window->update();
}

// --- conventions ---------------------------------------------------------------------------

// The conventions' keys in every control of a window, installed as each control is made: a
// filter installed first runs last, so the keys reach every handler the window gives a
// control before the conventions take them.
class ConventionKeysLast : public QObject {
public:
    explicit ConventionKeysLast(QWidget* window) : QObject(window), window_(window)
    {
        setObjectName(QStringLiteral("kq_keys_last"));
        KeyStart::instance();
        cover(window);
    }
    bool covers(const QObject* o) const { return covered_.contains(o); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType())
                cover(static_cast<QWidget*>(child));
        } else if (event->type() == QEvent::Polish) {
            keepLookupButtonUnfocused(watched);
            giveCaptionItsField(watched);
        } else if (event->type() == QEvent::KeyPress && watched != window_) {
            if (WindowConventions* conventions = WindowConventions::of(window_))
                return conventions->keyAfterOwn(watched, static_cast<QKeyEvent*>(event));
        }
        return false;
    }

private:
    void cover(QWidget* w)
    {
        if (covered_.contains(w) || (w != window_ && w->isWindow()))
            return; // a window of its own has its own conventions
        covered_.insert(w);
        w->installEventFilter(this);
        connect(w, &QObject::destroyed, this, [this](QObject* o) { covered_.remove(o); });
        for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            cover(c);
    }

    QWidget* window_;
    QSet<const QObject*> covered_;
};

void keepOwnKeysFirst(QWidget* window)
{
    if (window && !window->findChild<ConventionKeysLast*>(QStringLiteral("kq_keys_last"), Qt::FindDirectChildrenOnly))
        new ConventionKeysLast(window);
}


WindowConventions::WindowConventions(QWidget* window, const WindowStyle& style)
    : QObject(window), window_(window), style_(style)
{
    setObjectName(QStringLiteral("kq_conventions"));
    // the view follows the focus, whatever moved it: a key, a command, a message closing; not
    // a press or the wheel, which found the control where it is
    HandEvents::instance();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || now->window() != window_)
            return;
        const Qt::FocusReason why = HandEvents::instance().reasonFor(now);
        if (why == Qt::MouseFocusReason)
            return;
        // back with its window: the view stays where the person scrolled it from this focus
        if (why == Qt::ActiveWindowFocusReason && now == scrolledFrom_)
            return;
        scrolledFrom_ = nullptr;
        showInScrollAreas(now);
        // again once a page just brought forward or a panel just opened is laid out
        QTimer::singleShot(0, now, [this, now] {
            if (now->hasFocus() && now != scrolledFrom_)
                showInScrollAreas(now);
        });
    });
}

void WindowConventions::scrolledByHand() { scrolledFrom_ = window_->focusWidget(); }

WindowConventions* WindowConventions::of(const QWidget* window)
{
    return window ? window->findChild<WindowConventions*>(QStringLiteral("kq_conventions"),
                                                         Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void WindowConventions::forget(QObject* o)
{
    parts_.remove(o);
    enterTargets_.remove(o);
    enterActions_.remove(o);
    escTargets_.remove(o);
    escCloses_.remove(o);
}

void WindowConventions::watchField(QWidget* field)
{
    if (!field || parts_.contains(field))
        return;
    QList<QWidget*> parts{field};
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        parts.append(combo->lineEdit());
    if (qobject_cast<QAbstractSpinBox*>(field))
        if (auto* e = field->findChild<QLineEdit*>())
            parts.append(e);
    for (QWidget* p : parts) {
        parts_.insert(p, field);
        p->installEventFilter(this);
        connect(p, &QObject::destroyed, this, &WindowConventions::forget);
    }
    SetFieldColour(field, field->hasFocus() ? style_.focusColour : style_.restingColour);
}

void WindowConventions::setEnterTarget(QWidget* field, QWidget* target)
{
    watchField(field);
    enterTargets_.insert(field, target);
}

void WindowConventions::setEnterAction(QWidget* field, std::function<void()> action)
{
    watchField(field);
    enterActions_.insert(field, std::move(action));
}

void WindowConventions::setEscTarget(QWidget* field, QWidget* target)
{
    watchField(field);
    escCloses_.remove(field);
    escTargets_.insert(field, target);
}

void WindowConventions::setEscCloses(QWidget* field)
{
    watchField(field);
    escTargets_.remove(field);
    escCloses_.insert(field);
}

QWidget* WindowConventions::fieldOf(QObject* o) const { return parts_.value(o, nullptr); }

void WindowConventions::focusNextField(QWidget* from)
{
    QWidget* w = from;
    for (int guard = 0; guard < 100000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == from)
            return;
        if (w->window() != window_ || from->isAncestorOf(w) || fieldOf(w) == from)
            continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(window_))
            continue;
        // Enter goes from field to field: the page tabs are no field, and sit above the fields
        // the view has scrolled down to
        if (qobject_cast<QTabBar*>(w) || qobject_cast<QTabBar*>(w->focusProxy()))
            continue;
        QWidget* field = fieldOf(w);
        (field ? field : w)->setFocus(Qt::TabFocusReason);
        return;
    }
}

bool WindowConventions::handleKey(QWidget* field, int key, bool act)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (auto* combo = qobject_cast<QComboBox*>(field);
            combo && combo->view() && combo->view()->isVisible())
            return false;
        if (auto it = enterActions_.find(field); it != enterActions_.end() && *it) {
            if (act) {
                auto action = *it; // the action may change the map
                action();
            }
            return true;
        }
        if (!isOneLineField(field))
            return false; // memo: a new line; grid: the window's own action
        if (!act)
            return true;
        if (QWidget* target = enterTargets_.value(field)) {
            bringPageForward(target);
            target->setFocus(Qt::OtherFocusReason);
        } else
            focusNextField(field);
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (escCloses_.contains(field)) {
            if (act)
                window_->close();
            return true;
        }
        if (QWidget* target = escTargets_.value(field)) {
            if (act) {
                bringPageForward(target);
                target->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
    }
    return false;
}

bool WindowConventions::conventionKey(QObject* watched, QKeyEvent* key)
{
    QWidget* field = fieldOf(watched);
    if (!field || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    if (auto* grid = qobject_cast<QAbstractItemView*>(field); grid && RowListKeys::move(grid, *key))
        return true;
    return handleKey(field, key->key());
}

bool WindowConventions::keyAfterOwn(QObject* watched, QKeyEvent* key)
{
    QWidget* field = fieldOf(watched);
    if (!field)
        return false;
    // The field's own handler said something or moved the focus: the key has done its work. It
    // is still the conventions', not the control's (an edit's Enter never adds to a list).
    if (KeyStart::instance().acted(key))
        return !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && handleKey(field, key->key(), false);
    return conventionKey(watched, key);
}

namespace {
// Once the events queued now have run: a window in its normal state whose frame is off the
// screen is brought inside it.
void fitWhenSettled(QWidget* window)
{
    QTimer::singleShot(0, window, [window] {
        QScreen* screen = window->screen();
        if (screen && !(window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
            && !screen->availableGeometry().contains(window->frameGeometry()))
            WindowFit::fitToScreen(window);
    });
}
} // namespace

bool WindowConventions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        // Enter that a focused push button left unused, as Space presses it
        if (event->type() == QEvent::KeyPress && pressFocusedButton(window_, static_cast<QKeyEvent*>(event)))
            return true;
        if (event->type() == QEvent::WindowStateChange && style_.refuseMinimise
            && window_->isMinimized()) {
            const auto old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
            window_->setWindowState(old & ~Qt::WindowMinimized);
            Messages::plain(QStringLiteral("Vc não tem permissão para minimizar"));
            return true;
        }
        // the size the layout asked for is known now: a window larger than the screen is
        // brought inside it (the first showing only; the user's own moves stand)
        if (event->type() == QEvent::Show && !fitted_) {
            fitted_ = true;
            // what the fields and grids hold shown whole where there is room for it
            FormWidgets::widenDateFields(window_);
            GridColumns::fitAll(window_);
            WindowFit::fitToScreen(window_);
        }
        // grown by what it shows (a panel, the rows it loaded) or restored from maximised: its
        // frame back inside the screen
        if (event->type() == QEvent::Resize && fitted_)
            fitWhenSettled(window_);
        // the focus it opens or comes back with, in view once its scroll areas have their size
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
            QTimer::singleShot(0, window_, [this] {
                if (QWidget* focus = window_->focusWidget(); focus && focus->isVisible() && focus != scrolledFrom_)
                    showInScrollAreas(focus);
            });
        return false;
    }
    QWidget* field = fieldOf(watched);
    if (!field)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!qobject_cast<QCheckBox*>(field))
            SetFieldColour(field, style_.focusColour);
        if (auto* e = qobject_cast<QLineEdit*>(field); e && holdsDefaultZero(e))
            QTimer::singleShot(0, e, [e] {
                if (e->hasFocus() && holdsDefaultZero(e))
                    e->selectAll();
            });
        break;
    case QEvent::FocusOut: {
        // A popup or another window taking the focus leaves the field current in this window.
        if (IsWindowSwitch(event))
            break;
        if (fieldOf(QApplication::focusWidget()) == field)
            break;
        if (!qobject_cast<QCheckBox*>(field))
            SetFieldColour(field, style_.restingColour);
        break;
    }
    case QEvent::KeyPress:
        // where the conventions' keys wait for the field's own handlers, they act there
        if (keysLast_ && keysLast_->covers(watched))
            break;
        if (conventionKey(watched, static_cast<QKeyEvent*>(event)))
            return true;
        break;
    default:
        break;
    }
    return false;
}

// --- styling -------------------------------------------------------------------------------

WindowConventions* styleWindow(QWidget* window, const WindowStyle& style)
{
    if (!window)
        return nullptr;
    if (WindowConventions* done = WindowConventions::of(window))
        return done;
    ensureFontSubstitutions();
    if (style.restyleControls)
        restyle(window, style.fontSize10);
    {
        // a disabled panel is read, not worked in: its texts stay dark enough to read
        QPalette p = window->palette();
        const QColor readable(0x5a, 0x5a, 0x5a);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, role, readable);
        window->setPalette(p);
    }

    auto* conv = new WindowConventions(window, style);
    conv->keysLast_ = window->findChild<ConventionKeysLast*>(QStringLiteral("kq_keys_last"), Qt::FindDirectChildrenOnly);
    ScreenScale s = sessionScreenScale();
    if (!style.scaleToScreen)
        s.scaled = s.maximised = false;
    conv->scale_ = s;
    if (s.scaled) {
        const QSize size = s.windowSize(window->size(), style.heightByWidth);
        scaleControls(window, s.screenWidth, s.ScreenWidth);
        window->resize(size);
    }
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // A window drawn wider than the design screen it is scaled from would come out wider
        // than the screen: it keeps to it, which is the size it has wherever the maximise is
        // not honoured (no window manager) and once the user restores it.
        const QRect r = screen->availableGeometry();
        QSize size = window->size();
        if (window->layout())
            size = size.expandedTo(window->minimumSizeHint()); // what showing it will grow it to
        window->resize(size.boundedTo(r.size()));
        const QPoint at = r.center() - QPoint(window->width() / 2, window->height() / 2);
        window->move(std::max(at.x(), r.x()), std::max(at.y(), r.y()));
    }
    window->setWindowState(s.maximised ? (window->windowState() | Qt::WindowMaximized)
                                       : (window->windowState() & ~Qt::WindowMaximized));

    if (style.mainPanel && !window->layout()) {
        auto* fill = new QVBoxLayout(window);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->setSpacing(0);
        fill->addWidget(style.mainPanel);
    }

    for (QWidget* w : style.roundedOnly)
        RoundEditCorners(w);
    for (QWidget* w : controlsOf(window)) {
        if (style.roundedOnly.isEmpty() && getsRoundCorners(w) && !squareCorners(w))
            RoundEditCorners(w);
        if (isField(w))
            conv->watchField(w);
        keepLookupButtonUnfocused(w);
        giveCaptionItsField(w);
    }
    window->installEventFilter(conv);
    return conv;
}

// --- base window ---------------------------------------------------------------------------

StyledWindow::StyledWindow(QWidget* parent) : QDialog(parent)
{
    keepOwnKeysFirst(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

void StyledWindow::StyleFormOnCreate(const WindowStyle& style)
{
    conventions_ = styleWindow(this, style);
    ScreenWidth = conventions_->screenScale().ScreenWidth;
    ScreenHeight = conventions_->screenScale().ScreenHeight;
}

void StyledWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool IsWindowSwitch(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

bool IsWindowSwitch(const QEvent* focusEvent)
{
    return IsWindowSwitch(static_cast<const QFocusEvent*>(focusEvent)->reason());
}

void FitGridColumns(QTableView* grid, const QList<int>& designWidths, int most)
{
    if (!grid || !grid->model())
        return;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        grid->resizeColumnToContents(c);
        int w = grid->columnWidth(c);
        if (c < designWidths.size() && designWidths.at(c) > 0)
            w = std::max(w, designWidths.at(c));
        grid->setColumnWidth(c, std::min(w, most));
    }
}

void SetFieldColour(QWidget* field, const QColor& c)
{
    QPalette p = field->palette();
    p.setColor(QPalette::Base, c);
    if (qobject_cast<QComboBox*>(field))
        p.setColor(QPalette::Button, c);
    field->setPalette(p);
}

void SetFieldColour(QWidget* field, unsigned bgr) { SetFieldColour(field, bgrColour(bgr)); }

void ShowPanelOnGrid(QWidget* panel, QAbstractItemView* grid)
{
    FloatingPanel::open(panel, panel->pos());
    if (grid->model() && grid->model()->rowCount() > 0)
        grid->setCurrentIndex(grid->model()->index(0, 0));
    grid->setFocus(Qt::OtherFocusReason);
}
