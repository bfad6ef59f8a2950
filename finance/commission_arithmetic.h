#pragma once
#include "platform/core/money.h"

#include <QList>
#include <QString>
#include <optional>

// The commission arithmetic of an invoice posting: values in, values out, no database. Every
// step rounds to four decimals with halves to even (products exact first); an empty column is
// an empty optional and takes the fallback its step names.
namespace CommissionArithmetic {

// The seller code of an order whose commission is split among the sellers of RATCOM.
inline constexpr int kSplitSellers = 9999;

// The order as its list row held it when listed.
struct ListedOrder {
    Money valorPedido;
    std::optional<Money> totIpi, totSubTri;
    Money perComRep;
};

// The order's header row as read for the posting.
struct OrderValues {
    Money valorPedido, valorEntregue;
    std::optional<Money> totIpi, totSubTri;
    std::optional<Money> perComRep;
    Money saldoComissao;
    std::optional<Money> comissaoPagaVendedor;
};

// The represented company's commission rules.
struct CompanyRules {
    int comIpi = 0;                   // 1: commissions on the value without IPI and ST
    Money percentualComissao;         // default percent
    std::optional<Money> perComFat;   // percent paid on invoicing (empty column: none)
    int pagCom = 0;                   // 1: the commission follows the customer's instalments
};

// One line of the order for the commission by product.
struct ItemLine {
    Money precoTotal, valorDigitado, quantity;
    std::optional<Money> ipiPer, subTri;
    std::optional<Money> productPerCom; // nullopt: no product row for the line
};

// An item's IPI and ST amounts from its rates (SubTri is the ST rate typed in the order): the
// unit IPI of the typed value, the unit ST of the typed value with its IPI, each to four
// decimals and then times the quantity. The reports that take an item's value without taxes
// take both off its total.
struct ItemTaxes {
    Money ipi, st;
};
ItemTaxes itemTaxes(Money valorDigitado, Money quantity, const std::optional<Money>& ipiPer,
                    const std::optional<Money>& subTri);

struct ItemCommission {
    Money commission;   // C
    Money baseWithout;  // what it adds to the commission base (TotPedSemImp)
};

// The commission by product over the lines. `factor` is the share of each line counted (1:
// the whole order).
ItemCommission itemCommission(const QList<ItemLine>& lines, int comIpi, Money factor = Money::fromInt(1));

// Whole-order commission from the list row and the company percentage typed (ComTot): worked
// at a hundredth of the order value and brought back, so it comes out in whole cents. A typed
// text that does not read throws DbError naming its field (PostingNumbers::fieldValue).
Money commissionTotal(const ListedOrder& listed, const QString& comPedText, const CompanyRules& company);
// Whole-order commission from the order value (CalComPed, the order's VALORCOMISSAO).
Money orderCommission(Money value, const OrderValues& order, const ListedOrder& listed, const CompanyRules& company);
// The company commission on a delivered value (VlComissaoCal).
Money deliveredCommission(Money value, const OrderValues& order, const CompanyRules& company);

// The commission of a value received at `rate` percent: its base (the value less its share of
// the order's IPI and ST where the company counts without them; TotEntSemImp) and the
// commission on that base (VlComissaoCal). The order's value must not be 0.
struct ReceivedCommission {
    Money base;
    Money commission;
};
ReceivedCommission receivedCommission(Money value, Money rate, const OrderValues& order, const CompanyRules& company);

// The preview of the commission value field; its typed texts read as commissionTotal's.
struct PreviewInput {
    QString valEntText, comPedText;
    ListedOrder listed;
    CompanyRules company;
};
struct Preview {
    Money somaComissao;   // proposed commission of this delivery (ValCom, ValComOri)
    Money totPedSemImp;   // commission base after the invoicing share
    Money calCom;         // this delivery's share of IPI and ST
    bool byItems = false; // no percentage anywhere: worked from the products
};
// The fraction the preview works with (0: none anywhere, the products decide).
Money previewRate(const PreviewInput& in);
// `lines` are read only when previewRate() is 0.
Preview preview(const PreviewInput& in, const QList<ItemLine>& lines = {});

// The typed commission split into what the company pays later and on invoicing.
struct TypedSplit {
    Money later;       // CommissionLater
    Money onInvoicing; // CommissionOnInvoicing
};
TypedSplit typedSplit(Money typed, const std::optional<Money>& perComFat, const std::optional<Money>& sellerGeneralRate);

// The seller's part of a posting for an order with one seller (or none).
struct SellerPart {
    Money sellerCommission;   // the movement's ComissaoVendedor (0: nothing released now)
    Money onInvoicing;        // the seller's share of what is paid on invoicing (ComissaoAReceber)
    Money calCom2;            // the order's ComissaoPagaVendedor
    Money comissaoVendedor;   // the order's ComissaoVendedor
};
struct SellerInput {
    Money fraction;     // SellerFraction
    TypedSplit split;
    Money typed;
    std::optional<Money> comissaoPagaVendedor;
    int releaseFlag = 0;   // ConCom of the rate rows
    int sellerConCom = 0;  // VENDEDOR.ConCom
    CompanyRules company;
};
SellerPart sellerPart(const SellerInput& in);

// The split among the sellers of RATCOM.
struct SplitRow {
    int seller = 0;
    std::optional<Money> rate; // Comissao
};
struct SplitShare {
    int seller = 0;
    Money share;
    Money comissaoPagaVendedor; // the order's after this row
};
struct SplitPart {
    Money comissaoVendedor; // B, the order's ComissaoVendedor
    QList<SplitShare> shares;
};
SplitPart splitPart(Money vlComissaoCal, Money later, Money fraction, const QList<SplitRow>& rows, int pagCom,
                    const std::optional<Money>& comissaoPagaVendedor);

// This invoice's share of what the order had left to deliver, four decimals (0 when nothing was
// left).
Money deliveredFraction(Money delivered, Money valorPedido, Money valorEntregueBefore);

struct Balance {
    Money saldoComissao;
    Money comTot; // the whole-order commission, brought to this delivery where the company asks
};
Balance commissionBalance(int pagCom, Money orderSaldoComissao, Money typed, Money comTot, Money fraction);

// The order's balance after this invoice: its value to the cent less what was delivered, never
// below 0.
Money orderBalance(Money valorPedido, Money valorEntregueBefore, Money delivered);
// A balance of 1.00 or more keeps the question whether the order stays open.
inline bool balanceCounts(Money saldo) { return saldo >= Money::fromInt(1); }

} // namespace CommissionArithmetic
