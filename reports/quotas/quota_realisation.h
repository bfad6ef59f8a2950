#pragma once
// The realised quantity and value of quota rows (CotRea, CotReaVen) over the orders of each
// row's period, and the percentages of the quotas reached. One rule, four variants: the
// company and seller performance reports and the two charts of the main window's quota tab
// differ only in whose orders count, how a collection narrows them, when the quantity is
// summed and which taxes come off (the table in quota_realisation.cpp).
//
// A run reads the orders (or their items) of all its rows in one statement, the products
// once from the transfer database, and writes every row's realised columns in one
// transaction: a failure leaves every row as it was.
#include "platform/core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TDMTab;

enum class QuotaVariant {
    CompanyReport,          // performance by company
    SellerReport,           // performance by seller
    ChartCompanyYear,       // the quota tab, one company by month
    ChartAllCompaniesMonth, // the quota tab, every company in the month
};

// One quota row as the realisation reads it.
struct QuotaTarget {
    int id = 0;
    int repres = 0;
    int ven = 0; // seller rows only
    QString colecao;
    QDate dataInicial, dataFinal;
    Money cotaQtd, cotaValor;
};

struct QuotaRealised {
    int id = 0;
    Money qtd, val;       // CotaQtdRealizado, CotaValorRealizado
    // PerQtd, PerValor: in floating point until shown (the seller rows' to four places)
    double perQtd = 0, perVal = 0;
};

struct QuotaOptions {
    QuotaVariant variant = QuotaVariant::CompanyReport;
    int company = 0;        // the typed company (company report, one-company chart)
    int seller = 0;         // the seller report's seller
    QString collection;     // empty: none
    bool sentOnly = false;  // "Sómente os enviados"
    bool withoutTaxes = false; // "Sem Ipi e ST"
    bool semIpi = false, semSt = false; // the quota tab's two boxes
};

class QuotaRealisation {
public:
    explicit QuotaRealisation(TDMTab& dm) : dm_(dm) {}

    // The quota rows of a table ("COTREA" or "COTREAVEN") matching `where` (a condition from
    // code, its values bound), ordered by `orderBy`. Throws DbError.
    QList<QuotaTarget> rows(const QString& table, const QString& where, const QVariantMap& params,
                            const QString& orderBy = QStringLiteral("ID"));

    // The realised figures of the rows, computed, not written. `step` is called once per row
    // (the strip moves); the orders are read once for all rows. Throws DbError.
    QList<QuotaRealised> compute(const QList<QuotaTarget>& targets, const QuotaOptions& o,
                                 const std::function<void()>& step = {});
    // The realised columns of the rows written in one transaction. Throws DbError (nothing
    // written).
    void store(const QString& table, const QList<QuotaRealised>& realised);
    // compute + store.
    QList<QuotaRealised> realise(const QString& table, const QList<QuotaTarget>& targets, const QuotaOptions& o,
                                 const std::function<void()>& step = {});

    // realised × 100 / quota, in floating point or, `fourPlaces`, to four decimals (halves to
    // even); 0 without a quota or when it cannot be formed.
    static double percentOf(Money realised, Money quota, bool fourPlaces = false);
    int statements() const { return statements_; }

private:
    TDMTab& dm_;
    int statements_ = 0;
};
