// The orders and quotes confirmed in a period: which are listed under each status, situation
// and option, their values against an independent sum, the statements of a run, the PDF and
// the workbook made from one result, the city marks and the e-mail hand-off files.
#include "order_report_fixture.h"

#include "reports/frame/city_selection.h"
#include "data/db_error.h"
#include "reports/frame/report_run.h"
#include "reports/orders/confirmed_documents.h"
#include "reports/orders/orders_by_region_105.h"
#include "platform/core/app_paths.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/tests/report_test_support.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_main.h"
#include "registries/option_string.h"
#include "ui/lookup_filter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

ReportRequest december()
{
    ReportRequest q;
    q.fromText = QStringLiteral("01/12/2025");
    q.toText = QStringLiteral("31/12/2025");
    q.from = day(1, 12, 2025);
    q.to = day(31, 12, 2025);
    q.today = day(15, 1, 2026);
    q.options.insert(confirmed::kStatus, 4);
    return q;
}

ReportResult run(TestDb& db, const ReportRequest& q, confirmed::Source s, ReportRun::Step step = {})
{
    ReportRun r(db.dm(), q, std::move(step));
    ReportResult out = confirmed::gather(r, s);
    out.statements = r.statements();
    return out;
}

QList<int> numbers(const ReportTable& t)
{
    QList<int> out;
    for (int i = 0; i < int(t.rows.size()); ++i)
        out << t.value(i, QStringLiteral("PEDIDO")).toInt();
    std::sort(out.begin(), out.end());
    return out;
}

// The listed values of the orders, summed by Python's decimals from the seeded figures.
void pythonTotal(const QList<int>& pedidos, bool noTaxes, const QString& freight, QString* total)
{
    QJsonArray rows;
    for (const SeedOrder& o : kOrders)
        if (pedidos.contains(o.pedido))
            rows.append(QJsonObject{{"v", o.valor}, {"i", o.ipi}, {"s", o.st}});
    const QString script = QStringLiteral(
        "import json,sys\n"
        "from decimal import Decimal as D, ROUND_HALF_UP\n"
        "rows=json.loads(sys.argv[1]); notax=sys.argv[2]=='1'; fr=sys.argv[3]\n"
        "q=D('0.0001'); t=D(0)\n"
        "f=(D(1)+D(fr.replace(',','.'))/D(100)).quantize(q,ROUND_HALF_UP) if fr else None\n"
        "for r in rows:\n"
        "  v=D(str(r['v']))-(D(str(r['i']))+D(str(r['s'])) if notax else 0)\n"
        "  if f: v=(v/f).quantize(q,ROUND_HALF_UP)\n"
        "  t+=v\n"
        "print(t.quantize(q))\n");
    KQ_RUN_TOOL(py, "/usr/bin/python3", QStringLiteral("-c"), script, QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)),
                noTaxes ? QStringLiteral("1") : QStringLiteral("0"), freight);
    *total = QString::fromUtf8(py.out).trimmed();
}

QString decimalText(Money m)
{
    return QString::number(m.toDouble(), 'f', 4);
}

// The orders' listed values summed apart, in Python decimal: each value divided by the freight
// factor to four places, the sums exact, then rounded to the cent half up as the print shows
// them and written as it writes them; the companies' sums in code order, then the grand total.
void pythonPrintedSums(const QList<SeedOrder>& orders, const QString& freight, QStringList* sums)
{
    QJsonArray rows;
    for (const SeedOrder& o : orders)
        rows.append(QJsonObject{{"g", o.rep}, {"v", QString::number(o.valor, 'f', 4)}});
    const QString script = QStringLiteral(
        "import json,sys\n"
        "from decimal import Decimal as D, ROUND_HALF_UP\n"
        "rows=json.loads(sys.argv[1]); fr=sys.argv[2]; q=D('0.0001')\n"
        "f=(D(1)+D(fr.replace(',','.'))/D(100)).quantize(q,ROUND_HALF_UP) if fr else None\n"
        "g={}\n"
        "for r in rows:\n"
        "  v=D(r['v'])\n"
        "  if f: v=(v/f).quantize(q,ROUND_HALF_UP)\n"
        "  g[r['g']]=g.get(r['g'],D(0))+v\n"
        "def shown(x):\n"
        "  return '{:,.2f}'.format(x.quantize(D('0.01'),ROUND_HALF_UP)).replace(',','_').replace('.',',').replace('_','.')\n"
        "for k in sorted(g): print(shown(g[k]))\n"
        "print(shown(sum(g.values(),D(0))))\n");
    KQ_RUN_TOOL(py, "/usr/bin/python3", QStringLiteral("-c"), script, QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)),
                freight);
    *sums = QString::fromUtf8(py.out).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class TestConfirmedDocuments : public QObject {
    Q_OBJECT
private slots:
    void orders_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("freight");
        QTest::addColumn<bool>("noTaxes");
        QTest::addColumn<QList<int>>("listed");
        QTest::newRow("every status but cancelled") << 4 << "" << false << QList<int>{1001, 1002, 1004};
        QTest::newRow("cancelled only") << 3 << "" << false << QList<int>{1003};
        QTest::newRow("sent") << 2 << "" << false << QList<int>{1002};
        QTest::newRow("freight 10") << 4 << "10" << false << QList<int>{1001, 1002, 1004};
        QTest::newRow("freight 10 without taxes") << 4 << "10,00" << true << QList<int>{1001, 1002, 1004};
    }
    // The period includes its last day; the missing company's order is left out and named, the
    // deleted customer's is listed with its code and named once.
    void orders()
    {
        QFETCH(int, status);
        QFETCH(QString, freight);
        QFETCH(bool, noTaxes);
        QFETCH(QList<int>, listed);
        TestDb db;
        seedOrders(db);
        ReportRequest q = december();
        q.options.insert(confirmed::kStatus, status);
        q.options.insert(confirmed::kFreight, freight);
        q.options.insert(confirmed::kNoTaxes, noTaxes);
        const ReportResult r = run(db, q, confirmed::Source::Orders);
        QCOMPARE(numbers(r.rows), listed);
        QCOMPARE(r.totals.value("TotPed").toInt(), listed.size());
        const QString f = freight == QStringLiteral(",") ? QString() : freight;
        QString expected;
        pythonTotal(listed, noTaxes, f, &expected);
        QCOMPARE(decimalText(r.rows.sum(QStringLiteral("ValorPedido"))), expected);
        if (status == 4) {
            QCOMPARE(r.problems.filter("1006").size(), 1);
            QCOMPARE(r.problems.filter("1004").size(), 1);
            QCOMPARE(r.problems.size(), 2);
            for (int i = 0; i < int(r.rows.rows.size()); ++i)
                if (r.rows.value(i, "PEDIDO").toInt() == 1004)
                    QCOMPARE(r.rows.value(i, "CLIENTE").toString(), QString("CDO.: 99 Inexiste"));
        }
    }

    // A freight that does not read refuses the run by its caption: no report as if none were typed.
    void freightThatDoesNotReadRefusesTheRun()
    {
        TestDb db;
        seedOrders(db);
        ReportRequest q = december();
        q.options.insert(confirmed::kStatus, 4);
        q.options.insert(confirmed::kFreight, QStringLiteral(","));
        q.options.insert(confirmed::kNoTaxes, false);
        try {
            run(db, q, confirmed::Source::Orders);
            QFAIL("the run went on without the freight");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), Money::unreadMessage(confirmed::kFreightCaption, QStringLiteral(",")));
        }
    }

    // 110,00 less 10 % freight is 100,00; without IPI 10 and ST 0 it is 90,9091, printed 90,91.
    void freightValue()
    {
        const Money f = confirmed::freightFactor(QStringLiteral("10,00"), confirmed::kFreightCaption);
        QCOMPARE(f, Money::parse("1,1"));
        QCOMPARE(confirmed::listedValue(Money::fromInt(110), Money::fromInt(10), {}, false, f), Money::fromInt(100));
        QCOMPARE(confirmed::listedValue(Money::fromInt(110), Money::fromInt(10), {}, true, f), Money::parse("90,9091"));
        QCOMPARE(confirmed::freightFactor(QString(), confirmed::kFreightCaption), Money());
        // a percentage that does not read is refused by its caption, never taken for no freight
        for (const QString& t : {QStringLiteral("1,2,3"), QStringLiteral("10,,5"), QStringLiteral("2.5")})
            try {
                confirmed::freightFactor(t, confirmed::kFreightCaption);
                QFAIL(qPrintable(t + QStringLiteral(" read as no freight")));
            } catch (const DbError& e) {
                QCOMPARE(e.message(), Money::unreadMessage(confirmed::kFreightCaption, t));
            }
    }

    // The texts the layouts sort by: the company's order key (its name, then code + number +
    // yyyymmdd as one number) and the date order (yyyymmdd, then the number in seven digits or more).
    void sortKeys_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("dateOrder");
        QTest::addColumn<QString>("companyOrder");
        QTest::newRow("seven digits") << QDate(2025, 12, 1) << 1001 << "202512010001001" << "ALFA - 20252203";
        QTest::newRow("wider number") << QDate(2024, 2, 29) << 12345678 << "2024022912345678" << "ALFA - 32585908";
        QTest::newRow("number zero") << QDate(2025, 1, 2) << 0 << "202501020000000" << "ALFA - 20250103";
        QTest::newRow("first four-digit year") << QDate(1000, 1, 1) << 5 << "100001010000005" << "ALFA - 10000107";
        QTest::newRow("last day") << QDate(9999, 12, 31) << 9999999 << "999912319999999" << "ALFA - 109991231";
        QTest::newRow("no day") << QDate() << 42 << "0000042" << "ALFA - 43";
    }
    void sortKeys()
    {
        QFETCH(QDate, date);
        QFETCH(int, number);
        QFETCH(QString, dateOrder);
        QFETCH(QString, companyOrder);
        QCOMPARE(confirmed::dateOrderKey(date, number), dateOrder);
        QCOMPARE(confirmed::orderKey(QStringLiteral("ALFA"), 1, number, date), companyOrder);
    }

    // The gathered rows carry those keys for the layouts' sorts.
    void gatheredSortKeys()
    {
        TestDb db;
        seedOrders(db);
        const ReportResult r = run(db, december(), confirmed::Source::Orders);
        QHash<int, QStringList> keys;
        for (int i = 0; i < int(r.rows.rows.size()); ++i)
            keys.insert(r.rows.value(i, "PEDIDO").toInt(), {r.rows.value(i, "Ordem").toString(), r.rows.value(i, "DatPed").toString(),
                                                            r.rows.value(i, "REPRESENTADA").toString()});
        QCOMPARE(keys.value(1001), (QStringList{"ALFA CALCADOS - 20252203", "202512010001001", "ALFA CALCADOS - 1"}));
        QCOMPARE(keys.value(1002), (QStringList{"ALFA CALCADOS - 20252208", "202512050001002", "ALFA CALCADOS - 1"}));
        QCOMPARE(keys.value(1004), (QStringList{"BETA MODAS - 20252216", "202512100001004", "BETA MODAS - 2"}));
    }

    // The customer's fantasy name when asked, its name otherwise; the items always carry its name.
    void customerNames_data()
    {
        QTest::addColumn<bool>("fantasy");
        QTest::addColumn<bool>("items");
        QTest::addColumn<bool>("noTaxes");
        QTest::addColumn<QString>("listed");
        QTest::newRow("name") << false << false << false << "CLIENTE A";
        QTest::newRow("fantasy name") << true << false << false << "FAN CLIENTE A";
        QTest::newRow("fantasy name, with items") << true << true << false << "FAN CLIENTE A";
        QTest::newRow("name, with items, without taxes") << false << true << true << "CLIENTE A";
    }
    void customerNames()
    {
        QFETCH(bool, fantasy);
        QFETCH(bool, items);
        QFETCH(bool, noTaxes);
        QFETCH(QString, listed);
        TestDb db;
        seedOrders(db);
        ReportRequest q = december();
        q.options.insert(QStringLiteral("PorFanCli"), fantasy);
        q.options.insert(confirmed::kWithItems, items);
        q.options.insert(confirmed::kNoTaxes, noTaxes);
        const ReportResult r = run(db, q, confirmed::Source::Orders);
        int row = -1;
        for (int i = 0; i < int(r.rows.rows.size()); ++i)
            if (r.rows.value(i, "PEDIDO").toInt() == 1001)
                row = i;
        QVERIFY(row >= 0);
        QCOMPARE(r.rows.value(row, "CLIENTE").toString(), listed);
        QCOMPARE(r.rows.value(row, "Cidade").toString(), QString("CAMPINAS"));
        // 110 less IPI 10 and ST 0 without taxes
        QCOMPARE(r.rows.value(row, "ValorPedido").value<Money>(), Money::fromInt(noTaxes ? 100 : 110));
        QCOMPARE(int(r.items.rows.size()), items ? 4 : 0);
        for (int i = 0; i < int(r.items.rows.size()); ++i)
            if (r.items.value(i, "PEDIDO").toInt() == 1001)
                QCOMPARE(r.items.value(i, "NomCliente").toString(), QString("CLIENTE A"));
    }

    // The forecast mode: orders of the last five months whose forecast falls in the period, with
    // the pieces of their matching items; the count is the rows printed.
    void forecast()
    {
        TestDb db;
        seedOrders(db);
        ReportRequest q = december();
        q.options.insert(confirmed::kForecast, true);
        q.filters.insert(QStringLiteral("company"), {1, {}, QStringLiteral("ALFA CALCADOS")});
        q.filters.insert(QStringLiteral("productClass"), {7, {}, QStringLiteral("CLASSE 7")});
        ReportResult r = run(db, q, confirmed::Source::Orders);
        QCOMPARE(numbers(r.rows), QList<int>{1001});
        QCOMPARE(r.rows.value(0, "QTD").value<Money>(), Money::fromInt(8));
        QCOMPARE(r.rows.value(0, "DataPedido").toDate(), day(15, 12, 2025));
        QCOMPARE(r.totals.value("TotPed").toInt(), 1);
        // without the class both items' kinds count
        q.filters.remove(QStringLiteral("productClass"));
        r = run(db, q, confirmed::Source::Orders);
        QCOMPARE(r.rows.value(0, "QTD").value<Money>(), Money::fromInt(12));
    }

    // With items: the matching items of each order; a typed product leaves out the orders
    // without it.
    void withItems()
    {
        TestDb db;
        seedOrders(db);
        ReportRequest q = december();
        q.options.insert(confirmed::kWithItems, true);
        q.options.insert(confirmed::kProduct, QStringLiteral("P2"));
        const ReportResult r = run(db, q, confirmed::Source::Orders);
        QCOMPARE(numbers(r.rows), (QList<int>{1001, 1002}));
        QCOMPARE(int(r.items.rows.size()), 2);
        QCOMPARE(r.items.value(0, "PRODUTO").toString(), QString("P2"));
    }

    void quotes_data()
    {
        QTest::addColumn<int>("situation");
        QTest::addColumn<QList<int>>("listed");
        QTest::newRow("every quote") << 0 << QList<int>{501, 502, 503};
        QTest::newRow("made into orders") << 1 << QList<int>{501};
        QTest::newRow("never made into orders") << 2 << QList<int>{502};
    }
    // A quote made into order 4711 carries that number; 3 is a cancelled quote.
    void quotes()
    {
        QFETCH(int, situation);
        QFETCH(QList<int>, listed);
        TestDb db;
        seedAgency(db);
        insertHeader(db, "ORCCAP", {501, 1, 10, "2025-12-02", "", 1100, 80, 20, 2, 4711, 1});
        insertHeader(db, "ORCCAP", {502, 2, 11, "2025-12-31", "", 300, 0, 0, 1, -1, 1});
        insertHeader(db, "ORCCAP", {503, 2, 12, "2025-12-03", "", 40, 0, 0, 1, 3, 1});
        ReportRequest q = december();
        q.options.insert(confirmed::kQuoteSituation, situation);
        q.options.insert(confirmed::kNoTaxes, true);
        const ReportResult r = run(db, q, confirmed::Source::Quotes);
        QCOMPARE(numbers(r.rows), listed);
        if (situation == 1)
            QCOMPARE(r.rows.value(0, "ValorPedido").value<Money>(), Money::fromInt(1000));
    }

    // A run's statements do not grow with its rows.
    void statementsPerRun()
    {
        TestDb db;
        seedOrders(db);
        ReportRequest q = december();
        q.options.insert(confirmed::kWithItems, true);
        q.options.insert(confirmed::kSellerColumn, true);
        const int few = run(db, q, confirmed::Source::Orders).statements;
        for (int i = 0; i < 40; ++i) {
            insertHeader(db, "CAPPED", {2000 + i, 1, 10 + i % 3, "2025-12-20", "", 10, 0, 0, 1, 0, 1});
            insertItem(db, 2000 + i, 1, QStringLiteral("P9"), 7, 1, 1);
        }
        const ReportResult many = run(db, q, confirmed::Source::Orders);
        QCOMPARE(int(many.rows.rows.size()), 43);
        QCOMPARE(many.statements, few);
    }

    // The period's reads go by the dates' indexes.
    void dateIndexes()
    {
        TestDb db;
        for (const char* name : {"IDX_CAPPED_DATAPEDIDO", "IDX_CAPPED_DATAPROGRAMACAO", "IDX_ORCCAP_DATAPEDIDO"})
            QCOMPARE(db.scalar(DbId::Main, "select count(*) from RDB$INDICES where RDB$INDEX_NAME = :n", {{":n", name}}).toInt(), 1);
    }

    // The PDF and the workbook of one result: title, period, filter, totals, pages; number
    // cells and their sums.
    void pdfAndWorkbook()
    {
        TestDb db;
        seedOrders(db);
        ReportRequest q = december();
        q.filters.insert(QStringLiteral("company"), {0, {}, QStringLiteral("SEM FILTRO")});
        ReportResult r = run(db, q, confirmed::Source::Orders);
        const ReportDefinition& def = confirmedOrders053();
        const QString pdf = db.root() + QStringLiteral("/lista.pdf");
        preparePages(def, q, r, QStringLiteral("AGENCIA MODELO"), day(15, 1, 2026)).writePdf(pdf);
        const QString t = kqtest::pdfText(pdf);
        QVERIFY2(!t.isEmpty(), "pdftotext is missing or failed");
        QVERIFY2(t.contains("PEDIDO EFETIVADO NO PERÍODO"), qPrintable(t));
        QVERIFY(t.contains("01/12/2025 A 31/12/2025"));
        QVERIFY(t.contains("AGENCIA MODELO"));
        QVERIFY(t.contains("ALFA CALCADOS - 1"));
        QVERIFY(t.contains("410,00"));
        QVERIFY(t.contains("Pagina 1 de 1"));
        QVERIFY(t.contains("CDO.: 99 Inexiste"));

        // a delivery the clerk wrote as no day stays the text written
        db.exec(DbId::Main, QStringLiteral("update CAPPED set DATAENTREGA = 'A COMBINAR' where PEDIDO = 1004"));
        ReportRequest s = def.sheetRequest(q);
        s.options.insert(confirmed::kSellerColumn, true);
        ReportResult sr = run(db, s, confirmed::Source::Orders);
        sheet::XlsxWriter book;
        fillSheet(sheetOf(def, s, sr), sr.rows, book);
        const QString xlsx = db.root() + QStringLiteral("/lista.xlsx");
        book.save(xlsx);
        const QString read = QStringLiteral(
            "import openpyxl,sys\n"
            "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
            "print(ws.cell(2,1).value); print(ws.cell(8,10).value); print(ws.cell(8,11).value)\n"
            "num=lambda v: isinstance(v,(int,float))\n"
            "g=lambda v: '%g' % v if num(v) else repr(v)\n"
            "d=ws.cell(10,2)\n"
            "print(num(ws.cell(10,1).value), g(ws.cell(10,1).value), d.value.date().isoformat() if d.is_date else repr(d.value), d.number_format)\n"
            "print(num(ws.cell(10,7).value), ws.cell(10,7).number_format)\n"
            "print(g(ws.cell(14,6).value), g(ws.cell(14,7).value), g(ws.cell(13,6).value))\n"
            "e=lambda c: c.value.date().isoformat()+' '+c.number_format if c.is_date else repr(c.value)\n"
            "print(' | '.join(str(ws.cell(r,1).value)+' '+e(ws.cell(r,11)) for r in (10,11,12)))\n");
        KQ_RUN_TOOL(py, "/usr/bin/python3", QStringLiteral("-c"), read, xlsx);
        const QStringList lines = QString::fromUtf8(py.out).trimmed().split(u'\n');
        QCOMPARE(lines.value(0), QString("PEDIDOS EFETIVADOS NO PERÍODO"));
        QCOMPARE(lines.value(1), QString("VENDEDOR"));
        QCOMPARE(lines.value(2), QString("DATA ENTREGA"));
        QCOMPARE(lines.value(3), QString("True 1001 2025-12-01 dd mm yyyy"));
        QCOMPARE(lines.value(4), QString("True \"R$ \"#,##0.00"));
        // three orders on rows 10 to 12, the totals two rows below
        QCOMPARE(lines.value(5), QString("21 410 None"));
        // the delivery days as date cells, shown as the windows show them
        QCOMPARE(lines.value(6), QString("1001 2025-12-15 dd/mm/yyyy | 1002 2026-01-20 dd/mm/yyyy | 1004 'A COMBINAR'"));
    }

    // Rows stored past the cent, whatever places their company prints: each is listed as stored
    // and printed as its format rounds it (10,005 as 10,01, the figure the orders by region
    // print), not first brought to the cent halves to even.
    void rowsListedAsStored()
    {
        TestDb db;
        seedAgency(db);
        CompanyOptions::update(db.dm(), 2, [](CompanyOptions& o) { o.set(CompanyOption::CasaDecimalValor, true); });
        const SeedOrder old[] = {{3001, 1, 10, "2025-12-02", "", 2355.3864, 0, 0, 1, 0, 1},
                                 {3002, 1, 11, "2025-12-03", "", 10.005, 0, 0, 1, 0, 1},
                                 {3003, 1, 12, "2025-12-04", "", 10.125, 0, 0, 1, 0, 1},
                                 {3005, 2, 10, "2025-12-06", "", 0.0049, 0, 0, 1, 0, 1}};
        for (const SeedOrder& o : old)
            insertHeader(db, QStringLiteral("CAPPED"), o);
        ReportRequest q = december();
        q.filters.insert(QStringLiteral("company"), {0, {}, QStringLiteral("SEM FILTRO")});
        ReportResult r = run(db, q, confirmed::Source::Orders);
        QMap<int, QString> listed;
        for (int i = 0; i < int(r.rows.rows.size()); ++i)
            listed.insert(r.rows.value(i, "PEDIDO").toInt(), decimalText(r.rows.sum(QStringLiteral("ValorPedido"), i, 1)));
        const QMap<int, QString> expected{{3001, "2355.3864"}, {3002, "10.0050"}, {3003, "10.1250"}, {3005, "0.0049"}};
        QCOMPARE(listed, expected);
        const QString pdf = db.root() + QStringLiteral("/antigos.pdf");
        preparePages(confirmedOrders053(), q, r, QStringLiteral("AGENCIA MODELO"), day(15, 1, 2026)).writePdf(pdf);
        const QString t = kqtest::pdfText(pdf);
        QVERIFY2(!t.isEmpty(), "pdftotext is missing or failed");
        static const QRegularExpression rowLine(QStringLiteral("^\\s*(300\\d)\\s.*\\s([\\d.]+,\\d\\d)\\s*$"));
        QMap<int, QString> printed;
        for (const QString& line : t.split(u'\n'))
            if (const auto m = rowLine.match(line); m.hasMatch())
                printed.insert(m.captured(1).toInt(), m.captured(2));
        const QMap<int, QString> shown{{3001, "2.355,39"}, {3002, "10,01"}, {3003, "10,13"}, {3005, "0,00"}};
        QVERIFY2(printed == shown, qPrintable(t));
        // the orders by region print the same figures
        db.exec(DbId::Trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (1, 'SUL')"));
        db.exec(DbId::Main, QStringLiteral("update CLIENTE set CODIGOREGIAO = 1"));
        ReportResult byRegion = gatherSorted(db, ordersByRegion105(), decemberRequest());
        QString regionText;
        pdfText(db, ordersByRegion105(), decemberRequest(), byRegion, QStringLiteral("regiao"), &regionText);
        QMap<int, QString> regionPrinted;
        for (const QString& line : regionText.split(u'\n'))
            if (const auto m = rowLine.match(line); m.hasMatch())
                regionPrinted.insert(m.captured(1).toInt(), m.captured(2));
        QVERIFY2(regionPrinted == shown, qPrintable(regionText));
    }

    // The printed companies' totals and the grand total are the exact sums of the listed values,
    // rounded only where they print: three orders of 10,00 less 20 % freight (8,3333 each) total
    // 25,00, not the 24,99 their printed figures add to; and a table of orders worth parts of a
    // cent, against sums worked out apart.
    void printedTotalsAreExactSums_data()
    {
        QTest::addColumn<QList<SeedOrder>>("orders");
        QTest::addColumn<QString>("freight");
        QTest::addColumn<QStringList>("printed"); // each company's total, then the grand total
        const QList<SeedOrder> three{{3101, 1, 10, "2025-12-02", "", 10, 0, 0, 1, 0, 1},
                                     {3102, 1, 11, "2025-12-03", "", 10, 0, 0, 1, 0, 1},
                                     {3103, 1, 12, "2025-12-04", "", 10, 0, 0, 1, 0, 1}};
        QTest::newRow("three orders, freight 20") << three << "20,00" << QStringList{"25,00", "25,00"};
        QRandomGenerator random(1107);
        QList<SeedOrder> many;
        static const char* days[] = {"2025-12-01", "2025-12-09", "2025-12-17", "2025-12-28"};
        for (int i = 0; i < 120; ++i)
            many << SeedOrder{3200 + i, 1 + int(random.bounded(2)), 10 + int(random.bounded(3)), days[random.bounded(4)], "",
                              double(random.bounded(1, 400000000)) / 10000.0, 0, 0, 1, 0, 1};
        for (const char* freight : {"", "7,50"}) {
            QStringList sums;
            pythonPrintedSums(many, QString::fromLatin1(freight), &sums);
            QTest::addRow("120 orders past the cent, freight \"%s\"", freight) << many << QString::fromLatin1(freight) << sums;
        }
    }
    void printedTotalsAreExactSums()
    {
        QFETCH(QList<SeedOrder>, orders);
        QFETCH(QString, freight);
        QFETCH(QStringList, printed);
        TestDb db;
        seedAgency(db);
        for (const SeedOrder& o : orders)
            insertHeader(db, QStringLiteral("CAPPED"), o);
        ReportRequest q = december();
        q.filters.insert(QStringLiteral("company"), {0, {}, QStringLiteral("SEM FILTRO")});
        q.options.insert(confirmed::kFreight, freight);
        ReportResult r = run(db, q, confirmed::Source::Orders);
        QCOMPARE(int(r.rows.rows.size()), int(orders.size()));
        const QString pdf = db.root() + QStringLiteral("/totais.pdf");
        preparePages(confirmedOrders053(), q, r, QStringLiteral("AGENCIA MODELO"), day(15, 1, 2026)).writePdf(pdf);
        const QString t = kqtest::pdfText(pdf);
        QVERIFY2(!t.isEmpty(), "pdftotext is missing or failed");
        // the lines of a company's count and total, and the grand total's
        static const QRegularExpression sumLine(QStringLiteral("^\\s*(Totais:)?\\s*\\d+\\s+([\\d.]+,\\d\\d)\\s*$"));
        QStringList sums;
        for (const QString& line : t.split(u'\n'))
            if (const auto m = sumLine.match(line); m.hasMatch())
                sums << m.captured(2);
        QVERIFY2(sums == printed, qPrintable(sums.join(u' ') + QStringLiteral(" | ") + t));
    }

    // The marks: one transaction, so a failure keeps the old marks; the run selects by its own
    // cities whatever another workstation writes into the column meanwhile; the city list keeps
    // a city's whole text.
    void cityMarks()
    {
        TestDb db;
        seedOrders(db);
        db.exec(DbId::Main, QStringLiteral("update CLIENTE set SELECIONADO = 1 where CODIGO = 12"));
        QVERIFY_THROWS_EXCEPTION(std::exception, CustomerSelectionMarks::write(db.dm().KalmetQuib(), {QStringLiteral("SANTOS")}, [] {
            throw std::runtime_error("interrompido");
        }));
        QCOMPARE(db.scalar(DbId::Main, "select list(CODIGO) from CLIENTE where SELECIONADO = 1").toString(), QString("12"));

        CustomerSelectionMarks::write(db.dm().KalmetQuib(), {QStringLiteral("SANTOS")});
        // the active customer of Santos; the inactive one is never marked
        QCOMPARE(db.scalar(DbId::Main, "select list(CODIGO) from CLIENTE where SELECIONADO = 1").toString(), QString("11"));

        ReportRequest q = december();
        q.cities = {QStringLiteral("SANTOS")};
        const ReportResult r = run(db, q, confirmed::Source::Orders, [&db] {
            db.exec(DbId::Main, QStringLiteral("update CLIENTE set SELECIONADO = 1"));
        });
        QCOMPARE(numbers(r.rows), QList<int>{1002});

        CityList list;
        list.build(db.dm().KalmetQuib());
        QCOMPARE(list.cities().size(), 3);
        QCOMPARE(list.cities().at(0).cidade, QString("CAMPINAS"));
        QCOMPARE(list.cities().at(0).firstCustomer, 10);
        QCOMPARE(list.cities().at(2).cidade, QString("SANTOS"));
        QCOMPARE(list.cities().at(2).seq, 3);
        const QString longCity = QString(70, u'X') + QStringLiteral(" DO SUL");
        list.setCities({longCity, QStringLiteral("campinas"), QStringLiteral("CAMPINAS"), longCity});
        QCOMPARE(list.cities().size(), 3);
        QVERIFY(list.toggle(0));
        QCOMPARE(list.marked(), QStringList{longCity});
        list.showMarkedOnly();
        QCOMPARE(list.shownCount(), 1);
        list.clearMarks();
        QVERIFY(list.marked().isEmpty());
        QCOMPARE(list.shownCount(), 3);
    }

    // The PDF's name from the date and time, the user's attachment list beside it holding its
    // path alone, and the draft to the agency.
    void mailFiles()
    {
        QCOMPARE(mailPdfName(QStringLiteral("PedEfePer_"), QDateTime(QDate(2024, 12, 15), QTime(1, 33, 0))),
                 QString("PedEfePer_15122024013300.pdf"));
        TestDb db;
        seedOrders(db);
        for (int user : {7, 0}) {
            ReportRequest q = december();
            q.codUsu = user;
            ReportResult r = run(db, q, confirmed::Source::Orders);
            QString why;
            const auto mail = writeMail(confirmedOrders053(), q, r, db.dm(), QDateTime(QDate(2024, 12, 15), QTime(1, 33, 0)), &why);
            QVERIFY2(mail.has_value(), qPrintable(why));
            QCOMPARE(QFileInfo(mail->listPath).fileName(), user == 7 ? QString("Anexo007.TXT") : QString("Anexo000.TXT"));
            QCOMPARE(QFileInfo(mail->listPath).absolutePath(), QFileInfo(AppPaths::emailDir()).absoluteFilePath());
            QFile list(mail->listPath);
            QVERIFY(list.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromLatin1(list.readAll()).trimmed(), QDir::toNativeSeparators(mail->pdfPath));
            QVERIFY(QFileInfo::exists(mail->pdfPath));
            // the archival form, fonts embedded
            KQ_RUN_TOOL(meta, "pdfinfo", QStringLiteral("-meta"), mail->pdfPath);
            QVERIFY(meta.out.contains("pdfaid:part"));
            QCOMPARE(mail->draft.to, QString("agencia@example.com"));
            QCOMPARE(mail->draft.subject, QString("Pedido efetivado no período "));
            QCOMPARE(mail->draft.body, QString("Pedido efetivado no período: 01/12/2025 A 31/12/2025 - AGENCIA MODELO"));
        }
    }

    // The agency's address that cannot be read fails the mail as that failure: no draft goes to
    // no one under no agency's name.
    void mailWithoutTheAgencyRead()
    {
        TestDb db;
        seedOrders(db);
        ReportRequest q = december();
        q.codUsu = 7;
        ReportResult r = run(db, q, confirmed::Source::Orders);
        db.exec(DbId::Trans, QStringLiteral("alter table USUARIO alter column EMAIL to EMAIL_ANTIGO"));
        QString why;
        QVERIFY_THROWS_EXCEPTION(DbError, writeMail(confirmedOrders053(), q, r, db.dm(), QDateTime(QDate(2024, 12, 15), QTime(1, 33, 0)), &why));
    }
};

KQ_REGISTER_TEST(TestConfirmedDocuments, "test_confirmed_documents");
#include "test_confirmed_documents.moc"
