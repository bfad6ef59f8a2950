// The invoiced orders report: the invoices of the period that pass the filters, in company
// order by date and the whole invoice number (long names too), by region and company with the
// order numbers as text, and the pages with their group totals.
#include "order_report_fixture.h"

#include "platform/tests/report_test_support.h"
#include "reports/frame/report_run.h"
#include "reports/orders/invoiced_orders_099.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

// Belongs to company 3, the only one seeded with more than one order, so every row that tests
// date, invoice and order-number sorting carries it.
const QString kLongName = QStringLiteral("COMPANHIA DE CALCADOS E ARTEFATOS DO SUL LTDA"); // 46

// Seeds the agency first, because the two CLIENTE updates change rows that must already exist. The
// four orders and eight invoices after it give each sort key and each exclusion its own case, and
// their amounts feed the totals checked in pages().
void seed099(TestDb& db)
{
    seedAgency(db);
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (3, :n)"), {{":n", kLongName}});
    // The empty name sorts ahead of ALFA CALCADOS and gives the expected row "|9|5002", with
    // nothing before the first bar.
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (4, '')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (1, 'NORTE')"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CODIGOREGIAO = 1 where CODIGO = 10"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CODIGOREGIAO = 7 where CODIGO = 11")); // no such region
    auto order = [&](int pedido, int rep, int cli, int seller) {
        db.exec(DbId::Main,
                QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO, ORDCOM)"
                               " values (:p, :r, :c, :v, '2025-11-03', :o)"),
                {{":p", pedido}, {":r", rep}, {":c", cli}, {":v", seller}, {":o", QStringLiteral("OC%1").arg(pedido)}});
    };
    // Orders 999 and 1000 share company 3, so sorting them as numbers would put 999 first and
    // break the by-region row.
    order(999, 3, 10, 5);
    order(1000, 3, 10, 5);
    order(5001, 1, 11, 5);
    order(5002, 4, 10, 6);
    auto invoice = [&](const QString& nf, int pedido, double valor, const char* date) {
        insertInvoice(db, nf, pedido, valor, isoDate(date));
    };
    // Dated a week before invoices 1 and 2, so it leads its company only while the date ranks
    // above the invoice number. By number alone, invoice 1 would come first.
    invoice(QStringLiteral("1234567890123456"), 1000, 100, "2025-12-02");
    // Stored ahead of invoice 1 of the same day, so the expected 1 then 2 cannot come from storage
    // order.
    invoice(QStringLiteral("2"), 999, 50, "2025-12-09");
    invoice(QStringLiteral("1"), 1000, 25, "2025-12-09");
    invoice(QStringLiteral("7"), 5001, 10, "2025-12-05");
    invoice(QStringLiteral("8"), 5001, 20, "2025-12-06");
    invoice(QStringLiteral("9"), 5002, 40, "2025-12-06");
    // The large amount makes a leak obvious: the grand total would read 1.245,00 instead of
    // 245,00.
    invoice(QStringLiteral("10"), 7777, 1000, "2025-12-06"); // its order is gone
    // Order 5001 exists and its December invoices are listed, so the date alone keeps this one
    // out.
    invoice(QStringLiteral("11"), 5001, 1000, "2026-01-06"); // after the period
}

// Joins the named fields of each row with bars and keeps the table's order, so comparing the
// result checks sorting as well as content. A null field and an empty one both give empty text.
QStringList lines(const ReportTable& t, const QStringList& fields)
{
    QStringList out;
    for (int i = 0; i < int(t.rows.size()); ++i) {
        QStringList l;
        for (const QString& f : fields)
            l << t.value(i, f).toString();
        out << l.join(u'|');
    }
    return out;
}

} // namespace

// Each case fills its own TestDb and gathers the December request through gatherSorted. listing()
// compares the sorted rows, while pages() looks for texts and totals in the printed PDF.
class TestInvoicedOrders : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before listing() and calls that once per row. The column names must match
    // the QFETCH names there, and an empty filter means that no filter is put into the request.
    void listing_data()
    {
        QTest::addColumn<bool>("byRegion");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("expected");
        const QString l = kLongName;
        // the company without a name first, blank; the long name by date and invoice
        QTest::newRow("by company") << false << "" << 0
                                    << QStringList{"|9|5002", "ALFA CALCADOS|7|5001", "ALFA CALCADOS|8|5001",
                                                   l + "|1234567890123456|1000", l + "|1|1000", l + "|2|999"};
        // by region, then company, then order number as text (1000 before 999)
        QTest::newRow("by region") << true << "" << 0
                                   << QStringList{"NORTE||9|5002", "NORTE|" + l + "|1234567890123456|1000",
                                                  "NORTE|" + l + "|1|1000", "NORTE|" + l + "|2|999",
                                                  "S E M   R E G I Ã O|ALFA CALCADOS|7|5001",
                                                  "S E M   R E G I Ã O|ALFA CALCADOS|8|5001"};
        // Of the seeded orders only 5002 has seller 6, and it carries the single invoice 9.
        QTest::newRow("seller") << false << "seller" << 6 << QStringList{"|9|5002"};
        QTest::newRow("customer") << false << "customer" << 11 << QStringList{"ALFA CALCADOS|7|5001", "ALFA CALCADOS|8|5001"};
        QTest::newRow("customer without invoices") << false << "customer" << 12 << QStringList{};
    }
    void listing()
    {
        QFETCH(bool, byRegion);
        QFETCH(QString, filter);
        QFETCH(int, code);
        QFETCH(QStringList, expected);
        TestDb db;
        seed099(db);
        ReportRequest q = decemberRequest();
        q.options.insert(invoiced::kByRegion, byRegion);
        if (!filter.isEmpty())
            q.filters.insert(filter, {code, {}, QStringLiteral("FILTRO")});
        const ReportResult r = gatherSorted(db, invoicedOrders099(), q);
        // The region goes in front only for the by-region layout, matching the expected rows,
        // which start with it there.
        QStringList fields{"NomRep", "NotFis", "Pedido"};
        if (byRegion)
            fields.prepend("NomReg");
        QCOMPARE(lines(r.rows, fields), expected);
    }

    // The pages: the filter lines' own texts when unset, each company's total and "Totais:".
    void pages()
    {
        // Runs both layouts on one database, gathering afresh for each because the option changes
        // the grouping.
        TestDb db;
        seed099(db);
        const ReportDefinition& def = invoicedOrders099();
        for (bool byRegion : {false, true}) {
            ReportRequest q = decemberRequest();
            q.options.insert(invoiced::kByRegion, byRegion);
            ReportResult r = gatherSorted(db, invoicedOrders099(), q);
            QString t;
            pdfText(db, def, q, r, QStringLiteral("fat%1").arg(byRegion), &t);
            QVERIFY2(t.contains("Pedidos faturados por data de faturamento"), qPrintable(t));
            QVERIFY(t.contains("Sem Filtro Representada"));
            QVERIFY(t.contains("Sem Filtro Cliente"));
            QVERIFY(t.contains("Sem Filtro Vendedor"));
            QVERIFY(t.contains("1234567890123456"));
            // 100 + 50 + 25, the three invoices of company 3 across its two orders.
            QVERIFY(t.contains("175,00")); // the long-named company
            QVERIFY(t.contains("30,00"));
            QVERIFY(t.contains("Totais:"));
            // 175 + 30 + 40 over the three companies. Either of the 1000 invoices left out by the
            // seed would change it.
            QVERIFY(t.contains("245,00"));
            if (byRegion) {
                QVERIFY(t.contains("SEM REGIÃO")); // pdftotext closes the spaced letters up
                // 175 of company 3 plus 40 of the company without a name, both sold to customer
                // 10.
                QVERIFY(t.contains("215,00")); // NORTE
            }
        }
    }
};

KQ_REGISTER_TEST(TestInvoicedOrders, "test_invoiced_orders");
#include "test_invoiced_orders.moc"
