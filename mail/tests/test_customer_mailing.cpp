/*
 * Checks CustomerMailingList from the query to its outputs: the rows built out of seeded orders,
 * the reading of the days field, the workbook saved and read back, and the text of the report's
 * PDF. The build cases run on a fresh database filled by seedMailing and compare the short strings
 * made by names; the workbook and report cases need no database and start from rows made by hand.
 * The filter carries its own current day, so the results do not depend on the day the tests run.
 */
#include "mail/customer_mailing_list.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Mail::CustomerMailingList;
using Mail::MailingFilter;
using Mail::MailingRow;

namespace {
// The days limit counts back from here: with a limit of 5 the order of 28/03, 3 days old, stays,
// and the one of 25/03, 6 days old, drops out.
const QDate kToday(2024, 3, 31);

// With the filter on March and nothing else narrowed, customers 1 and 2 remain. Customers 3 and 4
// have orders too, but each of those orders breaks one rule, so an extra name in a result points
// to the rule that failed.
void seedMailing(TestDb& t)
{
    t.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME, NOMEFANTASIA, ESTADO) values (10, 'FABRICA DEZ', 'DEZ', 0)");
    t.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME, NOMEFANTASIA, ESTADO) values (20, 'FABRICA VINTE', 'VINTE', 0)");
    t.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME, NOMEFANTASIA, ESTADO) values (30, 'FABRICA PARADA', 'PARADA', 1)");
    // :N fills both NOME and NOMEFAN, so a customer has the same text under either name.
    const char* cli = "insert into CLIENTE (CODIGO, NOME, NOMEFAN, EMAIL, TELEFONE, CIDADE) values (:C, :N, :N, :E, '11 5555', 'SAO PAULO')";
    t.exec(DbId::Main, cli, {{"C", 1}, {"N", "BAZAR UM"}, {"E", "um@loja.com"}});
    // An address of ".." does not drop the customer: ARMAZEM DOIS is expected in the results.
    t.exec(DbId::Main, cli, {{"C", 2}, {"N", "ARMAZEM DOIS"}, {"E", ".."}});
    t.exec(DbId::Main, cli, {{"C", 3}, {"N", "CASA TRES"}, {"E", QVariant()}});
    t.exec(DbId::Main, cli, {{"C", 4}, {"N", "DEPOSITO QUATRO"}, {"E", "quatro@loja.com"}});
    const char* ord = "insert into CapPed (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO, CANCELADO) values (:P, :C, :R, :D, :X)";
    auto order = [&](int p, int c, int r, const QDate& d, int x) {
        t.exec(DbId::Main, ord, {{"P", p}, {"C", c}, {"R", r}, {"D", d}, {"X", x}});
    };
    order(1, 1, 10, QDate(2024, 3, 5), 0);
    order(2, 1, 20, QDate(2024, 3, 25), 0);  // the later order of customer 1
    order(3, 2, 10, QDate(2024, 3, 28), 0);
    order(4, 3, 20, QDate(2024, 3, 10), 4);  // cancelled: customer 3 has nothing else
    order(5, 4, 30, QDate(2024, 3, 29), 0);  // inactive company
    order(6, 4, 10, QDate(2024, 1, 2), 0);   // out of the period
}

// Keeps the order of the rows, so the comparison also checks the sorting: ARMAZEM DOIS, code 2,
// has to come before BAZAR UM, code 1.
QStringList names(const QList<MailingRow>& rows)
{
    QStringList out;
    for (const MailingRow& r : rows)
        out << QStringLiteral("%1 %2").arg(r.nomCli, r.datUltCom.toString("dd/MM"));
    return out;
}
} // namespace

class TestCustomerMailing : public QObject {
    Q_OBJECT
private slots:
    void build_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("days");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QStringList>("expected");
        // Zero for company and days and an empty selection each mean "no restriction".
        QTest::newRow("every customer, latest date, by name") << 0 << 0 << QList<int>{}
                                                              << QStringList{"ARMAZEM DOIS 28/03", "BAZAR UM 25/03"};
        // The latest date is taken among the company's own orders: customer 1 goes back to 05/03,
        // because the order of 25/03 belongs to company 20.
        QTest::newRow("company 10 only") << 10 << 0 << QList<int>{} << QStringList{"ARMAZEM DOIS 28/03", "BAZAR UM 05/03"};
        QTest::newRow("days limit 5") << 0 << 5 << QList<int>{} << QStringList{"ARMAZEM DOIS 28/03"};
        // The limit is measured on the latest order. Customer 1 also has one of 05/03, 26 days
        // old, but the one of 25/03 is within the 10 days.
        QTest::newRow("days limit keeps the later order") << 0 << 10 << QList<int>{} << QStringList{"ARMAZEM DOIS 28/03", "BAZAR UM 25/03"};
        // Selecting customer 3 does not bring it in, as its one order is cancelled.
        QTest::newRow("selection") << 0 << 0 << QList<int>{1, 3} << QStringList{"BAZAR UM 25/03"};
    }
    void build()
    {
        QFETCH(int, company);
        QFETCH(int, days);
        QFETCH(QList<int>, selected);
        TestDb t;
        seedMailing(t);
        MailingFilter f;
        f.from = QDate(2024, 3, 1);
        f.to = QDate(2024, 3, 31);
        f.company = company;
        f.daysLimit = days;
        f.selected = QSet<int>(selected.begin(), selected.end());
        f.today = kToday;
        QTEST(names(CustomerMailingList::build(t.dm(), f)), "expected");
    }

    // The result is the trimmed text, or no value when it is not a whole number. An empty field
    // gives "0", which build takes as no limit, so a typing error must stay distinct from it.
    void daysField()
    {
        QCOMPARE(CustomerMailingList::days(" 12 "), std::optional<QString>(QString("12")));
        QCOMPARE(CustomerMailingList::days("doze"), std::optional<QString>()); // said, never every customer
        QCOMPARE(CustomerMailingList::days("1,5"), std::optional<QString>());
        QCOMPARE(CustomerMailingList::days(""), std::optional<QString>(QString("0")));
    }

    // The workbook read back: heading rows, row 5 empty, customers from row 6, the date as
    // "05 . 03 . 2024", ".." unchanged and a missing address as "SEM EMAIL".
    void workbookRows()
    {
        QList<MailingRow> rows;
        MailingRow a;
        a.nomCli = "BAZAR UM";
        a.email = "..";
        a.datUltCom = QDate(2024, 3, 5);
        MailingRow b;
        b.nomCli = "CASA TRES";
        b.hasEmail = false;
        b.datUltCom = QDate(2024, 12, 25);
        rows << a << b;
        QTemporaryDir dir;
        const QString path = dir.filePath("clientes.xlsx");
        CustomerMailingList::workbook(rows, "SEM FILTRO", "01/03/2024 A 31/03/2024").save(path);
        const sheet::SheetGrid g = sheet::readWorkbook(path);
        // Rows and columns count from 0 here: row(5) is the sixth row of the sheet, where the
        // customers begin.
        QCOMPARE(g.cell(1, 0), QString("Repr.: SEM FILTRO"));
        QCOMPARE(g.cell(2, 0), QString("01/03/2024 A 31/03/2024"));
        QCOMPARE(g.row(3), QStringList({"Cliente", "EMAIL", "DAT.ULT.PEDIDO"}));
        QCOMPARE(g.row(4), QStringList({"", "", ""}));
        QCOMPARE(g.row(5), QStringList({"BAZAR UM", "..", "05 . 03 . 2024"}));
        QCOMPARE(g.row(6), QStringList({"CASA TRES", "SEM EMAIL", "25 . 12 . 2024"}));
        // Five rows up to the empty one plus two customers: nothing may follow the last customer.
        QCOMPARE(g.rowCount(), 7);
    }

    void reportShowsTheList()
    {
        QList<MailingRow> rows;
        MailingRow a;
        a.codigo = 42;
        a.nomCli = "BAZAR UM";
        a.email = "um@loja.com";
        a.datUltCom = QDate(2024, 3, 5);
        rows << a;
        QTemporaryDir dir;
        const QString pdf = dir.filePath("r.pdf");
        CustomerMailingList::prepareReport(rows, "AGENCIA QUIB", "FABRICA DEZ", "01/03/2024 A 31/03/2024").writePdf(pdf, false);
        const QString text = kqtest::pdfText(pdf);
        // Checked first, so that a failed text extraction is told apart from a report lacking one
        // of the texts below.
        QVERIFY2(!text.isEmpty(), "pdftotext is missing or failed");
        for (const char* s : {"AGENCIA QUIB", "Relação de clientes que pré e-mail", "FABRICA DEZ", "01/03/2024 A 31/03/2024",
                              "Nome cliente", "42", "BAZAR UM", "um@loja.com", "Pagina 1 de 1"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    }
};

KQ_REGISTER_TEST(TestCustomerMailing, "test_customer_mailing");
#include "test_customer_mailing.moc"
