#pragma once
// The figures the performance charts draw, widget-free: each company's or seller's share of a
// period's order value (sums of each order's share in floating point, so the bars of a run add
// up to 100 but for the rounding where they are shown), and a year's order value month by month.
#include "platform/core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

class TDMTab;

namespace reports::quotas {

struct ShareBar {
    int code = 0;
    QString name;     // 40 characters at most
    double share = 0; // TotalVenda, per cent, in floating point until shown
    Money total;      // TotVal, the sum of the order values
};

struct ShareRun {
    QList<ShareBar> bars; // by code
    Money total;          // T
    int statements = 0;
};

enum class ShareGroup { Company, Seller };

struct ShareFilters {
    int company = 0, customer = 0, seller = 0; // 0: no filter
};

inline const QString kNoSeller = QStringLiteral("SEM VENDEDOR NO PEDIDO");

// The orders of the period, both days included, whatever their state, grouped by company or
// seller; names read once from the transfer database. A total of 0 gives every share 0.
// Throws DbError.
ShareRun shareRun(TDMTab& dm, ShareGroup group, const QDate& from, const QDate& to, const ShareFilters& f);

struct YearBars {
    int year = 0;
    std::array<Money, 12> months{};
    Money total; // the sum of the twelve
    int statements = 0;
};
inline const QStringList kMonthNames = {QStringLiteral("JAN"), QStringLiteral("FEV"), QStringLiteral("MAR"),
                                        QStringLiteral("ABR"), QStringLiteral("MAI"), QStringLiteral("JUN"),
                                        QStringLiteral("JUL"), QStringLiteral("AGO"), QStringLiteral("SET"),
                                        QStringLiteral("OUT"), QStringLiteral("NOV"), QStringLiteral("DEZ")};

// A year's order value by month (1 January to 31 December), of one company or all: one grouped
// read. Throws DbError.
YearBars yearRun(TDMTab& dm, int year, int company);

// "1.234,56" in the charts' title pattern.
QString titleAmount(Money v);

} // namespace reports::quotas

namespace reports::quotas {

// The seller share run over the period and, for the window of four periods, the same period
// moved back by 30, 60 and 90 days (plain days). What the chart windows keep of a run.
struct SellerPeriods {
    struct Period {
        QDate from, to;
        QString fromText, toText; // dd/MM/yyyy
        ShareRun run;
    };
    QList<Period> periods;
};
SellerPeriods sellerPeriods(TDMTab& dm, const QDate& from, const QDate& to, int company, const QList<int>& daysBack);

} // namespace reports::quotas
