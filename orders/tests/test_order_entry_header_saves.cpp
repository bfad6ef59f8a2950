// The order window's header saves driven headless: the quick header through the company
// look-up, whole headers only, numbers above 0, the customer's note on the seller field, the
// typed discount list of the next order, the in-use marks of several windows and the header
// update refused over another window's change.
#include "data/session.h"
#include "orders/tests/other_workstation.h"
#include "orders/windows/order_entry_037.h"
#include "orders/store/order_in_use_marks.h"
#include "orders/model/sales_document_kind.h"
#include "registries/products/typed_discounts.h"
#include "testsupport/test_db.h"
#include "orders/tests/company_lookup_double.h"
#include "orders/tests/window_controls.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/registry_store.h"
#include "ui/window_registry.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QtTest>
#include <memory>

namespace {
// Stores one customer (5), one company (1) and one seller (4), and no order. Type 0 makes the
// agency one of several companies, where the company has to be typed or looked up; tests that do
// not depend on this take the default 1.
void seed(TestDb& db, int agencyType = 1)
{
    // The seller 4 and the contact ANA matter to the tests: a new header for this customer takes
    // them over as CODIGOVENDEDOR and COMPRADOR.
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, UF, CGC, SITUACAO, CODVEN, CONTATO, "
                                       "CODIGOTRANSPORTADORA) values (5, 'LOJA A', 'CAMPINAS', 'SP', '1', 0, 4, 'ANA', 3)"));
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, TIPO) values (1, 'AGENCIA', :T)"),
            {{QStringLiteral(":T"), agencyType}});
    // The company's block sequence starts at 41, so the first header stored for it gets 42. A test
    // still finding 41 knows that nothing was used up.
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ) values (1, 'FABRICA', 41)"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'JOAO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (1, :P)"),
            {{QStringLiteral(":P"), QString(70, u'0')}});
}

// A stored order of customer 5 for the tests that open one. A blank in SEL means free, "U" means
// in use.
void seedStoredOrder(TestDb& db, int number, const QString& sel = QStringLiteral(" "))
{
    db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, PEDSEQREP, CODIGOVENDEDOR, CODIGOCLIENTE, CODIGOFORNECEDOR, "
                                       "SEL, COMPRADOR, ORDCOM, VALORPEDIDO, DATAPEDIDO, BORDERO, CANCELADO) "
                                       "values (:N, 7, 4, 5, 1, :S, 'ANA', 'OC', 10.5, '2026-03-02', 0, 0)"),
            {{QStringLiteral(":N"), number}, {QStringLiteral(":S"), sel}});
}

// Reads the header straight from the database, past the window. A number that is not stored gives
// an empty record, which is why callers test isEmpty() for existence.
QSqlRecord order(TestDb& db, int number)
{
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), QStringLiteral("select * from CAPPED where PEDIDO = :P"),
                            {{QStringLiteral(":P"), number}});
    return q.next() ? q.record() : QSqlRecord();
}

int headers(TestDb& db)
{
    return db.scalar(DbId::Main, QStringLiteral("select count(*) from CAPPED")).toInt();
}

// The in-use mark as stored. A missing order gives an empty text, different from the blank of a
// free one, so a comparison with " " also shows that the row is there.
QString mark(TestDb& db, int number)
{
    return order(db, number).value("SEL").toString();
}

// Shows the window for customer 5 with no number typed. It neither waits for the window nor runs
// queued events; a test that needs the number field's queued entry to be over must run them
// itself.
std::unique_ptr<TRepForDet037> openWindow()
{
    auto w = std::make_unique<TRepForDet037>();
    w->setHandOver({0, 0, 5, QStringLiteral("Pedido: LOJA A")});
    w->show();
    return w;
}

// Enters the number field, types and leaves, which loads the order. Entering comes first because
// it clears the header and would wipe a number typed before it.
std::unique_ptr<TRepForDet037> openOrder(int number)
{
    auto w = openWindow();
    w->PedidoEnter();
    ctl<QLineEdit>(*w, "Pedido")->setText(QString::number(number));
    w->PedidoExit();
    return w;
}

// Calls the enter or leave handling of a field directly. The real focus does not move, so this
// also works in a window that is not active, and the handler has finished when the call returns.
void focusEvent(QWidget* field, QEvent::Type type)
{
    QFocusEvent e(type, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &e);
}

}

// Each test stores its own rows in its own TestDb and then compares three things: the messages,
// the window's state and what is in the tables. Several tests compare the complete list of
// messages, so one message too many fails as well.
class TestOrderEntryHeaderSaves : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row too, so no window starts with the session of the row before.
    void init() { session() = Session{}; }
    void cleanup()
    {
        // Done here and not at the end of the test that registers it, since a failed check returns
        // early. Tests that registered nothing pass through here as well.
        windowRegistry().unregisterFactory(QStringLiteral("TRepForDet023"));
        // The marks are kept for the whole program and not per window. A test that fails halfway
        // could leave some behind, and the next one would see an order in use.
        OrderInUseMarks::releaseAll();
    }

    // F2, the company chosen in the look-up, "GRAVA >> ITENS": no leave of the number field
    // in between, as when the look-up takes the focus away
    void quickHeaderSaves()
    {
        TestDb db;
        // Type 0, so the company is not fixed in advance and has to come from the look-up.
        seed(db, 0);
        MessageRecorder rec;
        // The double takes the place of the look-up window and chooses company 1. The factory
        // refers to this test's db and is of no use after it; cleanup() takes it out before
        // another test runs.
        windowRegistry().registerFactory(QStringLiteral("TRepForDet023"),
                                         [&db] { return new CompanyLookup(db.dm(), 1); });
        auto w = openWindow();
        QTest::keyClick(ctl<QLineEdit>(*w, "Pedido"), Qt::Key_F2);
        QCOMPARE(ctl<QLineEdit>(*w, "CodigoFornecedor")->text(), QStringLiteral("1"));
        QCOMPARE(ctl<QLineEdit>(*w, "Pedido")->text(), QStringLiteral("1"));
        // 999 marks a quick header that is filled in but not stored. Saving it through "GRAVA >>
        // ITENS" turns this into 9, as checked below.
        QCOMPARE(w->state.Cond, 999);
        // Drops whatever was said up to here, so an empty list after the click means that the save
        // itself had nothing to report.
        rec.clear();
        ctl<QPushButton>(*w, "GraCapItem")->click();
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        const QSqlRecord r = order(db, 1);
        QVERIFY(!r.isEmpty());
        QCOMPARE(r.value("CODIGOFORNECEDOR").toInt(), 1);
        // Neither seller nor buyer was typed: both come from the customer's row.
        QCOMPARE(r.value("CODIGOVENDEDOR").toInt(), 4);
        QCOMPARE(r.value("COMPRADOR").toString(), QStringLiteral("ANA"));
        QCOMPARE(r.value("DATAPEDIDO").toDate(), QDate::currentDate());
        // The sequence stood at 41, and the stored header takes the next number.
        QCOMPARE(r.value("PEDSEQREP").toInt(), 42);
        QCOMPARE(w->state.Cond, 9);
        QCOMPARE(ctl<QTabWidget>(*w, "Tela1")->currentIndex(), 1);
        // the header page's "GRAVA" of the same quick header updates it
        ctl<QLineEdit>(*w, "Comprador")->setText(QStringLiteral("JOSE"));
        // The second save must find the row it stored before and update it. An insert would fail
        // or leave two headers, hence the count of 1 at the end.
        w->GraCapClick();
        QCOMPARE(order(db, 1).value("COMPRADOR").toString(), QStringLiteral("JOSE"));
        QCOMPARE(headers(db), 1);
    }

    // "GRAVA" on a quick header: the row is stored and the next leave of the number opens it
    void quickHeaderGravaThenLeave()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openWindow();
        // Starts the quick header directly, without the F2 key and the look-up.
        w->NewOrder();
        w->GraCapClick();
        QCOMPARE(headers(db), 1);
        // "GRAVA" puts the window back to 0, unlike "GRAVA >> ITENS", which goes on with 9. The
        // number stays in its field, which is what the next leave works with.
        QCOMPARE(w->state.Cond, 0);
        w->PedidoEnter();
        w->PedidoExit();
        // 1 is the state of a stored order that was opened, so the leave found the row and did not
        // begin another new order.
        QCOMPARE(w->state.Cond, 1);
        QCOMPARE(ctl<QLineEdit>(*w, "Comprador")->text(), QStringLiteral("ANA"));
        QVERIFY(!rec.contains(QStringLiteral("Pedido não existe")));
    }

    // Every case runs for both buttons, because both must apply the same checks and give the same
    // text.
    void wholeHeadersOnly_data()
    {
        QTest::addColumn<bool>("items");   // "GRAVA >> ITENS", else "GRAVA"
        QTest::addColumn<QString>("date"); // typed into the masked field
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("seller");
        QTest::addColumn<QString>("number"); // empty: the reserved one
        QTest::addColumn<QString>("message"); // empty: stored
        for (const bool items : {true, false}) {
            const char* b = items ? "items: " : "header: ";
            // Puts the button before the case name to keep the row names distinct. newRow() copies
            // the name, so the temporary text behind qPrintable may go.
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(QString::fromLatin1(b) + QLatin1String(name)));
            };
            row("whole") << items << "02032026" << "1" << "4" << "" << "";
            // Seller 0 means no seller and is stored, while an unknown seller such as 999999 is
            // refused further down.
            row("no seller") << items << "02032026" << "1" << "0" << "" << "";
            row("empty date") << items << "" << "1" << "4" << "" << "Data Inválida";
            // 31/02/2026 has all its digits but is not a day in the calendar, so a check for a
            // filled field would not be enough.
            row("impossible date") << items << "31022026" << "1" << "4" << "" << "Data Inválida";
            // From here four entries that give no company number above 0 share one text. A proper
            // number without a company gets "Registro Inexiste" instead.
            row("company 0") << items << "02032026" << "0" << "4" << "" << "CÓDIGO REPRESENTADA INVÁLIDO!!!! ";
            row("company emptied") << items << "02032026" << "" << "4" << "" << "CÓDIGO REPRESENTADA INVÁLIDO!!!! ";
            row("company dot") << items << "02032026" << "." << "4" << "" << "CÓDIGO REPRESENTADA INVÁLIDO!!!! ";
            row("company in letters") << items << "02032026" << "abc" << "4" << "" << "CÓDIGO REPRESENTADA INVÁLIDO!!!! ";
            row("unknown company") << items << "02032026" << "999999" << "4" << "" << "Registro Inexiste";
            row("unknown seller") << items << "02032026" << "1" << "999999" << "" << "Registro Inexiste";
            // The reserved number is typed over before the save, so the save has to check the
            // number again and cannot rely on the reservation.
            row("order number 0") << items << "02032026" << "1" << "4" << "0" << "NÚMERO DE PEDIDO INVÁLIDO";
            row("order number -5") << items << "02032026" << "1" << "4" << "-5" << "NÚMERO DE PEDIDO INVÁLIDO";
        }
    }
    // The fields are filled with setText, which moves no focus, so no leave check runs. Whatever
    // is refused here is refused by the save itself.
    void wholeHeadersOnly()
    {
        QFETCH(bool, items);
        QFETCH(QString, date);
        QFETCH(QString, company);
        QFETCH(QString, seller);
        QFETCH(QString, number);
        QFETCH(QString, message);
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openWindow();
        w->PedidoExit(); // a hand-typed new order: the number is reserved
        // Leaving the empty number field reserved number 1, the first one in an empty database.
        QCOMPARE(ctl<QLineEdit>(*w, "Pedido")->text(), QStringLiteral("1"));
        ctl<QLineEdit>(*w, "DataPedido")->setText(date);
        ctl<QLineEdit>(*w, "CodigoFornecedor")->setText(company);
        ctl<QLineEdit>(*w, "CodigoVendedor")->setText(seller);
        if (!number.isEmpty())
            ctl<QLineEdit>(*w, "Pedido")->setText(number);
        rec.clear();
        (items ? ctl<QPushButton>(*w, "GraCapItem") : ctl<QPushButton>(*w, "GraCap"))->click();
        if (message.isEmpty()) {
            QVERIFY2(!order(db, 1).isEmpty(), qPrintable(rec.texts().join(u'|')));
            QCOMPARE(headers(db), 1);
        } else {
            // Exactly one message: the save stops at the first thing wrong and adds nothing to it.
            QCOMPARE(rec.texts(), QStringList{message});
            QCOMPARE(headers(db), 0);
            // A refused "GRAVA >> ITENS" must not move on to the items; the user stays on the
            // header.
            QCOMPARE(ctl<QTabWidget>(*w, "Tela1")->currentIndex(), 0);
            // the company's block sequence did not move
            QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PEDSEQ from REPRES where CODIGO = 1")).toInt(), 41);
        }
    }

    // the leave check of the field the click left runs first, and its refusal is the only one
    void leaveCheckStopsTheClick()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openWindow();
        w->PedidoExit();
        ctl<QLineEdit>(*w, "CodigoFornecedor")->setText(QStringLiteral("1"));
        ctl<QLineEdit>(*w, "CodigoVendedor")->setText(QStringLiteral("4"));
        // The seller and the company are right, so the date is the one thing both the leave check
        // and the save could complain about.
        ctl<QLineEdit>(*w, "DataPedido")->setText(QStringLiteral("31022026"));
        rec.clear();
        focusEvent(ctl<QLineEdit>(*w, "DataPedido"), QEvent::FocusOut); // the press on the button takes the focus
        ctl<QPushButton>(*w, "GraCap")->click();
        // Runs whatever the leave and the click have queued, so that a second message arriving
        // late would be in the list compared next.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Data Inválida")});
        QCOMPARE(headers(db), 0);
    }

    // The company emptied, or letters typed into it, and the button pressed at once: the
    // save says why and puts the focus on the company, whichever button.
    void companyLeftForTheButton_data()
    {
        QTest::addColumn<bool>("items");
        QTest::addColumn<QString>("typed");
        // Two buttons times four entries make eight rows. The entry is part of the row name, in
        // quotes, so that the empty one can still be recognised.
        for (const bool items : {false, true})
            for (const char* t : {"", "abc", ".", "0"})
                QTest::newRow(qPrintable(QStringLiteral("%1 \"%2\"").arg(items ? "GRAVA >> ITENS" : "GRAVA", t)))
                    << items << QString::fromLatin1(t);
    }
    void companyLeftForTheButton()
    {
        QFETCH(bool, items);
        QFETCH(QString, typed);
        TestDb db;
        seed(db, 0); // an agency of several companies: the company field is typed
        MessageRecorder rec;
        auto w = openWindow();
        // If these events stayed queued, the entry could run later and clear the header the test
        // is about to fill.
        QCoreApplication::sendPostedEvents(); // the number field's entry on opening
        w->PedidoExit();
        ctl<QLineEdit>(*w, "CodigoVendedor")->setText(QStringLiteral("4"));
        ctl<QLineEdit>(*w, "DataPedido")->setText(QStringLiteral("02032026"));
        auto* company = ctl<QLineEdit>(*w, "CodigoFornecedor");
        // The field starts from a valid company before it is entered, so the fault arises while
        // the user is in the field, as it would at the keyboard.
        company->setText(QStringLiteral("1"));
        focusEvent(company, QEvent::FocusIn);
        company->clear();
        // Typed with key events and not with setText, so the line edit treats it as the user's own
        // input. For the empty row this sends nothing, and clear() has done the work.
        QTest::keyClicks(company, typed);
        rec.clear();
        focusEvent(company, QEvent::FocusOut); // the press on the button takes the focus
        (items ? ctl<QPushButton>(*w, "GraCapItem") : ctl<QPushButton>(*w, "GraCap"))->click();
        QCoreApplication::sendPostedEvents();
        // The leave and the save both meet the bad company, yet the user is told once.
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("CÓDIGO REPRESENTADA INVÁLIDO!!!! ")});
        QCOMPARE(headers(db), 0);
        // This asks for the window's own focus child, which Qt keeps even while the window is not
        // active.
        QCOMPARE(w->focusWidget(), company);
    }

    // The same with a real mouse, for every kind: the press takes the focus, the events queued
    // by it run while the button is held, then the release clicks. The field's check speaks
    // once, by the click, and nothing is stored.
    void fieldLeftForAPressedButton_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("items");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The numbers are positions in the array of kinds that the test builds, so both must keep
        // the same order. The row called "claim" uses warranty().
        const std::pair<int, const char*> kinds[] = {{0, "order"}, {1, "quote"}, {2, "claim"}, {3, "bonus"}};
        struct Case {
            const char* name;
            const char* field;
            const char* typed;
            const char* message;
        };
        // Six cases for four kinds and two buttons give 48 rows. The messages hold accented
        // letters and are read as UTF-8 when the rows are built.
        const Case cases[] = {
            {"company emptied", "CodigoFornecedor", "", "CÓDIGO REPRESENTADA INVÁLIDO!!!! "},
            {"company 0", "CodigoFornecedor", "0", "CÓDIGO REPRESENTADA INVÁLIDO!!!! "},
            {"company in letters", "CodigoFornecedor", "abc", "CÓDIGO REPRESENTADA INVÁLIDO!!!! "},
            {"unknown company", "CodigoFornecedor", "999999", "Registro Inexiste"},
            {"unknown seller", "CodigoVendedor", "999999", "Registro Inexiste"},
            {"impossible date", "DataPedido", "31022026", "Data Inválida"},
        };
        for (const auto& [kind, kindName] : kinds)
            for (const bool items : {false, true})
                for (const Case& c : cases)
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2: %3").arg(QLatin1String(kindName),
                                                                              items ? "GRAVA >> ITENS" : "GRAVA",
                                                                              QLatin1String(c.name))))
                        << kind << items << QString::fromLatin1(c.field) << QString::fromLatin1(c.typed)
                        << QString::fromUtf8(c.message);
    }
    void fieldLeftForAPressedButton()
    {
        QFETCH(int, kind);
        QFETCH(bool, items);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // In the order of the numbers in the data function: 0 order, 1 quote, 2 warranty, 3 bonus.
        const SalesDocumentKind* kinds[] = {&SalesDocumentKind::order(), &SalesDocumentKind::quote(),
                                            &SalesDocumentKind::warranty(), &SalesDocumentKind::bonus()};
        const SalesDocumentKind& k = *kinds[kind];
        TestDb db;
        seed(db, 0); // an agency of several companies: the company field is typed
        MessageRecorder rec;
        session() = Session{};
        // The kind is given to the window when it is created. Through k the test later learns
        // which database and table the header would go to.
        TRepForDet037 w(k);
        w.setHandOver({0, 0, 5, QStringLiteral("Pedido: LOJA A")});
        w.show();
        w.activateWindow();
        // A mouse press moves the focus, and keys reach the focused field, only while the window
        // is active.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCoreApplication::sendPostedEvents();
        // The window must open with the focus on the number field, as the next key is meant for
        // it.
        QCOMPARE(w.focusWidget(), ctl<QLineEdit>(w, "Pedido"));
        QTest::keyClick(ctl<QLineEdit>(w, "Pedido"), Qt::Key_Return); // a new one: its number reserved
        QCoreApplication::sendPostedEvents();
        QVERIFY(!ctl<QLineEdit>(w, "Pedido")->text().isEmpty());
        // All three fields get good values first, so the one spoilt below is the only reason for a
        // refusal.
        ctl<QLineEdit>(w, "DataPedido")->setText(QStringLiteral("02032026"));
        ctl<QLineEdit>(w, "CodigoFornecedor")->setText(QStringLiteral("1"));
        ctl<QLineEdit>(w, "CodigoVendedor")->setText(QStringLiteral("4"));
        auto* typedInto = ctl<QLineEdit>(w, field.toLatin1().constData());
        QTest::mousePress(typedInto, Qt::LeftButton);
        // The pause runs the event loop between press and release, as with a human click, and lets
        // work queued by the focus change happen.
        QTest::qWait(50);
        QTest::mouseRelease(typedInto, Qt::LeftButton);
        // Tries again for a while, since the focus may arrive only after some queued events.
        QTRY_COMPARE(w.focusWidget(), typedInto);
        typedInto->selectAll();
        // Empties the field by key. For the case of the emptied company this is the whole change,
        // as there is nothing to type afterwards.
        QTest::keyClick(typedInto, Qt::Key_Backspace);
        QTest::keyClicks(typedInto, typed);
        rec.clear();
        auto* button = items ? ctl<QPushButton>(w, "GraCapItem") : ctl<QPushButton>(w, "GraCap");
        QVERIFY(button->isVisible());
        QTest::mousePress(button, Qt::LeftButton);
        // During this pause the button is held and the leave of the field is already over. A check
        // that speaks here and again on release would leave two messages; one that upset the press
        // could lose the click.
        QTest::qWait(100);
        QTest::mouseRelease(button, Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(rec.texts(), QStringList{message});
        // The table depends on the kind, so name and database are taken from k; it was empty and
        // must still be.
        QCOMPARE(db.scalar(k.headerDatabase, QStringLiteral("select count(*) from %1").arg(k.headerTable)).toInt(), 0);
        // The focus returns to the faulty field even though the button was clicked last.
        QCOMPARE(w.focusWidget(), typedInto);
        // A window with a calculation pending refuses to close. Setting the state to 0 keeps that
        // out of the way when the window is destroyed.
        w.state.SitPed = 0;
    }

    // A save button reached by the keyboard is pressed by Enter, on every kind.
    void enterPressesTheFocusedSaveButton_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("items");
        QTest::addColumn<int>("key");
        const std::pair<int, const char*> kinds[] = {{0, "order"}, {1, "quote"}, {2, "claim"}, {3, "bonus"}};
        // Four kinds, two buttons and two keys give 16 rows. Return and keypad Enter are different
        // key codes in Qt, so handling one does not cover the other.
        for (const auto& [kind, kindName] : kinds)
            for (const bool items : {false, true})
                for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3").arg(QLatin1String(kindName),
                                                                              items ? "GRAVA >> ITENS" : "GRAVA",
                                                                              key == Qt::Key_Return ? "Enter" : "keypad Enter")))
                        << kind << items << key;
    }
    void enterPressesTheFocusedSaveButton()
    {
        QFETCH(int, kind);
        QFETCH(bool, items);
        QFETCH(int, key);
        const SalesDocumentKind* kinds[] = {&SalesDocumentKind::order(), &SalesDocumentKind::quote(),
                                            &SalesDocumentKind::warranty(), &SalesDocumentKind::bonus()};
        const SalesDocumentKind& k = *kinds[kind];
        TestDb db;
        seed(db, 0);
        MessageRecorder rec;
        session() = Session{};
        TRepForDet037 w(k);
        w.setHandOver({0, 0, 5, QStringLiteral("Pedido: LOJA A")});
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCoreApplication::sendPostedEvents();
        QTest::keyClick(ctl<QLineEdit>(w, "Pedido"), Qt::Key_Return); // a new one: its number reserved
        QCoreApplication::sendPostedEvents();
        // The number is read back from the field, so the test need not know where the numbering of
        // a kind begins. It identifies the stored row below.
        const int number = ctl<QLineEdit>(w, "Pedido")->text().toInt();
        QVERIFY(number > 0);
        ctl<QLineEdit>(w, "DataPedido")->setText(QStringLiteral("02032026"));
        ctl<QLineEdit>(w, "CodigoFornecedor")->setText(QStringLiteral("1"));
        ctl<QLineEdit>(w, "CodigoVendedor")->setText(QStringLiteral("4"));
        auto* button = items ? ctl<QPushButton>(w, "GraCapItem") : ctl<QPushButton>(w, "GraCap");
        // The focus is set as if by Tab, and the check that follows makes sure the key really goes
        // to the button and not to a field.
        button->setFocus(Qt::TabFocusReason);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(QApplication::focusWidget(), button);
        rec.clear();
        // A real keypad Enter arrives with the keypad modifier, so it is sent here in the same
        // form.
        QTest::keyClick(button, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCoreApplication::sendPostedEvents();
        // Exactly one row under this number: none would mean that the key did nothing, and the
        // recorded messages are shown in that case.
        QVERIFY2(db.scalar(k.headerDatabase, QStringLiteral("select count(*) from %1 where PEDIDO = :P").arg(k.headerTable),
                           {{QStringLiteral(":P"), number}})
                         .toInt()
                     == 1,
                 qPrintable(rec.texts().join(u'|')));
        // The items button also leaves the header page. Which page follows is not compared, just
        // that it is no longer page 0.
        if (items)
            QVERIFY(ctl<QTabWidget>(w, "Tela1")->currentIndex() != 0);
        w.state.SitPed = 0;
    }

    void numberRefusedBeforeTheQuestion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("zero") << "0";
        // Three characters, but the value is still 0: the check must look at the number and not at
        // the text.
        QTest::newRow("zeros") << "000";
        QTest::newRow("negative") << "-5";
    }
    void numberRefusedBeforeTheQuestion()
    {
        QFETCH(QString, typed);
        TestDb db;
        seed(db);
        MessageRecorder rec;
        // Any question asked would be answered with yes and the number taken. Together with the
        // exact message list below, this shows that the refusal comes before the question.
        rec.fallback = Messages::Answer::Yes; // "use this number" would be taken
        auto w = openWindow();
        w->PedidoEnter();
        ctl<QLineEdit>(*w, "Pedido")->setText(typed);
        w->PedidoExit();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("NÚMERO DE PEDIDO INVÁLIDO")});
        // No order was opened and no new one begun, so the state is the one at rest.
        QCOMPARE(w->state.Cond, 0);
        // nor can the header be saved under it
        ctl<QLineEdit>(*w, "DataPedido")->setText(QStringLiteral("02032026"));
        ctl<QLineEdit>(*w, "CodigoFornecedor")->setText(QStringLiteral("1"));
        ctl<QLineEdit>(*w, "CodigoVendedor")->setText(QStringLiteral("4"));
        // The other fields are valid and the refused number is still in the way, so the save must
        // reject it a second time on its own.
        w->GraCapItemClick();
        QCOMPARE(headers(db), 0);
    }

    // a hand-typed new order: the general note comes with the seller field, as for the quick header
    void sellerFieldShowsTheCustomersNote()
    {
        TestDb db;
        seed(db);
        // CODREP 0 makes this the customer's general note, not one for a particular company. The
        // text is stored as bytes in the form noteBytes() produces.
        db.exec(DbId::Main, QStringLiteral("insert into CLIOBS (CODIGO, CODREP, OBSERVACAO, APRESENTA, TRANS) "
                                           "values (5, 0, :O, 'S', 'S')"),
                {{QStringLiteral(":O"), RegistryStore::noteBytes(QStringLiteral("geral"))}});
        MessageRecorder rec;
        auto w = openWindow();
        w->PedidoExit();
        // Reserving the number alone does not bring up the note; that waits for the seller field.
        QVERIFY(!ctl<QFrame>(*w, "TelaCliObs")->isVisible());
        focusEvent(ctl<QLineEdit>(*w, "CodigoVendedor"), QEvent::FocusIn);
        QVERIFY(ctl<QFrame>(*w, "TelaCliObs")->isVisible());
        QCOMPARE(ctl<QPlainTextEdit>(*w, "CliObs")->toPlainText(), QStringLiteral("geral"));
        // The note is not only displayed: it is also copied into the notes of the order itself.
        QCOMPARE(ctl<QPlainTextEdit>(*w, "ObsPed")->toPlainText(), QStringLiteral("geral"));
        // Entering the field also proposes the customer's own seller.
        QCOMPARE(ctl<QLineEdit>(*w, "CodigoVendedor")->text(), QStringLiteral("4"));
        // once per order
        ctl<QFrame>(*w, "TelaCliObs")->hide();
        // The panel was hidden by hand, so if entering the field again showed the note a second
        // time, it would be visible here.
        focusEvent(ctl<QLineEdit>(*w, "CodigoVendedor"), QEvent::FocusIn);
        QVERIFY(!ctl<QFrame>(*w, "TelaCliObs")->isVisible());
    }

    // The typed discounts belong to the order being worked on. Returning to the number field means
    // another order may follow, which must not inherit them.
    void typedDiscountListEmptiedOnTheNumberField()
    {
        TestDb db;
        seed(db);
        seedStoredOrder(db, 30);
        MessageRecorder rec;
        auto w = openOrder(30);
        // Works on the local database, where the window clears the same list, so what is added
        // here is what the window removes.
        TypedDiscounts typed(db.dm().db(DbId::Local));
        typed.append(10);
        typed.append(5);
        QCOMPARE(typed.list().size(), 2);
        w->PedidoEnter();
        QVERIFY(typed.list().isEmpty());
    }

    // Window A holds the mark; B, told the order is in use, goes on; C still sees it in use.
    void marksOfSeveralWindows()
    {
        TestDb db;
        seed(db);
        seedStoredOrder(db, 30);
        MessageRecorder rec;
        const QString inUse = QStringLiteral("Pedido sendo usado por outro usuáiro    ou    foi abortado indevidamente");
        // Opening a free order puts "U" on its row at once, before anything is changed.
        auto a = openOrder(30);
        QCOMPARE(mark(db, 30), QStringLiteral("U"));
        rec.queueAnswers({Messages::Answer::No}); // "ABANDONA O PEDIDO?" no: going on
        // The window finds the mark and asks whether to give the order up. With "no" it loads the
        // order like any other, state 1, and the mark remains.
        auto b = openOrder(30);
        QVERIFY(rec.contains(inUse));
        QCOMPARE(b->state.Cond, 1);
        QCOMPARE(mark(db, 30), QStringLiteral("U"));
        rec.clear();
        rec.queueAnswers({Messages::Answer::Yes});
        auto c = openOrder(30);
        QVERIFY(rec.contains(inUse));
        // Having answered "yes", C is left with an empty number field and no share in the mark.
        QVERIFY(ctl<QLineEdit>(*c, "Pedido")->text().isEmpty());
        // C gave the order up: neither entering its number field nor closing clears the mark
        c->PedidoEnter();
        // Closing a window that gave the order up must not free it under the two that still work
        // on it.
        c->close();
        QCOMPARE(mark(db, 30), QStringLiteral("U"));
        // B closes while A still has the order: the other workstations still see it in use
        b->close();
        QCOMPARE(mark(db, 30), QStringLiteral("U"));
        OtherWorkstation other(db);
        QCOMPARE(other.scalar(QStringLiteral("select SEL from CAPPED where PEDIDO = 30")).toString(), QStringLiteral("U"));
        // Two windows had the order open and one is still there, so it is listed once. The row may
        // be freed only after the last of them has left.
        QCOMPARE(OrderInUseMarks::holding(SalesDocumentKind::order()), QList<int>{30});
        // Going back to the number field gives up the loaded order, without closing the window. A
        // was the last one holding it, so the mark turns blank and the list is empty.
        a->PedidoEnter();
        QCOMPARE(other.scalar(QStringLiteral("select SEL from CAPPED where PEDIDO = 30")).toString(), QStringLiteral(" "));
        QVERIFY(OrderInUseMarks::holding(SalesDocumentKind::order()).isEmpty());
    }

    // Another workstation's mark: going on takes it over; giving up leaves it
    void anotherWorkstationsMark_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<QString>("afterClose");
        // Whoever gives up never held the order, so the foreign "U" must survive the closing of
        // the window.
        QTest::newRow("gives up") << false << "U";
        // Whoever goes on becomes a holder of the mark, and closing then clears it as if this
        // window had set it.
        QTest::newRow("goes on") << true << " ";
    }
    void anotherWorkstationsMark()
    {
        QFETCH(bool, goOn);
        QFETCH(QString, afterClose);
        TestDb db;
        seed(db);
        // The row is stored with "U" already set while no window of this program holds it, just as
        // a mark from elsewhere would look.
        seedStoredOrder(db, 31, QStringLiteral("U"));
        MessageRecorder rec;
        // The question is whether to abandon the order, so the answers are reversed: going on
        // means "no" and giving up means "yes".
        rec.queueAnswers({goOn ? Messages::Answer::No : Messages::Answer::Yes});
        auto w = openOrder(31);
        // While the window is open both rows show "U"; they differ once it is closed.
        QCOMPARE(mark(db, 31), QStringLiteral("U"));
        w->close();
        QCOMPARE(mark(db, 31), afterClose);
    }

    // A window that cannot close (the calculation pending) keeps its mark until the program ends.
    void endOfTheProgramClearsHeldMarks()
    {
        TestDb db;
        seed(db);
        seedStoredOrder(db, 30);
        seedStoredOrder(db, 32, QStringLiteral("U")); // another workstation's
        MessageRecorder rec;
        auto w = openOrder(30);
        w->state.SitPed = OrderEntryState::kPending;
        // The refused close is the point of the test: the window goes on holding its order, so the
        // ordinary way of clearing the mark does not happen.
        QVERIFY(!w->close());
        QCOMPARE(mark(db, 30), QStringLiteral("U"));
        // Queued, because exit() has no effect on an event loop that has not started. The call is
        // carried out as soon as exec() below begins to run events.
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        QCOMPARE(QCoreApplication::exec(), 0);
        // The window is still open and pending, yet its mark is gone once exec() has returned.
        QCOMPARE(mark(db, 30), QStringLiteral(" "));
        // Order 32 was never opened here. Clearing every "U" in the table would free an order that
        // someone else is using.
        QCOMPARE(mark(db, 32), QStringLiteral("U"));
        w->state.SitPed = 0;
    }

    // two windows on one order: the second one's header save would undo the first one's
    void headerSaveOverAnotherWindowsChange()
    {
        TestDb db;
        seed(db);
        seedStoredOrder(db, 30);
        MessageRecorder rec;
        auto a = openOrder(30);
        // B is told that the order is in use and goes on, so both windows hold the header as it
        // was before A's change.
        rec.queueAnswers({Messages::Answer::No});
        auto b = openOrder(30);
        ctl<QLineEdit>(*a, "Comprador")->setText(QStringLiteral("DA JANELA A"));
        a->GraCapClick();
        QCOMPARE(order(db, 30).value("COMPRADOR").toString(), QStringLiteral("DA JANELA A"));
        rec.clear();
        // B changes a different field from A. The save is still refused, because B's header
        // carries the old buyer and would write it back over A's.
        ctl<QLineEdit>(*b, "OrdCom")->setText(QStringLiteral("OC-B"));
        b->GraCapClick();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("PEDIDO ALTERADO EM OUTRA ESTAÇÃO")});
        // Nothing of B's header was stored: the buyer is A's and the order reference is still the
        // seeded one.
        QCOMPARE(order(db, 30).value("COMPRADOR").toString(), QStringLiteral("DA JANELA A"));
        QCOMPARE(order(db, 30).value("ORDCOM").toString(), QStringLiteral("OC"));
        // A saves again over its own save
        ctl<QLineEdit>(*a, "OrdCom")->setText(QStringLiteral("OC-A"));
        // After its first save A must compare with what it stored then. If it kept comparing with
        // the header as first loaded, its own change would look like another window's.
        a->GraCapClick();
        QCOMPARE(order(db, 30).value("ORDCOM").toString(), QStringLiteral("OC-A"));
    }

    // the block number and the company's note once the row is stored; a retry appends nothing twice
    void sideEffectsAfterTheInsert()
    {
        TestDb db;
        seed(db);
        // The company is set to add its note to the order. noteBytes() gives the text the stored
        // form, which noteText() turns back below.
        db.exec(DbId::Trans, QStringLiteral("update REPRES set OBSPED = 1, OBSERVACAO = :O where CODIGO = 1"),
                {{QStringLiteral(":O"), RegistryStore::noteBytes(QStringLiteral("NOTA DA FABRICA"))}});
        MessageRecorder rec;
        auto w = openWindow();
        w->PedidoExit();
        QCOMPARE(ctl<QLineEdit>(*w, "Pedido")->text(), QStringLiteral("1"));
        ctl<QLineEdit>(*w, "DataPedido")->setText(QStringLiteral("02032026"));
        ctl<QLineEdit>(*w, "CodigoFornecedor")->setText(QStringLiteral("1"));
        ctl<QLineEdit>(*w, "CodigoVendedor")->setText(QStringLiteral("4"));
        // another workstation stores the number first
        db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, COMPRADOR) values (1, 'OUTRA')"));
        // The number was free when it was reserved but is taken by the time of this save, so the
        // insert cannot succeed.
        w->GraCapClick();
        QVERIFY(rec.last().text.contains(QStringLiteral("JÁ FOI GRAVADO POR OUTRA ESTAÇÃO")));
        // The sequence is still at 41. Had it moved before the insert, each failed attempt would
        // leave a gap in the company's numbering.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PEDSEQ from REPRES where CODIGO = 1")).toInt(), 41);
        // The note is not in the field either. Had it been added before the insert, the second
        // attempt would add it again.
        QVERIFY(!ctl<QPlainTextEdit>(*w, "ObsPed")->toPlainText().contains(QStringLiteral("NOTA DA FABRICA")));
        // Frees the number, so the same window can repeat its save with nothing typed again.
        db.exec(DbId::Main, QStringLiteral("delete from CAPPED where PEDIDO = 1"));
        w->GraCapClick();
        const QSqlRecord r = order(db, 1);
        QVERIFY2(!r.isEmpty(), qPrintable(rec.texts().join(u'|')));
        // Counted and not just searched for: one occurrence in the stored row and one on the
        // screen, although the button was pressed twice.
        QCOMPARE(RegistryStore::noteText(r.value("OBSERVACAO")).count(QStringLiteral("NOTA DA FABRICA")), 1);
        QCOMPARE(ctl<QPlainTextEdit>(*w, "ObsPed")->toPlainText().count(QStringLiteral("NOTA DA FABRICA")), 1);
        // The number in the row, the one in the window and the company's sequence must all have
        // moved from 41 to 42, once.
        QCOMPARE(r.value("PEDSEQREP").toInt(), 42);
        QCOMPARE(ctl<QLineEdit>(*w, "PedidoRep")->text(), QStringLiteral("42"));
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PEDSEQ from REPRES where CODIGO = 1")).toInt(), 42);
    }

    // A note that cannot be stored must not be lost in silence. The database is made to refuse the
    // update, and the test looks at both the message and the text on the screen.
    void failedNoteSaveSaysSo()
    {
        TestDb db;
        seed(db);
        seedStoredOrder(db, 30);
        MessageRecorder rec;
        auto w = openOrder(30);
        db.exec(DbId::Main, QStringLiteral("create exception E_NOTA 'nota recusada'"));
        // From here every update of CAPPED fails. The trigger is created after the order was
        // opened, because opening it writes the in-use mark to the same table.
        db.exec(DbId::Main, QStringLiteral("create trigger T_NOTA for CAPPED before update as begin exception E_NOTA; end"));
        ctl<QPlainTextEdit>(*w, "ObsPed")->setPlainText(QStringLiteral("texto novo"));
        rec.clear();
        // Leaving the note field is what saves it; the handler is called directly, as no focus
        // moves in this test.
        w->ObsPedExit();
        QCOMPARE(rec.texts().size(), 1);
        // Only the beginning is compared, so the message may go on with details of the failure.
        QVERIFY(rec.last().text.startsWith(QStringLiteral("A OBSERVAÇÃO DO PEDIDO NÃO FOI GRAVADA")));
        // The typed text stays in the field, so the user can try again or copy it elsewhere.
        QCOMPARE(ctl<QPlainTextEdit>(*w, "ObsPed")->toPlainText(), QStringLiteral("texto novo"));
    }
};

// The moc file is included after the class because the Q_OBJECT class is defined in this source
// file; without it the build would lack the class's meta-object code.
KQ_REGISTER_TEST(TestOrderEntryHeaderSaves, "test_order_entry_header_saves");
#include "test_order_entry_header_saves.moc"
