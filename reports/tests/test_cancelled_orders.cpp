// The cancelled orders report: by cancellation date or by order date, only orders cancelled by
// one of the three parties, an order without its complement row or without a customer or company
// code, the order of the lines and the pages with their sums.
#include "order_report_fixture.h"

#include "platform/tests/report_test_support.h"
#include "platform/text/cp1252.h"
#include "reports/frame/report_run.h"
#include "reports/orders/cancelled_orders_100.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

struct Seed100 {
    int pedido;
    QVariant rep, cli;
    const char* date;
    const char* cancelled; // DATCANPED; nullptr: no complement row
    int cancelado;
    double valor, qtd;
};

void seed100(TestDb& db)
{
    seedAgency(db);
    const Seed100 seed[] = {
        {6001, 1, 10, "2025-06-01", "2025-12-05", 4, 100, 2},   // placed long before, cancelled in the period
        {6002, 1, 11, "2025-12-02", nullptr, 5, 200, 3},        // no complement row
        {6003, 1, 10, "2025-12-03", "2025-12-05", 6, 300, 4},   // the same company and date as 6001
        {6004, 2, 12, "2025-12-04", "2025-12-06", 3, 400, 5},   // 3 is not cancelled
        {6005, QVariant(), QVariant(), "2025-12-06", "2025-12-07", 4, 50, 1}, // no codes
        {6006, 2, 12, "2025-12-07", "2026-01-10", 5, 70, 1},    // cancelled after the period
    };
    for (const Seed100& s : seed) {
        db.exec(DbId::Main,
                QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO,"
                               " VALORPEDIDO, QTDTOTAL, CANCELADO, BORDERO, MOTIVO, ORDCOM)"
                               " values (:p, :r, :c, 5, :d, :v, :q, :ca, 3, :m, :o)"),
                {{":p", s.pedido}, {":r", s.rep}, {":c", s.cli}, {":d", QDate::fromString(QString::fromLatin1(s.date), Qt::ISODate)},
                 {":v", s.valor}, {":q", s.qtd}, {":ca", s.cancelado}, {":m", QStringLiteral("MOTIVO %1").arg(s.pedido)},
                 {":o", QStringLiteral("OC%1").arg(s.pedido)}});
        if (s.cancelled)
            db.exec(DbId::Main, QStringLiteral("insert into PEDCOM (PEDIDO, DATCANPED) values (:p, :d)"),
                    {{":p", s.pedido}, {":d", QDate::fromString(QString::fromLatin1(s.cancelled), Qt::ISODate)}});
    }
}

ReportRequest december(int kind)
{
    ReportRequest q = decemberRequest();
    q.options.insert(cancelled::kDateKind, kind);
    return q;
}

} // namespace

class TestCancelledOrders : public QObject {
    Q_OBJECT
private slots:
    void listing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<int>>("orders");
        // ORDEM: the company's code and the listed date as yyyyMMdd, the date alone without a company
        QTest::addColumn<QStringList>("keys");
        // by company code as a number, date, then number; the order without codes after every company
        QTest::newRow("by cancellation date") << 0 << "" << 0 << QList<int>{6001, 6003, 6005}
                                              << QStringList{"120251205", "120251205", "20251207"};
        QTest::newRow("by order date") << 1 << "" << 0 << QList<int>{6002, 6003, 6006, 6005}
                                       << QStringList{"120251202", "120251203", "220251207", "20251206"};
        QTest::newRow("customer filter") << 1 << "customer" << 11 << QList<int>{6002} << QStringList{"120251202"};
        QTest::newRow("company filter") << 0 << "company" << 1 << QList<int>{6001, 6003}
                                        << QStringList{"120251205", "120251205"};
    }
    void listing()
    {
        QFETCH(int, kind);
        QFETCH(QString, filter);
        QFETCH(int, code);
        QFETCH(QList<int>, orders);
        QFETCH(QStringList, keys);
        TestDb db;
        seed100(db);
        ReportRequest q = december(kind);
        if (!filter.isEmpty())
            q.filters.insert(filter, {code, {}, QStringLiteral("FILTRO")});
        const ReportResult r = gatherSorted(db, cancelledOrders100(), q);
        QCOMPARE(numbersOf(r.rows, QStringLiteral("PEDIDO")), orders);
        for (int i = 0; i < int(r.rows.rows.size()); ++i) {
            const int p = r.rows.value(i, "PEDIDO").toInt();
            QCOMPARE(r.rows.value(i, "DatCan").toDate().isValid(), p != 6002);
            QCOMPARE(r.rows.value(i, "REPRESENTADA").toString().isEmpty(), p == 6005);
            QCOMPARE(r.rows.value(i, "MotCan").toString(), QStringLiteral("MOTIVO %1").arg(p));
            QCOMPARE(r.rows.value(i, "ORDEM").toString(), keys.at(i));
        }
    }

    // Company 1 cancels in 2019 and 2021, company 120 in 2020: as one text "1" + date the
    // 2020 order of 120 ("12020...") fell between company 1's two years and split its group.
    void companiesByNumberAcrossYears()
    {
        TestDb db;
        seedAgency(db);
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (120, 'CENTO E VINTE TEXTIL')"));
        struct O {
            int pedido, rep;
            const char* cancelled;
            double valor;
        };
        const O orders[] = {{7001, 1, "2021-03-10", 30}, {7002, 120, "2020-05-05", 500}, {7003, 1, "2019-08-01", 12.5},
                            {7004, 120, "2019-01-02", 7}, {7005, 1, "2021-03-10", 4}};
        for (const O& o : orders) {
            db.exec(DbId::Main,
                    QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO,"
                                   " VALORPEDIDO, QTDTOTAL, CANCELADO, BORDERO) values (:p, :r, 10, 5, '2019-01-01', :v, 1, 4, 3)"),
                    {{":p", o.pedido}, {":r", o.rep}, {":v", o.valor}});
            db.exec(DbId::Main, QStringLiteral("insert into PEDCOM (PEDIDO, DATCANPED) values (:p, :d)"),
                    {{":p", o.pedido}, {":d", isoDate(o.cancelled)}});
        }
        ReportRequest q = december(0);
        q.fromText = QStringLiteral("01/01/2019");
        q.from = day(1, 1, 2019);
        ReportResult r = gatherSorted(db, cancelledOrders100(), q);
        QCOMPARE(numbersOf(r.rows, QStringLiteral("PEDIDO")), (QList<int>{7003, 7001, 7005, 7004, 7002}));
        QString t;
        pdfText(db, cancelledOrders100(), q, r, QStringLiteral("anos"), &t);
        // one group each, company 1's sum of its three orders
        QCOMPARE(t.count(QStringLiteral("ALFA CALCADOS")), 1);
        QCOMPARE(t.count(QStringLiteral("CENTO E VINTE TEXTIL")), 1);
        QVERIFY2(t.contains(QStringLiteral("46,50")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("507,00")));
        QVERIFY(t.indexOf(QStringLiteral("ALFA CALCADOS")) < t.indexOf(QStringLiteral("CENTO E VINTE TEXTIL")));
    }

    void pages()
    {
        TestDb db;
        seed100(db);
        const ReportDefinition& def = cancelledOrders100();
        ReportRequest q = december(0);
        q.filters.insert(QStringLiteral("customer"), {10, {}, QStringLiteral("CLIENTE A")});
        ReportResult r = gatherSorted(db, cancelledOrders100(), q);
        report::PreparedReport pages;
        QString t;
        pdfText(db, def, q, r, QStringLiteral("can"), &t, &pages);
        QVERIFY2(t.contains("PEDIDOS CANCELADOS"), qPrintable(t));
        QVERIFY(t.contains("01/12/2025 A 31/12/2025 - DT.CAN."));
        QVERIFY(!t.contains("CLIENTE A\n")); // no customer line in the header
        QVERIFY(t.contains("ALFA CALCADOS"));
        QVERIFY(t.contains("400,00")); // 6001 and 6003
        QVERIFY(t.contains("5 Reprsentante"));
        QVERIFY(t.contains("MOTIVO 6003"));
        QVERIFY(t.contains("Pagina 1 de 1"));
        QVERIFY(cp1252::decode(pages.toCsv()).contains(QStringLiteral("6001;")));
    }

    // An order of 1.234.567 pieces prints its pieces whole on paper: its line, its company's and
    // the report's sums.
    void widestQuantityWhole()
    {
        TestDb db;
        seedAgency(db);
        db.exec(DbId::Main,
                QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO,"
                               " VALORPEDIDO, QTDTOTAL, CANCELADO, BORDERO) values (6101, 1, 10, 5, '2025-12-01', 10, 1234567, 4, 3)"));
        db.exec(DbId::Main, QStringLiteral("insert into PEDCOM (PEDIDO, DATCANPED) values (6101, '2025-12-05')"));
        const ReportRequest q = december(0);
        ReportResult r = gatherSorted(db, cancelledOrders100(), q);
        QString t;
        pdfText(db, cancelledOrders100(), q, r, QStringLiteral("pecas"), &t);
        QVERIFY2(t.count(QStringLiteral("1.234.567")) == 3, qPrintable(t));
    }
};

KQ_REGISTER_TEST(TestCancelledOrders, "test_cancelled_orders");
#include "test_cancelled_orders.moc"
