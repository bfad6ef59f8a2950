#pragma once
#include <QSqlDatabase>
#include <QString>

// The open-window list (ProgramasAbertos, local database) that the minimise-all step reads: the
// FTP send and receive windows enter themselves while they are open, by their name without the
// leading "T" ("RepForDet042").
class OpenProgramRegister {
public:
    explicit OpenProgramRegister(QSqlDatabase local);

    // Enters the window as the highest number + 1 (1 in an empty list) and returns that
    // number. Throws DbError.
    int RegisterOpenProgram(const QString& name);
    // Takes out exactly the row of that number; 0 does nothing. Throws DbError.
    void UnregisterOpenProgram(int code);

private:
    QSqlDatabase db_;
};
