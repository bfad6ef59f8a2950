// Customers without purchases: who is left out (an order in the period, cancelled too; no order
// ever; a situation), the last order on a date with two orders, the order filters on the last
// order, the two layouts and the sheet with its group line.
#include "customer_analysis_fixture.h"

#include "reports/customers/no_purchase_123.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

void seed123(TestDb& db)
{
    seedAgency(db); // 10 A SP grp 1, 11 B SP, 12 C PR grp 1, 13 D deactivated
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (1, 'GRUPO UM')"));
    // Customer 14 gets no order below. Customer 15 does get one, 7009, so its situation 3 is what
    // keeps it out of the listing.
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, UF, SITUACAO) values (14, 'NUNCA COMPROU', 'SP', 0)"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, UF, SITUACAO) values (15, 'EM POTENCIAL', 'SP', 3)"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CODVEN = 5, TELEFONE = '4133', FAX = '4199', OBSERVACAO = 'BOM PAGADOR'"
                                       " where CODIGO = 12"));
    // Customer 10 has 7003 and 7002 on its last date, 05/10, at companies 1 and 2. 7004 has the
    // highest number but an older date, so choosing by number alone would wrongly give 01/09.
    const CustomerOrder orders[] = {
        {7001, 1, 10, "2025-10-01", 1, 0, 0, 1, 0}, {7003, 1, 10, "2025-10-05", 1, 0, 0, 1, 0},
        {7002, 2, 10, "2025-10-05", 1, 0, 0, 1, 0}, {7004, 2, 10, "2025-09-01", 1, 0, 0, 1, 0},
        {7006, 1, 11, "2025-08-01", 1, 0, 0, 1, 0}, {7007, 2, 12, "2025-11-15", 1, 0, 0, 1, 0},
        {7008, 1, 13, "2025-10-01", 1, 0, 0, 1, 0}, {7009, 1, 15, "2025-10-01", 1, 0, 0, 1, 0},
    };
    for (const CustomerOrder& o : orders)
        insertCustomerOrder(db, o);
    insertCustomerOrder(db, {7005, 1, 11, "2025-12-10", 1, 0, 0, 1, 0}, 4); // cancelled, in the period
}

// Gives "code order dd/MM company" for each row, in table order. The company is compared as text,
// so its leading zeros count: 00001, not 1.
QStringList lines(const ReportTable& t)
{
    QStringList out;
    for (int i = 0; i < int(t.rows.size()); ++i)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(t.value(i, "Codigo").toInt())
                   .arg(t.value(i, "Pedido").toInt())
                   .arg(t.value(i, "DatUltCom").toDate().toString("dd/MM"), t.value(i, "Rep_DatUltCom").toString());
    return out;
}

} // namespace

class TestNoPurchase : public QObject {
    Q_OBJECT
private slots:
    void listing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QStringList>("expected");
        // Customer 10's tie goes to the higher number, 7003. Customer 11 is out through the
        // cancelled 7005 of 10/12, and the deactivated 13 is out despite its October order.
        QTest::newRow("all") << "" << 0 << "" << QStringList{"10 7003 05/10 00001", "12 7007 15/11 00002"};
        // Customer 10's last order overall is company 1's 7003, yet it is listed here with 7002:
        // the company narrows the orders before the last one is picked.
        QTest::newRow("company 2: its last order") << "company" << 2 << "" << QStringList{"10 7002 05/10 00002", "12 7007 15/11 00002"};
        // Customer 12 bought from company 2 alone, so it has no last order here and drops out.
        QTest::newRow("company 1") << "company" << 1 << "" << QStringList{"10 7003 05/10 00001"};
        QTest::newRow("seller") << "seller" << 5 << "" << QStringList{"12 7007 15/11 00002"};
        QTest::newRow("state") << "" << 0 << "PR" << QStringList{"12 7007 15/11 00002"};
        // Naming customer 11 does not override the order it has in the period.
        QTest::newRow("customer") << "customer" << 11 << "" << QStringList{};
    }
    void listing()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        QFETCH(QString, uf);
        QFETCH(QStringList, expected);
        TestDb db;
        seed123(db);
        ReportRequest q = decemberRequest();
        q.options.insert(noPurchase::kState, uf);
        if (!kind.isEmpty())
            q.filters.insert(kind, {code, {}, QStringLiteral("ESCOLHIDO")});
        const ReportResult r = gatherSorted(db, noPurchase123(), q);
        QCOMPARE(lines(r.rows), expected);
        // The filters must not change the number of queries: each data row expects the same five.
        QCOMPARE(r.statements, 5);
    }

    void pages_data()
    {
        QTest::addColumn<bool>("summary");
        QTest::newRow("full") << false;
        QTest::newRow("summary") << true;
    }
    void pages()
    {
        QFETCH(bool, summary);
        TestDb db;
        seed123(db);
        ReportRequest q = decemberRequest();
        q.options.insert(noPurchase::kSummary, summary);
        ReportResult r = gatherSorted(db, noPurchase123(), q);
        QString text;
        pdfText(db, noPurchase123(), q, r, QStringLiteral("nopurchase"), &text);
        QVERIFY2(text.contains("Clientes que não compram há um determinado tempo"), qPrintable(text));
        // The pages leave the period out, whereas the sheet in workbook() carries it in row 5.
        QVERIFY(!text.contains("01/12/2025"));
        // Customers stand under the company of their last order, so customer 10 comes after ALFA's
        // heading and before BETA's.
        QVERIFY(text.indexOf("ALFA CALCADOS") < text.indexOf("CLIENTE A"));
        QVERIFY(text.indexOf("CLIENTE A") < text.indexOf("BETA MODAS"));
        // Customer 12's TELEFONE and FAX from the seed, joined in one text and expected in both
        // layouts.
        QVERIFY(text.contains("4133 / 4199"));
        // The code column's heading tells the layouts apart: the full one has it, the summary does
        // not.
        QCOMPARE(text.contains("Cod.Cli."), !summary);
    }

    void workbook()
    {
        TestDb db;
        seed123(db);
        ReportRequest q = decemberRequest();
        q.filters.insert(QStringLiteral("customerGroup"), {1, {}, QStringLiteral("GRUPO UM")});
        ReportResult r = gatherSorted(db, noPurchase123(), q);
        QStringList got;
        sheetLines(db, noPurchase123(), q, r,
                   QStringLiteral("print(ws.cell(5,1).value, '|', ws.cell(6,1).value, '|', ws.cell(7,1).value, ws.cell(7,8).value,"
                                  " ws.cell(8,1).value)\n"
                                  "print(repr(ws.cell(9,1).value), ws.cell(9,8).value.date(), ws.cell(10,1).value, ws.cell(10,13).value,"
                                  " ws.cell(10,6).value)\n"),
                   &got);
        // Row 6 holds the group's name, row 7 the column names, row 8 is blank. Customers 10 and
        // 12 follow on rows 9 and 10 with no company line between them, although their last orders
        // are of different companies. The quotes around 10 show that codes are written as text.
        QCOMPARE(got, (QStringList{"PERÍODO : 01/12/2025 31/12/2025 | GRUPO UM | Cod.Cliente Dt.Ult.Compra None",
                                   "'10' 2025-10-05 12 BOM PAGADOR 5 - JOAO VENDEDOR"}));
    }
};

KQ_REGISTER_TEST(TestNoPurchase, "test_no_purchase");
#include "test_no_purchase.moc"
