#pragma once
#include <QList>
#include <QtCore/qnamespace.h>
#include <functional>

class QObject;
class QWidget;

// A field's leave check run once the focus has settled: after the events queued now have run,
// or, when a mouse press on a button took the focus, after that press has ended. The button's
// own click comes first then, so a check that puts the focus back cannot swallow the click
// (the click's handler may run the check itself). Nothing runs once `context` is gone.
void queueLeaveCheck(QObject* context, std::function<void()> check);

// A leave check that can refuse what its field shows: `check` returns false once it has said
// why (as a rule it also puts the focus back). It runs once the focus has settled; when a mouse
// press on a button took the focus (`reason`, the focus-out's), at the end of that press and
// before the button's click, which a refusal drops. So a command acts on what the field shows
// after its check, never on a value the check refused, nor on one from before the check; a
// check that moves the focus on (to the next field) keeps the click it came before.
void queueLeaveCheck(QWidget* field, std::function<bool()> check, Qt::FocusReason reason);

// While a leave check runs (queued as above, or run by runLeaveCheck), the focus moves it makes
// leave no field of its window: the clerk left none, so no other field's leave check runs then.

// A field's leave check run now, at its focus-out, as above: not while another leave check of
// the window runs (true then). For a window that checks a field in its own focus-out handler.
bool runLeaveCheck(QWidget* field, const std::function<bool()>& check);

// The field's leave check, queued as above each time the focus leaves the field: not for a
// switch of window (a message, a look-up, a pop-up), nor right after Esc, nor while the window
// is hidden, nor when `when` (if given) says no at the leave.
void watchLeave(QWidget* field, std::function<bool()> check, std::function<bool()> when = {});

// The fields of `window` with a leave check of watchLeave: the tests over every window press
// its buttons right after a value each check refuses.
QList<QWidget*> leaveCheckedFields(const QWidget* window);
