// The order look-up windows over a real database: the period list on opening, cancelled orders
// in red, the key searches and their messages, the rebuild, the hand-over to the order window,
// and the buttons every order list shares (preview, cancellation panel, settlement detail).
#include "data/session.h"
#include "orders/lookups/cancellation_panel.h"
#include "orders/lookups/found_orders_model.h"
#include "orders/lookups/order_invoices_103.h"
#include "orders/lookups/order_lookup_059.h"
#include "orders/service/order_print.h"
#include "orders/tests/settlement_fixture.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/radio_group.h"
#include "ui/window_registry.h"

#include <QBrush>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace settlefix;

namespace {

// Stands in for the settlement detail window: keeps the order it was given and closes.
class SettlementStandIn : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Pedido MEMBER Pedido)
public:
    // Declared as a MEMBER property, so code that holds the window merely as a QDialog can still
    // set the number by name through the meta-object. It stays 0 when nobody sets it, which would
    // show up in the recorded list.
    int Pedido = 0;
    static inline QList<int> opened;

protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        // Recorded on showing and not in the constructor, because the opener can set Pedido only
        // after the object exists.
        opened << Pedido;
        // The zero timer postpones the close until events are handled again. A direct reject()
        // here would come while the dialog is still being shown, before a modal exec() has a
        // running loop that it could end.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
};

// One of the two order lists with the parts the shared buttons act on.
struct OrderListProbe {
    // Owns the window. The other members are plain pointers into it, so they are valid as long as
    // the probe lives and must not be deleted separately.
    std::unique_ptr<QWidget> window;
    FoundOrdersModel* list = nullptr;
    QTableView* grid = nullptr;
    QPushButton* verPed = nullptr;
    QPushButton* sitCancelado = nullptr;
    QPushButton* cicloPed = nullptr;
    CancellationPanel* telCan = nullptr;
    QLineEdit* numPed = nullptr;
};

// The list shown and, when `order` is not 0, holding that order: 059 lists the period on
// opening (the order is dated today), 103 lists the invoices of the number typed.
OrderListProbe openOrderList(const QString& which, int order, DocumentOutputs* outputs = nullptr)
{
    OrderListProbe p;
    // The two windows are different classes that happen to use the same member names, so the code
    // is repeated per branch. Text other than "059" opens 103.
    if (which == u"059") {
        auto* w = new TRepForDet059;
        w->setOutputs(outputs);
        // The braces fill OrderListProbe by position, in its order of declaration. Three of the
        // values are QPushButton pointers, so swapping two of them, or reordering the struct,
        // would still compile and make tests press the wrong button.
        p = {std::unique_ptr<QWidget>(w), w->list(), w->DBGrid1, w->VerPed, w->SpeedButton1, w->CicloPed, w->TelCan, w->NumPed};
        // Shown after the outputs are set. `order` plays no part in this branch: what is listed
        // depends on the dates of the orders already in the database, so the seeding has to come
        // before this call.
        w->show();
    } else {
        auto* w = new TRepForDet103;
        w->setOutputs(outputs);
        p = {std::unique_ptr<QWidget>(w), w->list(), w->DBGrid1, w->VerPed, w->SpeedButton1, w->CicloPed, w->TelCan, w->NumPed};
        w->show();
        // Setting the text from code is enough to fill the list: preview() expects order 1000
        // straight after this call, with no key pressed. With order 0 the field stays empty, and
        // so does the list.
        if (order != 0)
            w->NumPed->setText(QString::number(order));
    }
    return p;
}

// Order 1000 of company 10 (layout 7), dated today, invoiced by "400".
void seedListOrder(TestDb& db, int bordero = 1, int cancelado = 0)
{
    // The company goes into the Trans database and the customer into Main. The 7 is the layout
    // that preview() later expects to reach the printer.
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, TIPORELATORIO) values (10, 'FABRICA DEZ', 7)"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (Codigo, Nome) values (5, 'LOJA CINCO')"));
    Order o;
    // Must be relative to today: 059 lists a period that ends today, so a fixed date would drop
    // out of its list as time passes.
    o.date = QDate::currentDate();
    o.bordero = bordero;
    o.cancelado = cancelado;
    addOrder(db, o);
    // The amount 400 matters to rebuild(): the order's stored balance starts at 1000, and 1000 -
    // 400 gives the 600 expected there.
    addInvoice(db, 1000, QStringLiteral("400"), 400);
}

Order listOrderOn(int pedido, const QDate& date)
{
    // The remaining fields keep the fixture's defaults, so orders made here differ in number and
    // date alone.
    Order o;
    o.pedido = pedido;
    o.date = date;
    return o;
}

QList<int> listNumbers(const FoundOrdersModel* m)
{
    // Keeps the order of the rows, so a comparison with a list of numbers also checks how the
    // window sorts.
    QList<int> out;
    for (const FoundOrder& r : m->rows())
        out << r.pedido;
    return out;
}

} // namespace

class TestOrderLookupWindows : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        windowRegistry().registerWindow<SettlementStandIn>(QStringLiteral("TRepForDet083"));
        SettlementStandIn::opened.clear();
        printer_.calls.clear();
    }
    void cleanup()
    {
        windowRegistry().unregisterFactory(QStringLiteral("TRepForDet083"));
        // handOver() changes this session-wide number, and a value left behind would reach the
        // tests that run later.
        session().PedTra = 0;
    }

    void openingListsTheLastTwentyDays();
    void cancelledOrdersInRed_data();
    void cancelledOrdersInRed();
    void keySearch_data();
    void keySearch();
    void closeWaitsForTheRun();
    void handOver_data();
    void handOver();
    void rebuild_data();
    void rebuild();
    void engineRefusalSaidInPortuguese_data();
    void engineRefusalSaidInPortuguese();
    void invoicesAtEveryKeystroke_data();
    void invoicesAtEveryKeystroke();

    void preview_data();
    void preview();
    void cancellationPanel_data();
    void cancellationPanel();
    void settlementDetail_data();
    void settlementDetail();
    void emptyListSaysSo_data();
    void emptyListSaysSo();

private:
    SettlePrintRecorder printer_;
};

// Checks both edges of the opening period. An order 21 days old and one dated tomorrow are left
// out, one exactly 20 days old and one of today are in, which leaves numbers 2 and 3.
void TestOrderLookupWindows::openingListsTheLastTwentyDays()
{
    TestDb db;
    const QDate today = QDate::currentDate();
    addOrder(db, listOrderOn(1, today.addDays(-21)));
    addOrder(db, listOrderOn(2, today.addDays(-20)));
    addOrder(db, listOrderOn(3, today));
    addOrder(db, listOrderOn(4, today.addDays(1)));
    // Created before the window, so that a message raised while it opens is recorded too.
    MessageRecorder rec;
    TRepForDet059 w;
    w.show();
    QCOMPARE(listNumbers(w.list()), (QList<int>{2, 3}));
    // Row 1 is the last of the two rows: opening puts the cursor on order 3, the newest, and not
    // on the top row.
    QCOMPARE(w.DBGrid1->currentIndex().row(), 1);
    // The comparisons follow show() directly, without waiting. The opening search must therefore
    // be over by then, with the button's idle caption back and CanPes at 0.
    QCOMPARE(w.Executa->text(), TRepForDet059::captionIdle());
    QVERIFY(w.Executa->isEnabled());
    QCOMPARE(w.CanPes, 0);
    QCOMPARE(rec.texts(), QStringList());
}

void TestOrderLookupWindows::cancelledOrdersInRed_data()
{
    QTest::addColumn<int>("cancelado");
    QTest::addColumn<bool>("red");
    // Codes 4 and 6 turn the row red while 3 does not, so a test for "not 0" would be wrong. The
    // bordero is 3 in all four rows, which leaves the code as the sole difference.
    QTest::newRow("not cancelled") << 0 << false;
    QTest::newRow("three") << 3 << false;
    QTest::newRow("by the customer") << 4 << true;
    QTest::newRow("by the company") << 6 << true;
}

void TestOrderLookupWindows::cancelledOrdersInRed()
{
    QFETCH(int, cancelado);
    QFETCH(bool, red);
    TestDb db;
    seedListOrder(db, 3, cancelado);
    TRepForDet059 w;
    w.show();
    QCOMPARE(w.list()->rowCount(), 1);
    // A row that is not cancelled holds one blank in the first column, not an empty text.
    QCOMPARE(w.list()->cellText(0, 0), red ? QStringLiteral("C") : QStringLiteral(" "));
    // The colour is read from column 1, next to the marker column, so it has to cover more than
    // the "C" itself.
    const QVariant fg = w.list()->data(w.list()->index(0, 1), Qt::ForegroundRole);
    // A row that is not red may have no foreground at all or one of another colour. Both make the
    // left side false.
    QCOMPARE(fg.isValid() && fg.value<QBrush>().color() == QColor(Qt::red), red);
}

void TestOrderLookupWindows::keySearch_data()
{
    QTest::addColumn<int>("kind"); // the radio item
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<int>>("orders");
    QTest::addColumn<QString>("message");
    QTest::newRow("by number") << 0 << "1000" << QList<int>{1000} << "";
    QTest::newRow("not a number") << 0 << "10X" << QList<int>{} << "NÚMERO INVÁLIDO EM \"ACESSE O PEDIDO DIRETO\": 10X";
    // "B-7" sits in the middle of "AB-7C", so this search matches a part at any position. The
    // invoice window, in contrast, wants the whole purchase order.
    QTest::newRow("by purchase order part") << 1 << "B-7" << QList<int>{1000} << "";
    QTest::newRow("by invoice") << 2 << "400" << QList<int>{1000} << "";
    // Invoice 999 exists but belongs to order 9, which is not in the database. The message needs
    // both numbers, so the invoice has to be found before the order is missed.
    QTest::newRow("invoice of a deleted order") << 2 << "999" << QList<int>{} << "O PEDIDO 9 DA NOTA 999 NÃO EXISTE MAIS";
    QTest::newRow("by block") << 3 << "77" << QList<int>{1000} << "";
}

void TestOrderLookupWindows::keySearch()
{
    QFETCH(int, kind);
    QFETCH(QString, key);
    QFETCH(QList<int>, orders);
    QFETCH(QString, message);
    TestDb db;
    seedListOrder(db);
    db.exec(DbId::Main, QStringLiteral("update CAPPED set ORDCOM = 'AB-7C', PEDSEQREP = 77 where PEDIDO = 1000"));
    // Adds the invoice without adding its order 9.
    addInvoice(db, 9, QStringLiteral("999"), 50);
    MessageRecorder rec;
    TRepForDet059 w;
    w.show();
    // Drops whatever opening the window may have said, so that the comparison below sees the
    // messages of the key search alone.
    rec.clear();
    w.TipFil->setItemIndex(kind);
    w.NumPed->setText(key);
    // The list already holds order 1000 from the opening, since that order is dated today. The
    // rows that expect an empty list thus also prove that a failed search clears the old result.
    QTest::keyClick(w.NumPed, Qt::Key_Return);
    QCOMPARE(listNumbers(w.list()), orders);
    QCOMPARE(rec.texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

void TestOrderLookupWindows::closeWaitsForTheRun()
{
    TestDb db;
    TRepForDet059 w;
    w.show();
    // Imitates a search in progress without starting one. While CanPes is 9, close() is refused
    // and the window stays visible. The cancel click turns it into 1, and the test sets 0 by hand
    // because no search is there to finish.
    w.CanPes = 9;
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    w.SBCanPesClick();
    QCOMPARE(w.CanPes, 1);
    w.CanPes = 0;
    QVERIFY(w.close());
}

void TestOrderLookupWindows::handOver_data()
{
    QTest::addColumn<bool>("listed");
    QTest::addColumn<int>("pedTra");
    QTest::newRow("the current order") << true << 1000;
    QTest::newRow("an empty list hands nothing") << false << 77;
}

void TestOrderLookupWindows::handOver()
{
    QFETCH(bool, listed);
    QFETCH(int, pedTra);
    TestDb db;
    if (listed)
        seedListOrder(db);
    // A number no order has here. If it is still 77 after the click, the window left the session
    // alone, which is what an empty list must do. The window closes in both cases.
    session().PedTra = 77;
    TRepForDet059 w;
    w.show();
    QTest::mouseClick(w.SElParPed, Qt::LeftButton);
    QCOMPARE(session().PedTra, pedTra);
    QVERIFY(!w.isVisible());
}

void TestOrderLookupWindows::rebuild_data()
{
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("balance");
    // The invoice of 400 is taken from 1000, leaving 600. In the other row the stored 1000 must
    // stay as it was.
    QTest::newRow("listed orders") << true << "PROCESSO EFETIVADO!!!" << 600.0;
    QTest::newRow("nothing listed") << false << "VO. DEVE EXECUTAR PESQUISA PARA COLOCAR OS DEVIDOS SALDOS" << 1000.0;
}

void TestOrderLookupWindows::rebuild()
{
    QFETCH(bool, listed);
    QFETCH(QString, message);
    QFETCH(double, balance);
    TestDb db;
    seedListOrder(db);
    // Moves the order out of the opening period, so the window lists nothing although the order
    // and its invoice exist. The rebuild works on the listed orders, hence the unchanged balance.
    if (!listed)
        db.exec(DbId::Main, QStringLiteral("update CAPPED set DATAPEDIDO = '2001-01-01'"));
    MessageRecorder rec;
    TRepForDet059 w;
    w.show();
    QTest::mouseClick(w.SpeedButton9, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{message});
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select SALDOPEDIDO from CAPPED where PEDIDO = 1000")).toDouble(), balance);
    // The run must leave the window usable: with CanPes not back at 0 it might refuse to close, as
    // closeWaitsForTheRun() shows for 9.
    QCOMPARE(w.CanPes, 0);
    QVERIFY(w.Executa->isEnabled());
}

void TestOrderLookupWindows::engineRefusalSaidInPortuguese_data()
{
    QTest::addColumn<bool>("rebuilding"); // the balance rebuild, else the period search
    QTest::addColumn<QString>("marker");   // the engine's words that must reach the log only
    QTest::newRow("rebuild") << true << "saldo protegido";
    QTest::newRow("search") << false << "CODIGOCLIENTE";
}

// A trigger refuses the rebuild, or a renamed column the search: the sentences alone on screen,
// the engine's words in the log.
void TestOrderLookupWindows::engineRefusalSaidInPortuguese()
{
    QFETCH(bool, rebuilding);
    QFETCH(QString, marker);
    TestDb db;
    seedListOrder(db);
    MessageRecorder rec;
    TRepForDet059 w;
    w.show();
    // The database is damaged after show(), so the opening search still works and order 1000 is in
    // the list when the button is pressed.
    if (rebuilding) {
        // The exception has to exist before the trigger, whose body refers to it by name.
        db.exec(DbId::Main, QStringLiteral("create exception KQ_KEEP 'saldo protegido'"));
        db.exec(DbId::Main, QStringLiteral("create trigger KQ_KEEP_BALANCE for CAPPED before update as begin exception KQ_KEEP; end"));
    } else {
        // The search names this column in its SQL, so the engine rejects the statement and quotes
        // the column name, which is the marker of this row.
        db.exec(DbId::Main, QStringLiteral("alter table CAPPED alter column CODIGOCLIENTE to KQ_CLIENTE"));
    }
    rec.clear();
    kqtest::LogCapture log;
    QPushButton* pressed = rebuilding ? w.SpeedButton9 : w.Executa;
    QTest::mousePress(pressed, Qt::LeftButton);
    QTest::qWait(0);
    QTest::mouseRelease(pressed, Qt::LeftButton);
    QVERIFY(!rec.texts().isEmpty());
    // The last message must open with the sentence that names the order where the rebuild stopped,
    // followed by a line break.
    if (rebuilding)
        QVERIFY2(rec.last().text.startsWith(QStringLiteral("O SALDO DO PEDIDO 1000 NÃO FOI REFEITO (OS ANTERIORES FORAM)\n")),
                 qPrintable(rec.last().text));
    // The messages are joined so that the marker would be noticed in whichever of them it
    // appeared.
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts().join(u'\n'), marker, log);
}

void TestOrderLookupWindows::invoicesAtEveryKeystroke_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("after"); // the order listed after each key, 0 for none
    QTest::newRow("by number") << 0 << "123" << QList<int>{1, 12, 123};
    QTest::newRow("not a number lists nothing") << 0 << "1X" << QList<int>{1, 0};
    // order 1's purchase order is "P" and its block 5: the whole key is matched, not a part
    QTest::newRow("by the whole purchase order") << 1 << "PO" << QList<int>{1, 12};
    // The first key makes "5", the block of order 1, and the second makes "55", the block of order
    // 123. Item 2 means the block in this window, whereas in 059 it is the invoice and the block
    // is item 3.
    QTest::newRow("by block") << 2 << "55" << QList<int>{1, 123};
}

void TestOrderLookupWindows::invoicesAtEveryKeystroke()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QList<int>, after);
    TestDb db;
    for (int n : {1, 12, 123}) {
        // The fixed old date shows that this window finds orders without regard to the period that
        // limits 059.
        addOrder(db, listOrderOn(n, QDate(2024, 3, 10)));
        // One invoice per order, because this window lists invoices. That is also why the loop
        // below can demand at most one row.
        addInvoice(db, n, QString::number(n * 10), 100);
    }
    db.exec(DbId::Main, QStringLiteral("update CAPPED set ORDCOM = 'PO' where PEDIDO = 12"));
    db.exec(DbId::Main, QStringLiteral("update CAPPED set ORDCOM = 'P' where PEDIDO = 1"));
    db.exec(DbId::Main, QStringLiteral("update CAPPED set PEDSEQREP = 55 where PEDIDO = 123"));
    db.exec(DbId::Main, QStringLiteral("update CAPPED set PEDSEQREP = 5 where PEDIDO = 1"));
    MessageRecorder rec;
    TRepForDet103 w;
    w.show();
    w.TipFil->setItemIndex(kind);
    QList<int> seen;
    for (QChar c : typed) {
        // Keys are sent one by one, with the list read in between, so that a result missing after
        // a middle key is not hidden by a correct final one.
        QTest::keyClicks(w.NumPed, QString(c));
        const QList<int> now = listNumbers(w.list());
        QVERIFY(now.size() <= 1);
        seen << (now.isEmpty() ? 0 : now.first());
    }
    QCOMPARE(seen, after);
    QCOMPARE(rec.texts(), QStringList());
}

void TestOrderLookupWindows::preview_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("059") << "059";
    QTest::newRow("103") << "103";
}

void TestOrderLookupWindows::preview()
{
    QFETCH(QString, window);
    TestDb db;
    seedListOrder(db);
    MessageRecorder rec;
    OrderListProbe p = openOrderList(window, 1000, &printer_);
    QCOMPARE(listNumbers(p.list), QList<int>{1000});
    QTest::mouseClick(p.verPed, Qt::LeftButton);
    QCOMPARE(printer_.calls.size(), 1);
    // The 7 comes from the company's TIPORELATORIO, so the comparisons below also prove that the
    // company of the listed order was looked up.
    const SettlePrintCall c = printer_.calls.first();
    QCOMPARE(c.mode, 0);
    QCOMPARE(c.layout, 7);
    QCOMPARE(c.order, 1000);
    QCOMPARE(c.company, 10);
    QCOMPARE(rec.texts(), QStringList());
    // the entry reads the order itself: the shared header query is not opened for it
    QVERIFY(!db.dm().Q(QStringLiteral("QCapPed")).isOpen());
}

void TestOrderLookupWindows::cancellationPanel_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("bordero");
    QTest::addColumn<int>("cancelado");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("escInReasonHides");
    QTest::newRow("059 cancelled by the seller") << "059" << 3 << 5 << 1 << "SEM CREDITO" << "05/04/2024" << true;
    // Code 5 with bordero 1 does not count as cancelled. No choice is marked (-1), and the reason
    // and date stay blank although both are stored.
    QTest::newRow("103 cancelled by the seller") << "103" << 3 << 5 << 1 << "SEM CREDITO" << "05/04/2024" << false;
    // the date field's mask shows a blank date as "//"
    QTest::newRow("059 not cancelled") << "059" << 1 << 5 << -1 << "" << "//" << true;
}

void TestOrderLookupWindows::cancellationPanel()
{
    QFETCH(QString, window);
    QFETCH(int, bordero);
    QFETCH(int, cancelado);
    QFETCH(int, chosen);
    QFETCH(QString, reason);
    QFETCH(QString, date);
    QFETCH(bool, escInReasonHides);
    TestDb db;
    seedListOrder(db, bordero, cancelado);
    db.exec(DbId::Main, QStringLiteral("update CAPPED set MOTIVO = 'SEM CREDITO'"));
    // Stored year first, but the panel shows it day first, as 05/04/2024.
    db.exec(DbId::Main, QStringLiteral("insert into PEDCOM (PEDIDO, DATCANPED) values (1000, '2024-04-05')"));
    OrderListProbe p = openOrderList(window, 1000, &printer_);
    QVERIFY(!p.telCan->isVisible());
    QTest::mouseClick(p.sitCancelado, Qt::LeftButton);
    QVERIFY(p.telCan->isVisible());
    QCOMPARE(p.telCan->chosen(), chosen);
    QCOMPARE(p.telCan->CanObs->text(), reason);
    QCOMPARE(p.telCan->DataCanPed->text(), date);
    // A panel without this button and one that hides it are both accepted. What matters is that it
    // cannot be clicked here.
    QVERIFY(p.telCan->Grava == nullptr || !p.telCan->Grava->isVisible());
    // Esc in the reason hides the panel (059) or goes to the date, where Esc hides it (103)
    QTest::keyClick(p.telCan->CanObs, Qt::Key_Escape);
    QCOMPARE(p.telCan->isVisible(), !escInReasonHides);
    // For 059 the panel is already hidden by now, and this key must not bring it back. For 103 it
    // is the key that hides it. In both, Esc must not reach the window and close it.
    QTest::keyClick(p.telCan->DataCanPed, Qt::Key_Escape);
    QVERIFY(!p.telCan->isVisible());
    QVERIFY(p.window->isVisible());
}

void TestOrderLookupWindows::settlementDetail_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("059") << "059";
    QTest::newRow("103") << "103";
}

void TestOrderLookupWindows::settlementDetail()
{
    QFETCH(QString, window);
    TestDb db;
    seedListOrder(db);
    MessageRecorder rec;
    OrderListProbe p = openOrderList(window, 1000, &printer_);
    // A click on a disabled button does nothing, so this check separates that failure from a
    // detail window that did not open.
    QVERIFY(p.cicloPed->isEnabled());
    QTest::mouseClick(p.cicloPed, Qt::LeftButton);
    QCOMPARE(SettlementStandIn::opened, QList<int>{1000});
    QCOMPARE(rec.texts(), QStringList());
}

void TestOrderLookupWindows::emptyListSaysSo_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("message");
    for (const char* w : {"059", "103"}) {
        // Two of the three buttons complain when nothing is selected. The third, SpeedButton1, is
        // expected to do nothing and say nothing.
        QTest::addRow("%s Ver pedidos", w) << w << "VerPed" << true;
        QTest::addRow("%s Ciclo Pedido", w) << w << "CicloPed" << true;
        QTest::addRow("%s Sit.Cancelado", w) << w << "SpeedButton1" << false;
    }
}

void TestOrderLookupWindows::emptyListSaysSo()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(bool, message);
    TestDb db;
    MessageRecorder rec;
    // With an empty database and order 0 both windows start with no rows.
    OrderListProbe p = openOrderList(window, 0, &printer_);
    QCOMPARE(p.list->rowCount(), 0);
    // Turns the name from the data row into a button. A name that is neither of the first two
    // falls through to the cancellation button, so a typing error in the data would go unnoticed.
    QPushButton* b = button == u"VerPed" ? p.verPed : button == u"CicloPed" ? p.cicloPed : p.sitCancelado;
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(rec.texts(), message ? QStringList{QStringLiteral("NÃO HÁ PEDIDO SELECIONADO NA LISTA")} : QStringList());
    // Beyond the message, the click must have no effect: no print, no detail window, no panel.
    QCOMPARE(printer_.calls.size(), 0);
    QCOMPARE(SettlementStandIn::opened, QList<int>{});
    QVERIFY(!p.telCan->isVisible());
}

KQ_REGISTER_TEST(TestOrderLookupWindows, "test_order_lookup_windows");
#include "test_order_lookup_windows.moc"
