#pragma once
// The small named widgets the windows build their forms from: every control carries its name,
// which the windows and their tests find it by.
#include <QString>

class QAbstractButton;
class QFrame;
class QLabel;
class QHBoxLayout;
class QListWidget;
class QPoint;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace FormWidgets {

// The caption a window shows at its top, in the larger type every window uses.
QLabel* windowTitle(QWidget* parent, const QString& text);

// A text field; maxLength 0 leaves Qt's default.
QLineEdit* edit(QWidget* parent, const char* name, int maxLength = 0);
// A field taking digits only, or digits and "," when `comma`.
QLineEdit* numberEdit(QWidget* parent, const char* name, int maxLength = 0, bool comma = false);
// A button that is never the default one; `takesFocus` false keeps the focus where it is.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, bool takesFocus = true);
// The "F2" button beside a field, which opens its look-up; it never takes the focus.
QToolButton* f2Button(QWidget* parent, const char* name);
// `b` made a look-up button: it never takes the focus (Enter and Tab go on from its field to
// the next field) and is known as one. The window conventions make every button captioned
// "F2" one as it is first shown, whoever made it.
void markLookupButton(QAbstractButton* b);
bool isLookupButton(const QWidget* w);
// A boxed panel shown over the page on demand, hidden at first.
QFrame* floatingPanel(QWidget* parent, const char* name);
// `row` in the place of `old` in the layout that holds it; `old` stays, hidden. Nothing
// changes when either is missing or `old` sits in no layout.
void replaceRow(QWidget* old, QWidget* row);

// Whether a field holds a date: its mask is one ("99/99/9999", "99/99/99").
bool isDateField(const QLineEdit* field);
// Every date field of a window made at least as wide as the date its mask holds, in its own
// font: a field squeezed by its row would show "!026" for "19/12/2026".
void widenDateFields(QWidget* window);

// The caption a clerk reads beside a field: a box's or a group's own, else the label of its
// form row, the label naming it as its buddy, or the label just before it in its row; empty
// when it has none.
QString captionOf(const QWidget* field);
// A figure field whose text does not read: kept as typed, said by its caption and the text
// (Money::unreadMessage), and given the focus back once the leave in progress is over.
void refuseUnreadFigure(QLineEdit* field);
// The widget of `window` whose object name is `name` in any case (a column's field); nullptr
// when none is.
QWidget* fieldNamed(const QWidget* window, const QString& name);

// A floating panel holding a named list and, under it, a row of two buttons.
struct ListPanel {
    QFrame* panel = nullptr;
    QListWidget* list = nullptr;
    QPushButton* choose = nullptr;
    QPushButton* cancel = nullptr;
};
ListPanel listPanel(QWidget* parent, const char* panelName, const char* listName, const QString& chooseCaption,
                    const QString& cancelCaption);
// Such a panel shown at `at` in its parent (kept inside it), over the rest, its list focused.
void showListPanel(QWidget* panel, QListWidget* list, const QPoint& at);
// The list's current text into `field` (when a row is current), the panel hidden and the focus
// back in `field`.
void takeListChoice(QWidget* panel, QListWidget* list, QLineEdit* field);

} // namespace FormWidgets
