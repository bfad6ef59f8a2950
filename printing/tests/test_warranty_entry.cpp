// The warranty print entry over a real database: the claim asked for, the recipes derived
// from the order's, the address variants, a stale hand-off file and how failures reach the
// user (the item order, the hand-off file, the agency record, the company's options and the
// failures every twin shares: test_kind_print_entry).
#include "warranty_fixture.h"
#include "platform/core/app_paths.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using printtest::kWarranty;
using printtest::seedWarranty;

namespace {

QStringList pdfsIn(const QString& dir) { return QDir(dir).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

QString firstLineOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readLine()).trimmed();
}

QString failure(int layout, int variant)
{
    return QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR A GARANTIA 123 - o layout %1 com o tipo de endereço %2 não tem modelo de impressão")
        .arg(layout)
        .arg(variant);
}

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
    void theClaimAskedForPrints();
    void addressVariantTwo_data();
    void addressVariantTwo();
    void previewClearsAStaleHandOff();
    void oneAddressStreets_data();
    void oneAddressStreets();
    void pdfName();
    void noItemCheck();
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

// QGarCap on another claim: the claim of the number asked for prints, with its own items.
void TestWarrantyEntry::theClaimAskedForPrints()
{
    TestDb db;
    seedWarranty(db);
    printtest::copyOrderAsWarranty(db, 124);
    db.exec(DbId::Trans, QStringLiteral("update GARCOR set PRODUTO = 'OUTRO' where PEDIDO = 124"));
    printtest::positionWarranty(db, 124);
    MessageRecorder rec;
    const auto pages = printtest::previewWarranty(db, 2);
    QVERIFY(pages);
    const QStringList texts = printtest::pageTexts(*pages);
    QVERIFY(texts.contains(QStringLiteral("123")));
    QVERIFY(!texts.contains(QStringLiteral("124")));
    QVERIFY(texts.contains(QStringLiteral("P099")));
    QVERIFY(!texts.contains(QStringLiteral("OUTRO")));
}

void TestWarrantyEntry::addressVariantTwo_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("prints");
    for (const int l : {3, 4, 6})
        QTest::addRow("%d prints", l) << l << true;
    for (const int l : {0, 2, 5, 7, 8})
        QTest::addRow("%d has two templates", l) << l << false;
    QTest::newRow("21 has none") << 21 << false;
}

// A company's TipEnd 2 with the customer's own billing and delivery streets: a layout of two
// templates fails with the claim's message, and no hand-off names a PDF that was not written.
void TestWarrantyEntry::addressVariantTwo()
{
    QFETCH(int, layout);
    QFETCH(bool, prints);
    printtest::SessionKeeper keep;
    session().CodUsu = 0;
    TestDb db;
    seedWarranty(db, 3, 2);
    MessageRecorder rec;
    const PrintResult r = printtest::printWarranty(db, 9, layout);
    QCOMPARE(r.done, prints);
    const QString handOff = AppPaths::emailDir() + QStringLiteral("/ArqTra.TXT");
    if (prints) {
        QVERIFY(rec.texts().isEmpty());
        QCOMPARE(pdfsIn(AppPaths::emailDir()).size(), 1);
        QCOMPARE(firstLineOf(handOff), QFileInfo(r.pdfPath).completeBaseName());
        return;
    }
    QCOMPARE(rec.texts(), QStringList{failure(layout, 2)});
    QVERIFY(pdfsIn(AppPaths::emailDir()).isEmpty());
    QVERIFY(!QFileInfo::exists(handOff));
}

void TestWarrantyEntry::previewClearsAStaleHandOff()
{
    printtest::SessionKeeper keep;
    session().CodUsu = 12;
    TestDb db;
    seedWarranty(db);
    QDir().mkpath(AppPaths::emailDir());
    const QString stale = AppPaths::emailDir() + QStringLiteral("/ArqTra012.TXT");
    {
        QFile f(stale);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("G1_01012026000000\r\n");
    }
    MessageRecorder rec;
    QVERIFY(printtest::previewWarranty(db, 0));
    QVERIFY(!QFileInfo::exists(stale));
    QVERIFY(pdfsIn(AppPaths::emailDir()).isEmpty());
}

// A hand-off file that cannot be deleted ends the request with a message; the program goes on.

void TestWarrantyEntry::oneAddressStreets_data()
{
    QTest::addColumn<QString>("billing");
    QTest::addColumn<QString>("delivery");
    QTest::addColumn<int>("variant");
    QTest::newRow("\"..\" streets") << ".." << ".." << 1;
    QTest::newRow("empty streets") << "" << "" << 1;
    QTest::newRow("equal streets") << "RUA A" << "RUA A" << 1;
    QTest::newRow("own delivery street") << "RUA A" << "RUA C" << 0;
}

// Streets that are "..", empty or the main one print the one-address template whatever TipEnd.
void TestWarrantyEntry::oneAddressStreets()
{
    QFETCH(QString, billing);
    QFETCH(QString, delivery);
    QFETCH(int, variant);
    TestDb db;
    seedWarranty(db);
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set RUACOB = :B, RUAENT = :E where CODIGO = 15"), {{"B", billing}, {"E", delivery}});
    MessageRecorder rec;
    const auto pages = printtest::previewWarranty(db, 0);
    QVERIFY(pages);
    QCOMPARE(pages->name, variant == 1 ? QStringLiteral("frxReport2") : QStringLiteral("frxReport1"));
}

void TestWarrantyEntry::pdfName()
{
    QCOMPARE(PrintRequest::pdfBaseName(printkind::warranty().pdfPrefix, 123, QDateTime(QDate(2024, 12, 15), QTime(10, 30, 5))),
             QStringLiteral("G123_15122024103005"));
}

// Unlike the quote's, the claim's items are not checked first: a claim without items, or whose
// first item is 999, still prints.
void TestWarrantyEntry::noItemCheck()
{
    TestDb db;
    seedWarranty(db);
    db.exec(DbId::Trans, QStringLiteral("update GARCOR set ITEM = 999 where ITEM = 1"));
    MessageRecorder rec;
    PrintResult r;
    QVERIFY(printtest::previewWarranty(db, 2, &r));
    db.exec(DbId::Trans, QStringLiteral("delete from GARCOR"));
    QVERIFY(printtest::previewWarranty(db, 2, &r));
    QVERIFY2(r.done, qPrintable(r.reason));
    QVERIFY(rec.texts().isEmpty());
}

KQ_REGISTER_TEST(TestWarrantyEntry, "test_warranty_entry");
#include "test_warranty_entry.moc"
