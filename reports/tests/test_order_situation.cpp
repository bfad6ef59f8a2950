// The order situation report: which orders each listing and situation keeps and in what order,
// the commissions and balances beside the worked figures, a bad order named once, the pages
// and the workbook of one result.
#include "order_report_fixture.h"

#include "platform/sheet/xlsx_writer.h"
#include "platform/tests/report_test_support.h"
#include "reports/frame/report_run.h"
#include "reports/orders/order_situation_098.h"
#include "testsupport/test_main.h"
#include "ui/radio_group.h"

#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

struct Seed098 {
    int pedido;
    const char* date;
    const char* forecast;
    double valor, ipi, entregue, saldo, saldoCom, perComRep;
    int lancado, cancelado, cli;
};

// 2001 open and partly invoiced; 2002 open, nothing invoiced; 2003 closed, nothing invoiced;
// 2004 invoiced and closed; 2005 cancelled; 2006 closed with a balance.
const Seed098 kSeed[] = {
    {2001, "2025-12-01", "20/12/2025", 500, 50, 200, 300, 15, 5, 1, 0, 10},
    {2002, "2025-12-02", "sem data", 100, 0, 0, 100, 5, 5, 1, 0, 11},
    {2003, "2025-12-03", "05/12/2025", 100, 0, 0, 100, 5, 5, 2, 0, 10},
    {2004, "2025-12-04", "15/12/2025", 300, 0, 300, 0, 0, 0, 2, 3, 12},
    {2005, "2025-12-05", "15/12/2025", 300, 0, 300, 0, 0, 5, 1, 4, 10},
    {2006, "2025-12-06", "01/12/2025", 400, 0, 100, 300, 12, 5, 2, 0, 10},
};

void seed098(TestDb& db)
{
    seedAgency(db);
    db.exec(DbId::Trans, QStringLiteral("update REPRES set COMIPI = 1, PERCENTUALCOMISSAO = 0 where CODIGO = 1"));
    db.exec(DbId::Trans, QStringLiteral("update REPRES set PERCENTUALCOMISSAO = 10 where CODIGO = 2"));
    for (const Seed098& s : kSeed)
        db.exec(DbId::Main,
                QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO,"
                               " DATAENTREGA, VALORPEDIDO, TOTIPI, TOTSUBTRI, QTDTOTAL, VALORENTREGUE, SALDOPEDIDO,"
                               " SALDOCOMISSAO, PERCOMREP, LANCADO, CANCELADO, ORDCOM, COLECAO)"
                               " values (:p, :r, :c, 5, :d, :e, :v, :i, 0, 10, :en, :sa, :sc, :pc, :l, :ca, :oc, 'VERAO')"),
                {{":p", s.pedido}, {":r", s.pedido == 2004 ? 2 : 1}, {":c", s.cli},
                 {":d", QDate::fromString(QString::fromLatin1(s.date), Qt::ISODate)}, {":e", QString::fromLatin1(s.forecast)},
                 {":v", s.valor}, {":i", s.ipi}, {":en", s.entregue}, {":sa", s.saldo}, {":sc", s.saldoCom},
                 {":pc", s.perComRep}, {":l", s.lancado}, {":ca", s.cancelado},
                 {":oc", QStringLiteral("OC%1").arg(s.pedido)}});
    auto invoice = [&](const char* nf, int pedido, const char* date) {
        insertInvoice(db, QString::fromLatin1(nf), pedido, 100, isoDate(date));
    };
    invoice("11", 2001, "2025-12-10");
    invoice("12", 2001, "2025-12-11");
    invoice("13", 2004, "2025-12-12");
    invoice("14", 2005, "2025-12-12");
    invoice("15", 2006, "2026-01-05");
    auto movement = [&](int pedido, int seq, double value) {
        db.exec(DbId::Main, QStringLiteral("insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, PERREP,"
                                           " PERVEN, CODIGOREPRESENTADA, COMISSAOVENDEDOR)"
                                           " values (:p, :s, '2025-12-20', 10, 5, 0, 0, 1, :v)"),
                {{":p", pedido}, {":s", seq}, {":v", value}});
    };
    movement(2001, 1, 3);
    movement(2001, 2, 4);
    movement(2004, 1, 30);
    insertItem(db, 2001, 1, QStringLiteral("P1"), 7, 3, 10);
    insertItem(db, 2004, 1, QStringLiteral("P1"), 7, 0, 10);
    insertItem(db, 2004, 2, QStringLiteral("P2"), 8, 4, 10);
}

ReportRequest december(int listing, int situation)
{
    ReportRequest q = decemberRequest();
    q.options.insert(situation::kListing, listing);
    q.options.insert(situation::kSituation, situation);
    return q;
}

int rowOf(const ReportTable& t, int pedido)
{
    for (int i = 0; i < int(t.rows.size()); ++i)
        if (t.value(i, QStringLiteral("PEDIDO")).toInt() == pedido)
            return i;
    return -1;
}

Money money(const ReportTable& t, int row, const char* field) { return t.value(row, QLatin1String(field)).value<Money>(); }

} // namespace

class TestOrderSituation : public QObject {
    Q_OBJECT
private slots:
    void listings_data()
    {
        QTest::addColumn<int>("listing");
        QTest::addColumn<int>("situation");
        QTest::addColumn<QList<int>>("orders");
        QTest::newRow("order date, all") << 0 << 0 << QList<int>{2001, 2002, 2003, 2004, 2006};
        QTest::newRow("order date, open with balance") << 0 << 1 << QList<int>{2001, 2002};
        QTest::newRow("order date, invoiced") << 0 << 2 << QList<int>{2001, 2004, 2006};
        QTest::newRow("order date, not invoiced") << 0 << 3 << QList<int>{2002};
        QTest::newRow("order date, closed with balance") << 0 << 4 << QList<int>{2001, 2006};
        // by forecast: the text that is no date first, then by date
        QTest::newRow("forecast, all") << 1 << 0 << QList<int>{2002, 2006, 2003, 2004, 2001};
        QTest::newRow("forecast, open with balance") << 1 << 1 << QList<int>{2002, 2001};
        QTest::newRow("forecast, not invoiced") << 1 << 3 << QList<int>{2002};
        // one line per invoice of the period; the cancelled order's invoice is not listed
        QTest::newRow("invoicing date, all") << 2 << 0 << QList<int>{2001, 2001, 2004};
        QTest::newRow("invoicing date, open with balance") << 2 << 1 << QList<int>{2001, 2001};
        QTest::newRow("invoicing date, not invoiced") << 2 << 3 << QList<int>{};
        QTest::newRow("invoicing date, closed with balance") << 2 << 4 << QList<int>{2001, 2001};
    }
    void listings()
    {
        QFETCH(int, listing);
        QFETCH(int, situation);
        QFETCH(QList<int>, orders);
        TestDb db;
        seed098(db);
        const ReportResult r = gatherSorted(db, orderSituation098(), december(listing, situation));
        QCOMPARE(numbersOf(r.rows, QStringLiteral("PEDIDO")), orders);
        QVERIFY(r.problems.isEmpty());
        // one read of the companies, the orders, their movements (and the invoices)
        QCOMPARE(r.statements, listing == 2 ? 4 : 3);
    }

    // 500 with IPI 50, delivered 200, at 5 % without taxes: 9,00; the balance at the stored
    // figure (the company has no rate), the movements summed; not invoiced: on the order value.
    void figures()
    {
        TestDb db;
        seed098(db);
        ReportResult r = gatherSorted(db, orderSituation098(), december(0, 0));
        int a = rowOf(r.rows, 2001);
        QCOMPARE(money(r.rows, a, "ComissaoPedido"), Money::fromInt(9));
        QCOMPARE(money(r.rows, a, "ComissaoPaga"), Money::fromInt(7));
        QCOMPARE(money(r.rows, a, "SaldoComissao"), Money::fromInt(15));
        QCOMPARE(money(r.rows, a, "ValorPedido"), Money::fromInt(500));
        // the company's 10 % on a balance of 0; its own rate 0 takes the company's on 300
        const int d = rowOf(r.rows, 2004);
        QCOMPARE(money(r.rows, d, "ComissaoPedido"), Money::fromInt(30));
        QCOMPARE(money(r.rows, d, "SaldoComissao"), Money());
        QCOMPARE(r.rows.value(d, "REPRESENTADA").toString(), QString("BETA MODAS"));

        ReportRequest q = december(0, 3);
        r = gatherSorted(db, orderSituation098(), q);
        QCOMPARE(money(r.rows, 0, "ComissaoPedido"), Money::fromInt(5));

        // a closed order's balance is 0 when asked, in every listing
        for (int listing : {0, 1, 2}) {
            q = december(listing, 0);
            q.options.insert(situation::kClosedZero, true);
            r = gatherSorted(db, orderSituation098(), q);
            const int f = rowOf(r.rows, listing == 2 ? 2004 : 2006);
            QCOMPARE(money(r.rows, f, "SaldoComissao"), Money());
            QCOMPARE(money(r.rows, rowOf(r.rows, 2001), "SaldoComissao"), Money::fromInt(15));
        }

        // pieces instead of value
        q = december(0, 0);
        q.options.insert(situation::kQuantity, 1);
        r = gatherSorted(db, orderSituation098(), q);
        QCOMPARE(money(r.rows, rowOf(r.rows, 2001), "ValorPedido"), Money::fromInt(10));

        // the forecast that is no date: shown under its order date, forecast 01/01/1800
        r = gatherSorted(db, orderSituation098(), december(1, 0));
        QCOMPARE(r.rows.value(0, "DatPreEnt").toDate(), QDate(1800, 1, 1));
        QCOMPARE(r.rows.value(0, "DataPedido").toDate(), day(2, 12, 2025));
        QCOMPARE(r.rows.value(1, "DataPedido").toDate(), day(1, 12, 2025));
        // by invoicing date each line carries the invoice's date and the whole order's figures
        r = gatherSorted(db, orderSituation098(), december(2, 0));
        QCOMPARE(r.rows.value(0, "DataPedido").toDate(), day(10, 12, 2025));
        QCOMPARE(r.rows.value(1, "DataPedido").toDate(), day(11, 12, 2025));
        QCOMPARE(r.rows.sum("ValorPedido"), Money::fromInt(1300));
    }

    // A chosen class leaves out the orders without pieces of it, in every listing; the group
    // filter leaves out other groups' customers.
    void classAndGroup()
    {
        TestDb db;
        seed098(db);
        for (int listing : {0, 1, 2}) {
            ReportRequest q = december(listing, 0);
            q.filters.insert(QStringLiteral("company"), {1, {}, QStringLiteral("ALFA CALCADOS")});
            q.filters.insert(QStringLiteral("productClass"), {7, {}, QStringLiteral("CLASSE 7")});
            QCOMPARE(numbersOf(gatherSorted(db, orderSituation098(), q).rows, QStringLiteral("PEDIDO")), listing == 2 ? (QList<int>{2001, 2001}) : QList<int>{2001});
        }
        ReportRequest q = december(0, 0);
        q.filters.insert(QStringLiteral("customerGroup"), {2, {}, QStringLiteral("GRUPO 2")});
        QCOMPARE(numbersOf(gatherSorted(db, orderSituation098(), q).rows, QStringLiteral("PEDIDO")), QList<int>{2002});
    }

    // An order whose figures cannot be worked is left out and named once; the others stay.
    void badOrder()
    {
        TestDb db;
        seed098(db);
        db.exec(DbId::Main, QStringLiteral("update CAPPED set VALORPEDIDO = 0.0001, TOTIPI = 900000000000 where PEDIDO = 2002"));
        db.exec(DbId::Main, QStringLiteral("update CAPPED set VALORENTREGUE = 1 where PEDIDO = 2002"));
        const ReportResult r = gatherSorted(db, orderSituation098(), december(0, 0));
        QCOMPARE(numbersOf(r.rows, QStringLiteral("PEDIDO")), (QList<int>{2001, 2003, 2004, 2006}));
        QCOMPARE(r.problems, QStringList{"Pedido com problema: 2002"});
    }

    // The pages: titles by listing, "Qtd." in quantity mode, the sums; the workbook: head
    // lines, number cells, the "QTD." heading and pieces format in quantity mode.
    // The listing's choice stands beside the situation's, on its row.
    void listingBesideSituation()
    {
        TRepForDet098 w;
        w.resize(1366, 768);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const RadioGroup* situation = w.choice(situation::kSituation);
        const RadioGroup* listing = w.choice(situation::kListing);
        QVERIFY(situation && listing);
        const QRect a(situation->mapTo(&w, QPoint(0, 0)), situation->size()), b(listing->mapTo(&w, QPoint(0, 0)), listing->size());
        QCOMPARE(b.top(), a.top());
        QVERIFY2(b.left() >= a.right(), qPrintable(QStringLiteral("%1 %2").arg(b.left()).arg(a.right())));
    }

    void pagesAndWorkbook()
    {
        TestDb db;
        seed098(db);
        const ReportDefinition& def = orderSituation098();
        ReportRequest q = december(0, 0);
        q.options.insert(situation::kQuantity, 1);
        ReportResult r = gatherSorted(db, orderSituation098(), q);
        QString t;
        pdfText(db, def, q, r, QStringLiteral("sit"), &t);
        QVERIFY2(t.contains("Situação dos pedidos por dat. ped."), qPrintable(t));
        QVERIFY(t.contains("Qtd."));
        QVERIFY(t.contains("SEM FILTRO"));
        QVERIFY(t.contains("50,00")); // the pieces summed
        QVERIFY(t.contains("Totais:"));
        QVERIFY(t.contains("Pagina 1 de 1"));

        sheet::XlsxWriter book;
        fillSheet(sheetOf(def, q, r), r.rows, book);
        const QString xlsx = db.root() + QStringLiteral("/sit.xlsx");
        book.save(xlsx);
        const QString read = QStringLiteral(
            "import openpyxl,sys\n"
            "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
            "print(ws.cell(2,1).value); print(ws.cell(3,1).value); print(ws.cell(6,1).value)\n"
            "print(ws.cell(7,3).value, '|', ws.cell(7,6).value)\n"
            "d=ws.cell(9,3)\n"
            "print(ws.cell(8,1).value, ws.cell(9,1).value, d.value.date().isoformat() if d.is_date else repr(d.value), d.number_format)\n"
            "print(isinstance(ws.cell(9,6).value,(int,float)), '%g' % ws.cell(9,6).value, ws.cell(9,6).number_format)\n"
            "print('%g' % ws.cell(9,8).value, ws.cell(9,8).number_format)\n");
        KQ_RUN_TOOL(py, "/usr/bin/python3", QStringLiteral("-c"), read, xlsx);
        const QStringList lines = QString::fromUtf8(py.out).trimmed().split(u'\n');
        QCOMPARE(lines.value(0), QString("Sit. dos pedidos por data dos pedidos"));
        QCOMPARE(lines.value(1), QString("SEM FILTRO REPRESENTADA"));
        QCOMPARE(lines.value(2), QString("01/12/2025 A 31/12/2025"));
        QCOMPARE(lines.value(3), QString("DATA PED. | QTD."));
        QCOMPARE(lines.value(4), QString("None 2001 2025-12-01 dd mm yyyy"));
        QCOMPARE(lines.value(5), QString("True 10 #,##0"));
        QCOMPARE(lines.value(6), QString("9 \"R$ \"#,##0.00"));
    }
};

KQ_REGISTER_TEST(TestOrderSituation, "test_order_situation");
#include "test_order_situation.moc"
