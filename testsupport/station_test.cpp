/*
 * Brackets each class with the server and each case with its scope, calling the subclass hooks
 * inside both.
 */
#include "testsupport/station_test.h"

#include <QTest>

namespace kqtest::stations {

void ServerFilesTest::initTestCase()
{
    if (!startsServer())
        return;
    QString why;
    QVERIFY2(files_.start(&why, options_), qPrintable(why));
    started();
}

void ServerFilesTest::cleanupTestCase()
{
    // Also reached when initTestCase started no server, so overrides must allow for that.
    stopping();
    files_.stop();
}

void PairStationsTest::init()
{
    case_.begin();
    caseBegun();
}

void PairStationsTest::cleanup() { case_.end(at_); }

} // namespace kqtest::stations
