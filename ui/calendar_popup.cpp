#include "ui/calendar_popup.h"
#include "ui/floating_panel.h"
#include "ui/messages.h"
#include "ui/styled_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

CalendarPopup::CalendarPopup(QWidget* container) : CalendarPopup(container, Options{}) {}

CalendarPopup::CalendarPopup(QWidget* container, const Options& options) : QFrame(container), options_(options)
{
    setObjectName(QStringLiteral("Cal"));
    build();
    hide();
}

void CalendarPopup::build()
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* g = new QGridLayout(this);
    Calendar1 = new QCalendarWidget(this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Calendar1->setFirstDayOfWeek(Qt::Sunday);
    Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    g->addWidget(Calendar1, 0, 0, 1, 4);
    PlusYears = new QPushButton(QStringLiteral("+ ANOS"), this);
    MinusYears = new QPushButton(QStringLiteral("- ANOS"), this);
    F2 = new QPushButton(QStringLiteral("+ Meses"), this);
    F3 = new QPushButton(QStringLiteral("- MES"), this);
    int c = 0;
    for (QPushButton* b : {PlusYears, MinusYears, F2, F3}) {
        b->setFocusPolicy(Qt::NoFocus); // the calendar keeps the focus
        g->addWidget(b, 1, c++);
    }
    DatLabel = new QLabel(this);
    DatLabel->setObjectName(QStringLiteral("DatLabel"));
    g->addWidget(DatLabel, 2, 0, 1, 4);
    connect(PlusYears, &QPushButton::clicked, this, [this] { setCalendarDate(CalendarDates::plusYears(Calendar1->selectedDate(), 1)); });
    connect(MinusYears, &QPushButton::clicked, this, [this] { setCalendarDate(CalendarDates::plusYears(Calendar1->selectedDate(), -1)); });
    connect(F2, &QPushButton::clicked, this, [this] { setCalendarDate(CalendarDates::plusMonths(Calendar1->selectedDate(), 1)); });
    connect(F3, &QPushButton::clicked, this, [this] { setCalendarDate(CalendarDates::plusMonths(Calendar1->selectedDate(), -1)); });
    connect(Calendar1, &QCalendarWidget::selectionChanged, this, &CalendarPopup::CalendarReadDate);
    connect(Calendar1, &QCalendarWidget::clicked, this, [this](const QDate&) {
        CalendarReadDate();
        CalendarToDateField();
        hide();
    });
    Calendar1->installEventFilter(this);
    for (QWidget* w : Calendar1->findChildren<QWidget*>())
        w->installEventFilter(this);
    adjustSize();
}

void CalendarPopup::setCalendarDate(const QDate& d)
{
    Calendar1->setSelectedDate(d);
    CalendarReadDate();
}

int CalendarPopup::addDateField(QLineEdit* f, QAbstractButton* f2Button)
{
    fields_ << f;
    const int n = int(fields_.size());
    f->setInputMask(QStringLiteral("99/99/9999"));
    f->installEventFilter(this);
    if (f2Button)
        connect(f2Button, &QAbstractButton::clicked, this, [this, n] { openFor(n, false); });
    return n;
}

QLineEdit* CalendarPopup::field(int cpoDat) const
{
    return cpoDat >= 1 && cpoDat <= fields_.size() ? fields_[cpoDat - 1].data() : nullptr;
}

void CalendarPopup::CalendarFromDateField(int left, int top)
{
    NaoFazDat = 1;
    const QDate d(aa.toInt(), mm.toInt(), dd.toInt());
    if (d.isValid()) {
        setCalendarDate(d);
    } else {
        Calendar1->setSelectedDate(QDate::currentDate());
        DatLabel->setText(CalendarDates::toField(QDate::currentDate()));
    }
    FloatingPanel::open(this, {left, top}, Calendar1);
    NaoFazDat = 0;
}

void CalendarPopup::CalendarReadDate()
{
    const QDate d = Calendar1->selectedDate();
    dd = QString::asprintf("%02d", d.day());
    mm = QString::asprintf("%02d", d.month());
    aa = QString::asprintf("%02d", d.year());
    DatLabel->setText(dd + QLatin1Char('/') + mm + QLatin1Char('/') + aa);
}

void CalendarPopup::CalendarToDateField()
{
    QLineEdit* f = field(CpoDat);
    if (!f || !options_.writeBack)
        return;
    f->setText(dd + QLatin1Char('/') + mm + QLatin1Char('/') + aa);
    f->setFocus(Qt::OtherFocusReason);
}

void CalendarPopup::openFor(int n, bool fromKey)
{
    QLineEdit* f = field(n);
    if (!f)
        return;
    CpoDat = n;
    const QPoint at = f->mapTo(parentWidget(), QPoint(0, 0));
    const int left = n == 2 ? qMax(0, at.x() - options_.secondFieldLeft) : at.x();
    const int top = (fromKey && n == 2 ? at.y() - options_.secondFieldLift : at.y()) - options_.lift;
    CalendarFromDateField(left, qMax(0, top));
}

void CalendarPopup::enterField(int n)
{
    CpoDat = n;
    QLineEdit* f = field(n);
    QDate d = CalendarDates::fromField(f->text());
    if (!d.isValid() && options_.todayOnEntry) {
        d = QDate::currentDate();
        f->setText(CalendarDates::toField(d));
    }
    const QString t = f->text();
    dd = t.mid(0, 2);
    mm = t.mid(3, 2);
    aa = t.mid(6, 4);
}

bool CalendarPopup::leaveField(int n)
{
    QLineEdit* f = field(n);
    if (!options_.checkOnExit || CalendarDates::fromField(f->text()).isValid())
        return true;
    if (!options_.todayOnEntry && f->text().remove(QLatin1Char('/')).trimmed().isEmpty())
        return true;
    ShowMessageForm(options_.invalidMessage);
    QTimer::singleShot(0, f, [f] { f->setFocus(Qt::OtherFocusReason); });
    return false;
}

bool CalendarPopup::eventFilter(QObject* o, QEvent* e)
{
    const int n = int(fields_.indexOf(qobject_cast<QLineEdit*>(o))) + 1;
    if (n > 0) {
        if (e->type() == QEvent::FocusIn && !IsWindowSwitch(e))
            enterField(n);
        else if (e->type() == QEvent::FocusOut && !IsWindowSwitch(e) && !isVisible())
            leaveField(n);
        else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
            openFor(n, true);
            return true;
        }
        return false;
    }
    // The calendar and its parts.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        NaoFazDat = (key >= Qt::Key_Left && key <= Qt::Key_Down) ? 1 : 0;
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CalendarReadDate();
            CalendarToDateField();
            hide();
            return true;
        }
        if (key == Qt::Key_Escape) {
            if (options_.escHides)
                hide();
            return true;
        }
    } else if (e->type() == QEvent::FocusOut && isVisible() && !IsWindowSwitch(e)) {
        QWidget* now = QApplication::focusWidget();
        const bool stillInside = now && (now == Calendar1 || Calendar1->isAncestorOf(now));
        if (!stillInside && NaoFazDat != 1) {
            CalendarToDateField();
            hide();
        }
    }
    return false;
}
