#pragma once
#include "ui/calendar_popup.h"

#include <QDate>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

enum class PeriodFieldsCheck {
    // The report windows': a field left holding no date says "Data Inválida" and keeps the
    // focus; entering an empty field fills its default, one holding no date gets today.
    Strict,
    // The search panels': the empty mask passes; another text that is no date says
    // "Data inválida!!" and sends the focus to the start field. A field left with Esc is not
    // checked. Each field left is reported by left().
    Blank,
    // The window reads the dates at its run.
    None,
};
enum class PeriodFieldsShape {
    Rows, // caption, field and "F2" on a row each
    Line, // both on one row
};
struct PeriodFieldsOptions {
    QString startName = QStringLiteral("DatPedIni");
    QString endName = QStringLiteral("DatPedFin");
    QString startCaption = QStringLiteral("Data inicial (data do pedido)");
    QString endCaption = QStringLiteral("Data final (data do pedido)");
    bool calendar = true; // the "F2" buttons and the popup
    QString startButton = QStringLiteral("SpeedButton23");
    QString endButton = QStringLiteral("SpeedButton8");
    PeriodFieldsCheck check = PeriodFieldsCheck::Strict;
    // Strict: an empty start field entered gets today minus these days; -1: today.
    int startDaysBack = -1;
    // Strict: where set, the empty start gets today minus these calendar months instead.
    int startMonthsBack = 0;
    PeriodFieldsShape shape = PeriodFieldsShape::Rows;
    QString mask = QStringLiteral("99/99/9999");
    bool selectOnEntry = false; // the whole text selected when a field is entered
    int fieldWidth = 0;         // at least this wide; 0: the style's
    CalendarPopup::Options calendarOptions;
    // Where the popup floats (the window's central panel); the widget's parent when null.
    QWidget* popupHost = nullptr;
};

// The start and end dates of a period ("99/99/9999"), each with its caption and, where the
// window has it, its "F2" button opening the popup calendar. Every window that asks for a
// period builds it from this one widget and states only where it differs: the field names, the
// captions, whether there is a calendar, and how a date is checked when its field is left.
class PeriodFields : public QWidget {
    Q_OBJECT
public:
    using Check = PeriodFieldsCheck;
    using Shape = PeriodFieldsShape;
    using Options = PeriodFieldsOptions;

    explicit PeriodFields(QWidget* parent);
    PeriodFields(QWidget* parent, const Options& options);

    QLineEdit* start() const { return start_; }
    QLineEdit* end() const { return end_; }
    QLineEdit* field(int n) const { return n == 1 ? start_ : n == 2 ? end_ : nullptr; }
    QPushButton* startButton() const { return startF2_; }
    QPushButton* endButton() const { return endF2_; }
    // Null without a calendar.
    CalendarPopup* calendar() const { return cal_; }
    const Options& options() const { return options_; }

    void setDates(const QDate& from, const QDate& to);
    // The start `daysBack` days before `today`, the end today.
    void proposeEndingOn(const QDate& today, int daysBack);
    // The fields' dates; invalid where a field holds none.
    QDate from() const;
    QDate to() const;
    // start text + " A " + end text, as the reports' period line shows it.
    QString periodText() const;

    enum class Left { Escaped, Blank, Valid, Invalid };
    // What a field's text is, widget-free.
    static Left stateOf(const QString& text);
    static bool isBlank(const QString& text);
    // Blank check of field n (1 start, 2 end) as on leaving it: the message and the focus to
    // the start field when it holds no date; reported by left().
    Left leave(int n);

signals:
    // Blank check: field n was left (with Esc: Escaped, unchecked).
    void left(int n, PeriodFields::Left state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* e) override;

private:
    void build();
    void watchFields();
    QString message() const;

    Options options_;
    QLineEdit* start_ = nullptr;
    QLineEdit* end_ = nullptr;
    QLabel* startCaption_ = nullptr;
    QLabel* endCaption_ = nullptr;
    QPushButton* startF2_ = nullptr;
    QPushButton* endF2_ = nullptr;
    CalendarPopup* cal_ = nullptr;
    int lastKey_[2] = {0, 0};
    bool rewatched_ = false;
};
