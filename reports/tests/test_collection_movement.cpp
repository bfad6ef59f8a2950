// Customer movement by collection: four columns over one company's orders, blocked customers,
// group lines after the customers and apart from a customer of the same printed code, the
// checks before a run and the workbook.
#include "customer_analysis_fixture.h"

#include "reports/customers/collection_movement_146.h"
#include "testsupport/test_main.h"
#include "ui/lookup_filter.h"

#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

// Customers and orders for columns() and workbook(). Each order is there for one inclusion or
// exclusion, so an added order or a changed quantity shifts the expected lines of both tests.
void seed146(TestDb& db)
{
    seedAgency(db); // 10, 12 in group 1; 13 deactivated
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (1, 'GRUPO UM')"));
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (5, 'GRUPO CINCO')"));
    // No CODGRU, so this customer keeps its own line when the rest are gathered by group. Its code
    // is the one printed for group 5: the expected group lines show 9999999 plus the group's code,
    // 1 giving 10000000 and 5 giving 10000004.
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO) values (10000004, 'CLIENTE GRANDE', 0)"));
    // SITUACAO 2 is the blocked customer that the SitBlo option drops. He shares group 5 with
    // customer 15, so the group's line sums two customers with different collections.
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CODGRU) values (14, 'BLOQUEADO', 2, 5)"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CODGRU) values (15, 'CLIENTE CINCO', 0, 5)"));
    struct O {
        int pedido, rep, cli;
        const char* colecao;
        double qtd;
    };
    // For company 1, customer 10 has 10 + 2 = 12 of VERAO from 8001 and 8010. The 100 of 8003
    // belong to company 2 and must not appear, nor the 50 of 8009, whose customer is deactivated.
    // 8006 is written "verao" in small letters and counts in no VERAO column.
    const O orders[] = {{8001, 1, 10, "VERAO", 10},   {8002, 1, 10, "INVERNO", 5},      {8003, 2, 10, "VERAO", 100},
                        {8004, 1, 12, "VERAO", 3},    {8005, 1, 10000004, "OUTONO", 7}, {8006, 1, 10000004, "verao", 1},
                        {8007, 1, 14, "VERAO", 4},    {8008, 1, 15, "INVERNO", 6},      {8009, 1, 13, "VERAO", 50},
                        {8010, 1, 10, "VERAO", 2}};
    for (const O& o : orders) {
        insertCustomerOrder(db, {o.pedido, o.rep, o.cli, "2020-01-01", 1, 0, 0, o.qtd, 0});
        // The collection is written afterwards because the order's initialiser carries none.
        db.exec(DbId::Main, QStringLiteral("update CAPPED set COLECAO = :c where PEDIDO = :p"),
                {{":c", QString::fromLatin1(o.colecao)}, {":p", o.pedido}});
    }
}

// One filter per chosen column. An empty text adds no filter but keeps its position, so {"", "",
// "", "OUTONO"} fills the fourth column alone. Company 0 leaves the company filter out, which is
// how checks() gets a request without one.
ReportRequest request(const QStringList& cols, int company = 1)
{
    ReportRequest q;
    if (company)
        q.filters.insert(QStringLiteral("company"), {company, {}, QStringLiteral("ALFA CALCADOS")});
    for (int n = 0; n < cols.size(); ++n)
        if (!cols.at(n).isEmpty())
            q.filters.insert(collectionMovement::column(n + 1).name, {0, cols.at(n), cols.at(n)});
    return q;
}

// One text per row: the code, then the four columns without decimals. A column nobody chose reads
// as 0, and thousands carry a dot, so 1000 comes out as "1.000".
QStringList lines(const ReportTable& t)
{
    QStringList out;
    for (int i = 0; i < int(t.rows.size()); ++i) {
        QStringList cells{QString::number(t.value(i, "CodCli").toLongLong())};
        for (int n = 1; n <= 4; ++n)
            cells << t.value(i, QStringLiteral("Col%1").arg(n)).value<Money>().toString(0);
        out << cells.join(u' ');
    }
    return out;
}

} // namespace

class TestCollectionMovement : public QObject {
    Q_OBJECT
private slots:
    void columns_data()
    {
        QTest::addColumn<QStringList>("cols");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("expected");
        const QStringList cols{"VERAO", "INVERNO", "", "OUTONO"};
        QTest::newRow("customers") << cols << QStringList{}
                                   << QStringList{"10 12 5 0 0", "12 3 0 0 0", "14 4 0 0 0", "15 0 6 0 0", "10000004 0 0 0 7"};
        QTest::newRow("no blocked") << cols << QStringList{"SitBlo"}
                                    << QStringList{"10 12 5 0 0", "12 3 0 0 0", "15 0 6 0 0", "10000004 0 0 0 7"};
        // Customers of a group give up their own lines: 10 and 12 become 12 + 3 = 15 of VERAO and
        // 5 of INVERNO, 14 and 15 become 4 and 6. Rows keyed by the printed code alone would merge
        // the last group with customer 10000004 into "4 6 0 7".
        QTest::newRow("groups last, apart from the customer")
            << cols << QStringList{"Grupo"} << QStringList{"10000004 0 0 0 7", "10000000 15 5 0 0", "10000004 4 6 0 0"};
        // The same collection in two columns counts in full in both. Customers 15 and 10000004
        // have no VERAO and therefore no line.
        QTest::newRow("one collection twice") << QStringList{"", "", "VERAO", "VERAO"} << QStringList{}
                                              << QStringList{"10 0 0 12 12", "12 0 0 3 3", "14 0 0 4 4"};
    }
    void columns()
    {
        QFETCH(QStringList, cols);
        QFETCH(QStringList, options);
        QFETCH(QStringList, expected);
        TestDb db;
        seed146(db);
        ReportRequest q = request(cols);
        for (const QString& o : options)
            q.options.insert(o, true);
        ReportRun run(db.dm(), q);
        ReportResult r = gather(collectionMovement146(), run);
        // Sorted by the sheet's own keys before comparing, so the expected lists also fix the
        // order in which the workbook prints.
        r.rows.sortBy(collectionMovement146().sheet(q, r).sortKeys);
        QCOMPARE(lines(r.rows), expected);
        // All four columns come from a single statement, whatever the options.
        QCOMPARE(r.statements, 1);
        // Row 2 has the same code as row 0, so only the name shows that it is the group's.
        if (options.contains("Grupo"))
            QCOMPARE(r.rows.value(2, "NomCli").toString(), QStringLiteral("** GRUPO ** GRUPO CINCO"));
    }

    // An order is of a column's collection when its text equals the collection's exactly:
    // "VERAO 2025 " (a blank after it) is another collection, counted only in its own column, and a
    // customer with none of the chosen texts has no line.
    void collectionAsItsTextStands_data()
    {
        QTest::addColumn<QStringList>("cols");
        QTest::addColumn<QStringList>("expected");
        // Firebird's plain = ignores trailing blanks; with it customer 499 would show 1.005 here
        // and 498 would get a line.
        QTest::newRow("sem o branco") << QStringList{"VERAO 2025"} << QStringList{"499 5 0 0 0"};
        QTest::newRow("com o branco") << QStringList{"", "VERAO 2025 "} << QStringList{"498 0 7 0 0", "499 0 1.000 0 0"};
        QTest::newRow("as duas") << QStringList{"VERAO 2025", "VERAO 2025 "} << QStringList{"498 0 7 0 0", "499 5 1.000 0 0"};
        // The third column stays at 0: letter case is not folded.
        QTest::newRow("em maiúsculas") << QStringList{"VERAO 2025", "", "verao 2025"} << QStringList{"499 5 0 0 0"};
    }
    void collectionAsItsTextStands()
    {
        QFETCH(QStringList, cols);
        QFETCH(QStringList, expected);
        TestDb db;
        seedAgency(db);
        db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO) values (498, 'CLIENTE 498', 0)"));
        db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO) values (499, 'CLIENTE 499', 0)"));
        struct O {
            int pedido, cli;
            const char* colecao;
            double qtd;
        };
        const O orders[] = {{8101, 499, "VERAO 2025", 5}, {8102, 499, "VERAO 2025 ", 1000}, {8103, 498, "VERAO 2025 ", 7}};
        for (const O& o : orders) {
            insertCustomerOrder(db, {o.pedido, 1, o.cli, "2025-03-01", 1, 0, 0, o.qtd, 0});
            db.exec(DbId::Main, QStringLiteral("update CAPPED set COLECAO = :c where PEDIDO = :p"),
                    {{":c", QString::fromLatin1(o.colecao)}, {":p", o.pedido}});
        }
        const ReportRequest q = request(cols);
        ReportRun run(db.dm(), q);
        ReportResult r = gather(collectionMovement146(), run);
        QCOMPARE(lines(r.rows), expected);
        // the workbook's line of the customer
        QStringList got;
        // Customers start at sheet row 9, so got.value(0) is the first of them. Three rows are
        // read, for at most two customers and the empty row after them; a case with three
        // customers needs a longer range.
        sheetLines(db, collectionMovement146(), q, r,
                   QStringLiteral("for i in range(9,12): print(ws.cell(i,1).value, ws.cell(i,3).value, ws.cell(i,4).value)\n"), &got);
        QCOMPARE(got.value(expected.size() - 1).section(u' ', 0, 0), expected.last().section(u' ', 0, 0));
        // The cells hold plain numbers, so the dot of lines() is removed first: "0 1.000" is
        // compared as "0 1000".
        QCOMPARE(got.value(expected.size() - 1).section(u' ', 1, 2),
                 expected.last().section(u' ', 1, 2).remove(u'.'));
        // The row after the last customer is empty, so nothing uncounted slipped into the sheet.
        QCOMPARE(got.value(expected.size()), QStringLiteral("None None None"));
    }

    void checks()
    {
        TestDb db;
        // The company is present here, so only the missing collection can be refused.
        QCOMPARE(collectionMovement146().check(request({}), db.dm()), collectionMovement::noCollectionMessage());
        // One collection is enough, even in the last column; what is refused is the missing
        // company.
        QCOMPARE(collectionMovement146().check(request({"", "", "", "OUTONO"}, 0), db.dm()), collectionMovement::noCompanyMessage());
        QCOMPARE(collectionMovement146().check(request({"", "", "", "OUTONO"}), db.dm()), QString());
    }

    void workbook()
    {
        TestDb db;
        seed146(db);
        ReportRequest q = request({"VERAO", "INVERNO", "", "OUTONO"});
        q.options.insert(collectionMovement::kGroups, true);
        ReportRun run(db.dm(), q);
        ReportResult r = gather(collectionMovement146(), run);
        QStringList got;
        sheetLines(db, collectionMovement146(), q, r,
                   QStringLiteral("print(ws.cell(1,1).value, '|', ws.cell(2,1).value, '|', ws.cell(3,1).value, '|', ws.cell(6,1).value)\n"
                                  "print('|'.join(str(ws.cell(7,c).value) for c in range(1,7)), ws.cell(8,1).value)\n"
                                  "for i in range(9,12): print(repr(ws.cell(i,1).value), ws.cell(i,2).value, ws.cell(i,3).value, ws.cell(i,6).value)\n"),
                   &got);
        // The unchosen third column keeps its place with an empty heading, so OUTONO stays in the
        // sixth cell. The quotes printed by repr show that codes are stored as text, and the two
        // 10000004 lines stay separate here too.
        QCOMPARE(got, (QStringList{"MOV.CLIENTES POR COLEÇÃO | None | REPRESENTADA: ALFA CALCADOS | Regiâo: SEM FILTRO",
                                   "CLIENTE|NOME CLIENTE|VERAO|INVERNO|None|OUTONO None",
                                   "'10000004' CLIENTE GRANDE 0 7", "'10000000' ** GRUPO ** GRUPO UM 15 0",
                                   "'10000004' ** GRUPO ** GRUPO CINCO 4 0"}));
    }
};

KQ_REGISTER_TEST(TestCollectionMovement, "test_collection_movement");
#include "test_collection_movement.moc"
