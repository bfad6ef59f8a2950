// The order window's header page driven headless with the keyboard: defaults while the order
// is new, the F2 lists of the choice panel, the open-warranty warning and the preview.
#include "data/session.h"
#include "orders/windows/choose_folder_path.h"
#include "orders/windows/order_entry_037.h"
#include "orders/windows/order_entry_037_items.h"
#include "orders/windows/order_header_page.h"
#include "orders/tests/fake_document_outputs.h"
#include "orders/store/order_header_defaults.h"
#include "orders/tests/items_page_controls.h"
#include "testsupport/test_db.h"
#include "orders/tests/window_controls.h"
#include "testsupport/test_main.h"
#include "ui/calendar_popup.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QToolButton>
#include <QDir>
#include <QtTest>
#include <memory>

namespace {
// The given options belong to company 2 alone; company 3 starts without a PAREMP row. The
// customer's seller is 4 and user 2's is 6, so the tests can tell which default was taken. ALFA is
// seeded after FABRICA but sorts before it, which the company list test relies on.
void seed(TestDb& db, const QString& parEmp)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, UF, CGC, SITUACAO, CODVEN, CONTATO) "
                                       "values (5, 'LOJA A', 'CAMPINAS', 'SP', '1', 0, 4, 'ANA')"));
    db.exec(DbId::Main, QStringLiteral("insert into USUSEN (CODUSU, NOME, CODVEN) values (2, 'BETO', 6)"));
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, TIPO) values (1, 'AGENCIA', 2)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ) values (2, 'FABRICA', 41)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ) values (3, 'ALFA', 1)"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'JOAO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (6, 'PEDRO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (2, :P)"), {{QStringLiteral(":P"), parEmp}});
    db.exec(DbId::Trans, QStringLiteral("insert into CONPGT (REP, CODIGO, DESCRICAO, PRAZOMEDIO, TABPRE) values (2, 1, '30/60', '45', 'TAB1')"));
}

// Positions count from 1, so options({22}) sets s[21]. An empty list gives seventy zeros, a
// company with its options off.
QString options(std::initializer_list<int> on)
{
    QString s(70, u'0');
    for (int p : on)
        s[p - 1] = u'1';
    return s;
}

// The session is shared by the whole program, so it is reset before user 2 is logged in; what an
// earlier test left there would change the defaults. The customer, 5, is handed over before
// show(). Activation may come later, so a test that sends keys first waits for the window to
// become active.
std::unique_ptr<TRepForDet037> openWindow()
{
    session() = Session{};
    session().CodUsu = 2;
    auto w = std::make_unique<TRepForDet037>();
    w->setHandOver({0, 0, 5, QStringLiteral("Pedido: LOJA A")});
    w->show();
    w->activateWindow();
    return w;
}

// One handled event may post another, such as a focus change that queues a leave check, so several
// rounds are run before a test looks at the result.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The key goes to whatever widget has the focus, as it would for a user, so a test has to place
// the focus first. If the focus is somewhere unexpected, the key ends up there.
void press(int key, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), m);
    settle();
}

// The target is looked up once, before the first character; the text does not follow a focus
// change halfway through.
void type(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
    settle();
}

QWidget* focused()
{
    QWidget* f = QApplication::focusWidget();
    // In an editable combo box the inner line edit holds the focus. Handing back the combo lets a
    // test compare with the control it knows by name.
    if (f && qobject_cast<QComboBox*>(f->parentWidget()))
        return f->parentWidget();
    return f;
}

// a warranty list standing in for the real one: what it was handed
struct FakeWarrantyList {
    // The map lives in a function static, so it outlasts the dialog that filled it and is still
    // there when the test reads it. It outlasts a data row too, so the test clears it before use.
    static QVariantMap& seen()
    {
        static QVariantMap m;
        return m;
    }
};
}

// The order window and its page are driven through object names and key presses, so renaming a
// control breaks these tests at run time, not at compile time. The .moc include at the end belongs
// to the Q_OBJECT here.
class TestOrderHeaderPage : public QObject {
    Q_OBJECT
private slots:
    // A stored order shown on the page reads back as the same header, the forecast from the
    // box its company uses; the free-text box is not taken under the masked date, a blank mask
    // is no forecast, and clearing leaves nothing to read back.
    void pageReadsBackWhatItShows_data()
    {
        QTest::addColumn<bool>("masked");
        QTest::addColumn<QString>("forecast");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("free text") << false << "30 DIAS" << "30 DIAS";
        QTest::newRow("masked date") << true << "15/04/2026" << "15/04/2026";
        // A mask with nothing typed still holds its slashes and spaces; read back as it stands, it
        // would look like a forecast.
        QTest::newRow("blank mask") << true << "  /  /    " << "";
    }
    void pageReadsBackWhatItShows()
    {
        QFETCH(bool, masked);
        QFETCH(QString, forecast);
        QFETCH(QString, readBack);
        TestDb db;
        OrderHeaderPage page(db.dm());
        LoadedOrder o;
        // A reference into the loaded order, so showParties(o) and showDetails(h, masked) below
        // are fed from the same header.
        OrderHeader& h = o.header;
        h.pedido = 812;
        h.pedidoRep = QStringLiteral("41");
        h.codigoVendedor = 4;
        h.codigoFornecedor = 2;
        h.dataPedido = QDate(2026, 3, 2);
        h.dataEntrega = forecast;
        h.comprador = QStringLiteral("ANA");
        h.condicaoPagamento = QStringLiteral("30/60");
        h.colecao = QStringLiteral("VERAO");
        h.referencia = QStringLiteral("TAB1");
        h.ordCom = QStringLiteral("OC-7");
        page.showParties(o);
        page.showDetails(h, masked);
        // the other box holds something the read must not take
        ctl<QLineEdit>(page, masked ? "DataEntrega" : "DataEntregaD")->setText(masked ? QStringLiteral("OUTRO") : QStringLiteral("01/01/2030"));
        // The totals have their own call and are not taken from the header shown before, whose
        // amounts were never set. The decimal sign is a comma.
        page.showTotals(Money::parse(QStringLiteral("1234,5")), Money::fromInt(3));
        const OrderHeader r = page.header(masked);
        QCOMPARE(r.pedido, 812);
        QCOMPARE(r.pedidoRep, QStringLiteral("41"));
        QCOMPARE(r.codigoVendedor, 4);
        QCOMPARE(r.codigoFornecedor, 2);
        QCOMPARE(r.dataPedido, QDate(2026, 3, 2));
        QCOMPARE(r.dataEntrega, readBack);
        QCOMPARE(r.comprador, QStringLiteral("ANA"));
        QCOMPARE(r.condicaoPagamento, QStringLiteral("30/60"));
        QCOMPARE(r.colecao, QStringLiteral("VERAO"));
        QCOMPARE(r.referencia, QStringLiteral("TAB1"));
        QCOMPARE(r.ordCom, QStringLiteral("OC-7"));
        QCOMPARE(r.valorPedido, Money::parse(QStringLiteral("1234,5")));
        QCOMPARE(r.qtdTotal, Money::fromInt(3));
        page.clearFields();
        // Read with the same masked flag as before, so the box just shown is the one checked after
        // clearing. Numbers come back as 0 and texts as empty.
        const OrderHeader e = page.header(masked);
        QCOMPARE(e.codigoFornecedor, 0);
        QVERIFY(e.comprador.isEmpty());
        QVERIFY(e.referencia.isEmpty());
        QVERIFY(e.valorPedido.isZero());
        QCOMPARE(e.bordero, 0);
    }

    // The page tells the window of its fields entered and left by the user and queues their
    // leave checks; a message window or a pop-up taking the focus, a field left with Esc and a
    // closing window are no leave to check.
    void fieldsSignalTheirEnteringAndLeaving_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("escaped");
        QTest::addColumn<bool>("closing");
        QTest::addColumn<int>("signalled");
        QTest::addColumn<int>("checks");
        QTest::newRow("tab") << int(Qt::TabFocusReason) << false << false << 1 << 1;
        // Leaving with Esc is still signalled, so the window learns of it, but no check is queued:
        // signalled 1, checks 0.
        QTest::newRow("left with esc") << int(Qt::TabFocusReason) << true << false << 1 << 0;
        // When a message window takes the focus the field has not really been left. A check here
        // could put up a further message over the first.
        QTest::newRow("message window") << int(Qt::ActiveWindowFocusReason) << false << false << 0 << 0;
        QTest::newRow("pop-up") << int(Qt::PopupFocusReason) << false << false << 0 << 0;
        QTest::newRow("window closing") << int(Qt::TabFocusReason) << false << true << 0 << 0;
    }
    // The focus events are made by hand and sent straight to the field, so the page needs neither
    // to be shown nor to be active, and the reason is exactly the one in the row.
    void fieldsSignalTheirEnteringAndLeaving()
    {
        QFETCH(int, reason);
        QFETCH(bool, escaped);
        QFETCH(bool, closing);
        QFETCH(int, signalled);
        QFETCH(int, checks);
        TestDb db;
        OrderHeaderPage page(db.dm());
        // The page asks for its context through this callback, so the window's state is seen as it
        // is at that moment and not as it was when the page was built.
        page.setContext([&] {
            OrderHeaderContext c;
            c.escaped = escaped;
            c.closing = closing;
            return c;
        });
        int checked = 0;
        // Counts its runs and always answers true, meaning the field may be left, so
        // runQueuedLeaveCheck() has no refusal to report.
        page.setCompanyLeaveCheck([&] { return ++checked > 0; });
        QList<OrderHeaderPage::Field> entered, left;
        connect(&page, &OrderHeaderPage::fieldEntered, &page, [&](OrderHeaderPage::Field f) { entered << f; });
        connect(&page, &OrderHeaderPage::fieldLeft, &page, [&](OrderHeaderPage::Field f) { left << f; });
        // Called once the signals are connected, so the first event sent below is already heard.
        page.watchFields();
        QLineEdit* company = ctl<QLineEdit>(page, "CodigoFornecedor");
        company->setText(QStringLiteral("1")); // an empty one is left to the save's own check
        QFocusEvent in(QEvent::FocusIn, Qt::FocusReason(reason));
        QFocusEvent out(QEvent::FocusOut, Qt::FocusReason(reason));
        QCoreApplication::sendEvent(company, &in);
        QCoreApplication::sendEvent(company, &out);
        QCOMPARE(entered.size(), signalled);
        QCOMPARE(left.size(), signalled);
        if (signalled) {
            QCOMPARE(entered.first(), OrderHeaderPage::Field::Company);
            QCOMPARE(left.first(), OrderHeaderPage::Field::Company);
        }
        // the check waits for the focus to settle, or runs at once when a save asks for it
        QCOMPARE(checked, 0);
        // True is also the answer when nothing is queued, as in the rows with no checks; a save
        // that asks is not held up by an empty queue.
        QVERIFY(page.runQueuedLeaveCheck());
        QCOMPARE(checked, checks);
        QCoreApplication::processEvents();
        // The check run on demand has been taken off the queue: letting the events through does
        // not run it a second time.
        QCOMPARE(checked, checks);
        // left again: the queued check runs once the events are through
        QCoreApplication::sendEvent(company, &out);
        QCOMPARE(checked, checks);
        QCoreApplication::processEvents();
        // The plain Tab row reaches 2, one run on demand and one from the event loop; the rows
        // without a check stay at 0.
        QCOMPARE(checked, 2 * checks);
    }

    // F2 in a date field opens the calendar on the field's date; arrows move it, Enter writes it
    void dateFieldCalendar()
    {
        TestDb db;
        seed(db, options({22}));
        MessageRecorder rec;
        auto w = openWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        ctl<QLineEdit>(*w, "DataPedido")->setText(QStringLiteral("15/03/2026"));
        ctl<QLineEdit>(*w, "DataPedido")->setFocus();
        settle();
        // Written again after the field has been entered, because entering may put a default into
        // it. The calendar is then sure to start from 15/03/2026.
        ctl<QLineEdit>(*w, "DataPedido")->setText(QStringLiteral("15/03/2026"));
        press(Qt::Key_F2);
        QVERIFY(ctl<CalendarPopup>(*w, "Cal")->isVisible());
        QCOMPARE(ctl<CalendarPopup>(*w, "Cal")->Calendar1->selectedDate(), QDate(2026, 3, 15));
        QCOMPARE(ctl<QLineEdit>(*w, "DataPedido")->text(), QStringLiteral("15/03/2026")); // arrows do not fill the field
        // The arrow moves only the calendar, from the 15th to the 16th; the field follows when
        // Enter is pressed.
        press(Qt::Key_Right);
        QCOMPARE(ctl<QLineEdit>(*w, "DataPedido")->text(), QStringLiteral("15/03/2026"));
        press(Qt::Key_Return);
        QVERIFY(!ctl<CalendarPopup>(*w, "Cal")->isVisible());
        QCOMPARE(ctl<QLineEdit>(*w, "DataPedido")->text(), QStringLiteral("16/03/2026"));
        QCOMPARE(focused(), static_cast<QWidget*>(ctl<QLineEdit>(*w, "DataPedido")));
        // Opening and closing the calendar moves the focus, and no leave check may have put up a
        // message on the way.
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        // its "F2" button does the same
        ctl<QToolButton>(*w, "SpeedButton23")->click();
        QVERIFY(ctl<CalendarPopup>(*w, "Cal")->isVisible());
        QCOMPARE(ctl<CalendarPopup>(*w, "Cal")->Calendar1->selectedDate(), QDate(2026, 3, 16));
        // Esc closes the calendar opened by the button as well, so the window is left without a
        // pop-up.
        press(Qt::Key_Escape);
        QVERIFY(!ctl<CalendarPopup>(*w, "Cal")->isVisible());
    }

    void newOrderTypedFieldByField()
    {
        TestDb db;
        // Position 19 gives the delivery forecast its default. Position 22 is off, so the
        // free-text box DataEntrega is the one in use.
        seed(db, options({19}));
        MessageRecorder rec;
        auto w = openWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        ctl<QLineEdit>(*w, "Pedido")->setFocus();
        settle();
        press(Qt::Key_Tab); // leaving the empty number starts a new order
        // The recorded messages are the failure text: if no number was given out, what the window
        // complained about shows in the test log.
        QVERIFY2(!ctl<QLineEdit>(*w, "Pedido")->text().isEmpty(), qPrintable(rec.texts().join(u'|')));
        // The Tab reason makes this count as the user's own move. With the reason for a window
        // change or a pop-up the page would signal nothing and fill in no default.
        ctl<QLineEdit>(*w, "DataPedido")->setFocus(Qt::TabFocusReason);
        settle();
        QCOMPARE(ctl<QLineEdit>(*w, "DataPedido")->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        ctl<QLineEdit>(*w, "CodigoFornecedor")->setFocus(Qt::TabFocusReason);
        settle();
        type(QStringLiteral("2"));
        press(Qt::Key_Tab);
        QCOMPARE(ctl<QLabel>(*w, "LR")->text(), QStringLiteral("FABRICA"));
        // Leaving the company looks it up, shows its name and sets CodRep on the window; the
        // payment conditions offered further down are those of this company.
        QCOMPARE(w->CodRep, 2);
        QCOMPARE(focused(), ctl<QLineEdit>(*w, "CodigoVendedor"));
        // the logged-in user's own seller replaces the customer's
        QCOMPARE(ctl<QLineEdit>(*w, "CodigoVendedor")->text(), QStringLiteral("6"));
        // Leaving the seller looks up 6, the default just filled in, so the name appears without
        // anything having been typed.
        press(Qt::Key_Tab);
        QCOMPARE(ctl<QLabel>(*w, "LV")->text(), QStringLiteral("PEDRO"));
        QCOMPARE(focused(), ctl<QLineEdit>(*w, "DataEntrega"));
        QCOMPARE(ctl<QLineEdit>(*w, "DataEntrega")->text(),
                 OrderHeaderDefaults::shortForecast(QDate::currentDate()).toString(QStringLiteral("dd/MM/yyyy")));
        ctl<QLineEdit>(*w, "Comprador")->setFocus(Qt::TabFocusReason);
        settle();
        QCOMPARE(ctl<QLineEdit>(*w, "Comprador")->text(), QStringLiteral("ANA"));
        // payment condition from its list, then the reference takes the condition's table
        ctl<QComboBox>(*w, "CondicaoPagamento")->setFocus(Qt::TabFocusReason);
        settle();
        QCOMPARE(ctl<QComboBox>(*w, "CondicaoPagamento")->count(), 1); // refilled with the company's conditions
        press(Qt::Key_F2);
        QVERIFY(ctl<QFrame>(*w, "TelaCon")->isVisible());
        // One panel, TelaCon, serves several lists, and tipCon() tells which is open: 2 for
        // payment conditions, 1 for references.
        QCOMPARE(w->tipCon(), 2);
        // Enter takes the highlighted row. The company has a single condition, so that row is
        // 30/60.
        press(Qt::Key_Return);
        QVERIFY(!ctl<QFrame>(*w, "TelaCon")->isVisible());
        QCOMPARE(ctl<QComboBox>(*w, "CondicaoPagamento")->currentText(), QStringLiteral("30/60"));
        QCOMPARE(focused(), ctl<QComboBox>(*w, "CondicaoPagamento"));
        ctl<QLineEdit>(*w, "Referencia")->setFocus(Qt::TabFocusReason);
        settle();
        // Position 25 is off, so the reference comes from the condition's TABPRE, TAB1, and not
        // from its average term, 45.
        QCOMPARE(ctl<QLineEdit>(*w, "Referencia")->text(), QStringLiteral("TAB1"));
        QTest::mouseClick(ctl<QPushButton>(*w, "GraCapItem"), Qt::LeftButton);
        settle();
        // The order is read back from the table and not from the page, so the checks cover what
        // was really stored. The number is the one the window gave out when the empty field was
        // left.
        QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), QStringLiteral("select * from CAPPED where PEDIDO = :P"),
                                {{QStringLiteral(":P"), ctl<QLineEdit>(*w, "Pedido")->text().toInt()}});
        QVERIFY2(q.next(), qPrintable(rec.texts().join(u'|')));
        const QSqlRecord r = q.record();
        QCOMPARE(r.value("CODIGOFORNECEDOR").toInt(), 2);
        QCOMPARE(r.value("CODIGOVENDEDOR").toInt(), 6);
        // Trimmed because a fixed-width text column may hand its value back padded with blanks.
        QCOMPARE(r.value("COMPRADOR").toString().trimmed(), QStringLiteral("ANA"));
        QCOMPARE(r.value("DATAPEDIDO").toDate(), QDate::currentDate());
        QCOMPARE(r.value("CONDICAOPAGAMENTO").toString().trimmed(), QStringLiteral("30/60"));
        QCOMPARE(r.value("REFERENCIA").toString().trimmed(), QStringLiteral("TAB1"));
    }

    void unknownCompanyAndSeller()
    {
        TestDb db;
        seed(db, options({}));
        MessageRecorder rec;
        auto w = openWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        ctl<QLineEdit>(*w, "CodigoFornecedor")->setFocus(Qt::TabFocusReason);
        settle();
        // Company 9 is not in REPRES. The refused leave puts up the message and brings the focus
        // back, so the F2 below opens the list from this same field.
        type(QStringLiteral("9"));
        press(Qt::Key_Tab);
        QCOMPARE(rec.last().text, QStringLiteral("Registro Inexiste"));
        QCOMPARE(focused(), ctl<QLineEdit>(*w, "CodigoFornecedor"));
        // the company list's cancel still writes the highlighted company
        press(Qt::Key_F2);
        QVERIFY(ctl<QFrame>(*w, "TelaCon")->isVisible());
        // The highlighted row is the first one, ALFA with code 3, although it was seeded after
        // FABRICA.
        QCOMPARE(ctl<QTableWidget>(*w, "GridCon")->item(0, 0)->text(), QStringLiteral("ALFA"));
        press(Qt::Key_Escape);
        QVERIFY(!ctl<QFrame>(*w, "TelaCon")->isVisible());
        // Esc has replaced the typed 9 with 3. The reference list behaves otherwise: its cancel
        // button keeps the field.
        QCOMPARE(ctl<QLineEdit>(*w, "CodigoFornecedor")->text(), QStringLiteral("3"));
        QCOMPARE(focused(), ctl<QLineEdit>(*w, "CodigoFornecedor"));
    }

    // The item grid by company: a size grid hides "QtdTot."; without one it shows and the
    // description and "COMPL." widen from the widths the window was activated with.
    void itemGridColumnsFollowTheCompany()
    {
        TestDb db;
        seed(db, options({}));
        // This row alone gives company 3 its size grid; company 2 has none.
        db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1) values (3, 1, 'P')"));
        MessageRecorder rec;
        auto w = openWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        OrderItemsPage& items = *part<OrderItemsPage>(*w);
        // Read before a company is left, since widening changes this very column. Despite their
        // names, t1 is the width of ColCompl and t2 that of ColVlDigit.
        const int t1 = ui::view(items, "DBGridItem")->columnWidth(OrderItemsPage::ColCompl);
        const int t2 = ui::view(items, "DBGridItem")->columnWidth(OrderItemsPage::ColVlDigit);
        QCOMPARE(items.TamCol1, t1);
        QCOMPARE(items.TamCol2, t2);
        // With size grid, without, and with again: the third pass shows that "QtdTot." is hidden
        // once more after having been shown.
        for (const auto& [company, sizes] : {std::pair{QStringLiteral("3"), true}, std::pair{QStringLiteral("2"), false},
                                              std::pair{QStringLiteral("3"), true}}) {
            ctl<QLineEdit>(*w, "CodigoFornecedor")->setFocus(Qt::TabFocusReason);
            settle();
            // The code is set directly, but the leave check still runs, because Tab takes the
            // focus out of the field.
            ctl<QLineEdit>(*w, "CodigoFornecedor")->setText(company);
            press(Qt::Key_Tab);
            QCOMPARE(ui::view(items, "DBGridItem")->isColumnHidden(OrderItemsPage::ColQtdTot), sizes);
        }
        // the company without a size grid widened the columns once, not per leave
        QCOMPARE(ui::view(items, "DBGridItem")->columnWidth(OrderItemsPage::ColDescricao), 2 * t1 + 80);
        // The new widths come from the activation widths: with t2 at 60 this column becomes 2 * 60
        // + 80 = 200. They also outlast the last change back to company 3, which hides "QtdTot."
        // again but does not narrow the others.
        QCOMPARE(ui::view(items, "DBGridItem")->columnWidth(OrderItemsPage::ColCompl), 2 * t2 + 80);
    }

    void maskedForecastRefusesABadDate()
    {
        TestDb db;
        // Position 22 switches the forecast to the masked date box, DataEntregaD, where only a
        // real date may be left behind.
        seed(db, options({22}));
        MessageRecorder rec;
        auto w = openWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        ctl<QLineEdit>(*w, "CodigoFornecedor")->setFocus(Qt::TabFocusReason);
        settle();
        type(QStringLiteral("2"));
        press(Qt::Key_Tab);
        // The switch happens when the company is left, not when the window opens, so the company
        // has to be typed before the masked box can be used.
        QVERIFY(w->maskedForecast());
        ctl<QLineEdit>(*w, "DataEntregaD")->setFocus(Qt::TabFocusReason);
        settle();
        // Only digits are typed, as the mask supplies the slashes: the field holds 31/02/2026, a
        // day February never has.
        type(QStringLiteral("31022026"));
        ctl<QLineEdit>(*w, "Comprador")->setFocus(Qt::TabFocusReason);
        settle();
        QCOMPARE(rec.last().text, QStringLiteral("Data Inválida"));
        // The focus went to Comprador first and was brought back by the check, so a bad date
        // cannot simply be tabbed past.
        QCOMPARE(focused(), ctl<QLineEdit>(*w, "DataEntregaD"));
    }

    void openWarrantiesWarnAndOpenTheList_data()
    {
        QTest::addColumn<bool>("situationRow");
        QTest::addColumn<int>("customer");
        QTest::newRow("with a situation row") << true << 5;
        QTest::newRow("without") << false << 5;
        // Customer 99 has a warranty but no CLIENTE row: the warning still comes, and the list
        // opens without a customer filter.
        QTest::newRow("customer unreadable") << true << 99;
    }
    void openWarrantiesWarnAndOpenTheList()
    {
        QFETCH(bool, situationRow);
        QFETCH(int, customer);
        TestDb db;
        seed(db, options({}));
        // The warranty is for the customer of the row and company 2, the company typed below; a
        // different pair would raise no warning.
        db.exec(DbId::Trans, QStringLiteral("insert into GARCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR) values (7, :C, 2)"),
                {{QStringLiteral(":C"), customer}});
        if (situationRow)
            db.exec(DbId::Trans, QStringLiteral("insert into SITGAR (PEDIDO, SITUACAO) values (7, 0)"));
        // The map is static and still holds the previous row's values; left uncleared, the row
        // without a warning would seem to have opened the list.
        FakeWarrantyList::seen().clear();
        // Registered under the name by which the order window asks for the warranty list, so this
        // dialog opens in its place.
        windowRegistry().registerFactory(QStringLiteral("TRepForDet069"), [] {
            auto* d = new QDialog;
            // The properties are read when the dialog finishes. In the factory it would be too
            // early, since whoever opens the dialog can only set them after it has been handed
            // over.
            QObject::connect(d, &QDialog::finished, d, [d] {
                for (const char* p : {"CodRep", "FRep", "CodCliFil", "FCli"})
                    FakeWarrantyList::seen().insert(QString::fromLatin1(p), d->property(p));
            });
            // Queued, so that the dialog is accepted only once its own event loop is running;
            // otherwise exec() would wait for a user who is not there.
            QMetaObject::invokeMethod(d, &QDialog::accept, Qt::QueuedConnection);
            return d;
        });
        MessageRecorder rec;
        auto w = openWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Replaces the customer 5 handed over by openWindow() before the company is left, as that
        // is the moment the warranties are looked up.
        w->CodCli = customer;
        ctl<QLineEdit>(*w, "CodigoFornecedor")->setFocus(Qt::TabFocusReason);
        settle();
        type(QStringLiteral("2"));
        press(Qt::Key_Tab);
        settle();
        QCOMPARE(rec.contains(QStringLiteral("HÁ GARANTIA(S) PARA ESTE CLIENTE EM ABERTO!!!")), situationRow);
        // Warning and list go together: without the situation row neither may appear.
        QCOMPARE(FakeWarrantyList::seen().isEmpty(), !situationRow);
        if (situationRow) {
            QCOMPARE(FakeWarrantyList::seen().value("CodRep").toInt(), 2);
            QCOMPARE(FakeWarrantyList::seen().value("FRep").toString(), QStringLiteral("FABRICA"));
            // A readable customer is passed on by code and name. Otherwise the list gets 0 and
            // "SEM FILTRO", its entry for no filter.
            const bool readable = customer == 5;
            QCOMPARE(FakeWarrantyList::seen().value("CodCliFil").toInt(), readable ? 5 : 0);
            QCOMPARE(FakeWarrantyList::seen().value("FCli").toString(),
                     readable ? QStringLiteral("LOJA A") : QStringLiteral("SEM FILTRO"));
            // Falling back to no filter concerns the list only; the window keeps its own customer,
            // 99 included.
            QCOMPARE(w->CodCli, customer);
            if (readable)
                QCOMPARE(db.dm().Q(QStringLiteral("QCli")).value(QStringLiteral("CODIGO")).toInt(), 5);
        }
    }

    void previewNeedsAStoredOrderAndAPrintEntry()
    {
        TestDb db;
        seed(db, options({}));
        MessageRecorder rec;
        QList<int> printed;
        FakeDocumentOutputs outputs;
        outputs.onPrint = [&](int mode, const OutputRequest& r) {
            // Mode, layout, number and company go into one flat list, four entries per print, so a
            // single comparison at the end checks both the values and that there was just one
            // print.
            printed << mode << r.layout << r.number << r.company;
            return OutputOutcome{true, QString(), QString()};
        };
        auto w = openWindow();
        w->setLinks(OrderEntryLinks::withOutputs(&outputs));
        // Nothing has been typed or stored yet, so the preview is refused before the outputs are
        // reached.
        w->VerPedClick();
        QCOMPARE(rec.last().text, QStringLiteral("NÃO HÁ PEDIDO PARA VISUALIZAR!!!!"));
        ctl<QLineEdit>(*w, "Pedido")->setText(QStringLiteral("12"));
        ctl<QLineEdit>(*w, "CodigoFornecedor")->setText(QStringLiteral("2"));
        // Cond set to 1 makes the window treat the order as stored. No CAPPED row for 12 is
        // seeded; fields and state are all the preview has to go by here.
        w->state.Cond = 1;
        // A pending order has changes not yet calculated. It is refused with a different message
        // from the one for a missing order, and nothing is printed.
        w->state.SitPed = OrderEntryState::kPending;
        w->VerPedClick();
        QCOMPARE(rec.last().text, QStringLiteral("PEDIDO NÃO FOI CALCULADO"));
        QVERIFY(printed.isEmpty());
        w->state.SitPed = 0;
        w->VerPedClick();
        // One print with mode 0 and layout 0 for order 12 of company 2; the two refused attempts
        // have left no trace.
        QCOMPARE(printed, (QList<int>{0, 0, 12, 2}));
    }

    void finalConditionListAndReferenceButton()
    {
        TestDb db;
        seed(db, options({}));
        // The only reference on offer, which is why the list has one row and selecting needs no
        // moving about.
        db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA) values (2, 1, 1, 'TAB9')"));
        MessageRecorder rec;
        auto w = openWindow();
        ctl<QLineEdit>(*w, "CodigoFornecedor")->setText(QStringLiteral("2"));
        // Setting the text alone runs no leave check, so the window's company is set by hand; in
        // normal use leaving the field does it.
        w->CodRep = 2;
        ctl<QToolButton>(*w, "SpeedButton38")->click();
        // Opening the list for the final condition already marks the order as pending, before
        // anything has been chosen.
        QCOMPARE(w->state.SitPed, OrderEntryState::kPending);
        // The list is the same as for the ordinary condition, tipCon() 2; conPgt() at 1 sends the
        // choice to CondicaoPagamentoFinal instead.
        QCOMPARE(w->conPgt(), 1);
        QCOMPARE(w->tipCon(), 2);
        ctl<QPushButton>(*w, "SpeedButton16")->click(); // "SELECIONAR"
        QCOMPARE(ctl<QLineEdit>(*w, "CondicaoPagamentoFinal")->text(), QStringLiteral("30/60"));
        // The ordinary condition has to stay empty: the choice goes to one field, not both.
        QVERIFY(ctl<QComboBox>(*w, "CondicaoPagamento")->currentText().isEmpty());
        QVERIFY(!ctl<QFrame>(*w, "TelaCon")->isVisible());
        ctl<QToolButton>(*w, "SpeedButton7")->click();
        QCOMPARE(w->tipCon(), 1);
        QCOMPARE(ctl<QTableWidget>(*w, "GridCon")->rowCount(), 1);
        ctl<QPushButton>(*w, "SpeedButton17")->click(); // "CANCELAR" keeps the field
        QVERIFY(ctl<QLineEdit>(*w, "Referencia")->text().isEmpty());
        // Cancelling has closed the panel, so it is opened afresh before the choice is made.
        ctl<QToolButton>(*w, "SpeedButton7")->click();
        ctl<QPushButton>(*w, "SpeedButton16")->click();
        QCOMPARE(ctl<QLineEdit>(*w, "Referencia")->text(), QStringLiteral("TAB9"));
        // the list handing over its choice is not overwritten by the field's default
        QCOMPARE(w->tipCon(), 1);
        // The kind of list is still 1 right after the choice and is reset only once the pending
        // events are through, so the focus coming back to the field still finds it set.
        settle();
        QCOMPARE(w->tipCon(), 0);
    }

    void sellerLookupWindow()
    {
        TestDb db;
        seed(db, options({}));
        // The factory captures a pointer to the shared data module. The TestDb is declared before
        // the window, so it is still alive whenever the dialog is built.
        TDMTab* dm = &db.dm();
        windowRegistry().registerFactory(QStringLiteral("TRepForDet009"), [dm] {
            auto* d = new QDialog;
            // the user stands on seller 6 and closes the list
            dm->Q(QStringLiteral("QVen")).locate(QStringLiteral("CODIGO"), 6);
            QMetaObject::invokeMethod(d, &QDialog::accept, Qt::QueuedConnection);
            return d;
        });
        MessageRecorder rec;
        auto w = openWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->state.Cond = 1; // a stored order: entering keeps the field
        ctl<QLineEdit>(*w, "CodigoVendedor")->setFocus(Qt::TabFocusReason);
        settle();
        press(Qt::Key_F2);
        // On a new order, entering the field would have filled in 6 as well, being user 2's own
        // seller. With Cond at 1 the 6 can only have come from the list.
        QCOMPARE(ctl<QLineEdit>(*w, "CodigoVendedor")->text(), QStringLiteral("6"));
        QCOMPARE(ctl<QLabel>(*w, "LV")->text(), QStringLiteral("PEDRO"));
        // Asked of the window and not of the application: it names the field that has the focus
        // within the window, even if the window has not become active again after the dialog
        // closed.
        QCOMPARE(w->focusWidget(), ctl<QLineEdit>(*w, "CodigoVendedor"));
    }

    void customerRegistryAndCopyFolder()
    {
        TestDb db;
        seed(db, options({}));
        QVariantMap seen;
        windowRegistry().registerFactory(QStringLiteral("TRepForDet008"), [&seen] {
            auto* d = new QDialog;
            QObject::connect(d, &QDialog::finished, d, [d, &seen] {
                seen.insert(QStringLiteral("Cod"), d->property("Cod"));
                seen.insert(QStringLiteral("CodCliTra"), d->property("CodCliTra"));
            });
            QMetaObject::invokeMethod(d, &QDialog::accept, Qt::QueuedConnection);
            return d;
        });
        MessageRecorder rec;
        auto w = openWindow();
        auto* acessa = w->findChild<QPushButton*>(QStringLiteral("AcessaCadCliente"));
        QVERIFY(acessa->isEnabled());
        acessa->click();
        // Cod and CodCliTra both carry the window's customer, 5, so the registry opens on that
        // record.
        QCOMPARE(seen.value("Cod").toInt(), 5);
        QCOMPARE(seen.value("CodCliTra").toInt(), 5);
        w->CodCli = 99;
        // Emptied so that the second click is judged by itself; the values of the first would hide
        // that no window was opened.
        seen.clear();
        acessa->click();
        QCOMPARE(rec.last().text, QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente"));
        QVERIFY(seen.isEmpty());

        // folderDialog() gives access to one replaceable function shared by the whole program, so
        // the present one is kept and put back at the end for later tests.
        const auto keep = folderDialog();
        QString answer = QStringLiteral("/tmp/copias/");
        folderDialog() = [&answer](QWidget*, const QString& caption) {
            // Answers only to the expected caption; asked with another one it gives an empty path,
            // and the comparison below fails.
            return caption == QStringLiteral("Selecione a pasta que deseja salvar a copia.") ? answer : QString();
        };
        ctl<QToolButton>(*w, "SpeedButton91")->click();
        // The answer already ends in a slash, yet the field gets exactly one separator at the end,
        // in the form of the platform.
        QCOMPARE(ctl<QLineEdit>(*w, "DirEmail")->text(), QDir::toNativeSeparators(QStringLiteral("/tmp/copias")) + QDir::separator());
        answer.clear();
        ctl<QToolButton>(*w, "SpeedButton91")->click();
        // An empty answer, as from a cancelled dialog, clears the path that was there before; the
        // old folder is not kept.
        QVERIFY(ctl<QLineEdit>(*w, "DirEmail")->text().isEmpty());
        folderDialog() = keep;
        // The other half of the rule: a path given without an ending separator gets one.
        QCOMPARE(folderPathWithSeparator(QStringLiteral("/tmp/a")), QDir::toNativeSeparators(QStringLiteral("/tmp/a/")));
    }
};

KQ_REGISTER_TEST(TestOrderHeaderPage, "test_order_header_page");
#include "test_order_header_page.moc"
