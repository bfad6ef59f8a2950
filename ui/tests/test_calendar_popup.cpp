/*
 * Drives a calendar popup over a small form with simulated keys, clicks and focus changes. The
 * tests build a fresh form, open the popup with F2 or the button where they need it, and compare
 * its label, the field's text or the recorded messages. The window must be active first, because
 * the date fields react to gaining and losing focus.
 */
#include "testsupport/test_main.h"
#include "ui/calendar_popup.h"
#include "ui/message_recorder.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// The recorder is declared first, so it exists before the widgets and outlives them. w precedes
// the pointers because their initializers pass its address; it owns those widgets and deletes
// them.
struct CalendarForm {
    MessageRecorder rec;
    QWidget w;
    QLineEdit* DatPedIni = new QLineEdit(&w);
    QLineEdit* DatPedFin = new QLineEdit(&w);
    QPushButton* F2b = new QPushButton(QStringLiteral("F2"), &w);
    QLineEdit* other = new QLineEdit(&w);
    CalendarPopup* cal;
    explicit CalendarForm(const CalendarPopup::Options& o = {}) : cal(new CalendarPopup(&w, o))
    {
        w.resize(800, 600);
        DatPedIni->move(10, 300);
        DatPedFin->move(10, 340);
        F2b->move(200, 340);
        other->move(10, 400);
        cal->addDateField(DatPedIni);
        cal->addDateField(DatPedFin, F2b);
        other->setFocus(); // the date fields are entered by the tests
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
};
} // namespace

class TestCalendarPopup : public QObject {
    Q_OBJECT
private slots:
    void steps_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shown");
        // February has no day 31, so the day drops to the month's last: 29 in 2024, and 28 in 2023
        // for the next row.
        QTest::newRow("+ Meses from 31 January, leap") << "31/01/2024" << "+ Meses" << "29/02/2024";
        QTest::newRow("- MES from 31 March, not leap") << "31/03/2023" << "- MES" << "28/02/2023";
        QTest::newRow("+ Meses in December") << "15/12/2023" << "+ Meses" << "15/01/2024";
        QTest::newRow("- MES in January") << "15/01/2024" << "- MES" << "15/12/2023";
        QTest::newRow("+ ANOS on 29 February") << "29/02/2024" << "+ ANOS" << "29/02/2024";
        QTest::newRow("- ANOS") << "10/05/2024" << "- ANOS" << "10/05/2023";
    }
    // The buttons move the calendar and its label; the field changes only on Enter.
    void steps()
    {
        CalendarForm f;
        QFETCH(QString, start);
        QFETCH(QString, button);
        f.DatPedIni->setText(start);
        f.DatPedIni->setFocus();
        QTest::keyClick(f.DatPedIni, Qt::Key_F2);
        QVERIFY(f.cal->isVisible());
        QCOMPARE(f.cal->DatLabel->text(), start);
        // The button is found by its caption, so the strings in the data rows must match the
        // popup's own; otherwise nothing is clicked.
        for (QPushButton* b : f.cal->findChildren<QPushButton*>())
            if (b->text() == button)
                b->click();
        QTEST(f.cal->DatLabel->text(), "shown");
        QCOMPARE(f.DatPedIni->text(), start);
        // QCalendarWidget takes its keys in an inner view, so Enter goes to that child when it has
        // one focused.
        QTest::keyClick(f.cal->Calendar1->focusWidget() ? f.cal->Calendar1->focusWidget() : f.cal->Calendar1, Qt::Key_Return);
        QVERIFY(!f.cal->isVisible());
        QTEST(f.DatPedIni->text(), "shown");
    }

    void emptyFieldGetsTodayAndSecondButtonUsesLastDate()
    {
        CalendarForm f;
        f.DatPedIni->setFocus();
        QCOMPARE(f.DatPedIni->text(), CalendarDates::toField(QDate::currentDate()));
        f.DatPedIni->setText("05/06/2021");
        f.DatPedFin->setFocus(); // leaves the first field valid
        // click() moves no focus, so the first field still holds it when F2b is pressed. The date
        // must reach DatPedFin through its pairing with the button in addDateField, not through
        // the focus.
        f.DatPedIni->setFocus();
        f.F2b->click();          // the second field's button: last date read, into the second field
        QCOMPARE(f.cal->DatLabel->text(), QStringLiteral("05/06/2021"));
        QTest::keyClick(f.cal->Calendar1->focusWidget() ? f.cal->Calendar1->focusWidget() : f.cal->Calendar1, Qt::Key_Return);
        QCOMPARE(f.DatPedFin->text(), QStringLiteral("05/06/2021"));
    }

    void escHidesUnlessTheWindowSaysOtherwise()
    {
        CalendarPopup::Options keep;
        keep.escHides = false;
        for (bool hides : {true, false}) {
            CalendarForm f(hides ? CalendarPopup::Options{} : keep);
            f.DatPedIni->setFocus();
            QTest::keyClick(f.DatPedIni, Qt::Key_F2);
            QWidget* target = f.cal->Calendar1->focusWidget() ? f.cal->Calendar1->focusWidget() : f.cal->Calendar1;
            QTest::keyClick(target, Qt::Key_Escape);
            QCOMPARE(f.cal->isVisible(), !hides);
        }
    }

    void invalidDateKeepsTheFocus()
    {
        CalendarForm f;
        MessageRecorder& rec = f.rec;
        f.DatPedIni->setFocus();
        // Well formed but not a real day: February 2024 ends on the 29th.
        f.DatPedIni->setText("31/02/2024");
        f.other->setFocus();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Data Inválida")});
        // The message is expected at once, while the focus may return only after further events,
        // hence the retrying comparison.
        QTRY_COMPARE(QApplication::focusWidget(), f.DatPedIni);
    }
};

KQ_REGISTER_TEST(TestCalendarPopup, "test_calendar_popup");
#include "test_calendar_popup.moc"
