// Products bought per customer: one line per product and order with a second colour's pieces
// added, a customer or company gone listed with no name, the filters, the pages and the sheet.
#include "customer_analysis_fixture.h"

#include "reports/customers/products_per_customer_126.h"
#include "testsupport/test_main.h"

#include "ui/lookup_filter.h"

#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

// The items carry company 1 and class 7 whatever their order says, so the company shown must come
// from the order: 5002 is listed under company 2. The colour is made from the item number, so two
// items of one product differ in colour.
void item(TestDb& db, int pedido, int item, const QVariant& produto, const QVariant& descricao, double qtd, double preco,
          double desconto = 0)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO,"
                           " QTDTOTAL, PRECOUNITARIO, PERCDES) values (:p, 1, 7, :it, :cor, :it, :it, :pr, :de, :q, :pu, :d)"),
            {{":p", pedido}, {":it", item}, {":cor", QStringLiteral("COR%1").arg(item)}, {":pr", produto}, {":de", descricao},
             {":q", qtd}, {":pu", preco}, {":d", desconto}});
}

void seed126(TestDb& db)
{
    seedAgency(db);
    insertCustomerOrder(db, {5001, 1, 10, "2025-12-03", 1, 0, 0, 1, 0});
    insertCustomerOrder(db, {5002, 2, 10, "2025-12-05", 1, 0, 0, 1, 0});
    // Customer 99 and, in the next order, company 9 have no record. Their lines must stay in the
    // list with an empty name, as in " - 99".
    insertCustomerOrder(db, {5003, 1, 99, "2025-12-06", 1, 0, 0, 1, 0}); // customer gone
    insertCustomerOrder(db, {5004, 9, 11, "2025-12-07", 1, 0, 0, 1, 0}); // company gone
    insertCustomerOrder(db, {5005, 1, 10, "2025-11-30", 1, 0, 0, 1, 0}); // before the period
    item(db, 5001, 1, "P1", "TENIS", 3, 10, 5);
    // Same order, same product: 3 + 4 pieces make one line of 7.
    item(db, 5001, 2, "P1", "TENIS", 4, 10, 5); // the same product in another colour
    item(db, 5001, 3, "P2", "BOTA", 1, 2.5);
    item(db, 5002, 1, "P1", "TENIS", 2, 11);
    item(db, 5003, 1, "P3", "SANDALIA", 1, 8);
    item(db, 5004, 1, "P1", "TENIS", 6, 9);
    // The item without a description is dropped on its own; order 5004 still shows its P1.
    item(db, 5004, 2, "P4", QVariant(), 5, 1); // no description: left out
    item(db, 5005, 1, "P1", "TENIS", 50, 1);
}

// The lines keep the table's own order, so comparing them also checks the sorting.
QStringList lines(const ReportTable& t)
{
    QStringList out;
    for (int i = 0; i < int(t.rows.size()); ++i)
        out << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(t.value(i, "NomCli").toString(), t.value(i, "NomRep").toString(), t.value(i, "CodPro").toString())
                   .arg(t.value(i, "Ped").toInt())
                   .arg(t.value(i, "Qtd").value<Money>().toString(0));
    return out;
}

} // namespace

class TestProductsPerCustomer : public QObject {
    Q_OBJECT
private slots:
    void listing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QStringList>("expected");
        // The customer without a name sorts before "CLIENTE A". Order 5005, one day before the
        // period, and P4 are absent.
        QTest::newRow("all") << "" << 0 << ""
                             << QStringList{" - 99|ALFA CALCADOS - 1|P3|5003|1", "CLIENTE A - 10|ALFA CALCADOS - 1|P1|5001|7",
                                            "CLIENTE A - 10|ALFA CALCADOS - 1|P2|5001|1", "CLIENTE A - 10|BETA MODAS - 2|P1|5002|2",
                                            "CLIENTE B - 11| - 9|P1|5004|6"};
        QTest::newRow("product") << "" << 0 << "P1"
                                 << QStringList{"CLIENTE A - 10|ALFA CALCADOS - 1|P1|5001|7", "CLIENTE A - 10|BETA MODAS - 2|P1|5002|2",
                                                "CLIENTE B - 11| - 9|P1|5004|6"};
        // Both filters apply together: customer 10 also bought P1, which the product filter takes
        // out.
        QTest::newRow("customer") << "customer" << 10 << "P2" << QStringList{"CLIENTE A - 10|ALFA CALCADOS - 1|P2|5001|1"};
        QTest::newRow("company") << "company" << 2 << "" << QStringList{"CLIENTE A - 10|BETA MODAS - 2|P1|5002|2"};
    }
    void listing()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        QFETCH(QString, product);
        QFETCH(QStringList, expected);
        TestDb db;
        seed126(db);
        ReportRequest q = decemberRequest();
        // The product filter is put in for each case, the other filter just where the case names
        // its kind.
        q.filters.insert(LookupFilterKinds::product().name, {0, product, product});
        if (!kind.isEmpty())
            q.filters.insert(kind, {code, {}, QStringLiteral("ESCOLHIDO")});
        const ReportResult r = gatherSorted(db, productsPerCustomer126(), q);
        QCOMPARE(lines(r.rows), expected);
        // The count is the same whatever the filter and however many lines come out, so no names
        // are looked up line by line.
        QCOMPARE(r.statements, 2);
    }

    // The items are reached through the orders asked for, never walked whole: the orders of
    // another company beside the fixture's (as many as it takes the engine, its index statistics
    // empty as in a new database, to prefer walking the items) read nothing more.
    void readsTheItemsOfThePeriodOnly()
    {
        TestDb db;
        seed126(db);
        // The block adds 80000 orders, 10000 to 89999, with one item each, all of company 2 and
        // dated 10 March 2025.
        db.exec(DbId::Main, QStringLiteral("execute block as declare p integer = 10000; declare i integer; begin"
                                           " while (p < 90000) do begin"
                                           " insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, DATAPEDIDO)"
                                           " values (:p, 2, 10, '2025-03-10'); i = 1;"
                                           " while (i <= 1) do begin"
                                           " insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO,"
                                           " DESCRICAO, QTDTOTAL) values (:p, 2, 7, :i, '.', :i, :i, 'P1', 'TENIS', 1); i = i + 1; end"
                                           " p = p + 1; end end"));
        // The counter is read after the bulk insert, so the difference below holds what the report
        // itself reads.
        const qint64 before = recordsRead(db, DbId::Main, QStringLiteral("IMPPED"));
        ReportRequest q = decemberRequest();
        q.fromText = QStringLiteral("01/01/2025");
        // Starting the period on 1 January brings the added orders inside it, so the company
        // filter is what must keep their items from being read.
        q.from = day(1, 1, 2025);
        q.filters.insert(QStringLiteral("company"), {1, {}, QStringLiteral("ALFA CALCADOS")});
        const ReportResult r = gatherSorted(db, productsPerCustomer126(), q);
        // Company 1 has two lines from order 5001, one from 5003 and one from 5005, which the
        // wider period now takes in.
        QCOMPARE(r.rows.rowCount(), 4);
        // Five seeded items belong to company 1's orders; the limit of 20 leaves some room but is
        // far below the 80000 added.
        QVERIFY2(recordsRead(db, DbId::Main, QStringLiteral("IMPPED")) - before <= 20,
                 qPrintable(QString::number(recordsRead(db, DbId::Main, QStringLiteral("IMPPED")) - before)));
    }

    void outputs()
    {
        TestDb db;
        seed126(db);
        const ReportRequest q = decemberRequest();
        ReportResult r = gatherSorted(db, productsPerCustomer126(), q);
        // Row 1 is the merged line of P1 in order 5001: two items at 5 per cent stay at 5 and do
        // not add up to 10.
        QCOMPARE(r.rows.value(1, "Des").value<Money>(), Money::fromInt(5));
        QString text;
        pdfText(db, productsPerCustomer126(), q, r, QStringLiteral("products"), &text);
        QVERIFY2(text.contains("Produtos por clientes"), qPrintable(text));
        QVERIFY(text.indexOf("CLIENTE A - 10") < text.indexOf("BETA MODAS - 2"));
        QVERIFY(text.contains(" - TENIS"));
        QVERIFY(text.contains("Totais:"));
        // 1 + 7 + 1 + 2 + 6 pieces over the five lines.
        QVERIFY(text.contains("17"));    // the pieces
        // One unit price per line, not multiplied by pieces: 8 + 10 + 2.5 + 11 + 9 = 40.5.
        // Counting the merged line's price twice would give 50.5.
        QVERIFY(text.contains("40,50")); // the unit prices summed as the print does
        QVERIFY2(text.contains("03/12/2025"), qPrintable(text)); // the day whole in its cell
        QVERIFY(!text.contains("50,00"));

        QStringList got;
        sheetLines(db, productsPerCustomer126(), q, r,
                   QStringLiteral("print(ws.cell(1,1).value, '|', ws.cell(2,1).value, '|', ws.cell(3,1).value, '|', ws.cell(4,1).value)\n"
                                  "print('|'.join(str(ws.cell(6,c).value) for c in range(1,8)), ws.cell(7,1).value)\n"
                                  "print(ws.cell(9,1).value, '|', ws.cell(9,3).value, ws.cell(9,5).value, ws.cell(9,6).value.date(),"
                                  " ws.cell(9,7).value, ws.cell(9,7).number_format)\n"
                                  "print(ws.cell(10,3).value, ws.cell(11,3).value)\n"),
                   &got);
        // Titles stand in rows 2 to 4, headings in row 6, and row 7 is empty in its first column.
        // Row 9 starts customer 10 with P2, where the listing has P1 first, so the sheet has an
        // order of its own. The date is read as a real date and the quantity as a number with
        // format "0".
        QCOMPARE(got, (QStringList{"None | Produtos por clientes | SEM FILTRO REPRESENTADA | SEM FILTRO CLIENTE",
                                   "Cliente|Representada|Produto|DESCRICAO|Pedido|DATA|QTD None",
                                   // by description before code: BOTA before TENIS
                                   "10 - CLIENTE A - 10 | P2 5001 2025-12-03 1 0", "P1 P1"}));
    }
};

KQ_REGISTER_TEST(TestProductsPerCustomer, "test_products_per_customer");
#include "test_products_per_customer.moc"
