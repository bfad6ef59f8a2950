// The quote look-up on real database files: the list (its period, its colours),
// the window's hand-over to the quote window and the batch mail of marked quotes' PDFs.
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "orders/lookups/order_list_search_bar.h"
#include "orders/tests/fake_document_outputs.h"
#include "orders/tests/listed_lookup_watch.h"
#include "printing/document_printer.h"
#include "printing/tests/quote_fixture.h"
#include "quotes/quote_entry_004.h"
#include "quotes/quote_lookup_006.h"
#include "quotes/quote_mail_batch.h"
#include "quotes/quotes.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/calendar_popup.h"
#include "ui/grid_gesture.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QBrush>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QtTest>

namespace quotetest {

// Exercises the quote look-up window, its list model and its query, the modal picker built on
// them, and the batch mailing of marked quotes. Most tests start from the same five seeded quotes,
// dated relative to today so that the thirty-day period holds on whatever day they run. Typed
// keys, cell edits and clicks go in at the window; the results are read from its list, the
// recorded messages, the data module's queries and the session. Printing and mailing are replaced
// by callbacks that note what was asked, except in one test that prints a real PDF. Session fields
// and the window registry outlive a single test, so tests set the fields they rely on and helper
// objects undo their registrations.
QDate today() { return QDate::currentDate(); }

// Customers A (1), B (2), C (3); companies 7 FABRICA and 8 OUTRA. Quotes: 10 A today,
// 12 B thirty days ago (bordero 3), 15 C today (bordero 4), 20 A 31 days ago, 21 of company 8
// for the deleted customer 9.
void seedQuotes(TestDb& db)
{
    for (const auto& [code, name] : QList<QPair<int, QString>>{{1, "ANA"}, {2, "BIA"}, {3, "CAIO"}})
        db.exec(DbId::Main, "insert into CLIENTE (CODIGO, NOME, EMAIL) values (:C, :N, :E)",
                {{"C", code}, {"N", name}, {"E", name.toLower() + "@cli.com"}});
    // TIPORELATORIO 2 is the layout that the preview and batch tests expect in the output request
    // for this company.
    db.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME, TIPORELATORIO) values (7, 'FABRICA', 2)");
    db.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME, TIPORELATORIO) values (8, 'OUTRA', 0)");
    db.exec(DbId::Trans, "insert into USUARIO (CODIGO, NOME) values (1, 'AGENCIA SUL')");
    struct Q { int pedido, cli, rep, bordero, daysAgo; };
    // Quote 15 goes in before 10 and 12, so a list that comes out by number was sorted and did not
    // just keep the order of insertion. Quotes 12 and 20 lie on either side of the thirty-day
    // limit.
    for (const Q& q : QList<Q>{{15, 3, 7, 4, 0}, {10, 1, 7, 0, 0}, {12, 2, 7, 3, 30}, {20, 1, 7, 0, 31}, {21, 9, 8, 0, 1}})
        db.exec(DbId::Main, "insert into ORCCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, BORDERO, DATAPEDIDO, DESMUL) "
                            "values (:P, :C, :R, :B, :D, '10+5')",
                {{"P", q.pedido}, {"C", q.cli}, {"R", q.rep}, {"B", q.bordero}, {"D", today().addDays(-q.daysAgo)}});
}

// The database is built before the constructor body runs, so seeding finds it ready. A constructor
// cannot end a test with QVERIFY; a failed insert therefore stops the program with the database's
// own message.
struct Seeded {
    TestDb db;
    Seeded()
    {
        try {
            seedQuotes(db);
        } catch (const DbError& e) {
            qFatal("%s", qPrintable(e.display()));
        }
    }
};

QList<int> quotes(const QList<ListedOrder>& rows)
{
    QList<int> out;
    for (const ListedOrder& r : rows)
        out << r.pedido;
    return out;
}

// Builds a marked list row by hand, so a test can pass codes and names that disagree with the
// stored quote, as after an edit in the grid.
ListedOrder row(int pedido, int cli, int rep, const QString& name)
{
    ListedOrder r;
    r.pedido = pedido;
    r.codigoCliente = cli;
    r.codigoRep = rep;
    r.cliente = name;
    r.sel = true;
    return r;
}

// The window's quote window, while a test stands in for it.
struct EntryStandIn {
    // A plain QWidget under the entry window's name is enough for the look-up to enable its
    // hand-over button. It has to be registered before the look-up is created, and removed
    // afterwards, because another test expects the button disabled.
    EntryStandIn() { windowRegistry().registerWindow<QWidget>(TRepForDet006::entryWindowName()); }
    ~EntryStandIn() { windowRegistry().unregisterFactory(TRepForDet006::entryWindowName()); }
};

// The quote windows in the registry while a test runs.
struct RegisteredQuoteWindows {
    // Registers the look-up and the quote window together, with the outputs the look-up will
    // preview through. The outputs object must outlive this one, which is why the tests declare it
    // first.
    explicit RegisteredQuoteWindows(DocumentOutputs* outputs = nullptr) { registerQuoteWindows(windowRegistry(), outputs); }
    ~RegisteredQuoteWindows()
    {
        windowRegistry().unregisterFactory(TRepForDet006::descriptor006().window);
        windowRegistry().unregisterFactory(TRepForDet006::entryWindowName());
    }
};

} // namespace quotetest

using namespace quotetest;

class TestQuoteLookup : public QObject {
    Q_OBJECT
private slots:
    // Works on the query and the model without a window, so a wrong period, order or colour shows
    // here apart from any window behaviour.
    void listsThePeriodByNumberBorderoFourGreen()
    {
        Seeded f;
        const OrderListDescriptor& d = TRepForDet006::descriptor006();
        OrderListQuery q;
        q.from = d.periodStart(today());
        q.to = today();
        // Quote 21 belongs to customer 9, who has no CLIENTE row, and must still be listed; a
        // query that demanded a matching customer would lose it.
        QList<ListedOrder> rows = OrderListSource::search(f.db.dm(), d, q);
        OrderListModel m(d);
        m.setRows(rows);
        QList<int> shown;
        for (int i = 0; i < m.shownCount(); ++i)
            shown << m.shownRow(i)->pedido;
        // After sorting, row 1 is quote 12 with bordero 3 and row 2 is quote 15 with bordero 4.
        // The colour checks below count on these positions.
        QCOMPARE(shown, (QList<int>{10, 12, 15, 21})); // day -30 in, day -31 out, by number
        // bordero 3 normal, 4 green
        const QColor normal = m.data(m.index(1, 1), Qt::ForegroundRole).value<QBrush>().color();
        QCOMPARE(m.data(m.index(2, 1), Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0x80, 0));
        QVERIFY(normal != QColor(0, 0x80, 0));
    }

    // Follows the window from its first listing through a typed number to an emptied one, checking
    // at each step that the list and the QOrcCap query agree on the chosen quote.
    void windowOpensOnTheLastThirtyDays()
    {
        Seeded f;
        MessageRecorder rec;
        TRepForDet006 w;
        w.show();
        QCOMPARE(quotes(w.shown()), (QList<int>{10, 12, 15, 21}));
        QCOMPARE(w.current()->pedido, 21);
        QCOMPARE(w.chosenQuote(), 21); // QOrcCap on the last quote listed
        QVERIFY(!w.SElParPed->isEnabled()); // no quote window to hand over to
        QVERIFY(!w.CadGruCli->isEnabled()); // no outputs
        // Quote 20 is 31 days old and outside the period, yet typing its number finds it: a number
        // search does not apply the dates. Setting the text is enough, no Enter is needed.
        kqtest::control<QLineEdit>(w, QStringLiteral("NumPed"))->setText("20");
        QCOMPARE(quotes(w.shown()), QList<int>{20});
        QCOMPARE(f.db.dm().Q("QOrcCap").value("PEDIDO").toInt(), 20); // the quote typed
        kqtest::control<QLineEdit>(w, QStringLiteral("NumPed"))->setText("");
        // Emptying the number leaves the list empty instead of going back to the period, so the
        // preview that follows has no quote and must say so.
        QCOMPARE(w.list()->shownCount(), 0);
        w.VerPedClick();
        QCOMPARE(rec.texts(), QStringList{TRepForDet006::notSelectedMessage()});
    }

    // Each row edits quote 15, the third in the list. Columns are given by index: 0 the mark, 1
    // the number, 2 the date, 4 the customer's name. For a refused edit, the expected text is what
    // the cell held before.
    void cellEdits_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("shown"); // the edited row's cell afterwards
        QTest::addColumn<QList<int>>("order"); // the list's numbers afterwards
        const QList<int> asListed{10, 12, 15, 21};
        QTest::newRow("mark X") << 0 << "X" << true << "X" << asListed;
        QTest::newRow("mark x") << 0 << "x" << true << "X" << asListed;
        QTest::newRow("mark other letter") << 0 << "Y" << false << " " << asListed;
        // Renumbering 15 to 11 places it between 10 and 12, because the list stays sorted by
        // number after an edit.
        QTest::newRow("number moves the row") << 1 << "11" << true << "11" << QList<int>{10, 11, 12, 21};
        QTest::newRow("number not whole") << 1 << "abc" << false << "15" << asListed;
        QTest::newRow("number 0") << 1 << "0" << false << "15" << asListed;
        QTest::newRow("date") << 2 << "01/02/2024" << true << "01/02/2024" << asListed;
        QTest::newRow("date that does not exist") << 2 << "31/02/2024" << false << CalendarDates::toField(today()) << asListed;
        QTest::newRow("customer name") << 4 << "OUTRO NOME" << true << "OUTRO NOME" << asListed;
    }
    // Edits change the list in memory and nothing else; the queries at the end show that the
    // stored date, name and mark are untouched.
    void cellEdits()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(QString, shown);
        QFETCH(QList<int>, order);
        Seeded f;
        MessageRecorder rec;
        TRepForDet006 w;
        w.show();
        OrderListModel* m = w.list();
        QVERIFY(m->flags(m->index(2, column)) & Qt::ItemIsEditable);
        kqtest::orderListGrid(w)->setCurrentIndex(m->index(2, column)); // quote 15 of CAIO
        QCOMPARE(m->setData(m->index(2, column), text), taken);
        QCoreApplication::processEvents(); // a refusal is said once the editor has gone
        const OrderListField field = TRepForDet006::descriptor006().columns.at(column).field;
        // The refusal text depends on the column's field, so it is looked up through the
        // descriptor by the same index that was edited.
        QCOMPARE(rec.texts(), taken ? QStringList() : QStringList{OrderListModel::refusedEditMessage(field)});
        QCOMPARE(quotes(w.shown()), order);
        // Finds where the edited row now stands. When 15 became 11 that is index 1; in the other
        // cases 15 is still at index 2.
        const int at = int(order.indexOf(taken && column == 1 ? text.toInt() : 15));
        QCOMPARE(m->cellText(at, column), shown);
        QCOMPARE(w.current()->codigoCliente, 3); // the cursor follows the row
        QCOMPARE(w.marked().size(), taken && column == 0 ? 1 : 0);
        // the tables keep what they had
        QCOMPARE(f.db.scalar(DbId::Main, "select count(*) from ORCCAP where PEDIDO = 15 and DATAPEDIDO = :D", {{"D", today()}}).toInt(), 1);
        QCOMPARE(f.db.scalar(DbId::Main, "select NOME from CLIENTE where CODIGO = 3").toString(), QStringLiteral("CAIO"));
        QCOMPARE(f.db.scalar(DbId::Main, "select count(*) from ORCCAP where SEL = 'X'").toInt(), 0);
    }

    // Goes through real key presses, where the cell edit test calls the model directly, so it also
    // covers the editor opening on a typed letter and closing on Enter.
    void markTypedInTheGridAndRowsDeleted()
    {
        Seeded f;
        MessageRecorder rec;
        TRepForDet006 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        OrderListModel* m = w.list();
        kqtest::orderListGrid(w)->setFocus();
        kqtest::orderListGrid(w)->setCurrentIndex(m->index(1, 0)); // quote 12
        QTest::keyClick(kqtest::orderListGrid(w), Qt::Key_X);
        QWidget* editor = QApplication::focusWidget();
        // The typed X must have opened an editor with the focus of its own. If the grid still had
        // the focus, the Enter below would go to the grid and start a preview.
        QVERIFY(editor && editor != kqtest::orderListGrid(w));
        QTest::keyClick(editor, Qt::Key_Return); // commits; the grid's Enter is not a preview here
        QCoreApplication::processEvents();
        QCOMPARE(quotes(w.marked()), QList<int>{12});
        QVERIFY(rec.texts().isEmpty());

        // The answers are used in order: the first Ctrl+Delete meets No and keeps the row, the
        // second meets Yes and removes quote 12 from the list.
        rec.queueAnswers({Messages::Answer::No, Messages::Answer::Yes});
        QTest::keyClick(kqtest::orderListGrid(w), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(quotes(w.shown()), (QList<int>{10, 12, 15, 21}));
        QTest::keyClick(kqtest::orderListGrid(w), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(quotes(w.shown()), (QList<int>{10, 15, 21}));
        QCOMPARE(rec.texts(), (QStringList{OrderListWindow::deleteRowQuestion(), OrderListWindow::deleteRowQuestion()}));
        QVERIFY(w.marked().isEmpty()); // the marked row went with it
        // Five counts quote 20 too, which is outside the listed period.
        QCOMPARE(f.db.scalar(DbId::Main, "select count(*) from ORCCAP").toInt(), 5); // the table keeps them
    }

    // Fields and targets are object names, so each row reads as "this key here moves the focus
    // there". The key is held as an int because that is the column's type.
    void keys_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("target");
        QTest::newRow("Enter in the start date") << "DatPedIni" << int(Qt::Key_Return) << "DatPedFin";
        QTest::newRow("Enter in the end date") << "DatPedFin" << int(Qt::Key_Return) << "Executa";
        QTest::newRow("Esc on Executa") << "Executa" << int(Qt::Key_Escape) << "DatPedFin";
        QTest::newRow("Esc in the number") << "NumPed" << int(Qt::Key_Escape) << "DatPedFin";
        QTest::newRow("Enter in the number") << "NumPed" << int(Qt::Key_Return) << "DBGrid1";
        QTest::newRow("Esc in the grid") << "DBGrid1" << int(Qt::Key_Escape) << "NumPed";
    }
    void keys()
    {
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(QString, target);
        Seeded f;
        MessageRecorder rec;
        TRepForDet006 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* from = w.findChild<QWidget*>(field);
        QVERIFY(from);
        from->setFocus();
        // Lets the focus change be handled before the key is sent, as the window may react to
        // entering a field.
        QCoreApplication::processEvents();
        QTest::keyClick(from, Qt::Key(key));
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), target);
        QVERIFY(rec.texts().isEmpty());
        // None of these keys may close the window; Esc in the start date does, and is tried in the
        // next test.
        QVERIFY(w.isVisible());
    }

    // One continuous walk with the keyboard, in which each step starts from the focus and the
    // field contents left by the one before, so the steps cannot be reordered freely.
    void keysAndInvalidDate()
    {
        Seeded f;
        MessageRecorder rec;
        TRepForDet006 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        kqtest::control<QLineEdit>(w, QStringLiteral("DatPedFin"))->setFocus();
        QCoreApplication::processEvents();
        // 31 February fits the date pattern but is no real day. The check comes on leaving the
        // field, so moving to the number gives the message and brings the focus back.
        kqtest::control<QLineEdit>(w, QStringLiteral("DatPedFin"))->setText("31/02/2024");
        kqtest::control<QLineEdit>(w, QStringLiteral("NumPed"))->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(rec.texts(), QStringList{"Data Inválida"});
        QCOMPARE(QApplication::focusWidget(), kqtest::control<QLineEdit>(w, QStringLiteral("DatPedFin")));
        // A valid date has to be put back first, or leaving the field with Esc would be refused
        // again.
        kqtest::control<QLineEdit>(w, QStringLiteral("DatPedFin"))->setText(CalendarDates::toField(today()));
        QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("DatPedFin")), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), kqtest::control<QLineEdit>(w, QStringLiteral("DatPedIni")));
        kqtest::control<QLineEdit>(w, QStringLiteral("NumPed"))->setFocus();
        QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("NumPed")), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), kqtest::orderListGrid(w));
        QTest::keyClick(kqtest::orderListGrid(w), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), kqtest::control<QLineEdit>(w, QStringLiteral("NumPed")));
        QCOMPARE(TRepForDet006::swipeCounts().up, 12);
        QCOMPARE(TRepForDet006::swipeCounts().down, 23);
        bool stop = false;
        kqtest::orderListGrid(w)->setCurrentIndex(w.list()->index(0, 0));
        // The result is the 12 of the up count although the period holds just four quotes, so it
        // is the number of steps asked for and not the number of rows moved.
        QCOMPARE(ScrollGridByGesture(kqtest::orderListGrid(w), "sgiUp", stop, [] {}, TRepForDet006::swipeCounts()), 12);
        // Kept for the end, since it closes the window that the earlier steps need.
        QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("DatPedIni")), Qt::Key_Escape);
        QVERIFY(!w.isVisible()); // Esc in the start date closes
    }

    // The window must be exposed before its state is changed, so that the refusal answers a change
    // to a window already on screen.
    void minimiseRefused()
    {
        Seeded f;
        MessageRecorder rec;
        TRepForDet006 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setWindowState(w.windowState() | Qt::WindowMinimized);
        QCOMPARE(rec.texts(), QStringList{"Vc não tem permissão para minimizar"});
        QVERIFY(!w.isMinimized());
    }

    // Each action is a way of leaving the picker. Closing right after the listing gives 21,
    // because the cursor starts on the last quote listed; actions on row 2 give 12. A typed number
    // with no quote, or a number edited to one that is not stored, gives nothing.
    void pickerReturnsTheChosenQuote_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("chosen"); // 0: nothing
        QTest::newRow("closed after the listing") << "close" << 21;
        QTest::newRow("Tab on row 2") << "tab" << 12;
        QTest::newRow("Capa on row 2") << "capa" << 12;
        QTest::newRow("previewed row 2, then closed") << "preview" << 12;
        QTest::newRow("number typed") << "20" << 20;
        QTest::newRow("number of no quote") << "99999" << 0;
        QTest::newRow("row 2's number edited to no quote") << "edited" << 0;
    }
    // The picker is modal, so the checks cannot follow the call that opens it. They are handed to
    // a watch beforehand and run while that call is still waiting.
    void pickerReturnsTheChosenQuote()
    {
        QFETCH(QString, action);
        QFETCH(int, chosen);
        Seeded f;
        MessageRecorder rec;
        FakeDocumentOutputs out;
        QList<int> previewed;
        out.onPrint = [&](int, const OutputRequest& r) {
            previewed << r.number;
            return OutputOutcome{true, {}, {}};
        };
        RegisteredQuoteWindows registered(&out);
        // Cleared so that the last check can show that the picker left it alone; the ordinary
        // look-up puts the quote's number here.
        session().OrcTra = 0;
        QWidget caller;
        caller.show();
        // Set from inside the watch. Without it, a picker that never opened would skip all the
        // checks and could still pass the rows that expect no quote.
        bool seen = false;
        kqtest::ListedLookupWatch<TRepForDet006> watch(TRepForDet006::descriptor006().window, kqtest::checkedThenClosed<TRepForDet006>(seen, [&](QPointer<TRepForDet006> w) {
            QCOMPARE(w->parentWidget(), &caller);
            QVERIFY(w->isPicker());
            QVERIFY(w->SElParPed->isVisible() && w->SElParPed->isEnabled());
            QVERIFY(kqtest::control<QLabel>(*w, QStringLiteral("FCli"))->text().isEmpty() && kqtest::control<QLabel>(*w, QStringLiteral("FRep"))->text().isEmpty());
            QCOMPARE(quotes(w->shown()), (QList<int>{10, 12, 15, 21})); // no filter
            const QModelIndex row2 = w->list()->index(1, 0);
            kqtest::orderListGrid(*w)->setCurrentIndex(row2);
            if (action == "tab") {
                QTest::keyClick(kqtest::orderListGrid(*w), Qt::Key_Tab);
                // Tab may already have closed and deleted the window, so the guarded pointer is
                // tested before it is used.
                QVERIFY(!w || !w->isVisible());
            } else if (action == "capa") {
                w->SElParPed->click();
            } else if (action == "preview") {
                QTest::keyClick(kqtest::orderListGrid(*w), Qt::Key_Return);
                QCOMPARE(previewed, QList<int>{12});
            } else if (action == "edited") {
                // The cell accepts 98765 because the list does not check it against the table. The
                // missing quote is noticed when the row is taken, and the picker then returns
                // nothing.
                QVERIFY(w->list()->setData(w->list()->index(1, 1), "98765"));
                w->SElParPed->click();
                QCOMPARE(rec.texts(), QStringList{TRepForDet006::notFoundMessage(98765)});
            } else if (action != "close") {
                kqtest::control<QLineEdit>(*w, QStringLiteral("NumPed"))->setText(action);
            }
        }));
        const std::optional<int> got = chooseQuoteModal(&caller);
        QVERIFY(seen);
        QVERIFY(!windowRegistry().instance(TRepForDet006::descriptor006().window)); // closed and freed
        QCOMPARE(got.value_or(0), chosen);
        // value_or(0) alone would read an empty result and a returned 0 alike, so the presence of
        // a value is checked separately.
        QCOMPARE(got.has_value(), chosen != 0);
        if (chosen)
            QCOMPARE(f.db.dm().Q("QOrcCap").value("PEDIDO").toInt(), chosen); // left on the quote
        QCOMPARE(session().OrcTra, 0); // the picker hands nothing to the main window
    }

    // A look-up that is already open is not reused as a picker: the user is told, the open window
    // is maximised and no quote is returned. With the window deleted and its factory gone, the
    // call must also return nothing instead of failing.
    void pickerWhileTheLookupIsOpen()
    {
        Seeded f;
        MessageRecorder rec;
        RegisteredQuoteWindows registered;
        QPointer<QWidget> open = windowRegistry().showModeless(TRepForDet006::descriptor006().window);
        QVERIFY(open);
        // Takes the window out of the maximised state, which is the condition that brings the
        // message.
        open->showNormal();
        QCOMPARE(chooseQuoteModal(nullptr), std::nullopt);
        QCOMPARE(rec.texts(), QStringList{"Está minimizado - vou restaruar"});
        QVERIFY(open->isMaximized());
        delete open;
        windowRegistry().unregisterFactory(TRepForDet006::descriptor006().window);
        QCOMPARE(chooseQuoteModal(nullptr), std::nullopt); // no look-up to open
    }

    // Tab in the ordinary look-up stores the quote's number in the session, places QCli on its
    // customer and closes the window.
    void tabHandsTheCurrentRowToTheQuoteWindow()
    {
        Seeded f;
        EntryStandIn standIn;
        session().OrcTra = 0;
        MessageRecorder rec;
        // Created on the heap because WA_DeleteOnClose makes the window delete itself once the
        // hand-over closes it; a local variable would be destroyed a second time at the end of the
        // test.
        auto* w = new TRepForDet006;
        w->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<TRepForDet006> alive(w);
        w->show();
        QVERIFY(w->SElParPed->isEnabled());
        kqtest::orderListGrid(*w)->setCurrentIndex(w->list()->index(2, 0)); // quote 15 of CAIO
        QTest::keyClick(kqtest::orderListGrid(*w), Qt::Key_Tab);
        QCOMPARE(session().OrcTra, 15);
        QCOMPARE(f.db.dm().Q("QCli").text("NOME"), QStringLiteral("CAIO"));
        QVERIFY(rec.texts().isEmpty());
        // Deletion on close happens later, from the event loop, so the test waits for it instead
        // of checking at once.
        QTRY_VERIFY(alive.isNull()); // the look-up closed
        // Leaves the session as it was found, so that later tests do not start with quote 15
        // handed over.
        session().OrcTra = 0;
    }

    void openQuoteWindowNotMaximisedIsRestored_data()
    {
        QTest::addColumn<bool>("minimised"); // minimised from maximised, by the frame's box
        QTest::newRow("restored") << false;
        QTest::newRow("minimised from maximised") << true;
    }
    // When the quote window is already open but not maximised, the click only restores it: no
    // number is handed over and the look-up stays open.
    void openQuoteWindowNotMaximisedIsRestored()
    {
        QFETCH(bool, minimised);
        Seeded f;
        EntryStandIn standIn;
        session().OrcTra = 0;
        MessageRecorder rec;
        QPointer<QWidget> entry = windowRegistry().open(TRepForDet006::entryWindowName());
        if (minimised) {
            entry->showMaximized();
            // Adds the minimised flag and keeps the maximised one, so the window carries both. A
            // check for the maximised flag alone would wrongly take it for being on screen.
            entry->setWindowState(entry->windowState() | Qt::WindowMinimized);
        } else {
            entry->showNormal();
        }
        TRepForDet006 w;
        w.show();
        w.SElParPedClick();
        QCOMPARE(rec.texts(), QStringList{"Está minimizado - vou restaruar"});
        // Masks both flags and expects just the maximised one, which fails if the minimised flag
        // was left set.
        QCOMPARE(entry->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowMaximized);
        QCOMPARE(session().OrcTra, 0);
        QVERIFY(w.isVisible());
        delete entry;
    }

    // Enter in the grid asks the outputs for mode 0, whereas the batch mail uses mode 9. The
    // number comes from the current row, and the layout 2 matches the TIPORELATORIO of company 7.
    void previewsThroughTheQuoteOutputs()
    {
        Seeded f;
        MessageRecorder rec;
        FakeDocumentOutputs out;
        QList<OutputRequest> asked;
        QList<int> modes;
        out.onPrint = [&](int mode, const OutputRequest& r) {
            modes << mode;
            asked << r;
            return OutputOutcome{true, {}, {}};
        };
        TRepForDet006 w;
        w.setOutputs(&out);
        w.show();
        kqtest::orderListGrid(w)->setCurrentIndex(w.list()->index(0, 0));
        QTest::keyClick(kqtest::orderListGrid(w), Qt::Key_Return);
        QCOMPARE(modes, QList<int>{0});
        QCOMPARE(asked[0].number, 10);
        QCOMPARE(asked[0].layout, 2);
        QCOMPARE(w.chosenQuote(), 10);
        QCOMPARE(f.db.dm().Q("QOrcCap").value("PEDIDO").toInt(), 10);
    }

    // An empty selection ends with its own outcome and message before any mail is opened. The
    // database is left without seeded quotes because none is looked for.
    void batchNothingMarked()
    {
        TestDb db;
        MessageRecorder rec;
        FakeDocumentOutputs out;
        QuoteMailBatch b(db.dm(), &out);
        bool opened = false;
        b.openMail = [&](const MailDraft&) { return opened = true; };
        QCOMPARE(b.send({}), QuoteMailBatch::Outcome::NoneMarked);
        QCOMPARE(rec.texts(), QStringList{QuoteMailBatch::nothingMarkedMessage()});
        QVERIFY(!opened);
    }

    // A failing quote is still stored but its PDF cannot be made; a gone quote was deleted after
    // it had been listed. The two differ in the count of customers asked about and in the reason
    // reported.
    void batch_data()
    {
        QTest::addColumn<int>("failing"); // its PDF is not made
        QTest::addColumn<int>("gone");    // no longer stored
        QTest::addColumn<QString>("answer"); // to the several-customers question
        QTest::newRow("three sent") << 0 << 0 << "yes";
        QTest::newRow("12 left out") << 12 << 0 << "yes";
        QTest::newRow("15 gone") << 0 << 15 << "yes";
        QTest::newRow("declined") << 0 << 0 << "no";
    }
    // Covers the whole run: the question when the quotes are of several customers, one PDF for
    // each stored quote, a single draft with those that worked, and a closing message naming those
    // that did not.
    void batch()
    {
        QFETCH(int, failing);
        QFETCH(int, gone);
        QFETCH(QString, answer);
        Seeded f;
        session().CodUS = 1;
        if (gone)
            f.db.exec(DbId::Main, "delete from ORCCAP where PEDIDO = :P", {{"P", gone}});
        MessageRecorder rec;
        // One answer is queued because one question is expected for the whole batch, not one for
        // each quote.
        rec.queueAnswers({answer == "yes" ? Messages::Answer::Yes : Messages::Answer::No});
        FakeDocumentOutputs out;
        QList<int> printed;
        out.onPrint = [&](int mode, const OutputRequest& r) {
            printed << r.number;
            if (mode != 9 || r.company != 7 || r.layout != 2 || r.number == failing)
                return OutputOutcome{false, {}, QStringLiteral("o primeiro item é 999")};
            return OutputOutcome{true, QStringLiteral("/e/ORC%1.pdf").arg(r.number), {}};
        };
        QuoteMailBatch b(f.db.dm(), &out);
        QList<MailDraft> drafts;
        b.openMail = [&](const MailDraft& d) {
            drafts << d;
            return true;
        };
        // Company 7 has no PAREMP row yet. The check after the run finds one with seventy zeros,
        // so the batch itself creates the missing row.
        QCOMPARE(f.db.scalar(DbId::Trans, "select count(*) from PAREMP where CODIGO = 7").toInt(), 0);
        // the list's names and codes edited: the stored quotes decide
        const auto o = b.send({row(10, 1, 8, "ANA"), row(12, 2, 7, "OUTRA"), row(15, 1, 7, "CAIO")});
        // The mail goes to the customer of the last quote still stored. That is 15 of CAIO, or 12
        // of BIA once 15 is gone; the list's customer code 1 for quote 15 is not used.
        const QString last = gone ? "bia" : "caio";
        // asked before any PDF is made: every quote still stored counts
        const QString customers = gone ? "2" : "3";
        QCOMPARE(rec.texts().value(0), "ORÇAMENTOS DE " + customers + " CLIENTES - ENVIAR TODOS PARA " + last + "@cli.com?");
        if (answer == "no") {
            QCOMPARE(o, QuoteMailBatch::Outcome::Declined);
            QVERIFY(drafts.isEmpty());
            QVERIFY(printed.isEmpty()); // no PDF made
            return;
        }
        // Quote 12 appears here even when its PDF fails, because the attempt is made; the deleted
        // 15 is never sent to the printer.
        QCOMPARE(printed, (gone ? QList<int>{10, 12} : QList<int>{10, 12, 15}));
        QCOMPARE(f.db.scalar(DbId::Trans, "select PARAMETRO from PAREMP where CODIGO = 7").toString(), QString(70, '0'));
        QCOMPARE(o, QuoteMailBatch::Outcome::Done);
        QCOMPARE(drafts.size(), 1);
        const MailDraft& d = drafts[0];
        QCOMPARE(d.to, last + "@cli.com");
        QVERIFY(!d.useListFile);
        if (!failing && !gone) {
            QCOMPARE(d.subject, QStringLiteral("ORC. DE: AGENCIA SUL - 10 / 12 / 15"));
            QCOMPARE(d.body, QStringLiteral("ORÇAMENTO DE:ANA / BIA / CAIO"));
            QCOMPARE(d.attachments, (QStringList{"/e/ORC10.pdf", "/e/ORC12.pdf", "/e/ORC15.pdf"}));
            // The question is the one message when every quote went out; the report of quotes left
            // out appears only if there are some.
            QCOMPARE(rec.texts().size(), 1);
            return;
        }
        const int out1 = failing ? 12 : 15;
        // Subject, body and attachments must all follow this shorter list. With 12 failing they
        // name 10 and 15, and ANA and CAIO, although the question had counted three customers.
        const QList<int> sent = failing ? QList<int>{10, 15} : QList<int>{10, 12};
        QStringList numbers, pdfs;
        for (int q : sent) {
            numbers << QString::number(q);
            pdfs << QStringLiteral("/e/ORC%1.pdf").arg(q);
        }
        QCOMPARE(d.subject, "ORC. DE: AGENCIA SUL - " + numbers.join(" / "));
        QCOMPARE(d.body, failing ? QStringLiteral("ORÇAMENTO DE:ANA / CAIO") : QStringLiteral("ORÇAMENTO DE:ANA / BIA"));
        QCOMPARE(d.attachments, pdfs);
        QCOMPARE(b.leftOut().size(), 1);
        QCOMPARE(b.leftOut()[0].number, out1);
        // A failed PDF passes on the text returned by the outputs, while a deleted quote has the
        // batch's own reason.
        const QString reason = failing ? QStringLiteral("o primeiro item é 999") : QuoteMailBatch::notFoundReason();
        QCOMPARE(rec.texts().last(), QStringLiteral("ORÇAMENTOS NÃO ENVIADOS:\n%1 - %2").arg(out1).arg(reason));
    }

    void batchThroughTheQuotePrint()
    {
        printtest::SessionKeeper keep;
        TestDb db;
        printtest::seedQuote(db);
        db.exec(DbId::Trans, "update REPRES set TIPORELATORIO = 2 where CODIGO = 7");
        // quote 4322: the same quote, its first item 999
        db.exec(DbId::Main, "insert into ORCCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO, DESMUL) "
                            "select 4322, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO, DESMUL from ORCCAP where PEDIDO = 4321");
        // Copies the lines of 4321 and changes item 1 to 999, the one difference between the two
        // quotes' items; the printer refuses the copy and accepts the original.
        db.exec(DbId::Main, "insert into ORCCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO, UNIDADE, "
                            "QTDTOTAL, VALORDIGITADO, PRECOUNITARIO, PRECOTOTAL) select 4322, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, "
                            "case when ITEM = 1 then 999 else ITEM end, PRODUTO, DESCRICAO, UNIDADE, QTDTOTAL, VALORDIGITADO, "
                            "PRECOUNITARIO, PRECOTOTAL from ORCCOR where PEDIDO = 4321");
        session().CodUsu = 0;
        session().CodUS = 1;
        MessageRecorder rec;
        DocumentPrinter outputs(&db.dm());
        QuoteMailBatch b(db.dm(), &outputs);
        QList<MailDraft> drafts;
        b.openMail = [&](const MailDraft& d) {
            drafts << d;
            return true;
        };
        // Both quotes are of the same customer, so no question is asked and no answer is queued.
        // The single message recorded is the report about 4322.
        QCOMPARE(b.send({row(4321, 15, 7, "LOJA"), row(4322, 15, 7, "LOJA")}), QuoteMailBatch::Outcome::Done);
        QCOMPARE(drafts.size(), 1);
        QCOMPARE(drafts[0].subject, QStringLiteral("ORC. DE: AGENCIA QUIB - 4321"));
        QCOMPARE(drafts[0].attachments.size(), 1);
        const QFileInfo pdf(drafts[0].attachments[0]);
        // The size is checked as well, since a file that was created but never written would also
        // exist.
        QVERIFY(pdf.exists() && pdf.size() > 0);
        QVERIFY2(pdf.fileName().startsWith("ORC4321_"), qPrintable(pdf.fileName()));
        QCOMPARE(b.leftOut().size(), 1);
        QCOMPARE(b.leftOut()[0].number, 4322);
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY2(rec.texts()[0].startsWith("ORÇAMENTOS NÃO ENVIADOS:\n4322 - "), qPrintable(rec.texts()[0]));
        QVERIFY(QDir(pdf.absolutePath()).entryList({"Anexo*"}, QDir::Files).isEmpty()); // no list file
    }

    // With one quote the subject ends in its number, with no " / " after it. Customer 9 is not
    // stored, so the name and the address stay empty, but the draft is opened all the same and
    // nothing is reported.
    void batchOneQuoteHasNoSeparator()
    {
        Seeded f;
        session().CodUS = 1;
        MessageRecorder rec;
        FakeDocumentOutputs out;
        out.onPrint = [&](int, const OutputRequest& r) { return OutputOutcome{true, QStringLiteral("/e/%1.pdf").arg(r.number), {}}; };
        QuoteMailBatch b(f.db.dm(), &out);
        QList<MailDraft> drafts;
        b.openMail = [&](const MailDraft& d) {
            drafts << d;
            return true;
        };
        QCOMPARE(b.send({row(21, 9, 8, "X")}), QuoteMailBatch::Outcome::Done);
        QCOMPARE(drafts.size(), 1);
        QCOMPARE(drafts[0].subject, QStringLiteral("ORC. DE: AGENCIA SUL - 21"));
        QCOMPARE(drafts[0].body, QStringLiteral("ORÇAMENTO DE:")); // its customer is gone
        QVERIFY(drafts[0].to.isEmpty());
        QVERIFY(rec.texts().isEmpty());
    }
};

KQ_REGISTER_TEST(TestQuoteLookup, "test_quote_lookup");
#include "test_quote_lookup.moc"
