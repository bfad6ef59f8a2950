// Customers by city and district: the active customers, or the marked cities' customers that
// are not deactivated; the marks left are the printed set, written in one transaction, the old
// ones of another seller kept when a seller is chosen.
#include "customer_fixture.h"
#include "frame_part.h"

#include "reports/frame/city_selection.h"
#include "reports/frame/report_run.h"
#include "reports/general/customer_report_055.h"
#include "reports/general/customers_by_place_062.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "platform/tests/report_test_support.h"
#include "testsupport/pdf_text.h"
#include "testsupport/user_input.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QPushButton>
#include <QTableView>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace reports;
using namespace reporttests;

// The first tests call the parts directly: gather, the writing of the marks, the city list and the
// pages. The last one goes through the windows, with real clicks. The seed leaves customer 13 as
// the only one marked, so "13" after a run means that the marks were not touched.
class TestCustomersByPlace : public QObject {
    Q_OBJECT
private slots:
    void selection_data()
    {
        QTest::addColumn<QStringList>("cities");
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("seller");
        QTest::addColumn<QList<int>>("printed");
        QTest::addColumn<QString>("marksAfter");
        // The order is part of the expectation: it goes by city, with 10 in CAMPINAS, 12 in
        // CURITIBA and 11 in SANTOS.
        QTest::newRow("no city: the active customers, marks untouched") << QStringList{} << 0 << 0 << QList<int>{10, 12, 11} << "13";
        QTest::newRow("region") << QStringList{} << 2 << 0 << QList<int>{12} << "13";
        // Choosing a city changes the rule: 14 comes in here though the active customers above
        // leave it out. With no seller chosen the old mark of 13 is cleared.
        QTest::newRow("a city: blocked too, not deactivated") << QStringList{"SANTOS"} << 0 << 0 << QList<int>{11, 14} << "11,14";
        QTest::newRow("two cities") << QStringList{"SANTOS", "CAMPINAS"} << 0 << 0 << QList<int>{10, 15, 11, 14}
                                    << "10,11,14,15";
        // 13 belongs to another seller than 6, so its mark stays next to the new one of 14. 11 is
        // in SANTOS too, but is not this seller's.
        QTest::newRow("city and seller: only that seller's marks cleared")
            << QStringList{"SANTOS"} << 0 << 6 << QList<int>{14} << "13,14";
        // City and region together leave nobody: nothing is printed, nothing new is marked, and 13
        // keeps its mark because it is not seller 6's.
        QTest::newRow("a city outside the region") << QStringList{"CAMPINAS"} << 1 << 6 << QList<int>{} << "13";
    }
    void selection()
    {
        QFETCH(QStringList, cities);
        QFETCH(int, region);
        QFETCH(int, seller);
        QFETCH(QList<int>, printed);
        QFETCH(QString, marksAfter);
        TestDb db;
        seedCustomers(db);
        ReportRequest q;
        q.cities = cities;
        // Code 0 stands for no filter, with the caption a window would show for it.
        q.filters.insert("region", {region, {}, region ? "SUL" : "SEM FILTRO"});
        q.filters.insert("seller", {seller, {}, seller ? "VEND" : "SEM FILTRO"});
        ReportRun run(db.dm(), q);
        // Gathering also writes the marks, which is why they are read straight after it, with
        // nothing printed in between.
        const ReportResult r = gather(customersByPlace062(), run);
        QList<int> got;
        for (int i = 0; i < int(r.rows.rows.size()); ++i)
            got << r.rows.value(i, "CODIGO").toInt();
        QCOMPARE(got, printed);
        QCOMPARE(marks(db), marksAfter);
    }

    // A failure while marking keeps the old marks whole.
    void failedMarksKeepTheOld()
    {
        TestDb db;
        seedCustomers(db);
        // The callback throws from inside writeSet. The exception must reach the caller, and
        // whatever was already written must be undone with the transaction: neither 10 nor 11
        // marked, and 13 not cleared.
        QVERIFY_THROWS_EXCEPTION(std::exception, CustomerSelectionMarks::writeSet(db.dm().KalmetQuib(), {10, 11}, 0, [] {
            throw std::runtime_error("interrompido");
        }));
        QCOMPARE(marks(db), QString("13"));
    }

    // A year's worth of chosen customers: every code of every width marked, in any order, in one
    // statement; the others' marks are cleared.
    void manyMarks()
    {
        TestDb db;
        seedCustomers(db);
        QList<int> codes, all;
        {
            // The inserts have a block of their own, so the query and this connection handle are
            // gone before writeSet starts its own transaction on the same database.
            QSqlDatabase main = db.dm().KalmetQuib();
            QVERIFY(main.transaction());
            QSqlQuery ins(main);
            QVERIFY(ins.prepare(QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, SELECIONADO) values (?, 'C', 1, ?)")));
            // Every code from 100 to 1999, then each 211th from 2000 on (2000, 2211, up to
            // 399946): 3787 customers with codes of three to six digits.
            for (int c = 100; c < 400000; c = c < 2000 ? c + 1 : c + 211) {
                ins.addBindValue(c);
                // Together with the choice by thirds below this gives all four cases: 100 is to be
                // marked, 103 keeps its mark, 105 loses it and 102 stays without one.
                ins.addBindValue(c % 2); // every other one marked before
                QVERIFY2(ins.exec(), qPrintable(ins.lastError().text()));
                all << c;
                if (c % 3 != 0)
                    codes << c;
            }
            QVERIFY(main.commit());
        }
        // Highest code first, so the marking cannot lean on an ascending list.
        std::reverse(codes.begin(), codes.end());
        // The code is in no row: it must neither fail the statement nor add to the count.
        codes << 999999; // chosen, then gone
        CustomerSelectionMarks::writeSet(db.dm().KalmetQuib(), codes, 0);
        QStringList expected;
        for (int c : all)
            if (c % 3 != 0)
                expected << QString::number(c);
        // Counted over the whole table, the seeded customers included: with no seller given the
        // mark of 13 has to go, and if it stayed the count would be one too high.
        QCOMPARE(db.scalar(DbId::Main, "select count(*) from CLIENTE where SELECIONADO = 1").toInt(), int(expected.size()));
        // The same number could still hide wrong codes, so the codes are compared too, sorted by
        // the inner select to match `expected`, which was built in ascending order.
        QCOMPARE(db.scalar(DbId::Main, "select list(CODIGO, ',') from (select CODIGO from CLIENTE where SELECIONADO = 1"
                                       " and CODIGO >= 100 order by CODIGO)").toString(),
                 expected.join(u','));
    }

    // The city list of a region; the PDF's city and district groups.
    void regionCitiesAndPdf()
    {
        TestDb db;
        seedCustomers(db);
        CityList list;
        // Region 2 has a single city, the one of customer 12, who was also the only one printed
        // for that region above.
        list.build(db.dm().KalmetQuib(), 2);
        QCOMPARE(list.cities().size(), 1);
        QCOMPARE(list.cities().at(0).cidade, QString("CURITIBA"));

        ReportRequest q;
        q.filters.insert("region", {0, {}, "SEM FILTRO"});
        q.filters.insert("seller", {5, {}, "JOAO VENDEDOR"});
        ReportRun run(db.dm(), q);
        ReportResult r = gather(customersByPlace062(), run);
        // the run reads what its layout prints
        const LayoutChoice layout = customersByPlace062().layout(q, r);
        // Asks the template itself which fields it prints, so a field added to the layout but not
        // to the query fails here by name instead of printing blank.
        for (const TemplateField& f : templateFields(report::Report::fromFile(layout.templatePath), layout.dataset))
            QVERIFY2(r.rows.column(f.field) >= 0, qPrintable(f.field));
        const QString pdf = db.root() + QStringLiteral("/lugares.pdf");
        preparePages(customersByPlace062(), q, r, QStringLiteral("AGENCIA MODELO"), day(15, 1, 2026)).writePdf(pdf);
        const QString t = kqtest::pdfText(pdf);
        QVERIFY2(!t.isEmpty(), "pdftotext is missing or failed");
        QVERIFY2(t.contains("RELAÇÃO DE CLIENTES"), qPrintable(t));
        QVERIFY(t.contains("JOAO VENDEDOR"));
        QVERIFY(t.contains("SEM FILTRO"));
        const int campinas = t.indexOf("CAMPINAS"), centro = t.indexOf("CENTRO"), a = t.indexOf("CLIENTE A");
        const int santos = t.indexOf("SANTOS"), ponta = t.indexOf("PONTA"), b = t.indexOf("CLIENTE B");
        // The first places must rise strictly, city, then district, then customer, for one group
        // after the other. Since the first is checked to be found, the rising order also proves
        // the rest: a text not found would give -1.
        QVERIFY2(campinas >= 0 && campinas < centro && centro < a && a < santos && santos < ponta && ponta < b, qPrintable(t));
        QVERIFY(!t.contains("CLIENTE C"));
    }

    void engineRefusalSaidInPortuguese_data()
    {
        QTest::addColumn<int>("window");
        QTest::newRow("customer report") << 55;
        QTest::newRow("customers by place") << 62;
    }
    // A trigger of the agency's own refuses the marks a run leaves on the customers of the city
    // chosen: the clerk reads that the marks were kept and the engine's reason in Portuguese,
    // the engine's words go to the log, nothing is printed and the old marks stay.
    void engineRefusalSaidInPortuguese()
    {
        QFETCH(int, window);
        TestDb db;
        seedCustomers(db);
        // The trigger refuses each update of CLIENTE, so the very first change to a mark fails
        // with this exception's text.
        db.exec(DbId::Main, QStringLiteral("create exception KQ_KEEP 'registro protegido'"));
        db.exec(DbId::Main, QStringLiteral("create trigger KQ_KEEP_ROW for CLIENTE before update as begin exception KQ_KEEP; end"));
        MessageRecorder rec;
        std::unique_ptr<ReportWindow> made;
        if (window == 55)
            made = std::make_unique<TRepForDet055>();
        else
            made = std::make_unique<TRepForDet062>();
        ReportWindow& w = *made;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const auto press = [](QWidget* b, QPoint at = {}) { kqtest::pressAndRelease(b, at); };
        press(reporttests::part<QPushButton>(w, "SelCli"));
        QVERIFY(reporttests::part<QTableView>(w, "DBGrid1")->model()->rowCount() > 0);
        // a double click on the first city marks it: press, release, then the second press
        const QPoint city = reporttests::part<QTableView>(w, "DBGrid1")->visualRect(reporttests::part<QTableView>(w, "DBGrid1")->model()->index(0, 0)).center();
        // The clicks go to the viewport, because the table takes its mouse events there and
        // visualRect gives its place in the viewport's coordinates.
        press(reporttests::part<QTableView>(w, "DBGrid1")->viewport(), city);
        QTest::mouseDClick(reporttests::part<QTableView>(w, "DBGrid1")->viewport(), Qt::LeftButton, {}, city);
        QTest::mouseRelease(reporttests::part<QTableView>(w, "DBGrid1")->viewport(), Qt::LeftButton, {}, city);
        // The city is chosen but nothing has been said: choosing it does not write to CLIENTE yet,
        // or the trigger would have refused already.
        QCOMPARE(w.request().cities.size(), 1);
        QVERIFY(rec.texts().isEmpty());
        // Opened only just before the run, so that the log lines it holds are those of the run.
        kqtest::LogCapture log;
        int previews = 0;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
        press(reporttests::frameButton(w, "Executa2"));
        report::setPreviewSink(old);
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("registro protegido"), log, 2);
        // The window's own sentence, that the marks were kept, comes first in the message; the
        // reason follows it.
        QVERIFY(rec.texts().constFirst().startsWith(CustomerSelectionMarks::failedMessage()));
        // The marks are written before the report is shown, so a refusal there means no preview at
        // all.
        QCOMPARE(previews, 0);
        QCOMPARE(marks(db), QString("13"));
    }
};

// The .moc below carries the meta-object code of the class declared in this .cpp; QtTest finds the
// test slots through it.
KQ_REGISTER_TEST(TestCustomersByPlace, "test_customers_by_place");
#include "test_customers_by_place.moc"
