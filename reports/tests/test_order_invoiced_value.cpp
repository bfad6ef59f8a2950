// Order value against invoiced value: an order with two invoices is one order line with both
// invoices and counts its value once; the freight and taxes taken off; each invoice's two
// commissions; the commission columns left off; the pages and their CSV.
#include "order_report_fixture.h"
#include "pdf_figures.h"

#include "platform/tests/report_test_support.h"
#include "platform/text/cp1252.h"
#include "reports/frame/report_run.h"
#include "reports/orders/order_invoiced_value_104.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

void seed104(TestDb& db)
{
    seedAgency(db);
    db.exec(DbId::Trans, QStringLiteral("update REPRES set PERCENTUALCOMISSAO = 5"));
    auto order = [&](int pedido, int rep, double valor, double ipi, double perComRep, double perComVen) {
        db.exec(DbId::Main,
                QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO,"
                               " VALORPEDIDO, TOTIPI, TOTSUBTRI, QTDTOTAL, PERCOMREP, PERCOMVEN, ORDCOM, CANCELADO)"
                               " values (:p, :r, 10, 5, '2025-12-03', :v, :i, 0, 10, :cr, :cv, 'OC', :ca)"),
                {{":p", pedido}, {":r", rep}, {":v", valor}, {":i", ipi}, {":cr", perComRep}, {":cv", perComVen},
                 {":ca", pedido == 4003 ? 5 : 0}});
    };
    order(4001, 1, 1210, 100, 0, 40); // two invoices
    order(4002, 2, 500, 0, 2, 0);
    order(4003, 1, 300, 0, 3, 50); // cancelled, still listed
    order(4004, 1, 800, 0, 3, 50); // no invoice
    auto invoice = [&](const char* nf, int pedido, double valor, const char* date) {
        insertInvoice(db, QString::fromLatin1(nf), pedido, valor, isoDate(date));
    };
    invoice("NF-1", 4001, 1000, "2025-12-10");
    invoice("NF-2", 4001, 110, "2026-01-20");
    invoice("NF-3", 4002, 500, "2025-12-11");
    invoice("NF-4", 4003, 300, "2025-12-12");
}

ReportRequest december(const QString& freight = {})
{
    ReportRequest q = decemberRequest();
    q.options.insert(invoicedValue::kFreight, freight);
    return q;
}

Money money(const ReportTable& t, int row, const char* field) { return t.value(row, QLatin1String(field)).value<Money>(); }

} // namespace

class TestOrderInvoicedValue : public QObject {
    Q_OBJECT
private slots:
    void values_data()
    {
        QTest::addColumn<QString>("freight");
        QTest::addColumn<QString>("value"); // 4001 without IPI and freight
        QTest::addColumn<QString>("total"); // and 4003 and 4002 beside it
        QTest::newRow("freight 10") << "10,00" << "1009,0909" << "1736,3637";
        QTest::newRow("no freight") << "" << "1110" << "1910";
        QTest::newRow("freight 0") << "0" << "1110" << "1910";
    }
    void values()
    {
        QFETCH(QString, freight);
        QFETCH(QString, value);
        QFETCH(QString, total);
        TestDb db;
        seed104(db);
        const ReportResult r = gatherSorted(db, orderInvoicedValue104(), december(freight));
        // by company text, then order and invoice; the order without invoices is left out
        QList<int> orders;
        for (int i = 0; i < int(r.rows.rows.size()); ++i)
            orders << r.rows.value(i, "PEDIDO").toInt();
        QCOMPARE(orders, (QList<int>{4001, 4001, 4003, 4002}));
        QCOMPARE(money(r.rows, 0, "ValorPedido"), Money::parse(value));
        QCOMPARE(money(r.rows, 1, "ValorPedido"), Money::parse(value));
        // the order's value counts once in the totals, each invoice once
        QCOMPARE(r.rows.sum("ValPedUma"), Money::parse(total));
        QCOMPARE(r.rows.sum("ValFat"), Money::fromInt(1910));
        QCOMPARE(r.rows.sum("QtdPedUma"), Money::fromInt(30));
        QCOMPARE(r.statements, 3);
    }

    // The invoices read by the orders' numbers, met beside the listed orders: those of an order
    // of another month amid the numbers, and of numbers outside them, are not listed; an order's
    // invoices come by date, then by number as text; an order without invoices gives no line.
    void invoicesBesideTheirOrders()
    {
        TestDb db;
        seedAgency(db);
        auto order = [&](int pedido, const char* date) {
            db.exec(DbId::Main,
                    QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO,"
                                   " VALORPEDIDO, TOTIPI, TOTSUBTRI, QTDTOTAL, PERCOMREP, PERCOMVEN, ORDCOM, CANCELADO)"
                                   " values (:p, 1, 10, 5, :d, 100, 0, 0, 1, 1, 0, 'OC', 0)"),
                    {{":p", pedido}, {":d", isoDate(date)}});
        };
        order(5001, "2025-12-02");
        order(5002, "2025-11-20"); // amid the numbers, out of the period
        order(5003, "2025-12-04");
        order(5004, "2025-12-05"); // no invoice
        order(5006, "2025-12-06");
        insertInvoice(db, "NF-7", 4999, 10, isoDate("2025-12-03"));
        insertInvoice(db, "NF-9", 5003, 30, isoDate("2025-12-20"));
        insertInvoice(db, "NF-11", 5003, 20, isoDate("2025-12-15"));
        insertInvoice(db, "NF-10", 5003, 25, isoDate("2025-12-15"));
        insertInvoice(db, "NF-5", 5002, 40, isoDate("2025-12-01"));
        insertInvoice(db, "NF-1", 5001, 50, isoDate("2025-12-09"));
        insertInvoice(db, "NF-6", 5005, 60, isoDate("2025-12-09"));
        insertInvoice(db, "NF-8", 5006, 70, isoDate("2025-12-09"));
        insertInvoice(db, "NF-12", 5007, 80, isoDate("2025-12-09"));
        const ReportResult r = gatherSorted(db, orderInvoicedValue104(), december());
        QStringList lines;
        for (int i = 0; i < int(r.rows.rows.size()); ++i)
            lines << QStringLiteral("%1 %2 %3").arg(r.rows.value(i, "PEDIDO").toInt()).arg(r.rows.value(i, "Nf").toString())
                         .arg(r.rows.value(i, "Id").toInt());
        QCOMPARE(lines, (QStringList{"5001 NF-1 0", "5003 NF-10 1", "5003 NF-11 2", "5003 NF-9 3", "5006 NF-8 4"}));
        QCOMPARE(r.rows.sum("ValFat"), Money::fromInt(50 + 25 + 20 + 30 + 70));
        QCOMPARE(r.rows.sum("ValPedUma"), Money::fromInt(300));
    }

    // Rate 0 on the order takes the company's 5 %: 1000 earns 50,00 and the seller 40 % of it;
    // the order line keeps its own 0.
    void commissions()
    {
        TestDb db;
        seed104(db);
        const ReportResult r = gatherSorted(db, orderInvoicedValue104(), december());
        QCOMPARE(r.rows.value(0, "Nf").toString(), QString("NF-1"));
        QCOMPARE(money(r.rows, 0, "ComRepNf"), Money::fromInt(50));
        QCOMPARE(money(r.rows, 0, "ComVenNf"), Money::fromInt(20));
        QCOMPARE(money(r.rows, 0, "COMREP"), Money());
        QCOMPARE(money(r.rows, 1, "ComRepNf"), Money::parse("5,5"));
        QCOMPARE(money(r.rows, 1, "ComVenNf"), Money::parse("2,2"));
        // the order's own 2 %, no seller share
        QCOMPARE(money(r.rows, 3, "ComRepNf"), Money::fromInt(10));
        QCOMPARE(money(r.rows, 3, "ComVenNf"), Money());
        QCOMPARE(r.rows.value(3, "REPRESENTADA").toString(), QString("BETA MODAS - 2"));
    }

    // One order line over its two invoices, the order's value once in the company's and the
    // report's totals; without the agency's commission its column and totals go; the CSV.
    void pagesAndCsv()
    {
        TestDb db;
        seed104(db);
        const ReportDefinition& def = orderInvoicedValue104();
        ReportRequest q = december(QStringLiteral("10,00"));
        ReportResult r = gatherSorted(db, orderInvoicedValue104(), q);
        report::PreparedReport pages;
        QString t;
        pdfText(db, def, q, r, QStringLiteral("vf"), &t, &pages);
        QVERIFY2(t.contains("PEDIDO X VALOR FATURADO"), qPrintable(t));
        QCOMPARE(t.count("4001"), 1);
        QVERIFY(t.contains("NF-1"));
        QVERIFY(t.contains("NF-2"));
        QVERIFY(t.contains("1.009,09"));
        // company ALFA: 1009,0909 + 300 (4003, no taxes, /1,1 = 272,7273) once each
        QVERIFY(t.contains("1.281,82"));
        QVERIFY(t.contains("Totais pedidos:"));
        QVERIFY(t.contains("1.736,36")); // and BETA's 454,5455
        QVERIFY(t.contains("Com.Rep."));
        QVERIFY(t.contains("50,00"));
        // the commission sums at the size of the sums beside them
        const QString small = smallFigure(db.root() + QStringLiteral("/vf.pdf"));
        QVERIFY2(small.isEmpty(), qPrintable(small));

        const QList<QByteArray> csv = pages.toCsv().split('\n');
        QVERIFY(csv.size() > 4);
        const QString all = cp1252::decode(pages.toCsv());
        QVERIFY(all.contains(QStringLiteral("NF-1;")));
        QVERIFY(all.contains(QStringLiteral("Relação")) || all.contains(QStringLiteral("PEDIDO X VALOR FATURADO")));

        q.options.insert(invoicedValue::kNoAgency, true);
        r = gatherSorted(db, orderInvoicedValue104(), q);
        QString t2;
        pdfText(db, def, q, r, QStringLiteral("vf2"), &t2);
        QVERIFY2(!t2.contains("Com.Rep."), qPrintable(t2));
        QVERIFY(t2.contains("Com.Ven."));
        const QString nf1 = t2.split(u'\n').filter("NF-1").value(0);
        QVERIFY2(nf1.contains("20,00") && !nf1.contains("50,00"), qPrintable(nf1));
    }
};

KQ_REGISTER_TEST(TestOrderInvoicedValue, "test_order_invoiced_value");
#include "test_order_invoiced_value.moc"
