// The sales documents on paper: every layout of every kind printed through the print entry, once
// with ordinary values and once with the widest values its columns hold (money 15 significant
// digits, size quantities 7, rates 3 integer digits), its first page read back by poppler and
// its rows of figures measured (kqtest::paperFaults).
#include "twin_print_kinds.h"
#include "testsupport/paper_figures.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

#include <algorithm>

using namespace printtest::twins;

namespace {

// The order's own print beside the twins.
constexpr int kPaperOrder = -1;

const DocKind& printKindOf(int kind) { return kind == kPaperOrder ? printkind::order() : printed(kind).print(); }

// What a table row seeds on the items and the header, and how its figures read.
struct SeededValues {
    int items;
    QString itemSet, headerSet;
    kqtest::PaperValues paper;
};

const SeededValues& seededValues(bool widest)
{
    // the unit price, or where a layout prints only the typed price, that: the row's size
    static const SeededValues ordinary{
        3,
        QStringLiteral("VALORDIGITADO = 1234.57, PRECOUNITARIO = 1197.53, PRECOTOTAL = 89.9, IPI = 119.75, "
                       "VALLIQCOMIMP = 1317.28, IPIPER = 7, PERCDES = 3.33, SUBTRI = 4.5"),
        QStringLiteral("VALORPEDIDO = 2469.14, TOTIPI = 246.91, TOTDES = 10, TOTSUBTRI = 111.1, VALDESDIG = 123.45, "
                       "VALPEDCOM = 2222.22"),
        {false,
         {"7,00", "7,0", "7,000", "3,33", "3,330", "4,50", "4,500", "2,00", "4,00", "6,00", "12,00"},
         0,
         {"1.197,53", "1197,53", "1.234,57", "1234,57"}}};
    // one item of one piece: a sum over the items, or a quantity times a price, stays within
    // the digits money holds (past them the engine stops on an overflow)
    static const SeededValues wide{
        1,
        QStringLiteral("VALORDIGITADO = 9999999999999.99, PRECOUNITARIO = 9999999999999.99, PRECOTOTAL = 9999999999999.99, "
                       "IPI = 9999999999999.99, VALLIQCOMIMP = 9999999999999.99, IPIPER = 999.99, PERCDES = 999.99, "
                       "SUBTRI = 999.99, QTDTOTAL = 1, TIPO = 'A', T1 = 9999999, T2 = 9999999, T3 = 9999999, T4 = 9999999, "
                       "T5 = 9999999, T6 = 9999999, T7 = 9999999, T8 = 9999999, T9 = 9999999, T10 = 9999999, T11 = 9999999, "
                       "T12 = 9999999, T13 = 9999999, T14 = 9999999, T15 = 9999999"),
        QStringLiteral("VALORPEDIDO = 9999999999999.99, TOTIPI = 9999999999999.99, TOTDES = 9999999999999.99, "
                       "TOTSUBTRI = 9999999999999.99, VALDESDIG = 9999999999999.99, VALPEDCOM = 9999999999999.99"),
        {true, {"999,99", "999,990", "9.999.999", "9.999.999,00", "9999999", "1,00"}, 13, {}}};
    return widest ? wide : ordinary;
}

void unseedEveryKind(TestDb& db)
{
    printtest::unseedOrders(db);
    unseedKinds(db);
}

} // namespace

class TestPaperFigures : public QObject {
    Q_OBJECT
    printtest::RowDb rows_;
private slots:
    void cleanupTestCase() { rows_.reset(); }
    void figuresOnPaper_data();
    void figuresOnPaper();
};

void TestPaperFigures::figuresOnPaper_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<bool>("widest");
    const std::pair<int, const char*> kinds[] = {
        {kPaperOrder, "order"}, {int(Quote), "quote"}, {int(Warranty), "claim"}, {int(Bonus), "bonus"}};
    for (const auto& [kind, name] : kinds) {
        const QString printName = printKindOf(kind).name;
        QList<std::pair<int, int>> layouts;
        for (const Recipe& r : printkind::recipes())
            // 200 prints an imported invoice, not the document
            if (r.kind == printName && r.layout != 200)
                layouts << std::pair{r.layout, r.variant};
        std::sort(layouts.begin(), layouts.end());
        for (const auto& [layout, variant] : layouts)
            for (const bool widest : {false, true}) {
                const QString tag = QStringLiteral("%1 %2%3 %4")
                                        .arg(QLatin1String(name))
                                        .arg(layout)
                                        .arg(variant < 0 ? QString() : QStringLiteral("/%1").arg(variant))
                                        .arg(widest ? QStringLiteral("widest") : QStringLiteral("ordinary"));
                QTest::newRow(qPrintable(tag)) << kind << layout << std::max(variant, 0) << widest;
            }
    }
}

void TestPaperFigures::figuresOnPaper()
{
    QFETCH(int, kind);
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QFETCH(bool, widest);
    const SeededValues& v = seededValues(widest);
    TestDb& db = rows_.next(unseedEveryKind);
    printtest::seedOrder(db, v.items, tipEnd);
    db.exec(DbId::Main, QStringLiteral("update IMPPED set ") + v.itemSet);
    db.exec(DbId::Main, QStringLiteral("update CAPPED set ") + v.headerSet);
    if (kind != kPaperOrder) {
        printtest::copyOrderAs(db, printed(kind).kind(), printed(kind).number);
        updateItems(db, kind, v.itemSet);
        updateHeader(db, kind, v.headerSet);
    }
    MessageRecorder rec;
    const PrintResult r = kind == kPaperOrder ? printtest::printOrder(db, 9, layout) : print(db, kind, 9, layout);
    QVERIFY2(r.done, qPrintable(r.reason));
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'\n')));

    const QStringList faults = kqtest::paperFaults(r.pdfPath, v.paper);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
}

KQ_REGISTER_TEST(TestPaperFigures, "test_paper_figures");
#include "test_paper_figures.moc"
