// The order's totals page, a field typed in and then "Enviar para a fábrica" pressed at once,
// by a steady hand (press, the event loop, release) or a quick one (the release in the same
// batch of window events as the press). The field's leave comes first: a carrier code no
// carrier has stops the command; a note is stored before the command runs.
#include "data/session.h"
#include "orders/tests/finish_page_fixture.h"
#include "orders/windows/order_entry_037.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace finishrace {
// Order 77 open on its totals page, a send window counted (with the note stored as it opens).
struct OpenOrder {
    TestDb db;
    MessageRecorder rec;
    int sendWindows = 0;
    QString noteAtSend;
    std::unique_ptr<TRepForDet037> w;

    bool open()
    {
        finishfix::seedParties(db, finishfix::options({}));
        finishfix::seedDocument(db, QStringLiteral("CAPPED"), QStringLiteral("IMPPED"));
        windowRegistry().registerFactory(QStringLiteral("TRepForDet007"), [this] {
            ++sendWindows;
            noteAtSend = db.scalar(DbId::Main, QStringLiteral("select OBSERVACAO from CAPPED where PEDIDO = 77")).toString();
            auto* d = new QDialog;
            QMetaObject::invokeMethod(d, &QDialog::accept, Qt::QueuedConnection);
            return d;
        });
        session() = Session{};
        w = std::make_unique<TRepForDet037>();
        w->setHandOver({0, 0, 5, QStringLiteral("Pedido: LOJA")});
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            return false;
        w->findChild<QLineEdit*>(QStringLiteral("Pedido"))->setText(QStringLiteral("77"));
        w->PedidoExit();
        QWidget* carrier = w->findChild<QLineEdit*>(QStringLiteral("CodTra"));
        for (QTabWidget* pages : w->findChildren<QTabWidget*>())
            for (int i = 0; i < pages->count(); ++i)
                if (pages->widget(i)->isAncestorOf(carrier))
                    pages->setCurrentIndex(i);
        QTest::qWait(0);
        return carrier->isVisible() && send()->isVisible();
    }
    ~OpenOrder()
    {
        w.reset();
        windowRegistry().unregisterFactory(QStringLiteral("TRepForDet007"));
    }
    QPushButton* send() const { return w->findChild<QPushButton*>(QStringLiteral("SpeedButton51")); }
    // The field clicked, as a hand does.
    bool click(QWidget* field)
    {
        kqtest::pressAndRelease(field, QPoint(4, 6));
        QTest::qWait(0);
        return QApplication::focusWidget() == field || field->isAncestorOf(QApplication::focusWidget());
    }
    void pressSend(bool quick)
    {
        rec.clear();
        if (quick) {
            QTest::mousePress(send(), Qt::LeftButton);
            QTest::mouseRelease(send(), Qt::LeftButton);
        } else {
            kqtest::pressAndRelease(send());
        }
        QTest::qWait(50);
    }
};
}
using namespace finishrace;

class TestFinishPageLeaveRace : public QObject {
    Q_OBJECT
private slots:
    void refusedCarrierStopsTheCommand_data() { hands(); }
    void refusedCarrierStopsTheCommand()
    {
        QFETCH(bool, quick);
        OpenOrder o;
        QVERIFY(o.open());
        auto* carrier = o.w->findChild<QLineEdit*>(QStringLiteral("CodTra"));
        QVERIFY(o.click(carrier));
        for (int i = int(carrier->text().size()); i > 0; --i)
            QTest::keyClick(carrier, Qt::Key_Backspace);
        QTest::keyClicks(carrier, QStringLiteral("9"));
        o.pressSend(quick);
        QCOMPARE(o.rec.texts(), QStringList{QStringLiteral("CÓDIGO INVÁLIDO!")});
        QCOMPARE(o.sendWindows, 0);
    }

    void noteStoredBeforeTheCommand_data() { hands(); }
    void noteStoredBeforeTheCommand()
    {
        QFETCH(bool, quick);
        OpenOrder o;
        QVERIFY(o.open());
        auto* note = o.w->findChild<QWidget*>(QStringLiteral("ObsPed"));
        QVERIFY(note && note->isVisible());
        QVERIFY(o.click(note));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("NOVA NOTA"));
        o.pressSend(quick);
        QCOMPARE(o.sendWindows, 1);
        QCOMPARE(o.noteAtSend.trimmed(), QStringLiteral("NOVA NOTA"));
    }

private:
    static void hands()
    {
        QTest::addColumn<bool>("quick");
        QTest::newRow("steady hand") << false;
        QTest::newRow("quick hand") << true;
    }
};

KQ_REGISTER_TEST(TestFinishPageLeaveRace, "test_finish_page_leave_race");
#include "test_finish_page_leave_race.moc"
