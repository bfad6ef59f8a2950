// The ranking by quantity ceilings: the bands, a quantity of six digits in its place, group
// lines that share a printed code with a customer, a customer gone, the filters and the pages.
#include "customer_analysis_fixture.h"

#include "reports/customers/quantity_ceilings_121.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

void seed121(TestDb& db)
{
    seedAgency(db); // 10, 12 in group 1; 11, 13 in group 2 (no GRUCLI row)
    // Group 2 gets no row, so its customers 11 and 13 keep lines of their own even when groups are
    // asked for.
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (1, 'GRUPO UM')"));
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (6, 'GRUPO SEIS')"));
    // group 6 prints as 6 + 999999, the very code of this customer
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CODGRU) values (1000005, 'CLIENTE GRANDE', 0, 0)"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CODGRU) values (14, 'CLIENTE SEIS', 0, 6)"));
    // Customer 10 has 30 + 20 = 50 pieces in December, exactly on a ceiling. Order 4009 of 30
    // November is outside the period; counted, it would lift him to 1049 and into another band.
    const CustomerOrder orders[] = {
        {4001, 1, 10, "2025-12-01", 1, 0, 0, 30, 0},     {4002, 2, 10, "2025-12-02", 1, 0, 0, 20, 0},
        {4003, 1, 11, "2025-12-03", 1, 0, 0, 100000, 0}, {4005, 1, 99, "2025-12-05", 1, 0, 0, 7, 0},
        {4006, 1, 1000005, "2025-12-06", 1, 0, 0, 60, 0}, {4007, 1, 14, "2025-12-07", 1, 0, 0, 40, 0},
        {4008, 1, 13, "2025-12-08", 1, 0, 0, 20000, 0},  {4009, 1, 10, "2025-11-30", 1, 0, 0, 999, 0},
    };
    for (const CustomerOrder& o : orders)
        insertCustomerOrder(db, o);
    insertCustomerOrder(db, {4004, 1, 12, "2025-12-04", 1, 0, 0, 5, 0}, 4); // cancelled orders count
    db.exec(DbId::Main, QStringLiteral("update CAPPED set COLECAO = 'INVERNO' where PEDIDO = 4007"));
}

ReportRequest request(const QStringList& ceilings, bool groups)
{
    ReportRequest q = decemberRequest();
    // Ceiling fields are numbered from 1, the list from 0; ceilings not given are left out of the
    // request.
    for (int n = 0; n < ceilings.size(); ++n)
        q.options.insert(ceilings::ceilingField(n + 1), ceilings.at(n));
    q.options.insert(ceilings::kGroups, groups);
    return q;
}

// One text per row, code, pieces and band, as in "10 50 2". The row order is kept, so comparing
// the list checks the sorting too.
QStringList lines(const ReportTable& t)
{
    QStringList out;
    for (int i = 0; i < int(t.rows.size()); ++i)
        out << QStringLiteral("%1 %2 %3").arg(t.value(i, "CodCliFor").toString()).arg(t.value(i, "Qtd").toLongLong()).arg(t.value(i, "TETO").toInt());
    return out;
}

} // namespace

class TestQuantityCeilings : public QObject {
    Q_OBJECT
private slots:
    void bands_data()
    {
        QTest::addColumn<QStringList>("ceilings");
        QTest::addColumn<bool>("groups");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("expected");
        const QStringList tetos{"10", "50", "9999"};
        // A ceiling includes its own value: 50 pieces fall in band 2, 60 in band 3. Above the last
        // ceiling the band is 8. Within a band the pieces sort as numbers, 20000 before 100000; as
        // text they would be reversed.
        QTest::newRow("customers") << tetos << false << "" << ""
                                   << QStringList{"12 5 1", "99 7 1", "14 40 2", "10 50 2", "1000005 60 3", "13 20000 8", "11 100000 8"};
        // Pieces are summed per group before the band is chosen: 50 of customer 10 and 5 of
        // customer 12 make 55, band 3. Group 6 and customer 1000005 share a printed code but must
        // stay two lines, 40 and 60, not one of 100.
        QTest::newRow("groups") << tetos << true << "" << ""
                                << QStringList{"99 7 1", "6-Grupo 40 2", "1-Grupo 55 3", "1000005 60 3", "13 20000 8", "11 100000 8"};
        QTest::newRow("no ceiling") << QStringList{} << false << "" << ""
                                    << QStringList{"12 5 8", "99 7 8", "14 40 8", "10 50 8", "1000005 60 8", "13 20000 8", "11 100000 8"};
        // Company 2 has only order 4002 with 20 pieces. They fit under both ceilings, and the
        // first field wins although 50 is the closer one.
        QTest::newRow("ceilings out of order") << QStringList{"100", "50"} << false << "company" << "2" << QStringList{"10 20 1"};
        QTest::newRow("collection") << tetos << false << "collection" << "INVERNO" << QStringList{"14 40 2"};
        // the text as it stands: "INVERNO " is no "INVERNO"
        QTest::newRow("collection with a blank after it") << tetos << false << "collection" << "INVERNO " << QStringList{};
    }
    void bands()
    {
        QFETCH(QStringList, ceilings);
        QFETCH(bool, groups);
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QStringList, expected);
        TestDb db;
        seed121(db);
        ReportRequest q = request(ceilings, groups);
        // The company is filtered by its code, the collection by its text, which is passed on
        // untrimmed.
        if (kind == QLatin1String("company"))
            q.filters.insert(kind, {value.toInt(), {}, QStringLiteral("BETA MODAS")});
        else if (!kind.isEmpty())
            q.filters.insert(kind, {0, value, value});
        const ReportResult r = gatherSorted(db, quantityCeilings121(), q);
        QCOMPARE(lines(r.rows), expected);
        // One statement serves the whole report, so a query added per customer or group would fail
        // here.
        QCOMPARE(r.statements, 1);
    }

    void pages()
    {
        TestDb db;
        seed121(db);
        ReportRequest q = request({"", "50", "9999"}, true);
        q.filters.insert(QStringLiteral("company"), {1, {}, QStringLiteral("ALFA CALCADOS")});
        ReportResult r = gatherSorted(db, quantityCeilings121(), q);
        // The first ceiling is blank, so the lower bound prints as blanks. The first row is
        // customer 99 with 7 pieces, in the band up to 50.
        QCOMPARE(r.rows.value(0, "TetoRot").toString(), QStringLiteral("MAIOR   MENOR OU IGUAL 50"));
        QString text;
        pdfText(db, quantityCeilings121(), q, r, QStringLiteral("ceilings"), &text);
        QVERIFY2(text.contains("Clientes que compraram de uma determinada representada"), qPrintable(text));
        QVERIFY(text.contains("ALFA CALCADOS"));
        QVERIFY(text.contains("MAIOR QUE TODOS OS TETOS"));
        QVERIFY(text.contains("6-Grupo"));
        QVERIFY(text.contains("GRUPO SEIS"));
        QVERIFY(text.contains("CLIENTE GRANDE"));
        QVERIFY(text.contains("100.000"));
        // The numeric order has to survive to the printed page, where the pieces carry thousands
        // dots.
        QVERIFY(text.indexOf("20.000") < text.indexOf("100.000"));
    }
};

KQ_REGISTER_TEST(TestQuantityCeilings, "test_quantity_ceilings");
#include "test_quantity_ceilings.moc"
