#include "registries/products/product_lookups.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "registries/products/product_lists_store.h"
#include "registries/registry_lists_store.h"
#include "ui/lookup_search.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

#include <functional>

namespace {
// A name beside a field: one that cannot be read is shown as none, as a code without a row.
std::optional<QString> lookupTableName(const std::function<std::optional<QString>()>& read)
{
    return bestEffort("a name shown beside its code", read).value_or(std::nullopt);
}
}

namespace ProductLookups {

std::optional<QString> companyName(int code)
{
    return lookupTableName([code] { return ProductLists::CompanyName(*DMTab, code); });
}

std::optional<QString> className(int code)
{
    return lookupTableName([code] { return ProductLists::ClassDescription(*DMTab, code); });
}

std::optional<int> chosenCode(const QString& queryName, const QString& column)
{
    const QVariant v = DMTab->Q(queryName).value(column);
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

bool descriptionTaken(SharedQuery& list, const QString& companyColumn, int company, const QString& description)
{
    const int keep = list.rowIndex();
    bool taken = false;
    if (list.first())
        do
            taken = list.integer(companyColumn) == company && list.text(QStringLiteral("DESCRICAO")) == description;
        while (!taken && list.next());
    list.seek(keep);
    return taken;
}

std::optional<int> fieldNumber(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

}

namespace ProductLookups {
ProductKey currentProduct() { return ProductKey::of(DMTab->Q(QStringLiteral("QPro"))); }

QString keyClashMessage() { return QStringLiteral("Registro já existe - alteração não gravada"); }
}

namespace ProductLookups {
CompanyFilterChoice chooseCompanyFilter()
{
    CompanyFilterChoice chosen;
    runUserAction([&] {
        SharedQuery& rep = RegistryLists::OpenCompanies(*DMTab);
        windowRegistry().showModal(QStringLiteral("TRepForDet023"));
        if (rep.hasRow() && rep.integer(QStringLiteral("CODIGO")) != 0)
            chosen = {rep.integer(QStringLiteral("CODIGO")), rep.text(QStringLiteral("NOME"))};
    });
    return chosen;
}
}

void ProductLookups::appendCompanyCondition(QList<LookupCondition>& conditions, int company)
{
    if (company == 0)
        return;
    LookupCondition c;
    c.column = QStringLiteral("REPRESENTADA");
    c.value = company;
    c.orValue = 0;
    conditions.append(c);
}
