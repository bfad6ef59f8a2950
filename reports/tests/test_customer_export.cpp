// The customer data export: which orders count (cancelled, deactivated company, age, the chosen
// customers), the latest order on a date with two companies and before a higher number of an
// earlier date, and the sheet's typed cells with an empty registration date.
#include "customer_analysis_fixture.h"

#include "reports/customers/customer_export_149.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

// Gives each customer a situation of its own, so a code gained or lost in an expected list points
// at one rule: 10 ordered from two companies on different dates, 12 only from company 3, 13 is
// deactivated, 14 has two orders on one date, and 11 has just the order inserted apart at the end.
void seed149(TestDb& db)
{
    seedAgency(db); // 13 is deactivated: its situation plays no part
    // Company 3 is stored with ESTADO 1. Customer 12 has no order from another company here, so 12
    // is absent from the expected lists below.
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, ESTADO) values (3, 'GAMA TEXTIL', 'GAMA', 1)"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO) values (14, 'CLIENTE E', 0)"));
    // These values come back in the workbook test: the registration date in column 5, the name of
    // seller 5 in column 4, FAX in column 15 and IEENT in column 32. FAX starts with a 0 that a
    // numeric cell would lose.
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set DATACADASTRO = '2020-03-07', CODVEN = 5, FAX = '011988887777',"
                                       " IEENT = '123.456' where CODIGO = 10"));
    // Orders 9007 (BETA) and 9006 (ALFA) of customer 14 share 15 December, and the unfiltered list
    // expects BETA. 9007 is inserted first, so letting the later insertion win the tie would give
    // ALFA. With company 1 chosen, 9006 has to beat 9010 by its date.
    const CustomerOrder orders[] = {
        {9001, 1, 10, "2025-12-05", 1, 0, 0, 1, 0}, {9002, 2, 10, "2025-12-20", 1, 0, 0, 1, 0},
        {9004, 3, 12, "2025-12-06", 1, 0, 0, 1, 0}, {9005, 1, 13, "2025-12-02", 1, 0, 0, 1, 0},
        {9007, 2, 14, "2025-12-15", 1, 0, 0, 1, 0}, {9006, 1, 14, "2025-12-15", 1, 0, 0, 1, 0},
        // a higher number on an earlier date is not the latest
        {9010, 1, 14, "2025-12-03", 1, 0, 0, 1, 0},
    };
    for (const CustomerOrder& o : orders)
        insertCustomerOrder(db, o);
    // The extra argument 4 sets this order apart from those of the loop. Customer 11 has no other
    // order, so 11 stays out of the results even when it is among the chosen customers.
    insertCustomerOrder(db, {9003, 1, 11, "2025-12-10", 1, 0, 0, 1, 0}, 4);
}

// Flattens each row to "code day/month company", in the table's own order, so one comparison
// checks the set, the latest order and the sorting together.
QStringList lines(const ReportTable& t)
{
    QStringList out;
    for (int i = 0; i < int(t.rows.size()); ++i)
        out << QStringLiteral("%1 %2 %3").arg(t.value(i, "CODIGO").toString(), t.value(i, "DatUltCom").toDate().toString("dd/MM"),
                                              t.value(i, "NomEmp").toString());
    return out;
}

} // namespace

class TestCustomerExport : public QObject {
    Q_OBJECT
private slots:
    void customers_data()
    {
        // The columns are matched by name and type with the QFETCH calls of customers(), and each
        // row has to stream its values in this order.
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("recency");
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all") << 0 << "" << QList<int>{} << QStringList{"10 20/12 BETA", "13 02/12 ALFA", "14 15/12 BETA"};
        QTest::newRow("company") << 1 << "" << QList<int>{} << QStringList{"10 05/12 ALFA", "13 02/12 ALFA", "14 15/12 ALFA"};
        // With "30", the order of 20 December stays while customers 14 (15 December) and 13 (2
        // December) drop out.
        QTest::newRow("recency") << 0 << "30" << QList<int>{} << QStringList{"10 20/12 BETA"};
        QTest::newRow("chosen customers") << 0 << "" << QList<int>{13, 11} << QStringList{"13 02/12 ALFA"};
    }
    void customers()
    {
        QFETCH(int, company);
        QFETCH(QString, recency);
        QFETCH(QList<int>, marked);
        QFETCH(QStringList, expected);
        TestDb db;
        seed149(db);
        ReportRequest q = decemberRequest();
        // Company 0 inserts no filter at all, while the recency option goes in even when it is an
        // empty string.
        if (company)
            q.filters.insert(QStringLiteral("company"), {company, {}, QStringLiteral("ALFA CALCADOS")});
        q.options.insert(customerExport::kRecency, recency);
        q.marked = marked;
        ReportRun run(db.dm(), q);
        ReportResult r = gather(customerExport149(), run);
        // The rows are put in the order of the sheet's own sort keys first, because lines() keeps
        // whatever order it finds.
        r.rows.sortBy(customerExport149().sheet(q, r).sortKeys);
        QCOMPARE(lines(r.rows), expected);
        // The count is the same for one printed customer as for three, so a statement run once per
        // customer would fail here.
        QCOMPARE(r.statements, 3);
    }

    void workbook()
    {
        TestDb db;
        seed149(db);
        const ReportRequest q = decemberRequest();
        ReportRun run(db.dm(), q);
        ReportResult r = gather(customerExport149(), run);
        QStringList got;
        // The script reads titles in rows 1 to 3, headings in row 4, an empty row 5 and customers
        // 10 and 13 in rows 6 and 7. repr() shows the quotes, which proves that the code and the
        // phone are text, while .date() works only if openpyxl read a real date.
        sheetLines(db, customerExport149(), q, r,
                   QStringLiteral("print(ws.cell(1,1).value, '|', ws.cell(2,1).value, '|', ws.cell(3,1).value, '|', ws.max_column)\n"
                                  "print(ws.cell(4,5).value, '|', ws.cell(4,15).value, '|', ws.cell(4,33).value, '|', ws.cell(5,1).value)\n"
                                  "print(repr(ws.cell(6,1).value), ws.cell(6,4).value, ws.cell(6,5).value.date(), ws.cell(6,5).number_format,"
                                  " repr(ws.cell(6,15).value), ws.cell(6,32).value, ws.cell(6,33).value.date(), ws.cell(6,34).value)\n"
                                  "print(repr(ws.cell(7,1).value), repr(ws.cell(7,4).value), ws.cell(7,5).value, ws.cell(7,33).value.date())\n"),
                   &got);
        QCOMPARE(got, (QStringList{"Cliente por rerpesentada com todos os dados para o excel  - 149 | Repr.: SEM FILTRO | "
                                   "01/12/2025 A 31/12/2025 | 34",
                                   "DATA DE CADASTRO | CELULAR | DAT.ULT.PEDIDO | None",
                                   "'10' JOAO VENDEDOR 2020-03-07 dd/mm/yyyy '011988887777' 123.456 2025-12-20 BETA",
                                   // no registration date: an empty cell, the line kept
                                   "'13' ' ' None 2025-12-02"}));
    }
};

// A Q_OBJECT class declared in a .cpp file needs moc's output included after it, hence the include
// that closes the file.
KQ_REGISTER_TEST(TestCustomerExport, "test_customer_export");
#include "test_customer_export.moc"
