#pragma once
#include <functional>

class QObject;

// A field's leave check run once the focus has settled: after the events queued now have run,
// or, when a mouse press on a button took the focus, after that press has ended. The button's
// own click comes first then, so a check that puts the focus back cannot swallow the click
// (the click's handler may run the check itself). Nothing runs once `context` is gone.
void queueLeaveCheck(QObject* context, std::function<void()> check);
