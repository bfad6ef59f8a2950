// The order window's page, number-field and close rules, and the quick header's defaults.
#include "orders/model/order_entry_state.h"
#include "orders/store/order_header_defaults.h"
#include "testsupport/test_main.h"

#include <QtTest>

using Page = OrderEntryState::Page;
using Focus = OrderEntryState::Focus;

// Qt Test runs each private slot as a test function, and a slot whose name ends in _data fills the
// table for the slot of the same name without the suffix, which then runs once per row. Renaming
// one half of such a pair without the other cuts the test off from its rows. State is built inside
// the test functions, so no marker left in Cond, Sai or SitPed carries over to another test or
// row.
class TestOrderEntryState : public QObject {
    Q_OBJECT
private slots:
    void pagesRefusedUntilTheHeaderIsStored()
    {
        // The calls on this object depend on their order, since the first refusal changes what the
        // second one returns.
        OrderEntryState s;
        OrderEntryState::Step step = s.selectPage(Page::Items, false);
        QCOMPARE(step.page, Page::Header);
        QCOMPARE(step.message, OrderEntryState::headerFirstMessage());
        QCOMPARE(step.focus, Focus::DataPedido);
        // the mouse-over right after: no second message
        QVERIFY(s.selectPage(Page::Items, false).message.isEmpty());
        // the finish page always says it
        QCOMPARE(s.selectPage(Page::Finish, false).message, OrderEntryState::headerFirstMessage());
        // an empty number sends the focus back to it, no message
        OrderEntryState e;
        // A fresh object is needed here: on the first one the header message was already given for
        // Items, so an empty message would prove nothing about the empty number. The refusal also
        // leaves 111 in Sai, the marker that leaveNumber later consumes.
        step = e.selectPage(Page::Items, true);
        QVERIFY(step.message.isEmpty());
        QCOMPARE(step.focus, Focus::Pedido);
        QCOMPARE(e.Sai, 111);
    }

    void storedHeaderOpensThePages()
    {
        OrderEntryState s;
        s.Cond = 9;
        // With Cond at 9 the header counts as stored, so the requested page comes back unchanged,
        // and the switch also records itself by setting QT to 2.
        QCOMPARE(s.selectPage(Page::Items, false).page, Page::Items);
        QCOMPARE(s.QT, 2);
        const OrderEntryState::Step f = s.selectPage(Page::Finish, false);
        QCOMPARE(f.page, Page::Finish);
        QCOMPARE(f.focus, Focus::ObsPed);
    }

    void userPageChange_data()
    {
        QTest::addColumn<int>("senCapa");
        QTest::addColumn<int>("sitPed");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("clears");
        // Pages travel through the table as plain ints, so these rows also fix the numeric values
        // of Page. Selecting 2 with SenCapa 0 falls back to 1 and asks for the number to be
        // cleared, while SitPed 999 forces page 3 even though 1 was selected.
        QTest::newRow("header not saved") << 0 << 0 << 2 << 1 << OrderEntryState::headerNotSavedMessage() << true;
        QTest::newRow("pending calculation") << 1 << 999 << 1 << 3 << OrderEntryState::pendingMessage() << false;
        QTest::newRow("saved") << 1 << 0 << 3 << 3 << QString() << false;
    }
    void userPageChange()
    {
        // QFETCH looks a column up by name and type at run time, so both must match the addColumn
        // call exactly or the test aborts.
        QFETCH(int, senCapa);
        QFETCH(int, sitPed);
        QFETCH(int, selected);
        QFETCH(int, page);
        QFETCH(QString, message);
        QFETCH(bool, clears);
        OrderEntryState s;
        s.SenCapa = senCapa;
        s.SitPed = sitPed;
        const OrderEntryState::Step step = s.userPageChange(Page(selected));
        QCOMPARE(int(step.page), page);
        QCOMPARE(step.message, message);
        QCOMPARE(step.clearNumber, clears);
    }

    void closeRefusedWhilePending()
    {
        OrderEntryState s;
        QVERIFY(!s.closeRefused());
        s.SitPed = OrderEntryState::kPending;
        QVERIFY(s.closeRefused());
        // close() is called twice on purpose of separate checks: the second call still carries the
        // message, so asking to close does not use up the pending state.
        QCOMPARE(s.close().page, Page::Finish);
        QCOMPARE(s.close().message, OrderEntryState::pendingMessage());
    }

    void leavingAfterPageSwitches_data()
    {
        QTest::addColumn<int>("cond");
        QTest::addColumn<int>("sai");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<int>("exit");
        QTest::addColumn<int>("condAfter");
        QTest::addColumn<int>("saiAfter");
        using E = OrderEntryState::Exit;
        // A marker, either Sai non-zero or Cond 999, swallows one exit if the number is unchanged.
        // A typed number overrides it and opens the order, and an empty field wins over both,
        // giving StartNew. The marker is spent in every row: Sai ends at 0 and Cond 999 becomes 0,
        // while Cond 1 is kept.
        QTest::newRow("page routine, unchanged") << 1 << 111 << false << false << int(E::Nothing) << 1 << 0;
        QTest::newRow("page routine, number typed") << 1 << 111 << false << true << int(E::OpenOrder) << 1 << 0;
        QTest::newRow("ignore once, number typed") << 1 << 999 << false << true << int(E::OpenOrder) << 1 << 0;
        QTest::newRow("quick header, unchanged") << 999 << 0 << false << false << int(E::Nothing) << 0 << 0;
        QTest::newRow("quick header, number typed") << 999 << 0 << false << true << int(E::OpenOrder) << 0 << 0;
        QTest::newRow("page routine, number wiped") << 1 << 111 << true << true << int(E::StartNew) << 1 << 0;
    }

    void leavingAfterPageSwitches()
    {
        QFETCH(int, cond);
        QFETCH(int, sai);
        QFETCH(bool, empty);
        QFETCH(bool, typed);
        QFETCH(int, exit);
        QFETCH(int, condAfter);
        QFETCH(int, saiAfter);
        OrderEntryState s;
        s.Cond = cond;
        s.Sai = sai;
        // This call must come before the two checks below, which look at what it left behind in
        // the state.
        QCOMPARE(int(s.leaveNumber(empty, typed)), exit);
        QCOMPARE(s.Cond, condAfter);
        QCOMPARE(s.Sai, saiAfter);
    }

    void storedHeader_data()
    {
        QTest::addColumn<int>("cond");
        QTest::addColumn<bool>("stored");
        // Only 1 and 9 count as stored here. 999 and 777 are non-zero yet must give false, so a
        // plain test for non-zero would fail the last two rows.
        QTest::newRow("none") << 0 << false;
        QTest::newRow("loaded") << 1 << true;
        QTest::newRow("saved, items") << 9 << true;
        QTest::newRow("quick header") << 999 << false;
        QTest::newRow("date entered") << 777 << false;
    }

    void storedHeader()
    {
        QFETCH(int, cond);
        QFETCH(bool, stored);
        OrderEntryState s;
        s.Cond = cond;
        QCOMPARE(s.headerStored(), stored);
    }

    void leavingTheNumberField()
    {
        OrderEntryState s;
        // The one-argument form acts as if nothing was typed. Without a marker, a filled field
        // still opens the order.
        QCOMPARE(s.leaveNumber(true), OrderEntryState::Exit::StartNew);
        QCOMPARE(s.leaveNumber(false), OrderEntryState::Exit::OpenOrder);
        s.Cond = 999; // just reserved by the quick header
        QCOMPARE(s.leaveNumber(false), OrderEntryState::Exit::Nothing);
        QCOMPARE(s.Cond, 0);
        // The check above has already put Cond back to 0, so the Nothing expected next can come
        // only from Sai.
        s.Sai = 111; // a page routine sent the focus back
        QCOMPARE(s.leaveNumber(false), OrderEntryState::Exit::Nothing);
        QCOMPARE(s.Sai, 0);
    }

    void shortForecast_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("forecast");
        // The gap in calendar days runs 4, 6, 5, 6, 6, 5, 4 from Monday to Sunday. Counting four
        // working days fits each row except Wednesday, which lands on Monday the 9th and not
        // Tuesday the 10th, so that row guards a rule such a count would break.
        QTest::newRow("monday -> friday") << QDate(2026, 3, 2) << QDate(2026, 3, 6);
        QTest::newRow("tuesday lands on saturday -> next monday") << QDate(2026, 3, 3) << QDate(2026, 3, 9);
        QTest::newRow("wednesday -> monday") << QDate(2026, 3, 4) << QDate(2026, 3, 9);
        QTest::newRow("thursday -> wednesday") << QDate(2026, 3, 5) << QDate(2026, 3, 11);
        QTest::newRow("friday -> thursday") << QDate(2026, 3, 6) << QDate(2026, 3, 12);
        QTest::newRow("saturday -> thursday") << QDate(2026, 3, 7) << QDate(2026, 3, 12);
        QTest::newRow("sunday -> thursday") << QDate(2026, 3, 8) << QDate(2026, 3, 12);
    }
    void shortForecast()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, forecast);
        QCOMPARE(OrderHeaderDefaults::shortForecast(today), forecast);
    }

    void quickHeader()
    {
        QString opts(70, u'0');
        // Options are read by zero-based position in the string, so the index matters and not the
        // order of assignment.
        opts[21] = u'1'; // masked forecast date
        opts[22] = u'1'; // collection required
        const QDate today(2026, 3, 2);
        // The representative's number is the one passed in plus one, 41 giving 42 here and 0
        // giving 1 below. An empty buyer becomes a single dot, and the masked forecast is 30 days
        // on, 2 March giving 1 April.
        OrderHeaderDefaults d = OrderHeaderDefaults::make(CompanyOptions(opts), 41, 4, "JOAO", true, "", today);
        QCOMPARE(d.pedidoRep, QStringLiteral("42"));
        QCOMPARE(d.codigoVendedor, QStringLiteral("4"));
        QVERIFY(d.maskedForecast);
        QCOMPARE(d.dataEntregaD, today.addDays(30));
        QCOMPARE(d.comprador, QStringLiteral("."));
        QCOMPARE(d.ordCom, QStringLiteral("."));
        QCOMPARE(d.focus, OrderHeaderDefaults::Focus::Colecao);
        // Default options turn the masked date off, so dataEntrega holds a dot, and the focus
        // moves to GraCapItem.
        d = OrderHeaderDefaults::make(CompanyOptions(), 0, 9, "", false, "ANA", today);
        QCOMPARE(d.pedidoRep, QStringLiteral("1"));
        QCOMPARE(d.codigoVendedor, QStringLiteral("0")); // no such seller
        QCOMPARE(d.comprador, QStringLiteral("ANA"));
        QCOMPARE(d.dataEntrega, QStringLiteral("."));
        QCOMPARE(d.focus, OrderHeaderDefaults::Focus::GraCapItem);
    }

    // The guards give the refusal the window shows, and nothing for an order that may be
    // worked on; no message window is involved.
    void commandGuards_data()
    {
        QTest::addColumn<int>("cond");
        QTest::addColumn<QString>("pedido");
        QTest::addColumn<QString>("company");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("calculated");
        const QString none = QStringLiteral("NÃO HÁ PEDIDO PARA VISUALIZAR!!!!");
        const QString pending = QStringLiteral("PEDIDO NÃO FOI CALCULADO");
        // The two guards are independent: the row without a company gets both refusals, while the
        // pending row is refused only by requireCalculated. A number made of one space counts as
        // blank. QString() means no refusal, and since Qt treats null and empty strings as equal,
        // a guard may return either.
        QTest::newRow("open") << 1 << "12" << "3" << false << QString() << QString();
        QTest::newRow("nothing stored") << 0 << "12" << "3" << false << none << QString();
        QTest::newRow("blank number") << 1 << " " << "3" << false << none << QString();
        QTest::newRow("no company") << 9 << "12" << "" << true << none << pending;
        QTest::newRow("pending") << 1 << "12" << "3" << true << QString() << pending;
    }
    void commandGuards()
    {
        QFETCH(int, cond);
        QFETCH(QString, pedido);
        QFETCH(QString, company);
        QFETCH(bool, pending);
        QFETCH(QString, shown);
        QFETCH(QString, calculated);
        QCOMPARE(OrderEntryState::requireOrderShown(cond, pedido, company), shown);
        QCOMPARE(OrderEntryState::requireCalculated(pending), calculated);
    }
};

// Q_OBJECT in a .cpp file needs the moc output included after the class, under this file's base
// name, or the meta-object code is missing at link time.
KQ_REGISTER_TEST(TestOrderEntryState, "test_order_entry_state");
#include "test_order_entry_state.moc"
