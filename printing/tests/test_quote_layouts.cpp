// The quote kind's recipes against the entry's dispatch and the report steps, the overlays
// they name, their title lines, and every layout of the quote kind to PDF.
#include "quote_fixture.h"
#include "platform/report/report_error.h"
#include "printing/fill_steps.h"
#include "printing/print_request.h"
#include "printing/quotes/quote_print_kind.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using printtest::kQuote;
using printtest::seedQuote;

namespace {

QStringList quoteStepIds(const QVector<RecipeStep>& steps)
{
    QStringList ids;
    for (const RecipeStep& s : steps)
        ids << s.id;
    return ids;
}

const RecipeStep* quoteStepOf(const Recipe& r, const char* id)
{
    for (const RecipeStep& s : r.steps)
        if (s.id == QLatin1String(id))
            return &s;
    return nullptr;
}

QString quotePdfInfo(const QStringList& args)
{
    return printtest::toolOutput(QStringLiteral("pdfinfo"), args);
}

} // namespace

class TestQuoteLayouts : public QObject {
    Q_OBJECT
private slots:
    void dispatchTable_data();
    void dispatchTable();
    void overlaysHoldWhatTheStepsName();
    void overlaysNameTheirOrderBase();
    void titleLinesAsWritten_data();
    void titleLinesAsWritten();
    void everyLayoutToPdf_data();
    void everyLayoutToPdf();
};

void TestQuoteLayouts::dispatchTable_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("prePrint");
    const QStringList sizeGrid{"S4", "S5", "S6", "S7", "S8", "S9", "S11", "S10", "S12"};
    const QStringList plain{"S1", "S2", "S4", "S5", "S6", "S7", "S8", "S9", "S10", "S11"};
    const QStringList frame{"P1", "P2"}, wording{"P1", "P2", "P3", "P4"}, description{"P1", "P2", "P4"};
    QTest::newRow("0/0") << 0 << 0 << "frxReport1" << "FillSizeColourGrid" << (QStringList{"S3"} + sizeGrid) << frame;
    QTest::newRow("0/1") << 0 << 1 << "frxReport2" << "FillSizeColourGridOneAddress" << sizeGrid << frame;
    QTest::newRow("2/0") << 2 << 0 << "frxReport5" << "FillPlainItems" << plain << wording;
    QTest::newRow("2/1") << 2 << 1 << "frxReport4" << "FillPlainItemsOneAddress" << plain << wording;
    QTest::newRow("3/0") << 3 << 0 << "frxReport3" << "FillSizeColourGridLandscape" << sizeGrid << frame;
    QTest::newRow("3/2") << 3 << 2 << "frxReport3" << "FillSizeColourGridLandscape" << sizeGrid << frame;
    QTest::newRow("4/1") << 4 << 1 << "frxReport8" << "FillIpiNoSt" << QStringList{"S1", "S2", "S4", "S6", "S7", "S8", "S9", "S10", "S11"}
                         << wording;
    QTest::newRow("4/6") << 4 << 6 << "frxReport8" << "FillIpiNoSt" << QStringList{"S1", "S2", "S4", "S6", "S7", "S8", "S9", "S10", "S11"}
                         << wording;
    QTest::newRow("5/0") << 5 << 0 << "frxReport7" << "FillNoItemDiscount" << plain << wording;
    QTest::newRow("5/1") << 5 << 1 << "frxReport6" << "FillNoItemDiscountOneAddress" << plain << wording;
    QTest::newRow("6/0") << 6 << 0 << "frxReport9" << "FillSimple" << QStringList{"S1", "S2", "S4", "S6", "S7", "S8", "S9", "S10"} << wording;
    QTest::newRow("6/2") << 6 << 2 << "frxReport9" << "FillSimple" << QStringList{"S1", "S2", "S4", "S6", "S7", "S8", "S9", "S10"} << wording;
    QTest::newRow("7/0") << 7 << 0 << "frxReport10" << "FillHiddenDiscounts" << plain << description;
    QTest::newRow("7/1") << 7 << 1 << "frxReport11" << "FillHiddenDiscountsOneAddress" << plain << wording;
    QTest::newRow("8/0") << 8 << 0 << "frxReport13" << "FillSimpleHiddenDiscounts"
                         << QStringList{"S1", "S2", "S4", "S5", "S6", "S10", "S7", "S8", "S9"} << description;
    QTest::newRow("8/1") << 8 << 1 << "frxReport12" << "FillSimpleHiddenDiscountsOneAddress"
                         << QStringList{"S1", "S2", "S4", "S5", "S6", "S7", "S10", "S8", "S9"} << description;
    // Two templates: a variant other than 0 and 1 has none.
    for (const int l : {0, 2, 5, 7, 8})
        QTest::addRow("%d/2", l) << l << 2 << QString() << QString() << QStringList() << QStringList();
    // The remaining layouts come with their own recipes; 20 and beyond print nothing.
    for (const int l : {1, 9, 10, 11, 12, 13, 19, 20, 999})
        QTest::addRow("%d/0", l) << l << 0 << QString() << QString() << QStringList() << QStringList();
}

void TestQuoteLayouts::dispatchTable()
{
    QFETCH(int, layout);
    QFETCH(int, variant);
    QFETCH(QString, report);
    QFETCH(QString, fill);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, prePrint);
    const DocKind& kind = printkind::quote();
    const Recipe* r = printkind::find(kind.name, layout, variant);
    if (report.isEmpty()) {
        QVERIFY(!r);
        return;
    }
    QVERIFY(r);
    QCOMPARE(r->templateName, report);
    QCOMPARE(r->fill, fill);
    QCOMPARE(quoteStepIds(r->steps), steps);
    for (const RecipeStep& s : r->steps)
        QVERIFY2(fillsteps::known(s.id), qPrintable(s.id));
    // P3 stands for the report's net-value step: the wording alone on 4-9, the columns on 11.
    QStringList pre = quoteStepIds(r->prePrint);
    QCOMPARE(pre, prePrint);
    for (const RecipeStep& s : r->prePrint)
        QVERIFY2(fillsteps::knownPrePrint(s.id), qPrintable(s.id));
    for (const RecipeStep& s : r->prePrint) {
        if (s.id == u"P3")
            QCOMPARE(s.args.value(QStringLiteral("form")).toString() == u"wording", report != u"frxReport11");
        // Only ".." falls back on the quote's reference, and so does a table that cannot be read.
        if (s.id == u"P2") {
            QVERIFY(!s.args.value(QStringLiteral("dotFallsBack")).toBool());
            QVERIFY(s.args.value(QStringLiteral("nullFallsBack")).toBool());
        }
    }
    // The customer line: a name is required everywhere; layouts 0 and 3 never extend it, the
    // routines 2, 4 and 5 guard the extension, 6, 7 and 8 do not.
    const RecipeStep* line = quoteStepOf(*r, "S7");
    QVERIFY(line);
    QVERIFY(line->args.value(QStringLiteral("nameRequired")).toBool());
    QCOMPARE(line->args.value(QStringLiteral("extend"), true).toBool(), layout != 0 && layout != 3);
    QCOMPARE(line->args.value(QStringLiteral("extensionGuarded")).toBool(), layout == 2 || layout == 4 || layout == 5);
    for (const char* id : {"S9", "S11"})
        if (const RecipeStep* s = quoteStepOf(*r, id))
            QCOMPARE(s->args.value(QStringLiteral("nullName")).toString(), QStringLiteral(".."));
}

void TestQuoteLayouts::overlaysHoldWhatTheStepsName()
{
    const DocKind& kind = printkind::quote();
    // The header-text form finds neither object in these templates, as written for them.
    const QHash<QString, QStringList> absent{{"frxReport6", {"Cabecalho"}},
                                             {"frxReport7", {"Cabecalho"}},
                                             {"frxReport10", {"Item", "Cabecalho"}},
                                             {"frxReport11", {"Item", "Cabecalho"}}};
    int recipes = 0;
    for (const Recipe& r : printkind::recipes()) {
        if (r.kind != kind.name)
            continue;
        ++recipes;
        std::optional<report::Report> rep;
        try {
            rep.emplace(PrintRequest::openTemplate(kind, r.templateName));
        } catch (const report::ReportError& e) {
            QFAIL(qPrintable(e.message()));
        }
        QCOMPARE(rep->layout().name, r.templateName);
        QCOMPARE(rep->layout().page.paperMm, r.layout == 3 ? QSizeF(297, 210) : QSizeF(210, 297));
        for (const QVector<RecipeStep>* list : {&r.steps, &r.prePrint})
            for (const RecipeStep& s : *list)
                for (const QString& name : fillsteps::objectsOf(s)) {
                    const bool expected = !absent.value(r.templateName).contains(name);
                    QVERIFY2((rep->find(name) != nullptr) == expected, qPrintable(r.templateName + u' ' + s.id + u' ' + name));
                }
        // The two numbers under "Orçamento:" keep the order set's names everywhere.
        QCOMPARE(rep->text(QStringLiteral("Memo26")).field(), QStringLiteral("PEDIDO"));
        QCOMPARE(rep->text(QStringLiteral("Memo27")).field(), QStringLiteral("PEDSEQREP"));
        QCOMPARE(rep->text(QStringLiteral("Memo25")).text(), QStringLiteral("Orçamento:"));
    }
    QCOMPARE(recipes, 13);
}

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
    QCOMPARE(quoteprint::titleLine(layout, true), with);
    QCOMPARE(quoteprint::titleLine(layout, false), without);
    QCOMPARE(without.size(), length + 1);
    // The recipes carry them into the item-number step.
    for (const int variant : {0, 1}) {
        const Recipe* r = printkind::find(printkind::quote().name, layout, variant);
        QVERIFY(r);
        const RecipeStep* s1 = quoteStepOf(*r, "S1");
        QVERIFY(s1 && s1->guarded);
        QCOMPARE(s1->args.value(QStringLiteral("with")).toString(), with);
        QCOMPARE(s1->args.value(QStringLiteral("without")).toString(), without);
        QCOMPARE(s1->args.value(QStringLiteral("heading")).toString(), QStringLiteral("Cabecalho"));
    }
}

void TestQuoteLayouts::everyLayoutToPdf_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<QString>("dateLabel");
    QTest::addColumn<QString>("totalLabel");
    // No IPI on the seeded quote: "Tot. Pedido:" wherever the routine sets the total label.
    QTest::newRow("0 two addresses") << 0 << 0 << "Dt.Orçamento:" << "Tot. Pedido:";
    QTest::newRow("0 one address") << 0 << 1 << "Dt.Orçam.:" << "Tot. Pedido:";
    QTest::newRow("2 two addresses") << 2 << 0 << "Dt.Orçamento:" << "Tot. Pedido:";
    QTest::newRow("2 one address") << 2 << 1 << "Dt.Orçam.:" << "Tot. Pedido:";
    QTest::newRow("3 at 0") << 3 << 0 << "Dt.Orçamento:" << "Tot. Pedido:";
    QTest::newRow("3 at 1") << 3 << 1 << "Dt.Orçamento:" << "Tot. Pedido:";
    QTest::newRow("4 at 0") << 4 << 0 << "Dt.Orçam.:" << "Tot. C / Imp.:";
    QTest::newRow("4 at 1") << 4 << 1 << "Dt.Orçam.:" << "Tot. C / Imp.:";
    QTest::newRow("5 two addresses") << 5 << 0 << "Dt.Orçamento:" << "Tot. Pedido:";
    QTest::newRow("5 one address") << 5 << 1 << "Dt.Orçam.:" << "Tot. Pedido:";
    QTest::newRow("6 at 0") << 6 << 0 << "Dt.Orçam.:" << "Total Pedido:";
    QTest::newRow("6 at 1") << 6 << 1 << "Dt.Orçam.:" << "Total Pedido:";
    QTest::newRow("7 two addresses") << 7 << 0 << "Dt.Orçamento:" << "Tot. Pedido:";
    QTest::newRow("7 one address") << 7 << 1 << "Dt.Orçam.:" << "Tot. Pedido:";
    QTest::newRow("8 two addresses") << 8 << 0 << "Dt.Orçamento:" << "Tot. Pedido:";
    QTest::newRow("8 one address") << 8 << 1 << "Dt.Orçam.:" << "Tot. Pedido:";
}

void TestQuoteLayouts::everyLayoutToPdf()
{
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QFETCH(QString, dateLabel);
    QFETCH(QString, totalLabel);
    TestDb db;
    seedQuote(db, 3, tipEnd);
    MessageRecorder rec;
    const PrintResult r = QuotePrinter(&db.dm()).PrintQuote(9, layout, kQuote, 7);
    QVERIFY2(r.done, qPrintable(r.reason));
    QVERIFY(rec.texts().isEmpty());
    QVERIFY(QFileInfo(r.pdfPath).fileName().startsWith(QStringLiteral("ORC%1_").arg(kQuote)));
    // pdftotext without -layout: words in reading order, runs of blanks as one.
    const QString text = printtest::toolOutput(QStringLiteral("pdftotext"), {r.pdfPath, QStringLiteral("-")}).simplified();
    for (const QString& expected : {QStringLiteral("Orçamento:"), dateLabel, QStringLiteral("15 - LOJA CENTRAL LTDA"), totalLabel,
                                    QString::number(kQuote), QStringLiteral("CAMISA POLO 1")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
    for (const char* order : {"Ped.:", "Dt.Ped.", "EU SOU O BOM", "GG/GG"})
        QVERIFY2(!text.contains(QLatin1String(order)), order);

    const QString info = quotePdfInfo({r.pdfPath});
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    const QSizeF mm(size.captured(1).toDouble() * 25.4 / 72, size.captured(2).toDouble() * 25.4 / 72);
    const QSizeF a4 = layout == 3 ? QSizeF(297, 210) : QSizeF(210, 297);
    QVERIFY2(qAbs(mm.width() - a4.width()) < 1 && qAbs(mm.height() - a4.height()) < 1, qPrintable(info));
    const QString meta = quotePdfInfo({QStringLiteral("-meta"), r.pdfPath});
    QVERIFY2(QRegularExpression(QStringLiteral("pdfaid:part\\W*1")).match(meta).hasMatch(), qPrintable(meta));
    QVERIFY2(QRegularExpression(QStringLiteral("pdfaid:conformance\\W*B"), QRegularExpression::CaseInsensitiveOption).match(meta).hasMatch(),
             qPrintable(meta));
    const QString fonts = printtest::toolOutput(QStringLiteral("pdffonts"), {r.pdfPath});
    const QStringList lines = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!lines.isEmpty());
    for (const QString& l : lines)
        QVERIFY2(l.contains(QStringLiteral(" yes ")), qPrintable(fonts));
}

KQ_REGISTER_TEST(TestQuoteLayouts, "test_quote_layouts");
#include "test_quote_layouts.moc"
