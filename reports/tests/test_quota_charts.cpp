// The performance charts: the share run by company and by seller, the four periods, the three
// years by month, read from the series the windows draw; their titles, the "EM 3D" look, and
// the print into a PDF.
#include "quota_fixture.h"
#include "frame_part.h"

#include "reports/quotas/bar_chart.h"
#include "reports/quotas/company_shares_106.h"
#include "reports/quotas/seller_periods_117.h"
#include "reports/quotas/seller_shares_060.h"
#include "reports/quotas/share_chart.h"
#include "reports/quotas/yearly_chart_061.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QValueAxis>
#include <QtTest>

using namespace commissiontest;
using namespace quotatest;
using namespace reports::quotas;

namespace {

// The index picks one bar set. The share charts use the default, while the yearly chart is read
// with 0, 1 and 2, one for each year.
QList<double> barValues(const BarChart& c, int set = 0) { return c.values(set); }

// The 0.0 start makes accumulate work in double; an int 0 would cut the fraction off at each step.
double sum(const QList<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

// The period has to be in the window before Executa2Click runs. Filters set earlier are left
// alone.
void runOver(reports::ReportWindow& w, const QString& from, const QString& to)
{
    w.setPeriodText(from, to);
    w.Executa2Click();
}

// The first page of the PDF as an image: true when something but white is drawn.
bool drawsSomething(const QString& pdf, const QString& dir)
{
    // Only page 1 is rendered, at 30 dpi, which is enough to tell ink from blank paper. The last
    // argument is a file name prefix: pdftoppm adds the page number and .png to it.
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("30"),
                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                         pdf, dir + QStringLiteral("/page")});
    p.waitForFinished(60000);
    // The number of digits pdftoppm puts in the name varies, hence the wildcard. No image at all,
    // as when the tool cannot start, counts as nothing drawn. An older page*.png in dir would
    // match too, so dir has to be fresh.
    const QStringList pngs = QDir(dir).entryList({QStringLiteral("page*.png")});
    if (pngs.isEmpty())
        return false;
    const QImage img(dir + u'/' + pngs.first());
    // Grey runs from 0 for black to 255 for white, so marks of 200 and paler do not count as
    // drawing.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 200)
                return true;
    return false;
}

} // namespace

// Each slot fills a TestDb of its own, so no order of one test or data row counts in another. A
// slot with the suffix _data supplies the rows, and QtTest calls the slot of the same name once
// per row. The window tests go through the windows' own methods and then read back series, titles
// and grid. An empty rec.texts() at the end means the run raised no message.
class TestQuotaCharts : public QObject {
    Q_OBJECT
private slots:
    // "orders" are company:seller:value in March 2024.
    void shareRun_data()
    {
        QTest::addColumn<int>("group"); // 0 company, 1 seller
        QTest::addColumn<QStringList>("orders");
        QTest::addColumn<QStringList>("bars"); // name=share
        QTest::addColumn<double>("total");
        QTest::newRow("sem pedidos") << 0 << QStringList{} << QStringList{} << 0.0;
        // A total of zero must not be divided by: both companies keep their bars, with share 0.
        QTest::newRow("T 0") << 0 << QStringList{"2:7:0", "3:7:0"} << QStringList{"ACME=0", "BETA=0"} << 0.0;
        // The two orders of company 2 join in one bar: 200 * 100 / 300 = 66.67, against 33.33 for
        // company 3.
        QTest::newRow("soma das partes") << 0 << QStringList{"2:7:100", "2:8:100", "3:7:100"}
                                          << QStringList{"ACME=66.66666667", "BETA=33.33333333"} << 300.0;
        // Company 4 is stored with 45 letters and its bar shows 40. Company 99 is not in the
        // table, so its bar has an empty name but still takes its half of the total.
        QTest::newRow("nome de 40") << 0 << QStringList{"4:7:50", "99:7:50"}
                                     << QStringList{QString(40, u'L') + "=50", "=50"} << 100.0;
        // The bars are compared in order and come by seller code, 0, 7, 55, not as the orders were
        // entered. Seller 0 gathers its orders from both companies, 200 of 1000, under a fixed
        // name; seller 55 has no record and so no name.
        QTest::newRow("vendedores") << 1 << QStringList{"2:7:300", "2:0:100", "3:0:100", "2:55:500"}
                                     << QStringList{"SEM VENDEDOR NO PEDIDO=20", "PEDRO=30", "=50"} << 1000.0;
        // each order's share in floating point, rounded only where shown: 1 of 3 200 is 0,03125
        QTest::newRow("metades") << 0 << QStringList{"2:7:1", "2:7:1", "3:7:3198"}
                                        << QStringList{"ACME=0.0625", "BETA=99.9375"} << 3200.0;
        // A negative order lowers the total and gets a negative share: -1 + 1601 + 1600 = 3200,
        // and -1 * 100 / 3200 = -0.03125. The three shares still add to 100.
        QTest::newRow("pedido negativo") << 0 << QStringList{"2:7:-1", "3:7:1601", "4:7:1600"}
                                         << QStringList{"ACME=-0.03125", "BETA=50.03125", QString(40, u'L') + "=50"} << 3200.0;
        // With a total of -3200 the signs turn round: -1601 gives 50.03125 and the only positive
        // order gives -0.03125.
        QTest::newRow("total negativo") << 0 << QStringList{"2:7:-1601", "3:7:1", "4:7:-1600"}
                                        << QStringList{"ACME=50.03125", "BETA=-0.03125", QString(40, u'L') + "=50"} << -3200.0;
        // An order with a null value counts as 0 in the total, yet its company still gets a bar.
        QTest::newRow("pedido sem valor") << 0 << QStringList{"2:7:null", "3:7:100"} << QStringList{"ACME=0", "BETA=100"} << 100.0;
        // Two orders of 1 beside one of 500 million: 2 * 100 / 500000002 is about 0.0000004, which
        // has to survive and not be rounded to 0.
        QTest::newRow("pedido enorme") << 0 << QStringList{"2:7:500000000", "3:7:1", "3:7:1"}
                                       << QStringList{"ACME=99.9999996", "BETA=3.999999984e-07"} << 500000002.0;
    }
    void shareRun()
    {
        QFETCH(int, group);
        QFETCH(QStringList, orders);
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        company(db, 3, QStringLiteral("BETA"));
        // Five letters more than a bar's name holds, for the row that checks the cut.
        company(db, 4, QString(45, u'L'));
        seller(db, 7, QStringLiteral("PEDRO"));
        int pedido = 0;
        for (const QString& o : orders) {
            const QStringList f = o.split(u':');
            // The first order falls on 2 March and each next one a day later, so a row may hold up
            // to 30 orders before leaving the month queried below. The bordero values go 1, 2, 3,
            // 0, and the expected shares count the orders whichever of these they carry.
            order(db, {.pedido = ++pedido, .date = {2024, 3, 1 + pedido}, .company = f[0].toInt(), .seller = f[1].toInt(),
                       .valor = f[2].toDouble(), .bordero = pedido % 4});
            if (f[2] == QLatin1String("null"))
                db.exec(DbId::Main, QStringLiteral("update CAPPED set VALORPEDIDO = null where PEDIDO = :P"),
                        {{QStringLiteral("P"), pedido}});
        }
        // The full namespace is needed because this slot is also called shareRun and would hide
        // the free function. The last argument, left empty, means no filter.
        const ShareRun r = reports::quotas::shareRun(db.dm(), group ? ShareGroup::Seller : ShareGroup::Company,
                                                     {2024, 3, 1}, {2024, 3, 31}, {});
        QStringList bars;
        // Ten significant digits keep a share such as 66.66666667 comparable as text, and the 'g'
        // format drops trailing zeros, so 20 stays "20".
        for (const ShareBar& b : r.bars)
            bars << b.name + u'=' + QString::number(b.share, 'g', 10);
        QTEST(bars, "bars");
        QTEST(r.total.toDouble(), "total");
    }

    // Plain days back from 31 March: a leap year and a common one.
    void fourPeriods_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("starts");
        // 60 days back from 31 March is 31 days to 29 February and 29 more to 31 January. Without
        // the leap day the same count ends on 30 January, and 90 days back falls in the year
        // before.
        QTest::newRow("bissexto") << 2024 << QStringList{"31/03/2024", "01/03/2024", "31/01/2024", "01/01/2024"};
        QTest::newRow("comum") << 2023 << QStringList{"31/03/2023", "01/03/2023", "30/01/2023", "31/12/2022"};
    }
    void fourPeriods()
    {
        QFETCH(int, year);
        TestDb db;
        // The period is a single day, so each start is that day less 0, 30, 60 or 90 days. The 0
        // before the list means all companies.
        const SellerPeriods p = sellerPeriods(db.dm(), {year, 3, 31}, {year, 3, 31}, 0, {0, 30, 60, 90});
        QStringList starts;
        for (const auto& x : p.periods)
            starts << x.fromText;
        QTEST(starts, "starts");
    }

    // Overlapping periods read once: each period's bars as its own run gives them, the orders
    // in one read and the sellers' names in one.
    void overlappingPeriods_data()
    {
        QTest::addColumn<int>("repres");
        QTest::newRow("todas") << 0;
        QTest::newRow("uma representada") << 2;
    }
    void overlappingPeriods()
    {
        QFETCH(int, repres);
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        company(db, 3, QStringLiteral("BETA"));
        seller(db, 7, QStringLiteral("PEDRO"));
        seller(db, 8, QStringLiteral("PAULO"));
        // One order every 4 days from 5 January to 9 June, with companies alternating and sellers
        // going 7, 8, 0. The values all differ, so an order put in the wrong period or bar changes
        // a total.
        for (int n = 1; n <= 40; ++n)
            order(db, {.pedido = n, .date = QDate(2024, 1, 1).addDays(n * 4), .company = 2 + n % 2, .seller = (n % 3) ? 6 + n % 3 : 0,
                       .valor = 100.0 + n * 37.25, .bordero = n % 4});
        // The periods are 45 days long but only 30 apart, so neighbours share days: an order of 6
        // April belongs both to 1 April to 15 May and to 2 March to 15 April.
        const SellerPeriods p = sellerPeriods(db.dm(), {2024, 4, 1}, {2024, 5, 15}, repres, {0, 30, 60, 90});
        QCOMPARE(p.periods.size(), 4);
        int statements = 0;
        for (const auto& x : p.periods) {
            statements += x.run.statements;
            ShareFilters f;
            f.company = repres;
            // The reference is a separate run over the same dates and the same company filter,
            // with nothing shared between periods.
            const ShareRun alone = reports::quotas::shareRun(db.dm(), ShareGroup::Seller, x.from, x.to, f);
            // Without this, two empty runs would compare equal and the test would prove nothing.
            QVERIFY(!alone.bars.isEmpty());
            QCOMPARE(x.run.total, alone.total);
            // The sizes must agree before the loop, which indexes both lists by the same i. A
            // failed QCOMPARE leaves the slot, so the loop cannot run past the shorter one.
            QCOMPARE(x.run.bars.size(), alone.bars.size());
            for (int i = 0; i < alone.bars.size(); ++i) {
                QCOMPARE(x.run.bars[i].name, alone.bars[i].name);
                QCOMPARE(x.run.bars[i].total, alone.bars[i].total);
                QCOMPARE(x.run.bars[i].share, alone.bars[i].share);
            }
        }
        // This is the sum over all four periods. One read per period would already bring it to
        // four or more.
        QCOMPARE(statements, 2);
    }

    // 106: one bar per company, the axis up to 100, the bars summing to 100, the table with the
    // totals; the customer filter counts that customer's orders alone.
    void companyShareWindow()
    {
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        company(db, 3, QStringLiteral("BETA"));
        // Orders 1 and 2 lie on the first and last day of the period, and both must count. Order 4
        // is one day past it and large enough, at 900, to upset each share if it slipped in.
        order(db, {.pedido = 1, .date = {2024, 3, 1}, .customer = 1, .company = 2, .valor = 100});
        order(db, {.pedido = 2, .date = {2024, 3, 31}, .customer = 2, .company = 2, .valor = 100});
        order(db, {.pedido = 3, .date = {2024, 3, 15}, .customer = 1, .company = 3, .valor = 100, .bordero = 3});
        order(db, {.pedido = 4, .date = {2024, 4, 1}, .customer = 1, .company = 3, .valor = 900});
        MessageRecorder rec;
        TRepForDet106 w;
        w.show();
        QCOMPARE(w.DBChart1->title(), QStringLiteral("ESTATÍSTICA DE VENDAS POR REPRESENTADA"));
        runOver(w, QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"));
        QCOMPARE(w.DBChart1->seriesCount(), 1);
        const QList<double> v = barValues(*w.DBChart1);
        QCOMPARE(v.size(), 2);
        QCOMPARE(v[0], 100.0 * 100.0 / 300.0 * 2);
        QCOMPARE(v[1], 100.0 * 100.0 / 300.0);
        // Thirds have no exact binary form, so the sum is allowed a small error.
        QVERIFY(qAbs(sum(v) - 100) < 0.001);
        const auto* axis = qobject_cast<QValueAxis*>(w.DBChart1->chart()->axes(Qt::Vertical).value(0));
        QVERIFY(axis);
        // The axis stays at 100 though the tallest bar is only 66.67, so bar heights can be
        // compared from one run to the next.
        QCOMPARE(axis->max(), 100.0);
        QCOMPARE(w.DBChart1->title(),
                 QStringLiteral("Desempenho das representadas  - 01/03/2024 a 31/03/2024 TOT.: 300,00 (SEM FILTRO / SEM FILTRO)"));
        QCOMPARE(reporttests::frameButton(w, "Executa2")->text(), QStringLiteral("Executa Pesquisa"));
        QCOMPARE(w.Totais->rowCount(), 2);
        QCOMPARE(w.Totais->item(0, 3)->text(), QStringLiteral("200,00"));
        // the grid's titles, formats and alignment are its declared columns'
        for (int c = 0; c < 4; ++c)
            QCOMPARE(w.Totais->horizontalHeaderItem(c)->text(),
                     (QStringList{QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("Percentual"),
                                  QStringLiteral("Total pedidos")}
                          .at(c)));
        // The bar keeps the full fraction; only the text of the grid is rounded to two decimals.
        QCOMPARE(w.Totais->item(0, 2)->text(), QStringLiteral("66,67"));
        QCOMPARE(w.Totais->item(0, 0)->textAlignment(), int(Qt::AlignCenter));
        for (int c : {2, 3})
            QCOMPARE(w.Totais->item(0, c)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(w.Totais->item(0, 1)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
        // The same click switches both ways: the grid takes the chart's place, and the second
        // click brings the chart back.
        w.VerTotaisClick();
        QVERIFY(w.Totais->isVisible() && !w.DBChart1->isVisible());
        QCOMPARE(w.VerTotais->text(), QStringLiteral("Ver os gráfico"));
        w.VerTotaisClick();
        QVERIFY(!w.Totais->isVisible() && w.DBChart1->isVisible());

        // The filter takes effect with the next run, and the period stays as set before. Customer
        // 1 has orders 1 and 3 in March, 100 for each company, hence 50 and 50 of a total of 200.
        w.setFilter(QStringLiteral("customer"), 1, QStringLiteral("CLIENTE UM"));
        w.Executa2Click();
        QCOMPARE(barValues(*w.DBChart1), (QList<double>{50, 50}));
        QVERIFY(colouredPerBar(*w.DBChart1));
        // the legend names each company's bar
        QCOMPARE(legendLines(*w.DBChart1), w.DBChart1->labels());
        QCOMPARE(legendLines(*w.DBChart1).size(), 2);
        QVERIFY(w.DBChart1->title().endsWith(QStringLiteral("TOT.: 200,00 (CLIENTE UM / SEM FILTRO)")));

        // flat and shaded again
        w.DBChart1->box()->setChecked(false);
        // A plain brush has no gradient, so a null pointer here means the flat look.
        QCOMPARE(w.DBChart1->series()->barSets().at(0)->brush().gradient(), nullptr);
        w.DBChart1->box()->setChecked(true);
        QVERIFY(w.DBChart1->series()->barSets().at(0)->brush().gradient());
        QVERIFY(rec.texts().isEmpty());
    }

    // A share is worked out in floating point and rounded once, where the grid shows it: 468 of
    // 16 055 is 2,91 and the column adds to 100,00.
    void companySharesShownOnce()
    {
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        company(db, 3, QStringLiteral("BETA"));
        order(db, {.pedido = 1, .date = {2024, 3, 1}, .company = 2, .valor = 468});
        order(db, {.pedido = 2, .date = {2024, 3, 2}, .company = 3, .valor = 15587});
        MessageRecorder rec;
        TRepForDet106 w;
        w.show();
        runOver(w, QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"));
        // 46800 / 16055 is 2.91498. Rounded first to three decimals it would be 2.915 and then
        // show as 2,92, and the column would add to 100,01.
        QCOMPARE(barValues(*w.DBChart1), (QList<double>{468.0 * 100.0 / 16055.0, 15587.0 * 100.0 / 16055.0}));
        QCOMPARE(w.Totais->rowCount(), 2);
        QCOMPARE(w.Totais->item(0, 2)->text(), QStringLiteral("2,91"));
        QCOMPARE(w.Totais->item(1, 2)->text(), QStringLiteral("97,09"));
        QVERIFY(rec.texts().isEmpty());
    }

    // Two companies missing from REPRES both label their bar empty: still two bars, each with its
    // share.
    void companyShareSameLabels()
    {
        TestDb db;
        order(db, {.pedido = 1, .date = {2024, 3, 1}, .company = 5, .valor = 100});
        order(db, {.pedido = 2, .date = {2024, 3, 2}, .company = 6, .valor = 300});
        MessageRecorder rec;
        TRepForDet106 w;
        w.show();
        runOver(w, QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"));
        QCOMPARE(barValues(*w.DBChart1), (QList<double>{25, 75}));
        QCOMPARE(w.DBChart1->labels(), (QStringList{QString(), QString()}));
        auto* x = qobject_cast<QBarCategoryAxis*>(w.DBChart1->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(x);
        // QBarCategoryAxis refuses a category it already has, so two equal labels passed to it
        // unchanged would leave fewer places than bars.
        QCOMPARE(x->count(), 2);
    }

    // 060 and 117: seller 0 makes one bar, the company filter shows in the titles, the four
    // periods go back by days, a click enlarges a chart with its print button.
    void sellerShareWindows()
    {
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        seller(db, 7, QStringLiteral("PEDRO"));
        order(db, {.pedido = 1, .date = {2024, 3, 31}, .company = 2, .seller = 7, .valor = 300});
        order(db, {.pedido = 2, .date = {2024, 3, 1}, .company = 2, .seller = 0, .valor = 100});
        // Order 3 is for another company, so the filtered run leaves it out: 100 and 300 of 400
        // give 25 and 75. Counted in, it would make seller 0 the larger bar.
        order(db, {.pedido = 3, .date = {2024, 3, 2}, .company = 3, .seller = 0, .valor = 600});
        order(db, {.pedido = 4, .date = {2024, 1, 31}, .company = 2, .seller = 7, .valor = 50});
        MessageRecorder rec;
        TRepForDet060 one;
        one.show();
        one.setFilter(QStringLiteral("company"), 2, QStringLiteral("ACME"));
        runOver(one, QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"));
        QCOMPARE(barValues(*one.DBChart1), (QList<double>{25, 75}));
        QVERIFY(colouredPerBar(*one.DBChart1));
        QCOMPARE(legendLines(*one.DBChart1), one.DBChart1->labels());
        QCOMPARE(one.DBChart1->title(),
                 QStringLiteral("Desempenho de vendas por vendedor - 01/03/2024 a 31/03/2024 TOT.: 400,00 (ACME)"));

        TRepForDet117 four;
        four.show();
        four.enlarge(2); // before any run: empty, with the design title
        QVERIFY(four.DBChart5->isVisible() && four.SpeedButton1->isVisible());
        QCOMPARE(four.DBChart5->title(), QStringLiteral("ESTATÍSTICA DE VENDAS POR REPRESENTADA"));
        four.shrink();
        QVERIFY(!four.DBChart5->isVisible() && !four.SpeedButton1->isVisible());
        // With a one-day period each chart covers one day: 31 March, 1 March, 31 January and 1
        // January. Order 3, of 2 March, falls in none of them, and the last chart has no bars.
        runOver(four, QStringLiteral("31/03/2024"), QStringLiteral("31/03/2024"));
        QCOMPARE(four.charts[0]->title(), QStringLiteral("De 31/03/2024 a 31/03/2024 TOT.: 300,00 (SEM FILTRO)"));
        QCOMPARE(four.charts[2]->title(), QStringLiteral("De 31/01/2024 a 31/01/2024 TOT.: 50,00 (SEM FILTRO)"));
        QCOMPARE(four.charts[1]->title(), QStringLiteral("De 01/03/2024 a 01/03/2024 TOT.: 100,00 (SEM FILTRO)"));
        QCOMPARE(barValues(*four.charts[1]), QList<double>{100});
        QCOMPARE(barValues(*four.charts[3]), QList<double>{});
        // The index counts from 0, so this is the period 30 days back. The large chart must take
        // over both the title and the bars of the small one.
        four.enlarge(1);
        QCOMPARE(four.DBChart5->title(), four.charts[1]->title());
        QCOMPARE(barValues(*four.DBChart5), QList<double>{100});
        QVERIFY(rec.texts().isEmpty());
    }

    // 061: 31 December in its year, 1 January of the next not; each total the sum of its bars;
    // a year that is not four digits runs nothing.
    void yearlyWindow()
    {
        TestDb db;
        order(db, {.pedido = 1, .date = {2023, 12, 31}, .company = 2, .valor = 100});
        order(db, {.pedido = 2, .date = {2024, 1, 1}, .company = 2, .valor = 40});
        order(db, {.pedido = 3, .date = {2024, 1, 20}, .company = 3, .valor = 60});
        order(db, {.pedido = 4, .date = {2024, 5, 2}, .company = 2, .valor = 25.5, .bordero = 3});
        MessageRecorder rec;
        TRepForDet061 w;
        w.show();
        w.textField(QStringLiteral("A1"))->setText(QStringLiteral("2023"));
        w.textField(QStringLiteral("A2"))->setText(QStringLiteral("2024"));
        w.textField(QStringLiteral("A3"))->setText(QStringLiteral("22"));
        w.Executa2Click();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("ANO INVÁLIDO!!!")});
        // The refused run stops before it draws anything, although the other two years were valid,
        // and leaves the run button usable for another try.
        QVERIFY(!w.DBChart1->series());
        QVERIFY(reporttests::frameButton(w, "Executa2")->isEnabled());
        w.textField(QStringLiteral("A3"))->setText(QStringLiteral("2025"));
        w.Executa2Click();
        // A year without orders still has its series: 2025 is there with nothing but zeros.
        QCOMPARE(w.DBChart1->seriesCount(), 3);
        // a colour per series here: the three years side by side
        QVERIFY(!colouredPerBar(*w.DBChart1));
        QCOMPARE(w.DBChart1->series()->count(), 3);
        const QList<double> y2023 = barValues(*w.DBChart1, 0), y2024 = barValues(*w.DBChart1, 1);
        QCOMPARE(y2023.size(), 12);
        // Months count from 0, so index 11 is December.
        QCOMPARE(y2023[11], 100.0);
        QCOMPARE(sum(y2023), 100.0);
        // January 2024 adds orders 2 and 3 across both companies, 40 + 60.
        QCOMPARE(y2024[0], 100.0);
        QCOMPARE(y2024[4], 25.5);
        QCOMPARE(sum(barValues(*w.DBChart1, 2)), 0.0);
        QCOMPARE(w.DBChart1->title(),
                 QStringLiteral("Comparativo 3 ANOS  TOT.1 : 100,00 TOT.2 : 125,50 TOT.3 : 0,00 (SEM FILTRO)"));
        w.setFilter(QStringLiteral("company"), 3, QStringLiteral("BETA"));
        w.Executa2Click();
        // Of the orders of 2024 only number 3, with 60, belongs to company 3. The years typed
        // earlier are still in the fields.
        QCOMPARE(sum(barValues(*w.DBChart1, 1)), 60.0);
        QVERIFY(w.DBChart1->title().endsWith(QStringLiteral("TOT.2 : 60,00 TOT.3 : 0,00 (BETA)")));
    }

    // The print button of each chart window: the dialog answered Cancel prints no page; answered
    // OK, the chart on the printer it chose.
    void printAnswered_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("106") << "106";
        QTest::newRow("117 ampliado") << "117";
        QTest::newRow("060") << "060";
        QTest::newRow("061") << "061";
    }
    void printAnswered()
    {
        QFETCH(QString, window);
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        seller(db, 7, QStringLiteral("PEDRO"));
        order(db, {.pedido = 1, .date = {2024, 3, 1}, .company = 2, .seller = 7, .valor = 100});
        MessageRecorder rec;
        // The window is owned through its base class, while the button is taken from the concrete
        // type first. The button belongs to the window and lives no longer than w.
        std::unique_ptr<reports::ReportWindow> w;
        QPushButton* button = nullptr;
        if (window == "106") {
            auto* x = new TRepForDet106;
            w.reset(x);
            button = x->SpeedButton1;
        } else if (window == "117") {
            auto* x = new TRepForDet117;
            w.reset(x);
            button = x->SpeedButton1;
        } else if (window == "060") {
            auto* x = new TRepForDet060;
            w.reset(x);
            button = x->SpeedButton1;
        } else {
            auto* x = new TRepForDet061;
            w.reset(x);
            button = x->SpeedButton1;
            // This window takes three years in place of a period, which is why it is also run
            // without runOver below.
            x->textField(QStringLiteral("A1"))->setText(QStringLiteral("2022"));
            x->textField(QStringLiteral("A2"))->setText(QStringLiteral("2023"));
            x->textField(QStringLiteral("A3"))->setText(QStringLiteral("2024"));
        }
        w->resize(1200, 760);
        w->show();
        // The clicks below are real mouse events, so the window must be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        if (window == "061")
            w->Executa2Click();
        else
            runOver(*w, QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"));
        // In this window the print button shows only while a chart is enlarged.
        if (auto* four = qobject_cast<TRepForDet117*>(w.get()))
            four->enlarge(0);
        QVERIFY(button->isVisible());
        const QString printed = db.root() + QStringLiteral("/impresso.pdf");
        bool answer = false;
        int asked = 0;
        ChartPrint::Dialog old = ChartPrint::setDialog([&](QPrinter& p, QWidget*) {
            ++asked;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(printed);
            return answer;
        });
        // The event loop runs for 20 ms between press and release, so whatever the press queues is
        // handled before the button comes up.
        const auto click = [button] {
            QTest::mousePress(button, Qt::LeftButton);
            QTest::qWait(20);
            QTest::mouseRelease(button, Qt::LeftButton);
        };
        click();
        QCOMPARE(asked, 1);
        QVERIFY(!QFile::exists(printed));
        answer = true;
        click();
        // The former dialog goes back before the checks that follow, so if one of them ends the
        // slot, no function using its local variables stays installed.
        ChartPrint::setDialog(old);
        QCOMPARE(asked, 2);
        QVERIFY(QFile::exists(printed));
        // "TOT" is in the titles of all four windows once they have run, so finding it shows the
        // chart was printed with its title. On failure the text that was found is reported.
        QVERIFY2(pdfText(printed).contains(QStringLiteral("TOT")), qPrintable(pdfText(printed)));
        QVERIFY(rec.texts().isEmpty());
    }

    // The drawing routine into a PDF of its own, inside the margins; it lays the chart out
    // without running what the rest of the program has queued.
    void printedChart()
    {
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        order(db, {.pedido = 1, .date = {2024, 3, 1}, .company = 2, .valor = 100});
        MessageRecorder rec;
        TRepForDet106 w;
        w.show();
        runOver(w, QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"));
        const QString dir = db.root();
        const QString own = dir + QStringLiteral("/grafico.pdf");
        bool queuedRan = false;
        QObject elsewhere;
        // A queued call waits until the event loop turns. If drawing processed events to get its
        // layout done, this one would run too and set the flag.
        QMetaObject::invokeMethod(&elsewhere, [&queuedRan] { queuedRan = true; }, Qt::QueuedConnection);
        {
            // The inner block matters: the writer finishes the file when it is destroyed, and the
            // file is read right after.
            QPdfWriter pdf(own);
            ChartPrint::draw(*w.DBChart1, pdf);
        }
        QVERIFY(!queuedRan);
        // Running the queue now proves that the call was really waiting, so the check before it
        // was not true by accident.
        QCoreApplication::processEvents();
        QVERIFY(queuedRan);
        QVERIFY(pdfText(own).contains(QStringLiteral("TOT.: 100,00")));
        QVERIFY(drawsSomething(own, dir));
        // On a page of 1000 by 2000 the area leaves 150 free on each side and 620 both above and
        // below, which puts the chart in the middle of the page.
        const QRectF a = ChartPrint::area(QRectF(0, 0, 1000, 2000));
        QCOMPARE(a, QRectF(150, 620, 700, 760));
    }
};

KQ_REGISTER_TEST(TestQuotaCharts, "test_quota_charts");
#include "test_quota_charts.moc"
