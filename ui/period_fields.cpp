/*
 * Builds two date fields with captions and optional calendar buttons, and watches them through an
 * event filter that fills, selects and checks their text. The check mode steers it: Strict fills
 * an empty field on entry and, without a calendar, checks it on exit; Blank checks on exit through
 * leave(), which reports by left(); None does neither. With a calendar, the Strict exit check
 * rests with the popup's options. The filter has to run ahead of the popup's, so the order of
 * installation matters.
 */
#include "ui/period_fields.h"

#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/styled_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

PeriodFields::PeriodFields(QWidget* parent) : PeriodFields(parent, Options{}) {}

PeriodFields::PeriodFields(QWidget* parent, const Options& options) : QWidget(parent), options_(options)
{
    setObjectName(QStringLiteral("PeriodFields"));
    build();
}

void PeriodFields::build()
{
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    start_ = FormWidgets::edit(this, options_.startName.toLatin1().constData());
    end_ = FormWidgets::edit(this, options_.endName.toLatin1().constData());
    startCaption_ = new QLabel(options_.startCaption, this);
    endCaption_ = new QLabel(options_.endCaption, this);
    for (QLineEdit* e : {start_, end_}) {
        e->setInputMask(options_.mask);
        if (options_.fieldWidth > 0)
            e->setMinimumWidth(options_.fieldWidth);
    }
    if (options_.calendar) {
        startF2_ = FormWidgets::button(this, options_.startButton.toLatin1().constData(), QStringLiteral("F2"), false);
        endF2_ = FormWidgets::button(this, options_.endButton.toLatin1().constData(), QStringLiteral("F2"), false);
    }
    const bool line = options_.shape == Shape::Line;
    // Columns each field takes. On one line with a calendar the end field's caption, edit and
    // button are in columns 3, 4 and 5; in rows they are in row 1, columns 0 to 2.
    const int perField = options_.calendar ? 3 : 2;
    const auto place = [&](int n, QLabel* caption, QLineEdit* e, QPushButton* f2) {
        const int row = line ? 0 : n - 1;
        const int col = line ? (n - 1) * perField : 0;
        g->addWidget(caption, row, col);
        g->addWidget(e, row, col + 1);
        if (f2)
            g->addWidget(f2, row, col + 2);
    };
    place(1, startCaption_, start_, startF2_);
    place(2, endCaption_, end_, endF2_);

    if (options_.calendar) {
        CalendarPopup::Options co = options_.calendarOptions;
        // Outside Strict the popup must neither fill nor check a field, whatever the caller's
        // options say. co is a copy, so options_ keeps the caller's values.
        if (options_.check != Check::Strict) {
            co.todayOnEntry = false;
            co.checkOnExit = false;
        }
        cal_ = new CalendarPopup(options_.popupHost ? options_.popupHost : parentWidget() ? parentWidget() : this, co);
        cal_->addDateField(start_, startF2_);
        cal_->addDateField(end_, endF2_);
    }
    // Comes after addDateField because Qt calls the filter installed last first.
    watchFields();
}

// Seen before the calendar's own filter (the start field's default comes before its check),
// and installed again once shown, so that it sees the keys the window's conventions take.
void PeriodFields::watchFields()
{
    for (QLineEdit* e : {start_, end_}) {
        e->removeEventFilter(this);
        e->installEventFilter(this);
    }
}

bool PeriodFields::event(QEvent* e)
{
    // Done at the first show alone; filters added between building and showing would otherwise run
    // ahead of this one.
    if (e->type() == QEvent::Show && !rewatched_) {
        rewatched_ = true;
        watchFields();
    }
    return QWidget::event(e);
}

void PeriodFields::setDates(const QDate& from, const QDate& to)
{
    start_->setText(CalendarDates::toField(from));
    end_->setText(CalendarDates::toField(to));
}

void PeriodFields::proposeEndingOn(const QDate& today, int daysBack)
{
    // With today the 15th and daysBack 7 the period runs from the 8th to the 15th, both days
    // included.
    setDates(today.addDays(-daysBack), today);
}

QDate PeriodFields::from() const { return CalendarDates::fromField(start_->text()); }
QDate PeriodFields::to() const { return CalendarDates::fromField(end_->text()); }

QString PeriodFields::periodText() const
{
    return start_->text() + QStringLiteral(" A ") + end_->text();
}

bool PeriodFields::isBlank(const QString& text)
{
    return CalendarDates::isBlank(text);
}

PeriodFields::Left PeriodFields::stateOf(const QString& text)
{
    // Tested first, as an empty mask is no valid date either and would count as Invalid.
    if (isBlank(text))
        return Left::Blank;
    return CalendarDates::fromField(text).isValid() ? Left::Valid : Left::Invalid;
}

QString PeriodFields::message() const
{
    return options_.check == Check::Blank ? QStringLiteral("Data inválida!!") : options_.calendarOptions.invalidMessage;
}

PeriodFields::Left PeriodFields::leave(int n)
{
    QLineEdit* f = field(n);
    if (!f)
        return Left::Blank;
    const Left state = stateOf(f->text());
    if (state == Left::Invalid) {
        // Returns when the message has closed, so left() is emitted after the user has seen it.
        ShowMessageForm(message());
        QLineEdit* back = start_;
        // Deferred until the current focus change is over, which would otherwise take the focus
        // away again. The start field gets it even when the end field was wrong; as the timer's
        // context it also cancels the call if it is destroyed.
        QTimer::singleShot(0, back, [back] { back->setFocus(Qt::OtherFocusReason); });
    }
    emit left(n, state);
    return state;
}

bool PeriodFields::eventFilter(QObject* watched, QEvent* event)
{
    const int n = watched == start_ ? 1 : watched == end_ ? 2 : 0;
    if (n == 0)
        return QWidget::eventFilter(watched, event);
    QLineEdit* f = field(n);
    switch (event->type()) {
    case QEvent::KeyPress:
        lastKey_[n - 1] = static_cast<QKeyEvent*>(event)->key();
        break;
    case QEvent::FocusIn:
        // Coming back from another window is no new entry: the text and the last key stay as they
        // were.
        if (IsWindowSwitch(event))
            break;
        // Forgets an Esc from an earlier visit, which would make the next exit skip its check.
        lastKey_[n - 1] = 0;
        if (options_.check == Check::Strict && isBlank(f->text())) {
            const QDate today = QDate::currentDate();
            QDate d = today;
            // Months win over days: with both set to 1, the start goes back one calendar month.
            // The end field gets today.
            if (n == 1 && options_.startMonthsBack > 0)
                d = CalendarDates::plusMonths(today, -options_.startMonthsBack);
            else if (n == 1 && options_.startDaysBack > 0)
                d = today.addDays(-options_.startDaysBack);
            f->setText(CalendarDates::toField(d));
        }
        // Text that is not blank but holds no date, such as 31/02, is replaced by today.
        if (options_.check == Check::Strict && !cal_ && !CalendarDates::fromField(f->text()).isValid())
            f->setText(CalendarDates::toField(QDate::currentDate()));
        if (options_.selectOnEntry)
            QMetaObject::invokeMethod(f, [f] { f->selectAll(); }, Qt::QueuedConnection);
        break;
    case QEvent::FocusOut:
        // Focus that went to the open popup has not left the field for the user, so nothing is
        // checked yet.
        if (IsWindowSwitch(event) || (cal_ && cal_->isVisible()))
            break;
        if (options_.check == Check::Blank) {
            if (lastKey_[n - 1] == Qt::Key_Escape)
                emit left(n, Left::Escaped);
            else
                leave(n);
        } else if (options_.check == Check::Strict && !cal_ && !CalendarDates::fromField(f->text()).isValid()) {
            ShowMessageForm(message());
            // Unlike leave(), this returns to the field that was wrong.
            QTimer::singleShot(0, f, [f] { f->setFocus(Qt::OtherFocusReason); });
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
