// The order lists of the look-up family on real database files: each window's descriptor
// (period, cancelled rule, filters, sorts), the marks and the marked-only view, and the
// windows that list, hand back and delete.
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "orders/lookups/customer_orders_108.h"
#include "orders/lookups/order_cycle_082.h"
#include "orders/lookups/order_list.h"
#include "orders/lookups/order_list_search_bar.h"
#include "orders/lookups/order_lookup_003.h"
#include "orders/lookups/selected_orders_166.h"
#include "orders/lookups/selected_orders_deletion.h"
#include "orders/tests/list_descriptor_rows.h"
#include "orders/tests/listed_lookup_watch.h"
#include "testsupport/test_db.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "testsupport/window_controls.h"
#include "ui/calendar_popup.h"
#include "ui/lookup_filter.h"
#include "ui/message_recorder.h"
#include "testsupport/collated_names.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QSqlDatabase>
#include <QtTest>

namespace listtest {

using Desc = ListDescriptorOf;

// Seeded dates and expected ones are both counted from the current day, so the periods the windows
// open with (20 days, 30 days, six months) cover the same orders on whatever day the test runs.
QDate today() { return QDate::currentDate(); }

// Orders: 1 today (ZECA, sent), 2 today (ANA, cancelled 5), 3 ten days ago (BIA, bordero 3),
// 4 forty days ago (ANA), 5 today of another company (CAIO, no seller).
void seedOrders(TestDb& db)
{
    for (const auto& [code, name] : QList<QPair<int, QString>>{{1, "ZECA"}, {2, "ANA"}, {3, "BIA"}, {4, "CAIO"}})
        db.exec(DbId::Main, "insert into CLIENTE (CODIGO, NOME) values (:C, :N)", {{"C", code}, {"N", name}});
    // Company 7 owns orders 1 to 4 and company 8 owns only order 5, so a search limited to company
    // 7 has exactly one order to lose.
    db.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME) values (7, 'FABRICA')");
    db.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME) values (8, 'OUTRA')");
    db.exec(DbId::Trans, "insert into VENDEDOR (CODIGO, NOME) values (4, 'VICENTE')");
    struct O { int pedido, cli, rep, ven, bordero, cancelado, daysAgo; double valor; };
    // Seller 9 of order 5 has no VENDEDOR row, which makes that order show the text a descriptor
    // uses for a missing seller. The CANCELADO 5 of order 2 and the BORDERO 3 of order 3 are on
    // different orders on purpose of the checks: one window shows "C" for the first and another
    // for the second.
    for (const O& o : QList<O>{{1, 1, 7, 4, 2, 0, 0, 300}, {2, 2, 7, 4, 0, 5, 0, 100}, {3, 3, 7, 4, 3, 0, 10, 200},
                               {4, 2, 7, 4, 0, 0, 40, 50}, {5, 4, 8, 9, 1, 0, 0, 10}})
        db.exec(DbId::Main, "insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, BORDERO, CANCELADO, "
                            "DATAPEDIDO, VALORPEDIDO) values (:P, :C, :R, :V, :B, :X, :D, :Val)",
                {{"P", o.pedido}, {"C", o.cli}, {"R", o.rep}, {"V", o.ven}, {"B", o.bordero}, {"X", o.cancelado},
                 {"D", today().addDays(-o.daysAgo)}, {"Val", o.valor}});
}

// A database filled with the seeded orders. A DbError while seeding ends the whole run through
// qFatal with the database's message, because every expectation below depends on these rows being
// complete.
struct ListSeeded {
    TestDb db;
    ListSeeded()
    {
        try {
            seedOrders(db);
        } catch (const DbError& e) {
            qFatal("%s", qPrintable(e.display()));
        }
    }
};

// Order numbers of the shown rows, top to bottom, so one comparison checks both which orders were
// found and how they are sorted.
QList<int> orders(const OrderListModel& m)
{
    QList<int> out;
    for (int i = 0; i < m.shownCount(); ++i)
        out << m.shownRow(i)->pedido;
    return out;
}

// Joins the marks of the shown rows into one text, where the position of a character is the row: "
// X C " means row 1 marked, row 3 cancelled and the others blank.
QString marks(const OrderListModel& m)
{
    QString out;
    for (int i = 0; i < m.shownCount(); ++i)
        out += m.shownRow(i)->mark();
    return out;
}

// Index of the column that shows the field, or -1 when the descriptor has no such column.
int columnOf(const OrderListDescriptor& d, OrderListField f)
{
    for (int i = 0; i < d.columns.size(); ++i)
        if (d.columns[i].field == f)
            return i;
    return -1;
}

// The seeded orders of the last hundred days, of every company, into the model.
void fillWholePeriod(ListSeeded& f, OrderListModel& m, const OrderListDescriptor& d)
{
    // Company, customer, seller and status are left at their defaults, which filter nothing. The
    // hundred days reach back past order 4, the oldest at forty.
    OrderListQuery q;
    q.from = today().addDays(-100);
    q.to = today();
    m.setRows(OrderListSource::search(f.db.dm(), d, q));
}

} // namespace listtest

using namespace listtest;

// Each test builds its own database, so no rows carry over from one to the next. The session and
// the window registry outlive a test, so those that write to them put PedTra back to 0 or
// unregister their factories.
class TestOrderList : public QObject {
    Q_OBJECT
private slots:
    void descriptors_data()
    {
        // The row carries the function that returns the descriptor, and the test body calls it.
        QTest::addColumn<Desc>("desc");
        QTest::addColumn<QDate>("periodStart");
        QTest::addColumn<bool>("searchOnOpen");
        QTest::addColumn<QString>("marks"); // orders 1..4 of the whole period, by date then number
        QTest::addColumn<QString>("seller5");
        const QDate t = today();
        // The marks are read in the order 4, 3, 1, 2. "   C" cancels order 2, by its CANCELADO of
        // 5, while " C  " cancels order 3, by its BORDERO of 3, and leaves order 2 blank. The last
        // column is what each descriptor shows for a seller without a VENDEDOR row.
        QTest::newRow("003") << Desc(&OrderListDescriptor::lookup003) << t.addDays(-30) << true << "   C" << "SEM VENDEDOR";
        QTest::newRow("108") << Desc(&OrderListDescriptor::customer108) << t.addMonths(-6) << false << " C  "
                             << "VENDEDOR INEXISTE";
        QTest::newRow("166") << Desc(&OrderListDescriptor::deletion166) << t.addDays(-20) << false << "   C" << "SEM VENDEDOR";
    }
    void descriptors()
    {
        QFETCH(Desc, desc);
        QFETCH(QDate, periodStart);
        QFETCH(bool, searchOnOpen);
        QFETCH(QString, marks);
        QFETCH(QString, seller5);
        const OrderListDescriptor& d = desc();
        QCOMPARE(d.periodStart(today()), periodStart);
        QCOMPARE(d.searchOnOpen, searchOnOpen);
        ListSeeded f;
        OrderListModel m(d);
        OrderListQuery q;
        q.from = today().addDays(-100);
        q.to = today();
        // Leaves out order 5, which belongs to company 8, so that the marks have four characters.
        q.company = 7;
        m.setRows(OrderListSource::search(f.db.dm(), d, q));
        // by date, then number on the same day
        QCOMPARE(orders(m), (QList<int>{4, 3, 1, 2}));
        // The namespace is needed here: the fetched text called marks hides the helper of the same
        // name.
        QCOMPARE(listtest::marks(m), marks);
        // The date and then the number padded to seven digits make a text that sorts by day and,
        // within a day, by number. Row 3 is order 2, hence "0000002".
        QCOMPARE(m.shownRow(3)->datPed(), today().toString("yyyyMMdd") + "0000002");
        // Zero lifts the company filter. Order 5 then comes last, being of today with the highest
        // number, and its seller 9 has no name on file.
        q.company = 0;
        m.setRows(OrderListSource::search(f.db.dm(), d, q));
        QCOMPARE(m.shownRow(m.shownCount() - 1)->nomVen, seller5);
        QCOMPARE(m.shownRow(m.shownCount() - 1)->representada, QStringLiteral("OUTRA"));
    }

    void filtersAndDirectNumber()
    {
        ListSeeded f;
        const OrderListDescriptor& d = OrderListDescriptor::lookup003();
        OrderListQuery q;
        // Thirty days take in order 3, ten days old, and leave out order 4, forty days old.
        q.from = today().addDays(-30);
        q.to = today();
        OrderListModel m(d);
        m.setRows(OrderListSource::search(f.db.dm(), d, q));
        QCOMPARE(orders(m), (QList<int>{3, 1, 2, 5}));
        q.status = 2; // "Enviado"
        m.setRows(OrderListSource::search(f.db.dm(), d, q));
        QCOMPARE(orders(m), QList<int>{1});
        // -1 lifts the status filter, since 0 and above are choices, whereas 0 lifts the customer
        // and seller filters. Customer 2 also has order 4, but the period still applies and only
        // order 2 is found.
        q.status = -1;
        q.customer = 2;
        m.setRows(OrderListSource::search(f.db.dm(), d, q));
        QCOMPARE(orders(m), QList<int>{2});
        q.customer = 0;
        // Drops order 5 alone, the one order in the period with another seller.
        q.seller = 4;
        m.setRows(OrderListSource::search(f.db.dm(), d, q));
        QCOMPARE(orders(m), (QList<int>{3, 1, 2}));
        // the number alone, whatever the period and filters
        QCOMPARE(OrderListSource::byNumber(f.db.dm(), d, "4").size(), 1);
        QCOMPARE(OrderListSource::byNumber(f.db.dm(), d, "4").first().cliente, QStringLiteral("ANA"));
        // Text that is not a number, an empty text and a number not on file each give an empty
        // list, not an error.
        QVERIFY(OrderListSource::byNumber(f.db.dm(), d, "A").isEmpty());
        QVERIFY(OrderListSource::byNumber(f.db.dm(), d, "").isEmpty());
        QVERIFY(OrderListSource::byNumber(f.db.dm(), d, "99").isEmpty());
    }

    // The star in a title tells that a click on it would sort the list. The column the list is
    // sorted by has none, and neither has one that cannot be sorted by, such as VALOR PEDIDO. The
    // list starts sorted by date, so DATA PEDIDO begins without it.
    void titleSorts()
    {
        ListSeeded f;
        const OrderListDescriptor& d = OrderListDescriptor::lookup003();
        OrderListModel m(d);
        fillWholePeriod(f, m, d);
        const int cliente = columnOf(d, OrderListField::Cliente), valor = columnOf(d, OrderListField::ValorPedido);
        const int data = columnOf(d, OrderListField::DataPedido);
        QCOMPARE(m.title(cliente), QStringLiteral("CLIENTE *"));
        QCOMPARE(m.title(data), QStringLiteral("DATA PEDIDO"));
        QVERIFY(m.sortByColumn(cliente));
        // ANA's two orders by date, then BIA, CAIO, ZECA
        QCOMPARE(orders(m), (QList<int>{4, 2, 3, 5, 1}));
        QCOMPARE(m.title(cliente), QStringLiteral("CLIENTE"));
        QCOMPARE(m.title(data), QStringLiteral("DATA PEDIDO *"));
        // A column without a sort returns false and the rows stay where they were, by customer,
        // yet the CLIENTE title gets its star back.
        QVERIFY(!m.sortByColumn(valor));
        QCOMPARE(orders(m), (QList<int>{4, 2, 3, 5, 1}));
        QCOMPARE(m.title(cliente), QStringLiteral("CLIENTE *"));
        QCOMPARE(m.title(valor), QStringLiteral("VALOR PEDIDO"));
        QVERIFY(m.sortByColumn(columnOf(d, OrderListField::Pedido)));
        QCOMPARE(orders(m), (QList<int>{1, 2, 3, 4, 5}));
        // Row 0 is now order 1, whose 300 is shown with a decimal comma and two places.
        QCOMPARE(m.cellText(0, valor), QStringLiteral("300,00"));
    }

    // A title sort by a text puts accented, lower-case and "Ç" names where a reader looks.
    void titleSortsInPortugueseOrder_data()
    {
        QTest::addColumn<int>("field");
        // The field travels as an int and is cast back in the test body.
        QTest::newRow("CLIENTE") << int(OrderListField::Cliente);
        QTest::newRow("REPRESENTADA") << int(OrderListField::Representada);
    }
    void titleSortsInPortugueseOrder()
    {
        QFETCH(int, field);
        TestDb db;
        const QStringList names = kqtest::namesAsTyped();
        // Name, customer, company and order share the code i + 1, so both columns show the same
        // names and one expected list serves the two data rows.
        for (int i = 0; i < names.size(); ++i) {
            db.exec(DbId::Main, "insert into CLIENTE (CODIGO, NOME) values (:C, :N)", {{"C", i + 1}, {"N", names.at(i)}});
            db.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME) values (:C, :N)", {{"C", i + 1}, {"N", names.at(i)}});
            // All the orders have the same date, so until a title is used they stand by number,
            // which is the order the names were typed in. Only the title sort can bring them into
            // the expected order.
            db.exec(DbId::Main, "insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, BORDERO, CANCELADO, "
                                "DATAPEDIDO, VALORPEDIDO) values (:P, :C, :C, 0, 0, 0, :D, 1)",
                    {{"P", i + 1}, {"C", i + 1}, {"D", today()}});
        }
        const OrderListDescriptor& d = OrderListDescriptor::lookup003();
        OrderListModel m(d);
        OrderListQuery q;
        q.from = today().addDays(-1);
        q.to = today();
        m.setRows(OrderListSource::search(db.dm(), d, q));
        const int column = columnOf(d, OrderListField(field));
        // Checked first, as columnOf gives -1 for a field without a column and the sort would then
        // test nothing.
        QVERIFY(column >= 0);
        m.sortByColumn(column);
        QStringList shown;
        for (int i = 0; i < m.shownCount(); ++i)
            shown << (OrderListField(field) == OrderListField::Cliente ? m.shownRow(i)->cliente : m.shownRow(i)->representada);
        QCOMPARE(shown, kqtest::namesInOrder());
    }

    void marksLiveInTheList()
    {
        ListSeeded f;
        const OrderListDescriptor& d = OrderListDescriptor::lookup003();
        OrderListModel m(d);
        fillWholePeriod(f, m, d); // 4, 3, 1, 2 (C), 5
        // Row 3 is order 2, the cancelled one: the toggle is refused and its "C" stays. Row 1 is
        // order 3, which takes the "X".
        QCOMPARE(m.toggle(3), OrderListModel::Toggle::Cancelled);
        QCOMPARE(m.toggle(1), OrderListModel::Toggle::Marked);
        QCOMPARE(marks(m), QStringLiteral(" X C "));
        m.setMarkedOnly(true);
        QCOMPARE(orders(m), QList<int>{3});
        // Row numbers count the shown rows, so 0 is now order 3. Once unmarked it no longer
        // belongs in the marked-only view and leaves it at once, which empties the list.
        QCOMPARE(m.toggle(0), OrderListModel::Toggle::Unmarked);
        QCOMPARE(m.shownCount(), 0);
        // Marking all also ends the marked-only view, so the five orders are back. The cancelled
        // one keeps its "C" both when all are marked and when all are unmarked.
        m.markAll(true);
        QVERIFY(!m.markedOnly());
        QCOMPARE(marks(m), QStringLiteral("XXXCX"));
        m.markAll(false);
        QCOMPARE(marks(m), QStringLiteral("   C "));
        // Marks are held by the model alone: nothing was written to the SEL column of the orders.
        QCOMPARE(f.db.scalar(DbId::Main, "select count(*) from CAPPED where SEL = 'X'").toInt(), 0);
    }

    void sendingLine_data()
    {
        QTest::addColumn<int>("cli");
        QTest::addColumn<int>("rep");
        QTest::addColumn<QString>("text");
        // -1 stands for an order with no SITPED row at all. Both that and a pair of values outside
        // the known ones, such as 2 and 1, give an empty line.
        QTest::newRow("none") << -1 << -1 << "";
        QTest::newRow("0 0") << 0 << 0 << "SIT.PED..: NÃO ENVIADO  PARA O CLIENTE NEM PARA A REPRESENTADA";
        QTest::newRow("1 0") << 1 << 0 << "SIT.PED..: ENVIADO  PARA O CLIENTE E NÃO ENVIADO PARA A REPRESENTADA";
        QTest::newRow("0 1") << 0 << 1 << "SIT.PED..: NÃO ENVIADO  PARA O CLIENTE E ENVIADO PARA A REPRESENTADA";
        QTest::newRow("other") << 2 << 1 << "";
    }
    void sendingLine()
    {
        QFETCH(int, cli);
        QFETCH(int, rep);
        QFETCH(QString, text);
        TestDb db;
        if (cli >= 0)
            db.exec(DbId::Trans, "insert into SITPED (PEDIDO, SITCLI, SITREP) values (1, :C, :R)", {{"C", cli}, {"R", rep}});
        const OrderListSource::SendingLine line = OrderListSource::sendingLine(db.dm(), 1);
        QCOMPARE(line.text, text);
        // The colour is compared for this one state only: sent to the customer but not to the
        // company is green.
        if (cli == 1 && rep == 0)
            QCOMPARE(line.colour, QColor(0, 0x80, 0));
    }

    // The orders cannot be read (a column renamed): the search, and the typed number, say their
    // sentence alone (never an empty list as if no order matched) and the engine's words go to
    // the log.
    void searchRefusalSaidInPortuguese_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("byNumber");
        QTest::newRow("003 search") << 3 << false;
        QTest::newRow("166 search") << 166 << false;
        QTest::newRow("003 number") << 3 << true;
        QTest::newRow("166 number") << 166 << true;
    }
    void searchRefusalSaidInPortuguese()
    {
        QFETCH(int, window);
        QFETCH(bool, byNumber);
        ListSeeded f;
        // From here on a statement that names CODIGOCLIENTE is refused by the database. The
        // seeding had to come first, since it fills that column.
        f.db.exec(DbId::Main, "alter table CAPPED alter column CODIGOCLIENTE to KQ_CLIENTE");
        MessageRecorder rec;
        kqtest::LogCapture log;
        std::unique_ptr<OrderListWindow> w;
        if (window == 3)
            w = std::make_unique<TRepForDet003>();
        else
            w = std::make_unique<TRepForDet166>();
        w->show();
        // Window 003 searches as it opens and has already failed once by now. Messages and log are
        // both emptied so that what is checked below comes from the typed number.
        if (byNumber) {
            rec.clear(); // what the opening search said
            kqtest::LogCapture::lines().clear();
            auto* number = kqtest::control<QLineEdit>(*w, QStringLiteral("NumPed"));
            kqtest::pressAndRelease(number);
            QTest::keyClick(number, Qt::Key_1);
        } else {
            auto* run = kqtest::control<QPushButton>(*w, QStringLiteral("Executa"));
            QTest::mousePress(run, Qt::LeftButton);
            // Lets pending events run between press and release, as they would under a real click.
            QTest::qWait(0);
            QTest::mouseRelease(run, Qt::LeftButton);
        }
        // Without this check a window that said nothing would pass, because the loop below would
        // have no message to look at.
        QVERIFY(!rec.texts().isEmpty());
        for (const QString& said : rec.texts())
            KQ_EXPECT_PORTUGUESE_REFUSAL(said, QStringLiteral("CODIGOCLIENTE"), log, 1);
    }

    void lookupOpensOnTheLastThirtyDays()
    {
        ListSeeded f;
        MessageRecorder rec;
        TRepForDet003 w;
        w.show();
        QCOMPARE(kqtest::control<QComboBox>(w, QStringLiteral("StatusPed"))->currentText(), QStringLiteral("Todos"));
        // Filled by show() alone, with no click on the search button. Order 4 is older than the
        // thirty days.
        QCOMPARE(orders(*w.list()), (QList<int>{3, 1, 2, 5}));
        QCOMPARE(w.current()->pedido, 5); // the newest order
        // The button that hands an order back stays hidden when no order entry window is open
        // beneath.
        QVERIFY(w.RetCap->isHidden());
        // Row 2 is order 2, which is cancelled. The comparison with a single message also proves
        // that opening the window said nothing.
        w.toggleMark(2);
        QCOMPARE(rec.texts(), QStringList{OrderListModel::cancelledMessage()});
        // Changing the text is enough to look the number up. Order 4 replaces the list although it
        // lies outside the period, and a text that is no number empties it.
        kqtest::control<QLineEdit>(w, QStringLiteral("NumPed"))->setText("4");
        QCOMPARE(orders(*w.list()), QList<int>{4});
        kqtest::control<QLineEdit>(w, QStringLiteral("NumPed"))->setText("x");
        QCOMPARE(w.list()->shownCount(), 0);
        QVERIFY(!kqtest::orderListViewButton(w)->isEnabled()); // no outputs handed over
    }

    void handsTheOrderBack()
    {
        ListSeeded f;
        // The session is shared by the whole program, so it is zeroed first: the 1 expected below
        // can then only come from the button.
        session().PedTra = 0;
        MessageRecorder rec;
        TRepForDet003 w;
        w.show();
        // Shown by hand because no entry window is open here, in which case the window keeps it
        // hidden. The next test opens it over an entry window, where it is visible by itself.
        w.RetCap->show();
        kqtest::orderListGrid(w)->setCurrentIndex(w.list()->index(1, 0)); // order 1
        // Tab with an order entry window beneath opens nothing
        QTest::keyClick(kqtest::orderListGrid(w), Qt::Key_Tab);
        QVERIFY(rec.texts().isEmpty());
        // Accepting stores the number of the current order in the session, leaves the QCli query
        // on its customer, ZECA, and closes the window as accepted.
        w.RetCap->click();
        QCOMPARE(session().PedTra, 1);
        QCOMPARE(f.db.dm().Q("QCli").text("NOME"), QStringLiteral("ZECA"));
        QCOMPARE(w.result(), int(QDialog::Accepted));
        session().PedTra = 0;
    }

    void pickerOverTheEntryWindow()
    {
        ListSeeded f;
        session().PedTra = 0;
        MessageRecorder rec;
        windowRegistry().registerWindow<QWidget>(QStringLiteral("TRepForDet037")); // stands in for the entry window
        windowRegistry().registerWindow<TRepForDet003>(QStringLiteral("TRepForDet003"));
        // A QPointer turns null if the window is destroyed elsewhere, and the delete at the end
        // then does nothing.
        QPointer<QWidget> entry = windowRegistry().open(QStringLiteral("TRepForDet037"));
        // looked at once the opening search has finished, whatever the outcome the picker closes
        bool retCap = false, selPar = true, tabQuiet = false;
        QString fcli, frep;
        // showModal blocks until the picker closes, so this runs inside that call. It only records
        // what it sees: a QCOMPARE here would return from the lambda alone and could leave the
        // picker open.
        kqtest::ListedLookupWatch<TRepForDet003> watch(QStringLiteral("TRepForDet003"), [&](TRepForDet003* w) {
            if (!w)
                return;
            retCap = w->RetCap->isVisible();
            selPar = w->SElParPed->isVisible();
            fcli = kqtest::control<QLabel>(*w, QStringLiteral("FCli"))->text();
            frep = kqtest::control<QLabel>(*w, QStringLiteral("FRep"))->text();
            kqtest::orderListGrid(*w)->setCurrentIndex(w->list()->index(1, 0)); // order 1
            QTest::keyClick(kqtest::orderListGrid(*w), Qt::Key_Tab); // opens no second entry window
            tabQuiet = rec.texts().isEmpty();
            // Closes the picker on either path, as showModal would otherwise not return. The
            // reject makes the Accepted check below fail instead.
            if (retCap)
                w->RetCap->click();
            else
                w->reject();
        });
        QCOMPARE(windowRegistry().showModal(QStringLiteral("TRepForDet003")), int(QDialog::Accepted));
        QVERIFY(retCap);
        QVERIFY(!selPar);
        QCOMPARE(fcli, QString());
        QCOMPARE(frep, QString());
        QVERIFY(tabQuiet);
        QCOMPARE(session().PedTra, 1);
        QCOMPARE(f.db.dm().Q("QCli").text("NOME"), QStringLiteral("ZECA"));
        delete entry.data();
        windowRegistry().unregisterFactory(QStringLiteral("TRepForDet003"));
        windowRegistry().unregisterFactory(QStringLiteral("TRepForDet037"));
        session().PedTra = 0;
    }

    void customerOrders()
    {
        ListSeeded f;
        MessageRecorder rec;
        {
            // from the order entry: the last six months shown, every order of the customer for its company
            TRepForDet108 w;
            // The caller's properties are set before show(), when the window decides what to list.
            // With 37 it searches at once; with 1, further down, it waits for the button.
            w.setProperty("Pelo001", 37);
            w.setProperty("CodCliFil", 2);
            w.setProperty("CodigoRep", "7");
            w.show();
            QCOMPARE(w.DatIni->text(), CalendarDates::toField(today().addMonths(-6)));
            // Customer 2 at company 7 has order 4, forty days old, and order 2. The cancelled
            // order is listed too.
            QCOMPARE(orders(*w.list()), (QList<int>{4, 2}));
            QVERIFY(w.SElParPed->isHidden());
            QCOMPARE(w.list()->shownRow(0)->nomVen, QStringLiteral("4 - VICENTE"));
        }
        TRepForDet108 w;
        w.setProperty("Pelo001", 1);
        w.setProperty("CodCliFil", 3);
        w.show();
        w.CodigoRepEdit->setText("7");
        w.CheckCompanyCode();
        QCOMPARE(w.LR->text(), QStringLiteral("FABRICA"));
        w.CodigoRepEdit->setText("99");
        w.CheckCompanyCode();
        QCOMPARE(rec.texts(), QStringList{"Registro Inexiste!"});
        rec.clear();
        {
            // a company that cannot be read is said, never told as one that does not exist
            QSqlDatabase trans = DMTab->db(DbId::Trans);
            // The handle refers to the same connection the data module uses, so closing it makes
            // the company look-up fail. It is opened again before the comparisons, which leave the
            // test when they fail.
            trans.close();
            w.CodigoRepEdit->setText("7");
            w.CheckCompanyCode();
            trans.open();
            QCOMPARE(rec.texts().size(), 1);
            QVERIFY2(!rec.texts().contains("Registro Inexiste!"), qPrintable(rec.texts().join(u'|')));
            rec.clear();
        }
        // Code 0 stands for every company, so the search goes by the customer alone.
        w.CodigoRepEdit->setText("0");
        QCOMPARE(w.list()->shownCount(), 0); // empty until "Pesquisa"
        QVERIFY(!w.SElParPed->isHidden());
        w.BitBtn3Click();
        QCOMPARE(orders(*w.list()), QList<int>{3});
        QCOMPARE(w.list()->shownRow(0)->mark(), QStringLiteral("C")); // BORDERO 3
        // Marks every order that is not cancelled. The only one listed has a "C", so nothing is
        // marked.
        w.SpeedButton4Click();
        QVERIFY(w.marked().isEmpty());
        // a date that does not exist: the message, and the period stays off
        w.DatIni->setText("31/02/2024");
        // 1 leaves the start date and 2 the end date. Only the impossible start date brings a
        // message, and with the period off, order 3 is found whatever its date.
        w.leaveDate(1);
        w.DatFin->setText(CalendarDates::toField(today()));
        w.leaveDate(2);
        QCOMPARE(rec.texts(), QStringList{TRepForDet108::invalidDateMessage()});
        w.BitBtn3Click();
        QCOMPARE(orders(*w.list()), QList<int>{3});
        // a valid period that leaves the order out
        w.DatIni->setText(CalendarDates::toField(today().addDays(-5)));
        w.leaveDate(1);
        w.BitBtn3Click();
        QCOMPARE(w.list()->shownCount(), 0);
    }

    // Enter in the company code, typed as a clerk types it: a company on file is named beside
    // the field and the focus goes on; one not on file is said and the focus stays.
    void companyCodeCheckedOnEnter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QString>("focus");
        QTest::newRow("on file") << "7" << "FABRICA" << QStringList{} << "DatIni";
        // "CodigoRep" is the object name of the field typed in, so here the focus has not moved.
        QTest::newRow("not on file") << "99" << "" << QStringList{"Registro Inexiste!"} << "CodigoRep";
    }
    void companyCodeCheckedOnEnter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, named);
        QFETCH(QStringList, said);
        QFETCH(QString, focus);
        ListSeeded f;
        MessageRecorder rec;
        TRepForDet108 w;
        w.setProperty("Pelo001", 1);
        w.setProperty("CodCliFil", 3);
        w.show();
        w.activateWindow();
        // Keyboard focus is given only in the active window, so both are waited for before typing.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTRY_COMPARE(QApplication::focusWidget(), w.CodigoRepEdit);
        QTest::keyClicks(w.CodigoRepEdit, typed);
        QTest::keyClick(w.CodigoRepEdit, Qt::Key_Return);
        // Gives focus changes left in the event queue time to happen before they are checked.
        QTest::qWait(20);
        QCOMPARE(rec.texts(), said);
        QCOMPARE(w.LR->text(), named);
        // Without a focused widget the next line would follow a null pointer.
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    void cycleWindow()
    {
        ListSeeded f;
        MessageRecorder rec;
        // the customer look-up, which leaves customer 2 current as it closes
        const QString customers = LookupFilterKinds::customer().window;
        windowRegistry().registerFactory(customers, [&f] {
            auto* picker = new QDialog;
            // The timer fires once the dialog's own event loop runs, so the picker closes itself
            // without a user. Tied to the picker, it is dropped if the picker is destroyed first.
            QTimer::singleShot(0, picker, [&f, picker] {
                f.db.dm().Q(LookupFilterKinds::customer().query).open(QStringLiteral("select * from CLIENTE where CODIGO = 2"));
                picker->close();
            });
            return picker;
        });
        TRepForDet082 w;
        w.show();
        auto* start = kqtest::control<QLineEdit>(w, QStringLiteral("DatPedIni"));
        auto* end = kqtest::control<QLineEdit>(w, QStringLiteral("DatPedFin"));
        QCOMPARE(start->text(), CalendarDates::toField(today().addDays(-20)));
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("XIT")));
        QList<int> listed;
        // The rows come in no fixed order here, so the test checks which orders are present and
        // finds order 3 by its position in this list.
        for (const CycleOrder& r : w.rows())
            listed << r.pedido;
        QCOMPARE(listed.size(), 4); // 1, 2, 3, 5 in the database's order
        QVERIFY(!listed.contains(4));
        // the shared queries follow the cursor
        w.DBGrid1->setCurrentCell(listed.indexOf(3), 0);
        QCOMPARE(f.db.dm().Q("QCapPed").integer("PEDIDO"), 3);
        QCOMPARE(w.NomCli->text(), QStringLiteral("BIA"));
        QCOMPARE(w.NomRep->text(), QStringLiteral("FABRICA"));
        // "Filtrar por cliente"
        kqtest::pressAndRelease(kqtest::control<QPushButton>(w, QStringLiteral("SpeedButton6")));
        // Removed right after its one use and before the next comparison can leave the test, since
        // the factory refers to the local database.
        windowRegistry().unregisterFactory(customers);
        QCOMPARE(w.bar->customerCode(), 2);
        w.ListCycleOrders();
        // The filter works together with the twenty days: customer 2 also has order 4, but it is
        // forty days old.
        QCOMPARE(w.rows().size(), 1);
        QCOMPARE(w.rows().first().pedido, 2);
        // the number alone, and the period follows its date
        kqtest::control<QLineEdit>(w, QStringLiteral("NumPed"))->setText("4");
        w.GoToOrderNumber();
        QCOMPARE(w.rows().size(), 1);
        // Start and end both take the date of the order found, so the period shrinks to that
        // single day.
        QCOMPARE(start->text(), CalendarDates::toField(today().addDays(-40)));
        QCOMPARE(end->text(), CalendarDates::toField(today().addDays(-40)));
        QVERIFY(rec.texts().isEmpty());
    }

    void deletionWindowRun()
    {
        ListSeeded f;
        MessageRecorder rec;
        TRepForDet166 w;
        w.show();
        QCOMPARE(w.list()->shownCount(), 0); // empty until a search
        QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("DatPedIni"))->text(), CalendarDates::toField(today().addDays(-20)));
        // With no order marked the run stops at a message and does not ask the question.
        w.CicloPedClick();
        QCOMPARE(rec.texts(), QStringList{SelectedOrdersDeletion::noneMarkedMessage()});
        w.ExecutaClick();
        QCOMPARE(orders(*w.list()), (QList<int>{3, 1, 2, 5}));
        w.SpeedButton4Click(); // all but the cancelled one
        QStringList lines;
        rec.clear();
        // No is the answer on which the run goes ahead: the marked orders are gone from the table
        // afterwards.
        rec.queueAnswers({Messages::Answer::No});
        // The progress line is emptied by the end of the run, so it is read at the moment the
        // closing message appears. Orders 3, 1 and 5 are marked in that order, and the line still
        // names the last one, 5.
        rec.onMessage = [&](const MessageRecorder::Entry& e) {
            if (e.text == SelectedOrdersDeletion::doneMessage())
                lines << kqtest::orderListSendingLine(w)->text();
        };
        w.CicloPedClick();
        QCOMPARE(rec.texts(), (QStringList{SelectedOrdersDeletion::question(), SelectedOrdersDeletion::doneMessage()}));
        QCOMPARE(lines, QStringList{"Pedido Eliminado: 5"});
        QCOMPARE(w.list()->shownCount(), 0);
        QVERIFY(kqtest::orderListSendingLine(w)->text().isEmpty());
        // Order 2 stays because a cancelled order cannot be marked, and order 4 because the
        // twenty-day search did not list it.
        QCOMPARE(f.db.scalar(DbId::Main, "select list(PEDIDO) from CAPPED").toString(), QStringLiteral("2,4"));
    }
};

KQ_REGISTER_TEST(TestOrderList, "test_order_list");
#include "test_order_list.moc"
