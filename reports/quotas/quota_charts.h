#pragma once
// The quota tab's two charts, widget-free: one company's quota rows of the current year by
// month, or every company's rows of the current month, each realised over the orders first and
// drawn as the percentage of its quota reached; and the month's order total of every company.
#include "platform/core/money.h"
#include "reports/quotas/quota_realisation.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

class TDMTab;

namespace reports::quotas {

struct QuotaBar {
    int mes = 0;      // month 1-12, or the company's sequence number
    QString nomeMes;  // "JAN." ..., or the company name's first three letters
    Money cotaValor;
    double percQtd = 0, percValor = 0;
};

struct QuotaChart {
    QList<QuotaBar> bars;     // by position
    Money valFal, qtdFal;     // what the current month still lacks, never below 0
};

struct QuotaChartOptions {
    QString collection;
    bool semIpi = false, semSt = false;
    QDate today;
};

inline const QStringList kQuotaMonths = {QStringLiteral("JAN."), QStringLiteral("FEV."), QStringLiteral("MAR."),
                                         QStringLiteral("ABR."), QStringLiteral("MAIO"), QStringLiteral("JUN."),
                                         QStringLiteral("JUL."), QStringLiteral("AGO."), QStringLiteral("SET."),
                                         QStringLiteral("OUT."), QStringLiteral("NOV."), QStringLiteral("DEZ.")};

class QuotaCharts {
public:
    explicit QuotaCharts(TDMTab& dm) : dm_(dm) {}
    // Throws DbError (nothing written when the realised columns cannot be stored).
    QuotaChart ChartCompanyYear(int company, const QuotaChartOptions& o);
    QuotaChart ChartAllCompaniesMonth(const QuotaChartOptions& o);

    struct MonthTotal {
        Money value;
        Money qtd; // whole pieces
    };
    // Every order of the current month, whatever its company or state.
    MonthTotal ShowMonthTotal(const QuotaChartOptions& o);

    int statements() const { return statements_; }

private:
    TDMTab& dm_;
    int statements_ = 0;
};

// The company's name (REPRES.NOME); null where no company has the code. Throws DbError.
QVariant companyName(TDMTab& dm, int code);

} // namespace reports::quotas
