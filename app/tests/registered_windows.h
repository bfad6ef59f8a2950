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

    // The first company, seller and class, which the typing tests' good value names.
    static void seedFirstRecords(TestDb& db)
    {
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (1, 'UM')"));
        db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (1, 'UM')"));
        db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (1, 1, 'UM')"));
    }

    // A "name" column, a row per registered window; with KQ_TEST_SHARD=k/n every n-th of them
    // from the k-th (the ctest entries of a long test share them out).
    static void addRows()
    {
        QTest::addColumn<QString>("name");
        registerAllWindows();
        const QStringList names = windowRegistry().names();
        QVERIFY2(!names.isEmpty(), "no window registered");
        const QList<QByteArray> shard = qgetenv("KQ_TEST_SHARD").split('/');
        const int part = shard.size() == 2 ? shard[0].toInt() : 1, parts = shard.size() == 2 ? shard[1].toInt() : 1;
        QVERIFY2(parts >= 1 && part >= 1 && part <= parts, "KQ_TEST_SHARD=k/n");
        for (int i = part - 1; i < names.size(); i += parts)
            QTest::newRow(qPrintable(names[i])) << names[i];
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
