// The customer share: shares of the total and ranks, cancelled orders, the company, class and
// tax options, group rows beside a customer of the same printed code, and the outputs.
#include "customer_analysis_fixture.h"

#include "reports/customers/customer_share_127.h"
#include "testsupport/test_main.h"

#include <QtTest>
#include <cmath>

using namespace reports;
using namespace reporttests;

namespace {

// The counted orders of December add to 1000: 500 for customer 10, 300 for 11 and 200 for 12,
// which gives the shares 50, 30 and 20. The other orders are there to be left out, and their large
// amounts would visibly shift the shares if one slipped in.
void seed127(TestDb& db)
{
    seedAgency(db); // 10, 12 in group 1; 11 in group 2 (no GRUCLI row); 13 deactivated
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (1, 'GRUPO UM')"));
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (5, 'GRUPO CINCO')"));
    // group 5 prints as 5 + 9999999, the very code of this customer
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, SITUACAO) values (10000004, 'AAA GRANDE', 'BAURU', 0)"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, SITUACAO, CODGRU) values (14, 'CLIENTE E', 'BAURU', 0, 5)"));
    // 6004 belongs to the deactivated customer 13 and 6005 is dated one day before the period. The
    // 100 in 6001 is its IPI: without it, 10 has 400 of 900, or 44,4444.
    const CustomerOrder orders[] = {
        {6001, 1, 10, "2025-12-01", 500, 100, 0, 5, 0}, {6002, 2, 11, "2025-12-02", 300, 0, 0, 3, 0},
        {6003, 1, 12, "2025-12-03", 200, 0, 0, 2, 0},   {6004, 1, 13, "2025-12-04", 999, 0, 0, 9, 0},
        {6005, 1, 10, "2025-11-30", 999, 0, 0, 9, 0},
    };
    for (const CustomerOrder& o : orders)
        insertCustomerOrder(db, o);
    // Were this order counted, customer 11 would have 1300 of 2000, a share of 65 instead of 30.
    insertCustomerOrder(db, {6006, 2, 11, "2025-12-05", 1000, 0, 0, 10, 0});
    // The blanket update comes first and the exception second; in the other order 6006 would be
    // reset to 0 as well.
    db.exec(DbId::Main, QStringLiteral("update CAPPED set BORDERO = 0"));
    db.exec(DbId::Main, QStringLiteral("update CAPPED set BORDERO = 3 where PEDIDO = 6006"));
    // Only order 6001 has an item, of class 7, so choosing that class leaves customer 10 alone
    // with 100 percent.
    db.exec(DbId::Main,
            QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO, QTDTOTAL,"
                           " PRECOUNITARIO, PRECOTOTAL, IPI, SUBTRI) values (6001, 1, 7, 1, '.', 1, 1, 'P1', 'TENIS', 4, 10, 50, 5, 5)"));
}

// A row's share as the table holds it (a double; four-place money read as what it holds).
double shareAt(const ReportTable& t, int row)
{
    const QVariant v = t.value(row, "PERCENTUAL");
    return v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toDouble() : v.toDouble();
}

// Writes each row as "code rank share name", with the share to four decimals and a decimal comma.
// Since the rank is the stored Seq and not the row's position, the lines show whether sorting by
// name kept it.
QStringList lines(const ReportTable& t)
{
    QStringList out;
    for (int i = 0; i < int(t.rows.size()); ++i)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(t.value(i, "CodigoCliente").toLongLong())
                   .arg(t.value(i, "Seq").toInt())
                   .arg(QString::number(shareAt(t, i), 'f', 4).replace(u'.', u','), t.value(i, "NomCli").toString());
    return out;
}

} // namespace

class TestCustomerShare : public QObject {
    Q_OBJECT
private slots:
    void ranking_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("expected");
        // Customers without orders are listed with share 0 and still get a rank; the tied 14 and
        // 10000004 follow in code order.
        QTest::newRow("shares 50/30/20") << QStringList{} << "" << 0
                                         << QStringList{"10 1 50,0000 CLIENTE A", "11 2 30,0000 CLIENTE B", "12 3 20,0000 CLIENTE C",
                                                        "14 4 0,0000 CLIENTE E", "10000004 5 0,0000 AAA GRANDE"};
        QTest::newRow("no zeros by name") << QStringList{"Zerados", "OrdAlf"} << "" << 0
                                          << QStringList{"10 1 50,0000 CLIENTE A", "11 2 30,0000 CLIENTE B", "12 3 20,0000 CLIENTE C"};
        // The names reorder the rows but not the ranks: AAA GRANDE comes first and keeps rank 5.
        QTest::newRow("by name") << QStringList{"OrdAlf"} << "" << 0
                                 << QStringList{"10000004 5 0,0000 AAA GRANDE", "10 1 50,0000 CLIENTE A", "11 2 30,0000 CLIENTE B",
                                                "12 3 20,0000 CLIENTE C", "14 4 0,0000 CLIENTE E"};
        QTest::newRow("without IPI") << QStringList{"Zerados", "Ipi"} << "" << 0
                                     << QStringList{"10 1 44,4444 CLIENTE A", "11 2 33,3333 CLIENTE B", "12 3 22,2222 CLIENTE C"};
        // The total is that of the chosen company, not of all orders: 500 of 700 is 71,4286 and
        // 200 of 700 is 28,5714.
        QTest::newRow("company") << QStringList{"Zerados"} << "company" << 1
                                 << QStringList{"10 1 71,4286 CLIENTE A", "12 2 28,5714 CLIENTE C"};
        QTest::newRow("class without taxes") << QStringList{"Zerados", "Ipi"} << "productClass" << 7
                                             << QStringList{"10 1 100,0000 CLIENTE A"};
        // group 5 and the customer 10000004 stay two rows
        QTest::newRow("groups") << QStringList{"Grupo"} << "" << 0
                                << QStringList{"10000000 1 70,0000 GRUPO UM", "11 2 30,0000 CLIENTE B", "10000004 3 0,0000 AAA GRANDE",
                                               "10000004 4 0,0000 GRUPO CINCO"};
    }
    void ranking()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, kind);
        QFETCH(int, code);
        QFETCH(QStringList, expected);
        TestDb db;
        seed127(db);
        ReportRequest q = decemberRequest();
        for (const QString& o : options)
            q.options.insert(o, true);
        if (!kind.isEmpty())
            q.filters.insert(kind, {code, {}, QStringLiteral("ESCOLHIDO")});
        const ReportResult r = gatherSorted(db, customerShare127(), q);
        QCOMPARE(lines(r.rows), expected);
        // Five statements whatever the options, the filter or the number of rows.
        QCOMPARE(r.statements, 5);
    }

    // Order values and IPI stored in FLOAT columns with their noise: each customer's total is
    // the sum of its orders read to four decimals, with or without the IPI.
    void noisyStoredValues_data()
    {
        QTest::addColumn<bool>("noIpi");
        QTest::newRow("com IPI") << false;
        QTest::newRow("sem IPI") << true;
    }
    void noisyStoredValues()
    {
        QFETCH(bool, noIpi);
        TestDb db;
        seedAgency(db);
        // whole amounts plus a noise that each row read to four decimals drops
        std::int64_t expected = 0;
        for (int i = 1; i <= 6; ++i) {
            // The noise is under half of the fourth decimal: 10.00004 is 100000.4 units and reads
            // as 100000. Over six orders it would add up, so summing first gives 2100002 units
            // where summing the rounded rows gives 2100000.
            const double valor = 10 * i + 0.00004, ipi = i + 0.00003;
            insertCustomerOrder(db, {7000 + i, 1, 10, "2025-12-10", valor, ipi, 0, 1, 0});
            // The cast to float repeats the single precision of the stored column before rounding,
            // and the IPI is rounded on its own before it is subtracted. Without IPI the six
            // orders give 1890000 units.
            expected += std::llround(double(float(valor)) * 10000) - (noIpi ? std::llround(double(float(ipi)) * 10000) : 0);
        }
        db.exec(DbId::Main, QStringLiteral("update CAPPED set BORDERO = 0"));
        ReportRequest q = decemberRequest();
        // All six orders belong to customer 10, so dropping the zero rows leaves the single row
        // checked below.
        q.options.insert(customerShare::kNoZeros, true);
        // The option is inserted in both cases, so a stored false has to act like an option that
        // was not given.
        q.options.insert(customerShare::kNoIpi, noIpi);
        const ReportResult r = gatherSorted(db, customerShare127(), q);
        QCOMPARE(int(r.rows.rows.size()), 1);
        // raw() is compared as a whole number of ten-thousandths, so a difference of one unit
        // fails.
        QCOMPARE(r.rows.value(0, "Total").value<Money>().raw(), expected);
    }

    // A share is worked out in floating point and rounded once, where it is shown: 468 of
    // 16 055 prints 2,9150 and is 2,91 in the workbook, so the column adds to 100,00.
    void sharesRoundedOnce()
    {
        TestDb db;
        seedAgency(db);
        // The smaller order is inserted first, so finding customer 11 in row 0 proves the sorting
        // by value.
        insertCustomerOrder(db, {7001, 1, 10, "2025-12-01", 468, 0, 0, 1, 0});
        insertCustomerOrder(db, {7002, 1, 11, "2025-12-02", 15587, 0, 0, 1, 0});
        db.exec(DbId::Main, QStringLiteral("update CAPPED set BORDERO = 0"));
        ReportRequest q = decemberRequest();
        q.options.insert(customerShare::kNoZeros, true);
        ReportResult r = gatherSorted(db, customerShare127(), q);
        QCOMPARE(int(r.rows.rows.size()), 2);
        QCOMPARE(r.rows.value(0, "CodigoCliente").toLongLong(), 11);
        // QCOMPARE allows doubles a tiny relative difference, far smaller than the gap between
        // 2.91497976 and a share already rounded to 2.9150.
        QCOMPARE(shareAt(r.rows, 0), 15587.0 * 100.0 / 16055.0);
        QCOMPARE(shareAt(r.rows, 1), 468.0 * 100.0 / 16055.0);

        QString text;
        pdfText(db, customerShare127(), q, r, QStringLiteral("once"), &text);
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("97,0850\\s+15.587,00"))), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("2,9150\\s+468,00"))), qPrintable(text));

        QStringList got;
        // The cells hold the unrounded share and only the number format shortens it. Rounded once,
        // 97.09 + 2.91 = 100.00; going through 2.9150 first could give 2.92 and a sum of 100.01.
        sheetLines(db, customerShare127(), q, r,
                   QStringLiteral("print(round(ws.cell(8,7).value, 6), round(ws.cell(9,7).value, 6), ws.cell(9,7).number_format,"
                                  " '%.2f' % (round(ws.cell(8,7).value, 2) + round(ws.cell(9,7).value, 2)))\n"),
                   &got);
        QCOMPARE(got, QStringList{QStringLiteral("97.08502 2.91498 #,##0.00 100.00")});
    }

    void outputs()
    {
        TestDb db;
        seed127(db);
        ReportRequest q = decemberRequest();
        q.options.insert(customerShare::kGroups, true);
        ReportResult r = gatherSorted(db, customerShare127(), q);
        // With groups on, the seller's name gives way to a fixed text, also in row 1, which is the
        // single customer 11 and not a group.
        QCOMPARE(r.rows.value(0, "NomVen").toString(), QStringLiteral("Sem Nome vendedor - Vc selecionou por grupo"));
        QCOMPARE(r.rows.value(0, "Cidade").toString(), QStringLiteral("CAMPINAS"));
        QCOMPARE(r.rows.value(1, "NomVen").toString(), QStringLiteral("Sem Nome vendedor - Vc selecionou por grupo"));
        // Row 2 is customer 10000004, seeded without a region or a group, so both names fall back
        // to their fixed texts.
        QCOMPARE(r.rows.value(2, "NomReg").toString(), QStringLiteral("REGIÃO NÃO ESTABELECIDA NO CADASTRO DE CLIENTE"));
        QCOMPARE(r.rows.value(2, "NomGru").toString(), QStringLiteral("SEM GRUPO"));
        QString text;
        pdfText(db, customerShare127(), q, r, QStringLiteral("share"), &text);
        QVERIFY2(text.contains("REPRESENTATIVIDADE DOS CLIENTES"), qPrintable(text));
        QVERIFY(text.contains("01/12/2025 a 31/12/2025"));
        QVERIFY(text.contains("SEM SEGMENTO"));
        QVERIFY(text.contains("70,0000"));
        QVERIFY(text.contains("1.000,00")); // the total of the rows
        QVERIFY(text.contains("Totais:"));

        QStringList got;
        // Rows 1 to 5 are titles, row 6 the headings, row 7 is empty and the data starts in row 8.
        // There GRUPO UM shows 7 pieces, the 5 of order 6001 plus the 2 of 6003, and 700 as its
        // total.
        sheetLines(db, customerShare127(), q, r,
                   QStringLiteral("for i in range(1,6): print(ws.cell(i,1).value)\n"
                                  "print('|'.join(str(ws.cell(6,c).value) for c in range(1,10)), ws.cell(7,1).value)\n"
                                  "print(ws.cell(8,1).value, ws.cell(8,2).value, ws.cell(8,6).value, ws.cell(8,7).value,"
                                  " ws.cell(8,8).value, ws.cell(8,8).number_format, ws.cell(8,9).value)\n"),
                   &got);
        QCOMPARE(got, (QStringList{"Representatividade dos clientes - 127", "Ven.: SEM FILTRO", "Reg.: SEM FILTRO", "Repr.: SEM FILTRO",
                                   "01/12/2025 A 31/12/2025",
                                   "Seq|Cliente|Vendedor|Região|Cidade|Tot.Pcs|Perc.|Total|Nome Grupo None",
                                   "1 GRUPO UM 7 70 700 #,##0.00 GRUPO UM"}));
    }
};

KQ_REGISTER_TEST(TestCustomerShare, "test_customer_share");
#include "test_customer_share.moc"
