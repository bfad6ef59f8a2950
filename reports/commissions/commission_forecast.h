#pragma once
// The commission each order's seller is still to earn on the orders of a period: the seller
// rate applied to the agency's commission, which comes from the company rate over what is not
// yet booked, or from the products' rates where the company has none. Widget-free.
#include "finance/commission_arithmetic.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class TDMTab;
namespace reports {
class ReportRun;
}

struct CommissionForecastRequest {
    QDate from, to;        // DataPedido, both days included
    int company = 0, customer = 0, seller = 0;
};

struct CommissionForecastRow {
    int pedido = 0;
    QString cliente, representada; // 60 characters each
    QDate dataPedido;              // 01/01/1900 when it cannot be read
    Money valorPedido;             // net of IPI and ST (0 when it cannot be computed)
    Money valorComissao;
};

struct CommissionForecastResult {
    QList<CommissionForecastRow> rows; // by order number
    Money totalValor, totalComissao;
};

// One order as the forecast reads it.
struct ForecastOrder {
    int pedido = 0;
    std::optional<Money> valorPedido, totIpi, totSubTri, saldoPedido;
    Money perComRep, perComVen;  // 0: not set
    std::optional<int> lancado;
    Money companyRate;           // REPRES.PercentualComissao (0: none or unreadable)
    std::optional<int> comIpi;
    Money sellerGeneralRate;     // VENDEDOR.Comissao (0 when unreadable)
    std::optional<Money> companySellerRate; // the VenRepCom row's PerCom, when there is a row
    bool temNota = false;
    Money totalComNasNF;         // typed commission of the invoices without a movement
    QList<CommissionArithmetic::ItemLine> items; // in Item order, with their products' rates
};

class CommissionForecast {
public:
    // `run`: the frame's run the statements go through (and are counted by); none: straight.
    explicit CommissionForecast(TDMTab& dm, reports::ReportRun* run = nullptr) : dm_(dm), run_(run) {}

    // The seller's fraction: general rate, the company × seller row, the order's own rate;
    // / 100 to four decimals, halves to even.
    static Money sellerFraction(const ForecastOrder& o);
    // The order's forecast; nullopt when it has none (closed, or a value that cannot be read
    // or computed).
    static std::optional<Money> forecast(const ForecastOrder& o);
    // The open share of the order's IPI and ST; nullopt when the order value is 0 or unread.
    struct Proportional {
        Money ipi, st;
    };
    static std::optional<Proportional> proportionalOrderTaxes(Money saldo, Money valorPedido, Money totIpi, Money totSubTri);

    // Throws DbError.
    CommissionForecastResult run(const CommissionForecastRequest& r);

private:
    TDMTab& dm_;
    reports::ReportRun* run_ = nullptr;
};
