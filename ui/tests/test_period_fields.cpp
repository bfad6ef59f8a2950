/*
 * Moves the focus in and out of a pair of date fields and checks what is filled in, refused or
 * reported under the three kinds of check. PeriodForm holds the window, the pair, a neutral field
 * to leave to and a recorder for the messages. Text set before enter() meets the entry rules,
 * while text set after it meets the leaving rules. The last test also takes a date from the
 * calendar popup.
 */
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/period_fields.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Takes Esc before anything else sees it, as a window's conventions do once it is styled.
class EscTaker : public QObject {
public:
    // Must be set before the filter sees Esc, since it is used there without a null check.
    QLineEdit* target = nullptr;
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Qt calls the filter installed last first, and returning true ends the delivery. The
        // fields' own filters therefore don't see the key, only the loss of focus it causes.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            target->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    }
};

// Members are built in the order declared: the recorder is in place before any widget can raise a
// message, and w exists before the fields that take its address.
struct PeriodForm {
    MessageRecorder rec;
    QWidget w;
    PeriodFields* period;
    QLineEdit* other = new QLineEdit(&w);
    EscTaker esc;
    QList<QPair<int, PeriodFields::Left>> lefts;
    explicit PeriodForm(const PeriodFields::Options& o) : period(new PeriodFields(&w, o))
    {
        w.resize(700, 500);
        other->move(10, 300);
        esc.target = other;
        // installed after the widget's own filters, before the window is shown
        period->start()->installEventFilter(&esc);
        period->end()->installEventFilter(&esc);
        QObject::connect(period, &PeriodFields::left, period, [this](int n, PeriodFields::Left s) { lefts.append({n, s}); });
        // Gives the focus to the neutral field before showing, so that neither date field counts
        // as entered when the window becomes active.
        other->setFocus();
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    // Field 1 is the start and 2 is the end.
    void enter(int n) { period->field(n)->setFocus(); }
    void leave() { other->setFocus(); }
};

QString today(int daysBack = 0) { return CalendarDates::toField(QDate::currentDate().addDays(-daysBack)); }

} // namespace

class TestPeriodFields : public QObject {
    Q_OBJECT
private slots:
    // The report windows' pair: defaults on entry, "Data Inválida" and the focus kept.
    void strict_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("onEntry");
        QTest::addColumn<bool>("refused");
        QTest::newRow("empty start") << 1 << "" << today(30) << false;
        QTest::newRow("empty end") << 2 << "" << today() << false;
        // A date that does not exist becomes today's even in the start field; the 30 days back
        // apply to an empty start.
        QTest::newRow("31 February entered") << 1 << "31/02/2026" << today() << false;
        // 2024 is a leap year, so this date exists and must survive entry.
        QTest::newRow("a date") << 2 << "29/02/2024" << "29/02/2024" << false;
    }
    void strict()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        PeriodFields::Options o;
        o.startDaysBack = 30;
        PeriodForm f(o);
        // Set while the field is not focused, so the entry rule finds it there.
        f.period->field(field)->setText(typed);
        f.enter(field);
        QTEST(f.period->field(field)->text(), "onEntry");
        f.leave();
        QVERIFY(f.rec.texts().isEmpty());
        // a date typed that does not exist is refused on leaving
        f.enter(field);
        // Typed after entry, so no default replaces it and the check on leaving has to catch it.
        f.period->field(field)->setText("31/02/2026");
        f.leave();
        QCOMPARE(f.rec.texts(), QStringList{QStringLiteral("Data Inválida")});
        // Polled, as the focus may come back only after leave() has returned.
        QTRY_COMPARE(QApplication::focusWidget(), f.period->field(field));
    }

    // The search panels' pair: the empty mask passes, Esc leaves unchecked, another text that
    // is no date sends the focus to the start.
    void blank_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEsc");
        QTest::addColumn<int>("state");
        QTest::newRow("empty mask") << 2 << "" << false << int(PeriodFields::Left::Blank);
        QTest::newRow("a date") << 2 << "05/03/2024" << false << int(PeriodFields::Left::Valid);
        // Uses the end field, so that focus sent to the start can be told from focus kept where it
        // was.
        QTest::newRow("no such date") << 2 << "31/04/2024" << false << int(PeriodFields::Left::Invalid);
        // The same impossible date as above, yet no message: leaving with Esc skips the check.
        QTest::newRow("left with Esc") << 1 << "31/04/2024" << true << int(PeriodFields::Left::Escaped);
    }
    void blank()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(bool, byEsc);
        QFETCH(int, state);
        PeriodFields::Options o;
        o.calendar = false;
        o.check = PeriodFields::Check::Blank;
        PeriodForm f(o);
        f.enter(field);
        // An empty masked field still holds its slashes and blanks, so both are stripped before
        // comparing with an empty text.
        QCOMPARE(f.period->field(field)->text().remove(u'/').trimmed(), QString()); // nothing filled in
        f.period->field(field)->setText(typed);
        if (byEsc)
            QTest::keyClick(f.period->field(field), Qt::Key_Escape);
        else
            f.leave();
        // Exactly one report per leaving, with the field's number and how it was left.
        QCOMPARE(f.lefts, (QList<QPair<int, PeriodFields::Left>>{{field, PeriodFields::Left(state)}}));
        const bool invalid = PeriodFields::Left(state) == PeriodFields::Left::Invalid;
        QCOMPARE(f.rec.texts(), invalid ? QStringList{QStringLiteral("Data inválida!!")} : QStringList{});
        if (invalid)
            QTRY_COMPARE(QApplication::focusWidget(), f.period->start());
        // Without the calendar option there are no buttons, and the accessor returns null.
        QVERIFY(!f.period->startButton());
    }

    void noCheckAndTheCalendarButtons()
    {
        PeriodFields::Options o;
        o.check = PeriodFields::Check::None;
        // Becomes the object name of the start field, by which findChild() finds it below.
        o.startName = QStringLiteral("DatIni");
        PeriodForm f(o);
        f.enter(1);
        f.period->start()->setText("31/02/2024");
        f.leave();
        QVERIFY(f.rec.texts().isEmpty());
        QCOMPARE(f.period->start()->text(), QStringLiteral("31/02/2024"));
        QCOMPARE(f.w.findChild<QLineEdit*>("DatIni"), f.period->start());
        // the end's button opens the popup for the end field, whose Enter takes the date
        f.period->start()->setText("10/05/2024");
        f.period->end()->setText("20/05/2024");
        f.enter(2); // the popup opens on the date of the field entered last
        // click() from code does not move the focus, so the end stays the field entered last.
        f.period->endButton()->click();
        QVERIFY(f.period->calendar()->isVisible());
        QCOMPARE(f.period->calendar()->DatLabel->text(), QStringLiteral("20/05/2024"));
        f.period->calendar()->F3->click(); // "- MES"
        // The key has to reach the child of the calendar that takes the keyboard; the calendar
        // itself is the fallback when no child holds the focus.
        QWidget* cal = f.period->calendar()->Calendar1->focusWidget() ? f.period->calendar()->Calendar1->focusWidget()
                                                                       : f.period->calendar()->Calendar1;
        QTest::keyClick(cal, Qt::Key_Return);
        QCOMPARE(f.period->end()->text(), QStringLiteral("20/04/2024"));
        // The text joins both fields as they stand, even with the end before the start.
        QCOMPARE(f.period->periodText(), QStringLiteral("10/05/2024 A 20/04/2024"));
        QCOMPARE(f.period->from(), QDate(2024, 5, 10));
    }
};

KQ_REGISTER_TEST(TestPeriodFields, "test_period_fields");
#include "test_period_fields.moc"
