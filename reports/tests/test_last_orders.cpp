// Customers with their last orders: one line per active company with the latest order (the
// higher number on one date), lines before the start date left out, a start that is no date
// refused; the e-mailed PDF of the customers with history goes to the chosen seller and its
// attachment list is gone afterwards.
#include "customer_fixture.h"
#include "frame_part.h"

#include "reports/frame/report_run.h"
#include "reports/general/last_orders_065.h"
#include "platform/core/app_paths.h"
#include "platform/report/report_preview.h"
#include "platform/tests/report_test_support.h"
#include "data/session.h"
#include "testsupport/mail_window_double.h"
#include "testsupport/refusal_check.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

// Adds companies, a seller address and orders on top of seedCustomers, which must run first
// because the update of seller 5 changes an existing row. That address is the one mailToSeller()
// expects on the draft.
void seedLastOrders(TestDb& db)
{
    seedCustomers(db);
    // Stored with ESTADO 1, which keeps it out of the report: customer 12's only order here, 6006,
    // is with this company and the customer's line is expected empty.
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, ESTADO) values (4, 'DESLIGADA', 'DES', 1)"));
    db.exec(DbId::Trans, QStringLiteral("update VENDEDOR set EMAIL = 'joao@example.com' where CODIGO = 5"));
    struct O {
        int pedido, cli, rep;
        const char* date;
        double valor;
    };
    // Customer 10 has three orders with company 1. 6005 must win: it beats 6001 by number on the
    // same date, and 6009 by date despite the lower number. 6003 is the only one with company 2
    // and falls away once the start passes 2024-01-01. Its 1234.5 also shows the thousands point
    // and the two decimals.
    const O orders[] = {{6005, 10, 1, "2025-12-01", 200},   {6001, 10, 1, "2025-12-01", 100}, {6009, 10, 1, "2025-11-01", 900},
                        {6003, 10, 2, "2024-01-01", 1234.5}, {6004, 11, 1, "2025-06-01", 50},  {6006, 12, 4, "2025-12-01", 70}};
    for (const O& o : orders)
        db.exec(DbId::Main,
                QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO, VALORPEDIDO,"
                               " CONDICAOPAGAMENTO, DESMUL) values (:p, :c, :r, :d, :v, '30/60', '5+3')"),
                {{":p", o.pedido}, {":c", o.cli}, {":r", o.rep}, {":d", QDate::fromString(QString::fromLatin1(o.date), Qt::ISODate)},
                 {":v", o.valor}});
}

// Builds the request the window would otherwise fill in. The start stays as text, so a date that
// does not exist can be passed on to check(). Code 0 for company or customer means no narrowing,
// and an empty city list means all cities.
ReportRequest request(const QString& since, int company = 0, int customer = 0, const QStringList& cities = {})
{
    ReportRequest q;
    q.options.insert(lastOrders::kSince, since);
    q.options.insert(lastOrders::kHistoryOnly, true);
    q.filters.insert("company", {company, {}, company ? "BETA MODAS" : "SEM FILTRO"});
    q.filters.insert("customer", {customer, {}, "X"});
    q.cities = cities;
    return q;
}

// Gives one "code|orders" text per row, in table order. Only the ends are trimmed, so a customer
// with two companies keeps the line break between them. A customer without orders ends in the bar,
// which lines() uses to tell the two kinds apart.
QStringList shown(const ReportTable& t)
{
    QStringList out;
    for (int i = 0; i < int(t.rows.size()); ++i)
        out << QStringLiteral("%1|%2").arg(t.value(i, "CODIGO").toInt()).arg(t.value(i, "Obs").toString().trimmed());
    return out;
}

// The two lines expected for customer 10, from orders 6005 and 6003: company, number, date,
// payment terms, discounts and value.
const char* const kAlfa = "ALFA CALCADOS - Ped.: 6005 - 01/12/2025 - 30/60 - 5+3 200,00";
const char* const kBeta = "BETA MODAS - Ped.: 6003 - 01/01/2024 - 30/60 - 5+3 1.234,50";

} // namespace

// Stands in for the seller look-up: leaves seller 5 as its choice.
class SellerLookup065 : public QDialog {
    Q_OBJECT
public:
    // Opens the chosen row in the shared QVen query, where the caller finds the seller. The dialog
    // is accepted through a zero timer, once an event loop runs. Accepting here in the constructor
    // would come before a later exec(), which would then wait for a user.
    SellerLookup065()
    {
        DMTab->Q(QStringLiteral("QVen")).open(QStringLiteral("select * from VENDEDOR where CODIGO = 5"));
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

// Most cases build a request by hand and gather the report directly, which tests the selection
// without a window. The later ones drive TRepForDet065 itself, with message, preview and mail
// doubles in place of what a user would see. Those doubles and the session are shared by the whole
// process, so each case puts back what it changed.
class TestLastOrders : public QObject {
    Q_OBJECT
private slots:
    // The expected order 10, 12, 11 is not the order of the codes, and the comparison depends on
    // it.
    void lines_data()
    {
        QTest::addColumn<QString>("since");
        QTest::addColumn<int>("company");
        QTest::addColumn<QStringList>("cities");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("every order") << "01/01/1900" << 0 << QStringList{}
                                     << QStringList{QString("10|%1\n%2").arg(kAlfa, kBeta), "12|",
                                                    "11|ALFA CALCADOS - Ped.: 6004 - 01/06/2025 - 30/60 - 5+3 50,00"};
        // Order 6003 of 2024-01-01 is before the start, so customer 10 loses the BETA line but
        // keeps the ALFA one.
        QTest::newRow("orders only before the start") << "01/01/2025" << 0 << QStringList{}
                                                      << QStringList{QString("10|%1").arg(kAlfa), "12|",
                                                                     "11|ALFA CALCADOS - Ped.: 6004 - 01/06/2025 - 30/60 - 5+3 50,00"};
        // The company narrows the order lines and not the customers: 12 and 11 stay, with nothing
        // after the bar.
        QTest::newRow("company filter") << "01/01/1900" << 2 << QStringList{} << QStringList{QString("10|%1").arg(kBeta), "12|", "11|"};
        // The marked cities do narrow the customers themselves, so 10 and 12 disappear altogether.
        QTest::newRow("marked city") << "01/01/1900" << 0 << QStringList{"SANTOS"}
                                     << QStringList{"11|ALFA CALCADOS - Ped.: 6004 - 01/06/2025 - 30/60 - 5+3 50,00"};
    }
    void lines()
    {
        QFETCH(QString, since);
        QFETCH(int, company);
        QFETCH(QStringList, cities);
        QFETCH(QStringList, rows);
        TestDb db;
        seedLastOrders(db);
        const ReportRequest q = request(since, company, 0, cities);
        ReportRun run(db.dm(), q);
        const ReportResult r = gather(lastOrders065(), run);
        QCOMPARE(shown(r.rows), rows);
        // the e-mailed list: the customers with history
        QStringList withHistory;
        // The expected items are the expected rows less those ending in the bar. The screen rows
        // therefore keep customers without orders, while the e-mailed list drops them in the same
        // run.
        for (const QString& s : rows)
            if (!s.endsWith(u'|'))
                withHistory << s;
        QCOMPARE(shown(r.items), withHistory);
        // Caps the statements the run counts, so a change that adds queries per customer or per
        // company is likely to show here.
        QVERIFY(r.statements <= 6);
    }

    // Which of a customer's orders with one company is the last, whatever order the engine
    // reads them in: the latest date, the higher number on one date, an order without a date
    // never; the start date itself still counts.
    void lastOfOnePair_data()
    {
        // Each order is written as "number date", with "-" for no date. An empty line means that
        // the customer is still listed, but without an order.
        QTest::addColumn<QStringList>("orders"); // "number date" in the order they are stored
        QTest::addColumn<QString>("since");
        QTest::addColumn<QString>("line");
        QTest::newRow("higher number stored last") << QStringList{"7001 2025-03-01", "7002 2025-03-01"} << "01/01/1900"
                                                   << "ALFA CALCADOS - Ped.: 7002 - 01/03/2025 - 30/60 - 5+3 10,00";
        QTest::newRow("higher number stored first") << QStringList{"7002 2025-03-01", "7001 2025-03-01"} << "01/01/1900"
                                                    << "ALFA CALCADOS - Ped.: 7002 - 01/03/2025 - 30/60 - 5+3 10,00";
        // The winner 7001 is neither the highest number nor the first or last stored, so only the
        // date can pick it.
        QTest::newRow("later date over higher number") << QStringList{"7009 2025-01-01", "7001 2025-02-01", "7005 2024-12-31"}
                                                       << "01/01/1900" << "ALFA CALCADOS - Ped.: 7001 - 01/02/2025 - 30/60 - 5+3 10,00";
        // An order without a date must lose to any dated one, even with the higher number,
        // whichever end the engine sorts nulls to.
        QTest::newRow("undated higher number") << QStringList{"7001 2025-05-01", "7009 -"} << "01/01/1900"
                                               << "ALFA CALCADOS - Ped.: 7001 - 01/05/2025 - 30/60 - 5+3 10,00";
        QTest::newRow("undated only") << QStringList{"7009 -"} << "01/01/1900" << "";
        // Together with the next row this fixes the limit: 2025-05-01 counts for a start of
        // 01/05/2025, and 2025-04-30 does not.
        QTest::newRow("on the start date") << QStringList{"7001 2025-05-01"} << "01/05/2025"
                                           << "ALFA CALCADOS - Ped.: 7001 - 01/05/2025 - 30/60 - 5+3 10,00";
        QTest::newRow("the day before the start") << QStringList{"7001 2025-04-30"} << "01/05/2025" << "";
    }
    void lastOfOnePair()
    {
        QFETCH(QStringList, orders);
        QFETCH(QString, since);
        QFETCH(QString, line);
        TestDb db;
        // Uses seedCustomers alone. seedLastOrders would add order 6004 of 2025-06-01 for the same
        // customer and company, which is later than every date in these rows and would always win.
        seedCustomers(db);
        for (const QString& o : orders) {
            const QStringList f = o.split(u' ');
            // "-" does not parse and leaves an invalid date, which is then bound as a null of date
            // type instead of a value.
            const QDate d = QDate::fromString(f.at(1), Qt::ISODate);
            db.exec(DbId::Main,
                    QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO, VALORPEDIDO,"
                                   " CONDICAOPAGAMENTO, DESMUL) values (:p, 11, 1, :d, 10, '30/60', '5+3')"),
                    {{":p", f.at(0).toInt()}, {":d", d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate))}});
        }
        const ReportRequest q = request(since, 0, 11);
        ReportRun run(db.dm(), q);
        const ReportResult r = gather(lastOrders065(), run);
        QCOMPARE(shown(r.rows), QStringList{QStringLiteral("11|") + line});
    }

    // The seller narrows the customers by their own seller; one without seller is left out by any.
    void sellerNarrowsTheCustomers_data()
    {
        // Lists the expected customer codes in report order. Customer 16 is left out here, because
        // the test inserts it itself and adds it only for the row without a seller.
        QTest::addColumn<int>("seller");
        QTest::addColumn<QList<int>>("customers");
        QTest::newRow("none") << 0 << QList<int>{10, 12, 11};
        QTest::newRow("seller 5") << 5 << QList<int>{10, 11};
        QTest::newRow("seller 6") << 6 << QList<int>{12};
        QTest::newRow("a seller nobody has") << 9 << QList<int>{};
    }
    void sellerNarrowsTheCustomers()
    {
        QFETCH(int, seller);
        QFETCH(QList<int>, customers);
        TestDb db;
        seedLastOrders(db);
        // an active customer without seller
        db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, BAIRRO, SITUACAO) values (16, 'CLIENTE G', 'SANTOS', 'ZONA', 0)"));
        // Without a seller filter customer 16 is listed too, last in the report's order. With
        // sellers 5, 6 or 9 it must stay out, since it has none to match.
        if (seller == 0)
            customers.append(16);
        ReportRequest q = request("01/01/1900");
        // request() sets no seller, so the filter is added here, with code 0 standing for none.
        q.filters.insert("seller", {seller, {}, seller ? "VEND" : "SEM FILTRO"});
        ReportRun run(db.dm(), q);
        const ReportResult r = gather(lastOrders065(), run);
        QList<int> got;
        for (int i = 0; i < r.rows.rowCount(); ++i)
            got << r.rows.value(i, "CODIGO").toInt();
        QCOMPARE(got, customers);
    }

    // Ranking every customer's orders per company costs the engine memory by their keys, not by
    // whole headers: a header carried through the sort is some 4 KB, two thousand of them 8 MB.
    void rankingHoldsOnlyTheKeys()
    {
        TestDb db;
        seedLastOrders(db);
        // Stores 2000 orders, numbered 10000 to 11999, spread over customers 10 to 12 and
        // companies 1 and 2, so each of the six pairs has about 333 to rank. The :p is the block's
        // own variable, so nothing is bound from outside.
        db.exec(DbId::Main, QStringLiteral("execute block as declare p integer = 10000; begin while (p < 12000) do begin"
                                           " insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO)"
                                           " values (:p, 10 + mod(:p, 3), 1 + mod(:p, 2), '2025-10-01'); p = p + 1; end end"));
        // Read after the inserts, so that their memory is already in the peak and the difference
        // shows only what the report adds.
        const qint64 before = engineMemoryPeak(db, DbId::Main);
        const ReportRequest q = request(QStringLiteral("01/01/2025"));
        ReportRun run(db.dm(), q);
        const ReportResult r = gather(lastOrders065(), run);
        // An empty report would use little memory and pass the limit without proving anything.
        QVERIFY(r.rows.rowCount() > 0);
        const qint64 grown = engineMemoryPeak(db, DbId::Main) - before;
        // 6 MB lies below the 8 MB that whole headers would take, and leaves room for the keys and
        // the engine's own needs.
        QVERIFY2(grown < 6 * 1024 * 1024, qPrintable(QString::number(grown)));
    }

    // check() answers with the message to show, or with empty text when the request may run.
    // 31/02/2025 has the right shape but is no day of the calendar, so a test of the format alone
    // would let it through.
    void startThatIsNoDate()
    {
        TestDb db;
        QCOMPARE(lastOrders065().check(request("31/02/2025"), db.dm()), QString("Data Inválida"));
        QCOMPARE(lastOrders065().check(request("01/01/1900"), db.dm()), QString());
    }

    // The start date typed into its field as a person types it: the date mask puts the
    // separators in, and a field left holding no date says so and keeps the focus.
    void startTypedAsAPersonTypes_data()
    {
        // The column shown holds what the field contains after typing, and words holds the
        // messages expected on leaving it. The mask accepts 31022025, so that date is refused only
        // when the focus moves on.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("uma data") << "01012025" << "01/01/2025" << QStringList{};
        QTest::newRow("31 de fevereiro") << "31022025" << "31/02/2025" << QStringList{QStringLiteral("Data Inválida")};
        // Four digits fill day and month only. The blanks the mask leaves for the year are trimmed
        // before comparing, which gives "01/01/".
        QTest::newRow("sem o ano") << "0101" << "01/01/" << QStringList{QStringLiteral("Data Inválida")};
    }
    void startTypedAsAPersonTypes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, words);
        TestDb db;
        seedLastOrders(db);
        // Created before the window, so that it also catches anything said while the window opens.
        MessageRecorder rec;
        TRepForDet065 w;
        w.show();
        w.activateWindow();
        // Keyboard focus is reported only for the active window, so without this wait the focus
        // checks below could fail at random.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QLineEdit* since = w.textField(lastOrders::kSince);
        QVERIFY(since);
        QCOMPARE(since->text(), QStringLiteral("01/01/1900"));
        kqtest::pressAndRelease(since);
        QTRY_COMPARE(QApplication::focusWidget(), since);
        // The field starts with 01/01/1900. It is selected and deleted first, so that the typed
        // digits do not mix with the old ones.
        QTest::keyClick(since, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(since, Qt::Key_Delete);
        QTest::keyClicks(since, typed);
        QCOMPARE(since->text().trimmed(), shown);
        // Leaving the field is what sets off the date check. The short wait after it lets queued
        // events run before the messages are read.
        QTest::keyClick(since, Qt::Key_Tab);
        QTest::qWait(20);
        QCOMPARE(rec.texts(), words);
        // A valid date lets the focus go on. After a refusal it must be back in the field, and
        // that is polled because the return may come a little later.
        if (words.isEmpty())
            QVERIFY(QApplication::focusWidget() != since);
        else
            QTRY_COMPARE(QApplication::focusWidget(), since);
    }

    // "Cancela impressão" during the print: its words and no preview; during the e-mail: no
    // words, no PDF.
    void stopped_data()
    {
        // Both ways of stopping must leave no preview, result or PDF. They differ only in the
        // message, which the e-mail run does not show.
        QTest::addColumn<bool>("mail");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("print") << false << QStringList{QStringLiteral("Processo interrompido pelo usuário")};
        QTest::newRow("e-mail") << true << QStringList{};
    }
    void stopped()
    {
        QFETCH(bool, mail);
        QFETCH(QStringList, words);
        TestDb db;
        seedLastOrders(db);
        MessageRecorder rec;
        kqtest::MailWindowDouble::install();
        {
            // The block destroys the window before the mail factory is unregistered and the folder
            // is looked at.
            TRepForDet065 w;
            w.show();
            reporttests::part<QCheckBox>(w, "PorEmail")->setChecked(mail);
            int previews = 0;
            // The sink counts previews in a local variable by reference, so the old sink must be
            // put back before that variable goes out of scope.
            report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
            // Queued before the run starts, since Executa2Click() returns only when the run is
            // over. The click on the stop button arrives when the run lets events through. With w
            // as context, the timer dies with the window.
            QTimer::singleShot(0, &w, [&w] { reporttests::frameButton(w, "SpeedButton18")->click(); });
            w.Executa2Click();
            report::setPreviewSink(old);
            QCOMPARE(rec.texts(), words);
            QCOMPARE(previews, 0);
            QVERIFY(!w.lastResult().has_value());
            // After a stop the button must work again, or the user could not start another run
            // from the same window.
            QVERIFY(reporttests::frameButton(w, "Executa2")->isEnabled());
        }
        windowRegistry().unregisterFactory(MailHandoff::kWindowName);
        QCOMPARE(kqtest::MailWindowDouble::seen.size(), 0);
        // Qt Test runs the slots in the order they are declared, so this comes before
        // mailToSeller(), which ends with one such PDF in the folder.
        QCOMPARE(QDir(AppPaths::emailDir()).entryList({QStringLiteral("RelVen_*.pdf")}), QStringList());
    }

    // "RelVen_" and the date and time; the draft to the seller's address; the list removed.
    void mailToSeller()
    {
        // Day, month, year, hour, minute and second are each padded with zeros: 05 01 2026 09 08
        // 07 gives the fourteen digits that the pattern further down expects.
        QCOMPARE(mailPdfName(QStringLiteral("RelVen_"), QDateTime(QDate(2026, 1, 5), QTime(9, 8, 7))),
                 QString("RelVen_05012026090807.pdf"));
        TestDb db;
        seedLastOrders(db);
        MessageRecorder rec;
        const bool hadLookup = windowRegistry().isAvailable(QStringLiteral("TRepForDet009"));
        if (!hadLookup)
            windowRegistry().registerFactory(QStringLiteral("TRepForDet009"), [] { return static_cast<QWidget*>(new SellerLookup065); });
        kqtest::MailWindowDouble::install();
        // The user number names the attachment list: 7 becomes Anexo007.TXT. The session is
        // global, so it goes back to 0 after the window closes.
        session().CodUsu = 7;
        {
            TRepForDet065 w;
            w.show();
            reporttests::part<QCheckBox>(w, "PorEmail")->setChecked(true);
            int previews = 0;
            report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
            w.Executa2Click();
            report::setPreviewSink(old);
            QCOMPARE(previews, 0);
        }
        windowRegistry().unregisterFactory(MailHandoff::kWindowName);
        if (!hadLookup)
            windowRegistry().unregisterFactory(QStringLiteral("TRepForDet009"));
        session().CodUsu = 0;
        QCOMPARE(kqtest::MailWindowDouble::seen.size(), 1);
        // The address that seedLastOrders gave to seller 5, the one left chosen by
        // SellerLookup065.
        QCOMPARE(kqtest::MailWindowDouble::seen.at(0).draft.to, QString("joao@example.com"));
        QCOMPARE(kqtest::MailWindowDouble::seen.at(0).draft.subject, QString("Relatorio"));
        // The list existed when the mail window received the draft and is gone now. Checking both
        // shows that it was removed after the hand-over, not before and not never.
        QVERIFY(kqtest::MailWindowDouble::seen.at(0).listFound);
        QVERIFY(!QFileInfo::exists(AppPaths::emailDir() + QStringLiteral("/Anexo007.TXT")));
        const QStringList pdfs = QDir(AppPaths::emailDir()).entryList({QStringLiteral("RelVen_*.pdf")});
        QCOMPARE(pdfs.size(), 1);
        QVERIFY(QRegularExpression("^RelVen_\\d{14}\\.pdf$").match(pdfs.at(0)).hasMatch());
        const QString t = kqtest::pdfText(AppPaths::emailDir() + u'/' + pdfs.at(0));
        QVERIFY2(!t.isEmpty(), "pdftotext is missing or failed");
        // the customers with history alone
        QVERIFY2(t.contains("CLIENTE A") && t.contains("CLIENTE B") && !t.contains("CLIENTE C"), qPrintable(t));
        QVERIFY(t.contains("Ped.: 6005"));
    }

    // The seller's address that cannot be read is said as the engine's failure: no draft goes to
    // no one.
    void mailToSellerUnread()
    {
        TestDb db;
        seedLastOrders(db);
        db.exec(DbId::Trans, QStringLiteral("alter table VENDEDOR alter column EMAIL to EMAIL_ANTIGO"));
        MessageRecorder rec;
        const bool hadLookup = windowRegistry().isAvailable(QStringLiteral("TRepForDet009"));
        if (!hadLookup)
            windowRegistry().registerFactory(QStringLiteral("TRepForDet009"), [] { return static_cast<QWidget*>(new SellerLookup065); });
        kqtest::MailWindowDouble::install();
        session().CodUsu = 7;
        // Starts before the window, so that the engine's error is in the captured log when the
        // refusal is checked at the end.
        kqtest::LogCapture log;
        {
            TRepForDet065 w;
            w.show();
            reporttests::part<QCheckBox>(w, "PorEmail")->setChecked(true);
            // Swallows any preview, so that no window opens and waits for a user.
            report::PreviewSink old = report::setPreviewSink([](const report::PreparedReport&) {});
            w.Executa2Click();
            report::setPreviewSink(old);
        }
        windowRegistry().unregisterFactory(MailHandoff::kWindowName);
        if (!hadLookup)
            windowRegistry().unregisterFactory(QStringLiteral("TRepForDet009"));
        session().CodUsu = 0;
        // Checked apart from the message: the failure must be told and must also stop the
        // hand-over, or a draft without an address would open.
        QCOMPARE(kqtest::MailWindowDouble::seen.size(), 0);
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("EMAIL"), log);
    }
};

KQ_REGISTER_TEST(TestLastOrders, "test_last_orders");
#include "test_last_orders.moc"
