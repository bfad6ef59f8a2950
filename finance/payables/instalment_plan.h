#pragma once
#include "platform/core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The instalments of a new financial entry, worked out before anything is stored: a down
// payment paid on the entry date, then either a count of monthly instalments, the whole total
// paid at once ("A VISTA"), or one instalment per day number of the payment condition. Every
// open instalment gets the same amount, rounded to four decimals with halves to the even
// neighbour; none takes the rounding difference.
class InstalmentPlan {
public:
    struct Input {
        Money total;         // T
        Money down;          // D, 0 none
        int count = 0;       // N, 0 when the field is empty or not a whole number
        QString condition;   // C, "A VISTA" when left empty
        QDate date;          // E, the entry date
    };
    struct Instalment {
        QDate due;
        Money value;
        bool paid = false;   // the down payment and the cash instalment are paid on the entry date
    };

    static QString cashCondition() { return QStringLiteral("A VISTA"); }
    static QString invalidConditionMessage() { return QStringLiteral("CONDIÇÃO DE PAGAMENTO INVÁLIDA"); }
    static QString downAboveTotalMessage() { return QStringLiteral("O VALOR DE ENTRADA É MAIOR QUE O VALOR DO TÍTULO"); }
    // A down payment above the total would leave negative instalments: the message, else empty.
    static QString downPaymentRefusal(Money total, Money down)
    {
        return down > total ? downAboveTotalMessage() : QString();
    }

    // "A VISTA", or nothing but blanks.
    static bool isCash(const QString& condition);
    // The day numbers of a condition: the runs between the separators (blank, "/", "D", "d"),
    // each a whole number of days. nullopt when a run holds anything else ("30/60S", "ABC") or
    // there is no run: such a condition cannot be split and is refused before saving.
    static std::optional<QList<int>> conditionDays(const QString& condition);
    // The count field as a whole number, 0 when empty or not one.
    static int countOf(const QString& text);

    // Empty when the input can be planned, else the message that refuses it.
    static QString check(const Input& in);
    // The instalments in the order they are stored; empty when check() refuses the input.
    static QList<Instalment> plan(const Input& in);
    // The paid value and the situation (0 open, 1 settled) of an entry with these instalments.
    static Money paidOf(const QList<Instalment>& plan);
    static int situationOf(const QList<Instalment>& plan);

    // The due date one calendar month after `from` (the last day of a shorter month).
    static QDate nextMonth(const QDate& from) { return from.addMonths(1); }
};
