/*
 * Seeds products, price rows and dated discounts for two companies in a test database, then checks
 * what ProductMaintenance removes and what it leaves. Products and price rows share the key of
 * company, class and sequence, while a discount hangs on company and product code, so several
 * products can share one. The cases delete a class, then the rest of the company, break a deletion
 * halfway through its step callback, and clear price rows alone. Each case builds its own TestDb,
 * and its counts rest on the shared seed.
 */
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "registries/products/product_details.h"
#include "registries/products/product_maintenance.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QDate>
#include <QtTest>

namespace {
// Stores one product and its price row under the same rep, cla and seq. The price row must repeat
// that key, since the tests count both tables per company and expect them to shrink together.
void seedMaintained(TestDb& db, int rep, int cla, int seq, const QString& code, const QString& col = QStringLiteral(".."))
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, LINHA) values (:R, :C, :S, :F, :L)"),
            {{QStringLiteral("R"), rep}, {QStringLiteral("C"), cla}, {QStringLiteral("S"), seq}, {QStringLiteral("F"), code},
             {QStringLiteral("L"), col}});
    db.exec(DbId::Trans,
            QStringLiteral("insert into PREPRO (Linha, Classe, Seq, Referencia, PRECO) values (:R, :C, :S, 'TAB', 10)"),
            {{QStringLiteral("R"), rep}, {QStringLiteral("C"), cla}, {QStringLiteral("S"), seq}});
}

int maintainedCount(TestDb& db, const QString& sql) { return db.scalar(DbId::Trans, sql).toInt(); }

// Company 7: class 5 holds A and B, class 6 holds C and a second B; company 8 holds A.
void seedMaintenanceCase(TestDb& db)
{
    seedMaintained(db, 7, 5, 1, QStringLiteral("A"));
    seedMaintained(db, 7, 5, 2, QStringLiteral("B"));
    seedMaintained(db, 7, 6, 3, QStringLiteral("C"));
    seedMaintained(db, 7, 6, 4, QStringLiteral("B"));
    seedMaintained(db, 8, 5, 1, QStringLiteral("A"));
    ProDesDatStore d(db.dm().db(DbId::Trans));
    // The table is ensured before the saves. B is saved once for company 7 although two of its
    // products carry it, so that company has 4 products but 3 discounts.
    d.ensureTable();
    for (const auto& [rep, code] : QList<QPair<int, QString>>{{7, "A"}, {7, "B"}, {7, "C"}, {8, "A"}})
        d.save(rep, code, QDate(2030, 1, 1), 5);
}
}

class ProductMaintenanceTest : public QObject {
    Q_OBJECT
private slots:
    // Deleting class 5 keeps the discounts of codes that other products still carry.
    void deletingOneClassKeepsOtherDiscounts()
    {
        TestDb db;
        seedMaintenanceCase(db);
        ProductFilter f;
        f.company = 7;
        f.classCode = 5;
        QStringList steps;
        // The result counts products, here sequences 1 and 2 of class 5, and the callback receives
        // the factory code of each in turn.
        QCOMPARE(ProductMaintenance(db.dm().db(DbId::Trans)).removeProducts(f, [&](const QString& c) { steps << c; }), 2);
        QCOMPARE(steps, (QStringList{"A", "B"}));
        QCOMPARE(maintainedCount(db, QStringLiteral("select count(*) from PRODUTO where COD_LINHA = 7")), 2);
        QCOMPARE(maintainedCount(db, QStringLiteral("select count(*) from PREPRO where Linha = 7")), 2);
        QCOMPARE(maintainedCount(db, QStringLiteral("select count(*) from ProDesDat where CODREP = 7 and CODPRO = 'A'")), 0);
        QCOMPARE(maintainedCount(db, QStringLiteral("select count(*) from ProDesDat where CODREP = 7 and CODPRO = 'B'")), 1);
        QCOMPARE(maintainedCount(db, QStringLiteral("select count(*) from ProDesDat where CODREP = 7 and CODPRO = 'C'")), 1);
        QCOMPARE(maintainedCount(db, QStringLiteral("select count(*) from ProDesDat where CODREP = 8")), 1);

        // The whole company: every discount of the company goes, the other company's stays.
        f.classCode.reset();
        // Codes B and C are what the first call left in company 7. With no class set both go, and
        // this call also shows that the step callback may be omitted.
        ProductMaintenance(db.dm().db(DbId::Trans)).removeProducts(f);
        QCOMPARE(maintainedCount(db, QStringLiteral("select count(*) from ProDesDat where CODREP = 7")), 0);
        QCOMPARE(maintainedCount(db, QStringLiteral("select count(*) from ProDesDat")), 1);
        QCOMPARE(maintainedCount(db, QStringLiteral("select count(*) from PRODUTO")), 1);
    }

    // A failure in the middle is reported and leaves everything.
    void failureLeavesAll()
    {
        TestDb db;
        seedMaintenanceCase(db);
        ProductFilter f;
        f.company = 7;
        int n = 0;
        // Company 7 has four products, so throwing at the third callback stops the run after two
        // steps were reported and before the last one.
        QVERIFY_THROWS_EXCEPTION(DbError, ProductMaintenance(db.dm().db(DbId::Trans)).removeProducts(f, [&](const QString&) {
            if (++n == 3)
                throw DbError(QStringLiteral("falha"));
        }));
        QCOMPARE(maintainedCount(db, QStringLiteral("select count(*) from PRODUTO where COD_LINHA = 7")), 4);
        QCOMPARE(maintainedCount(db, QStringLiteral("select count(*) from PREPRO where Linha = 7")), 4);
        // Three, not four: the two products with code B share one discount row.
        QCOMPARE(maintainedCount(db, QStringLiteral("select count(*) from ProDesDat where CODREP = 7")), 3);
    }

    void priceRowsOfOneCompany()
    {
        TestDb db;
        seedMaintenanceCase(db);
        // The result counts deleted price rows, one for each product of company 7. Company 8 keeps
        // its single row, and all five products stay.
        QCOMPARE(ProductMaintenance(db.dm().db(DbId::Trans)).removePriceRows(7), 4);
        QCOMPARE(maintainedCount(db, QStringLiteral("select count(*) from PREPRO")), 1);
        QCOMPARE(maintainedCount(db, QStringLiteral("select count(*) from PRODUTO")), 5);
    }
};

// The test class is declared in a .cpp file, so the moc output for it is included below, after the
// class it refers to.
KQ_REGISTER_TEST(ProductMaintenanceTest, "test_product_maintenance");
#include "test_product_maintenance.moc"
