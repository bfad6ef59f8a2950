#pragma once
#include <QDate>
#include <QStringList>

class TDMTab;

// The contacts whose birthday is today (`DiaMesAni` = "dd/mm"), through the data module's
// `QContatos`.
class BirthdayList {
public:
    // "dd/mm" of the day, whatever the machine's date format.
    static QString KeyFor(const QDate& day);

    explicit BirthdayList(TDMTab& dm) : dm_(dm) {}

    // `QContatos` re-read with the day's birthdays, on its first row. True when the panel is
    // due: `recAni` is not 0 and the first row's code is not 0. Any failure gives false.
    bool Load(const QDate& day, int recAni);

    // One line per contact with a birthday that day: the name padded to 10, two blanks, the
    // e-mail padded to 12 (longer values whole). Failures give no lines.
    QStringList CopyLines(const QDate& day);

private:
    TDMTab& dm_;
};
