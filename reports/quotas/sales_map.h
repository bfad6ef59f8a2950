#pragma once
// The sales map of a represented company, widget-free: per customer, the pieces ordered in each
// of the company's first 28 classes (by code), the pieces and value ordered and invoiced.
#include "platform/core/money.h"

#include <QList>
#include <QString>
#include <array>

class TDMTab;

namespace reports::quotas {

inline constexpr int kMapClasses = 28;

struct SalesMapFilters {
    int company = 0, customer = 0, seller = 0;
    QString collection; // empty: every collection
};

struct SalesMapRow {
    int codCli = 0;
    QString nomCli;
    std::array<Money, kMapClasses> c{}; // pieces by class column
    Money qtdPed, valPed, qtdFat, valFat;
};

struct SalesMap {
    QStringList legends; // "LEGENDA - DESCRICAO" of the columns the company has (28 at most)
    QStringList titles;  // their LEGENDA
    QList<SalesMapRow> rows; // by customer name, then code
    int statements = 0;
};

// The orders of the company (and of the customer, seller and collection chosen) in state 2 or
// below; every item of a class of the company counts, each selected order of a listed customer
// adds its invoices. Throws DbError.
SalesMap BuildClassSalesMap(TDMTab& dm, const SalesMapFilters& f);

} // namespace reports::quotas
