// The order window's commands on a stored order, headless: the copy with its prompt and
// customer look-up, the deletion, the programmed-order panel and the two date pop-ups. (The
// change of customer, for every kind: test_entry_window_kinds.)
#include "data/session.h"
#include "orders/windows/order_copies_164.h"
#include "orders/windows/order_entry_037.h"
#include "orders/windows/order_finish_page.h"
#include "orders/windows/programmed_orders_panel.h"
#include "orders/tests/order_copy_fixture.h"
#include "orders/tests/window_controls.h"
#include "testsupport/test_main.h"
#include "ui/calendar_popup.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QCalendarWidget>
#include <QDesktopServices>
#include <QDialog>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <memory>

using namespace copyfix;
using A = Messages::Answer;

namespace {
// The customer look-up: leaves the next queued customer in QCli and closes.
struct CustomerPicks {
    // Customer codes the test wants chosen, first in, first out. Each look-up takes one; once the
    // list is empty a look-up closes with no customer chosen.
    static QList<int>& queue()
    {
        // A function-local static lives until the program ends, so what one test leaves here would
        // reach the next. install() empties it before each test.
        static QList<int> q;
        return q;
    }
    // The CliPos value found on each look-up dialog, in order of opening, so a test can check
    // which customer the window proposed.
    static QList<int>& offered()
    {
        static QList<int> o;
        return o;
    }
    static void install()
    {
        queue().clear();
        offered().clear();
        // Stands in for the real look-up window: a bare dialog that answers by itself, so no key
        // or click is needed to get past it.
        windowRegistry().registerFactory(QStringLiteral("TRepForDet031"), [] {
            auto* d = new QDialog;
            // The answer is queued, not given at once. The caller gets the dialog only when this
            // factory returns, so a property such as CliPos cannot be set before then, and
            // accept() has to come after the dialog is running.
            QMetaObject::invokeMethod(
                d,
                [d] {
                    offered() << d->property("CliPos").toInt();
                    // Code 0 stands for "closed without a choice" and leaves the queue untouched.
                    const int code = queue().isEmpty() ? 0 : queue().takeFirst();
                    // The second condition switches the result off. With code 6 it reads 1 = 1 and
                    // the row of customer 6 is found; with code 0 it reads 1 = 0 and QCli is open
                    // but empty.
                    DMTab->Q(QStringLiteral("QCli")).open(QStringLiteral("select * from CLIENTE where CODIGO = :C and 1 = :T"),
                                                          {{"C", code}, {"T", code ? 1 : 0}});
                    // The dialog is accepted in both cases, so its result code does not tell a
                    // choice from none. The rows left in QCli do.
                    d->accept();
                },
                Qt::QueuedConnection);
            return d;
        });
    }
    static void remove() { windowRegistry().unregisterFactory(QStringLiteral("TRepForDet031")); }
};

// Adds to the base and source fixtures the user, the seller and the parameters that go with the
// window. The order of the calls matters: the update at the end changes order 10, which must have
// been stored by then, or it would touch no row without an error.
void seedWindow(TestDb& db)
{
    seedBase(db);
    seedSource(db);
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, TIPO) values (1, 'AGENCIA', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'JOAO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (1, :P)"), {{"P", QString(70, u'0')}});
    // an order open for work: not cancelled, not in use elsewhere
    db.exec(DbId::Main, QStringLiteral("update CAPPED set CANCELADO = 0, BORDERO = 0, SEL = '.' where PEDIDO = 10"));
}

// Opens the window on a stored order as a user would: show it, type the number, leave the field.
// The caller owns the window and should declare it after its TestDb, because locals are destroyed
// in reverse order and the window then goes first.
std::unique_ptr<TRepForDet037> openOrder(int number = kSource)
{
    // A new session for each window, so a value kept there by an earlier one does not carry over.
    session() = Session{};
    auto w = std::make_unique<TRepForDet037>();
    w->setHandOver({0, 0, 5, QStringLiteral("Pedido: LOJA A")});
    w->show();
    // the number field's entry (which clears the header) runs before the number is left
    if (!QTest::qWaitForWindowExposed(w.get()))
        qFatal("the order window was not shown");
    QCoreApplication::processEvents();
    ctl<QLineEdit>(*w, "Pedido")->setText(QString::number(number));
    // setText moves no focus, so the leave handler, which loads the order, is called by hand.
    w->PedidoExit();
    return w;
}

QDate selected(CalendarPopup* c) { return c->Calendar1->selectedDate(); }

// Receives the file URLs that would otherwise start a desktop program. It must be a QObject with a
// slot, because QDesktopServices calls its handler by slot name.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // The name and the single QUrl parameter must stay as they are: setUrlHandler() is given the
    // text "open" and finds the slot at run time, so a mismatch would not stop the build.
    void open(const QUrl& url) { opened.append(url); }
};
}

// Each private slot is one test, and a slot ending in _data supplies its rows. Qt Test runs init()
// and cleanup() around each row, so the customer look-up starts with empty lists every time.
class TestOrderEntryCommands : public QObject {
    Q_OBJECT
private slots:
    void init() { CustomerPicks::install(); }
    void cleanup() { CustomerPicks::remove(); }

    // The prompt hands back what is typed, however it is closed.
    void copiesPrompt_data()
    {
        // Characters to type in order, where "\b" stands for a press of Backspace. An empty text
        // leaves the field as the window filled it.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("closeKey"); // 0: the picture
        QTest::addColumn<int>("count");
        // Nothing is typed, so the expected 1 is the window's own default.
        QTest::newRow("default, Enter") << QString() << int(Qt::Key_Return) << 1;
        QTest::newRow("cleared, Esc") << "\b" << int(Qt::Key_Escape) << 0;
        QTest::newRow("cleared, picture") << "\b" << 0 << 0;
        // Backspace removes the default 1, the letters A and B are not taken, and the 2 between
        // them is what remains.
        QTest::newRow("letters refused") << "\bA2B" << int(Qt::Key_Return) << 2;
        // Eleven nines do not fit a 32-bit int, whose largest value is 2147483647. The expected
        // result is 0 and not a wrapped or shortened number.
        QTest::newRow("too large") << "\b99999999999" << int(Qt::Key_Escape) << 0;
    }
    void copiesPrompt()
    {
        QFETCH(QString, typed);
        QFETCH(int, closeKey);
        QFETCH(int, count);
        TRepForDet164 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The divisor is a double on purpose: 230 / 255 in integers would be 0, while the wanted
        // opacity is about 0.902.
        QCOMPARE(w.windowOpacity(), 230 / 255.0);
        // Either sign of the rounded shape will do, a window mask or the kq_rounded property.
        QVERIFY(!w.mask().isEmpty() || w.property("kq_rounded").toBool());
        w.NumeroCopia->setFocus();
        // end(false) puts the cursor after the text without selecting it, so one Backspace removes
        // one character, here the single digit of the default.
        w.NumeroCopia->end(false);
        for (QChar c : typed) {
            if (c == u'\b')
                QTest::keyClick(w.NumeroCopia, Qt::Key_Backspace);
            else
                QTest::keyClicks(w.NumeroCopia, QString(c));
        }
        if (closeKey)
            QTest::keyClick(w.NumeroCopia, Qt::Key(closeKey));
        else
            w.Image1->click();
        // Closing only hides the window. It lives on the stack of this test, so its NumCopia can
        // still be read afterwards.
        QVERIFY(!w.isVisible());
        QCOMPARE(w.NumCopia, count);
    }

    // Two copies from the window: the look-up offers the source's customer each time, the
    // number field ends on the newest copy; a count of 0 leaves the field as it was.
    void copyFromTheWindow()
    {
        TestDb db;
        seedWindow(db);
        MessageRecorder rec;
        auto w = openOrder();
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(w->state.Cond, 1);
        // Replaces the question for the number of copies with a fixed answer, so the prompt window
        // takes no part here; copiesPrompt covers it.
        w->askCopies = [] { return 2; };
        // the second look-up is closed without a choice: that copy keeps the source's customer
        CustomerPicks::queue() = {6};
        ctl<QPushButton>(*w, "CopiaPedido")->click();
        QVERIFY2(rec.contains(QStringLiteral("COPIA DO PEDIDO EFETIVADA!!")), qPrintable(rec.texts().join(u'|')));
        // Both look-ups are offered customer 5. The 6 chosen for the first copy must not become
        // the proposal for the second.
        QCOMPARE(CustomerPicks::offered(), (QList<int>{5, 5}));
        // The copies are numbered 11 and 13; 12 is passed over. The field ends on the later one.
        QCOMPARE(ctl<QLineEdit>(*w, "Pedido")->text(), QStringLiteral("13"));
        // The company's sequence stands at 41 before the copies, so they take 42 and 43, and the
        // field shows the second.
        QCOMPARE(ctl<QLineEdit>(*w, "PedidoRep")->text(), QStringLiteral("43"));
        QCOMPARE(header(db, 11).value("CODIGOCLIENTE").toInt(), 6);
        // The buyer goes with the customer: the copy given to customer 6 has BETO, while the copy
        // that kept customer 5 below still has ANA.
        QCOMPARE(header(db, 11).value("COMPRADOR").toString(), QStringLiteral("BETO"));
        QCOMPARE(header(db, 13).value("CODIGOCLIENTE").toInt(), 5);
        QCOMPARE(header(db, 13).value("COMPRADOR").toString(), QStringLiteral("ANA"));

        // A second window on the source order while the first is still open. The recorder is
        // cleared after the opening, so the messages checked below come from the button alone.
        auto again = openOrder();
        rec.clear();
        again->askCopies = [] { return 0; };
        ctl<QPushButton>(*again, "CopiaPedido")->click();
        QCOMPARE(ctl<QLineEdit>(*again, "Pedido")->text(), QString::number(kSource));
        QVERIFY(rec.texts().isEmpty());
        // Four headers, as after the first click: the source, the two copies and one more row from
        // the seeding. A count of 0 stored nothing.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CAPPED")).toInt(), 4);
    }

    // Deletes the order, then presses the same button again with no order loaded. Comparing the
    // whole list of texts shows that the second press asks no question.
    void deleteFromTheWindow()
    {
        TestDb db;
        seedWindow(db);
        auto w = openOrder();
        // Starts from another page, so that page 0 at the end shows the deletion switched back to
        // the header.
        ctl<QTabWidget>(*w, "Tela1")->setCurrentIndex(2);
        MessageRecorder rec;
        // One answer is enough: the question takes it, and the text that follows is a notice.
        rec.queueAnswers({A::Yes});
        ctl<QPushButton>(*w, "EliminarPedido")->click();
        QCOMPARE(rec.texts(), (QStringList{QStringLiteral("Elimina o pedido?"), QStringLiteral("Pedido eliminado!!!!!")}));
        QCOMPARE(count(db, DbId::Main, QStringLiteral("CAPPED"), kSource), 0);
        QCOMPARE(count(db, DbId::Main, QStringLiteral("IMPPED"), kSource), 0);
        QCOMPARE(ctl<QTabWidget>(*w, "Tela1")->currentIndex(), 0);
        QCOMPARE(w->state.SitPed, 0);
        rec.clear();
        ctl<QPushButton>(*w, "EliminarPedido")->click();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("NÃO HÁ PEDIDO PARA ELIMINAR!!!!")});
    }

    // The bar's outputs: the workbook needs only a loaded order, the e-mail also a print entry
    // and an e-mail window.
    void outputButtons()
    {
        TestDb db;
        seedWindow(db);
        auto w = openOrder();
        QVERIFY(ctl<QPushButton>(*w, "ParaExcel")->isEnabled());
        QVERIFY(!ctl<QPushButton>(*w, "EnviaEmail")->isEnabled());
        QTemporaryDir tmp;
        // On Unix, Qt takes its temporary folder from TMPDIR. A workbook written there disappears
        // with tmp when the test ends.
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        OpenedFiles spy;
        // From here on file URLs reach the spy, so no spreadsheet program is started.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &spy, "open");
        MessageRecorder rec;
        ctl<QPushButton>(*w, "ParaExcel")->click();
        // Handler and variable are put back before the checks. A failing QCOMPARE returns from the
        // function at once, which would leave the handler pointing at a destroyed spy.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        qunsetenv("TMPDIR");
        QCOMPARE(spy.opened.size(), 1);
        // value(0) gives an empty text when nothing was recorded, so the check fails in the normal
        // way instead of reading past the list. Only the start of the text is compared.
        QVERIFY2(rec.texts().value(0).startsWith(QStringLiteral("PROCESSO EFETIVADO..")), qPrintable(rec.texts().join('|')));
    }

    // The mouse over the top bar holds the window's size while the order awaits its
    // calculation, and gives it back once it does not.
    void topBarHoldsTheSizeWhilePending()
    {
        TestDb db;
        seedWindow(db);
        auto w = openOrder();
        // The limits before the first event, which the second event must bring back exactly.
        const QSize min = w->minimumSize(), max = w->maximumSize();
        QEvent enter(QEvent::Enter);
        w->state.SitPed = 999;
        // sendEvent delivers the event directly and returns when it has been handled, so the real
        // mouse pointer plays no part.
        QCoreApplication::sendEvent(ctl<QFrame>(*w, "TelaTop"), &enter);
        // Minimum and maximum both equal to the current size is what makes the window impossible
        // to resize.
        QCOMPARE(w->minimumSize(), w->size());
        QCOMPARE(w->maximumSize(), w->size());
        w->state.SitPed = 0;
        QCoreApplication::sendEvent(ctl<QFrame>(*w, "TelaTop"), &enter);
        QCOMPARE(w->minimumSize(), min);
        QCOMPARE(w->maximumSize(), max);
    }

    // The programmed-order panel's commands on order 10.
    void programmedOrders_data()
    {
        QTest::addColumn<QString>("steps");   // commands in order: with, without, this, undo:<row>
        QTest::addColumn<QString>("datPro");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QStringList>("listed"); // PEDIDO|PROGRAMADO|DATAPROGRAMACAO of the list
        QTest::addColumn<QString>("lastMessage");
        QTest::addColumn<int>("blockNumber");    // REPRES.PEDSEQ afterwards
        const QString invalid = QStringLiteral("DATA PROGRAMAÇÃO INVÁLIDA");
        QTest::newRow("new without items") << "without" << "15/03/2025" << false << QStringList{"11|10|15/03/2025"} << QString() << 42;
        QTest::newRow("new with items") << "with" << "15/03/2025" << false << QStringList{"11|10|15/03/2025"} << QString() << 42;
        // Blanks between the slashes are how the masked date field reads when nothing was typed.
        // The refusal comes before any number is taken, so the block number stays 41.
        QTest::newRow("empty date reserves nothing") << "with" << "  /  /    " << false << QStringList{} << invalid << 41;
        QTest::newRow("not calculated") << "with" << "15/03/2025" << true << QStringList{}
                                        << QStringLiteral("PEDIDO NÃO FOI CALCULADO") << 41;
        // The order is programmed on itself: the list shows 10 in both number columns, and no new
        // order or number comes into being.
        QTest::newRow("programmed on itself") << "this" << "10/04/2025" << false << QStringList{"10|10|10/04/2025"} << QString() << 41;
        QTest::newRow("undo its own programming") << "this,undo:0" << "10/04/2025" << false << QStringList{}
                                                  << QStringLiteral("Programação foi desfeita") << 41;
        // Orders 11 and 13 are created, and undoing row 0 deletes 11. The block number stays 43,
        // since a deletion gives no number back.
        QTest::newRow("delete a programmed order") << "without,with,undo:0" << "15/03/2025" << false
                                                   << QStringList{"13|10|15/03/2025"} << QStringLiteral("Programação foi desfeita") << 43;
        // The middle step stores an invoice for order 11. The undo is then refused, and the order
        // stays in the list with its block number used.
        QTest::newRow("an invoiced programmed order stays") << "without,invoice:11,undo:0" << "15/03/2025" << false
                                                            << QStringList{"11|10|15/03/2025"}
                                                            << QStringLiteral("Pedido com faturamento - Estorne o ciclo - depois elimine") << 42;
    }
    void programmedOrders()
    {
        QFETCH(QString, steps);
        QFETCH(QString, datPro);
        QFETCH(bool, pending);
        QFETCH(QStringList, listed);
        QFETCH(QString, lastMessage);
        QFETCH(int, blockNumber);
        TestDb db;
        seedWindow(db);
        auto w = openOrder();
        ctl<QTabWidget>(*w, "Tela1")->setCurrentIndex(2);
        ProgrammedOrdersPanel* p = part<ProgrammedOrdersPanel>(*w);
        ctl<QPushButton>(*w, "SpeedButton59")->click();
        QVERIFY(p->TelaPro->isVisible());
        p->ObsPedPro->setPlainText(QStringLiteral("para março"));
        // The note is turned into capitals even when set by code, the ç included.
        QCOMPARE(p->ObsPedPro->toPlainText(), QStringLiteral("PARA MARÇO"));
        p->DatPro->setText(datPro);
        w->state.SitPed = pending ? 999 : 0;
        // The window keeps its own sequence value, compared at the end for the rows in which no
        // order was created.
        const int pedSeqBefore = w->PedSeq();
        MessageRecorder rec;
        // Runs the steps in order. A step that matches no branch is passed over without a word, so
        // a misspelt row shows up only through the checks below.
        for (const QString& step : steps.split(u',')) {
            if (step == u"with")
                p->SpeedButton57->click();
            else if (step == u"without")
                p->SpeedButton58->click();
            else if (step == u"this")
                p->SpeedButton66->click();
            else if (step.startsWith(u"invoice:"))
                db.exec(DbId::Trans, QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, "
                                                         "DATAFATURAMENTO, CODCLI) values (1, '9', :P, 5, '2026-01-05', 0, '2026-01-06', 5)"), {{"P", step.mid(8).toInt()}});
            else if (step.startsWith(u"undo:")) {
                // The undo button works on the current row of the list, so the row is selected
                // first. mid(5) cuts off "undo:", so "undo:0" selects row 0.
                p->DBGrid5->setCurrentCell(step.mid(5).toInt(), 0);
                p->SpeedButton67->click();
            }
        }
        QStringList got;
        for (int r = 0; r < p->DBGrid5->rowCount(); ++r) {
            // Finds a cell by its column caption, so the test does not depend on the order of the
            // columns. A missing column gives an empty text, which then fails the comparison.
            const auto cell = [&](const char* column) {
                for (int c = 0; c < p->DBGrid5->columnCount(); ++c)
                    if (p->DBGrid5->horizontalHeaderItem(c)->text() == QLatin1String(column))
                        return p->DBGrid5->item(r, c)->text();
                return QString();
            };
            got << cell("PEDIDO") + u'|' + cell("PROGRAMADO") + u'|' + cell("DATAPROGRAMACAO");
        }
        QCOMPARE(got, listed);
        QCOMPARE(rec.texts().isEmpty() ? QString() : rec.last().text, lastMessage);
        // Block numbers and reserved order numbers advance together. For a final 43, two orders
        // were created and CONTPED must hold 10 + 43 - 41 = 12 rows; for 41 it keeps its 10.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PEDSEQ from REPRES where CODIGO = 1")).toInt(), blockNumber);
        // one number reserved per new order, none for a refusal
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from CONTPED")).toInt(), kSource + blockNumber - 41);
        if (blockNumber == 41)
            QCOMPARE(w->PedSeq(), pedSeqBefore);
        QCOMPARE(ctl<QLineEdit>(*w, "Pedido")->text(), QString::number(kSource));
        // the source order is never changed by the programming of new orders
        QCOMPARE(count(db, DbId::Main, QStringLiteral("IMPPED"), kSource), 3);
        // Only the rows in which a single new order was stored. The refused rows also have "with"
        // as their step, but they left a message and there is no order 11 to look at.
        if ((steps == u"without" || steps == u"with") && lastMessage.isEmpty()) {
            const QSqlRecord h = header(db, 11);
            QCOMPARE(h.value("CODIGOCLIENTE").toInt(), 5);
            QCOMPARE(h.value("DATAPEDIDO").toDate(), QDate::currentDate());
            // The note is stored in a single-byte encoding: Ç is the one byte C7, where UTF-8
            // would need two.
            QCOMPARE(h.value("OBSERVACAO").toByteArray(), QByteArray("PARA MAR\xc7O"));
            // "with" copies the three items of the source, "without" none. The two PERMULFIN rows
            // checked next come along in both cases.
            QCOMPARE(count(db, DbId::Main, QStringLiteral("IMPPED"), 11), steps == u"with" ? 3 : 0);
            QCOMPARE(count(db, DbId::Main, QStringLiteral("PERMULFIN"), 11), 2);
            // The list ends with its last row current, here the order just created.
            QCOMPARE(p->DBGrid5->currentRow(), p->DBGrid5->rowCount() - 1);
        }
        // The undo of a programmed order that is not the source removes it from all four tables.
        // Its CONTPED row stays, so the number still counts as reserved.
        if (steps.endsWith(u"undo:0") && steps.startsWith(u"without,with")) {
            for (const char* table : {"CAPPED", "IMPPED", "PERMUL", "PERMULFIN"})
                QCOMPARE(count(db, DbId::Main, QString::fromLatin1(table), 11), 0);
            QCOMPARE(count(db, DbId::Trans, QStringLiteral("CONTPED"), 11), 1);
        }
        // Undoing the source's own programming clears the two columns and keeps the order:
        // PROGRAMADO goes back to 0 and the date to null, not to an empty date.
        if (steps == u"this,undo:0") {
            QCOMPARE(header(db, kSource).value("PROGRAMADO").toInt(), 0);
            QVERIFY(header(db, kSource).value("DATAPROGRAMACAO").isNull());
        }
    }

    // Leaving the programmed date: an invalid date is refused, unless the field is left by Esc.
    void programmedDateLeave_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("refused");
        QTest::newRow("valid, Tab") << "15032025" << int(Qt::Key_Tab) << false;
        QTest::newRow("invalid, Tab") << "99992025" << int(Qt::Key_Tab) << true;
        // The same impossible date as above, but Esc leaves without the message and the focus is
        // allowed to go.
        QTest::newRow("invalid, Esc") << "99992025" << int(Qt::Key_Escape) << false;
    }
    void programmedDateLeave()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(bool, refused);
        TestDb db;
        seedWindow(db);
        auto w = openOrder();
        // Real focus changes need an active window. Without this the leave handler might not run
        // on Tab.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // A field on a hidden page cannot take the focus, so the page comes first, then the panel.
        ctl<QTabWidget>(*w, "Tela1")->setCurrentIndex(2);
        ProgrammedOrdersPanel* p = part<ProgrammedOrdersPanel>(*w);
        p->open();
        MessageRecorder rec;
        p->DatPro->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(p->DatPro->text(), CalendarDates::toField(QDate::currentDate())); // today on entry
        // Today's date is already in the field; selecting it makes the typed digits replace it.
        p->DatPro->selectAll();
        QTest::keyClicks(p->DatPro, typed);
        QTest::keyClick(p->DatPro, Qt::Key(key));
        QCoreApplication::processEvents();
        QCOMPARE(rec.contains(QStringLiteral("Data Inválida")), refused);
        // The focus must agree with the message: a refused date keeps the user in the field, an
        // accepted one or Esc lets go.
        QCOMPARE(QApplication::focusWidget() == p->DatPro, refused);
    }

    // The month and year steps of both pop-ups; arrows move the day without filling the
    // field, Enter and a click fill it.
    void calendarSteps_data()
    {
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QDate>("expected");
        for (const char* popup : {"Cal", "Cal2"}) {
            // Starts a row and fills in its first column. The reference return type is needed
            // because the row goes on being filled by the caller and cannot be copied.
            const auto row = [&](const char* name) -> QTestData& { return QTest::addRow("%s: %s", popup, name) << QString::fromLatin1(popup); };
            // February 2025 has no day 31, so a month step falls back to the last day of the
            // month. The next row gives 29 for the leap year 2024.
            row("31/03 - 1 month") << "31/03/2025" << "- MES" << QDate(2025, 2, 28);
            row("31/03 - 1 month, leap year") << "31/03/2024" << "- MES" << QDate(2024, 2, 29);
            row("31/01 + 1 month") << "31/01/2025" << "+ Meses" << QDate(2025, 2, 28);
            row("January - 1 month") << "15/01/2026" << "- MES" << QDate(2025, 12, 15);
            row("December + 1 month") << "15/12/2025" << "+ Meses" << QDate(2026, 1, 15);
            // Year steps differ from month steps. 29/02/2025 does not exist, and the date stays
            // where it was instead of moving to the 28th; the same holds going back to 2023.
            row("29/02/2024 + 1 year") << "29/02/2024" << "+ ANOS" << QDate(2024, 2, 29);
            row("29/02/2024 - 1 year") << "29/02/2024" << "- ANOS" << QDate(2024, 2, 29);
            row("10/05/2024 + 1 year") << "10/05/2024" << "+ ANOS" << QDate(2025, 5, 10);
        }
    }
    void calendarSteps()
    {
        QFETCH(QString, popup);
        QFETCH(QString, start);
        QFETCH(QString, button);
        QFETCH(QDate, expected);
        TestDb db;
        seedWindow(db);
        auto w = openOrder();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        CalendarPopup* cal = nullptr;
        QLineEdit* field = nullptr;
        if (popup == u"Cal") {
            cal = ctl<CalendarPopup>(*w, "Cal");
            field = ctl<QLineEdit>(*w, "DataPedido");
            // The text is set before the calendar opens, since the calendar takes its first
            // selected day from the field.
            field->setText(start);
            w->openCalendar(field);
        } else {
            ctl<QTabWidget>(*w, "Tela1")->setCurrentIndex(2);
            ProgrammedOrdersPanel* p = part<ProgrammedOrdersPanel>(*w);
            p->open();
            cal = p->Cal2;
            field = p->DatPro;
            field->setText(start);
            p->SpeedButton55->click();
        }
        QVERIFY(cal->isVisible());
        QCOMPARE(selected(cal), CalendarDates::fromField(start));
        // The step buttons are found by caption among the children of the pop-up. If no caption
        // matches, b stays null and the test stops before using it.
        QPushButton* b = nullptr;
        for (QPushButton* c : cal->findChildren<QPushButton*>())
            if (c->text() == button)
                b = c;
        QVERIFY(b);
        b->click();
        QCOMPARE(selected(cal), expected);
        QCOMPARE(field->text(), start); // a step alone fills nothing
        // an arrow moves the day, the field keeps its text
        QTest::keyClick(cal->Calendar1->focusWidget() ? cal->Calendar1->focusWidget() : cal->Calendar1, Qt::Key_Right);
        // The arrow moves one day on from the stepped date, across a month end if need be:
        // 28/02/2025 becomes 01/03/2025.
        QCOMPARE(selected(cal), expected.addDays(1));
        QCOMPARE(field->text(), start);
        QVERIFY(cal->isVisible());
        if (popup == u"Cal") {
            // QCalendarWidget hands its focus to an inner view, so the key is sent to that child
            // when there is one and to the calendar itself otherwise.
            QTest::keyClick(cal->Calendar1->focusWidget() ? cal->Calendar1->focusWidget() : cal->Calendar1, Qt::Key_Return);
            QCOMPARE(field->text(), CalendarDates::toField(expected.addDays(1)));
        } else {
            // The signal carries the stepped date while the selected day is already one later. The
            // field must receive the selected day, so the handler may not rely on the signal's
            // argument.
            emit cal->Calendar1->clicked(expected);
            QCOMPARE(field->text(), CalendarDates::toField(expected.addDays(1)));
        }
        QVERIFY(!cal->isVisible());
    }
};

// The name is the one this test is registered under. The moc file included below is needed because
// the Q_OBJECT classes are defined in this source file and not in a header.
KQ_REGISTER_TEST(TestOrderEntryCommands, "test_order_entry_commands");
#include "test_order_entry_commands.moc"
