#pragma once
#include "ui/calendar_dates.h"

#include <QDate>
#include <QFrame>
#include <QList>
#include <QPointer>

class QAbstractButton;
class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;

// The popup calendar of the date fields ("99/99/9999"), written once for every window that
// asks for dates. A window makes one popup over its fields' container, adds its date fields in
// order (CpoDat 1, 2, ...) and sets the few options where it differs from the others.
class CalendarPopup : public QFrame {
    Q_OBJECT
public:
    struct Options {
        bool escHides = true;          // Esc in the calendar hides it
        bool writeBack = true;         // the chosen date goes into the field
        QString invalidMessage = QStringLiteral("Data Inválida");
        int secondFieldLift = 80;      // F2 in the second field opens the popup this much higher
        int secondFieldLeft = 0;       // the popup this much left of the second field, by key or button
        int lift = 0;                  // the popup this much higher for every field, by key or button
        bool todayOnEntry = true;      // false: a field keeps its text on entry and may stay empty
        bool checkOnExit = true;       // false: the window checks the date elsewhere
    };
    explicit CalendarPopup(QWidget* container);
    CalendarPopup(QWidget* container, const Options& options);

    // Adds a date field (mask, today on entry, check on exit, F2) and its "F2" button; returns
    // its number (CpoDat).
    int addDateField(QLineEdit* field, QAbstractButton* f2Button = nullptr);
    QLineEdit* field(int cpoDat) const;

    int CpoDat = 0;
    QString dd, mm, aa;
    int NaoFazDat = 0;

    QCalendarWidget* Calendar1 = nullptr;
    QLabel* DatLabel = nullptr;
    QPushButton* PlusYears = nullptr;   // "+ ANOS"
    QPushButton* MinusYears = nullptr;  // "- ANOS"
    QPushButton* F2 = nullptr;          // "+ Meses"
    QPushButton* F3 = nullptr;          // "- MES"

    void CalendarFromDateField(int left, int top);
    void CalendarReadDate();
    void CalendarToDateField();
    // Opens the popup for field n where its F2 key or button puts it.
    void openFor(int cpoDat, bool fromKey);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build();
    void enterField(int n);
    bool leaveField(int n);
    void setCalendarDate(const QDate& d);
    Options options_;
    QList<QPointer<QLineEdit>> fields_;
};
