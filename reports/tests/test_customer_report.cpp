// The customer report: the chosen set computed from the cities, the segment and the company
// ordered from, printed as computed and left marked, whatever marks another workstation left;
// the four layouts; the workbook with its registry names and segment columns.
#include "customer_fixture.h"
#include "frame_part.h"

#include "reports/frame/report_run.h"
#include "reports/general/customer_report_055.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/tests/report_test_support.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_main.h"
#include "ui/grid_gesture.h"
#include "ui/message_recorder.h"

#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

// Builds overlapping sets so that each criterion gives a different list. Segment 1 holds 10, 11
// and 13, and segment 2 holds 12 and 10. Company 1 has orders from 10, 13 and 15, and company 2
// from 12. Customer 14 gets neither a segment nor an order, so only a city or the unnarrowed list
// can bring it in.
void seedSelection(TestDb& db)
{
    seedCustomers(db);
    db.exec(DbId::Trans, QStringLiteral("insert into SEGMENTO (CODIGO, DESCRICAO) values (1, 'CALCADOS')"));
    db.exec(DbId::Trans, QStringLiteral("insert into SEGMENTO (CODIGO, DESCRICAO) values (2, 'BOLSAS')"));
    // Only the first element names std::pair: the list's type is deduced from it, and the bare
    // braces after it convert to that type. Customer 10 appears under both segments, which later
    // fills two segment columns on one line.
    for (auto [cli, seg] : {std::pair{10, 1}, {11, 1}, {13, 1}, {12, 2}, {10, 2}})
        db.exec(DbId::Trans, QStringLiteral("insert into SEGCLI (CODCLI, CODSEG, DESCRICAO) values (:c, :s, :d)"),
                {{":c", cli}, {":s", seg}, {":d", seg == 1 ? "CALCADOS" : "BOLSAS"}});
    int pedido = 5000;
    // Customer 10 orders twice from company 1, yet the expected lists hold 10 once. The numbers
    // run from 5001 to 5005, because the counter is raised before it is bound.
    for (auto [cli, rep] : {std::pair{10, 1}, {13, 1}, {15, 1}, {12, 2}, {10, 1}})
        db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO) values (:p, :c, :r, '2025-12-01')"),
                {{":p", ++pedido}, {":c", cli}, {":r", rep}});
}

// Builds the request that the tests of this class share. A code of 0 means no choice, and the
// filter is still inserted, with the "SEM ..." text as its name; the printed title relies on that
// text. Situation 0 keeps everyone and 1 only the active customers.
ReportRequest request(const QStringList& cities, int segment, int company, int situation = 0, int seller = 0, int region = 0)
{
    ReportRequest q;
    q.cities = cities;
    q.filters.insert("segment", {segment, {}, segment ? QStringLiteral("CALCADOS - %1").arg(segment) : "SEM SEGMENTO"});
    q.filters.insert("company", {company, {}, company ? "ALFA CALCADOS" : "SEM FILTRO"});
    q.filters.insert("seller", {seller, {}, seller ? "VEND" : "SEM FILTRO"});
    q.filters.insert("region", {region, {}, region ? "REG" : "SEM FILTRO"});
    q.options.insert(customerReport::kSituation, situation);
    return q;
}

// Keeps the order of the result, so comparing with a list checks the sorting as well as the set.
QList<int> codes(const ReportResult& r)
{
    QList<int> out;
    for (int i = 0; i < int(r.rows.rows.size()); ++i)
        out << r.rows.value(i, "CODIGO").toInt();
    return out;
}

} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name ending in
// _data, once per row. The database is a local of the test slot, so marks or updates of one row
// never reach the next.
class TestCustomerReport : public QObject {
    Q_OBJECT
private slots:
    void selection_data()
    {
        QTest::addColumn<QStringList>("cities");
        QTest::addColumn<int>("segment");
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("situation");
        QTest::addColumn<int>("seller");
        QTest::addColumn<int>("region");
        // The printed list and the marks are separate columns because they can differ: a filter
        // may empty the list and still leave the chosen set marked.
        QTest::addColumn<QList<int>>("printed");
        QTest::addColumn<QString>("marksAfter");
        QTest::newRow("none: everyone, no mark") << QStringList{} << 0 << 0 << 0 << 0 << 0 << QList<int>{10, 11, 12, 13, 14, 15} << "";
        QTest::newRow("city only") << QStringList{"SANTOS"} << 0 << 0 << 0 << 0 << 0 << QList<int>{11, 13, 14} << "11,13,14";
        // The situation narrows the marks as well as the list: 13 and 14 are in SANTOS too, but
        // only 11 is left in both.
        QTest::newRow("city, active only") << QStringList{"SANTOS"} << 0 << 0 << 1 << 0 << 0 << QList<int>{11} << "11";
        QTest::newRow("segment only") << QStringList{} << 1 << 0 << 0 << 0 << 0 << QList<int>{10, 11, 13} << "10,11,13";
        QTest::newRow("company only") << QStringList{} << 0 << 1 << 0 << 0 << 0 << QList<int>{10, 13, 15} << "10,13,15";
        // The criteria are combined with "and". Segment 1 gives 10, 11, 13 and company 1 gives 10,
        // 13, 15, so 10 and 13 remain: 11 fails on the company and 15 on the segment.
        QTest::newRow("all three") << QStringList{"CAMPINAS", "SANTOS"} << 1 << 1 << 0 << 0 << 0 << QList<int>{10, 13} << "10,13";
        // Seller 6 leaves nobody to print, while the marks still hold the whole of segment 1.
        QTest::newRow("segment ignores the seller, the list does not")
            << QStringList{} << 1 << 0 << 0 << 6 << 0 << QList<int>{} << "10,11,13";
        // Customer 12 is the only one seeded with an order from company 2, and region 1 rules it
        // out before marking. An empty chosen set has to print nothing; treating it as "no choice"
        // would print the whole registry.
        QTest::newRow("company nobody of the region ordered from")
            << QStringList{} << 0 << 2 << 0 << 0 << 1 << QList<int>{} << "";
    }
    void selection()
    {
        QFETCH(QStringList, cities);
        QFETCH(int, segment);
        QFETCH(int, company);
        QFETCH(int, situation);
        QFETCH(int, seller);
        QFETCH(int, region);
        QFETCH(QList<int>, printed);
        QFETCH(QString, marksAfter);
        TestDb db;
        seedSelection(db);
        // another workstation's marks: they neither narrow nor widen this run
        db.exec(DbId::Main, QStringLiteral("update CLIENTE set SELECIONADO = 1 where CODIGO in (12, 15)"));
        // The marks on 12 and 15 are in place before the run starts. Of the two, only 15 may
        // appear in the marks afterwards, and only where company 1 chooses it; in the unnarrowed
        // case the marks have to end up empty.
        const ReportRequest q = request(cities, segment, company, situation, seller, region);
        ReportRun run(db.dm(), q);
        const ReportResult r = gather(customerReport055(), run);
        QCOMPARE(codes(r), printed);
        QCOMPARE(marks(db), marksAfter);
    }

    // With no city, segment or company to narrow it, the list is the one read of the registry.
    void plainListReadsOnce()
    {
        TestDb db;
        seedSelection(db);
        const ReportRequest q = request({}, 0, 0, 0);
        ReportRun run(db.dm(), q);
        const ReportResult r = gather(customerReport055(), run);
        QCOMPARE(codes(r), (QList<int>{10, 11, 12, 13, 14, 15}));
        // This is the statement count of the run with no narrowing; an extra query to work out a
        // chosen set would raise it.
        QCOMPARE(r.statements, 1);
    }

    void layouts_data()
    {
        // One string carries several options joined with "+", which layouts() splits again; an
        // empty string stands for the default layout.
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("full") << "" << QStringList{"Complemento:", "Cnpj:", "Email:", "CLIENTE A"} << QStringList{"PAGA EM DIA"};
        QTest::newRow("with notes") << QString(customerReport::kNotes) << QStringList{"PAGA EM DIA", "Email:"} << QStringList{};
        QTest::newRow("by city") << QString(customerReport::kByCity) << QStringList{"CAMPINAS", "Nome fan.:"}
                                 << QStringList{"Email:"};
        // Both options are switched on at once, and the absent texts prove which one wins: neither
        // the "Nome:" label nor the note may be printed.
        QTest::newRow("code and name, winning over notes") << QString(customerReport::kCodeAndName) + "+" + customerReport::kNotes
                                                           << QStringList{"( )", "CLIENTE A"} << QStringList{"Nome:", "PAGA EM DIA"};
    }
    void layouts()
    {
        QFETCH(QString, option);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        TestDb db;
        seedSelection(db);
        // Only customer 10 gets the note. It has to be in the database before the run, and the
        // layouts without notes are then checked for leaving it out.
        db.exec(DbId::Main, QStringLiteral("update CLIENTE set OBSERVACAO = 'PAGA EM DIA' where CODIGO = 10"));
        ReportRequest q = request({"CAMPINAS"}, 0, 0, 1);
        // SkipEmptyParts matters for the default layout: splitting an empty string would otherwise
        // give one empty part, and an option with an empty name would be set.
        for (const QString& o : option.split(u'+', Qt::SkipEmptyParts))
            q.options.insert(o, true);
        ReportRun run(db.dm(), q);
        ReportResult r = gather(customerReport055(), run);
        const QString pdf = db.root() + QStringLiteral("/clientes.pdf");
        // The date is passed in as 15 January 2026, so the pages do not depend on the day the test
        // runs.
        preparePages(customerReport055(), q, r, QStringLiteral("AGENCIA MODELO"), day(15, 1, 2026)).writePdf(pdf);
        // simplified() turns line breaks and runs of spaces into single spaces, so a phrase
        // matches however the extractor spaced it.
        const QString t = kqtest::pdfText(pdf).simplified();
        // Checked first because an empty text would satisfy each of the "absent" checks below.
        QVERIFY2(!t.isEmpty(), "pdftotext is missing or failed");
        QVERIFY2(t.contains("RELAÇÃO DE CLIENTES") && t.contains("SOMENTE OS ATIVADOS - SEM SEGMENTO"), qPrintable(t));
        for (const QString& s : present)
            QVERIFY2(t.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + t));
        for (const QString& s : absent)
            QVERIFY2(!t.contains(s), qPrintable(s));
    }

    // The run reads only what it prints: each field of the chosen layout, each column of the
    // workbook, is a column of the result, and a blob no shape prints is not read (its column
    // stays empty in every row).
    void readsWhatItPrints_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("notesRead");
        QTest::newRow("full") << "" << false;
        QTest::newRow("with notes") << QString(customerReport::kNotes) << true;
        QTest::newRow("by city") << QString(customerReport::kByCity) << false;
        QTest::newRow("code and name") << QString(customerReport::kCodeAndName) << false;
        QTest::newRow("workbook") << "" << true;
    }
    void readsWhatItPrints()
    {
        QFETCH(QString, option);
        QFETCH(bool, notesRead);
        TestDb db;
        seedSelection(db);
        // There is no where clause on purpose of the check below: with each customer holding all
        // three texts, a column that is empty in every row can only mean that the run did not read
        // it.
        db.exec(DbId::Main, QStringLiteral("update CLIENTE set OBSERVACAO = 'PAGA EM DIA', REFERENCIACOMERCIAL = 'BANCO',"
                                           " REFERENCIAREPRESENTANTE = 'AGENCIA'"));
        const ReportDefinition& def = customerReport055();
        ReportRequest q = request({}, 0, 0);
        if (!option.isEmpty())
            q.options.insert(option, true);
        // The tag of the data row selects the branch, so renaming the "workbook" row would send it
        // through the template branch instead.
        const bool workbook = QString::fromLatin1(QTest::currentDataTag()) == QLatin1String("workbook");
        if (workbook)
            q = def.sheetRequest(q);
        // The run is built from the request as it stands now, so the change made by sheetRequest()
        // has to come before this line.
        ReportRun run(db.dm(), q);
        const ReportResult r = gather(def, run);
        QStringList printed;
        if (workbook) {
            for (const SheetColumn& c : sheetOf(def, q, r).columns)
                printed << c.field;
        } else {
            const LayoutChoice layout = def.layout(q, r);
            // The field names are taken from the template file itself, so a field added to a
            // layout is checked without a change here.
            for (const TemplateField& f : templateFields(report::Report::fromFile(layout.templatePath), layout.dataset))
                printed << f.field;
        }
        // An empty list would find no missing column and pass without checking anything.
        QVERIFY(!printed.isEmpty());
        QStringList missing;
        // column() gives a negative index for a name the result does not have; the names are
        // collected so that one failure reports them all.
        for (const QString& f : printed)
            if (r.rows.column(f) < 0)
                missing << f;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u',')));
        // With no rows, read() would return false and the cases expecting an unread column would
        // pass for the wrong reason.
        QVERIFY(r.rows.rowCount() > 0);
        // True as soon as one row holds a value, so false means null in every row.
        auto read = [&r](const char* blob) {
            const int c = r.rows.column(QLatin1String(blob));
            for (int row = 0; row < r.rows.rowCount(); ++row)
                if (!r.rows.isNull(row, c))
                    return true;
            return false;
        };
        for (const char* blob : {"REFERENCIACOMERCIAL", "REFERENCIAREPRESENTANTE"})
            QCOMPARE(read(blob), workbook);
        QCOMPARE(read("OBSERVACAO"), notesRead);
    }

    // Rows 1 to 5, the registry names or their "SEM ..." texts, the segments each customer buys
    // in their own columns, a situation outside the four as its number.
    void workbook()
    {
        TestDb db;
        seedSelection(db);
        db.exec(DbId::Trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (1, 'SUDESTE')"));
        db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (1, 'REDE A')"));
        db.exec(DbId::Main, QStringLiteral("update CLIENTE set SITUACAO = 7 where CODIGO = 11"));
        const ReportDefinition& def = customerReport055();
        const ReportRequest q = def.sheetRequest(request({}, 0, 0));
        ReportRun run(db.dm(), q);
        ReportResult r = gather(def, run);
        sheet::XlsxWriter book;
        // fillSheet() gets a copy of the rows, so r stays as gathered while sheetOf() builds the
        // columns from it.
        ReportTable rows = r.rows;
        fillSheet(sheetOf(def, q, r), rows, book);
        const QString xlsx = db.root() + QStringLiteral("/clientes.xlsx");
        book.save(xlsx);
        const QString read = QStringLiteral(
            "import openpyxl,sys\n"
            "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
            "print(ws.cell(1,1).value, '|', ws.cell(2,1).value, '|', ws.cell(4,1).value)\n"
            "print(ws.cell(5,1).value, ws.cell(5,41).value, ws.cell(5,42).value, ws.cell(5,43).value, ws.cell(5,44).value)\n"
            "v=lambda r,c: ws.cell(r,c).value\n"
            "print(v(7,1), v(7,2), v(7,5), v(7,34), v(7,35), v(7,36), v(7,37), v(7,38), v(7,39), v(7,40), v(7,42), v(7,43))\n"
            "print(v(8,1), v(8,2), v(8,42), v(8,43))\n"
            "print(v(9,1), v(9,37), v(9,40), v(9,42), v(9,43))\n");
        // With -c, Python puts "-c" in argv[0], so the workbook's path is argv[1], as the script
        // expects.
        KQ_RUN_TOOL(py, "/usr/bin/python3", QStringLiteral("-c"), read, xlsx);
        const QStringList lines = QString::fromUtf8(py.out).trimmed().split(u'\n');
        // value() returns an empty string past the end, so a script that printed too little fails
        // the comparison instead of reading out of range.
        QCOMPARE(lines.value(0), QString("RELAÇÃO DE CLIENTES | REP.:  SEM FILTRO | REG.:  SEM FILTRO"));
        QCOMPARE(lines.value(1), QString("CÓDIGO OBSERVAÇÃO CLIENTE CALCADOS BOLSAS None"));
        QCOMPARE(lines.value(2), QString("10 ATIVO SEM DATA SEM TRANSPORTADORA 1 SUDESTE 1 REDE A 5 JOAO VENDEDOR CALCADOS BOLSAS"));
        // Segment cells hold the segment's name or stay empty: 11 buys only CALCADOS, so column 43
        // reads None.
        QCOMPARE(lines.value(3), QString("11 7 CALCADOS None"));
        QCOMPARE(lines.value(4), QString("12 1 VENDEDOR NÃO ENCONTRADO None BOLSAS"));
    }

    // A swipe up moves the segment grid 13 rows forward, a swipe down 21 rows back.
    void segmentGridSwipes()
    {
        TestDb db;
        seedAgency(db);
        for (int c = 1; c <= 40; ++c)
            db.exec(DbId::Trans, QStringLiteral("insert into SEGMENTO (CODIGO, DESCRICAO) values (:C, :D)"),
                    {{QStringLiteral("C"), c}, {QStringLiteral("D"), QStringLiteral("SEGMENTO %1").arg(c)}});
        MessageRecorder rec;
        TRepForDet055 w;
        w.show();
        QVERIFY(reporttests::part<QTableView>(w, "DBGridSeg")->model()->rowCount() >= 40);
        // The start row is set explicitly, because the expected rows below count from row 0.
        reporttests::part<QTableView>(w, "DBGridSeg")->setCurrentIndex(reporttests::part<QTableView>(w, "DBGridSeg")->model()->index(0, 0));
        QVERIFY(swipeGrid(reporttests::part<QTableView>(w, "DBGridSeg"), QStringLiteral("sgiUp")));
        QCOMPARE(reporttests::part<QTableView>(w, "DBGridSeg")->currentIndex().row(), 13);
        QVERIFY(swipeGrid(reporttests::part<QTableView>(w, "DBGridSeg"), QStringLiteral("sgiUp")));
        QCOMPARE(reporttests::part<QTableView>(w, "DBGridSeg")->currentIndex().row(), 26);
        QVERIFY(swipeGrid(reporttests::part<QTableView>(w, "DBGridSeg"), QStringLiteral("sgiDown")));
        QCOMPARE(reporttests::part<QTableView>(w, "DBGridSeg")->currentIndex().row(), 5);
    }
};

KQ_REGISTER_TEST(TestCustomerReport, "test_customer_report");
#include "test_customer_report.moc"
