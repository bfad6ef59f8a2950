#pragma once
#include "platform/core/money.h"
#include "ui/colours.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <functional>

class QAbstractItemView;
class QKeyEvent;
class ConventionKeysLast;

// What every window does when it is created: restyle, scale to the screen, round the corners
// of its controls, colour the field with the focus, Enter to the next field, Esc to the field
// the window names, the focused control kept in view in its scroll areas, and (where the window
// has it) refuse to be minimised.

// A control whose dynamic property "tag" is 11 keeps square corners.
constexpr int kSquareCornersTag = 11;

// The scaling from the screen-settings values of the session.
struct ScreenScale {
    int screenWidth = 0, screenHeight = 0; // the real screen
    int ScreenWidth = 0, ScreenHeight = 0; // the width windows are designed for
    bool scaled = false;                   // contents scaled by screenWidth : ScreenWidth
    bool maximised = false;                // TelExp 1: the window opens maximised
    int ReducedHeight = 0;                 // the screen height less the width's reduction

    // A design value scaled by screenWidth : ScreenWidth (rounded), unchanged when not scaled.
    int scale(int value) const;
    // The window's own size: width by screen width : ScreenWidth, height by
    // screen height : ScreenHeight (integer division), unchanged when not scaled.
    QSize windowSize(QSize design) const;
    // The same with the height by screen height : ReducedHeight where `heightByWidth`.
    QSize windowSize(QSize design, bool heightByWidth) const;
};

// ScreenWidth := screen width + PanRed; ScreenWidth := ScreenWidth - ScreenWidth x PerVid in
// four-decimal fixed point, rounded. With TelExp 1 the window is scaled (when the widths differ)
// and maximised; with 0 it keeps its size. A design width of 0 or less scales nothing.
ScreenScale computeScreenScale(int screenWidth, int screenHeight, int PanRed, Money PerVid,
                               int TelExp);
// The same for the primary screen and the session's TelExp, PanRed and PerVid.
ScreenScale sessionScreenScale();

struct WindowStyle {
    QColor restingColour = bgrColour(Colours::Resting);
    QColor focusColour = bgrColour(Colours::Focus);
    bool fontSize10 = false;        // the window sets size 10 on its controls (main window...)
    bool scaleToScreen = true;      // false: keeps its design size, normal state, centred
    bool refuseMinimise = false;    // look-up windows
    QWidget* mainPanel = nullptr;   // page control or panel that fills the client area
    bool restyleControls = true;    // false: edit heights, fonts and borders stay as built
    QList<QWidget*> roundedOnly;    // where given, the only controls with rounded corners
    bool heightByWidth = false;     // the height reduced by the width's percentage too
};

// The per-window part of the conventions: an event filter owned by the window.
class WindowConventions : public QObject {
    Q_OBJECT
public:
    static WindowConventions* of(const QWidget* window);

    QWidget* window() const { return window_; }
    const WindowStyle& style() const { return style_; }
    const ScreenScale& screenScale() const { return scale_; }

    // Enter in `field` moves to `target` instead of the next field in tab order.
    void setEnterTarget(QWidget* field, QWidget* target);
    // Enter in `field` runs `action` instead of moving on.
    void setEnterAction(QWidget* field, std::function<void()> action);
    // Whether Enter in `field` has a target or an action of the window's own.
    bool namesEnter(const QWidget* field) const
    {
        QObject* f = const_cast<QWidget*>(field);
        return enterTargets_.contains(f) || enterActions_.contains(f);
    }
    // Esc in `field` moves to `target`.
    void setEscTarget(QWidget* field, QWidget* target);
    // Esc in `field` closes the window.
    void setEscCloses(QWidget* field);

    void setRestingColour(const QColor& c) { style_.restingColour = c; }
    void setFocusColour(const QColor& c) { style_.focusColour = c; }
    void setRefuseMinimise(bool refuse) { style_.refuseMinimise = refuse; }

    // Focus colours and Enter / Esc for a field made after the window was styled.
    void watchField(QWidget* field);

    // Moves the focus to the next field in tab order after `from`.
    void focusNextField(QWidget* from);

    // The person scrolled the window's view (the wheel, a scroll bar): until the focus moves,
    // nothing brings the focused control back into view.
    void scrolledByHand();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend WindowConventions* styleWindow(QWidget*, const WindowStyle&);
    friend class ConventionKeysLast;
    WindowConventions(QWidget* window, const WindowStyle& style);
    QWidget* fieldOf(QObject* o) const;
    // Enter, Esc and a grid's row keys in `watched`; true when the conventions took the key.
    bool conventionKey(QObject* watched, QKeyEvent* key);
    // The same once every other handler of the field has had the key.
    bool keyAfterOwn(QObject* watched, QKeyEvent* key);
    // With `act` false, whether handleKey would take the key, without doing anything.
    bool handleKey(QWidget* field, int key, bool act = true);
    void forget(QObject* o);

    QWidget* window_;
    WindowStyle style_;
    ScreenScale scale_;
    QHash<QObject*, QWidget*> parts_;             // field and its inner editor -> field
    QHash<QObject*, QPointer<QWidget>> enterTargets_;
    QHash<QObject*, std::function<void()>> enterActions_;
    QHash<QObject*, QPointer<QWidget>> escTargets_;
    QSet<QObject*> escCloses_;
    QPointer<ConventionKeysLast> keysLast_;
    QPointer<QWidget> scrolledFrom_; // the focus when the person last scrolled the view
    bool fitted_ = false;
};

// Called first thing in a window's constructor (StyledWindow does it): the conventions' keys
// then wait for every key handler the window or its helpers give a control, whenever they were
// installed, so a field's own check of Enter runs first; when that handler speaks (a message,
// a question) or moves the focus, the key has done its work and Enter does not move on.
void keepOwnKeysFirst(QWidget* window);

// Styles `window` and its controls as they are now and installs the conventions. Call once,
// at the end of the window's constructor.
WindowConventions* styleWindow(QWidget* window, const WindowStyle& style = {});

// The free fonts standing for the system's ("Segoe UI Light"...), installed once per process.
void ensureFontSubstitutions();

// Rounded corners (20 x 20) on one control, text inset by 5, edits without a border. The
// region follows later resizes of the control.
void RoundEditCorners(QWidget* control);

// Centres `panel` in `window`'s client area.
void CenterPanel(QWidget* window, QWidget* panel);

// Opens a panel (FloatingPanel) where it stands, with the first row of its grid current and
// the grid focused.
void ShowPanelOnGrid(QWidget* panel, QAbstractItemView* grid);

// Columns of a grid as wide as their title and the rows shown need, never narrower than the
// design width of the column (0 = none) nor wider than `most`.
void FitGridColumns(class QTableView* grid, const QList<int>& designWidths = {}, int most = 420);

// The field's background (a "$BBGGRR" colour of the window conventions, or any colour).
void SetFieldColour(QWidget* field, const QColor& colour);
void SetFieldColour(QWidget* field, unsigned bgr);

// A focus change that another window caused (a look-up or a message opening or closing, a
// popup): the field was neither entered nor left.
bool IsWindowSwitch(Qt::FocusReason reason);
bool IsWindowSwitch(const QEvent* focusEvent);

// Scales fonts, fixed sizes, free positions and layout spacing of `root`'s controls by num : den.
void scaleControls(QWidget* root, int num, int den);

// Base of the system's windows (modal or not). The subclass builds its controls in its
// constructor and then calls StyleFormOnCreate.
class StyledWindow : public QDialog {
    Q_OBJECT
public:
    explicit StyledWindow(QWidget* parent = nullptr);

    void StyleFormOnCreate(const WindowStyle& style = {});
    WindowConventions& conventions() const { return *conventions_; }

    int ScreenWidth = 0, ScreenHeight = 0;

protected:
    // Enter and Esc that no field handled do nothing (no default button, no reject).
    void keyPressEvent(QKeyEvent* event) override;

private:
    WindowConventions* conventions_ = nullptr;
};
