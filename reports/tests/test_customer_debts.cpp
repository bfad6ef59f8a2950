// The customer debts report: the situations and filters, the commission each instalment carries,
// instalments of an order of value 0 or without invoice, an order or customer gone, the pages
// grouped by company and customer, and the workbook in reading order.
#include "customer_analysis_fixture.h"

#include "reports/customers/customer_debts_081.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

// One DEBCLI row to insert. The company and the sequence also make its title, so company 1 with
// sequence 2 becomes T1-2, the name by which the tests recognise it.
struct Debt {
    int rep, seq, pedido, situacao, cli;
    const char* due;
    double valor;
    const char* nf; // nullptr: none
    // ISO date like due; nullptr is stored as a null payment date.
    const char* paid;
};

// 2001 is the commission example (company 1 leaves out the IPI); 2002 is worth 0; 2003's
// customer is gone; 2004 is of company 2, whose commission keeps the IPI; order 2999 is gone.
const Debt kDebts[] = {
    {1, 1, 2001, 0, 10, "2025-12-05", 1000, "NF1", nullptr},
    {1, 2, 2001, 1, 10, "2025-12-20", 500, "NF1", "2025-12-21"},
    {1, 3, 2002, 2, 11, "2025-12-10", 100, nullptr, nullptr},
    {1, 4, 2003, 0, 99, "2025-12-11", 100, "NF3", nullptr},
    {2, 1, 2004, 0, 12, "2025-12-12", 300, "NF4", nullptr},
    {2, 2, 2999, 0, 12, "2025-12-13", 10, "NF9", nullptr},
    {2, 3, 2004, 0, 12, "2026-01-02", 300, "NF4", nullptr}, // after the period
};

// Lays the instalments over the seeded agency. Customers, groups and the change to the orders in a
// later test go through Main, while companies and instalments go through Trans.
void seed081(TestDb& db)
{
    seedAgency(db);
    // Makes company 1 leave the IPI out of the commission base; company 2 is not touched, so the
    // two rules can be compared.
    db.exec(DbId::Trans, QStringLiteral("update REPRES set COMIPI = 1 where CODIGO = 1"));
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (1, 'GRUPO UM')"));
    // Only customer 10 is in region 7, which is why the region filter gives T1-1 and T1-2.
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CODIGOREGIAO = 7 where CODIGO = 10"));
    // The IPI is 1000 of a total of 11000, a share of 9,0909 %, and the last value is the
    // commission of 5 %.
    insertCustomerOrder(db, {2001, 1, 10, "2025-11-01", 11000, 1000, 0, 30, 5});
    insertCustomerOrder(db, {2002, 1, 11, "2025-11-02", 0, 0, 0, 2, 10});
    insertCustomerOrder(db, {2003, 1, 99, "2025-11-03", 100, 0, 0, 1, 5});
    insertCustomerOrder(db, {2004, 2, 12, "2025-11-04", 1100, 100, 0, 4, 2});
    for (const Debt& d : kDebts)
        db.exec(DbId::Trans,
                QStringLiteral("insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, SITUACAO, SALDOPEDIDO,"
                               " TITULO, CODCLI, CODVEN, NF, DATAPAGAMENTO, TIPO, DOCUMENTO)"
                               " values (:r, :s, :d, :v, :p, :si, 0, :t, :c, 5, :nf, :pg, 0, :doc)"),
                {{":r", d.rep}, {":s", d.seq}, {":d", isoDate(d.due)}, {":v", d.valor}, {":p", d.pedido}, {":si", d.situacao},
                 {":t", QStringLiteral("T%1-%2").arg(d.rep).arg(d.seq)}, {":c", d.cli},
                 {":nf", d.nf ? QVariant(QString::fromLatin1(d.nf)) : QVariant()},
                 {":pg", d.paid ? QVariant(isoDate(d.paid)) : QVariant()}, {":doc", QStringLiteral("D%1").arg(d.seq)}});
}

// Builds a December request. With an empty kind no filter is added and the code is ignored. The
// fixed label ESCOLHIDO is what the workbook later prints beside the filter's name.
ReportRequest request(int situation, const QString& kind = {}, int code = 0)
{
    ReportRequest q = decemberRequest();
    q.options.insert(debts::kSituation, situation);
    if (!kind.isEmpty())
        q.filters.insert(kind, {code, {}, QStringLiteral("ESCOLHIDO")});
    return q;
}

// Gives the titles in row order, so one comparison checks both which instalments are listed and
// how they are sorted.
QStringList titles(const ReportTable& t)
{
    QStringList out;
    for (int i = 0; i < int(t.rows.size()); ++i)
        out << t.value(i, "Titulo").toString();
    return out;
}

} // namespace

class TestCustomerDebts : public QObject {
    Q_OBJECT
private slots:
    // Situation 0 takes all; the others are the stored SITUACAO plus one, so 1 finds 0, 2 finds 1
    // and 3 finds 2. T1-4, T2-2 and T2-3 appear in no row: their customer is gone, their order is
    // gone, or they fall due after the period.
    void listing_data()
    {
        QTest::addColumn<int>("situation");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("titles");
        // by company code, customer name and invoice
        QTest::newRow("all") << 0 << "" << 0 << QStringList{"T1-1", "T1-2", "T1-3", "T2-1"};
        QTest::newRow("open") << 1 << "" << 0 << QStringList{"T1-1", "T2-1"};
        QTest::newRow("paid") << 2 << "" << 0 << QStringList{"T1-2"};
        QTest::newRow("lost") << 3 << "" << 0 << QStringList{"T1-3"};
        // The only lost instalment, T1-3, belongs to company 1, so the two filters together leave
        // an empty list.
        QTest::newRow("lost of company 2") << 3 << "company" << 2 << QStringList{};
        QTest::newRow("company") << 0 << "company" << 2 << QStringList{"T2-1"};
        QTest::newRow("instalment's customer") << 0 << "customer" << 11 << QStringList{"T1-3"};
        QTest::newRow("region") << 0 << "region" << 7 << QStringList{"T1-1", "T1-2"};
        // Customers 10 and 12 are in group 1 and customer 11 has no group, so T1-3 drops out.
        QTest::newRow("group") << 0 << "customerGroup" << 1 << QStringList{"T1-1", "T1-2", "T2-1"};
    }
    void listing()
    {
        QFETCH(int, situation);
        QFETCH(QString, kind);
        QFETCH(int, code);
        QFETCH(QStringList, titles);
        TestDb db;
        seed081(db);
        const ReportResult r = gatherSorted(db, customerDebts081(), request(situation, kind, code));
        // The leading :: is needed because QFETCH declares a local variable titles that hides the
        // function.
        QCOMPARE(::titles(r.rows), titles);
    }

    // What each instalment carries, and the instalments that cannot be listed named once.
    void rows()
    {
        TestDb db;
        seed081(db);
        const ReportResult r = gatherSorted(db, customerDebts081(), request(0));
        const ReportTable& t = r.rows;
        // (1000 - 1000 × 9,0909 / 100) × 5 / 100
        QCOMPARE(t.value(0, "ValCom").value<Money>(), Money::parse(QStringLiteral("45,4546")));
        // The amount keeps four decimals; only its text form is cut to two.
        QCOMPARE(t.value(0, "ValCom").value<Money>().toString(), QStringLiteral("45,45"));
        QCOMPARE(t.value(1, "ValCom").value<Money>(), Money::parse(QStringLiteral("22,7273")));
        // an order worth 0 has no tax share, an instalment without invoice is still listed
        QCOMPARE(t.value(2, "ValCom").value<Money>(), Money::fromInt(10));
        QCOMPARE(t.value(2, "Nf").toString(), QString());
        // company 2 keeps the IPI in the commission base
        QCOMPARE(t.value(3, "ValCom").value<Money>(), Money::fromInt(6));
        QCOMPARE(t.value(0, "CodRep").toString(), QStringLiteral("1 - ALFA CALCADOS"));
        QCOMPARE(t.value(0, "CodCli").toString(), QStringLiteral("CLIENTE A"));
        QCOMPARE(t.value(0, "CODVEN").toString(), QStringLiteral("5 - JOAO VENDEDOR"));
        QCOMPARE(t.value(0, "GRUPO").toString(), QStringLiteral("GRUPO UM"));
        QCOMPARE(t.value(2, "GRUPO").toString(), QStringLiteral("SEM GRUPO"));
        // The sort key starts with the company code padded to six digits, so that comparing text
        // follows the number: 2 comes before 10. The customer's name and the invoice come next.
        QCOMPARE(t.value(0, "ORDEM").toString(), QStringLiteral("000001CLIENTE ANF1000010"));
        QVERIFY(!t.value(0, "DatFat").toDate().isValid());
        // every instalment read is counted, listed or not
        QCOMPARE(numbersOf(t, "Seq"), (QList<int>{1, 2, 3, 5}));
        // Only the order whose customer is gone is named. T2-2, whose order 2999 does not exist,
        // is left out without a message.
        QCOMPARE(r.problems, QStringList{QStringLiteral("ERRO NO PEDIDO: 2003")});
        // registries once, instalments once, their orders once, the orders' customers once
        QCOMPARE(r.statements, 6);
    }

    // An order without a customer's code has no customer, even where the registry holds a
    // customer 0: its instalment is named once after the run and left out.
    void orderWithoutCustomer()
    {
        TestDb db;
        seed081(db);
        // A null code read as an integer becomes 0 and would match this customer. T2-1 still has
        // customer 12 on the instalment itself, so its absence shows that the order's customer
        // decides.
        db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO) values (0, 'CLIENTE ZERO', 0)"));
        db.exec(DbId::Main, QStringLiteral("update CAPPED set CODIGOCLIENTE = null where PEDIDO = 2004"));
        const ReportResult r = gatherSorted(db, customerDebts081(), request(0));
        QCOMPARE(::titles(r.rows), (QStringList{"T1-1", "T1-2", "T1-3"}));
        QCOMPARE(r.problems, (QStringList{QStringLiteral("ERRO NO PEDIDO: 2003"), QStringLiteral("ERRO NO PEDIDO: 2004")}));
    }

    // Situation 3 prints under a title of its own. The amounts and the grouping are checked only
    // for situation 0, where several customers and both companies appear.
    void pages_data()
    {
        QTest::addColumn<int>("situation");
        QTest::addColumn<QString>("title");
        QTest::newRow("all") << 0 << "DÉBITOS DOS CLIENTES";
        QTest::newRow("lost") << 3 << "PERDAS E PREJUÍZOS";
    }
    void pages()
    {
        QFETCH(int, situation);
        QFETCH(QString, title);
        TestDb db;
        seed081(db);
        const ReportRequest q = request(situation);
        ReportResult r = gatherSorted(db, customerDebts081(), q);
        QString text;
        pdfText(db, customerDebts081(), q, r, QStringLiteral("debts"), &text);
        QVERIFY2(text.contains(title), qPrintable(text));
        QVERIFY(text.contains("Sem Filtro Representada"));
        QVERIFY(text.contains("Sem Filtro REGIÃO"));
        QVERIFY(text.contains("Totais:"));
        QVERIFY(text.contains("Pagina 1 de 1"));
        if (situation == 0) {
            QVERIFY(text.contains("TODOS"));
            // Each company's heading stands before its customers, and company 2 starts only after
            // the last customer of company 1.
            QVERIFY(text.indexOf("1 - ALFA CALCADOS") < text.indexOf("CLIENTE A"));
            QVERIFY(text.indexOf("CLIENTE B") < text.indexOf("2 - BETA MODAS"));
            // 1000 + 500 + 100, the three listed instalments of company 1; the 300 of company 2 is
            // not in this figure.
            QVERIFY(text.contains("1.600,00")); // the sum of the instalments
            QVERIFY(text.contains("1.500,00")); // CLIENTE A's
            QVERIFY(text.contains("45,45"));
        }
    }

    // The sheet keeps the reading order; numbers and dates are typed cells, codes text.
    void workbook()
    {
        TestDb db;
        seed081(db);
        // Every seeded instalment has seller 5, so this filter removes nothing and the test can
        // check its heading over the full list.
        const ReportRequest q = request(0, QStringLiteral("seller"), 5);
        ReportResult r = gatherSorted(db, customerDebts081(), q);
        QStringList lines;
        // The script is Python run on the saved sheet, where rows and columns count from 1. Each
        // print gives one entry of lines, so a new print in the middle shifts the indexes checked
        // below.
        sheetLines(db, customerDebts081(), q, r,
                   QStringLiteral("print(ws.cell(2,1).value, '|', ws.cell(3,1).value, '|', ws.cell(7,1).value)\n"
                                  "print('|'.join(str(ws.cell(8,c).value) for c in range(1,18)))\n"
                                  "print(ws.cell(9,1).value)\n"
                                  "print([ws.cell(10+i,9).value for i in range(4)])\n"
                                  "print(repr(ws.cell(10,2).value), ws.cell(10,10).value, ws.cell(10,12).value.date(),"
                                  " ws.cell(10,12).number_format, ws.cell(10,13).value, ws.cell(11,13).value.date())\n"
                                  "print(ws.cell(10,15).value, ws.cell(10,15).number_format, ws.cell(10,16).value)\n"),
                   &lines);
        QCOMPARE(lines.value(0), QString("DÉBITO DOS CLIENTES | TODOS | VENDEDOR: ESCOLHIDO"));
        QCOMPARE(lines.value(1), QString("CLIENTE|CODIGO DO CLIENTE|CIDADE|UF|CNPJ|GRUPO|VENDEDOR|REPRES.|TÍTULO/DOC|PEDIDO|"
                                         "%COM.|DATA VCTO.|DATA PGTO.|NF.|VAL.DUP.|VAL.COMIS. |Documento "));
        QCOMPARE(lines.value(2), QString("None"));
        // Headings are in row 8, row 9 is empty and the instalments start in row 10.
        QCOMPARE(lines.value(3), QString("['T1-1', 'T1-2', 'T1-3', 'T2-1']"));
        // The quotes come from repr and show that the customer's code is text, while the order
        // number is numeric. T1-1 is unpaid, so its payment cell is empty; the last date is
        // T1-2's, one row down.
        QCOMPARE(lines.value(4), QString("'10' 2001 2025-12-05 dd mm yyyy None 2025-12-21"));
        // The sheet holds the commission with all four decimals, where the pages print 45,45.
        QCOMPARE(lines.value(5), QString("1000 \"R$ \"#,##0.00 45.4546"));
    }
};

KQ_REGISTER_TEST(TestCustomerDebts, "test_customer_debts");
#include "test_customer_debts.moc"
