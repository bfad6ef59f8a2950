// The programmed orders: only orders made programmed, by their programmed date (both ends
// included), the filters together; the report by date, the workbook by number with its totals
// two rows below; a period that is no date refused before anything runs.
#include "report_fixture.h"
#include "frame_part.h"

#include "reports/frame/report_run.h"
#include "reports/general/programmed_orders_070.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/tests/report_test_support.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

// PEDIDO, PROGRAMADO, DATAPROGRAMACAO, customer, company, seller, value, pieces
struct Programmed {
    // The number in pedido fills both PEDIDO and PEDIDOVENDEDOR; a programado of 0 stands for an
    // order that was not made programmed.
    int pedido, programado;
    const char* prog;
    int cli, rep, ven;
    double valor, qtd;
};
const Programmed kProgrammed[] = {
    {2001, 1001, "2026-03-10", 10, 1, 5, 100.10, 10},
    {2002, 1002, "2026-03-01", 11, 2, 5, 50.05, 4},
    {2003, 0, "2026-03-05", 10, 1, 5, 999, 99},       // not programmed
    {2004, 1001, "2026-03-31", 77, 9, 6, 10, 1},      // end day; customer and company unknown
    {2005, 1001, "2026-04-01", 10, 1, 5, 5, 1},       // after the period
    {2006, 1003, "2026-03-01", 10, 1, 6, 20, 2},
};

void seedProgrammed(TestDb& db)
{
    seedAgency(db);
    // The order date is 2 January for each row, outside March, so a selection by DATAPEDIDO
    // instead of DATAPROGRAMACAO would find none of them.
    for (const Programmed& p : kProgrammed)
        db.exec(DbId::Main,
                QStringLiteral("insert into CAPPED (PEDIDO, PEDIDOVENDEDOR, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR,"
                               " DATAPEDIDO, DATAPROGRAMACAO, PROGRAMADO, VALORPEDIDO, QTDTOTAL, CONDICAOPAGAMENTO)"
                               " values (:p, :p, :c, :r, :v, '2026-01-02', :d, :g, :val, :q, '30/60')"),
                {{":p", p.pedido}, {":c", p.cli}, {":r", p.rep}, {":v", p.ven},
                 {":d", QDate::fromString(QString::fromLatin1(p.prog), Qt::ISODate)}, {":g", p.programado},
                 {":val", p.valor}, {":q", p.qtd}});
}

ReportRequest march()
{
    // The period is set twice, as typed text and as dates, because no window parses it here; a
    // test that moves the start has to move both, as pdfAndWorkbook does.
    ReportRequest q;
    q.fromText = QStringLiteral("01/03/2026");
    q.toText = QStringLiteral("31/03/2026");
    q.from = day(1, 3, 2026);
    q.to = day(31, 3, 2026);
    return q;
}

} // namespace

// Takes the place of the desktop's file opener. QDesktopServices finds open by its name, so it has
// to stay a slot of a Q_OBJECT class; the URLs are kept and no program starts.
class Opener070 : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class TestProgrammedOrders : public QObject {
    Q_OBJECT
private slots:
    void selection_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("customer");
        QTest::addColumn<int>("seller");
        QTest::addColumn<QList<int>>("byDate");
        // 2002 and 2006 both fall on 1 March, then come 2001 on the 10th and 2004 on the 31st; the
        // order within the pair is part of the expectation.
        QTest::newRow("no filter") << 0 << 0 << 0 << QList<int>{2002, 2006, 2001, 2004};
        QTest::newRow("company") << 1 << 0 << 0 << QList<int>{2006, 2001};
        QTest::newRow("company and seller") << 1 << 0 << 6 << QList<int>{2006};
        QTest::newRow("customer") << 0 << 11 << 0 << QList<int>{2002};
        // 2002 is of company 2 and 2001 of customer 10, but no order selected in March has both,
        // so filters joined by "or" would return rows here.
        QTest::newRow("nothing matches") << 2 << 10 << 0 << QList<int>{};
    }
    void selection()
    {
        QFETCH(int, company);
        QFETCH(int, customer);
        QFETCH(int, seller);
        QFETCH(QList<int>, byDate);
        TestDb db;
        seedProgrammed(db);
        ReportRequest q = march();
        // The three entries are inserted in each case; code 0 with "SEM FILTRO" must leave the
        // selection as wide as it was.
        q.filters.insert("company", {company, {}, company ? "ALFA CALCADOS" : "SEM FILTRO"});
        q.filters.insert("customer", {customer, {}, customer ? "CLIENTE B" : "SEM FILTRO"});
        q.filters.insert("seller", {seller, {}, seller ? "VEND" : "SEM FILTRO"});
        ReportRun run(db.dm(), q);
        ReportResult r = gather(programmedOrders070(), run);
        // The print order comes from the sort keys of the chosen layout, so the rows are sorted by
        // them before their numbers are compared.
        const LayoutChoice c = programmedOrders070().layout(q, r);
        r.rows.sortBy(c.sortKeys);
        QList<int> got;
        double value = 0, pieces = 0;
        for (int i = 0; i < int(r.rows.rows.size()); ++i) {
            got << r.rows.value(i, "PEDIDO").toInt();
            // The expected sums are built from the seed for the orders the report returned;
            // whether those are the right orders is checked by got. With no rows both sums stay 0.
            for (const Programmed& p : kProgrammed)
                if (p.pedido == got.last()) {
                    value += p.valor;
                    pieces += p.qtd;
                    // the programmed day also as its text, day first
                    const QString iso = QString::fromLatin1(p.prog);
                    // "2026-03-10" gives "10", "03" and "2026", hence "10/03/2026".
                    QCOMPARE(r.rows.value(i, "DataProgTexto").toString(),
                             iso.mid(8, 2) + u'/' + iso.mid(5, 2) + u'/' + iso.left(4));
                }
        }
        QCOMPARE(got, byDate);
        // QCOMPARE allows doubles a tiny relative difference, which matters because adding 50.05
        // and 100.10 as doubles may miss the exact decimal in the last bits.
        QCOMPARE(r.totals.value("ValorPedido").value<Money>().toDouble(), value);
        QCOMPARE(r.totals.value("QTD").value<Money>().toDouble(), pieces);
        // names joined in memory, a code without a registry row left empty
        for (int i = 0; i < int(r.rows.rows.size()); ++i)
            if (r.rows.value(i, "PEDIDO").toInt() == 2004) {
                // A join that drops unmatched rows would lose 2004 altogether, and the "no filter"
                // case would then fail on its list of numbers.
                QCOMPARE(r.rows.value(i, "CLIENTE").toString(), QString());
                QCOMPARE(r.rows.value(i, "REPRESENTADA").toString(), QString());
            } else if (r.rows.value(i, "PEDIDO").toInt() == 2002) {
                QCOMPARE(r.rows.value(i, "CLIENTE").toString(), QString("CLIENTE B"));
                QCOMPARE(r.rows.value(i, "REPRESENTADA").toString(), QString("BETA MODAS"));
            }
    }

    // The PDF by date with its totals; the workbook by number, and with no order its zero totals
    // on row 10.
    void pdfAndWorkbook_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("firstRow");
        QTest::addColumn<QString>("totals");
        // By number 2001 comes first, on row 9. The four orders fill rows 9 to 12, so the totals
        // stand on row 14.
        QTest::newRow("march") << "01/03/2026" << "2001 2026-03-10|dd/mm/yyyy CLIENTE A ALFA CALCADOS 10 100.1 \"R$ \"#,##0.00"
                               << "r14 17 180.15";
        // The seven "None" are the six empty cells of row 9 and the missing number format.
        QTest::newRow("no programmed order") << "31/03/2027" << "None None None None None None None" << "r10 0 0";
    }
    void pdfAndWorkbook()
    {
        QFETCH(QString, from);
        QFETCH(QString, firstRow);
        QFETCH(QString, totals);
        TestDb db;
        seedProgrammed(db);
        ReportRequest q = march();
        q.fromText = from;
        q.from = QDate::fromString(from, QStringLiteral("dd/MM/yyyy"));
        // The later start, 31/03/2027, lies past the end set by march(), so the end is moved up to
        // it and the period is that one day, on which nothing is programmed.
        if (q.from > q.to)
            q.to = q.from;
        const ReportDefinition& def = programmedOrders070();
        ReportRun run(db.dm(), q);
        ReportResult r = gather(def, run);
        const QString pdf = db.root() + QStringLiteral("/prog.pdf");
        preparePages(def, q, r, QStringLiteral("AGENCIA MODELO"), day(15, 1, 2026)).writePdf(pdf);
        const QString t = kqtest::pdfText(pdf);
        QVERIFY2(!t.isEmpty(), "pdftotext is missing or failed");
        QVERIFY2(t.contains("PEDIDOS PROGRAMADOS"), qPrintable(t));
        QVERIFY(t.contains(q.periodText()));
        if (r.rows.rows.empty()) {
            // Zero pieces followed by the zero value: the totals are printed even without orders.
            QVERIFY2(t.contains(QRegularExpression(QStringLiteral("\\b0\\s+0,00"))), qPrintable(t));
        } else {
            QVERIFY2(t.contains("180,15"), qPrintable(t));
            // By date 2002 (1 March) stands before 2001 (10 March), the reverse of the workbook,
            // so one shared sort for both outputs would fail here or on the workbook's first row.
            QVERIFY(t.indexOf("2002") < t.indexOf("2001"));
        }

        sheet::XlsxWriter book;
        ReportTable rows = r.rows;
        fillSheet(sheetOf(def, q, r), rows, book);
        const QString xlsx = db.root() + QStringLiteral("/prog.xlsx");
        book.save(xlsx);
        // The script prints four lines: the title, the heading in D7, row 9 with the format of its
        // last cell, and the lowest filled row of column 5 with its two totals. Dates carry their
        // number format after a bar, so a date stored as plain text would not match.
        const QString read = QStringLiteral(
            "import openpyxl,sys\n"
            "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
            "g=lambda v: '%g' % v if isinstance(v,(int,float)) else str(v)\n"
            "print(ws.cell(2,1).value); print(ws.cell(7,4).value)\n"
            "d=lambda c: c.value.date().isoformat()+'|'+c.number_format if hasattr(c.value,'date') else g(c.value)\n"
            "print(' '.join(d(ws.cell(9,c)) for c in range(1,7)), ws.cell(9,6).number_format if ws.cell(9,6).value is not None else 'None')\n"
            "r=max(r for r in range(1,40) if ws.cell(r,5).value is not None)\n"
            "print('r%d' % r, g(ws.cell(r,5).value), g(ws.cell(r,6).value))\n");
        KQ_RUN_TOOL(py, "/usr/bin/python3", QStringLiteral("-c"), read, xlsx);
        const QStringList lines = QString::fromUtf8(py.out).trimmed().split(u'\n');
        // value() gives an empty string for a line that is not there, so short output fails the
        // comparison instead of reading past the list.
        QCOMPARE(lines.value(0), QString("PEDIDOS PROGRAMADOS"));
        QCOMPARE(lines.value(1), QString("REPRESETNADA"));
        QCOMPARE(lines.value(2), firstRow);
        QCOMPARE(lines.value(3), totals);
    }

    // "PARA O EXCEL" shows the workbook and says nothing.
    void workbookSaysNothing()
    {
        TestDb db;
        seedProgrammed(db);
        MessageRecorder rec;
        Opener070 spy;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &spy, "open");
        TRepForDet070 w;
        w.setPeriodText(QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
        w.SpeedButton2Click();
        // The handler is registered for the whole process while spy is local, so it is removed
        // before spy goes. The click therefore has to open the file before it returns.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(spy.opened.size(), 1);
    }

    // A period that is no date is refused before the run; the buttons stay usable.
    void invalidPeriodRefused()
    {
        TestDb db;
        seedProgrammed(db);
        MessageRecorder rec;
        TRepForDet070 w;
        // Only the start is wrong; the valid end must not let the period through.
        w.setPeriodText(QStringLiteral("32/03/2026"), QStringLiteral("31/03/2026"));
        w.Executa2Click();
        w.SpeedButton2Click();
        // One message for each click, so both the report and the workbook check the period
        // themselves.
        QCOMPARE(rec.texts(), (QStringList{QStringLiteral("Data Inválida"), QStringLiteral("Data Inválida")}));
        QVERIFY(!w.lastResult().has_value());
        QVERIFY(reporttests::frameButton(w, "Executa2")->isEnabled());
        QVERIFY(reporttests::frameButton(w, "SpeedButton2")->isEnabled());
    }
};

KQ_REGISTER_TEST(TestProgrammedOrders, "test_programmed_orders");
#include "test_programmed_orders.moc"
