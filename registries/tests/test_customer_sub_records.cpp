/*
 * Checks the records that belong to a customer: the numbered lists chosen by Kind, the financial
 * sheet and the invoice settings. They are saved through CustomerSubRecords and read back with
 * plain SQL or with load(), after the customers they refer to have been seeded. A sequence number
 * of 0 makes saveListRow() add a row, while the number of an existing row overwrites it; the
 * financial sheet uses 0 and 1 in a like manner. Texts left empty are stored as "..", and a
 * refused sheet raises CustomerError and leaves its table as it was.
 */
#include "registries/customers/customer_store.h"
#include "registries/customers/customer_sub_records.h"
#include "registries/tests/customer_fixture.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QTest>

using namespace customertest;
using Kind = CustomerSubRecords::Kind;

// Bank and commercial references, partners, the financial sheet and the NF-e settings.
class CustomerSubRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void nextSeq_data();
    void nextSeq();
    void updateOneRowLeavesOthers();
    void partnerShare_data();
    void partnerShare();
    void financialSheet();
    void financialSheetRefusals();
    void invoiceSettings();
    void loadShowsWhatIsStored();
};

void CustomerSubRecordsTest::nextSeq_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("existing");
    QTest::addColumn<int>("expected");
    // Kind travels as an int, so the column needs no meta-type for the enum; nextSeq() casts it
    // back. As with customer codes, gaps stay open: 1, 2 and 5 lead to 6.
    QTest::newRow("first bank") << int(Kind::Bank) << QList<int>{} << 1;
    QTest::newRow("bank 1 2 5") << int(Kind::Bank) << QList<int>{1, 2, 5} << 6;
    QTest::newRow("first reference") << int(Kind::CommercialReference) << QList<int>{} << 1;
    QTest::newRow("partner 1 2 5") << int(Kind::Partner) << QList<int>{1, 2, 5} << 6;
}

void CustomerSubRecordsTest::nextSeq()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, existing);
    QFETCH(int, expected);
    TestDb db;
    seedCustomer(db, 10, QStringLiteral("DEZ"));
    seedCustomer(db, 11, QStringLiteral("ONZE"));
    // The table and column names come from the list description, so one body serves each kind.
    // They are put in with arg() because SQL can bind values but not identifiers.
    const auto& k = CustomerSubRecords::listKind(Kind(kind));
    for (int s : existing)
        db.exec(DbId::Main, QStringLiteral("insert into %1 (CodCli, Seq) values (10, :S)").arg(k.table), {{"S", s}});
    // Another customer's higher numbers do not count.
    db.exec(DbId::Main, QStringLiteral("insert into %1 (CodCli, Seq) values (11, 40)").arg(k.table));
    CustomerSubRecords sub(db.dm());
    // Only the first column is given; the second is left out on purpose for the check at the end.
    QVariantMap v{{k.columns.first(), QStringLiteral("PRIMEIRO")}};
    // Sequence 0 asks for a new row and the return value is the number it got. Numbering that
    // ignored the customer would answer 41 here because of customer 11.
    QCOMPARE(sub.saveListRow(Kind(kind), 10, 0, v), expected);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select %1 from %2 where CodCli = 10 and Seq = :S")
                                       .arg(k.columns.first(), k.table),
                       {{"S", expected}})
                 .toString(),
             QStringLiteral("PRIMEIRO"));
    // Fields left empty are stored as "..".
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select %1 from %2 where CodCli = 10 and Seq = :S")
                                       .arg(k.columns.at(1), k.table),
                       {{"S", expected}})
                 .toString(),
             QStringLiteral(".."));
}

void CustomerSubRecordsTest::updateOneRowLeavesOthers()
{
    TestDb db;
    seedCustomer(db, 1, QStringLiteral("UM"));
    CustomerSubRecords sub(db.dm());
    for (const char* b : {"BANCO A", "BANCO B", "BANCO C"})
        sub.saveListRow(Kind::Bank, 1, 0, {{QStringLiteral("Banco"), QString::fromLatin1(b)}});
    sub.saveListRow(Kind::Partner, 1, 0, {{QStringLiteral("Acionista"), QStringLiteral("SOCIO")}});
    // Sequence 2 names a stored row, so that row is overwritten and the same number comes back.
    QCOMPARE(sub.saveListRow(Kind::Bank, 1, 2, {{QStringLiteral("Banco"), QStringLiteral("MUDADO")},
                                                 {QStringLiteral("Conta"), QStringLiteral("123")}}),
             2);
    // The inner select sorts by Seq before list() joins the names, so the result shows which
    // position changed.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select list(Banco, '|') from (select Banco from CLIBAN where CodCli = 1 order by Seq)"))
                 .toString(),
             QStringLiteral("BANCO A|MUDADO|BANCO C"));
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CLISOC where CodCli = 1")).toInt(), 1);
}

void CustomerSubRecordsTest::partnerShare_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("stored");
    // The comma is the decimal sign and the point a thousands mark: 1.000,25 is shown as 1000,25
    // and stored as 1000.25. An empty share becomes 0,00.
    QTest::newRow("per cent sign") << "12,5%" << "12,5" << 12.5;
    QTest::newRow("empty") << "" << "0,00" << 0.0;
    QTest::newRow("thousands point dropped") << "1.000,25" << "1000,25" << 1000.25;
}

void CustomerSubRecordsTest::partnerShare()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, stored);
    QString field = typed;
    // partnerShare() rewrites the text it is given, so it works on a copy and typed stays as
    // entered for the save below.
    QCOMPARE(CustomerSubRecords::partnerShare(field), Money::fromDouble(stored));
    QCOMPARE(field, shown);

    TestDb db;
    seedCustomer(db, 1, QStringLiteral("UM"));
    CustomerSubRecords sub(db.dm());
    // The raw text goes in, per cent sign and points included, so saving has to convert it in the
    // same way without the caller's help.
    sub.saveListRow(Kind::Partner, 1, 0, {{QStringLiteral("Acionista"), QStringLiteral("S")}, {QStringLiteral("PerCap"), typed}});
    QCOMPARE(Money::fromVariant(db.scalar(DbId::Main, QStringLiteral("select PerCap from CLISOC where CodCli = 1"))),
             Money::fromDouble(stored));
}

void CustomerSubRecordsTest::financialSheet()
{
    TestDb db;
    seedCustomer(db, 1, QStringLiteral("UM"));
    CustomerSubRecords sub(db.dm());
    CustomerSubRecords::FinancialSheet s;
    s.capitalInicial = QStringLiteral("10.000,00");
    s.capitalGiro = QString();
    // The currency sign and the space are dropped and the single decimal is enough: this is stored
    // as 5.5.
    s.estoqueAtual = QStringLiteral("R$ 5,5");
    s.credito = QStringLiteral("1.234.567,89");
    s.datFun = QStringLiteral("10/10/1990");
    sub.saveFinancialSheet(1, 0, s);
    // The sheet is passed by reference and tidied during the save, so the caller's credito has
    // lost its thousands points.
    QCOMPARE(s.credito, QStringLiteral("1234567,89"));
    // Raw money counts ten-thousandths: 1234567.89 is 12345678900, and the 5.5 checked below is
    // 55000.
    QCOMPARE(Money::fromVariant(db.scalar(DbId::Main, QStringLiteral("select Credito from CLICOMFIC where CodCli = 1"))),
             Money::fromRaw(12345678900));
    QCOMPARE(Money::fromVariant(db.scalar(DbId::Main, QStringLiteral("select CapitalGiro from CLICOMFIC where CodCli = 1"))),
             Money());
    QCOMPARE(Money::fromVariant(db.scalar(DbId::Main, QStringLiteral("select EstoqueAtual from CLICOMFIC where CodCli = 1"))),
             Money::fromRaw(55000));
    // junCom was never set on the sheet, so it gets the mark for an empty text.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select JunCom from CLICOMFIC where CodCli = 1")).toString(), QStringLiteral(".."));
    // Loaded (CodCom = 1): the next save updates.
    s.credito = QStringLiteral("1,00");
    sub.saveFinancialSheet(1, 1, s);
    QCOMPARE(Money::fromVariant(db.scalar(DbId::Main, QStringLiteral("select Credito from CLICOMFIC where CodCli = 1"))),
             Money::fromInt(1));
}

void CustomerSubRecordsTest::financialSheetRefusals()
{
    TestDb db;
    seedCustomer(db, 1, QStringLiteral("UM"));
    CustomerSubRecords sub(db.dm());
    CustomerSubRecords::FinancialSheet s;
    s.datFun = QStringLiteral("01/01/2000");
    // A comma without digits is no amount. The date is valid at this point, so the amount alone
    // causes the refusal.
    s.credito = QStringLiteral(",");
    QVERIFY_THROWS_EXCEPTION(CustomerError, sub.saveFinancialSheet(1, 0, s));
    s.credito = QStringLiteral("1");
    // Now the amount is good and the date is the bad one. This is the text load() shows for a
    // sheet without a date, and it cannot be saved back as it stands.
    s.datFun = QStringLiteral("00/00/0000");
    QVERIFY_THROWS_EXCEPTION(CustomerError, sub.saveFinancialSheet(1, 0, s));
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CLICOMFIC")).toInt(), 0);
    // A row stored meanwhile by another window: an insert is refused.
    db.exec(DbId::Main, QStringLiteral("insert into CLICOMFIC (CodCli, Credito) values (1, 7)"));
    // The date is valid again, which leaves the row already stored as the reason to refuse.
    s.datFun = QStringLiteral("01/01/2000");
    try {
        sub.saveFinancialSheet(1, 0, s);
        QFAIL("sheet stored twice");
    } catch (const CustomerError& e) {
        QCOMPARE(e.message(), QStringLiteral("Registro já incluso!"));
    }
    // 7 belongs to the row put in by SQL; the 1 of the refused sheet did not replace it.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select Credito from CLICOMFIC where CodCli = 1")).toInt(), 7);
}

void CustomerSubRecordsTest::invoiceSettings()
{
    TestDb db;
    seedCustomer(db, 1, QStringLiteral("UM"));
    CustomerSubRecords sub(db.dm());
    sub.saveInvoiceSettings(1, 1, QStringLiteral("nfe@cliente.com.br"));
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select SitNot from CLINOTFISELE where CodCli = 1")).toInt(), 1);
    // A second save for the same customer replaces both values in the same row. An empty address
    // overwrites the old one with ".." and does not keep it.
    sub.saveInvoiceSettings(1, 2, QString());
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select SitNot from CLINOTFISELE where CodCli = 1")).toInt(), 2);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select Email from CLINOTFISELE where CodCli = 1")).toString(),
             QStringLiteral(".."));
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CLINOTFISELE")).toInt(), 1);
}

void CustomerSubRecordsTest::loadShowsWhatIsStored()
{
    TestDb db;
    seedCustomer(db, 1, QStringLiteral("UM"));
    seedCustomer(db, 2, QStringLiteral("DOIS"));
    CustomerSubRecords sub(db.dm());
    // With nothing stored the codes are 0, but sitNot is -1, because 0 is a regime that a row can
    // really hold.
    CustomerSubRecords::Loaded none = sub.load(1);
    QCOMPARE(none.codCom, 0);
    QCOMPARE(none.codNotFis, 0);
    QCOMPARE(none.sitNot, -1);
    for (const char* b : {"A", "B"})
        sub.saveListRow(Kind::Bank, 1, 0, {{QStringLiteral("Banco"), QString::fromLatin1(b)}});
    sub.saveListRow(Kind::Bank, 2, 0, {{QStringLiteral("Banco"), QStringLiteral("OUTRO")}});
    // The row leaves out the date and most texts and has a null amount, so that load() has to
    // supply something to show for each.
    db.exec(DbId::Main, QStringLiteral("insert into CLICOMFIC (CodCli, Credito, CapitalGiro) values (1, 1234567.89, null)"));
    sub.saveInvoiceSettings(1, 1, QStringLiteral("nfe@um.com.br"));
    // Customer 2 has a bank as well, so a row count of 2 in QCliBan shows that the list is limited
    // to customer 1.
    const CustomerSubRecords::Loaded l = sub.load(1);
    SharedQuery& ban = db.dm().Q(QStringLiteral("QCliBan"));
    QCOMPARE(ban.rowCount(), 2);
    QCOMPARE(ban.text(QStringLiteral("Banco")), QStringLiteral("B")); // on the last row
    QCOMPARE(l.codCom, 1);
    // Amounts are shown with thousands points, unlike the tidied text that a save leaves in the
    // sheet.
    QCOMPARE(l.credito, QStringLiteral("1.234.567,89"));
    // A null amount is shown as a plain 0, not as 0,00.
    QCOMPARE(l.capitalGiro, QStringLiteral("0"));
    QCOMPARE(l.datFun, QStringLiteral("00/00/0000"));
    QCOMPARE(l.junCom, QStringLiteral(".."));
    QCOMPARE(l.codNotFis, 1);
    QCOMPARE(l.sitNot, 1);
    QCOMPARE(l.invoiceEmail, QStringLiteral("nfe@um.com.br"));
}

KQ_REGISTER_TEST(CustomerSubRecordsTest, "test_customer_sub_records");
#include "test_customer_sub_records.moc"
