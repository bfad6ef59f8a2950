#include "finance/payables/instalment_plan.h"

#include "finance/posting_numbers.h"

namespace {
bool isSeparator(QChar c)
{
    return c == u' ' || c == u'/' || c == u'D' || c == u'd';
}

// The split of what is left after the down payment into `parts` equal amounts.
Money part(const InstalmentPlan::Input& in, int parts)
{
    return PostingNumbers::quotientOrZero(in.total - in.down, Money::fromInt(parts));
}
}

bool InstalmentPlan::isCash(const QString& condition)
{
    const QString t = condition.trimmed();
    return t.isEmpty() || t == cashCondition();
}

std::optional<QList<int>> InstalmentPlan::conditionDays(const QString& condition)
{
    QList<int> days;
    QString run;
    auto endRun = [&]() -> bool {
        if (run.isEmpty())
            return true;
        // a day count of more than six digits is no condition anyone types
        if (run.size() > 6)
            return false;
        for (QChar c : run)
            if (c < u'0' || c > u'9')
                return false;
        days << run.toInt();
        run.clear();
        return true;
    };
    for (QChar c : condition) {
        if (isSeparator(c)) {
            if (!endRun())
                return std::nullopt;
        } else {
            run += c;
        }
    }
    if (!endRun() || days.isEmpty())
        return std::nullopt;
    return days;
}

int InstalmentPlan::countOf(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

QString InstalmentPlan::check(const Input& in)
{
    if (const QString refused = downPaymentRefusal(in.total, in.down); !refused.isEmpty())
        return refused;
    if (in.count != 0 || isCash(in.condition))
        return {};
    return conditionDays(in.condition) ? QString() : invalidConditionMessage();
}

QList<InstalmentPlan::Instalment> InstalmentPlan::plan(const Input& in)
{
    if (!check(in).isEmpty())
        return {};
    QList<Instalment> out;
    if (!in.down.isZero())
        out.append({in.date, in.down, true});
    // a down payment of the whole value leaves nothing to split: no instalment of 0,00 stays
    // open, and the entry is paid
    if (!in.down.isZero() && in.down == in.total)
        return out;
    if (in.count != 0) {
        const Money a = part(in, in.count);
        QDate due = in.date;
        for (int k = 0; k < in.count; ++k) {
            due = nextMonth(due);
            out.append({due, a, false});
        }
    } else if (isCash(in.condition)) {
        // with a down payment the cash instalment is what is left, so the two add up to the total
        out.append({in.date, in.total - in.down, true});
    } else {
        const QList<int> days = *conditionDays(in.condition);
        const Money a = part(in, int(days.size()));
        for (int d : days)
            out.append({in.date.addDays(d), a, false});
    }
    return out;
}

Money InstalmentPlan::paidOf(const QList<Instalment>& plan)
{
    Money paid;
    for (const Instalment& i : plan)
        if (i.paid)
            paid += i.value;
    return paid;
}

int InstalmentPlan::situationOf(const QList<Instalment>& plan)
{
    for (const Instalment& i : plan)
        if (!i.paid)
            return 0;
    return 1;
}
