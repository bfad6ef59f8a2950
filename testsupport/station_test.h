#pragma once
// A test class over two workstations on one server: the server and its files for the whole
// class, each case in a scope of its own with the pair of stations it acts at.
#include "testsupport/station_windows.h"

#include <QObject>

namespace kqtest::stations {

class PairStationsTest : public QObject {
    Q_OBJECT
protected:
    // After the server and its files have started: what the class needs for every case.
    virtual void started() {}

    ServerFiles files_;
    CaseScope case_;
    Pair at_;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
};

} // namespace kqtest::stations
