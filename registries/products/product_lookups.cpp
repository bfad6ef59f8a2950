#include "registries/products/product_lookups.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "ui/lookup_search.h"
#include "ui/window_registry.h"

namespace {
std::optional<QString> lookupTableName(const QString& sql, int code)
{
    try {
        QSqlQuery q = Sql::exec(DMTab->db(DbId::Trans), sql, {{QStringLiteral("C"), code}});
        if (q.next())
            return q.value(0).toString();
    } catch (const DbError&) {
    }
    return std::nullopt;
}
}

namespace ProductLookups {

std::optional<QString> companyName(int code)
{
    return lookupTableName(QStringLiteral("select NOME from REPRES where CODIGO = :C"), code);
}

std::optional<QString> className(int code)
{
    return lookupTableName(QStringLiteral("select DESCRICAO from CLASSE where CODIGO = :C"), code);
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
    try {
        SharedQuery& rep = DMTab->Q(QStringLiteral("QRep"));
        rep.open(QStringLiteral("SELECT *  FROM REPRES"));
        windowRegistry().showModal(QStringLiteral("TRepForDet023"));
        if (rep.hasRow() && rep.integer(QStringLiteral("CODIGO")) != 0)
            return {rep.integer(QStringLiteral("CODIGO")), rep.text(QStringLiteral("NOME"))};
    } catch (const DbError&) {
    }
    return {};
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
