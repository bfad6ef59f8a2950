// The quote's overlays over their order base and their title lines (the dispatch and the
// objects the steps name: test_kind_recipes; every layout to PDF: test_kind_wide_layouts).
#include "layout_fixture.h"
#include "quote_fixture.h"
#include "platform/report/report_error.h"
#include "printing/fill_steps.h"
#include "printing/print_request.h"
#include "printing/quotes/quote_print_kind.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>


class TestQuoteLayouts : public QObject {
    Q_OBJECT
private slots:
    void overlaysNameTheirOrderBase();
    void titleLinesAsWritten_data();
    void titleLinesAsWritten();
};

void TestQuoteLayouts::overlaysNameTheirOrderBase()
{
    // A quote template read without the order set as its base folder finds no base of its own.
    printkind::quote();
    const QString path = PrintRequest::templatePath(printkind::quote(), QStringLiteral("frxReport8"));
    QVERIFY(path.contains(QStringLiteral("/quotes/")));
    QVERIFY_THROWS_EXCEPTION(report::TemplateError, report::loadTemplate(path));
    // Through the kind, the order template of the same number is its base, with the quote's
    // labels on it; the order's own template is untouched.
    report::Report quote = PrintRequest::openTemplate(printkind::quote(), QStringLiteral("frxReport8"));
    report::Report order = PrintRequest::openTemplate(printkind::order(), QStringLiteral("frxReport8"));
    QCOMPARE(quote.text(QStringLiteral("Memo16")).text(), QStringLiteral("Dt.Orçam.:"));
    QCOMPARE(order.text(QStringLiteral("Memo16")).text(), QStringLiteral("Dt.Ped."));
    QVERIFY(quote.find(QStringLiteral("ItemCab")));
    // Bases and fragments still name files, never paths.
    const QByteArray escape = R"({"base": "../frxReport8.json", "name": "x"})";
    QVERIFY_THROWS_EXCEPTION(report::TemplateError, report::parseTemplate(escape, QStringLiteral(":/printing/quotes/x.json")));
}

void TestQuoteLayouts::titleLinesAsWritten_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("with");
    QTest::addColumn<int>("length");
    QTest::newRow("5") << 5
                       << "It.  Código         Descrição                                  Unid.       Qtd.  Vl.Bruto   Des.     Val.Liq.   Ipi      St.      Vl.Total"
                       << 138;
    QTest::newRow("6") << 6
                       << "It.  Código         Descrição                                                 Unid.       Qtd.    Vl.Bruto     Des.      Val.Liq.    Vl.Total"
                       << 141;
    QTest::newRow("7") << 7
                       << "It.  Código         Descrição                                      Unid.       Qtd.     Vl.Bruto        Val.Liq.   Ipi      St.      Vl.Total"
                       << 141;
    QTest::newRow("8") << 8
                       << "It.  Código         Descrição                                      Unid.       Qtd.     Vl.Bruto        Val.Liq.   Ipi      St.      Vl.Total"
                       << 141;
}

void TestQuoteLayouts::titleLinesAsWritten()
{
    QFETCH(int, layout);
    QFETCH(QString, with);
    QFETCH(int, length);
    QCOMPARE(with.size(), length);
    const QString without = QString(6, u' ') + with.mid(5);
    QCOMPARE(printkind::titleLine(layout, true), with);
    QCOMPARE(printkind::titleLine(layout, false), without);
    QCOMPARE(without.size(), length + 1);
    // The recipes carry them into the item-number step.
    for (const int variant : {0, 1}) {
        const Recipe* r = printkind::find(printkind::quote().name, layout, variant);
        QVERIFY(r);
        const RecipeStep* s1 = printtest::stepNamed(r->steps, "S1");
        QVERIFY(s1 && s1->guarded);
        QCOMPARE(s1->args.value(QStringLiteral("with")).toString(), with);
        QCOMPARE(s1->args.value(QStringLiteral("without")).toString(), without);
        QCOMPARE(s1->args.value(QStringLiteral("heading")).toString(), QStringLiteral("Cabecalho"));
    }
}

KQ_REGISTER_TEST(TestQuoteLayouts, "test_quote_layouts");
#include "test_quote_layouts.moc"
