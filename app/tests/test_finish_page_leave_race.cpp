// The order's totals page: a carrier code no carrier has, typed and then "Enviar para a
// fábrica" pressed at once, by a steady hand (press, the event loop, release) or a quick one
// (the release in the same batch of window events as the press). The field's check comes
// first and its refusal stops the command.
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

class TestFinishPageLeaveRace : public QObject {
    Q_OBJECT
private slots:
    void refusedCarrierStopsTheCommand_data()
    {
        QTest::addColumn<bool>("quick");
        QTest::newRow("steady hand") << false;
        QTest::newRow("quick hand") << true;
    }
    void refusedCarrierStopsTheCommand()
    {
        QFETCH(bool, quick);
        TestDb db;
        finishfix::seedParties(db, finishfix::options({}));
        finishfix::seedDocument(db, QStringLiteral("CAPPED"), QStringLiteral("IMPPED"));
        int sendWindows = 0;
        windowRegistry().registerFactory(QStringLiteral("TRepForDet007"), [&sendWindows] {
            ++sendWindows;
            auto* d = new QDialog;
            QMetaObject::invokeMethod(d, &QDialog::accept, Qt::QueuedConnection);
            return d;
        });
        session() = Session{};
        MessageRecorder rec;
        {
            TRepForDet037 w;
            w.setHandOver({0, 0, 5, QStringLiteral("Pedido: LOJA")});
            w.show();
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            w.findChild<QLineEdit*>(QStringLiteral("Pedido"))->setText(QStringLiteral("77"));
            w.PedidoExit();
            auto* carrier = w.findChild<QLineEdit*>(QStringLiteral("CodTra"));
            auto* send = w.findChild<QPushButton*>(QStringLiteral("SpeedButton51"));
            QVERIFY(carrier && send);
            for (QTabWidget* pages : w.findChildren<QTabWidget*>())
                for (int i = 0; i < pages->count(); ++i)
                    if (pages->widget(i)->isAncestorOf(carrier))
                        pages->setCurrentIndex(i);
            QTest::qWait(0);
            QVERIFY(carrier->isVisible() && send->isVisible());
            kqtest::pressAndRelease(carrier, QPoint(4, carrier->height() / 2));
            QTest::qWait(0);
            QCOMPARE(QApplication::focusWidget(), carrier);
            for (int i = int(carrier->text().size()); i > 0; --i)
                QTest::keyClick(carrier, Qt::Key_Backspace);
            QTest::keyClicks(carrier, QStringLiteral("9"));
            rec.clear();
            if (quick) {
                QTest::mousePress(send, Qt::LeftButton);
                QTest::mouseRelease(send, Qt::LeftButton);
            } else {
                kqtest::pressAndRelease(send);
            }
            QTest::qWait(50);
            QCOMPARE(rec.texts(), QStringList{QStringLiteral("CÓDIGO INVÁLIDO!")});
            QCOMPARE(sendWindows, 0);
        }
        windowRegistry().unregisterFactory(QStringLiteral("TRepForDet007"));
    }
};

KQ_REGISTER_TEST(TestFinishPageLeaveRace, "test_finish_page_leave_race");
#include "test_finish_page_leave_race.moc"
