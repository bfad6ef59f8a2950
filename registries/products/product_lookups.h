#pragma once
#include <QList>
#include <QString>
#include <optional>

// Reads of the company and class tables that the product windows show beside their fields.
namespace ProductLookups {
// The company's Nome; nothing when there is no such company.
std::optional<QString> companyName(int code);
// The class's Descricao; nothing when there is no such class.
std::optional<QString> className(int code);
// The current Codigo of a shared query after a look-up closed; nothing when none can be read.
std::optional<int> chosenCode(const QString& queryName, const QString& column = QStringLiteral("CODIGO"));
// The company filter of the product office windows: every company listed in 023; the code and
// name chosen there, or code 0 when none was (or the list could not be read).
struct CompanyFilterChoice {
    int code = 0;
    QString name;
};
CompanyFilterChoice chooseCompanyFilter();
// The number a code field holds; nothing when it holds none.
std::optional<int> fieldNumber(const QString& text);
}

class SharedQuery;

namespace ProductLookups {
// Whether a registry's list holds a row of `company` (in `companyColumn`) with `description`;
// the list stays on its row.
bool descriptionTaken(SharedQuery& list, const QString& companyColumn, int company, const QString& description);
}

struct LookupCondition;

namespace ProductLookups {
// The company condition of the class and collection look-ups: with a company chosen (not 0),
// only its rows (REPRESENTADA) and those of every company (0) are listed.
void appendCompanyCondition(QList<LookupCondition>& conditions, int company);
}

#include "registries/products/product_store.h"

namespace ProductLookups {
// The product at the current row of QPro (the hand-off of the product registry).
ProductKey currentProduct();
// Message of an in-place edit refused because the row's key exists already.
QString keyClashMessage();
}
