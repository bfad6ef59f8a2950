#pragma once
#include "data/dm_tab.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

// Real embedded Firebird files in a temporary root for one test. The full schema is built
// once per test executable; each TestDb copies those closed files, points KALUMETQUIB_ROOT at
// its own folder (with an "ArqDir.txt" naming the copies) and opens a data module on them.
class TestDb {
public:
    struct Options {
        bool connect = true;
        bool olderSchema = false; // the delivered tables only, without the upgrade's tables and columns
    };
    TestDb();
    explicit TestDb(Options o);
    ~TestDb();

    TDMTab& dm() { return *dm_; }
    QString root() const { return dir_.path(); }
    QString file(DbId db) const;
    QString arqDir() const { return root() + QStringLiteral("/ArqDir.txt"); }

    // Seeding and checking.
    void exec(DbId db, const QString& sql, const QVariantMap& params = {});
    QVariant scalar(DbId db, const QString& sql, const QVariantMap& params = {});
    // Every column of every row the select gives, as text, row after row: stored values to
    // compare between runs.
    QStringList values(DbId db, const QString& sql, const QVariantMap& params = {});

    // A data module of its own on the same files, connected: another workstation.
    std::unique_ptr<TDMTab> anotherWorkstation() const;
    // In a child process: `dm` on the files of the TestDb whose root() is `root`, connected.
    static void connectTo(TDMTab& dm, const QString& root);

    // Closes the data module (files free for copying or for another process).
    void close();
    void reopen();

private:
    QTemporaryDir dir_;
    std::unique_ptr<TDMTab> dm_;
    QByteArray oldRoot_;
    bool hadRoot_ = false;
};
