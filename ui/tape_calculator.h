#pragma once
#include <QObject>
#include <QString>

// The tape calculator as the windows that open it by name see it: the caller hands in the
// display, the tape and the two memories before showing it and reads them back once it closed.
class TapeCalculator {
public:
    struct State {
        QString display = QStringLiteral("0");
        QString tape;
        QString m1 = QStringLiteral("0"), m2 = QStringLiteral("0");
    };
    virtual ~TapeCalculator() = default;
    virtual void setState(const State& s) = 0;
    virtual State state() const = 0;
};
Q_DECLARE_INTERFACE(TapeCalculator, "kalumetquib.TapeCalculator")
