#include "testsupport/station_test.h"

#include <QTest>

namespace kqtest::stations {

void PairStationsTest::initTestCase()
{
    QString why;
    QVERIFY2(files_.start(&why), qPrintable(why));
    started();
}

void PairStationsTest::cleanupTestCase() { files_.stop(); }
void PairStationsTest::init() { case_.begin(); }
void PairStationsTest::cleanup() { case_.end(at_); }

} // namespace kqtest::stations
