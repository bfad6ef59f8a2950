// Orders by region: customers without a region and orders cancelled on sending left out, the
// value less taxes and freight, the order of regions, companies and order numbers as text, and
// the pages with their company, region and report totals.
#include "order_report_fixture.h"

#include "platform/tests/report_test_support.h"
#include "platform/text/cp1252.h"
#include "reports/frame/report_run.h"
#include "reports/orders/orders_by_region_105.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

// Puts two companies in SUL and one in NORTE, so that company, region and report totals all
// differ. The region codes run against the names (SUL is 1, NORTE is 2), which lets the expected
// lists tell sorting by name from sorting by code.
void seed105(TestDb& db)
{
    seedAgency(db);
    db.exec(DbId::Trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (1, 'SUL')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (2, 'NORTE')"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CODIGOREGIAO = 1 where CODIGO in (10, 11)"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CODIGOREGIAO = 2 where CODIGO = 12"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CODIGOREGIAO = 0 where CODIGO = 13"));
    // bordero is a QVariant so that order 101 can store a null. Of the values seeded, 0, 1, 2 and
    // null keep an order in the listing and 3 takes it out. Only order 100 carries IPI, 200 on a
    // value of 1000.
    auto order = [&](int pedido, int rep, int cli, double valor, double ipi, QVariant bordero, const char* colecao) {
        db.exec(DbId::Main,
                QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO,"
                               " VALORPEDIDO, TOTIPI, TOTSUBTRI, QTDTOTAL, BORDERO, ORDCOM, COLECAO)"
                               " values (:p, :r, :c, 5, '2025-12-03', :v, :i, 0, 2, :b, 'OC', :col)"),
                {{":p", pedido}, {":r", rep}, {":c", cli}, {":v", valor}, {":i", ipi}, {":b", bordero},
                 {":col", QString::fromLatin1(colecao)}});
    };
    order(100, 1, 10, 1000, 200, 0, "VERAO");
    order(99, 1, 11, 500, 0, 2, "VERAO");
    order(101, 2, 10, 250, 0, QVariant(), "INVERNO");
    order(102, 1, 12, 100, 0, 1, "VERAO");
    order(103, 1, 13, 700, 0, 0, "VERAO"); // region 0
    order(104, 1, 10, 900, 0, 3, "VERAO"); // cancelled on sending
}

// Gives one text per row in the order of the table, so a single comparison checks the selection,
// the sorting and the values together. The company is not in the text; its effect shows only in
// the position of the rows.
QStringList lines(const ReportTable& t)
{
    QStringList out;
    for (int i = 0; i < int(t.rows.size()); ++i)
        out << QStringLiteral("%1 %2 %3").arg(t.value(i, "NomReg").toString(), t.value(i, "PEDIDO").toString(),
                                              t.value(i, "ValorPedido").value<Money>().toString());
    return out;
}

} // namespace

class TestOrdersByRegion : public QObject {
    Q_OBJECT
private slots:
    void listing_data()
    {
        QTest::addColumn<QString>("freight");
        QTest::addColumn<bool>("noTaxes");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("expected");
        // NORTE comes first by name. Within SUL company 1 precedes company 2, which puts 101 last,
        // and inside company 1 the numbers compare as text, so "100" stands before "99".
        QTest::newRow("as stored") << "" << false << "" << QVariant()
                                   << QStringList{"NORTE 102 100,00", "SUL 100 1.000,00", "SUL 99 500,00", "SUL 101 250,00"};
        // The freight is taken out by division, not by subtracting a quarter: 1000 / 1,25 = 800,
        // where 25 % off would give 750.
        QTest::newRow("freight 25") << "25,00" << false << "" << QVariant()
                                    << QStringList{"NORTE 102 80,00", "SUL 100 800,00", "SUL 99 400,00", "SUL 101 200,00"};
        // Only order 100 changes, 1000 - 200 = 800; the others have no tax to take off.
        QTest::newRow("without taxes") << "" << true << "" << QVariant()
                                       << QStringList{"NORTE 102 100,00", "SUL 100 800,00", "SUL 99 500,00", "SUL 101 250,00"};
        QTest::newRow("region") << "" << false << "region" << QVariant(2) << QStringList{"NORTE 102 100,00"};
        QTest::newRow("collection") << "" << false << "collection" << QVariant("INVERNO") << QStringList{"SUL 101 250,00"};
        // the text as it stands: "VERAO " is no "VERAO"
        QTest::newRow("collection with a blank after it") << "" << false << "collection" << QVariant("VERAO ") << QStringList{};
    }
    void listing()
    {
        QFETCH(QString, freight);
        QFETCH(bool, noTaxes);
        QFETCH(QString, filter);
        QFETCH(QVariant, value);
        QFETCH(QStringList, expected);
        TestDb db;
        seed105(db);
        ReportRequest q = decemberRequest();
        // Freight goes in as text with a decimal comma, and an empty text leaves the values as
        // stored.
        q.options.insert(byRegion::kFreight, freight);
        q.options.insert(byRegion::kNoTaxes, noTaxes);
        // The region is filtered by its number and the collection by its text. The text is passed
        // on untrimmed, which the row with the trailing blank depends on.
        if (filter == "region")
            q.filters.insert(filter, {value.toInt(), {}, QStringLiteral("NORTE")});
        else if (!filter.isEmpty())
            q.filters.insert(filter, {0, value.toString(), value.toString()});
        const ReportResult r = gatherSorted(db, ordersByRegion105(), q);
        QCOMPARE(lines(r.rows), expected);
        // Orders 103 (region 0) and 104 (cancelled on sending) are left out without being named as
        // problems.
        QVERIFY(r.problems.isEmpty());
    }

    // Two companies in a region: each block with its total, then the region's, then "Totais:"; a
    // region the registry lacks names the order; the CSV of the pages.
    void pages()
    {
        TestDb db;
        seed105(db);
        // Unlike region 0, code 9 claims a region that REGIAO does not hold, so order 103 now
        // counts as a bad order and is named in problems instead of being dropped silently.
        db.exec(DbId::Main, QStringLiteral("update CLIENTE set CODIGOREGIAO = 9 where CODIGO = 13"));
        const ReportDefinition& def = ordersByRegion105();
        ReportRequest q = decemberRequest();
        ReportResult r = gatherSorted(db, ordersByRegion105(), q);
        QCOMPARE(r.problems, QStringList{"Pedido com problema: 103"});
        report::PreparedReport pages;
        QString t;
        // Fills both t, the text of the PDF, and pages, the prepared report that the CSV below is
        // made from.
        pdfText(db, def, q, r, QStringLiteral("reg"), &t, &pages);
        QVERIFY2(t.contains("RELAÇÃO DE PEDIDOS POR REGIÃO"), qPrintable(t));
        QVERIFY(t.contains("ALFA CALCADOS - 1"));
        QVERIFY(t.contains("BETA MODAS - 2"));
        // The totals build on each other: 1000 + 500 for the company, + 250 of BETA for the
        // region, + 100 of NORTE for the report. Neither 103 nor 104 is in them.
        QVERIFY(t.contains("1.500,00")); // ALFA in SUL
        QVERIFY(t.contains("1.750,00")); // SUL
        QVERIFY(t.contains("Totais:"));
        QVERIFY(t.contains("1.850,00"));
        QVERIFY(t.indexOf("NORTE") < t.indexOf("SUL"));
        // ALFA's total has to be printed before BETA's heading, that is, at the end of its own
        // block and not gathered at the end of the region.
        QVERIFY(t.indexOf("1.500,00") < t.indexOf("BETA MODAS - 2"));
        // The CSV comes as Windows-1252 bytes, so it is decoded with that code page before it is
        // searched.
        const QString csv = cp1252::decode(pages.toCsv());
        QVERIFY(csv.contains(QStringLiteral("100;")));
        QVERIFY(csv.contains(QStringLiteral(";")));
    }
};

KQ_REGISTER_TEST(TestOrdersByRegion, "test_orders_by_region");
#include "test_orders_by_region.moc"
