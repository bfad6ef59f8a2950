/*
 * Works out the discounts, taxes and prices of sales document lines, and the rounding beneath
 * them. calculateItemStep takes one line from its typed price through its own discounts, the
 * document's final chain, the split shares and the taxes, then adds the outcome to the
 * OrderRunning that the caller carries from line to line. That object keeps value, quantity, IPI
 * and ST twice, as doubles and as fixed-point sums. When the final chain is held back for the
 * document total, applyFinalChainToTotal or applyFinalChainToFixedTotal has to run after the last
 * line, because both work on the finished sums.
 */
#include "orders/calc/order_arith.h"


#include <cmath>
#include <cstdlib>
#include <limits>

namespace OrderArith {

namespace {
// n / 2^shift to the nearest integer, halves to even.
unsigned __int128 shiftRoundEven(unsigned __int128 n, int shift)
{
    if (shift <= 0)
        return n << -shift;
    // A tiny double can ask for a shift of 128 bits or more, which C++ leaves undefined, so it is
    // answered before shifting.
    if (shift >= 127)
        return 0; // below one half whatever n is (n < 2^67)
    const unsigned __int128 q = n >> shift;
    const unsigned __int128 rem = n & ((static_cast<unsigned __int128>(1) << shift) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    // On an exact tie only an odd quotient moves up: 312.5 stays 312, while 313.5 becomes 314.
    if (rem > half || (rem == half && (q & 1)))
        return q + 1;
    return q;
}

constexpr auto kEven = Money::Rounding::HalfEven;
}

// The double is split into an integer mantissa and an exponent so that a tie is judged on its
// exact bits; multiplying by 10000 in double could itself round. 0.03125 is 312.5 ten-thousandths,
// an exact tie, and gives 0.0312.
Money round4(double x)
{
    // NaN counts as zero here, while an infinity throws below.
    if (std::isnan(x) || x == 0)
        return Money();
    // what the 64-bit count of ten-thousandths holds, with room for the rounding
    constexpr double kLimit = 9.2e14;
    // 9.2e14 × 10000 is 9.2e18, just under the 64-bit limit of about 9.223e18, so the cast of the
    // rounded value cannot overflow.
    if (!std::isfinite(x) || std::fabs(x) >= kLimit)
        throw Overflow();
    // The magnitude is rounded and the sign put back afterwards, so -x gives exactly the opposite
    // of x.
    const bool neg = x < 0;
    int exp = 0;
    // |x| = m × 2^(exp − 53) with m a 53-bit integer.
    const double frac = std::frexp(std::fabs(x), &exp);
    const auto m = static_cast<std::uint64_t>(std::ldexp(frac, 53));
    const unsigned __int128 n = static_cast<unsigned __int128>(m) * Money::kScale;
    const int shift = 53 - exp;
    const auto raw = static_cast<std::int64_t>(shiftRoundEven(n, shift));
    return Money::fromRaw(neg ? -raw : raw);
}

Money product(Money a, Money b) { return a.times(b, kEven); }

// Rounds twice, first the product and then the hundredth: 0.0333 at 50 is 1.6650, raw 16650, and
// 166.5 goes to the even 166, so 0.0166.
Money share(Money v, Money p) { return Money::fromQuotient(product(v, p).raw(), 100, kEven); }

Money cents(Money v) { return v.rounded(2, kEven); }

Money openBalance(Money orderValue, Money delivered)
{
    // Only the order value goes to cents; delivered is subtracted as given.
    const Money saldo = cents(orderValue) - delivered;
    return saldo < Money() ? Money() : saldo;
}

Money sum(Money a, Money b) { return a + b; }

double percentOf(Money p, Money b)
{
    return p.toDouble() / 100.0 * b.toDouble();
}

// The percentage amount stays unrounded until after the subtraction. The base comes first here but
// second in percentOf; both are Money, so swapped arguments still compile.
Money less(Money b, Money p)
{
    return round4(b.toDouble() - percentOf(p, b));
}

QString shortText(Money v)
{
    const std::int64_t raw = v.raw();
    const std::uint64_t a = raw < 0 ? static_cast<std::uint64_t>(-raw) : static_cast<std::uint64_t>(raw);
    QString out = QString::number(a / Money::kScale);
    std::uint64_t frac = a % Money::kScale;
    if (frac) {
        // Padding to four digits keeps the leading zeros: 0.05 leaves the remainder 500, which
        // becomes 0500 and ends as 05 after the comma.
        QString digits = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        out += u',' + digits;
    }
    return raw < 0 ? u'-' + out : out;
}

namespace Decimal {
namespace {
constexpr std::int64_t kPercentScale = Money::kScale * 100; // a percentage's raw value of 100 %
}

Money percentOf(Money p, Money b) { return b.percent(p, kEven); }

Money less(Money b, Money p)
{
    // In raw values 0.0003 less 50 % is (1000000 − 500000) × 3 / 1000000 = 1.5, which goes to 2.
    // The cast widens the multiplication to 128 bits.
    return Money::fromQuotient((static_cast<__int128>(kPercentScale) - p.raw()) * b.raw(), kPercentScale, kEven);
}

Money plusDiscount(Money total, Money p, Money b, Money q)
{
    // The three raw factors carry 10000 each and the percentage another 100, while the result
    // keeps one 10000, hence a divisor of 10^10.
    constexpr std::int64_t scale = kPercentScale * Money::kScale; // p × b × q in raw units
    __int128 n = 0, t = 0;
    // The total is brought to the same scale so that only the final sum is rounded: 1 plus 10 % of
    // 0.0005 × 3 is 10001.5 raw and gives 1.0002. Three 64-bit factors can exceed 128 bits, so the
    // widening steps are checked.
    if (__builtin_mul_overflow(static_cast<__int128>(p.raw()) * b.raw(), static_cast<__int128>(q.raw()), &n)
        || __builtin_mul_overflow(static_cast<__int128>(total.raw()), static_cast<__int128>(scale), &t)
        || __builtin_add_overflow(n, t, &n))
        throw Overflow();
    return Money::fromQuotient(n, scale, kEven);
}
} // namespace Decimal

std::optional<Money> parseTyped(const QString& text)
{
    if (text.trimmed().isEmpty())
        return Money();
    bool ok = false;
    const Money m = Money::parse(text, &ok);
    return ok ? std::optional<Money>(m) : std::nullopt;
}

QString percentRefusal(const QString& text, const QString& caption)
{
    const std::optional<Money> p = parseTyped(text);
    if (!p)
        return badNumberMessage(caption, text);
    return validPercent(*p) ? QString() : badPercentMessage();
}

QString amountRefusal(const QString& text, const QString& caption)
{
    const std::optional<Money> v = parseTyped(text);
    if (!v)
        return badNumberMessage(caption, text);
    return *v < Money() ? negativeMessage() : QString();
}

} // namespace OrderArith

using namespace OrderArith;

Money ItemStepResult::lineTotal() const
{
    return product(v, q);
}

namespace {
// TOTDES := round4(TOTDES + p % of b × q)
void addDiscount(Money& totDes, Money p, Money b, Money q)
{
    totDes = round4(totDes.toDouble() + percentOf(p, b) * q.toDouble());
}

// The percentage steps of one line: on the double value, or on the exact decimal value.
struct Steps {
    bool exact = false;
    bool perUnit = false; // the discount rounded per unit, then per line
    Money less(Money b, Money p) const { return exact ? Decimal::less(b, p) : OrderArith::less(b, p); }
    Money percent(Money p, Money b) const { return exact ? Decimal::percentOf(p, b) : round4(percentOf(p, b)); }
    void addDiscount(Money& totDes, Money p, Money b, Money q) const
    {
        // perUnit takes precedence over exact, though percent still follows exact. 10 % of 0.3333
        // for 3 pieces gives 0.0333 × 3 = 0.0999 this way, against 0.1000 when only the line
        // amount is rounded.
        if (perUnit)
            totDes = sum(totDes, product(percent(p, b), q));
        else if (exact)
            totDes = Decimal::plusDiscount(totDes, p, b, q);
        else
            ::addDiscount(totDes, p, b, q);
    }
};

// A chain on b: each non-zero percentage lowers b; an outlet line takes none and is marked when
// the first row (or, for the line's own chain, the first non-zero row) carries one.
struct ChainOutcome {
    bool marked = false;
};

// b is lowered in place. A null totDes keeps the discounts out of the total and a null text writes
// no list; for an outlet line b, totDes and text all stay as they were.
ChainOutcome cascadeChain(const Steps& steps, const QList<Money>& chain, bool outlet, bool firstRowOnly, Money& b,
                          Money q, Money* totDes, QString* text, bool zeroRowsInText = false)
{
    ChainOutcome out;
    for (int i = 0; i < chain.size(); ++i) {
        const Money p = chain.at(i);
        if (outlet) {
            if (!out.marked && !p.isZero() && (!firstRowOnly || i == 0))
                out.marked = true;
            continue;
        }
        if (text && (zeroRowsInText || !p.isZero()))
            *text += shortText(p) + QStringLiteral("% ");
        if (p.isZero())
            continue;
        // The amount is taken from b before this row lowers it: 10 and 5 on 100 add 10 and 4.5 and
        // leave 85.5.
        if (totDes)
            steps.addDiscount(*totDes, p, b, q);
        b = steps.less(b, p);
    }
    return out;
}

// A share chain of the repricing for sending: each amount a percentage of the unlowered share,
// summed into the discount total.
ChainOutcome shareAmounts(const QList<Money>& chain, bool outlet, Money base, Money& totDes)
{
    ChainOutcome out;
    Money x;
    for (const Money& p : chain) {
        if (outlet) {
            out.marked = out.marked || !p.isZero();
            continue;
        }
        // The base is the same for each row, so 10 and 5 on 100 add up to 15, not to the 14.5 of a
        // cascade.
        x = round4(x.toDouble() + percentOf(p, base));
    }
    totDes += x;
    return out;
}
}

// v is lowered and later taxed in place, and r takes copies on the way, so moving an assignment to
// r changes which price it reports. An outlet line can raise up to five messages: item discount,
// own chain, final chain and the two share chains.
ItemStepResult calculateItemStep(const ItemStepInput& in, OrderRunning& run)
{
    ItemStepResult r;
    const Steps steps{in.exactDecimal, in.discountPerUnit};
    Money v = in.typedPrice;

    Money q;
    for (const Money& s : in.sizes)
        q = sum(q, s);
    if (q.isZero())
        q = in.storedQuantity;
    r.q = q;
    run.quantity += (in.onStoredQuantity ? in.storedQuantity : q).toDouble();
    run.quantitySum = sum(run.quantitySum, in.onStoredQuantity ? in.storedQuantity : q);

    Money d = in.itemDiscount;
    if (in.outlet && !d.isZero()) {
        ++r.outletMessages;
        ++r.outletCount;
        d = Money();
    }
    if (!d.isZero()) {
        // The total comes first, since the next step changes the price this discount is computed
        // on.
        steps.addDiscount(run.totDes, d, v, q);
        v = steps.less(v, d);
    }

    if (cascadeChain(steps, in.itemChain, in.outlet, false, v, q, &run.totDes, &r.des, in.zeroRowsInDes).marked) {
        ++r.outletMessages;
        ++r.outletCount;
    }

    Money f = v;
    const bool finalPerUnit = in.finalOnTotal && in.finalPerUnit;
    // The null total is for a chain that waits for the document total, where its discounts are
    // added; adding them here as well would count them twice.
    if (cascadeChain(steps, in.finalChain, in.outlet, !in.outletAnyRow, f, q,
                     in.finalOnTotal && !finalPerUnit ? nullptr : &run.totDes, nullptr).marked) {
        ++r.outletMessages;
        ++r.outletCount;
    }
    if (!in.finalOnTotal)
        v = f;
    r.f = f;
    // the per-unit document discount kept out of the price (0 unless finalPerUnit)
    const Money g = finalPerUnit ? v - f : Money();

    const Money P = in.invoicedShare;
    if (!P.isZero()) {
        // Each share is rounded by itself, so the two need not add up to f: 0.0003 at 50 gives
        // 0.0002 twice.
        const Money R = Money::fromInt(100) - P;
        r.sPD = share(f, P);
        r.sPF = share(f, R);
    }
    // This runs without a split too: both shares are then zero and add zero amounts, but a marked
    // chain still raises its outlet message.
    for (auto [chain, share] : {std::pair{&in.invoicedChain, &r.sPD}, std::pair{&in.restChain, &r.sPF}}) {
        const bool marked = in.shareAmountsOnBase
            ? shareAmounts(*chain, in.outlet, *share, run.totDes).marked
            : cascadeChain(steps, *chain, in.outlet, !in.outletAnyRow, *share, q, &run.totDes, nullptr).marked;
        if (marked) {
            ++r.outletMessages;
            ++r.outletCount;
        }
    }

    // Taken before the tax steps, which add to v.
    r.u = v;

    Money i = in.ipiOff ? Money() : in.ipiRate;
    Money s = in.stRate;
    if (!P.isZero()) {
        if (in.exempt) {
            i = Money();
            s = Money();
        }
        // Only the invoiced share is taxed, IPI first and ST on top of it: with v 100, P 40, IPI
        // 10 and ST 5, b goes 40, 44, 46.2 and v ends at 60 + 46.2 = 106.2. noIpi and noSt are
        // read only in the unsplit branch.
        Money b = steps.percent(P, v);
        const Money ipi = steps.percent(i, b);
        // The quantity used, rounded per line as an unsplit order does (the repricing: the
        // stored quantity).
        const Money lineIpi = product(ipi, in.onStoredQuantity ? in.storedQuantity : q);
        run.totIpi += lineIpi.toDouble();
        run.ipiSum = sum(run.ipiSum, lineIpi);
        b = sum(b, ipi);
        const Money st = steps.percent(s, b);
        const Money lineSt = product(st, q);
        run.totSubTri += lineSt.toDouble();
        run.stSum = sum(run.stSum, lineSt);
        b = sum(b, st);
        v = sum(steps.less(v, P), b);
    } else if (!in.exempt) {
        if (!in.noIpi) {
            // g is left out of the IPI base but stays in the ST base: v 100, g 10 and rates 10 and
            // 5 give IPI 9, ST 5.45 on 109 and v 114.45, of which the document value takes 104.45
            // per unit.
            const Money ipi = steps.percent(i, v - g);
            v = sum(v, ipi);
            const Money lineIpi = product(ipi, q);
            run.totIpi += lineIpi.toDouble();
            run.ipiSum = sum(run.ipiSum, lineIpi);
        }
        if (!in.noSt) {
            const Money st = steps.percent(s, v);
            const Money lineSt = product(st, q);
            run.totSubTri += lineSt.toDouble();
            run.stSum = sum(run.stSum, lineSt);
            v = sum(v, st);
        }
    }
    r.v = v;
    const Money lineValue = product(v - g, q);
    run.value += lineValue.toDouble();
    run.valueSum = sum(run.valueSum, lineValue);
    run.outletCount += r.outletCount;
    return r;
}

StoredPrices storedPrices(const ItemStepResult& r, bool pricesWithoutTaxes, bool totalWithTaxes)
{
    // Tested first, so it wins when both options are set.
    if (pricesWithoutTaxes)
        return {r.u, product(r.u, r.q)};
    if (totalWithTaxes)
        return {r.u, product(r.v, r.q)};
    return {r.v, product(r.v, r.q)};
}

void applyFinalChainToTotal(const QList<Money>& finalChain, OrderRunning& run, bool lessWholeDiscount)
{
    // w falls row by row: 1000 with 10 and 5 goes to 900 and 855, and totDes gains 100 and 45.
    Money w = round4(run.value);
    for (const Money& p : finalChain) {
        if (p.isZero())
            continue;
        run.totDes = round4(run.totDes.toDouble() + percentOf(p, w));
        w = less(w, p);
    }
    run.value = lessWholeDiscount ? run.value - run.totDes.toDouble() : w.toDouble();
    // The lines' taxes were summed without this chain, so they pass through the same rows as the
    // value.
    for (double* total : {&run.totIpi, &run.totSubTri}) {
        Money x = round4(*total);
        for (const Money& p : finalChain)
            if (!p.isZero())
                x = less(x, p);
        *total = x.toDouble();
    }
}

void applyFinalChainToFixedTotal(const QList<Money>& finalChain, OrderRunning& run)
{
    for (const Money& p : finalChain) {
        if (p.isZero())
            continue;
        // Has to come before valueSum is lowered, as the percentage applies to the value this row
        // finds. The quantity of one makes it a whole-document amount. The sums change in place,
        // so a second call would apply the chain again.
        run.totDes = Decimal::plusDiscount(run.totDes, p, run.valueSum, Money::fromInt(1));
        run.valueSum = Decimal::less(run.valueSum, p);
        run.ipiSum = Decimal::less(run.ipiSum, p);
        run.stSum = Decimal::less(run.stSum, p);
    }
}
