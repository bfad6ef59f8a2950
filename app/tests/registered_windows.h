#pragma once
// What every test over the registered windows shares: one database for the executable, a fresh
// session and the in-memory mail password store for each row (no desktop keyring in the tests),
// and a row named after each registered window.
#include "app/register_all.h"
#include "data/session.h"
#include "platform/secrets/mail_password_store.h"
#include "testsupport/test_db.h"
#include "ui/window_registry.h"

#include <QtTest>

#include <memory>

class RegisteredWindows {
public:
    TestDb& start()
    {
        db_ = std::make_unique<TestDb>();
        return *db_;
    }
    void stop() { db_.reset(); }
    void beforeRow()
    {
        session() = Session{};
        Secrets::MailPasswordStore::install(&passwords_);
    }
    void afterRow() { Secrets::MailPasswordStore::install(nullptr); }
    TestDb& db() { return *db_; }

    // A "name" column, a row per registered window.
    static void addRows()
    {
        QTest::addColumn<QString>("name");
        registerAllWindows();
        const QStringList names = windowRegistry().names();
        QVERIFY2(!names.isEmpty(), "no window registered");
        for (const QString& n : names)
            QTest::newRow(qPrintable(n)) << n;
    }

private:
    std::unique_ptr<TestDb> db_;
    Secrets::MemoryMailPasswordStore passwords_;
};

// A test class over the registered windows, the fixture's steps as its own: `prepare` adds what
// its windows open on (once for the executable), `finish` undoes it.
class RegisteredWindowsTest : public QObject {
    Q_OBJECT
protected:
    virtual void prepare(TestDb&) {}
    virtual void finish() {}
    RegisteredWindows windows_;

private slots:
    void initTestCase() { prepare(windows_.start()); }
    void cleanupTestCase()
    {
        finish();
        windows_.stop();
    }
    void init() { windows_.beforeRow(); }
    void cleanup() { windows_.afterRow(); }
};
