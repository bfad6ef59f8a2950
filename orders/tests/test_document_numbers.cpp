// Order numbers held in the register: the base, the headers skipped, numbers other
// workstations take meanwhile, the bound, release and the end of a reservation.
#include "data/db_error.h"
#include "data/firebird.h"
#include "orders/store/document_numbers.h"
#include "orders/store/order_header_store.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QSqlError>
#include <QtTest>

namespace {
// Writes one row per number with nothing but PEDIDO set, so the same helper fills registers and
// header tables. The table name is spliced into the text because SQL cannot bind an identifier;
// the number is bound. An empty list inserts nothing, which lets a data row leave a column empty.
void insertNumbers(TestDb& db, DbId id, const QString& table, const QList<int>& numbers)
{
    for (int n : numbers)
        db.exec(id, QStringLiteral("insert into %1 (PEDIDO) values (:P)").arg(table), {{QStringLiteral(":P"), n}});
}

// Reads the quote's register straight from its table rather than through DocumentNumbers, so the
// tests check what was stored. The order by makes comparisons with literal lists independent of
// the order of insertion.
QList<int> quoteRegister(TestDb& db)
{
    QList<int> out;
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), QStringLiteral("select PEDIDO from ORCCONT order by PEDIDO"));
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

// The claim's register sits in the transfer database, unlike the quote's, which is in the main
// one; looking in the wrong database would check nothing.
QList<int> warrantyRegister(TestDb& db)
{
    QList<int> out;
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Trans), QStringLiteral("select PEDIDO from GARCONT order by PEDIDO"));
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

// The orders' register. The warranty test also reads it, to show that a claim takes no order
// number.
QList<int> registerRows(TestDb& db)
{
    QList<int> out;
    QSqlQuery q(db.dm().db(DbId::Trans));
    q.exec(QStringLiteral("select PEDIDO from CONTPED order by PEDIDO"));
    while (q.next())
        out << q.value(0).toInt();
    return out;
}
}

// Each test slot builds its own TestDb, so no reservation or register row passes from one data row
// or slot to the next. A slot ending in _data supplies the rows for the slot of the same name.
class TestDocumentNumbers : public QObject {
    Q_OBJECT
private slots:
    void reserves_data()
    {
        QTest::addColumn<QList<int>>("registered");
        QTest::addColumn<QList<int>>("headers");
        QTest::addColumn<QList<int>>("takenMeanwhile");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << QList<int>{} << QList<int>{} << QList<int>{} << 1;
        // The register's 120 makes 121 the first candidate; 121 and 122 are stored headers, so 123
        // is the first number free in both tables.
        QTest::newRow("stored headers skipped") << QList<int>{120} << QList<int>{121, 122} << QList<int>{} << 123;
        // 121 and 122 are skipped as stored, 123 looks free but is taken before the insert, and
        // 124 is stored, which leaves 125. The headers must therefore be looked up again after a
        // lost insert, not just once at the start.
        QTest::newRow("taken meanwhile, next one stored") << QList<int>{120} << QList<int>{121, 122, 124} << QList<int>{123} << 125;
        QTest::newRow("taken twice meanwhile") << QList<int>{7} << QList<int>{} << QList<int>{8, 9} << 10;
    }
    void reserves()
    {
        QFETCH(QList<int>, registered);
        QFETCH(QList<int>, headers);
        QFETCH(QList<int>, takenMeanwhile);
        QFETCH(int, expected);
        TestDb db;
        insertNumbers(db, DbId::Trans, QStringLiteral("CONTPED"), registered);
        insertNumbers(db, DbId::Main, QStringLiteral("CAPPED"), headers);
        DocumentNumbers numbers(db.dm(), SalesDocumentKind::order());
        // The hook runs with the candidate just before reserve inserts it. A row written here
        // makes that number taken although the look-up had found it free, which plays the race
        // between two workstations without a second thread.
        numbers.beforeInsert = [&](int candidate) {
            // another workstation inserts the candidate between the look-up and the insert
            if (takenMeanwhile.contains(candidate))
                insertNumbers(db, DbId::Trans, QStringLiteral("CONTPED"), {candidate});
        };
        QCOMPARE(numbers.reserve(), expected);
        // The object must remember the number it returned, because release and headerStored take
        // no argument and act on the open reservation.
        QCOMPARE(numbers.reserved(), expected);
        QVERIFY(numbers.hasOpenReservation());
        QVERIFY(registerRows(db).contains(expected));
        QVERIFY(!headers.contains(expected));
    }

    // An unreadable register must not pass for an empty one: an empty register yields 1, so a
    // swallowed error would hand out a number that is held nowhere.
    void unreadableRegisterIsAFailure()
    {
        TestDb db;
        // The kind is copied by value, so the changed table name stays inside this test. It is
        // declared before numbers and is therefore destroyed after it.
        SalesDocumentKind broken = SalesDocumentKind::order();
        broken.numberTable = QStringLiteral("CONTPED_INEXISTENTE");
        DocumentNumbers numbers(db.dm(), broken);
        try {
            numbers.reserve();
            // Reached when reserve returns without throwing; without it the catch block would be
            // skipped and the test would pass having checked nothing.
            QFAIL("reserved without a register");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("NÃO FOI POSSÍVEL RESERVAR O NÚMERO DO PEDIDO"));
            QVERIFY(!e.detail().isEmpty());
        }
        // A failed reserve must leave the object as if nothing had been asked: no open
        // reservation, and 0 as the reserved number.
        QVERIFY(!numbers.hasOpenReservation());
        QCOMPARE(numbers.reserved(), 0);
    }

    // The opposite case: the register can be read and the header table cannot. The empty register
    // afterwards shows that the header look-up has to succeed before a number is inserted.
    void unreadableHeadersAreAFailure()
    {
        TestDb db;
        SalesDocumentKind broken = SalesDocumentKind::order();
        broken.headerTable = QStringLiteral("CAPPED_INEXISTENTE");
        DocumentNumbers numbers(db.dm(), broken);
        QVERIFY_THROWS_EXCEPTION(DbError, numbers.reserve());
        QVERIFY(registerRows(db).isEmpty()); // a failed look-up never counts as free
    }

    // The hook takes each candidate as it is offered, so no insert can succeed and only the limit
    // on tries ends the loop.
    void boundReached()
    {
        TestDb db;
        DocumentNumbers numbers(db.dm(), SalesDocumentKind::order());
        int tries = 0;
        numbers.beforeInsert = [&](int candidate) {
            ++tries;
            insertNumbers(db, DbId::Trans, QStringLiteral("CONTPED"), {candidate});
        };
        try {
            numbers.reserve();
            QFAIL("reserved although every number was taken");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("NÃO FOI POSSÍVEL RESERVAR O NÚMERO DO PEDIDO"));
        }
        // The hook is called once per try, so this checks the exact number of tries, not merely
        // that reserve gave up.
        QCOMPARE(tries, DocumentNumbers::kMaxTries);
        QVERIFY(!numbers.hasOpenReservation());
        QCOMPARE(registerRows(db).size(), DocumentNumbers::kMaxTries); // only the others' numbers
    }

    // Starting from 40, both calls to reserve give 41. If the second did not first give back the
    // open number, it would return 42 and leave 41 in the register with no one to release it.
    void releaseAndOneOpenReservation()
    {
        TestDb db;
        insertNumbers(db, DbId::Trans, QStringLiteral("CONTPED"), {40});
        DocumentNumbers numbers(db.dm(), SalesDocumentKind::order());
        QCOMPARE(numbers.reserve(), 41);
        // reserving again gives the open number back first
        QCOMPARE(numbers.reserve(), 41);
        // The parentheses keep the comma inside the braces from being read by the preprocessor as
        // another macro argument.
        QCOMPARE(registerRows(db), (QList<int>{40, 41}));
        numbers.release();
        QVERIFY(!numbers.hasOpenReservation());
        QCOMPARE(registerRows(db), QList<int>{40});
        numbers.release(); // nothing open: nothing happens
        QCOMPARE(registerRows(db), QList<int>{40});
    }

    // The order of calls a window has to keep: reserve, insert the header, then headerStored. From
    // there the number belongs to the document and a later release must not remove it.
    void headerInsertEndsTheReservation()
    {
        TestDb db;
        db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (5, 'LOJA')"));
        DocumentNumbers numbers(db.dm(), SalesDocumentKind::order());
        const int n = numbers.reserve();
        OrderHeader h;
        h.pedido = n;
        h.codigoCliente = 5;
        h.codigoFornecedor = 1;
        h.dataPedido = QDate(2026, 3, 2);
        OrderHeaderStore(db.dm()).insert(h, false);
        // Without this call the reservation would still be open, and the release below would
        // delete n from the register although a header carries it.
        numbers.headerStored();
        numbers.release();
        QCOMPARE(registerRows(db), QList<int>{n});
        // and the next reservation skips it
        QCOMPARE(numbers.reserve(), n + 1);
    }

    // The quote: numbered from its highest stored header (OrcCap), held in ORCCONT of the main
    // database; register rows below the base do not count.
    void quoteReserves_data()
    {
        QTest::addColumn<QList<int>>("registered");
        QTest::addColumn<QList<int>>("headers");
        QTest::addColumn<QList<int>>("storedMeanwhile"); // headers another workstation stores
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << QList<int>{} << QList<int>{} << QList<int>{} << 1;
        // The base is the highest header, 120. 121 is held, so 122 is next; the 200 in the
        // register does not push the numbering past it.
        QTest::newRow("held elsewhere") << QList<int>{121, 200} << QList<int>{120} << QList<int>{} << 122;
        QTest::newRow("held twice elsewhere") << QList<int>{121, 122} << QList<int>{120} << QList<int>{} << 123;
        QTest::newRow("register below the base") << QList<int>{90} << QList<int>{120} << QList<int>{} << 121;
        // 121 passes the look-up, then a header with that number appears before the insert. The
        // result must be 122, and 121 must not be left behind in the register.
        QTest::newRow("header stored meanwhile") << QList<int>{} << QList<int>{120} << QList<int>{121} << 122;
        // The highest header counts, not the one inserted last: 50 gives 51, whereas 7 would give
        // 8.
        QTest::newRow("scattered headers") << QList<int>{} << QList<int>{3, 50, 7} << QList<int>{} << 51;
    }
    void quoteReserves()
    {
        QFETCH(QList<int>, registered);
        QFETCH(QList<int>, headers);
        QFETCH(QList<int>, storedMeanwhile);
        QFETCH(int, expected);
        TestDb db;
        insertNumbers(db, DbId::Main, QStringLiteral("ORCCONT"), registered);
        insertNumbers(db, DbId::Main, QStringLiteral("ORCCAP"), headers);
        DocumentNumbers numbers(db.dm(), SalesDocumentKind::quote());
        // removeOne changes the fetched list, so the header is stored once even if the same
        // candidate were offered again.
        numbers.beforeInsert = [&](int candidate) {
            if (storedMeanwhile.removeOne(candidate))
                insertNumbers(db, DbId::Main, QStringLiteral("ORCCAP"), {candidate});
        };
        QCOMPARE(numbers.reserve(), expected);
        const QList<int> held = quoteRegister(db);
        QVERIFY(held.contains(expected));
        for (int n : held) // nothing held for a number a header took meanwhile
            QVERIFY2(registered.contains(n) || n == expected, qPrintable(QString::number(n)));
        // Quotes hold their numbers in the main database, so the orders' register in the transfer
        // database must stay empty.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from CONTPED")).toInt(), 0);
    }

    // No header was stored for 121, so the highest header is still 120 after the release and the
    // same number comes up again instead of leaving a gap.
    void quoteNumberReleasedIsOfferedAgain()
    {
        TestDb db;
        insertNumbers(db, DbId::Main, QStringLiteral("ORCCAP"), {120});
        DocumentNumbers numbers(db.dm(), SalesDocumentKind::quote());
        QCOMPARE(numbers.reserve(), 121);
        numbers.release();
        QCOMPARE(quoteRegister(db), QList<int>{});
        QCOMPARE(numbers.reserve(), 121);
        // a number held by another window is passed over until it is given back
        DocumentNumbers other(db.dm(), SalesDocumentKind::quote());
        QCOMPARE(other.reserve(), 122);
    }

    // Two failures with the same message for the user but different details. Each has its own
    // block, so the first database, filled up to the limit, is gone before the second is made.
    void quoteReservationFailures()
    {
        {
            TestDb db;
            DocumentNumbers numbers(db.dm(), SalesDocumentKind::quote());
            numbers.beforeInsert = [&](int candidate) { insertNumbers(db, DbId::Main, QStringLiteral("ORCCONT"), {candidate}); };
            try {
                numbers.reserve();
                QFAIL("reserved although every number was taken");
            } catch (const DbError& e) {
                QCOMPARE(e.message(), QStringLiteral("NÃO FOI POSSÍVEL RESERVAR O NÚMERO DO ORÇAMENTO"));
                // When the tries run out, the detail states how many were made, which tells this
                // case from a database error.
                QVERIFY(e.detail().contains(QString::number(DocumentNumbers::kMaxTries)));
            }
            QCOMPARE(quoteRegister(db).size(), DocumentNumbers::kMaxTries);
        }
        {
            TestDb db;
            // A quote's base comes from its headers, so a number could be worked out without the
            // register. It must still fail, since the number could not be held against other
            // windows.
            SalesDocumentKind broken = SalesDocumentKind::quote();
            broken.numberTable = QStringLiteral("ORCCONT_INEXISTENTE");
            DocumentNumbers numbers(db.dm(), broken);
            try {
                numbers.reserve();
                QFAIL("reserved without a register");
            } catch (const DbError& e) {
                QCOMPARE(e.message(), QStringLiteral("NÃO FOI POSSÍVEL RESERVAR O NÚMERO DO ORÇAMENTO"));
                QVERIFY(!e.detail().isEmpty());
            }
            QVERIFY(!numbers.hasOpenReservation());
        }
    }

    // The warranty claim: numbered from its register GARCONT of the transfer database, past the
    // stored headers (GarCap); the orders' register is never touched.
    void warrantyReserves_data()
    {
        QTest::addColumn<QList<int>>("registered");
        QTest::addColumn<QList<int>>("headers");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << QList<int>{} << QList<int>{} << 1;
        // With nothing registered the count starts at 1 and passes the headers 1, 2 and 3, giving
        // 4.
        QTest::newRow("headers only") << QList<int>{} << QList<int>{1, 2, 3} << 4;
        // The count goes on from 12, not from the gap at 11; 13 is a stored header, so 14 is
        // taken.
        QTest::newRow("register gap, next one stored") << QList<int>{10, 12} << QList<int>{13} << 14;
    }
    void warrantyReserves()
    {
        QFETCH(QList<int>, registered);
        QFETCH(QList<int>, headers);
        QFETCH(int, expected);
        TestDb db;
        const SalesDocumentKind& kind = SalesDocumentKind::warranty();
        insertNumbers(db, DbId::Trans, QStringLiteral("GARCONT"), registered);
        insertNumbers(db, DbId::Trans, QStringLiteral("GARCAP"), headers);
        DocumentNumbers numbers(db.dm(), kind);
        QCOMPARE(numbers.reserve(), expected);
        QVERIFY(warrantyRegister(db).contains(expected));
        QVERIFY(registerRows(db).isEmpty()); // no order number taken
        // given back, the same number is offered again
        numbers.release();
        QVERIFY(!warrantyRegister(db).contains(expected));
        QCOMPARE(numbers.reserve(), expected);
        // held by another window, it is passed over
        DocumentNumbers other(db.dm(), kind);
        // The first object has reserved the number again by now, so the second must land past it;
        // the check leaves open how far.
        QVERIFY(other.reserve() > expected);
    }

    // Each failed try leaves the hook's row in GARCONT, so the row count equals the limit when
    // reserve has added none of its own.
    void warrantyBound()
    {
        TestDb db;
        DocumentNumbers numbers(db.dm(), SalesDocumentKind::warranty());
        numbers.beforeInsert = [&](int candidate) { insertNumbers(db, DbId::Trans, QStringLiteral("GARCONT"), {candidate}); };
        try {
            numbers.reserve();
            QFAIL("reserved although every number was taken");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("NÃO FOI POSSÍVEL RESERVAR O NÚMERO DA GARANTIA"));
            QVERIFY(e.detail().contains(QString::number(DocumentNumbers::kMaxTries)));
        }
        QVERIFY(!numbers.hasOpenReservation());
        QCOMPARE(warrantyRegister(db).size(), DocumentNumbers::kMaxTries);
    }

    // The bonus order: numbered from its register (BonifCONT) in the main database, past the
    // stored headers; the order's register is never touched.
    void bonusReserves_data()
    {
        QTest::addColumn<QList<int>>("registered");
        QTest::addColumn<QList<int>>("headers");
        QTest::addColumn<QList<int>>("takenMeanwhile");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << QList<int>{} << QList<int>{} << QList<int>{} << 1;
        // The count starts at 1 and stops at the first free number, 3. Numbering from the highest
        // header, as the quote does, would give 5.
        QTest::newRow("empty register, headers from 1") << QList<int>{} << QList<int>{1, 2, 4} << QList<int>{} << 3;
        QTest::newRow("last register row past the headers") << QList<int>{120} << QList<int>{121, 122} << QList<int>{} << 123;
        // The base is 120, so the result is 121. Starting from the first row, 5, would pass the
        // header 6 and give 7.
        QTest::newRow("register's last row, not its highest count") << QList<int>{5, 120} << QList<int>{6} << QList<int>{} << 121;
        QTest::newRow("taken meanwhile") << QList<int>{120} << QList<int>{} << QList<int>{121} << 122;
    }
    void bonusReserves()
    {
        QFETCH(QList<int>, registered);
        QFETCH(QList<int>, headers);
        QFETCH(QList<int>, takenMeanwhile);
        QFETCH(int, expected);
        TestDb db;
        insertNumbers(db, DbId::Main, QStringLiteral("BonifCONT"), registered);
        insertNumbers(db, DbId::Main, QStringLiteral("BonifCap"), headers);
        DocumentNumbers numbers(db.dm(), SalesDocumentKind::bonus());
        // The hook stays set for the second reserve further down; taking the number off the list
        // keeps it from inserting the same row twice.
        numbers.beforeInsert = [&](int candidate) {
            if (takenMeanwhile.removeOne(candidate))
                insertNumbers(db, DbId::Main, QStringLiteral("BonifCONT"), {candidate});
        };
        QCOMPARE(numbers.reserve(), expected);
        QCOMPARE(numbers.reserved(), expected);
        // A count of exactly one shows that the number is registered and was not written twice.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from BonifCONT where PEDIDO = :P"),
                           {{QStringLiteral(":P"), expected}}).toInt(), 1);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from CONTPED")).toInt(), 0);
        // given back: the register as it was (and the others' numbers kept)
        const int before = db.scalar(DbId::Main, QStringLiteral("select count(*) from BonifCONT")).toInt();
        numbers.release();
        // Exactly one row may go. In the taken-meanwhile case the register holds 120, 121 and 122
        // before the release, and the other workstation's 121 must survive it.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from BonifCONT")).toInt(), before - 1);
        // a saved header's number stays registered
        QCOMPARE(numbers.reserve(), expected);
        // The header is written directly to its table, so DocumentNumbers learns of it through
        // headerStored alone.
        insertNumbers(db, DbId::Main, QStringLiteral("BonifCap"), {expected});
        numbers.headerStored();
        numbers.release();
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from BonifCONT where PEDIDO = :P"),
                           {{QStringLiteral(":P"), expected}}).toInt(), 1);
    }

    void bonusBoundReached()
    {
        TestDb db;
        DocumentNumbers numbers(db.dm(), SalesDocumentKind::bonus());
        numbers.beforeInsert = [&](int candidate) { insertNumbers(db, DbId::Main, QStringLiteral("BonifCONT"), {candidate}); };
        try {
            numbers.reserve();
            QFAIL("reserved although every number was taken");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("NÃO FOI POSSÍVEL RESERVAR O NÚMERO DA BONIFICAÇÃO"));
        }
        QVERIFY(!numbers.hasOpenReservation());
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from BonifCONT")).toInt(), DocumentNumbers::kMaxTries);
    }

    // The mark is the value U in the header's SEL column. markInUse returns true when it sets the
    // mark, and false when the mark is there already or the order does not exist.
    void inUseMark()
    {
        TestDb db;
        db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, SEL) values (9, '.')"));
        DocumentNumbers here(db.dm(), SalesDocumentKind::order());
        QVERIFY(here.markInUse(9));
        {
            // another workstation's connection sees the mark
            QSqlDatabase other = otherStation(db.dm().databasePath(DbId::Main));
            // Firebird shows a connection no uncommitted changes of another, so reading U here
            // proves that the mark was committed and not left in an open transaction.
            QCOMPARE(Sql::scalar(other, QStringLiteral("select SEL from CAPPED where PEDIDO = 9")).toString(), QStringLiteral("U"));
            other.close();
        }
        // Qt wants no QSqlDatabase object using a connection when it is removed. The inner block
        // ends the life of other first, which is why this line stands outside it.
        QSqlDatabase::removeDatabase(QStringLiteral("otherStation"));
        QVERIFY(here.isMarkedInUse(9));
        QVERIFY(!here.markInUse(9));  // marked already: the in-use message follows
        QVERIFY(!here.markInUse(10)); // no such order
        here.clearInUse(9);
        // Clearing writes a blank and does not bring back the dot that stood there before; the
        // next line shows that a blank counts as free to mark.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select SEL from CAPPED where PEDIDO = 9")).toString(), QStringLiteral(" "));
        QVERIFY(here.markInUse(9));
    }

private:
    // Opens a second connection to the same database file under its own name, leaving the test's
    // connection alone. The caller closes it and removes it by that name. Being a plain private
    // function and not a slot, it is not run as a test.
    static QSqlDatabase otherStation(const QString& path)
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("otherStation"));
        c.setDatabaseName(path);
        c.setUserName(Firebird::user());
        c.setPassword(Firebird::password());
        c.setConnectOptions(Firebird::connectOptions());
        // The check macros of Qt Test return without a value, which a function returning a
        // connection cannot do, so a failed open ends the program with the driver's message.
        if (!c.open())
            qFatal("second connection: %s", qPrintable(c.lastError().text()));
        return c;
    }
};

// A class with Q_OBJECT declared in a .cpp file needs its generated .moc included after it. That
// name follows the file's name, so renaming the file means changing the include too.
KQ_REGISTER_TEST(TestDocumentNumbers, "test_document_numbers");
#include "test_document_numbers.moc"
