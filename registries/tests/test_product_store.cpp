/*
 * Checks, against a Firebird test database, that inserting, updating, finding and deleting
 * products through ProductStore keeps PRODUTO in step with its colour, size and price rows. Each
 * database test makes its own TestDb, so key numbers and row counts start from nothing, and then
 * reads the tables back with plain SQL. Failures are staged with triggers, with a hook that runs
 * before the insert, and with a second connection that holds a row. The number rule and the grid
 * edits are checked with rows of input texts and their expected results.
 */
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "registries/products/product_detail_edits.h"
#include "registries/products/product_details.h"
#include "registries/products/product_numbers.h"
#include "registries/products/product_store.h"
#include "testsupport/seed.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QSemaphore>
#include <QThread>
#include <QtTest>
#include <functional>

namespace {
QSqlDatabase trans(TestDb& db) { return db.dm().db(DbId::Trans); }

void seedProduct(TestDb& db, int rep, int cla, int seq, const QString& code = QStringLiteral("X"))
{
    kqtest::seed::product(db, rep, cla, seq, code, {{"LINHA", ".."}});
}

int productStoreCount(TestDb& db, const QString& sql) { return db.scalar(DbId::Trans, sql).toInt(); }

// Sets only company, class and factory code; the other fields keep the defaults of ProductRecord,
// so a test that depends on one of them sets it itself.
ProductRecord record(int rep, int cla, const QString& code)
{
    ProductRecord p;
    p.company = rep;
    p.classCode = cla;
    p.factoryCode = code;
    return p;
}
}

class ProductStoreTest : public QObject {
    Q_OBJECT
private slots:
    void numberRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("shown");
        // raw counts ten-thousandths: 1.234.567,89 is 1234567.89 x 10000 = 12345678900.
        QTest::newRow("milhões") << "1.234.567,89" << true << qint64(12345678900) << "1.234.567,89";
        QTest::newRow("milhar") << "1.234,5" << true << qint64(12345000) << "1.234,50";
        QTest::newRow("duas vírgulas") << "12,3,4" << false << qint64(0) << "0,00";
        // Empty text is a case of its own: read gives no value, yet figure turns it into 0 and
        // normalised into 0,00.
        QTest::newRow("vazio") << "" << false << qint64(0) << "0,00";
        // One digit after the dot is no thousands group, so the text is refused instead of being
        // read as 125 or 12,5. The raw and shown of a refused row are not compared.
        QTest::newRow("ponto que não separa milhar") << "12.5" << false << qint64(0) << "0,00";
    }
    void numberRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(qint64, raw);
        QFETCH(QString, shown);
        QCOMPARE(ProductNumbers::read(text).has_value(), readable);
        const QString caption = QStringLiteral("Preço");
        // Empty text goes this way although readable is false, because figure and normalised
        // accept it as 0.
        if (readable || text.isEmpty()) {
            QCOMPARE(ProductNumbers::figure(text, caption).raw(), raw);
            QCOMPARE(ProductNumbers::normalised(text, caption), shown);
            return;
        }
        // a typed text that does not read is refused by its caption, never taken for 0
        for (const auto& reader : {std::function<void()>([&] { ProductNumbers::figure(text, caption); }),
                                   std::function<void()>([&] { ProductNumbers::normalised(text, caption); })})
            try {
                // Both functions must throw. If one returns, QFAIL records the failure and leaves
                // the test; if it throws, the message must be exactly the one Money::unreadMessage
                // builds.
                reader();
                QFAIL("read as a number");
            } catch (const DbError& e) {
                QCOMPARE(e.message(), Money::unreadMessage(caption, text));
            }
    }

    // A price or size quantity typed in a grid cell that does not read is refused by its column
    // with the text, and the row keeps what it stored.
    void gridCellThatDoesNotReadIsRefused_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("preço, ponto decimal") << "PRECO" << "12.5";
        QTest::newRow("preço, duas vírgulas") << "PRECO" << "1,2,3";
        QTest::newRow("quantidade, ponto decimal") << "QTDVEN" << "12.5";
        QTest::newRow("quantidade, letras") << "QTDVEN" << "abc";
    }
    void gridCellThatDoesNotReadIsRefused()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        TestDb db;
        ProductStore store(trans(db));
        const ProductKey k = store.insert(record(7, 1, QStringLiteral("A")), {QStringLiteral("AZUL")});
        const bool price = column == u"PRECO";
        const QString table = price ? QStringLiteral("PREPRO") : QStringLiteral("TAMPRO");
        // PREPRO and TAMPRO name the product number differently, SEQ and SEQUENCIA. The first arg
        // call fills %1 and %2, the second fills %3, which gives " from PREPRO where SEQ = 1" for
        // a price.
        const QString where = QStringLiteral(" from %1 where %2 = %3").arg(table, price ? QStringLiteral("SEQ") : QStringLiteral("SEQUENCIA")).arg(k.seq);
        QVariantMap row;
        if (price) {
            ProductPrices::save(trans(db), k, QStringLiteral("TAB1"), Money::fromInt(10));
            row = {{QStringLiteral("REFERENCIA"), QStringLiteral("TAB1")}, {QStringLiteral("PRECO"), 10.0}};
        } else {
            const int n = ProductSizes::add(trans(db), k, QStringLiteral("P"));
            db.exec(DbId::Trans, QStringLiteral("update TAMPRO set QTDVEN = 4 where SEQUENCIA = %1").arg(k.seq));
            row = {{QStringLiteral("SEQUENCIATAM"), n}, {QStringLiteral("TAMANHO"), QStringLiteral("P")},
                   {QStringLiteral("QTDVEN"), 4.0}};
        }
        const QString title = price ? QStringLiteral("Preço") : QStringLiteral("Qtd.");
        LoadedRow shown = ProductDetailEdits::gridRow(row, column, title);
        QString message;
        const ProductDetailEdits::Edit edit = price ? &ProductDetailEdits::price : &ProductDetailEdits::size;
        // A refusal comes back as false plus a message, not as an exception. The message names the
        // column by its title, for example Preço, not by the field name PRECO.
        QVERIFY(!edit(trans(db), k, shown, column, text, &message));
        QCOMPARE(message, Money::unreadMessage(title, text));
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select %1").arg(column) + where).toDouble(), price ? 10.0 : 4.0);
    }

    void keyAllocation_data()
    {
        QTest::addColumn<int>("cla");
        QTest::addColumn<int>("expected");
        QTest::newRow("classe 1") << 1 << 4;
        QTest::newRow("classe 2") << 2 << 2;
        // Class 5 has no products but its company has, and the first number is then 2. A company
        // without products starts at 1 instead, as firstProductOfCompanyGetsOne shows.
        QTest::newRow("classe nova") << 5 << 2;
    }
    void keyAllocation()
    {
        QFETCH(int, cla);
        QFETCH(int, expected);
        TestDb db;
        for (int s : {1, 2, 3})
            seedProduct(db, 7, 1, s);
        seedProduct(db, 7, 2, 1);
        seedProduct(db, 8, 9, 40); // another company plays no part
        ProductStore store(trans(db));
        const ProductKey k = store.insert(record(7, cla, QStringLiteral("A1")), {});
        QCOMPARE(k.seq, expected);
        QCOMPARE(k.company, 7);
        QCOMPARE(k.classCode, cla);
    }

    void firstProductOfCompanyGetsOne()
    {
        TestDb db;
        ProductStore store(trans(db));
        QCOMPARE(store.insert(record(3, 0, QStringLiteral("A")), {}).seq, 1);
        // the same factory code again is another product
        QCOMPARE(store.insert(record(3, 0, QStringLiteral("A")), {}).seq, 2);
    }

    void insertStoresColumnsAndColourList()
    {
        TestDb db;
        ProductStore store(trans(db));
        ProductRecord p = record(7, 1, QStringLiteral("REF-9"));
        p.price = ProductNumbers::figure(QStringLiteral("1.234.567,89"), QStringLiteral("Preço"));
        p.situation = 2;
        p.entryMode = 3;
        const ProductKey k = store.insert(p, {QStringLiteral("AZUL"), QString(), QStringLiteral("VERDE")});
        // The factory code ends up in two columns: this one and COD_DA_FABRICA, which other tests
        // read.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select COD_DO_FORNECEDOR from PRODUTO")).toString(), QStringLiteral("REF-9"));
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select SEQTAM from PRODUTO")).toInt(), 0);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PRECO_VENDA from PRODUTO")).toDouble(), 1234567.89);
        // Packs two columns into one figure: situation 2 goes to ATIVADO and entryMode 3 to
        // LANPORREF, so 2 x 10 + 3 = 23. Swapped columns would give 32.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select ATIVADO * 10 + LANPORREF from PRODUTO")).toInt(), 23);
        // the list stops at its first empty entry
        QCOMPARE(store.colourList(k), QStringList{QStringLiteral("AZUL")});
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select SEQUENCIACOR from CORPRO")).toInt(), 1);
    }

    // Two workstations choose the same number. Product 1 exists, so the store first picks 2; the
    // other connection takes 2 before the insert, and the store has to allocate again and end on
    // 3.
    void keyTakenMeanwhileIsAllocatedAgain()
    {
        TestDb db;
        seedProduct(db, 7, 1, 1);
        QSqlDatabase other = QSqlDatabase::cloneDatabase(trans(db), QStringLiteral("kq_other_ws"));
        QVERIFY(other.open());
        ProductStore store(trans(db));
        int calls = 0;
        // The hook runs once per attempt, after the key is chosen and before the row is inserted,
        // which is the only moment the clash can be staged. The counter limits the competing
        // insert to the first attempt, or each new number would be taken too.
        store.beforeInsert = [&](QSqlDatabase&, const ProductKey& k) {
            if (calls++ == 0) // another workstation saves the same key and commits
                Sql::exec(other, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA) "
                                                "values (:R, :C, :S, 'OUTRO')"),
                          {{QStringLiteral("R"), k.company}, {QStringLiteral("C"), k.classCode}, {QStringLiteral("S"), k.seq}});
        };
        const ProductKey k = store.insert(record(7, 1, QStringLiteral("MEU")), {QStringLiteral("AZUL")});
        QCOMPARE(calls, 2);
        QCOMPARE(k.seq, 3);
        QCOMPARE(productStoreCount(db, QStringLiteral("select count(*) from PRODUTO where COD_DA_FABRICA = 'OUTRO' and SEQ_USUARIO = 2")), 1);
        QCOMPARE(productStoreCount(db, QStringLiteral("select count(*) from CORPRO where SEQUENCIA = 3")), 1);
        other.close();
        // Drops the handle first, because removeDatabase expects that no QSqlDatabase object still
        // uses the connection.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("kq_other_ws"));
    }

    // The key passed to update decides which row is written. Company 9 and class 4 in the record
    // are ignored, so an edit does not move the product to another key.
    void updateKeepsKeyAndRenumbersColours()
    {
        TestDb db;
        ProductStore store(trans(db));
        const ProductKey k = store.insert(record(7, 1, QStringLiteral("A")), {QStringLiteral("AZUL"), QStringLiteral("ROSA")});
        ProductRecord p = record(9, 4, QStringLiteral("B")); // other company and class in the fields
        store.update(k, p, {QStringLiteral("VERDE")});
        QCOMPARE(productStoreCount(db, QStringLiteral("select count(*) from PRODUTO where COD_LINHA = 7 and COD_CLASSE = 1 and COD_DA_FABRICA = 'B'")), 1);
        QCOMPARE(store.colourList(k), QStringList{QStringLiteral("VERDE")});
        // An empty list is a valid save that removes the product's colours, not a request to leave
        // them alone.
        store.update(k, p, {});
        QCOMPARE(productStoreCount(db, QStringLiteral("select count(*) from CORPRO")), 0);
    }

    // A save is one transaction over product and colours. The trigger lets BOA through and refuses
    // RUIM, so part of the work is done when the failure comes, and the old code and both old
    // colours must still be there afterwards.
    void failedColourSaveLeavesProductAsBefore()
    {
        TestDb db;
        ProductStore store(trans(db));
        const ProductKey k = store.insert(record(7, 1, QStringLiteral("A")), {QStringLiteral("AZUL"), QStringLiteral("ROSA")});
        // the colour insert fails half-way through the save
        db.exec(DbId::Trans, QStringLiteral("create exception E_COR 'cor recusada'"));
        db.exec(DbId::Trans, QStringLiteral("create trigger T_COR for CORPRO before insert as begin "
                                            "if (new.DESCRICAO = 'RUIM') then exception E_COR; end"));
        QVERIFY_THROWS_EXCEPTION(DbError, store.update(k, record(7, 1, QStringLiteral("NOVO")),
                                                       {QStringLiteral("BOA"), QStringLiteral("RUIM")}));
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select COD_DA_FABRICA from PRODUTO")).toString(), QStringLiteral("A"));
        QCOMPARE(store.colourList(k), (QStringList{QStringLiteral("AZUL"), QStringLiteral("ROSA")}));
        // The same holds for insert: the refused colour takes the new PRODUTO row with it, leaving
        // the one product from the start.
        QVERIFY_THROWS_EXCEPTION(DbError, store.insert(record(7, 1, QStringLiteral("C")), {QStringLiteral("RUIM")}));
        QCOMPARE(productStoreCount(db, QStringLiteral("select count(*) from PRODUTO")), 1);
    }

    // The thread updates colour 1 without committing, and the save blocks on that row. The thread
    // sees the wait and commits, and the blocked save must then fail as a whole instead of
    // overwriting LILAS.
    void colourRowHeldByAnotherWorkstationFailsTheSave()
    {
        TestDb db;
        ProductStore store(trans(db));
        const ProductKey k = store.insert(record(7, 1, QStringLiteral("A")), {QStringLiteral("AZUL"), QStringLiteral("ROSA")});
        // Identifies this connection to the server, so that the thread can look up in the
        // monitoring tables whether one of its statements is running.
        const QVariant mainAttachment = Sql::scalar(trans(db), QStringLiteral("select current_connection from rdb$database"));
        QSemaphore holding;
        const QSqlDatabase model = trans(db);
        // Another workstation changes colour 1 and commits only once our save waits on its row.
        QThread* other = QThread::create([&] {
            {
                // Opened, used and closed inside the thread, as a Qt database connection belongs
                // to the thread that created it. The inner block destroys the handle before
                // removeDatabase is called.
                QSqlDatabase ws = QSqlDatabase::cloneDatabase(model, QStringLiteral("kq_other_holder"));
                ws.open();
                ws.transaction();
                Sql::exec(ws, QStringLiteral("update CORPRO set DESCRICAO = 'LILAS' where SEQUENCIACOR = 1"));
                // Released only after the update, so the main thread cannot start its save before
                // the row is locked.
                holding.release();
                // At most 3000 rounds with pauses of 10 ms, so a save that never blocks ends the
                // loop after some 30 seconds plus the queries instead of hanging the run.
                for (int i = 0; i < 3000; ++i) {
                    // A new connection for each round, because Firebird keeps monitoring data
                    // fixed for the length of a transaction; a reused one could go on reporting
                    // its first look.
                    QSqlDatabase probe = QSqlDatabase::cloneDatabase(model, QStringLiteral("kq_other_probe"));
                    int waiting = 0;
                    if (probe.open()) {
                        // State 1 marks an active statement, and one that waits for a row lock
                        // stays active, which is how the wait is seen from outside.
                        waiting = Sql::scalar(probe, QStringLiteral("select count(*) from MON$STATEMENTS where MON$ATTACHMENT_ID = :A "
                                                                    "and MON$STATE = 1"),
                                              {{QStringLiteral("A"), mainAttachment}})
                                      .toInt();
                        probe.close();
                    }
                    probe = QSqlDatabase();
                    QSqlDatabase::removeDatabase(QStringLiteral("kq_other_probe"));
                    if (waiting > 0)
                        break;
                    QThread::msleep(10);
                }
                ws.commit();
                ws.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("kq_other_holder"));
        });
        other->start();
        holding.acquire();
        QString why;
        // Caught by hand and only stored: a failing check returns from the function, and the
        // thread, which uses local variables by reference, must have finished before that.
        try {
            store.update(k, record(7, 1, QStringLiteral("NOVO")), {QStringLiteral("VERDE")});
        } catch (const DbError& e) {
            why = e.detail();
        }
        other->wait();
        // Either phrase counts as the conflict. If the save went through, why is empty and the
        // check fails.
        QVERIFY2(why.contains(QStringLiteral("update conflicts"), Qt::CaseInsensitive)
                     || why.contains(QStringLiteral("deadlock"), Qt::CaseInsensitive),
                 qPrintable(why));
        delete other;
        // the product as before, its colours as the other workstation left them
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select COD_DA_FABRICA from PRODUTO")).toString(), QStringLiteral("A"));
        QCOMPARE(store.colourList(k), (QStringList{QStringLiteral("LILAS"), QStringLiteral("ROSA")}));
    }

    // Both products share company and class and differ only in the number, so a delete that forgot
    // part of the key would take the other product's details too.
    void deleteTakesExactlyTheProductsDetails()
    {
        TestDb db;
        ProductStore store(trans(db));
        const ProductKey k = store.insert(record(7, 1, QStringLiteral("A")), {QStringLiteral("AZUL"), QStringLiteral("ROSA")});
        const ProductKey other = store.insert(record(7, 1, QStringLiteral("B")), {QStringLiteral("AZUL")});
        for (const QString& s : {QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("G")}) {
            ProductSizes::add(trans(db), k, s);
            ProductSizes::add(trans(db), other, s);
        }
        for (const QString& r : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}) {
            ProductPrices::save(trans(db), k, r, Money::fromInt(1));
            ProductPrices::save(trans(db), other, r, Money::fromInt(1));
        }
        store.remove(k);
        // Before the delete there are 2 products, 6 sizes, 3 colours and 8 prices; k takes 1, 3, 2
        // and 4 of them.
        QCOMPARE(productStoreCount(db, QStringLiteral("select count(*) from PRODUTO")), 1);
        QCOMPARE(productStoreCount(db, QStringLiteral("select count(*) from TAMPRO")), 3);
        QCOMPARE(productStoreCount(db, QStringLiteral("select count(*) from CORPRO")), 1);
        QCOMPARE(productStoreCount(db, QStringLiteral("select count(*) from PREPRO")), 4);
        // The total of 3 would also be right if the wrong product's sizes had gone, so the rows
        // are counted again by product number.
        QCOMPARE(productStoreCount(db, QStringLiteral("select count(*) from TAMPRO where SEQUENCIA = %1").arg(other.seq)), 3);
    }

    // The trigger refuses to delete a price row. Whatever the store removed before reaching it
    // must be there again after the exception, for one product as for the mass delete.
    void deleteFailingHalfWayKeepsEverything()
    {
        TestDb db;
        ProductStore store(trans(db));
        const ProductKey k = store.insert(record(7, 1, QStringLiteral("A")), {QStringLiteral("AZUL")});
        ProductSizes::add(trans(db), k, QStringLiteral("P"));
        ProductPrices::save(trans(db), k, QStringLiteral("A"), Money::fromInt(1));
        db.exec(DbId::Trans, QStringLiteral("create exception E_PRE 'preço preso'"));
        db.exec(DbId::Trans, QStringLiteral("create trigger T_PRE for PREPRO before delete as begin exception E_PRE; end"));
        QVERIFY_THROWS_EXCEPTION(DbError, store.remove(k));
        QCOMPARE(productStoreCount(db, QStringLiteral("select count(*) from TAMPRO")), 1);
        QCOMPARE(productStoreCount(db, QStringLiteral("select count(*) from CORPRO")), 1);
        QCOMPARE(productStoreCount(db, QStringLiteral("select count(*) from PRODUTO")), 1);
        QVERIFY_THROWS_EXCEPTION(DbError, store.removeAll({7, std::nullopt, {}}));
        QCOMPARE(productStoreCount(db, QStringLiteral("select count(*) from PRODUTO")), 1);
    }

    void removeAllByFilter_data()
    {
        QTest::addColumn<int>("cla");      // -1: no class
        QTest::addColumn<QString>("collection");
        QTest::addColumn<int>("left");
        // Four of the five products belong to company 7, so 1 is left. Class 1 takes two and
        // leaves 3; class 1 with VERAO takes one and leaves 4.
        QTest::newRow("empresa") << -1 << "" << 1;
        QTest::newRow("classe") << 1 << "" << 3;
        QTest::newRow("classe e coleção") << 1 << "VERAO" << 4;
    }
    void removeAllByFilter()
    {
        QFETCH(int, cla);
        QFETCH(QString, collection);
        QFETCH(int, left);
        TestDb db;
        ProductStore store(trans(db));
        auto add = [&](int rep, int c, const char* lin) {
            ProductRecord p = record(rep, c, QStringLiteral("X"));
            p.collection = QString::fromLatin1(lin);
            store.insert(p, {QStringLiteral("AZUL")});
        };
        add(7, 1, "VERAO");
        add(7, 1, "INVERNO");
        add(7, 2, "VERAO");
        add(7, 2, "..");
        add(8, 1, "VERAO");
        QStringList steps;
        // nullopt means no restriction by class, which keeps 0 usable as a class number. An empty
        // collection does not restrict either.
        const ProductFilter f{7, cla < 0 ? std::nullopt : std::optional<int>(cla), collection};
        store.removeAll(f, [&](const QString& code) { steps << code; });
        QCOMPARE(productStoreCount(db, QStringLiteral("select count(*) from PRODUTO")), left);
        QCOMPARE(int(steps.size()), 5 - left);
        // Each product was stored with one colour, so both counts must agree; more colours than
        // products would mean orphaned rows.
        QCOMPARE(productStoreCount(db, QStringLiteral("select count(*) from CORPRO")), left);
        QCOMPARE(productStoreCount(db, QStringLiteral("select count(*) from PRODUTO where COD_LINHA = 8")), 1);
    }

    void existenceCheck()
    {
        TestDb db;
        ProductStore store(trans(db));
        ProductRecord p = record(7, 1, QStringLiteral("ABC"));
        p.collection = QStringLiteral("VERAO");
        store.insert(p, {});
        // A filter part that is set must match, and one left open, as nullopt or empty text,
        // matches any value. The first two calls therefore find ABC, while a wrong class,
        // collection or company finds nothing.
        QCOMPARE(store.findByFactoryCode({7, std::nullopt, {}}, QStringLiteral("ABC")).size(), 1);
        QCOMPARE(store.findByFactoryCode({7, 1, {}}, QStringLiteral("ABC")).size(), 1);
        QCOMPARE(store.findByFactoryCode({7, 2, {}}, QStringLiteral("ABC")).size(), 0);
        QCOMPARE(store.findByFactoryCode({7, 1, QStringLiteral("INVERNO")}, QStringLiteral("ABC")).size(), 0);
        QCOMPARE(store.findByFactoryCode({8, std::nullopt, {}}, QStringLiteral("ABC")).size(), 0);
    }
};

// The class with Q_OBJECT lives in this source file, so its generated .moc has to be included
// after it, or its meta-object would be undefined at link time.
KQ_REGISTER_TEST(ProductStoreTest, "test_product_store");
#include "test_product_store.moc"
