#pragma once
// A click as a hand makes it: the press, the event loop's turn (or a pause), then the release.
#include <QPoint>
#include <QTest>
#include <QWidget>

namespace kqtest {

inline void pressAndRelease(QWidget* target, QPoint at = {}, int pauseMs = 0)
{
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    QTest::qWait(pauseMs);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
}

} // namespace kqtest
