#pragma once
// The product windows' tests: windows registered once, the session kept and put back, every
// message recorded, and a fresh database per test seeded by the test class.
#include "data/session.h"
#include "registries/products/product_windows.h"
#include "testsupport/test_db.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QObject>
#include <memory>

class ProductWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerProductWindows(windowRegistry()); }
    void init()
    {
        saved_ = session();
        session().TelExp = 0;
        rec_ = std::make_unique<MessageRecorder>();
        db_ = std::make_unique<TestDb>();
        seedDb(*db_);
    }
    void cleanup()
    {
        db_.reset();
        rec_.reset();
        session() = saved_;
    }

protected:
    virtual void seedDb(TestDb& db) = 0;

    Session saved_;
    std::unique_ptr<MessageRecorder> rec_;
    std::unique_ptr<TestDb> db_;
};
