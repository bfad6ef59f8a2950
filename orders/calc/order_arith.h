#pragma once
#include "platform/core/money.h"

#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

// The arithmetic of sales documents (orders, quotes, warranties, bonus orders). Values are
// four-decimal fixed point; a percentage step is worked out in double precision from them and
// brought back to four decimals, halves to the even neighbour judged on the double's exact
// value; a product of two fixed-point values is exact before that same rounding (Money's
// halves-to-even steps).
namespace OrderArith {

// A result the four-decimal 64-bit value cannot hold: the step stops instead of wrapping.
using Overflow = MoneyOverflow;

// x to the nearest ten-thousandth, halves to even, on the exact binary value of x. Throws
// Overflow beyond what a four-decimal value holds.
Money round4(double x);
// Exact a × b, rounded as round4. Throws Overflow.
Money product(Money a, Money b);
// round4(round4(v × p) / 100), the division done on the fixed-point value in integers, halves
// to even (the invoiced and remaining shares of a price). Throws Overflow.
Money share(Money v, Money p);
// a + b, throwing Overflow instead of wrapping.
Money sum(Money a, Money b);
// v to whole cents, halves to the even cent.
Money cents(Money v);
// What is left to invoice of an order: its value in cents less what was delivered, never
// below 0. The posting and the reversal of an invoice both leave this balance.
Money openBalance(Money orderValue, Money delivered);
// p % of b: p / 100 × b in double precision, not rounded.
double percentOf(Money p, Money b);
// round4(b − p % of b).
Money less(Money b, Money p);
// The fixed-point value in its shortest form with a decimal comma: 10, 7,5, 0,0001.
QString shortText(Money v);

// The percentage steps on the exact decimal value (0,0003 less 50 % is 0,00015 and goes to the
// even 0,0002, where the double steps give 0,0001): worked on the fixed-point values in
// integers, halves to even. Throw Overflow.
namespace Decimal {
// p % of b, rounded (a tax per unit).
Money percentOf(Money p, Money b);
// b − p % of b, rounded.
Money less(Money b, Money p);
// total + p % of b × q, rounded once (the discount total).
Money plusDiscount(Money total, Money p, Money b, Money q);
} // namespace Decimal

// A number as typed in a field (Money::parse): digits with "," before the decimals, "." only
// between groups of three ("1.234,5"), a leading "-" kept for the caller to judge; an empty text
// is 0. nullopt for anything else ("1.2.3", "1234.5", "1,,5", "1e20", more than fourteen whole
// digits).
std::optional<Money> parseTyped(const QString& text);
// A percentage from 0 to 100.
inline bool validPercent(Money p) { return p >= Money() && p <= Money::fromInt(100); }
// The refusals the entry windows show; a text that does not read is named by its field's caption.
inline QString badNumberMessage(const QString& caption, const QString& text)
{
    return Money::unreadMessage(caption, text);
}
inline QString badPercentMessage() { return QStringLiteral("DESCONTO INVÁLIDO - INFORME UM PERCENTUAL DE 0 A 100"); }
inline QString negativeMessage() { return QStringLiteral("VALOR NEGATIVO NÃO É PERMITIDO"); }
// The refusal of a typed discount percentage (a number from 0 to 100), empty when it may be
// taken; an empty text is 0. `caption`: the field's, naming a text that does not read.
QString percentRefusal(const QString& text, const QString& caption);
// The refusal of a typed price, quantity or tax rate (a number, not negative), empty when it
// may be taken; an empty text is 0; named as percentRefusal.
QString amountRefusal(const QString& text, const QString& caption);

} // namespace OrderArith

// One line of a sales document as the calculation reads it.
struct ItemStepInput {
    Money typedPrice;           // VALORDIGITADO
    Money storedQuantity;       // QTDTOTAL as stored
    QList<Money> sizes;         // T1..T15
    Money itemDiscount;         // PercDes
    QList<Money> itemChain;     // PERMUL of the line, in SEQ order
    QList<Money> finalChain;    // PerMulFin of the document, in SEQ order
    QList<Money> invoicedChain; // PERMULNF TIPO 1, in ID order
    QList<Money> restChain;     // PERMULNF TIPO 2, in ID order
    Money invoicedShare;        // PerNfPF (0: no split)
    Money ipiRate;              // IpiPer
    Money stRate;               // SubTri
    bool ipiOff = false;        // the company's IpiIncide "S"
    bool exempt = false;        // the customer's SITIPI 1
    bool noIpi = false;         // SI
    bool noSt = false;          // SB
    bool finalOnTotal = false;  // IncItens: final discounts applied to the document total
    bool outlet = false;        // product ATIVADO 3

    // Where the repricing for sending works otherwise than the order calculation (the order's
    // steps stay as they are when these are off):
    bool onStoredQuantity = false; // a split line's IPI and the document quantity take the stored QTDTOTAL
    bool shareAmountsOnBase = false; // PERMULNF amounts on the share alone: no quantity, the share not lowered
    bool outletAnyRow = false;    // an outlet line's final and share chains tell on any non-zero row
    bool exactDecimal = false;    // the line's discount and tax steps in OrderArith::Decimal
    // Where the quote's calculation works otherwise:
    bool discountPerUnit = false; // each discount adds R(R(b × p/100) × q) to the discount total
    bool zeroRowsInDes = false;   // the line's 0 % rows are listed in its discount text too
    // With finalOnTotal, the final chain still comes off per unit (into the discount total), from
    // the IPI base and the value, not from the ST base or the unit price (the warranty's).
    bool finalPerUnit = false;
};

// What the step leaves; the running totals are carried across lines by the caller.
struct ItemStepResult {
    Money q;        // quantity used
    Money u;        // unit price before taxes
    Money v;        // unit price with taxes
    Money f;        // unit price after the final chain
    Money sPD, sPF; // invoiced and remaining shares of f after their chains
    QString des;    // the line's chain as text ("10% 5% ")
    int outletMessages = 0; // outlet messages the line raises
    int outletCount = 0;    // what the line adds to the outlet count
    Money lineTotal() const;  // round4(v × q)
};

struct OrderRunning {
    Money totDes;            // TOTDES, fixed point
    double value = 0;        // V
    double quantity = 0;     // Q
    double totIpi = 0;       // TOTIPI
    double totSubTri = 0;    // TOTSUBTRI
    int outletCount = 0;     // N
    // The same totals summed exactly in fixed point, for the kinds whose totals are fixed point.
    Money valueSum, quantitySum, ipiSum, stSum;
};

// The item step of the order calculation, shared by the whole-document calculation and the
// line being typed, so a line shows what is stored.
ItemStepResult calculateItemStep(const ItemStepInput& in, OrderRunning& run);

// The stored prices chosen by the company options (positions 15 and 37).
struct StoredPrices {
    Money unit;  // PRECOUNITARIO
    Money total; // PRECOTOTAL
};
StoredPrices storedPrices(const ItemStepResult& r, bool pricesWithoutTaxes, bool totalWithTaxes);

// The final chain on the document total (IncItens ticked): value, IPI and ST each lowered.
// `lessWholeDiscount` (the repricing for sending): the value becomes the items' sum less the
// whole discount total instead of the chained value.
void applyFinalChainToTotal(const QList<Money>& finalChain, OrderRunning& run, bool lessWholeDiscount = false);
// The same on the fixed-point sums, each step on the exact decimal value.
void applyFinalChainToFixedTotal(const QList<Money>& finalChain, OrderRunning& run);
