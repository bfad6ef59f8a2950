/*
 * Exercises the details that hang on a product: sizes, colours, prices by reference and the dated
 * discount. Each test starts from a fresh TestDb, and those on sizes, colours and prices insert
 * one product and pass its key to the static calls under test. Results are mostly read back by
 * SQL, which works without a where clause on the product because no other one exists. The
 * recurring themes are how numbers are given out and which existing rows a call replaces, keeps or
 * refuses.
 */
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "registries/products/product_details.h"
#include "registries/products/product_store.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>

namespace {
QSqlDatabase trans(TestDb& db) { return db.dm().db(DbId::Trans); }
int count(TestDb& db, const QString& sql) { return db.scalar(DbId::Trans, sql).toInt(); }

// Company 7, class 1, without colours. The sequence number is given by insert(), so tests take it
// from the returned key and do not assume it.
ProductKey product(TestDb& db)
{
    ProductRecord p;
    p.company = 7;
    p.classCode = 1;
    p.factoryCode = QStringLiteral("A");
    return ProductStore(trans(db)).insert(p, {});
}

// A grid of company 7 with the given positions filled and "." elsewhere.
void seedGrid(TestDb& db, int seq, const QMap<int, QString>& filled)
{
    QStringList cols{QStringLiteral("CODIGOREP"), QStringLiteral("SEQ")};
    QVariantMap v{{QStringLiteral("CODIGOREP"), 7}, {QStringLiteral("SEQ"), seq}};
    // All twenty positions are written, because "." and not a missing value marks an empty one.
    // With {{3, "M"}}, T3 is "M" and the other nineteen are ".".
    for (int i = 1; i <= 20; ++i) {
        const QString c = QStringLiteral("T%1").arg(i);
        cols << c;
        v.insert(c, filled.value(i, QStringLiteral(".")));
    }
    db.exec(DbId::Trans, Sql::insertSql(QStringLiteral("REPTAM"), cols), v);
}

// Turns each size into one short text: its number, its name, and " q" when a quantity is stored.
// Size 2 GG with 6.0 gives "2 GG q", and without a quantity "2 GG".
QStringList sizes(TestDb& db)
{
    QStringList out;
    QSqlQuery q = Sql::exec(trans(db), QStringLiteral("select SEQUENCIATAM, TAMANHO, QTDVEN from TAMPRO ORDER BY SEQUENCIATAM"));
    while (q.next())
        out << QStringLiteral("%1 %2%3").arg(q.value(0).toInt()).arg(q.value(1).toString(),
                                                                    q.value(2).isNull() ? QString() : QStringLiteral(" q"));
    return out;
}
}

class ProductDetailsTest : public QObject {
    Q_OBJECT
private slots:
    void gridTransferCopiesFilledPositions()
    {
        TestDb db;
        const ProductKey k = product(db);
        ProductSizes::add(trans(db), k, QStringLiteral("OLD"));
        // The two numbers are the present and the new one; equal here, so the call just gives OLD
        // a quantity. The transfer must not carry that quantity over to the size that takes number
        // 1.
        ProductSizes::change(trans(db), k, 1, 1, QStringLiteral("OLD"), 3.0);
        seedGrid(db, 4, {{1, QStringLiteral("P")}, {3, QStringLiteral("M")}, {4, QStringLiteral("G")}});
        const auto t = ProductSizes::transferGrid(trans(db), k, 4);
        QVERIFY(t.gridFound);
        QCOMPARE(t.sizes, 3);
        QVERIFY(t.positionsLeftOut.isEmpty());
        // Positions 1, 3 and 4 become sizes 1, 2 and 3: gaps in the grid are closed, and OLD is
        // gone together with its quantity.
        QCOMPARE(sizes(db), (QStringList{QStringLiteral("1 P"), QStringLiteral("2 M"), QStringLiteral("3 G")}));
        // The product also records which grid its sizes came from.
        QCOMPARE(count(db, QStringLiteral("select SEQTAM from PRODUTO")), 4);
    }

    void gridTransferNamesPositionsLeftOut()
    {
        TestDb db;
        const ProductKey k = product(db);
        seedGrid(db, 1, {{1, QStringLiteral("P")}, {17, QStringLiteral("XG")}, {20, QStringLiteral("XXG")}});
        const auto t = ProductSizes::transferGrid(trans(db), k, 1);
        // Filled positions that are not transferred are reported by column name, and the notice
        // lists them, so the user learns that XG and XXG are missing.
        QCOMPARE(t.positionsLeftOut, (QStringList{QStringLiteral("T17"), QStringLiteral("T20")}));
        QVERIFY(ProductSizes::leftOutNotice(t.positionsLeftOut).contains(QStringLiteral("T17, T20")));
        QCOMPARE(sizes(db), QStringList{QStringLiteral("1 P")});
    }

    // Without the grid nothing may be touched: the old size stays and no grid is recorded. toInt()
    // gives 0 for a null SEQTAM as well.
    void gridTransferWithoutGridKeepsSizes()
    {
        TestDb db;
        const ProductKey k = product(db);
        ProductSizes::add(trans(db), k, QStringLiteral("U"));
        const auto t = ProductSizes::transferGrid(trans(db), k, 1);
        QVERIFY(!t.gridFound);
        QCOMPARE(sizes(db), QStringList{QStringLiteral("1 U")});
        QCOMPARE(count(db, QStringLiteral("select SEQTAM from PRODUTO")), 0);
    }

    // The counterpart of the missing grid: this one exists but holds only ".", so the old size is
    // removed and grid 2 is still recorded.
    void emptyGridLeavesNoSizesButRecordsGrid()
    {
        TestDb db;
        const ProductKey k = product(db);
        ProductSizes::add(trans(db), k, QStringLiteral("U"));
        seedGrid(db, 2, {});
        QCOMPARE(ProductSizes::transferGrid(trans(db), k, 2).sizes, 0);
        QVERIFY(sizes(db).isEmpty());
        QCOMPARE(count(db, QStringLiteral("select SEQTAM from PRODUTO")), 2);
    }

    void sizeNumbersAndEdits()
    {
        TestDb db;
        const ProductKey k = product(db);
        for (const char* s : {"P", "M", "G"})
            ProductSizes::add(trans(db), k, QString::fromLatin1(s));
        // Removing a size does not renumber the rest, which leaves 1 and 3 with a gap.
        ProductSizes::remove(trans(db), k, 2);
        QCOMPARE(sizes(db), (QStringList{QStringLiteral("1 P"), QStringLiteral("3 G")}));
        // a number the product holds already is refused and nothing changes
        QVERIFY_THROWS_EXCEPTION(DbError, ProductSizes::change(trans(db), k, 3, 1, QStringLiteral("GG"), {}));
        QCOMPARE(sizes(db), (QStringList{QStringLiteral("1 P"), QStringLiteral("3 G")}));
        // Number 2 is free after the removal, so the size may move there from 3, taking a new name
        // and a quantity in the same call.
        ProductSizes::change(trans(db), k, 3, 2, QStringLiteral("GG"), 6.0);
        QCOMPARE(sizes(db), (QStringList{QStringLiteral("1 P"), QStringLiteral("2 GG q")}));
    }

    // The next number is the highest plus one. With 1 and 5 stored the next is 6; once 6 is
    // removed the highest is 5 again, so D gets 6 as well. A number can therefore be given out a
    // second time.
    void colourNumbers()
    {
        TestDb db;
        const ProductKey k = product(db);
        QCOMPARE(ProductColours::add(trans(db), k, QStringLiteral("A")), 1);
        ProductColours::add(trans(db), k, QStringLiteral("B"));
        ProductColours::change(trans(db), k, 2, 5, QStringLiteral("B"));
        ProductColours::add(trans(db), k, QStringLiteral("C")); // after 1 and 5: 6
        QCOMPARE(count(db, QStringLiteral("select max(SEQUENCIACOR) from CORPRO")), 6);
        ProductColours::remove(trans(db), k, 6);
        QCOMPARE(ProductColours::add(trans(db), k, QStringLiteral("D")), 6);
        ProductColours::rename(trans(db), k, 1, QStringLiteral("AZUL"));
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select DESCRICAO from CORPRO where SEQUENCIACOR = 1")).toString(),
                 QStringLiteral("AZUL"));
        // AZUL, B and D remain, under 1, 5 and 6.
        QCOMPARE(count(db, QStringLiteral("select count(*) from CORPRO")), 3);
    }

    // Rows put in by SQL, so the numbering has to come from the table itself. Counting rows would
    // give 4 and filling the first gap 3.
    void colourNumbersOneTwoFiveGiveSix()
    {
        TestDb db;
        const ProductKey k = product(db);
        for (int n : {1, 2, 5})
            db.exec(DbId::Trans, QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, DESCRICAO) "
                                                "values (7, 1, :S, :N, 'X')"),
                    {{QStringLiteral("S"), k.seq}, {QStringLiteral("N"), n}});
        QCOMPARE(ProductColours::add(trans(db), k, QStringLiteral("Y")), 6);
    }

    // save() returns true when it creates a row and false when it updates one. References differ
    // by case, so "tabela" and "TABELA" are two prices, and the third call changes the second of
    // them.
    void pricesByExactReference()
    {
        TestDb db;
        const ProductKey k = product(db);
        QVERIFY(ProductPrices::save(trans(db), k, QStringLiteral("tabela"), Money::fromInt(1)));
        QVERIFY(ProductPrices::save(trans(db), k, QStringLiteral("TABELA"), Money::fromInt(2)));
        QVERIFY(!ProductPrices::save(trans(db), k, QStringLiteral("TABELA"), Money::parse(QStringLiteral("1234,5"))));
        QCOMPARE(count(db, QStringLiteral("select count(*) from PREPRO")), 2);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PRECO from PREPRO where REFERENCIA = 'TABELA'")).toDouble(), 1234.5);
        // Renaming onto a reference the product already has is refused, as it would leave two
        // prices under one name.
        QVERIFY_THROWS_EXCEPTION(DbError, ProductPrices::change(trans(db), k, QStringLiteral("tabela"), QStringLiteral("TABELA"), Money()));
        ProductPrices::remove(trans(db), k, QStringLiteral("tabela"));
        QCOMPARE(count(db, QStringLiteral("select count(*) from PREPRO")), 1);
    }

    void datedDiscount()
    {
        TestDb db;
        ProDesDatStore s(trans(db));
        // True means that the table was created by this call, false that it was there already. It
        // has to come before the first save, because a new database does not have the table.
        QVERIFY(s.ensureTable());
        QVERIFY(!s.ensureTable());
        // save() returns the row's ID. IDs run across companies: company 7 gets 1 and company 8
        // gets 2.
        QCOMPARE(s.save(7, QStringLiteral("A"), QDate(2027, 1, 31), 5.5), 1);
        QCOMPARE(s.save(8, QStringLiteral("A"), std::nullopt, 2.0), 2);
        // An invalid date and a missing discount overwrite what was stored, so the row stays and
        // both fields read back as empty.
        QCOMPARE(s.save(7, QStringLiteral("A"), QDate(), std::nullopt), 1); // same pair: same row
        const auto r = s.find(7, QStringLiteral("A"));
        QVERIFY(r);
        QVERIFY(!r->limit);
        QVERIFY(!r->discount);
        // a second row for a pair (from elsewhere): the highest ID is the pair's row
        db.exec(DbId::Trans, QStringLiteral("insert into ProDesDat (ID, CODREP, DESCONTO, DATLIM, CODPRO) values (9, 8, 7, null, 'A')"));
        QCOMPARE(s.find(8, QStringLiteral("A"))->id, 9);
        // Removes just the row that find() returns, the one with ID 9; the older row 2 then
        // becomes the pair's row again.
        QVERIFY(s.remove(8, QStringLiteral("A")));
        QCOMPARE(s.find(8, QStringLiteral("A"))->id, 2);
        QVERIFY(!s.remove(5, QStringLiteral("Z")));
        s.clearAll();
        QCOMPARE(count(db, QStringLiteral("select count(*) from ProDesDat")), 0);
        // clearAll() empties the table without dropping it, so there is nothing to create.
        QVERIFY(!s.ensureTable());
    }
};

KQ_REGISTER_TEST(ProductDetailsTest, "test_product_details");
#include "test_product_details.moc"
