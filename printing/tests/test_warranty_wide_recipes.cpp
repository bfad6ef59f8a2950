// The claim's two pages of layout 9 from one builder (its recipes against the dispatch, and the
// objects their steps name: test_kind_recipes).
#include "layout_fixture.h"
#include "platform/report/report_error.h"
#include "printing/fill_steps.h"
#include "printing/print_request.h"
#include "printing/warranty/warranty_print_kind.h"
#include "testsupport/test_main.h"

#include <QtTest>

namespace {

const DocKind& wideKind()
{
    return printkind::warranty();
}

} // namespace

class TestWarrantyWideRecipes : public QObject {
    Q_OBJECT
private slots:
    void layout9PagesShareOneBuilder();
};

void TestWarrantyWideRecipes::layout9PagesShareOneBuilder()
{
    // Both pages of layout 9 are report 19's line items; the one-address page drops the billing
    // and delivery sections and abbreviates the Suframa label.
    const Recipe* two = printkind::find(wideKind().name, 9, 0);
    const Recipe* one = printkind::find(wideKind().name, 9, 1);
    QVERIFY(two && one);
    QCOMPARE(printtest::recipeStepIds(one->steps), printtest::recipeStepIds(two->steps));
    for (int i = 0; i < one->steps.size(); ++i)
        QCOMPARE(one->steps[i].args, two->steps[i].args);
    report::Report page0 = PrintRequest::openTemplate(wideKind(), QStringLiteral("frxReport19"));
    report::Report page1 = PrintRequest::openTemplate(wideKind(), QStringLiteral("frxReport18"));
    for (const char* name : {"Memo56", "Memo128", "RuaCob", "RuaEnt", "CidEnt", "IeEnt"}) {
        QVERIFY2(page0.find(QLatin1String(name)), name);
        QVERIFY2(!page1.find(QLatin1String(name)), name);
    }
    QCOMPARE(page0.text(QStringLiteral("Memo93")).text(), QStringLiteral("Suframa:"));
    QCOMPARE(page1.text(QStringLiteral("Memo93")).text(), QStringLiteral("Sufr.:"));
    for (report::Report* page : {&page0, &page1}) {
        QCOMPARE(page->text(QStringLiteral("Memo5")).text(), QStringLiteral("Site:"));
        QVERIFY(!page->find(QStringLiteral("ImaFor")));
        QVERIFY(!page->find(QStringLiteral("A1")));
    }
    // The one-address title keeps the lines under the customer inside its band.
    const report::Band& title = page1.band(QStringLiteral("ReportTitle1"));
    for (const char* name : {"Memo82", "Memo94", "CodDesTra", "Memo99"}) {
        const report::ReportObject* o = page1.find(QLatin1String(name));
        QVERIFY2(o && o->geometry().bottom() <= title.height(), name);
    }
}

KQ_REGISTER_TEST(TestWarrantyWideRecipes, "test_warranty_wide_recipes");
#include "test_warranty_wide_recipes.moc"
