#pragma once
// Test classes over the Firebird server: the server and its files for the whole class; over two
// workstations, each case in a scope of its own with the pair of stations it acts at.
#include "testsupport/station_windows.h"

#include <QObject>

namespace kqtest::stations {

class ServerFilesTest : public QObject {
    Q_OBJECT
protected:
    explicit ServerFilesTest(ServerFiles::Options options = {}) : options_(std::move(options)) {}
    // False where this run of the class needs no server (a child process's part).
    virtual bool startsServer() const { return true; }
    // After the server and its files have started: what the class needs for every case.
    virtual void started() {}
    // Before the server stops.
    virtual void stopping() {}

    ServerFiles files_;

private slots:
    void initTestCase();
    void cleanupTestCase();

private:
    ServerFiles::Options options_;
};

class PairStationsTest : public ServerFilesTest {
    Q_OBJECT
protected:
    using ServerFilesTest::ServerFilesTest;
    // At the start of each case, inside its scope.
    virtual void caseBegun() {}

    CaseScope case_;
    Pair at_;

private slots:
    void init();
    void cleanup();
};

} // namespace kqtest::stations
