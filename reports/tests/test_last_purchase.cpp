// The last purchase per customer: which orders count (period, recency, cancelled, situation,
// deactivated company, cities), the company of the latest order on a tie of dates, the marked
// cities taken from the run and not from the shared column, the simple sheet and the matrix of
// every active company.
#include "customer_analysis_fixture.h"
#include "frame_part.h"

#include "reports/customers/last_purchase_119.h"
#include "reports/frame/city_selection.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

// The tests of this class share these orders, so a new or changed row moves their expected lines
// and also the company totals that matrix() reads from the headings.
void seed119(TestDb& db)
{
    seedAgency(db); // 10 A CAMPINAS, 11 B SANTOS, 12 C CURITIBA active; 13 D SANTOS deactivated
    // Sets ESTADO to 0 on the companies already seeded, so that GAMA, inserted next with 1, stands
    // alone as the deactivated one. In the other order the update would reset GAMA too.
    db.exec(DbId::Trans, QStringLiteral("update REPRES set ESTADO = 0"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, ESTADO) values (3, 'GAMA TEXTIL', 'GAMA', 1)"));
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (1, 'GRUPO UM')"));
    // Each entry starts with order number, company, customer, date and value. 3002 and 3003 tie on
    // 20/12 for customer 10; 3006, customer 12's one order, is GAMA's; 3008 names customer 99,
    // whom no expected line carries; 3009 falls one day before December, with a value of 999 that
    // would show in a total.
    const CustomerOrder orders[] = {
        {3001, 1, 10, "2025-12-05", 100, 0, 0, 1, 0}, {3002, 2, 10, "2025-12-20", 200, 0, 0, 1, 0},
        {3003, 1, 10, "2025-12-20", 50, 0, 0, 1, 0},  {3004, 2, 11, "2025-12-02", 300, 0, 0, 1, 0},
        {3006, 3, 12, "2025-12-30", 500, 0, 0, 1, 0}, {3007, 1, 13, "2025-12-10", 40, 0, 0, 1, 0},
        {3008, 1, 99, "2025-12-10", 30, 0, 0, 1, 0},  {3009, 1, 10, "2025-11-30", 999, 0, 0, 1, 0},
    };
    for (const CustomerOrder& o : orders)
        insertCustomerOrder(db, o);
    // The trailing 4 marks the order as cancelled. It holds customer 11's latest date, so the list
    // has to fall back to 3004 of 02/12, while the matrix shows 28/12 under ALFA.
    insertCustomerOrder(db, {3005, 1, 11, "2025-12-28", 10, 0, 0, 1, 0}, 4);
}

// An empty kind adds no filter. ESCOLHIDO is no seeded name, so a heading that shows it took the
// text from the request and not from a table.
ReportRequest request(const QString& kind = {}, int code = 0)
{
    ReportRequest q = decemberRequest();
    if (!kind.isEmpty())
        q.filters.insert(kind, {code, {}, QStringLiteral("ESCOLHIDO")});
    return q;
}

// Renders each row as "code dd/MM company", for example "11 02/12 BETA MODAS". The rows keep the
// table's order, so comparing the lists checks the sorting as well.
QStringList lines(const ReportTable& t)
{
    QStringList out;
    for (int i = 0; i < int(t.rows.size()); ++i)
        out << QStringLiteral("%1 %2 %3").arg(t.value(i, "Codigo").toInt()).arg(t.value(i, "DatUltCom").toDate().toString("dd/MM"),
                                                                             t.value(i, "NomEmp").toString());
    return out;
}

} // namespace

class TestLastPurchase : public QObject {
    Q_OBJECT
private slots:
    void rows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("recency");
        QTest::addColumn<int>("situation");
        QTest::addColumn<QStringList>("cities");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        // on 20/12 customer 10 bought from both companies: the higher order number is the latest
        QTest::newRow("all") << "" << 0 << "" << 0 << none
                             << QStringList{"10 20/12 ALFA CALCADOS", "11 02/12 BETA MODAS", "13 10/12 ALFA CALCADOS"};
        QTest::newRow("active") << "" << 0 << "" << 1 << none
                                << QStringList{"10 20/12 ALFA CALCADOS", "11 02/12 BETA MODAS"};
        // The limit keeps 20/12 and drops 10/12 and 02/12.
        QTest::newRow("recency 30 days") << "" << 0 << "30" << 0 << none << QStringList{"10 20/12 ALFA CALCADOS"};
        QTest::newRow("no number is no limit") << "" << 0 << "x" << 1 << none
                                               << QStringList{"10 20/12 ALFA CALCADOS", "11 02/12 BETA MODAS"};
        // With company 2 named, order 3003 no longer competes, so 3002 of the same day gives
        // customer 10 to BETA.
        QTest::newRow("company") << "company" << 2 << "" << 0 << none
                                 << QStringList{"10 20/12 BETA MODAS", "11 02/12 BETA MODAS"};
        // Customer 12 did buy from GAMA in the period, yet naming that company does not bring the
        // order back.
        QTest::newRow("deactivated company named") << "company" << 3 << "" << 0 << none << QStringList{};
        QTest::newRow("group") << "customerGroup" << 1 << "" << 0 << none << QStringList{"10 20/12 ALFA CALCADOS"};
        // SANTOS holds customers 11 and 13. Situation 0 lists both when no city is given, but a
        // choice by city drops the deactivated 13.
        QTest::newRow("cities: active customers only") << "" << 0 << "" << 0 << QStringList{"SANTOS"}
                                                       << QStringList{"11 02/12 BETA MODAS"};
        QTest::newRow("cities and blocked") << "" << 0 << "" << 3 << QStringList{"SANTOS", "CAMPINAS"} << QStringList{};
    }
    void rows()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        QFETCH(QString, recency);
        QFETCH(int, situation);
        QFETCH(QStringList, cities);
        QFETCH(QStringList, expected);
        TestDb db;
        seed119(db);
        // another workstation's marks: the run goes by its own cities
        db.exec(DbId::Main, QStringLiteral("update CLIENTE set SELECIONADO = 1 where CODIGO = 10"));
        ReportRequest q = request(kind, code);
        q.options.insert(lastPurchase::kRecency, recency);
        q.options.insert(lastPurchase::kSituation, situation);
        q.cities = cities;
        const ReportResult r = gatherSorted(db, lastPurchase119(), q);
        QCOMPARE(lines(r.rows), expected);
        // The same count is expected of every data row, so a filter or city list that costs a
        // query of its own fails here.
        QCOMPARE(r.statements, 3);
    }

    // The window marks the active customers of the marked cities and prints from its own list.
    void windowMarksAndPrints()
    {
        TestDb db;
        seed119(db);
        db.exec(DbId::Main, QStringLiteral("update CLIENTE set SELECIONADO = 1 where CODIGO = 12"));
        TRepForDet119 w;
        w.show();
        w.SelCliClick();
        for (int i = 0; i < w.cities()->shownCount(); ++i)
            if (w.cities()->shownCity(i)->cidade == QLatin1String("SANTOS"))
                w.cities()->toggle(i);
        w.setPeriodText(QStringLiteral("01/12/2025"), QStringLiteral("31/12/2025"));
        report::PreparedReport shown;
        // The sink writes to the local variable shown. The old sink goes back before the first
        // check because a failing QCOMPARE returns at once and would leave a sink that refers to a
        // dead variable.
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport& p) { shown = p; });
        w.Executa2Click();
        report::setPreviewSink(old);
        QCOMPARE(lines(w.lastResult()->rows), QStringList{"11 02/12 BETA MODAS"});
        // Customer 12's earlier mark has to be gone, and customer 13, also of SANTOS, gets none
        // because it is deactivated.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select list(CODIGO) from CLIENTE where SELECIONADO = 1")).toString(),
                 QStringLiteral("11"));
        const QStringList texts = reporttest::texts(shown, 0);
        QVERIFY(texts.contains("Que compraram no período com a data da última compra"));
        QVERIFY(texts.contains("BETA MODAS"));
        QCOMPARE(w.cities()->shownCount(), 1);
        QVERIFY(w.SpeedButton3->isEnabled());
    }

    void simpleSheet()
    {
        TestDb db;
        seed119(db);
        db.exec(DbId::Trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (7, 'LITORAL')"));
        db.exec(DbId::Main, QStringLiteral("update CLIENTE set CODIGOREGIAO = 7, TELEFONE = '01133334444' where CODIGO = 11"));
        ReportRequest q = request(QStringLiteral("region"), 7);
        ReportResult r = gatherSorted(db, lastPurchase119(), q);
        QStringList got;
        sheetLines(db, lastPurchase119(), q, r,
                   QStringLiteral("for i in range(1,5): print(ws.cell(i,1).value)\n"
                                  "print('|'.join(str(ws.cell(5,c).value) for c in range(1,9)))\n"
                                  "print(ws.cell(6,1).value)\n"
                                  "print(repr(ws.cell(7,1).value), ws.cell(7,4).value.date(), ws.cell(7,4).number_format,"
                                  " repr(ws.cell(7,5).value), ws.cell(7,3).value)\n"),
                   &got);
        // Rows 1 to 4 are headings, row 5 the column names, row 6 blank, and the data starts at
        // row 7. The quotes from repr show that code and phone are text, which keeps the phone's
        // leading zero, while the date is a real date with a number format.
        QCOMPARE(got, (QStringList{"COM A DATA DA ÚLTIMA COMPRA - 119", "Vend.: SEM FILTRO", "ESCOLHIDO", "01/12/2025 A 31/12/2025",
                                   "CÓDIGO|NOME CLIENTE|NOME REPRES.|DT. ULTIMA COMPRA|TELEFONE|CIDADE|UF|EMAIL", "None",
                                   "'11' 2025-12-02 dd\" . \"mm\" . \"yyyy '01133334444' BETA MODAS"}));
    }

    // ALFA's 220 is 100 + 50 + 40 + 30, so it counts customers 13 and 99, who get no line.
    // Customer 10's 350 is 100 + 200 + 50. Customer 12's 500 is GAMA's, which has no column, hence
    // None twice.
    void matrix_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("recency");
        QTest::addColumn<QStringList>("expected"); // code value dates-per-column
        // companies by value: BETA 500, ALFA 220 (the cancelled order and GAMA left out); the
        // customers by value over every company; the cancelled order's date still shows
        QTest::newRow("all") << "" << 0 << ""
                             << QStringList{"12 500.0 None None", "10 350.0 2025-12-20 2025-12-20", "11 300.0 2025-12-02 2025-12-28"};
        // Naming company 1 empties BETA's dates but leaves the values: customer 10 still shows
        // 350, not ALFA's 150.
        QTest::newRow("company") << "company" << 1 << ""
                                 << QStringList{"12 500.0 None None", "10 350.0 None 2025-12-20", "11 300.0 None 2025-12-28"};
        // At 20 days customer 10's 20/12 is too old. 02/12 is older still, so customer 11 stays
        // through the cancelled order of 28/12.
        QTest::newRow("recency") << "" << 0 << "20" << QStringList{"12 500.0 None None", "11 300.0 2025-12-02 2025-12-28"};
    }
    void matrix()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        QFETCH(QString, recency);
        QFETCH(QStringList, expected);
        TestDb db;
        seed119(db);
        ReportRequest q = request(kind, code);
        q.options.insert(lastPurchase::kRecency, recency);
        q.options.insert(lastPurchase::kMatrix, true);
        ReportResult r = gatherSorted(db, lastPurchase119(), q);
        QVERIFY(r.statements <= 8);
        const sheet::XlsxWriter book = lastPurchase119().own.workbook(q, r);
        const QString xlsx = db.root() + QStringLiteral("/matrix.xlsx");
        book.save(xlsx);
        // Prints the filter line, the company headings, the customer lines until column 1 is
        // empty, and last the formats of row 7. The takeFirst and takeLast calls below rely on
        // that order to leave just the customer lines.
        const QString read = QStringLiteral(
            "import openpyxl,sys\nws=openpyxl.load_workbook(sys.argv[1]).active\n"
            "print(ws.cell(4,1).value); print(ws.cell(5,8).value, '|', ws.cell(5,9).value, '|', ws.cell(5,10).value)\n"
            "d=lambda v: v.date() if v else None\n"
            "r=6\n"
            "while ws.cell(r,1).value: print(ws.cell(r,1).value, float(ws.cell(r,3).value), d(ws.cell(r,8).value), d(ws.cell(r,9).value)); r+=1\n"
            "print(ws.cell(7,3).number_format, ws.cell(7,8).number_format if ws.cell(7,8).value else '', sep='|')\n");
        KQ_RUN_TOOL(py, "/usr/bin/python3", QStringLiteral("-c"), read, xlsx);
        QStringList got = QString::fromUtf8(py.out).trimmed().split(u'\n');
        QCOMPARE(got.takeFirst(), QStringLiteral("REPRESENTADA: ") + (kind.isEmpty() ? "SEM FILTRO" : "ESCOLHIDO"));
        // Neither the company filter nor the recency changes these totals. None in column 10 shows
        // that no third company has a column.
        QCOMPARE(got.takeFirst(), QString("BETA MODAS  -  R$ 500,00 | ALFA CALCADOS  -  R$ 220,00 | None"));
        // the company columns' cells are the declared family's: dates in its format
        const QString formats = got.takeLast();
        const ReportColumn* family = lastPurchase119().columns.find(QStringLiteral("Emp2"));
        QVERIFY(family && family->type == ReportColumn::Type::Date);
        // The text ends in a bar when column 8 of row 7 is empty, as with company 1, where that
        // row is customer 10 without a BETA date; there is then no format to compare.
        if (!formats.endsWith(u'|'))
            QCOMPARE(formats.section(u'|', 1), family->sheetFormat);
        QCOMPARE(got, expected);
    }
};

KQ_REGISTER_TEST(TestLastPurchase, "test_last_purchase");
#include "test_last_purchase.moc"
