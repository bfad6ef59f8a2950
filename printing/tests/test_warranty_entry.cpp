// The warranty print entry over a real database: the claim asked for, the recipes derived
// from the order's, the address variants, the hand-off file and how failures reach the user.
#include "warranty_fixture.h"
#include "platform/core/app_paths.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using printtest::kWarranty;
using printtest::seedWarranty;

namespace {

QStringList stepIds(const Recipe& r)
{
    QStringList out;
    for (const RecipeStep& s : r.steps)
        out << s.id;
    return out;
}

} // namespace

class TestWarrantyEntry : public QObject {
    Q_OBJECT
private slots:
    void kindAndRecipes();
    void layoutZeroPrintsTheClaim_data();
    void layoutZeroPrintsTheClaim();
};

void TestWarrantyEntry::kindAndRecipes()
{
    const DocKind& k = printkind::warranty();
    QCOMPARE(k.headerQuery, QStringLiteral("QGarCap"));
    QCOMPARE(k.itemsQuery, QStringLiteral("QGarCor"));
    QCOMPARE(k.pdfPrefix, QStringLiteral("G"));
    QCOMPARE(k.named(), QStringLiteral("A GARANTIA"));
    QVERIFY(!k.archivalPdf);
    QCOMPARE(k.links.size(), 9);
    QCOMPARE(k.links[2].query, QStringLiteral("QUsu"));
    const Recipe* sep = printkind::find(k.name, 0, 0);
    const Recipe* one = printkind::find(k.name, 0, 1);
    QVERIFY(sep && one);
    QCOMPARE(sep->templateName, QStringLiteral("frxReport1"));
    QCOMPARE(one->templateName, QStringLiteral("frxReport2"));
    QCOMPARE(stepIds(*sep), (QStringList{"S3", "S4", "S5", "S6", "S7", "S8", "S9", "S10", "S11", "S12"}));
    QCOMPARE(stepIds(*one), (QStringList{"S4", "S5", "S6", "S7", "S8", "S9", "S10", "S11", "S12"}));
    // a two-template layout has nothing for another variant
    QVERIFY(!printkind::find(k.name, 0, 2));
}

void TestWarrantyEntry::layoutZeroPrintsTheClaim_data()
{
    QTest::addColumn<QVariant>("tipEnd");
    QTest::addColumn<QString>("dateLabel");
    QTest::newRow("separate addresses") << QVariant(0) << "Dt.Garantia:";
    QTest::newRow("one address") << QVariant(1) << "Dt.Gar.:";
}

void TestWarrantyEntry::layoutZeroPrintsTheClaim()
{
    QFETCH(QVariant, tipEnd);
    QFETCH(QString, dateLabel);
    TestDb db;
    seedWarranty(db, 3, tipEnd);
    MessageRecorder rec;
    PrintResult r;
    const auto pages = printtest::previewWarranty(db, 0, &r);
    QVERIFY2(r.done, qPrintable(r.reason));
    QVERIFY(pages);
    const QStringList texts = printtest::pageTexts(*pages);
    QVERIFY(texts.contains(QStringLiteral("Garantia:")));
    QVERIFY(texts.contains(dateLabel));
    QVERIFY(!texts.contains(QStringLiteral("Ped.:")));
    QVERIFY(texts.contains(QStringLiteral("123")));
    QCOMPARE(printtest::customerLine(*pages), QStringLiteral("15 - LOJA CENTRAL LTDA"));
    QVERIFY(rec.texts().isEmpty());
}

KQ_REGISTER_TEST(TestWarrantyEntry, "test_warranty_entry");
#include "test_warranty_entry.moc"
